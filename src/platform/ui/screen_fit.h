#pragma once

// Windows that fit the screen they open on: a window is never larger than
// the screen's available area (the desktop less its panels), so that its
// title bar and its lowest line stay within reach on a small screen.

#include <QSize>

class QWidget;

namespace platform {

// The room for a window's content on the screen it opens on (the primary
// screen before it is shown): the available area less the window frame.
QSize room_on_screen(const QWidget& window);

// Resizes `window` to `wanted`, or to less where the screen has less room,
// and keeps it inside the available area.
void fit_to_screen(QWidget& window, QSize wanted);

}  // namespace platform
