// The length limit of a box and the window's note line.
#include "platform/ui/input_filters.h"
#include "platform/ui/typing_note.h"
#include "support/note_line.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace platform;

namespace {

struct LimitedBox {
    QDialog window;
    QLineEdit* box = new QLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);

    explicit LimitedBox(bool numeric_first)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        layout->addWidget(new TypingNote(&window));
        // Either order of the two rules gives the same box.
        if (numeric_first) numeric_key_filter(box);
        limit_typing(box, 6, "Length");
        if (!numeric_first) numeric_key_filter(box);
        window.show();
        box->setFocus();
    }
    std::string note() const { return testing_support::note_line(window); }
};

void drop_text(QLineEdit* box, const QString& text)
{
    QMimeData mime;
    mime.setText(text);
    const QPoint at = box->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
}

void paste_from_context_menu(QLineEdit* box)
{
    std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    for (QAction* action : menu->actions())
        if (action->text().remove('&').startsWith("Paste")) return action->trigger();
    ADD_FAILURE() << "the box's context menu has no Paste";
}

// Ctrl+V as X11 sends it: the key with the control character SYN as its text.
void press_ctrl_v(QLineEdit* box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    QApplication::sendEvent(box, &press);
}

}  // namespace

// Fault guarded: the limit saw only key presses, so a paste from the context
// menu, a middle click or a drop put a text of any length into the box. Every
// way in is limited; the refused text is told, and the box is never cut.
TEST(LimitTyping, EveryWayTextGetsInIsLimitedWholeAndTold)
{
    struct Way {
        const char* name;
        std::function<void(QLineEdit*, const QString&)> add;
    };
    const Way ways[] = {
        {"typed", [](QLineEdit* b, const QString& t) { QTest::keyClicks(b, t); }},
        {"pasted with Ctrl+V",
         [](QLineEdit* b, const QString& t) {
             QApplication::clipboard()->setText(t);
             press_ctrl_v(b);
         }},
        {"pasted from the context menu",
         [](QLineEdit* b, const QString& t) {
             QApplication::clipboard()->setText(t);
             paste_from_context_menu(b);
         }},
        {"dropped", [](QLineEdit* b, const QString& t) { drop_text(b, t); }},
    };
    for (const bool numeric_first : {true, false})
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(way.name) + (numeric_first ? ", numeric rule first" : ", limit first"));
            LimitedBox w(numeric_first);
            w.box->setText("1234");
            w.box->end(false);
            way.add(w.box, "56");  // exactly the limit: taken
            EXPECT_EQ(w.box->text(), "123456");
            EXPECT_EQ(w.note(), "");
            way.add(w.box, "78");  // past it: refused whole, not cut to "1234567"
            EXPECT_EQ(w.box->text(), "123456");
            const std::string expected =
                way.name == std::string("typed")
                    ? "Length: this box holds at most 6 characters; the \"8\" typed after them was refused. Check "
                      "the number in the box."
                    : "Length: this box holds at most 6 characters; the text pasted or dropped into it was refused "
                      "whole (the box would have held 8).";
            EXPECT_EQ(w.note(), expected);
            // The numeric rule still holds beside the limit.
            w.box->setText("1");
            w.box->end(false);
            way.add(w.box, "a");
            EXPECT_EQ(w.box->text(), "1");
        }
}

TEST(LimitTyping, AStoredTextPastTheLimitIsShownWholeAndMayOnlyShrink)
{
    LimitedBox w(true);
    w.box->setText("123456789");  // put in by code: shown whole, nothing told
    EXPECT_EQ(w.box->text(), "123456789");
    EXPECT_EQ(w.note(), "");
    w.box->end(false);
    QTest::keyClick(w.box, Qt::Key_Backspace);
    EXPECT_EQ(w.box->text(), "12345678");
    QTest::keyClicks(w.box, "0");
    EXPECT_EQ(w.box->text(), "12345678");
    EXPECT_NE(w.note().find("the \"0\" typed after them was refused"), std::string::npos) << w.note();
    w.box->selectAll();
    QTest::keyClicks(w.box, "42");
    EXPECT_EQ(w.box->text(), "42");
}

// Fault guarded: a control the window's Tab order names but cannot find was
// skipped without a word.
TEST(SetTabOrder, NamesTheControlsItCannotFind)
{
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    for (const char* name : {"a", "b", "c"}) {
        auto* box = new QLineEdit(&window);
        box->setObjectName(name);
        layout->addWidget(box);
    }
    const auto walk = [&window] {
        window.findChild<QWidget*>("c")->setFocus();
        std::string names = "c";
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names += QApplication::focusWidget()->objectName().toStdString();
        }
        return names;
    };
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(set_tab_order(window, {"c", "b", "a"}), std::vector<std::string>{});
    EXPECT_EQ(walk(), "cba");
    EXPECT_EQ(set_tab_order(window, {"c", "a", "bb", "b"}), std::vector<std::string>{"bb"});
    EXPECT_EQ(walk(), "cab");
}
