// The main window's menus and the Design command.
#include "project_fixture.h"

#include "project/store/connections.h"
#include "shell/ui/main_window.h"
#include "shell/ui/wiring.h"
#include "support/scripted_ui_services.h"

#include <QAction>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace project_testing;

namespace {

bool enabled(const shell::MainWindow& w, const char* action)
{
    const auto* a = w.findChild<QAction*>(action);
    EXPECT_NE(a, nullptr) << action;
    return a && a->isEnabled();
}

}  // namespace

TEST(MainWindow, MenusFollowTheProject)
{
    testing_support::TempDir dir;
    project::Session session = make_session();
    testing_support::ScriptedUiServices ui;
    shell::MainWindow w(session, ui, {});
    EXPECT_EQ(session.ProgramMajorRelease, "2");
    EXPECT_EQ(session.ProgramMinorRelease, "00");
    EXPECT_EQ(session.ProgramReleaseDate, "SEP 2009");
    EXPECT_TRUE(enabled(w, "mnucreateProj"));
    EXPECT_TRUE(enabled(w, "mnuopenProj"));
    EXPECT_FALSE(enabled(w, "mnuupdateProj"));
    EXPECT_FALSE(enabled(w, "mnucloseProj"));

    const QString path = dir.path("p.tlq");
    make_project(session, path,
                 {"INSERT INTO PROJECT (PROJECT_ID, PROJECT_NAME, COUNTY, UNITS, MAJOR_RELEASE) "
                  "VALUES ('P1', 'Route 29', 'Albemarle', 'METRIC', '2.1')"});
    ui.files = {path.toStdString()};
    w.open_project();
    EXPECT_FALSE(enabled(w, "mnucreateProj"));
    EXPECT_FALSE(enabled(w, "mnuopenProj"));
    EXPECT_TRUE(enabled(w, "mnuupdateProj"));
    EXPECT_TRUE(enabled(w, "mnucloseProj"));
    EXPECT_EQ(w.status_text(1), "Project Database - p.tlq");
    EXPECT_EQ(w.status_text(2), "UNITS: METRIC");

    w.close_project();
    EXPECT_TRUE(enabled(w, "mnucreateProj"));
    EXPECT_FALSE(enabled(w, "mnucloseProj"));
    EXPECT_EQ(w.status_text(1), "");
    EXPECT_EQ(w.status_text(2), "");
}

// Fault guarded: a name with markup in it ("<b>bold") showed in bold.
// What the user typed or named is shown as plain text.
TEST(MainWindow, TheStatusBarShowsAFileNameAsPlainText)
{
    testing_support::TempDir dir;
    project::Session session = make_session();
    testing_support::ScriptedUiServices ui;
    shell::MainWindow w(session, ui, {});
    const QString path = dir.path("<b>bold.tlq");
    make_project(session, path,
                 {"INSERT INTO PROJECT (PROJECT_ID, PROJECT_NAME, COUNTY, UNITS, MAJOR_RELEASE) "
                  "VALUES ('P1', '<i>Route 29</i>', 'Albemarle', 'ENGLISH', '2.1')"});
    ui.files = {path.toStdString()};
    w.open_project();
    EXPECT_EQ(w.status_text(1), "Project Database - <b>bold.tlq");
    for (QLabel* panel : w.findChildren<QLabel*>(QRegularExpression("^panel[1-4]$"))) {
        SCOPED_TRACE(panel->objectName().toStdString());
        EXPECT_EQ(panel->textFormat(), Qt::PlainText);
    }
    w.close_project();
}

TEST(MainWindow, DesignRefusesWithoutAProjectOfThisProgramAndLoopsUntilTheCatalogueIsClosed)
{
    project::Session session = make_session();
    testing_support::ScriptedUiServices ui;
    int shown = 0;
    shell::MainWindow w(session, ui, [&](project::Session& s, platform::UiServices&, QWidget*) {
        // The catalogue refreshes itself five times, then the user closes it.
        if (++shown == 6) s.CatalogueClosed = true;
    });

    w.design();
    session.ProjectName = "Route 29";
    session.ProjectProductName = "";
    w.design();
    EXPECT_EQ(ui.message_texts(),
              (std::vector<std::string>{
                  "Please Select Current Working Project!",
                  "This is an Incompatible Project Database! Please use correct version of the database"}));
    EXPECT_EQ(ui.messages[0].title, "Rivenor");
    EXPECT_EQ(shown, 0);

    session.ProjectProductName = "TESSALINEVA";
    w.design();
    EXPECT_EQ(shown, 6);
}

TEST(MainWindow, DesignOpensTheCatalogueWhoseAddOpensTheCulvertWindow)
{
    testing_support::TempDir dir;
    project::Session session = make_session();
    testing_support::ScriptedUiServices ui;
    shell::MainWindow w(session, ui, shell::culvert_catalogue());
    const QString path = dir.path("p.tlq");
    make_project(session, path,
                 {"INSERT INTO PROJECT (PROJECT_ID, PROJECT_NAME, COUNTY, UNITS, MAJOR_RELEASE) "
                  "VALUES ('P1', 'Route 29', 'Albemarle', 'ENGLISH', '2.1')"});
    ui.files = {path.toStdString()};
    w.open_project();

    ui.on_modal["frmculvertflex"] = [](QDialog& catalogue) {
        catalogue.findChild<QPushButton*>("cmdflexaddculvert")->click();
        catalogue.findChild<QPushButton*>("cmdflexexit")->click();
    };
    ui.answers = {platform::Answer::Yes};  // leave the new culvert unsaved
    w.design();
    EXPECT_EQ(ui.modals_shown, (std::vector<QString>{"frmculvertflex", "frmculvertmain"}));
    EXPECT_TRUE(session.CatalogueClosed);
    EXPECT_EQ(session.CulvertWindowMode, "add");
}
