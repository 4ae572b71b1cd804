#include "reports/core/culvert_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

#include "common/number_text.h"
#include "culvert/core/new_culvert.h"
#include "culvert/core/packed_buffers.h"
#include "engine/core/result_boxes.h"
#include "engine/core/solve_culvert.h"
#include "engine/tests/solve_fixture.h"
#include "reports/tests/template_sheet.h"

namespace reports {
namespace {

using C = culvert::CulvertColumn;
using F = culvert::BarrelField;
using testing::TemplateSheet;

constexpr const char* kMarker = TemplateSheet::kMarker;

class CulvertReportTest : public ::testing::Test {
protected:
    CulvertReportTest()
    {
        in.project = {"Route 7 widening", "VA", "Fairfax", "Vienna", "Dulles Airport", "A. Engineer", "ENGLISH", "2.1"};
        in.record = culvert::new_culvert_record("1", "ENGLISH");
        in.record[C::CULVERT_NUMBER] = "007";
        in.today = {2026, 12, 17};
        engine::clear_results(in.results);
    }

    void set_result(std::string_view box, int index, std::string text) { in.results[engine::box_key(box, index)] = std::move(text); }
    void set_result(std::string_view box, std::string text) { in.results[engine::box_key(box)] = std::move(text); }
    // The solve's figures of a level: one barrel's discharge and (dc + D)/2.
    void solved_level(int level, double per_barrel, double critical_crown_mean = 0)
    {
        engine::LevelFigures& f = in.levels[std::size_t(level)];
        f.solved = true;
        f.BarrelDischarge = per_barrel;
        f.CriticalCrownMean = critical_crown_mean;
    }
    std::string& column(C c) { return in.record[c]; }
    std::string& barrel(F f, int row = 0) { return in.record.barrel(f, row); }

    // Puts a marker into each cell first, so that a cell the writer leaves alone shows it.
    void mark(std::initializer_list<const char*> cells)
    {
        for (const char* c : cells) sheet.set_text(c, kMarker);
    }
    void expect_marked(std::initializer_list<const char*> cells)
    {
        for (const char* c : cells) EXPECT_EQ(sheet.text(c), kMarker) << c;
    }

    void write() { write_culvert_report(sheet, in); }

