// The culvert catalogue and its renumber dialog.
#include "project_fixture.h"

#include "platform/db/database.h"
#include "project/store/connections.h"
#include "input/ui/catalogue_window.h"
#include "support/scripted_ui_services.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace input;
using project::Connection;
using project::Session;
using namespace project_testing;
using platform::Answer;

namespace {

// Gives a test its own project file with three culverts, opened on construction and closed on
// destruction. dir is declared before path because members are initialised in that order, and the
// destructor body closes the project before dir is destroyed.
struct Catalogue {
    testing_support::TempDir dir;
    Session session = make_session();
    testing_support::ScriptedUiServices ui;
    QString path = dir.path("p.tlq");

    Catalogue()
    {
        session.ProjectDbPath = path.toStdString();
        session.UnitSystem = "ENGLISH";
        QStringList sql;
        // The numbers are chosen so that text order, 10, 2, A1, differs from the order of
        // insertion and from numeric order.
        for (const char* number : {"2", "10", "A1"})
            sql << QStringLiteral("INSERT INTO CULVERT (CULVERT_NUMBER, C_LENGTH, C_SHAPE, C_DIARISE, DESIGNDISCHARGE) "
                                  "VALUES ('%1', '100.00', 'Circular', '36', '60.0')")
                       .arg(number);
        // Culvert 2 alone has rows in the two dependent tables, so a test can see whether they
        // were deleted or moved with it.
        sql << "INSERT INTO CULVERT_RESULTS (CULVERT_NUMBER, DQD) VALUES ('2', '60.0')"
            << "INSERT INTO ENERGY (ECULVERT_NUMBER) VALUES ('2')";
        make_project(session, path, sql);
        EXPECT_TRUE(open_project_connections(session));
    }
    ~Catalogue() { close_project(session); }

    // Queries the file by its path rather than reading the grid, so a test sees what was stored.
    QString numbers() const { return query_text(path, "SELECT CULVERT_NUMBER FROM CULVERT ORDER BY CULVERT_NUMBER"); }
};

// Needs an item in each cell of the column, since item() gives null for a cell without one.
QStringList column_of(const QTableWidget& grid, int column)
{
    QStringList cells;
    for (int r = 0; r < grid.rowCount(); ++r) cells << grid.item(r, column)->text();
    return cells;
}

}  // namespace

