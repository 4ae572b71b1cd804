#include "platform/ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace platform {
namespace {

// Room for a title bar and borders before the window manager has framed the window.
constexpr int kFrameAllowanceWidth = 16;
constexpr int kFrameAllowanceHeight = 40;

const QScreen* screen_of(const QWidget& window)
{
    if (const QScreen* screen = window.screen()) return screen;
    return QGuiApplication::primaryScreen();
}

class PageScroll : public QScrollArea {
public:
    explicit PageScroll(QWidget* page)
    {
        setObjectName(page->objectName() + "_scroll");
        setWidget(page);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        // Tab goes from box to box of the page (each scrolled into view), never to the scroll area.
        setFocusPolicy(Qt::NoFocus);
    }
    QSize sizeHint() const override
    {
        // Room for a scroll bar either way, so that a page cut in one direction
        // is not cut in the other by the first bar.
        return widget()->sizeHint() +
               QSize(verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height());
    }
};

}  // namespace

QWidget* scrolled_where_small(QWidget* page) { return new PageScroll(page); }

QSize room_on_screen(const QWidget& window)
{
    const QScreen* screen = screen_of(window);
    if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize frame = window.isVisible() ? window.frameGeometry().size() - window.size() : QSize();
    const int frame_width = frame.width() > 0 ? frame.width() : kFrameAllowanceWidth;
    const int frame_height = frame.height() > 0 ? frame.height() : kFrameAllowanceHeight;
    const QSize available = screen->availableGeometry().size();
    return QSize(std::max(1, available.width() - frame_width), std::max(1, available.height() - frame_height));
}

namespace {

// Moves the window to `at`, or as near as its frame stays inside the available area.
void place_inside(QWidget& window, QPoint at)
{
    const QScreen* screen = screen_of(window);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - window.width() - kFrameAllowanceWidth)));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - window.height() - kFrameAllowanceHeight)));
    window.move(at);
}

}  // namespace

void fit_to_screen(QWidget& window, QSize wanted)
{
    const QSize room = room_on_screen(window);
    window.resize(wanted.boundedTo(room));
    // A window not yet placed is placed when it is shown (a dialog over its
    // owner, within the screen); a placed one is kept inside the screen here.
    if (window.isVisible() || window.testAttribute(Qt::WA_Moved)) place_inside(window, window.pos());
}

QSize wanted_on_screen(const QWidget& window, const QWidget& page)
{
    QSize wanted = window.sizeHint();
    const int chrome = wanted.width() - page.sizeHint().width();  // margins, scroll bar, frames beside the page
    const int room = room_on_screen(window).width();
    if (wanted.width() > room && page.hasHeightForWidth())
        wanted.rheight() += std::max(0, page.heightForWidth(room - chrome) - page.sizeHint().height());
    return wanted;
}

void centre_on_screen(QWidget& window)
{
    const QScreen* screen = screen_of(window);
    if (!screen) return;
    place_inside(window, screen->availableGeometry().center() - window.rect().center());
}

}  // namespace platform
