// The results window: opening on a culvert with and without saved results,
// SOLVE, Save, the exit question, the metric labels and the crossing's frame.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <QPushButton>

#include "common/number_text.h"
#include "engine/core/result_boxes.h"
#include "engine/ui/results_window.h"
#include "platform/ui/qt_ui_services.h"
#include "platform/db/database.h"
#include "project/store/connections.h"
#include "project_fixture.h"
#include "solve_fixture.h"
#include "support/scripted_ui_services.h"

using namespace engine;
using namespace project_testing;
using platform::Answer;

namespace {

// Scripted answers that also remember whether the busy pointer was up when a message was shown.
struct BusyWatchingUi : testing_support::ScriptedUiServices {
    int deepest = 0;
    void set_busy(bool busy) override
    {
        ScriptedUiServices::set_busy(busy);
        deepest = std::max(deepest, busy_depth);
    }
};

struct Project {
    testing_support::TempDir dir;
    project::Session session = make_session();
    BusyWatchingUi ui;
    QString path = dir.path("w.tlq");

    explicit Project(const char* units = "ENGLISH", QStringList sql = {})
    {
        session.ProjectDbPath = path.toStdString();
        session.UnitSystem = units;
        make_project(session, path, sql);
        EXPECT_TRUE(project::open_project_connections(session));
    }
    ~Project() { project::close_project(session); }

    QString saved(const char* column) const
    {
        return query_text(path, QStringLiteral("SELECT %1 FROM CULVERT_RESULTS WHERE CULVERT_NUMBER = '1'").arg(column));
    }
};

}  // namespace

TEST(ResultsWindow, NeverSavedCulvertOpensEmptyAndWaitsForSolve)
{
    // Fault: every box showed "0.0" before SOLVE, zeros that looked like results.
    Project p;
    ResultsWindow w(p.session, p.ui, solve_test::single_pipe());
    for (const char* key : {"DQD", "DCONTROLHWEL", "OVERTOPRDEL", "MINROADELE", "hwbyd[0]", "KECOEFF"})
        EXPECT_EQ(w.box_text(key), "") << key;
    EXPECT_EQ(w.box_text("CULVERT_NUMBER"), "1");
    EXPECT_TRUE(p.ui.messages.empty());
    EXPECT_TRUE(w.findChild<QGroupBox*>("Frame_ICP")->isHidden());

    // Nothing to save yet, and nothing to lose: Save refuses, leaving asks nothing.
    w.save_results();
    EXPECT_EQ(p.ui.message_texts().back(), "There are no results to save yet. Please press SOLVE first.");
    EXPECT_EQ(query_text(p.path, "SELECT COUNT(*) FROM CULVERT_RESULTS"), "0");
    w.show();
    const auto asked = p.ui.messages.size();
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(p.ui.messages.size(), asked);

    // Solved and not saved: leaving asks, with No as the default, and No keeps the window open.
    w.show();
    w.solve();
    p.ui.answers = {Answer::No};
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(p.ui.messages.back().text, "Exit without Saving?");
    EXPECT_EQ(p.ui.messages.back().title, "Tessaline");
    EXPECT_EQ(p.ui.messages.back().default_answer, Answer::No);
    p.ui.answers = {Answer::Yes};
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(query_text(p.path, "SELECT COUNT(*) FROM CULVERT_RESULTS"), "0");
}

TEST(ResultsWindow, StoredResultsThatTheSolveReproducesAskNothingOnLeaving)
{
    // Fault: the window asked "Exit without Saving?" after only showing stored results.
    Project p;
    {
        ResultsWindow first(p.session, p.ui, solve_test::single_pipe());
        first.solve();
        first.save_results();
        ASSERT_EQ(p.ui.message_texts().back(), "Record Saved");
    }
    p.ui.messages.clear();
    ResultsWindow again(p.session, p.ui, solve_test::single_pipe());
    EXPECT_EQ(again.box_text("DQD"), "60.0");
    again.show();
    again.close();
    EXPECT_FALSE(again.isVisible());
    EXPECT_TRUE(p.ui.messages.empty());
}

