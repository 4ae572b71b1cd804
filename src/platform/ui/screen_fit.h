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
// and keeps a window that is shown or placed inside the available area.
void fit_to_screen(QWidget& window, QSize wanted);

// The size `window` asks for: its size hint, taller where the screen is
// narrower than the hint and the word-wrapped labels of `page` (a page of
// scrolled_where_small) take more lines at the width the window gets.
QSize wanted_on_screen(const QWidget& window, const QWidget& page);

// Moves `window` to the middle of its screen's available area, its frame
// kept inside that area.
void centre_on_screen(QWidget& window);

// `page` in a scroll area that asks for the page's whole size, so that it
// scrolls only where its window is smaller than it (a screen of 768 px or less).
QWidget* scrolled_where_small(QWidget* page);

}  // namespace platform
