// From a solved culvert to its energy dissipators: the catalogue's Energy
// Dissipation command, the needs window's verdict, and the dissipator window
// it opens; the three inputs handed back are stored with the ENERGY row, and
// opening again gives the same designs.
#include "common/number_text.h"
#include "energy/core/dissipator_method.h"
#include "energy/core/riprap_basin.h"
#include "energy/core/scour_hole.h"
#include "energy/core/usda_outlet_protection.h"
#include "energy/ui/energy_dissipation_window.h"
#include "energy_fixture.h"
#include "engine/core/solve_culvert.h"
#include "engine/store/culvert_results_store.h"
#include "engine/tests/solve_fixture.h"
#include "platform/db/database.h"
#include "project/store/connections.h"
#include "input/ui/catalogue_window.h"
#include "project_fixture.h"
#include "shell/ui/wiring.h"
#include "usda_fixture.h"

#include <cmath>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace energy_testing;
using platform::Answer;

namespace {

// Every box of the dissipator window but the three inputs.
energy::BoxTexts results(const energy::EnergyDissipationWindow& w)
{
    energy::BoxTexts texts = w.box_texts();
    for (const char* input : {"L2byh2", "txth3", "DUVI_Riprap"}) texts.erase(input);
    return texts;
}

// Types into a field of the dissipator window and leaves it with the focus, as the user does.
void type_and_tab(QWidget& w, const char* name, const char* typed)
{
    QLineEdit* b = box(w, name);
    b->setFocus(Qt::TabFocusReason);
    b->selectAll();
    QTest::keyClick(b, Qt::Key_Delete);
    QTest::keyClicks(b, typed);
    button(w, "cmdanalyze")->setFocus(Qt::TabFocusReason);
}

// The culvert as culvert C1 of the project, solved and its results saved.
engine::SolveResult add_solved(EnergyProject& p, solve_test::Record culvert)
{
    culvert["CULVERT_NUMBER"] = "C1";
    p.add_culvert(culvert);
    engine::SolveResult solved = engine::solve_culvert(culvert, "ENGLISH");
    EXPECT_EQ(solved.status, engine::SolveStatus::Solved) << solved.message;
    EXPECT_TRUE(engine::save_culvert_results(p.session, "C1", solved.results));
    return solved;
}

}  // namespace