TEST(ResultsWindow, ARatingCurveOrConstantTailwaterShowsNoChannelVelocityOrShear)
{
    // Fault: a constant tailwater elevation (or a rating curve) showed a tailwater velocity and
    // shear of 0.0, figures the solve never computes for them, as results.
    for (const char* option : {"TWE", "TRC"}) {
        SCOPED_TRACE(option);
        Project p;
        auto culvert = solve_test::single_pipe();
        culvert["TWOPTIONVAL"] = option;
        culvert["TW_ELEVATION"] = "101.50";
        culvert["INV_KTR"] = "99.50";
        culvert["DESIGNTWEL"] = "101.20";
        culvert["MAXTWEL"] = "101.60";
        culvert["CHECKTWEL"] = "100.90";
        {
            ResultsWindow w(p.session, p.ui, culvert);
            w.solve();
            for (int level = 0; level < 3; ++level) {
                EXPECT_NE(w.box_text(box_key("elevtw", level)), "") << level;  // the water level is computed
                EXPECT_EQ(w.box_text(box_key("veltw", level)), "") << level;
                EXPECT_EQ(w.box_text(box_key("sftw", level)), "") << level;
            }
            w.save_results();
            ASSERT_EQ(p.ui.message_texts().back(), "Record Saved");
        }
        // The row keeps the "0.0" every project file holds for them; reopened, the boxes stay empty
        // and leaving asks nothing.
        EXPECT_EQ(p.saved("DVELTW"), "0.0");
        EXPECT_EQ(p.saved("CSFTW"), "0.0");
        p.ui.messages.clear();
        ResultsWindow again(p.session, p.ui, culvert);
        EXPECT_EQ(again.box_text("MVELTW"), "");
        again.show();
        again.close();
        EXPECT_FALSE(again.isVisible());
        EXPECT_TRUE(p.ui.messages.empty());
    }
    // A channel's velocity and shear are shown.
    Project p;
    ResultsWindow w(p.session, p.ui, solve_test::single_pipe());
    w.solve();
    EXPECT_EQ(w.box_text("DVELTW"), "4.43");
}

TEST(ResultsWindow, ACrossingShowsNoFiguresForACulvertItDoesNotHave)
{
    // Fault: a crossing of three culverts showed a "Culvert #4" column of 0.0, figures of a culvert
    // that is not there.
    Project p;
    auto crossing = solve_test::four_culvert_crossing();
    crossing["C_LENGTH4"] = "";
    {
        ResultsWindow w(p.session, p.ui, crossing);
        w.solve();
        for (int level = 0; level < 3; ++level) {
            EXPECT_NE(w.box_text(culvert_discharge_key(level, 2)), "") << level;
            EXPECT_EQ(w.box_text(culvert_discharge_key(level, 3)), "") << level;
            EXPECT_EQ(w.box_text(culvert_depth_key(level, 3)), "") << level;
        }
        w.save_results();
        ASSERT_EQ(p.ui.message_texts().back(), "Record Saved");
    }
    EXPECT_EQ(p.saved("DQICP4"), "0.0");  // as every project file holds it
    EXPECT_NE(p.saved("DQICP3"), "0.0");
}

TEST(ResultsWindow, AFailedWriteIsToldInTheProgramsWordsAndTheResultsStay)
{
    Project p;
    ResultsWindow w(p.session, p.ui, solve_test::single_pipe());
    w.solve();
    const QString shown = w.box_text("DHWICEL");
    // The project connection turns read-only under the window, as a file made
    // read-only while it is open does.
    ASSERT_TRUE(platform::open_sqlite(QString::fromStdString(p.session.connection_name(project::Connection::Project)),
                                      p.path, /*read_only=*/true));
    w.save_results();
    const platform::Message& m = p.ui.messages.back();
    EXPECT_EQ(m.text.rfind("Tessaline could not write to the project file " + p.path.toStdString(), 0), 0u) << m.text;
    EXPECT_EQ(m.text.find("readonly"), std::string::npos) << m.text;
    EXPECT_EQ(m.icon, platform::Icon::Warning);
    EXPECT_FALSE(w.results_saved());
    EXPECT_EQ(w.box_text("DHWICEL"), shown);
    p.ui.answers = {Answer::Yes};
}

