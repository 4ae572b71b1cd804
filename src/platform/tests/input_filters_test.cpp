// The numeric key filter, select-all on focus and the combo-box check.
#include "platform/ui/input_filters.h"
#include "support/scripted_ui_services.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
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
