// The numeric key filter, select-all on focus and the combo-box check.
#include "platform/ui/input_filters.h"
#include "support/scripted_ui_services.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform;

TEST(NumericKeyFilter, KeyTable)
{
    struct Case {
        QChar typed;
        const char* text;
        const char* selected;
        KeyAction action;
    };
    const Case cases[] = {
        {'7', "", "", KeyAction::Pass},
        {'.', "1", "", KeyAction::Pass},
        {'.', "1.5", "", KeyAction::Drop},       // never a second point by typing
        {'.', "1.5", "1.5", KeyAction::Pass},    // the selection holding the point is replaced
        {'.', "1.5", "1", KeyAction::Drop},
        {'-', "", "", KeyAction::Drop},          // negative values cannot be typed
        {'+', "", "", KeyAction::Drop},
        {',', "1", "", KeyAction::Drop},
        {' ', "1", "", KeyAction::Drop},
        {'e', "1", "", KeyAction::Drop},
        {QChar(8), "1", "", KeyAction::Pass},    // Backspace
        {QChar(22), "1", "", KeyAction::Pass},   // Ctrl+V
        {QChar(127), "1", "", KeyAction::Pass},  // the Delete key, which X11 sends as DEL
        {QChar('\r'), "1", "", KeyAction::NextField},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.typed).toStdString() + " into '" + c.text + "'");
        EXPECT_EQ(numeric_key_action(c.typed, c.text, c.selected), c.action);
    }
}

TEST(NumericKeyFilter, TypingPastingAndEnterInARealBox)
{
    QDialog window;
    auto* box = new QLineEdit(&window);
    auto* next = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(next);
    numeric_key_filter(box);
    window.show();
    box->setFocus();

    QTest::keyClicks(box, "-1.5.2x");
    EXPECT_EQ(box->text(), "1.52");

    // A paste that would leave a non-number is refused; a numeric one is taken.
    box->clear();
    box->insert("12ft");
    EXPECT_EQ(box->text(), "");
    box->insert("12.5");
    EXPECT_EQ(box->text(), "12.5");
    box->insert(".1");
    EXPECT_EQ(box->text(), "12.5");

    // A stored text put in by code is shown as it is.
    box->setText("-3.0");
    EXPECT_EQ(box->text(), "-3.0");

    // Enter moves to the next field and leaves no line break.
    box->setText("4");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(box->text(), "4");
    EXPECT_TRUE(next->hasFocus());
}

TEST(NumericKeyFilter, MinusSignOnlyLeadingAndOnlyInSignedBoxes)
{
    struct Case {
        const char* name;
        const char* text;
        const char* selected;
        int insert_at;
        NumberSign sign;
        KeyAction action;
    };
    const Case cases[] = {
        {"elevation, empty box", "", "", 0, NumberSign::MayBeNegative, KeyAction::Pass},
        {"elevation, before the digits", "2.5", "", 0, NumberSign::MayBeNegative, KeyAction::Pass},
        {"elevation, second minus", "-2.5", "", 0, NumberSign::MayBeNegative, KeyAction::Drop},
        {"elevation, selection holding the minus", "-2.5", "-2.5", 0, NumberSign::MayBeNegative, KeyAction::Pass},
        {"elevation, inside the number", "25", "", 1, NumberSign::MayBeNegative, KeyAction::Drop},
        {"length, empty box", "", "", 0, NumberSign::PositiveOnly, KeyAction::Drop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numeric_key_action(QChar('-'), c.text, c.selected, c.sign, c.insert_at), c.action);
    }
    EXPECT_TRUE(is_numeric_box_text("-2.5", NumberSign::MayBeNegative));
    EXPECT_TRUE(is_numeric_box_text("-", NumberSign::MayBeNegative));
    EXPECT_FALSE(is_numeric_box_text("2-5", NumberSign::MayBeNegative));
    EXPECT_FALSE(is_numeric_box_text("--2", NumberSign::MayBeNegative));
    EXPECT_FALSE(is_numeric_box_text("-2.5"));
}