TEST(DissipatorEndToEnd, DesignsOfASolvedCulvertAndTheStoredInputs)
{
    EnergyProject p;
    add_solved(p, solve_test::single_pipe());  // a 36-in pipe

    // USDA coefficients from a fixture database (stated values, not published ones).
    testing_support::TempDir program;
    project_testing::run_sql(program.path("USDACOEFF.rdb"), usda_testing::kUsdaTable);
    ASSERT_TRUE(platform::open_sqlite(QString::fromStdString(p.session.connection_name(project::Connection::UsdaCoeff)),
                                      program.path("USDACOEFF.rdb"), true));

    p.ui.on_modal["frmculvertflex"] = [](QDialog& catalogue) {
        static_cast<input::CatalogueWindow&>(catalogue).energy_dissipation();
    };

    // First opening: check level, fine sand, evaluate; in the dissipator window Class II,
    // L2/h2 3.0 and h3 0.20, Analyze, Exit with Yes; then Save.
    energy::BoxTexts first;
    p.ui.on_modal["frmEnergyDissipation"] = [&](QDialog& d) {
        auto& w = static_cast<energy::EnergyDissipationWindow&>(d);
        QApplication::setActiveWindow(&w);
        choose(w, "DUVI_Riprap", "Class II");
        EXPECT_EQ(text(w, "sizeD50"), "1.600");
        type_and_tab(w, "L2byh2", "3.0");
        type_and_tab(w, "txth3", "0.20");
        EXPECT_EQ(text(w, "L2byh2"), "3.00");
        w.findChild<QAction*>("mnuanalyze")->trigger();
        first = results(w);
        p.ui.answers.push_back(Answer::Yes);
        button(w, "cmdExit")->click();
    };
    p.ui.on_modal["EnergyForm"] = [&](QDialog& w) {
        choose(w, "Design_Method", "Check");
        choose(w, "Bed_Matl", "Fine Sand");
        button(w, "cmdNeed")->click();
        ASSERT_TRUE(button(w, "cmdanalyzeED")->isEnabled());
        button(w, "cmdanalyzeED")->click();
        w.findChild<QAction*>("mnusave")->trigger();
    };
    shell::culvert_catalogue()(p.session, p.ui, nullptr);
    EXPECT_EQ(p.ui.modals_shown, (std::vector<QString>{"frmculvertflex", "EnergyForm", "frmEnergyDissipation"}));
    // Class II (D50 1.6 ft) on this outlet lies outside the riprap basin's range: the basin warns.
    const std::vector<std::string> shown = p.ui.message_texts();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(shown[1].starts_with(energy::kRiprapBasinOutsideRange)) << shown[1];
    EXPECT_EQ((std::vector<std::string>{shown[0], shown[2], shown[3]}),
              (std::vector<std::string>{"Outlet Protection is Required", "Save Changes?", "Record Saved"}));
    EXPECT_EQ(p.energy("TXT_EC || '|' || TXTEC_L || '|' || TXTEC_T"), "Class II|3.00|0.20");
    // Every method designed something for this outlet.
    EXPECT_EQ(first.at("txtdE[0]"), first.at("txtdE[1]"));
    EXPECT_EQ(first.at("txtdE[0]"), first.at("txtdE[2]"));
    for (const char* name : {"txt_EC", "L_ROP", "D50_size", "V_Exit", "txtyc", "USBRsize[0]", "txtVB"})
        EXPECT_FALSE(first.at(name).empty()) << name;
    EXPECT_EQ(first.at("sizeD50"), "1.600");

    // Second opening: the stored inputs come back and Analyze gives the same designs.
    p.ui.messages.clear();
    p.ui.modals_shown.clear();
    energy::BoxTexts second;
    p.ui.on_modal["frmEnergyDissipation"] = [&](QDialog& d) {
        auto& w = static_cast<energy::EnergyDissipationWindow&>(d);
        EXPECT_EQ(text(w, "DUVI_Riprap"), "Class II");
        EXPECT_EQ(text(w, "L2byh2"), "3.00");
        EXPECT_EQ(text(w, "txth3"), "0.20");
        button(w, "cmdanalyze")->click();
        second = results(w);
        p.ui.answers.push_back(Answer::No);
        w.close();
    };
    p.ui.on_modal["EnergyForm"] = [&](QDialog& w) {
        choose(w, "Design_Method", "Check");
        button(w, "cmdanalyzeED")->click();
    };
    shell::culvert_catalogue()(p.session, p.ui, nullptr);
    EXPECT_EQ(p.ui.modals_shown, (std::vector<QString>{"frmculvertflex", "EnergyForm", "frmEnergyDissipation"}));
    EXPECT_EQ(p.ui.message_texts(), (std::vector<std::string>{shown[1], "Save Changes?"}));
    EXPECT_EQ(second, first);
    EXPECT_EQ(p.energy("TXT_EC || '|' || TXTEC_L || '|' || TXTEC_T"), "Class II|3.00|0.20");
}