TEST(ResultsWindow, SavedCulvertIsSolvedAtOnceAndAsksBeforeLeaving)
{
    Project p("ENGLISH", {"INSERT INTO CULVERT_RESULTS (CULVERT_NUMBER, DQD, DHWIC) VALUES ('1', '1.0', 'stale')"});
    ResultsWindow w(p.session, p.ui, solve_test::single_pipe());
    EXPECT_EQ(w.box_text("DQD"), "60.0");
    EXPECT_NE(w.box_text("DHWIC"), "stale");
    EXPECT_NE(w.box_text("hwbyd[0]"), "0.0");
    EXPECT_TRUE(p.ui.messages.empty());  // no confirmation when it solves on opening
    EXPECT_FALSE(w.results_saved());

    w.show();
    p.ui.answers = {Answer::No};
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(p.ui.message_texts().back(), "Exit without Saving?");
}

TEST(ResultsWindow, SolveThenSaveWritesTheShownTexts)
{
    Project p;
    ResultsWindow w(p.session, p.ui, solve_test::single_pipe());
    w.findChild<QPushButton*>("CmdSolve")->click();
    EXPECT_EQ(p.ui.messages.back().text, "Solved. Please Check Your Results and Save!");
    EXPECT_EQ(p.ui.messages.back().icon, platform::Icon::Information);
    EXPECT_EQ(p.ui.deepest, 1);  // the busy pointer while it solved
    EXPECT_EQ(p.ui.busy_depth, 0);
    EXPECT_EQ(w.box_text("DQD"), "60.0");

    w.save_results();
    EXPECT_EQ(p.ui.message_texts().back(), "Record Saved");
    EXPECT_TRUE(w.results_saved());
    for (const char* column : {"DQD", "DHWICEL", "MCONTROLHWEL", "CSFTW", "MINROADELE", "KECOEFF", "DN_DES"})
        EXPECT_EQ(p.saved(column), w.box_text(column)) << column;

    // Saved: closing asks nothing; after another solve it asks again.
    w.show();
    const auto asked = p.ui.messages.size();
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(p.ui.messages.size(), asked);
    w.solve();
    EXPECT_FALSE(w.results_saved());
}

TEST(ResultsWindow, RefusalsAndWarningsAreNotCalledSolved)
{
    Project p;
    auto record = solve_test::single_pipe();
    record["DESIGNDISCHARGE"] = "0.0";
    ResultsWindow refused(p.session, p.ui, record);
    refused.solve();
    EXPECT_EQ(p.ui.message_texts(), std::vector<std::string>{"No results computed.  Check your input for discharge."});
    EXPECT_EQ(refused.box_text("DQD"), "");  // nothing computed: no zeros that read as results
    EXPECT_EQ(refused.box_text("DHWICEL"), "");

    // Fault: "Solved" was shown although values could not be computed.
    p.ui.messages.clear();
    record = solve_test::single_pipe();
    record["TWOPTIONVAL"] = "";
    ResultsWindow warned(p.session, p.ui, record);
    warned.solve();
    ASSERT_EQ(p.ui.messages.size(), 1u);
    const std::string& text = p.ui.messages[0].text;
    EXPECT_EQ(text.rfind("The solve finished with warnings", 0), 0u) << text;
    // In an engineer's words: the culvert, the level and what to check; no step name of the solver.
    EXPECT_NE(text.find("Culvert 1: the tailwater depth could not be found; check the channel slope and roughness."),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("compute_tailwater"), std::string::npos) << text;
    EXPECT_EQ(text.find('_'), std::string::npos) << text;
    p.ui.answers = {Answer::Yes, Answer::Yes};
}

// Fault: a channel whose bottom was not typed, solved whole, was announced as "some values could not
// be computed", sending the engineer to look for empty boxes that are not there.
TEST(ResultsWindow, AChannelBottomTakenAtTheOutletIsNotCalledUncomputed)
{
    Project p;
    auto record = solve_test::single_pipe();
    record["INV_EL_RTTR"] = "0.0";
    ResultsWindow w(p.session, p.ui, record);
    w.solve();
    ASSERT_EQ(p.ui.messages.size(), 1u);
    const std::string& text = p.ui.messages[0].text;
    EXPECT_EQ(text.rfind("The solve finished with warnings. Please check these results", 0), 0u) << text;
    EXPECT_EQ(text.find("could not be computed"), std::string::npos) << text;
    EXPECT_NE(text.find("Channel Invert Elevation"), std::string::npos) << text;
    for (int level = 0; level < 3; ++level) EXPECT_NE(w.box_text(box_key("hwicel", level)), "") << level;
}

