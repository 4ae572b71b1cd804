#include <gtest/gtest.h>

#include <set>

#include "culvert/core/new_culvert.h"
#include "hydrology/core/storms.h"
#include "reports/core/report_cells.h"
#include "reports/core/rational_report.h"
#include "reports/core/report_values.h"
#include "reports/core/template_layout.h"
#include "reports/core/tr55_report.h"
#include "reports/tests/template_sheet.h"

namespace reports {
namespace {

using C = culvert::CulvertColumn;
using testing::TemplateSheet;

constexpr const char* kMarker = TemplateSheet::kMarker;

class DrainageReportTest : public ::testing::Test {
protected:
    DrainageReportTest()
    {
        in.project = {"Route 7 widening", "VA", "Fairfax", "Vienna", "Dulles Airport", "A. Engineer", "ENGLISH", "2.1"};
        in.culvert_number = "007";
        in.record = culvert::new_culvert_record("1", "ENGLISH");
        in.record[C::CULVERT_NUMBER] = "007";
        in.today = {2026, 12, 17};
    }
    void mark(std::initializer_list<std::string> cells)
    {
        for (const std::string& c : cells) sheet.mark(c);
    }
    void mark_tr55(std::initializer_list<std::string> cells)
    {
        for (const std::string& c : cells) tr55.mark(c);
    }
    std::string& column(C c) { return in.record[c]; }

