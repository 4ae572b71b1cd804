// Every window of the program on a 1024 x 768 screen: the window lies inside
// the screen, and each of its commands and boxes is in view or in a part of
// the window that scrolls to it. The program's own commands of a window (run,
// save, cancel, exit) are in view without scrolling.
//
// The test program has a screen of its own: the offscreen platform, given a
// 1024 x 768 screen before the application starts.
#include "energy_fixture.h"
#include "solve_fixture.h"

#include "energy/ui/energy_dissipation_window.h"
#include "engine/ui/results_window.h"
#include "hydrology/core/land_use.h"
#include "hydrology/core/tr55_summary.h"
#include "hydrology/ui/drainage_area_window.h"
#include "hydrology/ui/land_use_window.h"
#include "hydrology/ui/rational_tc_window.h"
#include "hydrology/ui/rcn_summary_window.h"
#include "hydrology/ui/tc55_window.h"
#include "input/core/size_tables.h"
#include "input/ui/catalogue_window.h"
#include "input/ui/culvert_window.h"
#include "input/ui/size_picker_window.h"
#include "platform/ui/about_box.h"
#include "platform/ui/help_window.h"
#include "project/ui/project_details_window.h"
#include "project/ui/project_update_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/splash_window.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using energy_testing::EnergyProject;

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

// A project with one solved pipe culvert: what every window needs to open
// with its content.
struct SmallScreenProject : EnergyProject {
    SmallScreenProject()
    {
        session.ProjectId = "P1";
        session.ProjectName = "Route 1 widening";
        add_culvert(energy_testing::pipe_culvert());
        add_results("C1", energy_testing::level_results());
        session.SelectedCulvertNumber = "C1";
        session.CulvertWindowMode = "view";
    }
};

using Maker = std::function<std::unique_ptr<QWidget>(SmallScreenProject&)>;

struct WindowCase {
    const char* name;
    Maker make;
    // The window's own commands, in view without scrolling.
    std::vector<const char*> commands;
    // Its boxes scroll up and down only: every column is in view side by side.
    bool whole_width = false;
};

