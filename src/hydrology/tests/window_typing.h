#pragma once

// Typing into a hydrology window as a user does: the window shown and active,
// a box entered, its text replaced key by key, and the focus moved on so that
// the box's leaving rule runs.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace hydrology_testing {

inline void show_active(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

template <class T = QWidget>
T* control(const QWidget& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    if (!found) ADD_FAILURE() << "no control " << name.toStdString();
    return found;
}

inline QString text_of(const QWidget& window, const QString& name)
{
    const auto* box = control<QLineEdit>(window, name);
    return box ? box->text() : QString();
}

// F1 in the window, shown and active as a user has it.
inline void press_help_key(QWidget& window)
{
    show_active(window);
    QTest::keySequence(&window, QKeySequence(Qt::Key_F1));
}

// Types into box `name`, then moves the focus to `away` (a control without rules).
inline void type_into(QWidget& window, const QString& name, const QString& text, const QString& away)
{
    auto* box = control<QLineEdit>(window, name);
    if (!box) return;
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    if (auto* next = control(window, away)) next->setFocus(Qt::TabFocusReason);
}

}  // namespace hydrology_testing