// Fault guarded: values the solve did not compute were shown and saved as
// 0.00 (an outlet velocity of 0.00 reads as a culvert that needs no outlet
// protection). A Manning n of 0 is refused naming its box; a velocity that a
// flat barrel does not define stays blank on the window and in the saved row.
TEST(ResultsWindow, AValueTheSolveDidNotComputeIsNeverShownAsZero)
{
    Project p;
    auto record = solve_test::single_pipe();
    record["C_MANNING"] = "0";
    ResultsWindow refused(p.session, p.ui, record);
    refused.solve();
    EXPECT_EQ(p.ui.message_texts(), std::vector<std::string>{"No results computed.  Check your input for Mannings - n "
                                                             "of Culvert # 1: it must be a positive number."});
    EXPECT_EQ(refused.box_text("DOUTLETVEL"), "");

    p.ui.messages.clear();
    record = solve_test::single_pipe();
    record["OUT_ELEV"] = record["IN_ELEV"];
    ResultsWindow flat(p.session, p.ui, record);
    flat.solve();
    ASSERT_EQ(p.ui.messages.size(), 1u);
    EXPECT_EQ(p.ui.messages[0].text.rfind("The solve finished with warnings", 0), 0u) << p.ui.messages[0].text;
    // A flat barrel has no normal depth; its flow leaves at critical depth (or the tailwater),
    // and its velocity there is shown and saved as the solve computed it.
    for (const char* key : {"DOUTLETVEL", "MOUTLETVEL", "COUTLETVEL"}) EXPECT_NE(flat.box_text(key), "") << key;
    EXPECT_NE(flat.box_text("DHWICEL"), "");
    flat.save_results();
    EXPECT_EQ(p.ui.message_texts().back(), "Record Saved");
    EXPECT_EQ(p.saved("DOUTLETVEL"), flat.box_text("DOUTLETVEL"));
    EXPECT_EQ(p.saved("DHWICEL"), flat.box_text("DHWICEL"));
}

// Faults: a level that does not overtop showed an overtopping headwater elevation of
// 0.00, read as a water level; it shows none, and stores "0.00" as every project file does.
TEST(ResultsWindow, ALevelBelowTheCrestShowsNoOvertoppingElevation)
{
    Project p;
    ResultsWindow w(p.session, p.ui, solve_test::single_pipe());  // the check level's 100 cfs overtops
    w.solve();
    int below = 0, over = 0;
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        const bool overtops = w.box_text(box_key("Q_Overtop", level)) != "0.0";
        (overtops ? over : below) += 1;
        EXPECT_EQ(w.box_text(box_key("Overtoprdel", level)).isEmpty(), !overtops);
    }
    EXPECT_EQ(below, 2);
    EXPECT_EQ(over, 1);
    w.save_results();
    EXPECT_EQ(p.saved("OVERTOPRDEL"), "0.00");  // the maximum level's, below the crest
    EXPECT_TRUE(w.box_text(box_key("Overtoprdel", 1)).isEmpty());
    ResultsWindow reopened(p.session, p.ui, solve_test::single_pipe());
    EXPECT_TRUE(reopened.box_text(box_key("Overtoprdel", 1)).isEmpty());
}

// Fault guarded: the result boxes were white like boxes to type in, took the
// focus on Tab and dropped what was typed. They look read-only and Tab skips them.
TEST(ResultsWindow, ResultBoxesLookReadOnlyAndTabSkipsThem)
{
    Project p;
    ResultsWindow w(p.session, p.ui, solve_test::single_pipe());
    const auto boxes = w.findChildren<QLineEdit*>();
    ASSERT_GT(boxes.size(), 90);
    for (const QLineEdit* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
        EXPECT_EQ(box->palette().color(QPalette::Base), box->palette().color(QPalette::Window));
    }
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    auto* solve = w.findChild<QPushButton*>("CmdSolve");
    solve->setFocus();
    for (int k = 0; k < 5; ++k) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Tab);
        EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    }
}

TEST(ResultsWindow, BlankCulvertNumberIsNotSaved)
{
    Project p;
    auto record = solve_test::single_pipe();
    record["CULVERT_NUMBER"] = "";
    ResultsWindow w(p.session, p.ui, record);
    w.save_results();
    EXPECT_EQ(p.ui.message_texts().back(), "Culvert number can't be blank.  Please enter valid unique Culvert Number");
    EXPECT_FALSE(w.results_saved());
    EXPECT_EQ(query_text(p.path, "SELECT COUNT(*) FROM CULVERT_RESULTS"), "0");
}

