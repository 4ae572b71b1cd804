#pragma once

#include <QString>

#include <functional>

namespace project {

// Writes a text into a panel (1 to 4) of the main window's status bar.
using StatusLine = std::function<void(int panel, const QString& text)>;

}  // namespace project