std::vector<WindowCase> windows()
{
    using P = SmallScreenProject;
    using Row = std::map<std::string, std::string>;
    using project::ProjectWindowKind;
    return {
        {"main window", [](P& p) { return std::make_unique<shell::MainWindow>(p.session, p.ui, shell::CatalogueRunner{}); }, {}},
        {"splash", [](P&) { return std::make_unique<shell::SplashWindow>(); }, {}},
        {"about box", [](P&) { return std::make_unique<platform::AboutBox>(); }, {"cmdOK"}},
        {"help", [](P&) { return std::make_unique<platform::HelpWindow>(testing_support::runtime_dir() + "/help"); }, {}},
        {"project details",
         [](P& p) { return std::make_unique<project::ProjectDetailsWindow>(ProjectWindowKind::Station, p.session, p.ui, nullptr); },
         {}},
        {"project details (county era)",
         [](P& p) { return std::make_unique<project::ProjectDetailsWindow>(ProjectWindowKind::County, p.session, p.ui, nullptr); },
         {}},
        {"project update", [](P& p) { return std::make_unique<project::ProjectUpdateWindow>(p.session, p.ui); }, {"btnUpdate"}},
        {"catalogue", [](P& p) { return std::make_unique<input::CatalogueWindow>(p.session, p.ui, input::CatalogueCommands{}); },
         {"cmdflexaddculvert", "cmdflexdeleteculvert", "cmdflexexit"}},
        {"renumber", [](P& p) { return std::make_unique<input::RenumberDialog>(p.session, p.ui); }, {}},
        {"culvert input", [](P& p) { return std::make_unique<input::CulvertWindow>(p.session, p.ui, input::CulvertWindowHooks{}); }, {}},
        {"size picker", [](P& p) { return std::make_unique<input::SizePickerWindow>(input::size_pickers().front(), p.ui); }, {}},
        {"results of four culverts",
         [](P& p) { return std::make_unique<engine::ResultsWindow>(p.session, p.ui, solve_test::four_culvert_crossing()); },
         {"CmdSolve"},
         true},
        {"drainage area", [](P& p) { return std::make_unique<hydrology::DrainageAreaWindow>(p.session, p.ui, Row{}); },
         {"cmdcomputearea", "cmdsavearea", "cmdcancelarea"}},
        {"Rational Tc", [](P& p) { return std::make_unique<hydrology::RationalTcWindow>(p.session, p.ui, Row{}); },
         {"cmdsaveTc", "cmdcancelTc"},
         true},
        {"TR-55 Tc", [](P& p) { return std::make_unique<hydrology::Tc55Window>(p.session, p.ui, Row{}); }, {"cmdsaveTc", "CmdCancel"}, true},
        {"land use",
         [](P& p) { return std::make_unique<hydrology::LandUseWindow>(p.session, p.ui, hydrology::land_use_members()[0], Row{}); },
         {"cmdsavearea", "cmdClear", "cmdcancelarea"}},
        {"curve-number summary", [](P& p) { return std::make_unique<hydrology::RcnSummaryWindow>(p.ui, hydrology::rcn_summary({})); },
         {"PRINT_RCNSUMMARY"}},
        {"outlet protection needs", [](P& p) { return p.open("C1"); }, {"cmdNeed", "cmdanalyzeED", "cmdscourholesize"}},
        {"energy dissipator",
         [](P& p) {
             energy::DissipatorHandOver h;
             h.UnitSystem = "ENGLISH";
             return std::make_unique<energy::EnergyDissipationWindow>(p.session, p.ui, h);
         },
         {"cmdanalyze", "Cmdresults", "cmdExit"},
         true},
    };
}

// Where a control lies in its window when every scroll area around it is
// scrolled to show it: its place inside the innermost scroll area's page,
// checked against that page, and the scroll area's own place in the window.
bool reachable(const QWidget& control, const QWidget& window, std::string& why)
{
    const QWidget* at = &control;
    for (const QWidget* parent = control.parentWidget(); parent && parent != &window; parent = parent->parentWidget()) {
        const auto* scroll = qobject_cast<const QScrollArea*>(parent);
        if (!scroll || !scroll->widget() || !scroll->widget()->isAncestorOf(at)) continue;
        const QRect on_page(at->mapTo(scroll->widget(), QPoint(0, 0)), at->size());
        if (!scroll->widget()->rect().contains(on_page)) {
            why = "outside the page that scrolls";
            return false;
        }
        at = scroll;  // the scroll area brings it into view; the scroll area itself must be in view
    }
    const QRect in_window(at->mapTo(&window, QPoint(0, 0)), at->size());
    if (!window.rect().contains(in_window)) {
        why = "outside the window";
        return false;
    }
    return true;
}

bool in_view_without_scrolling(const QWidget& control, const QWidget& window)
{
    for (const QWidget* parent = control.parentWidget(); parent && parent != &window; parent = parent->parentWidget())
        if (qobject_cast<const QScrollArea*>(parent)) return false;
    return window.rect().contains(QRect(control.mapTo(&window, QPoint(0, 0)), control.size()));
}

}  // namespace