TEST(ResultsWindow, MetricLabelsCrossingFrameAndReport)
{
    Project p("METRIC");
    ResultsWindow w(p.session, p.ui, solve_test::four_culvert_crossing());
    EXPECT_EQ(w.findChild<QLabel*>("ftm[0]")->text(), "m");
    EXPECT_EQ(w.findChild<QLabel*>("fpsmps[0]")->text(), "m/sec");
    EXPECT_EQ(w.findChild<QLabel*>("cfscms[0]")->text(), "cms");
    EXPECT_EQ(w.findChild<QLabel*>("lblshearforce")->text(), "Pa");
    EXPECT_FALSE(w.findChild<QGroupBox*>("Frame_ICP")->isHidden());
    // Nothing solved yet: nothing to report.
    w.findChild<QAction*>("mnuculvert_report")->trigger();
    EXPECT_EQ(p.ui.message_texts().back(), "No Culvert Information to display on the Report!");
    w.findChild<QAction*>("mnuresulthelp")->trigger();
    w.findChild<QAction*>("mnuaboutresult")->trigger();
    EXPECT_EQ(p.ui.help_shown, 1);
    EXPECT_EQ(p.ui.about_shown, 1);
}

TEST(ResultsWindow, ShownModallyItHandsBackTheRecordsWritebacks)
{
    Project p;
    auto record = solve_test::single_pipe();
    record["TWOPTIONVAL"] = "IRR";
    record["SLOPE_IRR"] = "";
    record["RDCD"] = "";
    record["CHECKQ"] = "400.0";  // overtops the road
    p.ui.on_modal["frmCulvertresults"] = [](QDialog& d) { d.findChild<QPushButton*>("CmdSolve")->click(); };
    p.ui.answers = {Answer::Yes};  // leave without saving
    const auto writebacks = show_results_window(p.session, p.ui, record, nullptr);
    EXPECT_EQ(writebacks, (std::map<std::string, std::string>{{"RDCD", "0.0"}, {"SLOPE_IRR", "0.0"}}));
    EXPECT_EQ(p.ui.message_texts().front(), "Enter Channel Slope for this reach!.");
}

TEST(ResultsWindow, AReadOnlyProjectSolvesButOffersNoSave)
{
    Project p;
    p.session.ProjectReadOnly = true;
    ResultsWindow w(p.session, p.ui, solve_test::single_pipe());
    EXPECT_FALSE(w.findChild<QAction*>("mnuSave")->isEnabled());
    w.solve();
    EXPECT_EQ(w.box_text("DQD"), "60.0");
    w.findChild<QAction*>("mnuresulthelp")->trigger();
    EXPECT_EQ(p.ui.help_topics, std::vector<std::string>{"results"});
    w.show();
    p.ui.messages.clear();
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(p.ui.messages.empty());  // nothing could be saved, so nothing is asked
}

TEST(ResultsWindow, CulvertReportNeedsTheResultsOfASolve)
{
    Project p;
    int reports = 0;
    ResultsWindowHooks hooks;
    hooks.culvert_report = [&reports](ResultsWindow& window) {
        ++reports;
        EXPECT_TRUE(window.holds_solve());
        EXPECT_EQ(window.shown_results().at("DHWIC"), window.box_text("DHWIC").toStdString());
    };
    auto record = solve_test::single_pipe();
    ResultsWindow w(p.session, p.ui, record, nullptr, hooks);
    w.culvert_report();
    EXPECT_EQ(p.ui.message_texts().back(), "No Culvert Information to display on the Report!");
    w.solve();
    w.culvert_report();
    EXPECT_EQ(reports, 1);

    // A refused solve leaves nothing to report either.
    record["DESIGNDISCHARGE"] = "0.0";
    ResultsWindow refused(p.session, p.ui, record, nullptr, hooks);
    refused.solve();
    refused.culvert_report();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(p.ui.message_texts().back(), "No Culvert Information to display on the Report!");
}

