#pragma once

// What a window's note line says: why a key typed into one of its boxes did
// nothing (platform/ui/typing_note.h).

#include <QLabel>
#include <QWidget>

#include <string>

namespace testing_support {

inline std::string note_line(const QWidget& window)
{
    const auto* note = window.findChild<QLabel*>(QStringLiteral("typing_note"));
    return note ? note->text().toStdString() : std::string("<the window has no note line>");
}

}  // namespace testing_support
