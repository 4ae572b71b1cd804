// Culverts an engineer makes with the rainfall databases that ship beside the
// program, whose values are mostly empty: under the Rational Method nothing is
// computed, under TR-55 only the 100-year storm of some counties. Each culvert
// of the table is made in the culvert window, saved, opened again and solved:
// a discharge typed where the method has none is kept, marked as typed, and
// solved, the check level giving outlet protection its 2-year velocity; a culvert
// with only its geometry saves and names what the solve needs.
#include "culvert_window_fixture.h"
#include "project/store/connections.h"

#include "energy/core/needs_evaluation.h"
#include "engine/core/result_boxes.h"
#include "engine/core/solve_culvert.h"
#include "engine/core/warning_text.h"
#include "hydrology/core/flow_tab_rules.h"
#include "input/core/entry_checks.h"

#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace culvert;
using namespace input;
using namespace input_testing;
using platform::Answer;
using C = CulvertColumn;

namespace {

// A project of the NOAA era reading the databases beside the test program:
// the station's intensity coefficients are all empty, and the county's 24-hour
// depths hold only the 100-year value.
struct ShippedProject : WindowProject {
    ShippedProject()
    {
        session.ProgramDir = testing_support::runtime_dir().toStdString();
        session.DbMajorRelease = "2.1";
        session.ProjectNoaaStation = "Abingdon 3 S";
        session.ProjectCounty = "Accomack";
        const auto opened = project::open_noaa_rainfall_databases(session);
        EXPECT_TRUE(opened) << opened.message();
    }
};

// The texts the hydrology windows write when saved, as the culvert window receives them.
CulvertWindowHooks window_texts()
{
    CulvertWindowHooks h;
    h.open_drainage_area_window = [](CulvertWindow&) {
        return hydrology::HydrologyWindowResult{
            {{"AREABUFSTR1", "12.5,27.5"}, {"CBUFSTR1", "0.3,0.9"}, {"DRAIN_AREA", "40.0"}, {"RCN_CA", "28.50"}},
            true};
    };
    h.open_rational_tc_window = [](CulvertWindow&) {
        return hydrology::HydrologyWindowResult{
            {{"TCSTR1", "1,300,0.02,dense grass"}, {"TCSTR2", "0,0,0"}, {"TCOPTIONSTR", "1"}, {"TC", "18.4"}}, true};
    };
    h.open_land_use_window = [](CulvertWindow&, int) {
        return hydrology::HydrologyWindowResult{
            {{"UAAREA", "250"}, {"UARCN", "75"}, {"CHECKUA", "1"}, {"DRAIN_AREA", "0.391"}, {"RCN_CA", "75"}}, true};
    };
    return h;
}

std::map<std::string, std::string> by_name(const CulvertRecord& r)
{
    std::map<std::string, std::string> columns;
    for (std::size_t i = 0; i < kCulvertColumnCount; ++i) columns[std::string(kCulvertColumnNames[i])] = r.values()[i];
    return columns;
}

void type_geometry(CulvertWindow& w)
{
    type(w, "Culvert_Number", "C1");
    type(w, "C_Length(0)", "120");
    type(w, "IN_Elev(0)", "101");
    type(w, "OUT_Elev(0)", "100.4");
    pick(w, "C_DiaRise(0)", "36");
    type(w, "C_Manning(0)", "0.012");
    type(w, "BW_RTTR", "10");
    type(w, "Slope_RTTR", "0.005");
}

void type_road(CulvertWindow& w)
{
    type(w, "roadelmin", "106.5");
    type(w, "Road_L", "200");
    type(w, "Road_width", "40");
}

}  // namespace