TEST(CatalogueWindow, ListsTheCulvertsByNumberAsTextUnderTheirHeadings)
{
    Catalogue c;
    CatalogueWindow w(c.session, c.ui, {});
    const auto* grid = w.findChild<QTableWidget*>("culvertflex");
    QStringList headings;
    for (int i = 0; i < grid->columnCount(); ++i) headings << grid->horizontalHeaderItem(i)->text();
    EXPECT_EQ(headings, (QStringList{"CULVERT ID", "LEN1", "LEN2", "LEN3", "SHAPE", "NUMBER", "DIA/RISE", "SPAN",
                                     "ELEV_IN", "ELEV_OUT", "MATERIAL", "DESIGN Q", "MAX Q", "CHECK Q"}));
    EXPECT_EQ(column_of(*grid, 0), (QStringList{"10", "2", "A1"}));
    EXPECT_EQ(column_of(*grid, 6), (QStringList{"36", "36", "36"}));
    // The count is the catalogue's, not an entry: it looks read-only and Tab passes it by.
    const auto* count = w.findChild<QLineEdit*>("Text1");
    EXPECT_EQ(count->text(), "3");
    EXPECT_TRUE(count->isReadOnly());
    EXPECT_EQ(count->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(count->palette().color(QPalette::Base), count->palette().color(QPalette::Window));
    // No row has been clicked, yet the session already names the first culvert listed.
    EXPECT_EQ(c.session.SelectedCulvertNumber, "10");
    EXPECT_EQ(c.session.UnitConstants.SizeUnitsPerLength, 12);
    EXPECT_EQ(c.session.SubAreaCount, 15);
}

TEST(CatalogueWindow, DeleteAsksFirstAndActsOnTheSelectedNumber)
{
    Catalogue c;
    CatalogueWindow w(c.session, c.ui, {});
    auto* grid = w.findChild<QTableWidget*>("culvertflex");
    grid->setCurrentCell(1, 0);  // culvert "2"

    // The scripted answer takes the place of the user's click on the question; No must leave the
    // three culverts alone.
    c.ui.answers = {Answer::No};
    w.delete_selected_culvert();
    EXPECT_EQ(c.ui.messages.back().text, "Delete Current Culvert - 2 ?");
    EXPECT_EQ(c.numbers(), "10\n2\nA1");

    c.ui.answers = {Answer::Yes};
    w.delete_selected_culvert();
    // The list is read again at once, so no Refresh is asked for.
    EXPECT_EQ(c.ui.messages.back().text, "Current culvert Deleted!");
    EXPECT_EQ(c.numbers(), "10\nA1");
    // The two counts are joined as text, so 00 means that no row is left in either table.
    EXPECT_EQ(query_text(c.path, "SELECT COUNT(*) FROM CULVERT_RESULTS") + query_text(c.path, "SELECT COUNT(*) FROM ENERGY"),
              "00");
    EXPECT_EQ(column_of(*grid, 0), (QStringList{"10", "A1"}));
}

TEST(CatalogueWindow, RenumberRefusesANumberInUseAndMovesTheCulvertsRows)
{
    Catalogue c;
    CatalogueWindow w(c.session, c.ui, {});
    w.findChild<QTableWidget*>("culvertflex")->setCurrentCell(1, 0);  // culvert "2"

    // Set inside the dialog callback and checked after it, so the test also fails if the dialog
    // never opens.
    bool refused_then_accepted = false;
    // The callback is keyed by the dialog's name and does the user's part while the modal dialog
    // is open, before renumber_selected_culvert returns.
    c.ui.on_modal["frmculvertmodify"] = [&](QDialog& d) {
        auto* box = d.findChild<QLineEdit*>("newculvertnumber");
        EXPECT_EQ(d.findChild<QLineEdit*>("thisculvertnumber")->text(), "2");
        // In use in another case, and with blanks around it: the same culvert.
        for (const char* taken : {"a1", " a1 ", "A1\t"}) {
            SCOPED_TRACE(taken);
            box->setText(taken);
            // A refusal keeps the dialog open and empties the box, so the user starts again from a
            // blank entry.
            d.findChild<QPushButton*>("cmdmodaccept")->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(box->text(), "");
        }
        // The blanks are trimmed before the number is stored, so the tables below show 5.
        box->setText(" 5 ");
        d.findChild<QPushButton*>("cmdmodaccept")->click();
        refused_then_accepted = !d.isVisible();
    };
    c.ui.answers = {Answer::Yes};
    w.renumber_selected_culvert();
    EXPECT_TRUE(refused_then_accepted);
    // One question, one refusal for each of the three taken spellings, then the completion; the
    // order is part of the check.
    EXPECT_EQ(c.ui.message_texts(),
              (std::vector<std::string>{"Modify Current Culvert number - 2 ?",
                                        "New culvert already exists in the database. Choose another culvert Number",
                                        "New culvert already exists in the database. Choose another culvert Number",
                                        "New culvert already exists in the database. Choose another culvert Number",
                                        "Update completed!"}));
    EXPECT_EQ(c.numbers(), "10\n5\nA1");
    EXPECT_EQ(query_text(c.path, "SELECT CULVERT_NUMBER FROM CULVERT_RESULTS"), "5");
    EXPECT_EQ(query_text(c.path, "SELECT ECULVERT_NUMBER FROM ENERGY"), "5");
}

TEST(CatalogueWindow, AnEmptyProjectRefusesWhatNeedsACulvertAndExitEndsTheLoop)
{
    testing_support::TempDir dir;
    // The Catalogue fixture inserts culverts, so this test builds its own empty project and has to
    // close it itself.
    Session session = make_session();
    session.ProjectDbPath = dir.path("e.tlq").toStdString();
    make_project(session, dir.path("e.tlq"));
    ASSERT_TRUE(open_project_connections(session));
    testing_support::ScriptedUiServices ui;
    int opened = 0;
    CatalogueCommands commands;
    commands.open_culvert_window = [&](QWidget*) { ++opened; };
    CatalogueWindow w(session, ui, commands);
    w.view_culvert();
    w.edit_culvert();
    w.delete_selected_culvert();
    w.renumber_selected_culvert();
    w.energy_dissipation();
    w.report(true);
    EXPECT_EQ(ui.message_texts(),
              (std::vector<std::string>{"No culverts to View!", "No culverts to Edit!", "No culverts to Delete!",
                                        "No culverts to Modify!", "No Culverts to do Energy Dissipation Analysis!",
                                        "No Culvert Information to display on the Report!"}));
    // Adding needs no existing culvert, so unlike the commands above it goes through in an empty
    // project.
    w.add_culvert();
    // A count of 1 also shows that view_culvert and edit_culvert stopped at their messages without
    // opening the culvert window.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(session.CulvertWindowMode, "add");
    EXPECT_EQ(w.findChild<QLineEdit*>("Text1")->text(), "0");

    // Cleared first, so that the true value checked below is known to have been set afterwards.
    session.CatalogueClosed = false;
    w.show();
    w.findChild<QPushButton*>("cmdflexexit")->click();
    EXPECT_TRUE(session.CatalogueClosed);
    close_project(session);
}

TEST(CatalogueWindow, AReadOnlyProjectListsAndViewsButChangesNothing)
{
    Catalogue c;
    // Set before the window is built, since the test reads the button and action states right
    // after construction.
    c.session.ProjectReadOnly = true;
    CatalogueWindow w(c.session, c.ui, {});
    // The same four commands exist as buttons and as menu actions, and both forms must be
    // disabled.
    for (const char* name : {"cmdflexaddculvert", "cmdflexveditculvert", "cmdflexmodculvert", "cmdflexdeleteculvert"})
        EXPECT_FALSE(w.findChild<QPushButton*>(name)->isEnabled()) << name;
    for (const char* name : {"mnuflexaddculvert", "mnuflexveditculvert", "mnuflexmodifyculvert", "mnuflexdeleteculvert"})
        EXPECT_FALSE(w.findChild<QAction*>(name)->isEnabled()) << name;
    EXPECT_TRUE(w.findChild<QPushButton*>("cmdflexviewculvert")->isEnabled());
    w.findChild<QAction*>("mnuflexhelp")->trigger();
    EXPECT_EQ(c.ui.help_topics, std::vector<std::string>{"catalogue"});
}

TEST(CatalogueWindow, AFailedDeleteIsToldInTheProgramsWords)
{
    Catalogue c;
    CatalogueWindow w(c.session, c.ui, {});
    w.findChild<QTableWidget*>("culvertflex")->setCurrentCell(1, 0);
    // Reopens the project connection under the same name as read-only. The session's own read-only
    // flag is not touched and the list is already loaded, so the delete gets past the window and
    // fails at the database.
    ASSERT_TRUE(platform::open_sqlite(QString::fromStdString(c.session.connection_name(Connection::Project)), c.path,
                                      /*read_only=*/true));
    c.ui.answers = {Answer::Yes};
    w.delete_selected_culvert();
    // rfind with position 0 matches only at the start, so the text after the path is left open.
    EXPECT_EQ(c.ui.messages.back().text.rfind("Tessaline could not write to the project file " + c.path.toStdString(), 0),
              0u)
        << c.ui.messages.back().text;
    EXPECT_EQ(c.ui.messages.back().icon, platform::Icon::Warning);
    EXPECT_EQ(c.numbers(), "10\n2\nA1");
}