// Fault: everything downstream of an overtopped outlet took the level's whole
// discharge, part of which goes over the road: the dissipators' equivalent depth
// held a flow area larger than the flow leaving the barrel (too small a Froude
// number FRo), and the scour hole and the basins were sized from flow
// that is not there.
TEST(DissipatorEndToEnd, AnOverToppedOutletTakesTheDischargeThroughItsBarrels)
{
    EnergyProject p;
    // A 48-in concrete pipe, 250 cfs at every level, under a road at 108.00 ft: the
    // solve puts 128.5 cfs over the road and 121.5 through the barrel, whose outlet flows at
    // the depth the tailwater holds over its bed (3.10 ft, 10.45 sq ft): 11.63 ft/s.
    auto culvert = solve_test::single_pipe();
    culvert["C_DIARISE"] = "48";
    culvert["ROADELMIN"] = "108.00";
    for (const char* level : {"DESIGNDISCHARGE", "MAXQ", "CHECKQ"}) culvert[level] = "250.0";
    const engine::SolveResult solved = add_solved(p, culvert);
    const std::string share = solved.results.at("DQICP1");
    ASSERT_EQ(share, "121.5");
    ASSERT_EQ(solved.results.at("Q_OVERTOP"), "128.5");

    auto w = p.open();
    for (const char* level : {"Design", "Max", "Check"}) {
        SCOPED_TRACE(level);
        choose(*w, "Design_Method", level);
        // Design and Check keep the barrel's share; Max its road flow: 250.0 - 128.5. It is
        // named the barrels' discharge, with the level's own beside it.
        EXPECT_EQ(text(*w, "E_Discharge"), share);
        EXPECT_EQ(w->findChild<QLabel*>("Design_Q[0]")->text(), "Discharge in Barrels");
        const QLabel* note = w->findChild<QLabel*>("discharge_note");
        EXPECT_TRUE(note->isVisibleTo(w.get()));
        EXPECT_EQ(note->text().toStdString(), "Discharge in the barrels. The " + std::string(level) +
                                                  " level's discharge is 250.0, of which 128.5 goes over the road.");
    }
    choose(*w, "Design_Method", "Design");
    EXPECT_EQ(text(*w, "C_Discharge"), share);  // the USDA method's check discharge

    // Hand calculation (HEC-14 equivalent depth of the circular barrel's flow):
    //   dE = (Q / V / 2)^0.5 = (10.45 / 2)^0.5 = 2.286 ft, so dE^2 x 2 x V = 121.5 cfs;
    //   the basins' FRo = 11.63 / (32.2 x 2.286)^0.5 = 1.36. (With the level's 250 cfs the
    //   flow area would be 21.5 sq ft in a 12.57 sq ft barrel.)
    // The needs window's Froude number is V / (g d)^0.5 at the outlet depth d.
    const double depth = *common::parse_number(text(*w, "dn_C"));
    EXPECT_EQ(text(*w, "FR_C"),
              common::format_fixed(*common::parse_number(text(*w, "V_C")) / std::sqrt(32.2 * depth), 2));
    const energy::DissipatorHandOver h = w->hand_over();
    EXPECT_EQ(h.E_Discharge, share);
    energy::EnergyDissipationWindow d(p.session, p.ui, h);
    d.analyze();
    const double V = *common::parse_number(text(*w, "V_C"));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const std::string index = "[" + std::to_string(k) + "]";
        const double dE = *common::parse_number(d.box_text("txtdE" + index).toStdString());
        EXPECT_NEAR(dE * dE * 2 * V, 121.5, 0.7);  // dE shown to 0.01 ft
        EXPECT_EQ(d.box_text("txtFRo" + index).toStdString(), "1.36");
    }

    // The scour hole is that of the barrel's 121.5 cfs.
    energy::ScourInputs in{text(*w, "Bed_Matl"), share, "1", text(*w, "E_Area"), text(*w, "E_HydRad"),
                           text(*w, "plindex"), text(*w, "D16"), text(*w, "D84"), "ENGLISH"};
    const energy::ScourResult barrel = energy::scour_hole_size(in);
    ASSERT_EQ(barrel.status, energy::ScourStatus::Computed) << barrel.message;
    EXPECT_EQ(text(*w, "txt_D"), barrel.txt_D);
    in.E_Discharge = "250.0";
    EXPECT_NE(energy::scour_hole_size(in).txt_D, barrel.txt_D);
}

// Regression: the needs window's note gave the road's discharge as the level's discharge less the
// culvert's saved share (both rounded: 200.74 - 81.6 = 119.1), where the results window and the
// culvert report show the solve's own 119.2. The note takes the solve's figure, rounded once.
TEST(DissipatorEndToEnd, TheRoadsDischargeReadsAsInTheResultsWindow)
{
    EnergyProject p;
    // A 48-in pipe under a road at 106.00 ft at a design discharge of 200.74 cfs.
    auto culvert = solve_test::single_pipe();
    culvert["C_DIARISE"] = "48";
    culvert["ROADELMIN"] = "106.00";
    culvert["DESIGNDISCHARGE"] = "200.74";
    culvert["MAXQ"] = "400.0";
    culvert["CHECKQ"] = "100.0";
    const engine::SolveResult solved = add_solved(p, culvert);
    ASSERT_EQ(solved.results.at("DQICP1"), "81.6");
    ASSERT_EQ(solved.results.at("Q_Overtop[0]"), "119.2");  // the results window's figure
    auto w = p.open();
    EXPECT_EQ(w->findChild<QLabel*>("discharge_note")->text().toStdString(),
              "Discharge in the barrels. The Design level's discharge is 200.7, of which 119.2 goes over the road.");

    // Results saved from another solve (the road moved since) are out of date: no figure of
    // theirs is shown, and the note says how to bring them up to date.
    p.run({QStringLiteral("UPDATE CULVERT SET ROADELMIN = '105.50' WHERE CULVERT_NUMBER = 'C1'")});
    auto again = p.open();
    const std::string note = again->findChild<QLabel*>("discharge_note")->text().toStdString();
    EXPECT_NE(note.find("out of date"), std::string::npos) << note;
    EXPECT_NE(note.find("File > Save Results"), std::string::npos) << note;
    EXPECT_EQ(text(*again, "E_Discharge"), "");
}
