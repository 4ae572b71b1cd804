#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace platform {

// Adds a menu item named `object_name` (so tests find it) with its caption and
// shortcut, whose choice runs `slot` in the context of `owner`.
template <class Slot>
QAction* add_menu_item(QMenu* menu, const char* object_name, const char* caption, const QKeySequence& shortcut,
                       QObject* owner, Slot slot)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(object_name));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, owner, slot);
    return action;
}

}  // namespace platform
