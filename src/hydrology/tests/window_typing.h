#pragma once

// Typing into a hydrology window as a user does: the window shown and active,
// a box entered, its text replaced key by key, and the focus moved on so that
// the box's leaving rule runs.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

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

// The controls the Tab key reaches, by objectName: `first`, then each one the
// focus moves to as Tab is pressed `presses` times in the shown, active window.
inline std::vector<QString> tab_walk(QWidget& window, const QString& first, int presses)
{
    std::vector<QString> names;
    auto* start = control(window, first);
    if (!start) return names;
    start->setFocus(Qt::TabFocusReason);
    names.push_back(first);
    for (int i = 0; i < presses; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) break;
        QTest::keyClick(focused, Qt::Key_Tab);
        names.push_back(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    return names;
}

// True when each control of `names` after the first stands after the one
// before it in reading order: lower in the window, or on the same line further
// right. A control that is not found fails.
inline bool in_reading_order(const QWidget& window, const std::vector<QString>& names)
{
    for (std::size_t i = 1; i < names.size(); ++i) {
        const QWidget* a = window.findChild<QWidget*>(names[i - 1]);
        const QWidget* b = window.findChild<QWidget*>(names[i]);
        if (!a || !b) return false;
        const QPoint pa = a->mapTo(&window, QPoint(0, a->height() / 2));
        const QPoint pb = b->mapTo(&window, QPoint(0, b->height() / 2));
        const bool same_line = std::abs(pa.y() - pb.y()) < a->height() / 2;
        if (same_line ? pb.x() <= pa.x() : pb.y() < pa.y()) {
            ADD_FAILURE() << names[i].toStdString() << " comes before " << names[i - 1].toStdString();
            return false;
        }
    }
    return true;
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