    CulvertReportInput in;
    TemplateSheet sheet;
};

TEST_F(CulvertReportTest, TemplateOfTheCrossingOnlyForExactlyMcc)
{
    EXPECT_EQ(culvert_report_template("MCC"), "CULVERT_REPORTMCC.xlsr");
    for (const char* type : {"mcc", "", "SCC", "BBC", "MCC "}) EXPECT_EQ(culvert_report_template(type), "CULVERT_REPORT.xlsr") << type;
}

TEST_F(CulvertReportTest, HeaderIdentifiersAreTextAndQuantitiesNumbers)
{
    column(C::STATION) = "12+50";
    column(C::OFFSET) = "0010";
    column(C::ROADWAY) = "Route 7";
    column(C::DESIGNDISCHARGE) = "100.0";
    write();
    EXPECT_EQ(sheet.text("B1"), "Route 7 widening");
    EXPECT_EQ(sheet.text("B2"), "Route 7");
    EXPECT_EQ(sheet.text("B3"), "007");
    EXPECT_EQ(sheet.text("B4"), "12+50");
    EXPECT_EQ(sheet.text("F4"), "0010");
    EXPECT_EQ(sheet.text("I2"), "Fairfax");
    EXPECT_EQ(sheet.text("I3"), "VA");
    EXPECT_EQ(sheet.text("T2"), "A. Engineer");
    EXPECT_EQ(sheet.text("P3"), "ENGLISH");
    EXPECT_EQ(sheet.text("V6"), "PAVED");
    EXPECT_EQ(sheet.number("C11"), 100.0);
    EXPECT_EQ(sheet.number("A12"), 2);  // the check storm
    EXPECT_EQ(sheet.number("V2"), *xlsx::date_serial(2026, 12, 17));
    EXPECT_EQ(sheet.number_format("V2"), kTemplateDateFormat);
    EXPECT_EQ(sheet.text("T12"), "Design TW Velocity (fps):");
}

TEST_F(CulvertReportTest, ReleaseDecidesTheNoaaStationCells)
{
    mark({"A4", "C4"});
    write();
    EXPECT_EQ(sheet.text("C4"), "Dulles Airport");
    expect_marked({"A4"});

    TemplateSheet older;
    in.project.major_release = "2";
    older.set_text("A4", kMarker);
    older.set_text("C4", kMarker);
    write_culvert_report(older, in);
    EXPECT_TRUE(older.empty("A4"));
    EXPECT_EQ(older.text("C4"), kMarker);
}

TEST_F(CulvertReportTest, DischargeMethodDecidesMethodTimeUnitAndAreaUnit)
{
    struct Case {
        const char* code;
        const char* units;
        const char* method;
        const char* time_unit;  // empty: a typed-in discharge has no time of concentration
        const char* area_unit;  // empty: nor a drainage area
    };
    // A typed-in discharge prints no drainage area and no time of concentration: the record's
    // 0.0 and 5.0 are a new culvert's defaults, not data.
    const Case cases[] = {
        {"INP", "ENGLISH", "INPUT", "", ""},
        {"INP", "METRIC", "INPUT", "", ""},
        {"CRM", "ENGLISH", "RATIONAL", "Minutes", "Ac"},
        {"CRM", "METRIC", "RATIONAL", "Minutes", "Ha"},
        {"CTR", "ENGLISH", "TR-55", "Hours", "sq mi"},
        {"CTR", "METRIC", "TR-55", "Hours", "sq km"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.units);
        TemplateSheet s;
        s.set_text("D8", kMarker);
        s.set_text("C7", kMarker);
        in.project.unit_system = c.units;
        column(C::DISCHARGEVAL) = c.code;
        column(C::TC) = "12.5";
        column(C::DRAIN_AREA) = "40.0";
        write_culvert_report(s, in);
        EXPECT_EQ(s.text("B6"), c.method);
        const auto shown = [](const char* text) { return *text ? std::string(text) : std::string("<empty>"); };
        EXPECT_EQ(s.text("D8"), shown(c.time_unit));
        EXPECT_EQ(s.text("C7"), shown(c.area_unit));
        const bool typed = std::string_view(c.code) == "INP";
        EXPECT_EQ(s.text("C8"), typed ? "<empty>" : "<number>");
        EXPECT_EQ(s.text("B7"), typed ? "<empty>" : "<number>");
    }
}

TEST_F(CulvertReportTest, MetricReportNamesItsUnitsAndVelocityLabel)
{
    in.project.unit_system = "METRIC";
    write();
    EXPECT_EQ(sheet.text("P3"), "METRIC");
    EXPECT_EQ(sheet.text("T12"), "Design TW Velocity (m/s):");
    EXPECT_EQ(sheet.text("R25"), "Road Width (m):");
}

TEST_F(CulvertReportTest, SlopeFromInvertsAndLengthAsTheSheetHoldsThem)
{
    struct Case {
        const char* name;
        const char* inlet;
        const char* outlet;
        const char* length;
        double slope;  // < 0: blank
    };
    const Case cases[] = {
        {"plain", "105.0", "104.0", "100", 0.01},
        {"length 0", "105.0", "104.0", "0", -1},
        {"empty length", "105.0", "104.0", "", -1},
        {"empty outlet invert", "105.0", "", "100", -1},
        {"empty inlet invert", "", "104.0", "100", -1},
        {"text invert", "abc", "104.0", "100", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateSheet s;
        barrel(F::InletElevation) = c.inlet;
        barrel(F::OutletElevation) = c.outlet;
        barrel(F::Length) = c.length;
        write_culvert_report(s, in);
        if (c.slope < 0)
            EXPECT_TRUE(s.empty("G13"));
        else
            EXPECT_DOUBLE_EQ(s.number("G13"), c.slope);
    }
}

TEST_F(CulvertReportTest, BrokenBackSlopeRunsOverTheSolversSummedLength)
{
    column(C::CULVERT_TYPE) = "BBC";
    barrel(F::InletElevation) = "105.0";
    barrel(F::OutletElevation) = "104.0";
    barrel(F::Length) = "100";
    column(C::C_LENGTH_S2) = "40";
    column(C::C_LENGTH_S3) = "20";
    column(C::C_SKEW) = "15";
    in.broken_back_length = 160;
    write();
    EXPECT_EQ(sheet.number("G12"), 160);
    EXPECT_EQ(sheet.number_format("G12"), "0.00");
    EXPECT_TRUE(sheet.empty("G14"));
    // 1 / 160 = 0.00625, to the slope windows' four places.
    EXPECT_EQ(sheet.number("G13"), 0.0063);
    EXPECT_EQ(sheet.number_format("G13"), "0.0000");
}

TEST_F(CulvertReportTest, SingleCulvertWritesOnlyItsTypeOfTheTypeBlocks)
{
    mark({"A26", "B27", "C28", "D26", "A21", "B22"});
    write();
    EXPECT_EQ(sheet.text("B15"), "Single/Multiple Conforming");
    expect_marked({"A26", "B27", "C28", "D26", "A21", "B22"});
}

TEST_F(CulvertReportTest, BrokenBackSegmentTable)
{
    column(C::CULVERT_TYPE) = "BBC";
    barrel(F::Length) = "100";
    column(C::C_LENGTH_S2) = "40";
    column(C::C_LENGTH_S3) = "";
    barrel(F::InletElevation) = "105.0";
    column(C::IN_ELEV_S2) = "103.0";
    column(C::IN_ELEV_S3) = "101.5";
    column(C::C_SKEW) = "0";
    column(C::C_SKEW_S2) = "15";
    column(C::C_SKEW_S3) = "30";
    mark({"A28", "D26"});
    write();
    EXPECT_EQ(sheet.text("B15"), "Broken Back Culvert");
    EXPECT_EQ(sheet.number("A26"), 100);
    EXPECT_EQ(sheet.number("A27"), 40);
    EXPECT_TRUE(sheet.empty("A28"));  // an empty segment writes an empty cell
    EXPECT_EQ(sheet.number("B26"), 105);
    EXPECT_EQ(sheet.number("B27"), 103);
    EXPECT_EQ(sheet.number("B28"), 101.5);
    EXPECT_EQ(sheet.number("C26"), 0);
    EXPECT_EQ(sheet.number("C27"), 15);
    EXPECT_EQ(sheet.number("C28"), 30);
    expect_marked({"D26"});
}

TEST_F(CulvertReportTest, CrossingTableSkipsCulvertsWithoutLength)
{
    column(C::CULVERT_TYPE) = "MCC";
    barrel(F::Length, 0) = "100";
    barrel(F::Length, 1) = "0.01";
    barrel(F::Length, 2) = "";
    barrel(F::Length, 3) = "";
    barrel(F::Shape, 0) = "Circular";
    barrel(F::Rise, 0) = "36";
    barrel(F::Shape, 1) = "Box";
    barrel(F::Rise, 1) = "48";
    barrel(F::Span, 1) = "60";
    barrel(F::Barrels, 1) = "2";
    barrel(F::Material, 1) = "Steel";
    set_result("DQicp", 0, "60.5");
    set_result("fdicp", 1, "1.25");
    const culvert::CulvertRecord before = in.record;
    TemplateSheet sheet(culvert_report_mcc_layout());
    for (const char* c : {"A39", "F39", "A40", "F40", "A28", "D28", "A29", "D29"}) sheet.mark(c);
    write_culvert_report(sheet, in);
    EXPECT_EQ(sheet.text("B15"), "Multiple Non-Conforming");
    EXPECT_EQ(sheet.text("C37"), "36");
    EXPECT_EQ(sheet.text("A38"), "Steel");
    EXPECT_EQ(sheet.text("B38"), "Box");
    EXPECT_EQ(sheet.text("C38"), "48 X 60");
    EXPECT_EQ(sheet.number("D38"), 0.01);
    EXPECT_TRUE(sheet.is_number("A26"));
    EXPECT_EQ(sheet.number("A26"), 1);
    EXPECT_EQ(sheet.number("A27"), 2);
    EXPECT_EQ(sheet.number("B27"), 2);
    EXPECT_EQ(sheet.number("C26"), 60.5);
    EXPECT_EQ(sheet.number("D27"), 1.25);
    for (const char* c : {"A39", "F39", "A40", "F40", "A28", "D28", "A29", "D29"}) EXPECT_TRUE(sheet.marked(c)) << c;
    EXPECT_EQ(in.record, before);  // empty lengths stay empty in the record

    TemplateSheet first_dropped(culvert_report_mcc_layout());
    barrel(F::Length, 0) = "0";
    first_dropped.set_text("A37", kMarker);
    first_dropped.set_text("A26", kMarker);
    write_culvert_report(first_dropped, in);
    EXPECT_EQ(first_dropped.text("A37"), kMarker);
    EXPECT_EQ(first_dropped.text("A26"), kMarker);
    EXPECT_EQ(first_dropped.number("A27"), 2);
}

TEST_F(CulvertReportTest, TailwaterChannelByOption)
{
    column(C::BW_RTTR) = "6.0";
    column(C::SSL_RTTR) = "2.0";
    column(C::SSR_RTTR) = "3.0";
    column(C::N_RTTR) = "0.035";
    column(C::SLOPE_RTTR) = "0.01";
    column(C::SLOPE_IRR) = "0.02";
    culvert::IrregularChannel channel;
    for (int k = 0; k < culvert::kChannelPoints; ++k) {
        channel.stations[std::size_t(k)] = std::to_string(10 * k);
        channel.elevations[std::size_t(k)] = std::to_string(100 + k);
    }
    channel.elevations[9] = "";
    for (int k = 0; k < culvert::kChannelReaches; ++k) channel.reach_n[std::size_t(k)] = "0.04";
    ASSERT_TRUE(culvert::pack_irregular_channel(channel, in.record));

    // Fault: every option printed the width, side slopes, n and slope of the prismatic channel
    // (0.0 and a default n for a constant tailwater elevation), data of a channel not used.
    struct Case {
        const char* option;
        const char* kind;
        bool width, slopes, n;
        double slope;  // 0: no slope
    };
    const Case cases[] = {{"REC", "Box", true, false, true, 0.01},
                          {"TRI", "Triangular", false, true, true, 0.01},
                          {"TRA", "Trapezoidal", true, true, true, 0.01},
                          {"IRR", "Irregular", false, false, false, 0.02},
                          {"TRC", "Rating Curve", false, false, false, 0},
                          {"TWE", "Constant Elevation", false, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        TemplateSheet s;
        for (const char* m : {"F30", "O31", "N32", "O32"}) s.set_text(m, kMarker);
        column(C::TWOPTIONVAL) = c.option;
        write_culvert_report(s, in);
        EXPECT_EQ(s.text("G25"), c.kind);
        // A value the tailwater was not worked from is left out with its caption.
        const auto value = [&](const char* caption, const char* at, bool used, double expected) {
            if (used) {
                EXPECT_EQ(s.number(at), expected) << at;
                EXPECT_FALSE(s.empty(caption)) << caption;
            } else {
                EXPECT_TRUE(s.empty(at)) << at;
                EXPECT_TRUE(s.empty(caption)) << caption;
            }
        };
        value("F26", "G26", c.width, 6.0);
        value("F27", "G27", c.slopes, 2.0);
        value("F28", "G28", c.slopes, 3.0);
        value("H26", "I26", c.n, 0.035);
        value("F29", "G29", c.slope != 0, c.slope);
        EXPECT_EQ(s.text("O32"), kMarker);  // nine reaches: F32 to N32
        if (std::string_view(c.option) == "IRR") {
            EXPECT_EQ(s.number("F30"), 0);
            EXPECT_EQ(s.number("O30"), 90);
            EXPECT_EQ(s.number("F31"), 100);
            EXPECT_TRUE(s.empty("O31"));
            EXPECT_EQ(s.number("N32"), 0.04);
            EXPECT_EQ(s.text("A30"), "IRREGULAR CHANNEL");
        } else {
            EXPECT_EQ(s.text("F30"), kMarker);
            EXPECT_EQ(s.text("O31"), kMarker);
            EXPECT_EQ(s.text("N32"), kMarker);
            for (const char* caption : {"A30", "E30", "E31", "E32"}) EXPECT_TRUE(s.empty(caption)) << caption;
        }
    }
}

TEST_F(CulvertReportTest, RatingCurveAndConstantTailwaterPrintNoChannelVelocityOrShear)
{
    // Fault: a constant tailwater elevation printed a tailwater velocity and shear of 0.0, which
    // the solve never computes for it (nor for a rating curve), and the performance curve
    // plotted them.
    column(C::DESIGNDISCHARGE) = "100.0";
    column(C::CHECKQ) = "40.0";
    column(C::MAXQ) = "0.0";  // not solved: its row says so in the performance table
    for (const char* option : {"TWE", "TRC"}) {
        SCOPED_TRACE(option);
        column(C::TWOPTIONVAL) = option;
        for (int level = 0; level < 3; ++level) {
            set_result("elevtw", level, "101.50");
            set_result("depthtw", level, "2.00");
            set_result("depthtw", level + 3, "2.00");
            set_result("veltw", level, "0.0");  // the solve's cleared boxes
            set_result("sftw", level, "");      // as the results window shows them
        }
        solved_level(0, 50);
        solved_level(2, 20);
        TemplateSheet s;
        write_culvert_report(s, in);
        for (const char* row : {"N27", "N28"}) EXPECT_EQ(s.text(row), "not computed") << row;
        for (const char* empty : {"O27", "O28", "N29", "O29"}) EXPECT_TRUE(s.empty(empty)) << empty;
        EXPECT_EQ(s.number("L27"), 101.5);
        EXPECT_EQ(s.number("M28"), 2.0);
        EXPECT_EQ(s.text("U12"), "not computed");
        EXPECT_EQ(s.number("U11"), 2.0);
        for (const char* point : {"E93", "E94", "E95"}) EXPECT_TRUE(s.empty(point)) << point;
        EXPECT_EQ(s.number("D95"), 2.0);
        // The zero-flow point: a constant elevation stands at its depth, a rating curve gives
        // none (a 0 there plotted the tailwater falling to the channel bottom).
        if (std::string_view(option) == "TWE")
            EXPECT_EQ(s.number("D93"), 2.0);
        else
            EXPECT_TRUE(s.empty("D93"));
        EXPECT_EQ(s.number("A93"), 0);
    }
}

TEST_F(CulvertReportTest, TailwaterRowsRunDesignCheckMax)
{
    set_result("elevtw", 0, "102.5");
    set_result("elevtw", 1, "103.5");  // max
    set_result("elevtw", 2, "101.5");  // check
    set_result("depthtw", 3, "2.5");
    set_result("depthtw", 5, "1.5");
    set_result("depthtw", 4, "3.5");
    set_result("veltw", 2, "4.2");
    set_result("sftw", 1, "0.9");
    write();
    EXPECT_EQ(sheet.number("L27"), 102.5);
    EXPECT_EQ(sheet.number("L28"), 101.5);
    EXPECT_EQ(sheet.number("L29"), 103.5);
    EXPECT_EQ(sheet.number("M28"), 1.5);
    EXPECT_EQ(sheet.number("M29"), 3.5);
    EXPECT_EQ(sheet.number("N28"), 4.2);
    EXPECT_EQ(sheet.number("O29"), 0.9);
}

// Fault: "Channel Bottom Elev." was worked back from the design level's rounded tailwater
// elevation and depth (98.01 for a typed 98.00); a channel whose bottom was never typed
// printed none while the solve stood its depth on the outlet bed. It is the bottom the
// tailwater stands on: the channel invert typed (or the outlet bed, said so, where none
// was), the rating curve's invert, an irregular channel's lowest ground point (a later
// point at station 0 does not count, as in the tailwater march).
TEST_F(CulvertReportTest, ChannelBottomIsTheOneTyped)
{
    set_result("elevtw", 0, "102.51");
    set_result("depthtw", 3, "4.50");  // 98.01 worked back
    column(C::INV_EL_RTTR) = "98.00";
    column(C::INV_KTR) = "97.25";
    culvert::IrregularChannel channel;
    const char* stations[] = {"0", "10", "20", "0", "40"};
    const char* elevations[] = {"104", "99.5", "97.8", "96", "103"};
    for (std::size_t k = 0; k < 5; ++k) {
        channel.stations[k] = stations[k];
        channel.elevations[k] = elevations[k];
        if (k < 4) channel.reach_n[k] = "0.04";
    }
    ASSERT_TRUE(culvert::pack_irregular_channel(channel, in.record));
    struct Case {
        const char* option;
        std::optional<double> bottom;
    };
    for (const Case& c : {Case{"REC", 98.0}, Case{"TRI", 98.0}, Case{"TRA", 98.0}, Case{"TWE", 98.0},
                          Case{"TRC", 97.25}, Case{"IRR", 97.8}}) {
        SCOPED_TRACE(c.option);
        column(C::TWOPTIONVAL) = c.option;
        TemplateSheet s;
        write_culvert_report(s, in);
        EXPECT_EQ(s.number("U13"), *c.bottom);
        EXPECT_EQ(s.number_format("U13"), "0.00");
    }
    // A prismatic channel or a constant elevation whose bottom was not typed (empty, or the
    // placeholder 0) stands on the culvert's outlet bed, invert plus depressed bed
    // (98.75 + 3 in), as the solve takes it; the caption says it was taken there.
    EXPECT_EQ(TemplateSheet().text("T13"), "Channel Bottom Elev. (ft):");
    barrel(F::OutletElevation) = "98.75";
    barrel(F::Depression) = "3";
    for (const char* option : {"REC", "TRI", "TRA", "TWE"}) {
        for (const char* invert : {"", "0.0", "0"}) {
            SCOPED_TRACE(std::string(option) + " \"" + invert + "\"");
            column(C::TWOPTIONVAL) = option;
            column(C::INV_EL_RTTR) = invert;
            TemplateSheet s;
            write_culvert_report(s, in);
            EXPECT_EQ(s.number("U13"), 99.0);
            EXPECT_EQ(s.text("T13"), "Channel Bottom Elev. at the outlet, not typed (ft):");
        }
    }
    column(C::INV_EL_RTTR) = "98.00";
    TemplateSheet s;
    write_culvert_report(s, in);
    EXPECT_EQ(s.text("T13"), "Channel Bottom Elev. (ft):");
}

// Fault: a roadway profile printed the constant road's elevation and length, which the
// solve did not use, as the road's.
TEST_F(CulvertReportTest, RoadwayCellsOfAConstantRoadAndOfAProfile)
{
    column(C::ROAD_WIDTH) = "40.0";
    column(C::CMB_SURFACE_TYPE) = "GRAVEL";
    column(C::ROADELMIN) = "110.0";
    column(C::ROAD_L) = "200.0";
    set_result("minRoadEle", "107.00");
    struct Case {
        const char* option;
        double elevation;
        const char* elevation_caption;
        const char* length;  // "": the number 200
        const char* length_caption;
    };
    const Case cases[] = {
        {"CRE", 110, "Road Elevation (ft):", "", "Road Length (ft):"},
        {"RWP", 107, "Lowest Road Elev. (ft):", "Profile", "Road:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        TemplateSheet s;
        column(C::RWOPTIONVAL) = c.option;
        write_culvert_report(s, in);
        EXPECT_EQ(s.number("S25"), 40);
        EXPECT_EQ(s.text("S26"), "GRAVEL");
        EXPECT_EQ(s.number("S27"), c.elevation);
        EXPECT_EQ(s.text("R27"), c.elevation_caption);
        EXPECT_EQ(s.text("R28"), c.length_caption);
        EXPECT_EQ(s.text("S6"), c.length_caption);
        EXPECT_EQ(s.number("P6"), 107);
        for (const char* cell : {"S28", "T6"}) {
            if (*c.length)
                EXPECT_EQ(s.text(cell), c.length) << cell;
            else
                EXPECT_EQ(s.number(cell), 200) << cell;
        }
    }
}

// Fault: a level that does not overtop printed an overtopping headwater elevation of 0.00.
TEST_F(CulvertReportTest, ALevelBelowTheCrestHasNoOvertoppingElevation)
{
    set_result("Q_Overtop", 0, "0.0");
    set_result("Overtoprdel", 0, "0.00");
    set_result("Q_Overtop", 1, "25.0");
    set_result("Overtoprdel", 1, "108.40");
    set_result("Q_Overtop", 2, "0.0");
    set_result("Overtoprdel", 2, "107.90");  // water above the crest of a road of no length
    write();
    EXPECT_TRUE(sheet.empty("V27"));
    EXPECT_EQ(sheet.number("U27"), 0);
    EXPECT_EQ(sheet.number("V29"), 108.4);
    EXPECT_EQ(sheet.number("V28"), 107.9);
}

TEST_F(CulvertReportTest, PerformanceRowOfASingleCulvert)
{
    barrel(F::Barrels) = "2";
    barrel(F::Shape) = "Box";
    barrel(F::Rise) = "48";
    barrel(F::Span) = "60";
    column(C::C_MATERIAL_SHAPE) = "Square edge (90) headwall";
    column(C::DESIGNDISCHARGE) = "100.0";
    column(C::CHECKQ) = "40.0";
    column(C::MAXQ) = "150.0";
    barrel(F::InletElevation) = "100.0";
    set_result("hwic", 0, "3.50");
    set_result("hwicel", 0, "103.50");
    set_result("hwbyd", 0, "0.88");
    set_result("crit_depth", 0, "2.00");
    set_result("controlhwel", 0, "104.25");
    set_result("KeCoeff", "0.5");
    solved_level(0, 50, 3.0);
    solved_level(2, 20);
    solved_level(1, 75);
    write();
    EXPECT_EQ(sheet.text("A17"), "Square edge (90) headwall");
    EXPECT_EQ(sheet.text("A20"), "Concrete");
    EXPECT_EQ(sheet.text("B20"), "Box");
    EXPECT_EQ(sheet.text("C20"), "48 X 60");
    EXPECT_EQ(sheet.number("D20"), 2);
    EXPECT_EQ(sheet.number("F20"), 100);
    EXPECT_EQ(sheet.number_format("F20"), "0.0");  // shown as the window shows it
    EXPECT_EQ(sheet.number("G20"), 50);
    EXPECT_EQ(sheet.number("G21"), 20);
    EXPECT_EQ(sheet.number("G22"), 75);
    EXPECT_EQ(sheet.number("H20"), 0.88);
    EXPECT_EQ(sheet.number("I20"), 3.5);
    EXPECT_DOUBLE_EQ(sheet.number("K20"), 103.5);
    EXPECT_DOUBLE_EQ(sheet.number("N20"), 3.0);
    EXPECT_EQ(sheet.number("P21"), 0.5);
    EXPECT_EQ(sheet.number("S20"), 104.25);
    EXPECT_TRUE(sheet.empty("A21"));
}

// A culvert solved by the engine and handed to the report as the results window hands it.
struct SolvedCase {
    const char* name;
    solve_test::Record columns;
    const char* units = "ENGLISH";
};

CulvertReportInput solved_input(const SolvedCase& c, const CulvertReportInput& base)
{
    CulvertReportInput in = base;
    in.project.unit_system = c.units;
    solve_test::Record columns = c.columns;
    columns["CULVERT_NUMBER"] = "007";
    const engine::SolveResult solved = engine::solve_culvert(columns, c.units);
    EXPECT_NE(solved.status, engine::SolveStatus::Refused) << solved.message;
    for (const auto& [column, text] : solved.writebacks) columns[column] = text;
    in.record = culvert_record_from_columns(columns);
    in.results = solved.results;
    in.levels = solved.levels;
    in.broken_back_length = solved.BrokenBackLength;
    in.last_culvert_index = engine::find_culverts_in_use(columns);
    return in;
}

// A 36-in pipe whose depressed bed stands above a long, low road: the road takes the
// whole flow.
solve_test::Record pipe_above_the_water()
{
    // A long road over a wide, shallow channel keeps the pool at the Max level below the
    // bed (the invert at 101.00 under the 101.50-ft crest, a 24-in bed up to 103.00).
    return solve_test::with(solve_test::single_pipe(),
                            {{"ROADELMIN", "101.50"}, {"ROAD_L", "1000"}, {"BW_RTTR", "400"}, {"IN_ELEV", "101.00"},
                             {"C_DEPRESSION", "24"}, {"C_N_BED", "0.030"},
                             {"DESIGNDISCHARGE", "600.0"}, {"MAXQ", "971.71"}, {"CHECKQ", "300.0"}});
}

// A 12-in pipe under a long, low road: the barrel carries a trickle of the flow.
solve_test::Record trickle_pipe()
{
    return solve_test::with(solve_test::single_pipe(),
                            {{"C_DIARISE", "12"}, {"BW_RTTR", "200"}, {"ROADELMIN", "104.00"}, {"ROAD_L", "400"},
                             {"DESIGNDISCHARGE", "500.0"}, {"MAXQ", "971.71"}, {"CHECKQ", "200.0"}});
}

// Twin 48-in pipes on a 6-in depressed bed under a road that the larger levels overtop.
solve_test::Record depressed_twin_pipes()
{
    return solve_test::with(solve_test::single_pipe(),
                            {{"C_DIARISE", "48"}, {"C_NUMBER", "2"}, {"C_DEPRESSION", "6"}, {"C_N_BED", "0.030"},
                             {"ROADELMIN", "108.00"}, {"DESIGNDISCHARGE", "200.0"}, {"MAXQ", "600.0"},
                             {"CHECKQ", "400.0"}});
}

// Fault: a row of an overtopped level was put together from texts: "Q per Barrel" was the
// level's discharge less the road's flow rounded to one place (0.01 where the barrels carry
// nothing), the inlet headwater elevation the invert plus a depth of 0.00 (102.00 where the
// water stands at 109.71), and (dc + D)/2 came from the rounded dc (3.92 beside an ho of 3.91).
// The performance curve ran by the barrels' share, so its headwater fell as its flow rose.
TEST_F(CulvertReportTest, EveryFigureOfALevelRowIsTheSolvesOwn)
{
    const SolvedCase cases[] = {
        {"road takes the whole flow", pipe_above_the_water()},
        {"barrel takes a trickle", trickle_pipe()},
        {"single pipe below the road", solve_test::single_pipe()},
        {"depressed twin pipes", depressed_twin_pipes()},
        {"overtopped box", solve_test::with(solve_test::box_10x6(), {{"ROADELMIN", "108.00"}})},
        {"broken-back", solve_test::broken_back()},
        {"metric depressed twin pipes", solve_test::to_metric(depressed_twin_pipes()), "METRIC"},
    };
    for (const SolvedCase& c : cases) {
        SCOPED_TRACE(c.name);
        in = solved_input(c, in);
        TemplateSheet s;
        write_culvert_report(s, in);
        const double barrels = s.number("D20");
        for (const auto& [row, level, overtop_row] :
             {std::tuple{20, 0, 27}, std::tuple{21, 2, 28}, std::tuple{22, 1, 29}}) {
            SCOPED_TRACE(row);
            const engine::LevelFigures& f = in.levels[std::size_t(level)];
            ASSERT_TRUE(f.solved);
            const auto at = [&](char column, int r) { return s.number(std::string(1, column) + std::to_string(r)); };
            const auto box = [&](std::string_view name) {
                return common::parse_number(in.results.at(engine::box_key(name, level))).value_or(-1);
            };
            // One barrel's discharge is the solve's, and with the road's flow makes the level's.
            EXPECT_EQ(at('G', row), *common::parse_number(common::format_fixed(f.BarrelDischarge, 2)));
            EXPECT_NEAR(barrels * at('G', row) + at('U', overtop_row), at('F', row), 0.05 + 0.005 * barrels + 1e-9);
            // The inlet headwater elevation and the controlling one are the solve's.
            EXPECT_EQ(at('K', row), box("hwicel"));
            EXPECT_EQ(at('S', row), box("controlhwel"));
            EXPECT_GE(at('S', row), at('K', row));
            // ho = max(TW over the outlet bed, (dc + D)/2): the tailwater surface less the
            // outlet invert and depressed bed (TW Depth is the channel's own, above its bottom).
            const double per_length = std::string_view(c.units) == "METRIC" ? 1000 : 12;
            const auto column = [&](const char* name) {
                const auto it = c.columns.find(name);
                return it == c.columns.end() ? 0.0 : common::parse_number(it->second).value_or(0.0);
            };
            const double bed = column("OUT_ELEV") + column("C_DEPRESSION") / per_length;
            EXPECT_NEAR(at('O', row), std::max(std::max(box("elevtw") - bed, 0.0), at('N', row)), 0.0051);
        }
        // The curve runs by the levels' total discharge and never falls as it rises.
        for (int k = 94; k < 96; ++k) {
            SCOPED_TRACE(k);
            EXPECT_LT(s.number("A" + std::to_string(k)), s.number("A" + std::to_string(k + 1)));
            EXPECT_LE(s.number("B" + std::to_string(k)), s.number("B" + std::to_string(k + 1)));
        }
        EXPECT_EQ(s.number("A96"), std::max({s.number("F20"), s.number("F21"), s.number("F22")}));
    }
    // The cases reach what they are named for: the road takes all of one level, a trickle of another.
    in = solved_input(SolvedCase{"", pipe_above_the_water()}, in);
    EXPECT_TRUE(in.levels[1].overtopped);
    EXPECT_EQ(in.levels[1].BarrelDischarge, 0);
    in = solved_input(SolvedCase{"", trickle_pipe()}, in);
    EXPECT_TRUE(in.levels[1].overtopped);
    EXPECT_GT(in.levels[1].BarrelDischarge, 0);
    EXPECT_LT(in.levels[1].BarrelDischarge, 0.02 * 971.71);
}

TEST_F(CulvertReportTest, CrossingPerformanceRowsHoldTheTotalDischarges)
{
    column(C::CULVERT_TYPE) = "MCC";  // every length "0.0": no culvert row of the crossing table
    column(C::DESIGNDISCHARGE) = "100.0";
    column(C::CHECKQ) = "40.0";
    column(C::MAXQ) = "150.0";
    TemplateSheet sheet(culvert_report_mcc_layout());
    for (const char* c : {"A20", "F20", "A21", "F21", "A22", "F22"}) sheet.mark(c);
    write_culvert_report(sheet, in);
    EXPECT_EQ(sheet.number("G20"), 100);
    EXPECT_EQ(sheet.number("G21"), 40);
    EXPECT_EQ(sheet.number("G22"), 150);
    for (const char* c : {"A20", "F20", "A21", "F21", "A22", "F22"}) EXPECT_TRUE(sheet.marked(c)) << c;
}

// Fault: a crossing's level row mixed its culverts: the inlet headwater elevation added
// culvert 1's invert to another culvert's depth, and (dc + D)/2 took culvert 1's height
// with another culvert's dc, so (dc + D)/2 stood above ho and the control headwater above
// both its inlet and outlet figures; and the culvert table shared its rows with the levels.
TEST_F(CulvertReportTest, EachCrossingRowIsOneCulvertsNamedInTheRow)
{
    // Four unequal culverts (48-in pipe at 100.00, 36-in pipes at 100.50, a 72 x 48-in box
    // at 100.20), the larger levels overtopping a roadway profile.
    solve_test::Record columns = solve_test::four_culvert_crossing();
    columns["CULVERT_NUMBER"] = "007";
    const engine::SolveResult solved = engine::solve_culvert(columns, "ENGLISH");
    ASSERT_NE(solved.status, engine::SolveStatus::Refused) << solved.message;
    in.record = culvert_record_from_columns(columns);
    in.results = solved.results;
    in.last_culvert_index = 3;
    in.levels = solved.levels;
    TemplateSheet s(culvert_report_mcc_layout());
    write_culvert_report(s, in);

    const std::array<const char*, 4> inverts{"100.00", "100.50", "100.20", "100.50"};
    const std::array<const char*, 4> names{"#1 Concrete", "#2 Concrete", "#3 Concrete", "#4 Concrete"};
    for (const auto& [row, level] : {std::pair{20, 0}, std::pair{21, 2}, std::pair{22, 1}}) {
        SCOPED_TRACE(row);
        const int k = in.levels[std::size_t(level)].crossing_row.culvert;
        ASSERT_GE(k, 0);
        const auto at = [&](char column) { return s.number(std::string(1, column) + std::to_string(row)); };
        EXPECT_EQ(s.text("A" + std::to_string(row)), names[std::size_t(k)]);
        // Its inlet headwater elevation is its own invert plus its own depth (each shown to 0.01).
        EXPECT_NEAR(at('K'), *common::parse_number(inverts[std::size_t(k)]) + at('I'), 0.0101);
        // Its ho is never below its (dc + D)/2, nor its controlling headwater below its own
        // inlet- and outlet-control elevations.
        EXPECT_LE(at('N'), at('O'));
        EXPECT_GE(at('S') + 0.005, std::max(at('K'), at('R')));
        // Its discharge is its own, no more than the crossing's.
        EXPECT_LE(at('F'), at('G'));
    }
    // The culverts' own table stands apart, in rows of its own.
    EXPECT_EQ(s.text("A37"), "Concrete");  // shown "#1 Concrete"
    EXPECT_EQ(s.text("C39"), "48 X 72");
    for (int row = 20; row <= 22; ++row) EXPECT_FALSE(s.empty("G" + std::to_string(row)));
}

// The text of a layout's label in a cell; empty where it has none.
std::string label_in(const TemplateLayout& layout, std::string_view at)
{
    for (const Label& l : layout.labels)
        if (l.cell == at) return std::string(l.text);
    return {};
}

// Fault: the crossing's performance curve mixed its culverts with nothing naming them (culvert
// 1's outlet velocity at two levels, culvert 2's at the third), and "TW Depth" meant the
// tailwater above a culvert's own outlet bed in a level row and the channel's depth in the curve.
TEST_F(CulvertReportTest, CrossingCurveNamesEachPointsCulvertAndTwDepthIsOneMeasure)
{
    // Culvert 1 (the 48-in pipe, the crossing's largest rise) set high enough that the
    // Design pool does not reach it: every row names it, that level's with no flow figures.
    solve_test::Record crossing = solve_test::four_culvert_crossing();
    crossing["IN_ELEV"] = "103.00";
    crossing["OUT_ELEV"] = "101.00";
    crossing["DESIGNDISCHARGE"] = "20.0";
    in = solved_input({"crossing", crossing}, in);
    for (const engine::LevelFigures& f : in.levels) ASSERT_EQ(f.crossing_row.culvert, 0);
    ASSERT_FALSE(in.levels[0].crossing_row.flowing) << "the case needs a level where culvert 1 is dry";
    TemplateSheet s(culvert_report_mcc_layout());
    write_culvert_report(s, in);
    const double bottom = s.number("U13");
    for (const auto& [row, level, tailwater_row] :
         {std::tuple{20, 0, 27}, std::tuple{21, 2, 28}, std::tuple{22, 1, 29}}) {
        SCOPED_TRACE(row);
        // The point of this level: the curve row whose total discharge is the level's.
        int k = 94;
        while (k < 96 && s.number("A" + std::to_string(k)) != s.number("G" + std::to_string(row))) ++k;
        ASSERT_EQ(s.number("A" + std::to_string(k)), s.number("G" + std::to_string(row)));
        const std::string point = std::to_string(k);
        EXPECT_EQ(s.text("F" + point), "#" + std::to_string(in.levels[std::size_t(level)].crossing_row.culvert + 1));
        EXPECT_EQ(s.number("C" + point), s.number("T" + std::to_string(row)));  // that culvert's velocity
        // The curve's TW depth is the tailwater table's, which with the channel bottom makes
        // the printed tailwater elevation.
        EXPECT_EQ(s.number("D" + point), s.number("M" + std::to_string(tailwater_row)));
        EXPECT_NEAR(bottom + s.number("M" + std::to_string(tailwater_row)), s.number("L" + std::to_string(tailwater_row)),
                    0.0101);
    }
    // "TW Depth" heads only the channel's depth; a level row's tailwater on its own culvert's
    // outlet bed is headed apart, and the page says from where each is measured.
    const TemplateLayout& mcc = culvert_report_mcc_layout();
    EXPECT_EQ(label_in(mcc, "D91"), "TW Depth");
    EXPECT_EQ(label_in(mcc, "L18"), "TW at its Outlet");
    EXPECT_NE(label_in(mcc, "H23").find("TW at its Outlet: above the outlet bed"), std::string::npos);
    EXPECT_NE(label_in(mcc, "H23").find("TW Depth: above the channel bottom"), std::string::npos);
    EXPECT_EQ(label_in(mcc, "F91"), "Culvert");
    // A single culvert's level rows take the channel's depth too.
    const TemplateLayout& single = culvert_report_layout();
    EXPECT_EQ(label_in(single, "L18"), "TW Depth");
    EXPECT_EQ(label_in(single, "D91"), "TW Depth");
    EXPECT_NE(label_in(single, "H23").find("TW Depth: the tailwater above the channel bottom"), std::string::npos);
    in = solved_input({"pipe", depressed_twin_pipes()}, in);
    TemplateSheet p;
    write_culvert_report(p, in);
    for (const auto& [row, tailwater_row] : {std::pair{20, 27}, std::pair{21, 28}, std::pair{22, 29}})
        EXPECT_EQ(p.number("L" + std::to_string(row)), p.number("M" + std::to_string(tailwater_row))) << row;
}

TEST_F(CulvertReportTest, FallAtTheCulvertFace)
{
    struct Case {
        const char* hwic;
        const char* elsf;
        const char* hwicel;
        double fall;
    };
    const Case cases[] = {
        {"3.0", "100.0", "104.5", 0},  // below 0 becomes 0
        {"3.0", "102.0", "104.0", 1},
        {"3.0", "", "2.0", 1},         // an empty streambed elevation counts as 0
        {"abc", "102.0", "104.0", 0},  // no inlet-control depth: no fall
        {"3.0", "abc", "104.0", 0},
        {"3.0", "102.0", "", 105},     // an empty headwater elevation counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hwic) + " + " + c.elsf + " - " + c.hwicel);
        TemplateSheet s;
        column(C::ELSF) = c.elsf;
        for (const C q : {C::DESIGNDISCHARGE, C::MAXQ, C::CHECKQ}) column(q) = "100.0";
        for (int level = 0; level < 3; ++level) {
            set_result("hwic", level, c.hwic);
            set_result("hwicel", level, c.hwicel);
        }
        write_culvert_report(s, in);
        for (const char* j : {"J20", "J21", "J22"}) EXPECT_DOUBLE_EQ(s.number(j), c.fall) << j;
        EXPECT_EQ(in.record[C::ELSF], c.elsf);
    }
}

// The printed report showed the fall as 1.421085E-14 and a slope as 0.121212121: every figure
// the writer computes shows as the window that shows such a figure shows it, with its places.
TEST_F(CulvertReportTest, ComputedFiguresShowWithTheWindowsPlaces)
{
    column(C::CULVERT_TYPE) = "BBC";
    column(C::ELSF) = "102.37";  // the streambed at the inlet invert: a fall of 0 up to rounding
    barrel(F::InletElevation) = "113.00";
    barrel(F::OutletElevation) = "101.00";
    barrel(F::Rise) = "48";
    barrel(F::Barrels) = "3";
    in.broken_back_length = 99;
    column(C::DESIGNDISCHARGE) = "100.0";
    column(C::CHECKQ) = "40.0";
    column(C::MAXQ) = "150.0";
    solved_level(0, 100.0 / 3, 3.2249);
    solved_level(2, 40.0 / 3);
    solved_level(1, 50);
    for (int level = 0; level < 3; ++level) {
        set_result("hwic", level, "3.68");
        set_result("hwicel", level, "106.05");
        set_result("crit_depth", level, "2.43");
        set_result("hwbyd", level, "1.20");
        set_result("controlhwel", level, "108.60");
    }
    ASSERT_NE(3.68 + 102.37 - 106.05, 0.0);  // the binary sum leaves a remainder near 1.4e-14
    set_result("elevtw", 0, "102.5");
    set_result("depthtw", 3, "2.47");
    write();

    struct Expected {
        const char* cell;
        const char* format;
        double value;
    };
    const Expected expected[] = {
        {"G12", "0.00", 99},         {"G13", "0.0000", 0.1212},  // 12 / 99
        {"G20", "0.00", 33.33},      {"G21", "0.00", 13.33},    {"G22", "0.00", 50},  // per barrel
        {"J20", "0.00", 0},          {"J21", "0.00", 0},        {"J22", "0.00", 0},   // the fall
        {"K20", "0.00", 106.05},     {"N20", "0.00", 3.22},
        {"H20", "0.00", 1.2},        {"S20", "0.00", 108.6},
        {"F94", "0.00", 13.33},      {"B94", "0.00", 108.6},    // the point table copies the places
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.cell);
        EXPECT_EQ(sheet.number(e.cell), e.value);
        EXPECT_EQ(sheet.number_format(e.cell), e.format);
    }
}

// Fault: the report worked an overtopped Design level's HW/D again from the rounded
// overtopping elevation, so that it could read 1.53 beside the results window's 1.54. Every
// level's HW/D is the solve's own text (which takes the overtopping water level already).
TEST_F(CulvertReportTest, EveryLevelsHwdIsTheSolvesText)
{
    barrel(F::InletElevation) = "100.0";
    barrel(F::Rise) = "48";
    for (const C q : {C::DESIGNDISCHARGE, C::MAXQ, C::CHECKQ}) column(q) = "300.0";
    set_result("hwbyd", 0, "1.54");
    set_result("hwbyd", 2, "0.75");
    set_result("Q_Overtop", 0, "12.5");
    set_result("Overtoprdel", 0, "106.11");  // (106.11 - 100) / 4 = 1.5275 would print 1.53
    for (const char* units : {"ENGLISH", "METRIC"}) {
        SCOPED_TRACE(units);
        TemplateSheet s;
        in.project.unit_system = units;
        write_culvert_report(s, in);
        EXPECT_EQ(s.number("H20"), 1.54);
        EXPECT_EQ(s.number("H21"), 0.75);
    }
}

TEST_F(CulvertReportTest, ValuesWithoutANumberLeaveTheirCellsBlank)
{
    barrel(F::Barrels) = "0";
    barrel(F::Rise) = "abc";
    barrel(F::InletElevation) = "";
    set_result("hwic", 0, "3.0");
    set_result("hwicel", 0, "");
    write();
    EXPECT_TRUE(sheet.empty("G20"));  // no solve of the level
    EXPECT_TRUE(sheet.empty("N20"));
    EXPECT_TRUE(sheet.empty("K20"));  // no inlet-control headwater elevation
    EXPECT_TRUE(sheet.empty("G13"));  // no inlet invert
}

TEST_F(CulvertReportTest, PointTableOrdersTheLevelsByDischarge)
{
    struct Case {
        double design, check, max;
        const char* order;  // D, C, M for rows 94 to 96
    };
    const Case cases[] = {
        {9.5, 10, 100, "DCM"}, {40, 10, 60, "CDM"}, {50, 40, 30, "MCD"}, {10, 30, 30, "DMC"},
        {20, 5, 20, "CMD"},    {10, 10, 30, "CDM"}, {20, 20, 20, "MCD"},
        // A level not solved (no discharge) adds no point.
        {20, 0, 60, "DM"},     {0, 0, 60, "M"},
    };
    // Each level's controlling headwater elevation names it in column B.
    const std::map<char, double> names{{'D', 101}, {'C', 102}, {'M', 103}};
    set_result("controlhwel", 0, "101");
    set_result("controlhwel", 2, "102");
    set_result("controlhwel", 1, "103");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        TemplateSheet s;
        s.set_text("B93", kMarker);
        column(C::DESIGNDISCHARGE) = common::shortest_text(c.design);
        column(C::CHECKQ) = common::shortest_text(c.check);
        column(C::MAXQ) = common::shortest_text(c.max);
        write_culvert_report(s, in);
        const int points = int(std::string_view(c.order).size());
        for (int k = 0; k < points; ++k) EXPECT_EQ(s.number("B" + std::to_string(94 + k)), names.at(c.order[k])) << k;
        for (int k = points; k < 3; ++k)
            for (const char column : {'A', 'B', 'C', 'D', 'E', 'F'})
                EXPECT_TRUE(s.empty(std::string(1, column) + std::to_string(94 + k))) << column << 94 + k;
        for (const char* zero : {"A93", "C93", "D93", "E93"}) EXPECT_EQ(s.number(zero), 0) << zero;
        EXPECT_EQ(s.text("B93"), kMarker);
    }
}

TEST_F(CulvertReportTest, ALevelNotSolvedIsOneLineOfItsRow)
{
    // Regression: a Check Discharge of 0 printed "Fall 0.00" and "Ke 0.5" in an otherwise empty row.
    barrel(F::Material) = "Concrete";
    barrel(F::Shape) = "Circular";
    barrel(F::Rise) = "36";
    set_result("KeCoeff", "0.5");
    for (const char* type : {"SCC", "MCC"}) {
        SCOPED_TRACE(type);
        column(C::CULVERT_TYPE) = type;
        for (const auto& [design, check] : {std::pair{"0.0", "80.0"}, std::pair{"120.0", ""}}) {
            column(C::DESIGNDISCHARGE) = design;
            column(C::CHECKQ) = check;
            column(C::MAXQ) = "150.0";
            for (int level = 0; level < 3; ++level) set_result("hwic", level, "2.50");
            TemplateSheet s(culvert_report_layout_for(type));
            write_culvert_report(s, in);
            const bool scc = std::string_view(type) == "SCC";
            const int row = *design == '0' ? 20 : 21;
            const std::string first = std::string(1, scc ? 'F' : 'A') + std::to_string(row);
            EXPECT_EQ(s.text(first), std::string(row == 20 ? "Design" : "Check") + ": not solved, no discharge");
            EXPECT_EQ(s.merged(), std::vector<std::string>{first + ":T" + std::to_string(row)});
            for (char column = scc ? 'G' : 'B'; column <= 'T'; ++column)
                EXPECT_TRUE(s.empty(std::string(1, column) + std::to_string(row))) << column << row;
            // The barrel is still described on the first row, and the other levels keep their figures.
            if (scc) {
                EXPECT_EQ(s.text("A20"), "Concrete");
                EXPECT_EQ(s.number("P22"), 0.5);
            } else {
                EXPECT_EQ(s.number("G22"), 150.0);
            }
            // Two points after the zero-flow point, none of them the unsolved level's.
            EXPECT_TRUE(s.empty("A96"));
            EXPECT_EQ(s.number("A95"), 150.0);
        }
    }
}

TEST_F(CulvertReportTest, WhatTheMethodDidNotComputePrintsAsNotComputed)
{
    // A Rational or TR-55 culvert whose storms have no rainfall: its discharges are typed, and the
    // record's area and Tc are a new culvert's 0.0 and 5.0 min (0.1 h).
    for (const auto& [code, tc] : {std::pair{"CRM", "5.0"}, std::pair{"CTR", "0.1"}}) {
        SCOPED_TRACE(code);
        column(C::DISCHARGEVAL) = code;
        column(C::DRAIN_AREA) = "0.0";
        column(C::TC) = tc;
        TemplateSheet s;
        write_culvert_report(s, in);
        EXPECT_EQ(s.text("B7"), "not computed");
        EXPECT_EQ(s.text("C8"), "not computed");
        EXPECT_TRUE(s.empty("C7"));  // no unit beside the words
        EXPECT_TRUE(s.empty("D8"));
        // A Tc typed in INPUT Tc, and one of a computed peak, is printed.
        column(C::TC) = "12.0";
        TemplateSheet typed;
        write_culvert_report(typed, in);
        EXPECT_EQ(typed.number("C8"), 12.0);
        column(C::TC) = tc;
        column(C::RI5) = "9.1";  // a peak is computed from its storm's rainfall
        column(C::DIS5) = "88.5";
        TemplateSheet peak;
        write_culvert_report(peak, in);
        EXPECT_EQ(peak.number("C8"), std::stod(tc));
        column(C::DIS5) = "0.0";
        column(C::RI5) = "";
    }
}

TEST_F(CulvertReportTest, PointTableCopiesEachLevelsFiveValues)
{
    barrel(F::Barrels) = "2";
    column(C::DESIGNDISCHARGE) = "100.0";
    column(C::CHECKQ) = "40.0";
    column(C::MAXQ) = "150.0";
    set_result("outletvel", 0, "8.5");
    set_result("depthtw", 3, "2.5");
    set_result("veltw", 0, "3.1");
    set_result("controlhwel", 0, "104.25");
    solved_level(0, 50);
    solved_level(2, 20);
    solved_level(1, 75);
    write();
    // Check (40, 20 per barrel), Design (100, 50), Max (150, 75).
    EXPECT_EQ(sheet.number("A95"), 100);
    EXPECT_EQ(sheet.number("F95"), 50);
    EXPECT_EQ(sheet.number("B95"), 104.25);
    EXPECT_EQ(sheet.number("C95"), 8.5);
    EXPECT_EQ(sheet.number("D95"), 2.5);
    EXPECT_EQ(sheet.number("E95"), 3.1);
    EXPECT_EQ(sheet.number("A94"), 40);
    EXPECT_EQ(sheet.number("F94"), 20);
    EXPECT_EQ(sheet.number("A96"), 150);
    EXPECT_EQ(sheet.number("F96"), 75);
}

TEST_F(CulvertReportTest, BedCellsByCulvertType)
{
    mark({"S31", "S32"});
    write();
    EXPECT_EQ(sheet.number("L13"), 0);
    EXPECT_EQ(sheet.number("L14"), 0.013);
    expect_marked({"S31", "S32"});

    column(C::CULVERT_TYPE) = "MCC";
    for (int row = 0; row < 4; ++row) barrel(F::Depression, row) = std::to_string(row + 1);
    for (const auto& [last, written, left] :
         {std::tuple{2, std::vector<std::string>{"S31", "T31", "U31", "S32", "T32", "U32"},
                     std::vector<std::string>{"V31", "V32", "L13", "L14"}},
          std::tuple{0, std::vector<std::string>{"S31", "S32"}, std::vector<std::string>{"T31", "T32"}}}) {
        SCOPED_TRACE(last);
        TemplateSheet s(culvert_report_mcc_layout());
        for (const std::string& c : left) s.set_text(c, kMarker);
        in.last_culvert_index = last;
        write_culvert_report(s, in);
        for (const std::string& c : written) EXPECT_TRUE(s.is_number(c)) << c;
        for (const std::string& c : left) EXPECT_EQ(s.text(c), kMarker) << c;
        EXPECT_EQ(s.number("S31"), 1);
        EXPECT_EQ(s.number("S32"), 0.013);
    }
}

}  // namespace
}  // namespace reports

namespace reports {
namespace {

// Every cell the writer fills is one its layout lists as a value or unit-label cell, so that
// no label of the template is ever overwritten.
TEST_F(CulvertReportTest, WritesOnlyTheCellsItsLayoutGivesIt)
{
    culvert::IrregularChannel channel;
    channel.stations.fill("10");
    channel.elevations.fill("100");
    channel.reach_n.fill("0.04");
    ASSERT_TRUE(culvert::pack_irregular_channel(channel, in.record));
    for (const char* type : {"SCC", "BBC", "MCC"})
        for (const char* method : {"INP", "CRM", "CTR"}) {
            SCOPED_TRACE(std::string(type) + " " + method);
            column(C::CULVERT_TYPE) = type;
            column(C::DISCHARGEVAL) = method;
            column(C::TWOPTIONVAL) = "IRR";
            for (int row = 0; row < 4; ++row) barrel(F::Length, row) = "100";
            in.last_culvert_index = 3;
            set_result("Q_Overtop", 0, "12.5");
            const TemplateLayout& layout = culvert_report_layout_for(type);
            TemplateSheet s(layout);
            write_culvert_report(s, in);
            const std::set<std::string> allowed = testing::layout_cells(layout);
            for (const std::string& c : s.written_cells()) EXPECT_TRUE(allowed.count(c)) << c;
        }
}

}  // namespace

// Fault guarded: "Discharge Method: TR-55 ... 25 Design 250" printed a typed
// discharge as TR-55's result. The discharge rows mark a typed level.
TEST_F(CulvertReportTest, ADischargeTypedOverTheMethodIsMarkedInItsRow)
{
    column(C::DISCHARGEVAL) = "CTR";
    column(C::DSTORMFREQ) = "25";
    column(C::MSTORMFREQ) = "100";
    column(C::DIS0) = "";
    column(C::DIS3) = "344.93";
    column(C::DIS5) = "487.64";
    column(C::DESIGNDISCHARGE) = "250";  // typed over the 25-year storm's 344.93
    column(C::CHECKQ) = "120";           // typed: the 2-year storm has no rainfall
    column(C::MAXQ) = "487.64";          // the method's own
    mark({"D11", "D12", "D13"});
    write();
    EXPECT_EQ(sheet.text("C11"), "250 typed");  // design
    EXPECT_EQ(sheet.text("C12"), "120 typed");  // check
    EXPECT_EQ(sheet.number("C13"), 487.64);     // maximum: the method's own, a number
    // The mark stays in the discharge's cell: column D is left free for the captions
    // that run left from column F ("Inlet Invert Elev. (ft):").
    for (const char* free : {"D11", "D12", "D13"}) EXPECT_EQ(sheet.text(free), kMarker) << free;
}

// Fault guarded: a level with no discharge (the 0.0 a discharge box keeps when it was never
// filled) printed "0.0" in the storm table beside "Check: not solved, no discharge" below.
TEST_F(CulvertReportTest, ALevelWithNoDischargePrintsNoZeroInTheStormTable)
{
    const struct {
        const char* method;
        const char* check;
        const char* shown;
    } cases[] = {{"CRM", "0.0", "not computed"}, {"CTR", "", "not computed"}, {"INP", "0.0", "none"},
                 {"INP", "", "none"}, {"INP", "12.5", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.check);
        column(C::DISCHARGEVAL) = c.method;
        column(C::CHECKQ) = c.check;
        write();
        if (*c.shown)
            EXPECT_EQ(sheet.text("C12"), c.shown);
        else
            EXPECT_EQ(sheet.number("C12"), 12.5);
    }
}

}  // namespace reports