// Fault guarded: on a 1024 x 768 screen the energy-dissipator window opened at
// 1090 x 842, the Rational Tc window at 1201 x 599, the TR-55 Tc window at
// 1157 x 491 and the results of four culverts at 1140 wide: Analyze, Exit,
// CANCEL and whole columns of boxes lay off the screen. Every window now lies
// inside the screen with each command and box in view or a scroll away; the
// dissipator's five methods stand side by side, USBR's last column in view.
// The TR-55 Tc window's sheet flow in one line ran past the right edge, its
// 2-year rainfall and time a sideways scroll away: it takes two lines. The
// results window kept HW / D, the outlet velocity and the shear a sideways
// scroll away: its headings wrap over boxes as wide as their figures. The
// Rational Tc window kept overland flow's soil type and Kirpich's boxes past
// the right edge: its long captions take a second line.
TEST(SmallScreen, EveryWindowAndEachOfItsCommandsIsWithinReach)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(kScreenWidth, kScreenHeight));
    for (const WindowCase& c : windows()) {
        SCOPED_TRACE(c.name);
        SmallScreenProject p;
        std::unique_ptr<QWidget> w = c.make(p);
        w->show();
        QApplication::processEvents();
        EXPECT_TRUE(screen.contains(w->frameGeometry()))
            << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->width() << " x " << w->height();
        std::vector<QWidget*> controls;
        for (QWidget* control : w->findChildren<QWidget*>())
            if (control->isVisibleTo(w.get()) && (qobject_cast<QAbstractButton*>(control) ||
                                                  qobject_cast<QLineEdit*>(control) ||
                                                  qobject_cast<QComboBox*>(control) || qobject_cast<QMenuBar*>(control)))
                controls.push_back(control);
        for (QWidget* control : controls) {
            std::string why;
            EXPECT_TRUE(reachable(*control, *w, why)) << control->objectName().toStdString() << ": " << why;
        }
        if (c.whole_width) {
            for (const QScrollArea* scroll : w->findChildren<QScrollArea*>())
                EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width()) << scroll->objectName().toStdString();
        }
        for (const char* name : c.commands) {
            auto* command = w->findChild<QWidget*>(name);
            ASSERT_NE(command, nullptr) << name;
            EXPECT_TRUE(in_view_without_scrolling(*command, *w)) << name;
        }
        w->hide();
    }
}

// Fault guarded: on a 1024-pixel screen the flow-data tab under the Rational
// Method put COMPUTE DISCHARGE, the storm-frequency lists and their units past
// the right edge, and the roadway tab with a profile did the same to the
// channel's boxes and units: each was reached only by scrolling sideways.
TEST(SmallScreen, FlowDataAndRoadwayTabsNeedNoSidewaysScroll)
{
    struct Case {
        const char* name;
        const char* method;
        const char* roadway;
        const char* channel;
    };
    constexpr Case cases[] = {
        {"Rational Method, roadway profile, rectangular channel", "CRM", "RWP", "REC"},
        {"TR-55, roadway profile, irregular channel", "CTR", "RWP", "IRR"},
        {"typed discharges, roadway profile, rating curve", "INP", "RWP", "TRC"},
        {"Rational Method, constant roadway, trapezoidal channel", "CRM", "CRE", "TRA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallScreenProject p;
        auto culvert = energy_testing::pipe_culvert("C2");
        culvert["DISCHARGEVAL"] = c.method;
        culvert["RWOPTIONVAL"] = c.roadway;
        culvert["TWOPTIONVAL"] = c.channel;
        p.add_culvert(culvert);
        p.session.SelectedCulvertNumber = "C2";
        input::CulvertWindow w(p.session, p.ui, input::CulvertWindowHooks{});
        w.show();
        auto* tabs = w.findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        for (int tab : {1, 2}) {
            tabs->setCurrentIndex(tab);
            QApplication::processEvents();
            const auto* page = qobject_cast<const QScrollArea*>(tabs->widget(tab));
            ASSERT_NE(page, nullptr) << tabs->tabText(tab).toStdString();
            EXPECT_LE(page->widget()->width(), page->viewport()->width()) << tabs->tabText(tab).toStdString();
        }
    }
}

int main(int argc, char** argv)
{
    QTemporaryDir config;
    if (config.isValid()) qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const QString screens = config.filePath("screens.json");
    QFile file(screens);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1, "height": %2,
                                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(kScreenWidth)
                       .arg(kScreenHeight)
                       .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
