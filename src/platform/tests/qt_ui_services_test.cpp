// Message boxes on real Qt dialogs: what the user typed is shown as typed.
#include "platform/ui/qt_ui_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <tuple>

using namespace platform;

// Fault guarded: a message carrying a typed text with markup in it ("Project
// Name: <b>bold</b>") showed it in bold. Messages are plain text, and can be
// selected and copied (an address, a file name).
TEST(QtUiServices, AMessageShowsItsTextAsTypedAndLetsItBeCopied)
{
    QtUiServices ui({});
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextInteractionFlags flags = Qt::NoTextInteraction;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown = box->text();
        format = box->textFormat();
        flags = box->textInteractionFlags();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
    ui.tell("Project Name: <b>bold</b>");
    poll.stop();
    EXPECT_EQ(shown, "Project Name: <b>bold</b>");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(flags & Qt::TextSelectableByMouse);
}

// Fault guarded: after the project-details window closed, no window was
// active: the main window beneath it did not get the keyboard back. A modal
// window that closes hands the activation back to the window it opened over.
TEST(QtUiServices, AModalWindowThatClosesActivatesTheWindowBeneath)
{
    QtUiServices ui({});
    QWidget main;
    main.setWindowTitle("main");
    main.show();
    QApplication::setActiveWindow(&main);
    QWidget other;  // another window was active meanwhile (a file dialog, the help)
    QDialog details(&main);
    QTimer::singleShot(0, &details, [&] {
        other.show();
        QApplication::setActiveWindow(&other);
        other.hide();
        details.accept();
    });
    ui.run_modal(details);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &main);
}

// A Yes/No question whose default is No (the Tc segments' question, "Exit
// without Saving?"): Enter, pressed at once, answers No, and Escape does too.
TEST(QtUiServices, EnterAtAQuestionChoosesItsDefaultButton)
{
    QtUiServices ui({});
    for (const auto& [key, fallback, expected] :
         {std::tuple{Qt::Key_Return, Answer::No, false}, std::tuple{Qt::Key_Enter, Answer::No, false},
          std::tuple{Qt::Key_Escape, Answer::No, false}, std::tuple{Qt::Key_Return, Answer::Yes, true}}) {
        SCOPED_TRACE(int(key));
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&, key = key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            poll.stop();
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : box, key);
        });
        poll.start(10);
        EXPECT_EQ(ui.ask_yes_no("Do you want to clear Computed Tc Values? Y/N", Icon::None, {}, fallback), expected);
        poll.stop();
    }
}

// Fault guarded: a warning opened while a window was being built (the results window
// solving as it opens) did not take the keyboard: Enter did nothing until the box was
// clicked. Every box takes the keyboard when it opens, its default button focused, so
// the key goes to the widget that has the focus and answers it.
TEST(QtUiServices, AMessageTakesTheKeyboardWhenItOpens)
{
    QtUiServices ui({});
    QWidget main;
    main.show();
    QApplication::setActiveWindow(&main);
    QWidget other;  // the window being built is not shown yet; another one has the keyboard
    other.show();
    QApplication::setActiveWindow(&other);
    for (const auto& [buttons, fallback, expected] :
         {std::tuple{Buttons::Ok, Answer::Ok, Answer::Ok}, std::tuple{Buttons::YesNo, Answer::No, Answer::No},
          std::tuple{Buttons::OkCancel, Answer::Cancel, Answer::Cancel}}) {
        bool focused_in_box = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            QWidget* focused = QApplication::focusWidget();
            if (!focused) return;  // not yet: the box takes it once it is on screen
            poll.stop();
            focused_in_box = box->isAncestorOf(focused) && QApplication::activeWindow() == box;
            QTest::keyClick(focused, Qt::Key_Return);
        });
        poll.start(10);
        Message m;
        m.text = "The solve finished with warnings.";
        m.buttons = buttons;
        m.default_answer = fallback;
        EXPECT_EQ(ui.ask(m), expected);
        poll.stop();
        EXPECT_TRUE(focused_in_box);
    }
}