TEST(ResultsWindow, KeepsTheLastSolvesBrokenBackLengthAndCulvertsInUse)
{
    Project p;
    ResultsWindow crossing(p.session, p.ui, solve_test::four_culvert_crossing());
    crossing.solve();
    EXPECT_EQ(crossing.last_culvert_index(), 3);
    EXPECT_EQ(crossing.broken_back_length(), 0);

    ResultsWindow broken(p.session, p.ui, solve_test::broken_back());
    broken.solve();
    EXPECT_EQ(broken.last_culvert_index(), 0);
    EXPECT_DOUBLE_EQ(broken.broken_back_length(), 200);  // 60 + 60 + 80
}

TEST(ResultsWindow, EachCrossingRowNamesTheOneCulvertWhoseFiguresItShows)
{
    // Fault: a crossing's level row mixed culverts without naming them (the inlet-control
    // depth and critical depth of one culvert beside ho, H and EL ho of another), while
    // the crossing report names one culvert per row.
    Project p;
    ResultsWindow crossing(p.session, p.ui, solve_test::four_culvert_crossing());
    EXPECT_FALSE(crossing.findChild<QLabel*>("lblCrossingCulvert")->isHidden());
    EXPECT_EQ(crossing.findChild<QLabel*>("crossing_culvert[0]")->text(), "");  // nothing solved yet
    crossing.solve();
    const auto fixed2 = [](double value) { return QString::fromStdString(common::format_fixed(value, 2)); };
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        const CrossingRow& row = crossing.level_figures()[std::size_t(level)].crossing_row;
        ASSERT_GE(row.culvert, 0);
        EXPECT_EQ(crossing.findChild<QLabel*>(QStringLiteral("crossing_culvert[%1]").arg(level))->text(),
                  QStringLiteral("#%1").arg(row.culvert + 1));
        EXPECT_EQ(crossing.box_text(box_key("crit_depth", level)), fixed2(row.critical_depth));
        EXPECT_EQ(crossing.box_text(box_key("houtlet", level)), fixed2(row.outlet_depth));
        EXPECT_EQ(crossing.box_text(box_key("H_Outlet", level)), fixed2(row.outlet_head));
        EXPECT_EQ(crossing.box_text(box_key("El_houtlet", level)), fixed2(row.outlet_hw_elevation));
        ASSERT_TRUE(row.velocity);
        EXPECT_EQ(crossing.box_text(box_key("outletvel", level)), fixed2(*row.velocity));
        EXPECT_EQ(crossing.box_text(box_key("hwic", level)), fixed2(row.inlet_hw));
        EXPECT_EQ(crossing.box_text(box_key("hwicel", level)), fixed2(row.inlet_hw_elevation));
        // HW/D of the same culvert: the controlling headwater over its invert, by its rise
        // (worked from the unrounded headwater, so within a hundredth of the shown one's).
        const auto record = solve_test::four_culvert_crossing();
        const double control = crossing.box_text(box_key("controlhwel", level)).toDouble();
        const double invert = *column_number(record, culvert_column("IN_ELEV", row.culvert));
        const double rise = *column_number(record, culvert_column("C_DIARISE", row.culvert)) / 12;
        EXPECT_NEAR(crossing.box_text(box_key("hwbyd", level)).toDouble(), (control - invert) / rise, 0.01);
    }

    ResultsWindow single(p.session, p.ui, solve_test::single_pipe());
    single.solve();
    EXPECT_TRUE(single.findChild<QLabel*>("lblCrossingCulvert")->isHidden());
    EXPECT_TRUE(single.findChild<QLabel*>("crossing_culvert[0]")->isHidden());
}