    DrainageReportInput in;
    TemplateSheet sheet{rational_report_layout()};
    TemplateSheet tr55{tr55_report_layout()};
};

TEST(DischargeMethodRefusal, NamesTheMethodThatComputedTheDischarge)
{
    const std::string prefix = "Invalid report choice! The Discharge is  based on ";
    EXPECT_EQ(discharge_method_refusal("INP", "CRM"), prefix + "INPUT METHOD");
    EXPECT_EQ(discharge_method_refusal("CTR", "CRM"), prefix + "TR55 METHOD");
    EXPECT_EQ(discharge_method_refusal("", "CRM"), prefix + "TR55 METHOD");
    EXPECT_EQ(discharge_method_refusal("CRM", "CTR"), prefix + "RATIONAL METHOD");
    EXPECT_EQ(discharge_method_refusal("crm", "CRM"), prefix + "TR55 METHOD");
    EXPECT_FALSE(discharge_method_refusal("CRM", "CRM"));
    EXPECT_FALSE(discharge_method_refusal("CTR", "CTR"));
}

TEST_F(DrainageReportTest, RationalHeaderByRelease)
{
    mark({"A4", "B4"});
    write_rational_report(sheet, in);
    EXPECT_EQ(sheet.text("B1"), "Route 7 widening");
    EXPECT_EQ(sheet.text("B2"), "VA");
    EXPECT_EQ(sheet.text("B3"), "007");
    EXPECT_EQ(sheet.text("D2"), "Fairfax");
    EXPECT_EQ(sheet.text("B5"), "Vienna");
    EXPECT_EQ(sheet.text("I6"), "ENGLISH");
    EXPECT_EQ(sheet.text("F1"), "A. Engineer");
    EXPECT_EQ(sheet.number("I2"), *xlsx::date_serial(2026, 12, 17));
    EXPECT_EQ(sheet.number_format("I2"), kTemplateDateFormat);
    EXPECT_EQ(sheet.text("B4"), "Dulles Airport");
    EXPECT_EQ(sheet.text("A4"), kMarker);

    TemplateSheet older(rational_report_layout());
    older.set_text("A4", kMarker);
    older.set_text("B4", kMarker);
    in.project.major_release = "2";
    write_rational_report(older, in);
    EXPECT_TRUE(older.empty("A4"));
    EXPECT_EQ(older.text("B4"), kMarker);
}

TEST_F(DrainageReportTest, RationalSubAreas)
{
    // An empty area list leaves the whole block, whatever the coefficients hold.
    column(C::CBUFSTR1) = "0.3,0.5";
    mark({"F12", "G12", "F26", "G26"});
    write_rational_report(sheet, in);
    for (const char* c : {"F12", "G12", "F26", "G26"}) EXPECT_EQ(sheet.text(c), kMarker) << c;

    TemplateSheet s(rational_report_layout());
    for (int row = 12; row <= 26; ++row) {
        s.set_text("F" + std::to_string(row), kMarker);
        s.set_text("G" + std::to_string(row), kMarker);
    }
    column(C::AREABUFSTR1) = "10.5,,abc,4.0";
    column(C::CBUFSTR1) = "0.3,0.5,0.9";
    write_rational_report(s, in);
    EXPECT_EQ(s.number("F12"), 10.5);
    EXPECT_EQ(s.number("G12"), 0.3);
    EXPECT_TRUE(s.empty("F13"));      // an empty area empties F ...
    EXPECT_EQ(s.text("G13"), kMarker);  // ... and leaves its C
    EXPECT_EQ(s.text("F14"), "abc");
    EXPECT_EQ(s.number("G14"), 0.9);
    EXPECT_EQ(s.number("F15"), 4.0);
    EXPECT_TRUE(s.empty("G15"));      // an area without a C gets an empty C
    EXPECT_TRUE(s.empty("F16"));      // fields the list does not have end empty
    EXPECT_EQ(s.text("G16"), kMarker);
    EXPECT_TRUE(s.empty("F26"));
}

TEST_F(DrainageReportTest, RationalSubAreaListKeepsExtraFieldsInTheLast)
{
    std::string areas;
    for (int i = 0; i < 16; ++i) areas += (i ? "," : "") + std::to_string(i + 1);
    column(C::AREABUFSTR1) = areas;
    write_rational_report(sheet, in);
    EXPECT_EQ(sheet.number("F25"), 14);
    EXPECT_EQ(sheet.text("F26"), "15,16");
}

TEST_F(DrainageReportTest, RationalTimeOfConcentrationSegments)
{
    // TCSTR1: shallow concentrated flow 0-6, channel flow 7-14.
    column(C::TCSTR1) = "500,110,100,0.02,Paved,20.3,4.1,800,100,96,0.005,0.04,1.2,3.3,4.0";
    // TCSTR2: overland 0-6 (travel time "0.0": unticked), Kirpich 7-11 (empty travel time), pipe 12-19, total 20.
    column(C::TCSTR2) = "300,120,110,0.03,Clay,0.3,0.0,25,1200,Grass,2.0,,400,96,94,0.005,0.013,24,5.1,1.3,9.4";
    column(C::TC) = "9.4";
    mark({"B32", "C32", "I32", "E34", "H36", "E39", "H34"});
    write_rational_report(sheet, in);
    EXPECT_EQ(sheet.number("C36"), 500);
    EXPECT_EQ(sheet.text("B36"), "Paved");
    EXPECT_EQ(sheet.number("G36"), 20.3);
    EXPECT_EQ(sheet.number("I36"), 4.1);
    EXPECT_EQ(sheet.text("H36"), kMarker);
    EXPECT_EQ(sheet.number("G38"), 0.04);
    EXPECT_EQ(sheet.number("H38"), 3.3);  // the velocity, not the depth of flow
    EXPECT_EQ(sheet.number("I38"), 4.0);
    for (const char* c : {"B32", "C32", "I32"}) EXPECT_EQ(sheet.text(c), kMarker) << c;
    EXPECT_EQ(sheet.number("C34"), 25);
    EXPECT_EQ(sheet.number("D34"), 1200);
    EXPECT_EQ(sheet.text("B34"), "Grass");
    EXPECT_EQ(sheet.number("G34"), 2.0);
    EXPECT_TRUE(sheet.empty("I34"));
    EXPECT_EQ(sheet.text("E34"), kMarker);
    EXPECT_EQ(sheet.number("G39"), 0.013);
    EXPECT_EQ(sheet.number("H39"), 5.1);  // the velocity, not the diameter
    EXPECT_EQ(sheet.number("I39"), 1.3);
    EXPECT_TRUE(sheet.is_number("E39"));
    EXPECT_EQ(sheet.number("I40"), 9.4);  // from TC, not the packed total
}

// Fault: the slope column mixed percent (shallow concentrated flow, 2.000) with ft/ft (overland,
// channel and pipe flow, 0.0200) under one heading with no unit. Every slope prints in percent.
TEST_F(DrainageReportTest, RationalSlopesPrintInPercentAsTheHeadingSays)
{
    // The shallow segment keeps its slope in percent, the others as ratios.
    column(C::TCSTR1) = "500,110,100,2.000,Paved,20.3,4.1,800,100,96,0.0050,0.04,1.2,3.3,4.0";
    column(C::TCSTR2) = "300,120,110,0.0333,Clay,0.3,2.5,25,1200,Grass,2.0,1.1,400,96,94,0.0125,0.013,24,5.1,1.3,9.4";
    write_rational_report(sheet, in);
    struct Case {
        const char* cell;
        double percent;
        const char* format;
    };
    const Case cases[] = {
        {"F36", 2.0, nullptr},   // shallow concentrated flow: as kept
        {"F38", 0.5, "0.00"},    // channel flow 0.0050
        {"F32", 3.33, "0.00"},   // overland flow 0.0333
        {"F39", 1.25, "0.00"},   // pipe flow 0.0125
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_DOUBLE_EQ(sheet.number(c.cell), c.percent);
        if (c.format) {
            EXPECT_EQ(sheet.number_format(c.cell), c.format);
        }
    }
    for (const Label& l : rational_report_layout().labels) {
        if (l.cell == "F30") {
            EXPECT_EQ(l.text, "Slope (%)");
        }
    }
}

// A land cover of the window's list holds commas ("Fallow,Contour cropped,woodland (0.152)"): the
// report split it into three fields and printed every later field of both segments in the wrong
// column, the coefficient as the shallow segment's travel time.
TEST_F(DrainageReportTest, RationalLandCoverWithCommasStaysOneField)
{
    column(C::TCSTR1) = "500,110,100,0.02,Fallow,Contour cropped,woodland (0.152),0.152,6.7,800,100,96,0.005,0.04,1.2,3.3,4.0";
    write_rational_report(sheet, in);
    EXPECT_EQ(sheet.text("B36"), "Fallow,Contour cropped,woodland (0.152)");
    EXPECT_EQ(sheet.number("G36"), 0.152);
    EXPECT_EQ(sheet.number("I36"), 6.7);
    EXPECT_EQ(sheet.number("C38"), 800);
    EXPECT_EQ(sheet.number("I38"), 4.0);
}

TEST_F(DrainageReportTest, RationalSegmentSkippedOnlyWhenItsTravelTimeReadsZero)
{
    struct Case {
        const char* travel_time;
        bool written;
    };
    const Case cases[] = {{"0.0", false}, {"0", false}, {"", true}, {"abc", true}, {"2.5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.travel_time);
        TemplateSheet s(rational_report_layout());
        s.set_text("C36", kMarker);
        column(C::TCSTR1) = std::string("500,110,100,0.02,Paved,20.3,") + c.travel_time;
        write_rational_report(s, in);
        EXPECT_EQ(s.text("C36") == kMarker, !c.written);
    }
    TemplateSheet short_list(rational_report_layout());
    short_list.set_text("I36", kMarker);
    column(C::TCSTR1) = "500,110";  // no travel time: written, as far as the fields go
    write_rational_report(short_list, in);
    EXPECT_EQ(short_list.number("D36"), 110);
    EXPECT_EQ(short_list.text("I36"), kMarker);
}

TEST_F(DrainageReportTest, RationalStormRows)
{
    const char* intensities[] = {"4.1", "5.0", "5.6", "6.0", "6.9", "7.5"};
    const C ri[] = {C::RI0, C::RI1, C::RI2, C::RI3, C::RI4, C::RI5};
    for (int k = 0; k < 6; ++k) column(ri[k]) = intensities[k];
    column(C::DIS2) = "";
    column(C::DIS5) = "88.5";
    mark({"F44"});
    write_rational_report(sheet, in);
    EXPECT_EQ(sheet.number("G42"), 6.0);
    EXPECT_EQ(sheet.number("I42"), 7.5);
    EXPECT_TRUE(sheet.empty("F44"));  // an empty discharge prints empty, never 0
    EXPECT_EQ(sheet.number("I44"), 88.5);
}

TEST_F(DrainageReportTest, Tr55LandUseTotalAndHeader)
{
    column(C::UAAREA) = "100";
    column(C::CAL1AREA) = "";
    column(C::CAL2AREA) = "abc";
    column(C::OALAREA) = "50.5";
    column(C::ASRAREA) = "";
    column(C::DRAIN_AREA) = "0.24";
    column(C::RCN_CA) = "75";
    column(C::POND_AREA) = "0.0";
    write_tr55_report(tr55, in);
    EXPECT_DOUBLE_EQ(tr55.number("F13"), 150.5);
    EXPECT_EQ(tr55.number("F14"), 0.24);
    EXPECT_EQ(tr55.number("F15"), 75);
    EXPECT_EQ(tr55.number("C16"), 0);
    EXPECT_EQ(tr55.text("B3"), "007");
    EXPECT_EQ(tr55.text("I6"), "ENGLISH");
    EXPECT_TRUE(tr55.empty("B4"));  // no station on the TR-55 report

    TemplateSheet none(tr55_report_layout());
    for (C group : {C::UAAREA, C::CAL1AREA, C::CAL2AREA, C::OALAREA, C::ASRAREA}) column(group) = "";
    write_tr55_report(none, in);
    // No land use: no total, said in words with its unit emptied.
    EXPECT_EQ(none.text("F13"), "not computed");
    EXPECT_TRUE(none.empty("G13"));
    EXPECT_EQ(none.number("F14"), 0.24);
}

TEST_F(DrainageReportTest, Tr55RainfallRunoffAndDischargeRows)
{
    // TR-55 Example 4-1: the 25-year 24-hour rainfall of 6.0 in.
    column(C::RI3) = "6.0";
    column(C::CFRD3) = "3.29";
    column(C::DIS3) = "345";
    column(C::TC) = "1.53";
    write_tr55_report(tr55, in);
    EXPECT_EQ(tr55.number("G18"), 6.0);
    EXPECT_EQ(tr55.number("G20"), 3.29);
    EXPECT_EQ(tr55.number("G37"), 345);
    EXPECT_EQ(tr55.number("I33"), 1.53);

    TemplateSheet no_tc(tr55_report_layout());
    no_tc.set_text("I33", kMarker);
    column(C::TC) = "";
    write_tr55_report(no_tc, in);
    EXPECT_EQ(no_tc.text("I33"), kMarker);
    EXPECT_EQ(no_tc.number("G37"), 345);
}

TEST_F(DrainageReportTest, Tr55TimeOfConcentrationSegments)
{
    // TCSTR1: sheet flow 0-7 (unticked), first shallow segment 8-13.
    column(C::TCSTR1) = "100,101,100,0.01,Dense grass,0.24,3.6,0.0,1400,110,86,0.017,Unpaved,0.2";
    // TCSTR2: second shallow 0-5, channel 6-13, channel 14-21, total 22.
    column(C::TCSTR2) =
        "200,86,84,0.01,Paved,0.03,7300,84,79,0.005,0.05,1.8,2.9,0.7,500,79,78,0.002,0.013,1.0,4.1,0.03,1.53";
    mark_tr55({"C26", "I26", "H31", "H32"});
    write_tr55_report(tr55, in);
    EXPECT_EQ(tr55.text("C26"), kMarker);
    EXPECT_EQ(tr55.text("I26"), kMarker);
    EXPECT_EQ(tr55.number("C28"), 1400);
    EXPECT_EQ(tr55.text("B28"), "Unpaved");
    EXPECT_EQ(tr55.number("I28"), 0.2);
    EXPECT_EQ(tr55.text("B29"), "Paved");
    EXPECT_EQ(tr55.number("I29"), 0.03);
    EXPECT_EQ(tr55.number("G31"), 0.05);
    EXPECT_EQ(tr55.number("H31"), 2.9);  // velocity, not the depth of flow
    EXPECT_EQ(tr55.number("I31"), 0.7);
    EXPECT_EQ(tr55.number("H32"), 4.1);
    EXPECT_EQ(tr55.number("I32"), 0.03);
}

}  // namespace
}  // namespace reports

namespace reports {
namespace {

TEST_F(DrainageReportTest, WritersFillOnlyTheCellsTheirLayoutsGiveThem)
{
    column(C::AREABUFSTR1) = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15";
    column(C::CBUFSTR1) = "0.3,0.3,0.3,0.3,0.3,0.3,0.3,0.3,0.3,0.3,0.3,0.3,0.3,0.3,0.3";
    column(C::TCSTR1) = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15";
    column(C::TCSTR2) = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23";
    column(C::TC) = "1.5";
    for (const auto& [layout, write] :
         {std::pair{&rational_report_layout(), &write_rational_report}, std::pair{&tr55_report_layout(), &write_tr55_report}}) {
        SCOPED_TRACE(std::string(layout->file_name));
        const std::set<std::string> allowed = testing::layout_cells(*layout);
        for (const char* release : {"2.1", "2"}) {
            in.project.major_release = release;
            TemplateSheet s(*layout);
            write(s, in);
            // The Rational Method report empties its NOAA label outside the NOAA era.
            for (const std::string& c : s.written_cells())
                EXPECT_TRUE(allowed.count(c) || (c == "A4" && layout == &rational_report_layout())) << c;
        }
    }
}

TEST_F(DrainageReportTest, MetricReportsLabelTheirUnits)
{
    in.project.unit_system = "METRIC";
    column(C::DRAIN_AREA) = "0.62";
    write_rational_report(sheet, in);
    write_tr55_report(tr55, in);
    EXPECT_EQ(sheet.text("I6"), "METRIC");
    EXPECT_EQ(sheet.text("C42"), "mm/hr");
    EXPECT_EQ(sheet.text("F11"), "Ha");
    EXPECT_EQ(tr55.text("G14"), "sq km");
    EXPECT_EQ(tr55.text("C37"), "cms");
}

}  // namespace

// Fault guarded: a discharge typed over the method's figure was printed as the
// method's result, and the TR-55 and Rational reports did not show the
// culvert's discharges at all. Each report lists the design, maximum and check
// discharges with their storms and says which are typed.
TEST_F(DrainageReportTest, TheCulvertsDischargesSayWhichAreTyped)
{
    const char* dis[] = {"", "", "", "", "", "602.51"};
    for (int k = 0; k < 6; ++k) column(hydrology::kDischargeColumns[std::size_t(k)]) = dis[k];
    column(C::DSTORMFREQ) = "100";
    column(C::MSTORMFREQ) = "100";
    column(C::CSTORMFREQ) = "2";
    column(C::DESIGNDISCHARGE) = "602.51";
    column(C::MAXQ) = "650";
    column(C::CHECKQ) = "120";
    struct Report {
        const char* method;
        const char* source;  // what names a computed discharge
        TemplateSheet* sheet;
        void (*write)(xlsx::Sheet&, const DrainageReportInput&);
        int first_row;
    };
    for (const Report& r : {Report{"CTR", "TR-55", &tr55, &write_tr55_report, 40},
                            Report{"CRM", "Rational", &sheet, &write_rational_report, 47}}) {
        SCOPED_TRACE(r.method);
        column(C::DISCHARGEVAL) = r.method;
        r.write(*r.sheet, in);
        const auto at = [&](char column, int offset) { return cell(column, r.first_row + offset); };
        EXPECT_EQ(r.sheet->number(at('D', 0)), 100);
        EXPECT_EQ(r.sheet->number(at('E', 0)), 602.51);
        EXPECT_EQ(r.sheet->text(at('F', 0)), r.source);
        EXPECT_EQ(r.sheet->number(at('E', 1)), 650);
        EXPECT_EQ(r.sheet->text(at('F', 1)), "typed");  // the 100-year storm computed 602.51
        EXPECT_EQ(r.sheet->number(at('D', 2)), 2);
        EXPECT_EQ(r.sheet->number(at('E', 2)), 120);
        EXPECT_EQ(r.sheet->text(at('F', 2)), "typed");  // the 2-year storm computed none
    }
    // A level with no discharge (0.0, a new culvert's) names no source: it is
    // neither the method's figure nor a typed one.
    column(C::DISCHARGEVAL) = "CTR";
    column(C::CHECKQ) = "0.0";
    write_tr55_report(tr55, in);
    EXPECT_EQ(tr55.text(cell('F', 42)), "<empty>");
}

TEST_F(DrainageReportTest, WhatTheMethodDidNotComputePrintsAsNotComputed)
{
    // Regression: with no rainfall and the discharges typed, the reports printed the new culvert's
    // Tc of 5.0 min, intensities of 0.0 in/hr and peaks of 0.0 cfs (TR-55: a curve number, area,
    // rainfall and runoff of 0.0) as results.
    column(C::DISCHARGEVAL) = "CRM";
    column(C::DESIGNDISCHARGE) = "150.0";
    column(C::DSTORMFREQ) = "25";
    write_rational_report(sheet, in);
    EXPECT_EQ(sheet.text("I40"), "not computed");
    for (const char* row : {"D42", "D44"}) EXPECT_EQ(sheet.text(row), "not computed") << row;
    for (const char* empty : {"E42", "I42", "E44", "I44"}) EXPECT_TRUE(sheet.empty(empty)) << empty;
    EXPECT_EQ(sheet.text("F47"), "typed");

    column(C::DISCHARGEVAL) = "CTR";
    column(C::TC) = "0.1";
    for (const C runoff : {C::CFRD0, C::CFRD1, C::CFRD2, C::CFRD3, C::CFRD4, C::CFRD5}) column(runoff) = "0.0";
    write_tr55_report(tr55, in);
    for (const char* c : {"F13", "F14", "F15", "D18", "D20", "I33", "D37"}) EXPECT_EQ(tr55.text(c), "not computed") << c;
    for (const char* empty : {"G13", "G14", "E18", "E20", "E37"}) EXPECT_TRUE(tr55.empty(empty)) << empty;
    EXPECT_EQ(tr55.number("C16"), 0);  // no pond is a figure
    EXPECT_EQ(tr55.text("F40"), "typed");

    // Only the 100-year storm computed: its figures print, the others stay blank.
    column(C::RI5) = "9.1";
    column(C::DIS5) = "602.51";
    TemplateSheet some(tr55_report_layout());
    write_tr55_report(some, in);
    EXPECT_EQ(some.number("I18"), 9.1);
    EXPECT_EQ(some.number("I37"), 602.51);
    EXPECT_TRUE(some.empty("D18"));
    EXPECT_TRUE(some.empty("D37"));
    EXPECT_EQ(some.number("I33"), 0.1);  // the Tc the peak was computed with
}

TEST_F(DrainageReportTest, ComputedZeroRunoffAndPeaksPrintAsComputed)
{
    // Regression: a TR-55 storm whose rainfall is at or below the initial abstraction has a
    // runoff and peak of 0.00; the report printed them blank, and a row of six such storms
    // "not computed", as if the method had not run.
    column(C::DISCHARGEVAL) = "CTR";
    column(C::DRAIN_AREA) = "0.52";
    column(C::RCN_CA) = "40";  // S = 15 in, Ia = 3.0 in
    column(C::TC) = "1.2";
    const std::array<C, 6> rain{C::RI0, C::RI1, C::RI2, C::RI3, C::RI4, C::RI5};
    const std::array<C, 6> runoff{C::CFRD0, C::CFRD1, C::CFRD2, C::CFRD3, C::CFRD4, C::CFRD5};
    const std::array<C, 6> peak{C::DIS0, C::DIS1, C::DIS2, C::DIS3, C::DIS4, C::DIS5};
    struct Storm {
        const char *rain, *runoff, *peak;
    };
    // The 2- and 5-year depths lie below Ia; the 100-year storm has no rainfall in the data
    // (the computation leaves its figures empty); the others computed.
    const Storm storms[] = {{"2.5", "0.00", "0.00"}, {"2.9", "0.00", "0.00"}, {"3.3", "0.01", "0.57"},
                            {"4.0", "0.07", "4.23"}, {"4.6", "0.16", "9.82"}, {"", "", ""}};
    for (std::size_t k = 0; k < 6; ++k) {
        column(rain[k]) = storms[k].rain;
        column(runoff[k]) = storms[k].runoff;
        column(peak[k]) = storms[k].peak;
    }
    column(C::CHECKQ) = "0.00";  // the 2-year storm's, as the pick takes it
    write_tr55_report(tr55, in);
    EXPECT_EQ(tr55.text("F42"), "TR-55");  // the method's own 0.00, not "no discharge"
    const auto computed_zero = [](const TemplateSheet& sheet, const std::string& at) {
        return sheet.is_number(at) && sheet.number(at) == 0 && sheet.number_format(at) == "0.00";
    };
    for (const char* zero : {"D20", "E20", "D37", "E37"}) EXPECT_TRUE(computed_zero(tr55, zero)) << zero;
    EXPECT_EQ(tr55.number("F37"), 0.57);
    for (const char* none : {"I18", "I20", "I37"}) EXPECT_TRUE(tr55.empty(none)) << none;
    EXPECT_EQ(tr55.number("I33"), 1.2);

    // Six storms all below Ia: a row of 0.00, never "not computed".
    for (std::size_t k = 0; k < 6; ++k) {
        column(rain[k]) = "2.0";
        column(runoff[k]) = column(peak[k]) = "0.00";
    }
    TemplateSheet dry(tr55_report_layout());
    write_tr55_report(dry, in);
    for (char c = 'D'; c <= 'I'; ++c)
        for (int row : {20, 37}) EXPECT_TRUE(computed_zero(dry, cell(c, row))) << c << row;

    // The row as cleared ("0.0"), or a figure without its storm's rainfall, was not computed.
    for (std::size_t k = 0; k < 6; ++k) column(peak[k]) = "0.0";
    column(runoff[0]) = "0.00";
    column(rain[0]) = "";
    TemplateSheet cleared(tr55_report_layout());
    write_tr55_report(cleared, in);
    EXPECT_EQ(cleared.text("D37"), "not computed");
    EXPECT_TRUE(cleared.empty("D20"));
    EXPECT_TRUE(computed_zero(cleared, "E20"));
}

}  // namespace reports