TEST(NumericKeyFilter, ARefusedCharacterIsReportedNotSilentlyDropped)
{
    QDialog window;
    auto* elevation = new QLineEdit(&window);
    auto* length = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(elevation);
    layout->addWidget(length);
    QString refused_in_elevation, refused_in_length;
    numeric_key_filter(elevation, NumberSign::MayBeNegative, [&](QChar c) { refused_in_elevation += c; });
    numeric_key_filter(length, NumberSign::PositiveOnly, [&](QChar c) { refused_in_length += c; });
    window.show();

    elevation->setFocus();
    QTest::keyClicks(elevation, "-2.5");
    EXPECT_EQ(elevation->text(), "-2.5");
    EXPECT_EQ(refused_in_elevation, "");
    // A pasted negative elevation is taken as well.
    elevation->clear();
    elevation->insert("-10.25");
    EXPECT_EQ(elevation->text(), "-10.25");

    length->setFocus();
    QTest::keyClicks(length, "1e300");
    EXPECT_EQ(length->text(), "1300");
    EXPECT_EQ(refused_in_length, "e");
    length->clear();
    QTest::keyClicks(length, "-5");
    EXPECT_EQ(length->text(), "5");
    EXPECT_EQ(refused_in_length, "e-");
}

TEST(CheckComboValue, AcceptsBeginningsOfItemsAndResetsOtherText)
{
    struct Case {
        const char* typed;
        bool reported;
        const char* after;
    };
    const Case cases[] = {
        {"", false, ""}, {"E", false, "E"}, {"MET", false, "MET"}, {"METRIC", false, "METRIC"},
        {"metric", true, "ENGLISH"}, {"X", true, "ENGLISH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        testing_support::ScriptedUiServices ui;
        QComboBox units;
        units.setEditable(true);
        units.addItems({"ENGLISH", "METRIC"});
        units.setEditText(c.typed);
        EXPECT_EQ(check_combo_value(&units, ui), c.reported);
        EXPECT_EQ(units.currentText().toStdString(), c.after);
        if (c.reported) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, "Value not present in the list... Please enter a valid value..");
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
    }
}

TEST(SelectAllOnFocus, SelectsTheWholeTextWhenTheBoxGetsTheFocus)
{
    QDialog window;
    auto* first = new QLineEdit("12.00", &window);
    auto* second = new QLineEdit("100.50", &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    select_all_on_focus(second);
    window.show();
    QApplication::setActiveWindow(&window);
    first->setFocus();
    second->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(second->selectedText(), "100.50");
}

namespace {

// Whether `box` claims the key before the menu shortcuts, as Qt asks the focus widget.
bool box_claims(QLineEdit& box, QKeyCombination key)
{
    QKeyEvent event(QEvent::ShortcutOverride, key.key(), key.keyboardModifiers());
    event.ignore();
    QApplication::sendEvent(&box, &event);
    return event.isAccepted();
}

}  // namespace

// Fault guarded: a read-only result box took Ctrl+C as its copy key, so the
// results window's Ctrl+C (culvert report) did nothing while a box had the focus.
TEST(MenuShortcutsOverBoxes, ReadOnlyBoxesYieldTheWindowsShortcutsTypedBoxesKeepTheirEditingKeys)
{
    QDialog window;
    auto* menu = new QMenu(&window);
    for (const auto key : {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_E, Qt::CTRL | Qt::Key_A})
        menu->addAction("item")->setShortcut(QKeySequence(key));
    auto* shown = new QLineEdit("12.5", &window);
    shown->setReadOnly(true);
    auto* typed = new QLineEdit("3.5", &window);
    QLineEdit unguarded("1.0");
    unguarded.setReadOnly(true);
    ASSERT_TRUE(box_claims(unguarded, Qt::CTRL | Qt::Key_C));  // what Qt does by itself

    menu_shortcuts_over_boxes(&window);
    EXPECT_FALSE(box_claims(*shown, Qt::CTRL | Qt::Key_C));
    EXPECT_FALSE(box_claims(*shown, Qt::CTRL | Qt::Key_A));
    EXPECT_FALSE(box_claims(*typed, Qt::CTRL | Qt::Key_E));  // no editing key of a typed box
    EXPECT_TRUE(box_claims(*typed, Qt::CTRL | Qt::Key_C));   // copy stays copy where one types
    EXPECT_TRUE(box_claims(*typed, Qt::CTRL | Qt::Key_A));
    EXPECT_TRUE(box_claims(*shown, Qt::CTRL | Qt::Key_Z) == box_claims(unguarded, Qt::CTRL | Qt::Key_Z));  // no menu item
}