// Fault guarded: under the Rational Method and TR-55 the discharge boxes took
// no typing and Save refused a design discharge of 0 or an empty length, so
// with the shipped data a computing culvert could not be saved with its
// sub-areas and Tc, a TR-55 culvert never got a check discharge, and geometry
// could not be kept before its hydrology was known.
TEST(TypedDischarges, CulvertsMadeWithTheShippedRainfallSaveReopenAndSolve)
{
    struct Case {
        const char* name;
        std::function<void(CulvertWindow&, ShippedProject&)> make;
        std::vector<std::string> marks;  // beside the design, maximum and check boxes once reopened
        std::string needs;               // told after "Record Saved"; empty: nothing
        bool solves;                     // all three levels; otherwise the solve refuses
    };
    const std::string none = "typed; no ";
    const Case cases[] = {
        {"a Rational culvert with sub-areas and a computed Tc, its discharges typed",
         [](CulvertWindow& w, ShippedProject& p) {
             type_geometry(w);
             type_road(w);
             click(w, "option_dischargeRM");
             click(w, "cmdinputArea1");
             click(w, "cmdTc");
             // Nothing computed: every storm lacks its intensity, and the message says what to do.
             EXPECT_EQ(box_text(w, "Q_RMTR55(0)"), "");
             EXPECT_NE(p.ui.messages.back().text.find(hydrology::kTypeWhatRainfallLacks), std::string::npos)
                 << p.ui.messages.back().text;
             pick(w, "DMstormfreq(0)", "25");
             pick(w, "DMstormfreq(1)", "100");
             type(w, "DesignDischarge", "150");
             type(w, "MaxQ", "250");
             type(w, "CheckQ", "100");
         },
         {none + "25-yr storm discharge computed", none + "100-yr storm discharge computed",
          none + "2-yr storm discharge computed"},
         "",
         true},
        {"a TR-55 culvert that computed only its 100-year storm, its check discharge typed",
         [](CulvertWindow& w, ShippedProject&) {
             type_geometry(w);
             type_road(w);
             click(w, "option_dischargetr55");
             click(w, "Command1(0)");
             type(w, "Tc", "1.531");
             pick(w, "DMstormfreq(0)", "100");
             pick(w, "DMstormfreq(1)", "100");
             click(w, "Cmddischarge");
             EXPECT_EQ(box_text(w, "Q_RMTR55(5)"), "602.51");
             EXPECT_EQ(box_text(w, "CheckQ"), "");
             type(w, "CheckQ", "120");
         },
         {"", "", none + "2-yr storm discharge computed"},
         "",
         true},
        {"a new culvert with only its geometry",
         [](CulvertWindow& w, ShippedProject&) { type_geometry(w); },
         {"", "", ""},
         "Saved as it stands. The solve will still need: Design Discharge (0.0); Check Discharge, for outlet "
         "protection (0.0).",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedProject p;
        p.ui.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        auto w = p.open("add", "", window_texts());
        c.make(*w, p);
        p.ui.messages.clear();
        ASSERT_TRUE(w->save_culvert()) << (p.ui.messages.empty() ? "" : p.ui.messages.back().text);
        std::vector<std::string> told{"Record Saved"};
        if (!c.needs.empty()) told.push_back(c.needs);
        EXPECT_EQ(p.ui.message_texts(), told);
        const CulvertRecord saved = w->record();
        w->close();

        auto view = p.open("view", "C1", window_texts());
        const CulvertRecord reopened = view->record();
        for (std::size_t i = 0; i < kCulvertColumnCount; ++i) {
            SCOPED_TRACE(kCulvertColumnNames[i]);
            EXPECT_EQ(reopened.values()[i], saved.values()[i]);
        }
        child<QTabWidget>(*view, "SSTab1")->setCurrentIndex(1);
        for (int level = 0; level < 3; ++level)
            EXPECT_EQ(box_text(*view, control_name("lblTypedQ", level)).toStdString(),
                      c.marks[std::size_t(level)]);

        const engine::SolveResult solved = engine::solve_culvert(by_name(reopened), "ENGLISH");
        if (!c.solves) {
            EXPECT_EQ(solved.status, engine::SolveStatus::Refused);
            EXPECT_EQ(solved.message, engine::kNoDischargeMessage);
            continue;
        }
        ASSERT_NE(solved.status, engine::SolveStatus::Refused) << solved.message;
        for (const std::string& line : engine::warning_lines(solved.diagnostics.entries(), "C1"))
            EXPECT_EQ(line.find("no discharge is given"), std::string::npos) << line;
        // The check level's outlet velocity is the needs window's 2-year velocity: a verdict,
        // and Analyze open, against a fine sand's permissible 0.86 ft/s.
        const energy::NeedsVerdict needs =
            energy::compare_velocities("0.86", solved.results.at(engine::box_key("outletvel", 2)));
        EXPECT_FALSE(needs.verdict.empty()) << needs.message;
        EXPECT_TRUE(needs.analyze_enabled);
    }
}