TEST(ResultsWindow, ALineUnderTheLevelsSaysWhichTailwaterHoTook)
{
    // Fault: "Tailwater Depth" showed the channel's depth above its own bottom (typed 0.5 ft
    // below the outlet) beside an ho taken from the tailwater over the outlet bed, and
    // nothing on screen said which water the method used.
    Project p;
    ResultsWindow below(p.session, p.ui, solve_test::single_pipe());
    const QLabel* note = below.findChild<QLabel*>("lblTailwaterNote");
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isHidden());  // nothing solved yet
    below.solve();
    EXPECT_FALSE(note->isHidden());
    // The surface less the outlet (100.00), 0.5 ft above the channel's bottom (99.50).
    const SolveResult solved = solve_culvert(solve_test::single_pipe(), "ENGLISH");
    QString over;
    for (int level = 0; level < 3; ++level) {
        const double surface = solved.tailwater_surfaces[std::size_t(level)].value_or(NAN);
        over += QStringLiteral("%1%2 %3").arg(level ? ", " : "", QString::fromUtf8(kLevelNames[std::size_t(level)].data()),
                                              QString::fromStdString(common::format_fixed(surface - 100.00, 2)));
    }
    EXPECT_EQ(note->text().toStdString(), ("Tailwater Depth: the tailwater above the channel bottom. ho takes the "
                                           "tailwater above the outlet bed: " + over + " ft.").toStdString());

    // The bottom typed at the outlet, or not typed (standing on the outlet): one water, no line.
    for (const char* bottom : {"100.00", "0.0"}) {
        ResultsWindow at_outlet(p.session, p.ui, solve_test::with(solve_test::single_pipe(), {{"INV_EL_RTTR", bottom}}));
        at_outlet.solve();
        EXPECT_TRUE(at_outlet.findChild<QLabel*>("lblTailwaterNote")->isHidden())
            << bottom << at_outlet.findChild<QLabel*>("lblTailwaterNote")->text().toStdString();
    }
    // A crossing's rows stand on the outlet bed of the culvert each shows, below the channel's
    // bottom at 99.50 (culvert #1's at 98.00).
    ResultsWindow crossing(p.session, p.ui, solve_test::four_culvert_crossing());
    crossing.solve();
    const QLabel* crossing_note = crossing.findChild<QLabel*>("lblTailwaterNote");
    EXPECT_FALSE(crossing_note->isHidden());
    EXPECT_TRUE(crossing_note->text().contains("above the outlet bed of the culvert each row shows: Design "))
        << crossing_note->text().toStdString();
}


// Fault guarded: a level the solve did not solve was saved as whatever its boxes held (a
// critical depth of -1.00 once), or as empty texts no other row has. It shows no figure,
// is saved with the texts of a cleared row, and reads back as not solved.
TEST(ResultsWindow, AnUnsolvedLevelShowsNoFigureAndIsSavedCleared)
{
    Project p;
    auto record = solve_test::single_pipe();
    record["CHECKQ"] = "0.0";  // the check level is not solved
    {
        ResultsWindow w(p.session, p.ui, record);
        w.solve();
        for (const std::string& key : level_box_keys(2)) EXPECT_EQ(w.box_text(key), "") << key;
        EXPECT_NE(w.box_text("DCRIT_DEPTH"), "");
        w.save_results();
    }
    const auto& columns = result_columns();
    for (const std::string_view column : columns) {
        if (column.front() != 'C' || column == "CULVERT_NUMBER") continue;  // the check level's columns
        const QString stored = p.saved(std::string(column).c_str());
        EXPECT_EQ(stored, "0.0") << column;
    }
    for (const std::string_view column : columns)
        EXPECT_FALSE(p.saved(std::string(column).c_str()).startsWith("-")) << column;
    // Opened again: the saved row is shown and solved at once; the check level stays empty.
    ResultsWindow again(p.session, p.ui, record);
    for (const std::string& key : level_box_keys(2)) EXPECT_EQ(again.box_text(key), "") << key;
}

// Fault guarded: when the window solved as it opened (saved results), its warnings box
// did not take the keyboard: Enter did nothing until the box was clicked. On a real
// message box the focus is in the box when it opens, and Enter, sent where the focus
// is, answers it.
TEST(ResultsWindow, TheWarningsOfTheSolveAtOpeningTakeTheKeyboard)
{
    Project p;
    auto record = solve_test::single_pipe();
    record["C_DEPRESSION"] = "0.001";  // a bed too thin to solve with: a warning at every solve
    {
        ResultsWindow first(p.session, p.ui, record);
        first.solve();
        first.save_results();
    }
    platform::QtUiServices real({});
    QWidget beneath;  // the culvert window the results window opens over
    beneath.show();
    QApplication::setActiveWindow(&beneath);
    int boxes = 0;
    bool focused_in_box = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool()) return;
        QWidget* focused = QApplication::focusWidget();
        if (!focused) return;  // not yet on screen
        box->setProperty("answered", true);
        ++boxes;
        focused_in_box = focused_in_box && box->isAncestorOf(focused);
        QTest::keyClick(focused, Qt::Key_Return);
    });
    poll.start(10);
    ResultsWindow w(p.session, real, record, &beneath);
    poll.stop();
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(focused_in_box);
}
