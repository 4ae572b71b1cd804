// The help: usable at once over a modal window (not frozen until that window
// closes), open at the section of the window it came from, and closed with
// Escape.
#include "platform/ui/help_window.h"
#include "platform/ui/qt_ui_services.h"
#include "platform/ui/screen_fit.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Follows Qt's own verdict on a window: blocked by a modal window or not.
struct BlockWatcher : QObject {
    bool blocked = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked) blocked = true;
        if (event->type() == QEvent::WindowUnblocked) blocked = false;
        return false;
    }
};

struct HelpCheck {
    bool found = false;
    bool blocked = true;
    QString fragment;
    bool scrolled = false;
    bool closed_by_escape = false;
};

HelpCheck use_help(HelpWindow* help, BlockWatcher& watcher)
{
    HelpCheck check;
    if (!help) return check;
    check.found = true;
    help->removeEventFilter(&watcher);
    help->installEventFilter(&watcher);
    help->resize(320, 200);
    QApplication::processEvents();
    check.blocked = watcher.blocked;
    auto* browser = help->findChild<QTextBrowser*>("helpBrowser");
    check.fragment = browser->source().fragment();
    browser->verticalScrollBar()->setValue(0);
    QTest::keyClick(browser, Qt::Key_PageDown);
    check.scrolled = browser->verticalScrollBar()->value() > 0;
    QTest::keyClick(browser, Qt::Key_Escape);
    check.closed_by_escape = !help->isVisible();
    return check;
}

}  // namespace

TEST(Help, FromEachModalWindowItIsUsableOpensAtItsSectionAndClosesWithEscape)
{
    QtUiServices ui(testing_support::runtime_dir() + "/help");
    for (const char* topic : {"catalogue", "input", "results", "details"}) {
        SCOPED_TRACE(topic);
        QDialog modal;
        BlockWatcher watcher;
        HelpCheck check;
        QTimer::singleShot(0, &modal, [&] {
            ui.show_help(topic);
            check = use_help(modal.findChild<HelpWindow*>(), watcher);
            modal.reject();
        });
        ui.run_modal(modal);
        EXPECT_TRUE(check.found) << "the help is owned by the modal window";
        EXPECT_FALSE(check.blocked);
        EXPECT_EQ(check.fragment, topic);
        EXPECT_TRUE(check.scrolled);
        EXPECT_TRUE(check.closed_by_escape);
    }
}

TEST(Help, OpenBeforeAModalWindowItMovesAboveItAndStaysAfterwards)
{
    QtUiServices ui(testing_support::runtime_dir() + "/help");
    ui.show_help();
    QApplication::processEvents();
    HelpWindow* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<HelpWindow*>(w)) help = h;
    ASSERT_NE(help, nullptr);
    BlockWatcher watcher;
    help->installEventFilter(&watcher);

    QDialog modal;
    bool owned_by_modal = false, blocked = true, visible = false;
    QTimer::singleShot(0, &modal, [&] {
        QApplication::processEvents();
        owned_by_modal = help->parentWidget() == &modal;
        blocked = watcher.blocked;
        visible = help->isVisible();
        modal.reject();
    });
    ui.run_modal(modal);
    EXPECT_TRUE(owned_by_modal);
    EXPECT_FALSE(blocked);
    EXPECT_TRUE(visible);
    // The modal window is gone; the help stays open and is the program's own again.
    EXPECT_EQ(help->parentWidget(), nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->findChild<QTextBrowser*>("helpBrowser")->source().fragment(), "");
}

// Fault guarded: the help opened 620 px high whatever the screen, so on a
// small screen its lower part, or its title bar, was out of reach. A window
// fitted to the screen is never larger than its available area.
TEST(Help, TheHelpWindowFitsTheScreensAvailableArea)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    HelpWindow help(testing_support::runtime_dir() + "/help");
    help.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(help.frameGeometry()));

    // Asked for more than the screen has (as on a 1024 x 600 screen), it takes what there is.
    platform::fit_to_screen(help, area.size() + QSize(400, 400));
    QApplication::processEvents();
    const QRect frame = help.frameGeometry();
    EXPECT_LE(frame.height(), area.height());
    EXPECT_LE(frame.width(), area.width());
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(help.size(), platform::room_on_screen(help));
}

// Fault guarded: the help was left to the window manager to place, which put it
// under the pointer or beside its owner with its lower edge and scroll bars below
// the screen (at 1280 x 1024 and at 1024 x 768 alike). It is placed before it is
// shown, its frame inside the available area, whatever window it opens over.
TEST(Help, TheHelpIsPlacedInsideTheScreenBeforeItIsShown)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(area.right() - 200, area.bottom() - 150, 180, 120);
    owner.show();
    HelpWindow help(testing_support::runtime_dir() + "/help", &owner);
    EXPECT_TRUE(help.testAttribute(Qt::WA_Moved));
    // The frame the window manager adds is allowed for before there is one.
    const QRect framed = help.geometry().adjusted(0, 0, 16, 40);
    EXPECT_TRUE(area.contains(framed)) << framed.x() << "," << framed.y() << " " << framed.width() << "x"
                                       << framed.height();
}

TEST(Help, EveryWindowsTopicHasItsSection)
{
    QFile file(testing_support::runtime_dir() + "/help/index.html");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    for (const char* topic : {"details", "catalogue", "input", "flow", "area", "rationaltc", "landuse", "rcnsummary",
                              "tr55tc", "results", "needs", "dissipators"})
        EXPECT_TRUE(page.contains(QStringLiteral("<a name=\"%1\"></a>").arg(topic))) << topic;
}
