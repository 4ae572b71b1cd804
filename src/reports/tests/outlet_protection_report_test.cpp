#include "common/text_map.h"
#include "reports/core/layouts/outlet_protection_layout.h"
#include "reports/core/outlet_protection_report.h"
#include "template_files.h"

#include <gtest/gtest.h>

#include <set>

using energy::BoxTexts;
using reports::OutletProtectionInput;
using xlsx::CellValue;

namespace {

namespace op = reports::outlet_protection;

// Every box of a method gets a text of its own ("duvi 1", "duvi 2", ...), so that each can be
// found wherever the deletions have moved it.
BoxTexts marked_dissipator_boxes()
{
    BoxTexts boxes;
    const char* names[] = {"duvi", "usda", "riprap", "usbr", "contra"};
    for (std::size_t m = 0; m < op::kMethodBlocks.size(); ++m) {
        int i = 0;
        for (const auto& c : op::kMethodBlocks[m].cells)
            boxes[std::string(c.box)] = std::string(names[m]) + " " + std::to_string(++i);
    }
    boxes["C_Discharge"] = "12.345";
    return boxes;
}

OutletProtectionInput english_input(energy::PrintCommand command)
{
    OutletProtectionInput in;
    in.flags = energy::report_flags_for(command);
    in.project.name = "Route 29 Widening";
    in.project.designer = "J. Smith";
    in.project.location = "Albemarle";
    in.project.unit_system = "ENGLISH";
    in.SizeUnitsPerLength = 12;
    in.needs = BoxTexts{{"eCulvert_Number", "007"}, {"eDiaRise", "36"},       {"E_Discharge", "84.0"},
                        {"dn_C", "1.5"},            {"V_C", "14.0"},          {"FR_C", "2.01"},
                        {"velocity2", "9.50"},      {"dn_TW", "0.8"},         {"Bed_Matl", "Boulders"},
                        {"D50bed", "> 0.84"},       {"Velocity_NS", "15.70"}, {"outlet_protection", "REQUIRED!"},
                        {"D16", "0.01"},            {"D84", "0.1"},           {"plindex", "5.0"},
                        {"txt_D", "2.10"},          {"txt_W", "9.40"},        {"txt_L", "15.00"},
                        {"txtLocation", "3.75"}};
    in.dissipator = marked_dissipator_boxes();
    return in;
}

struct Written {
    std::unique_ptr<xlsx::Workbook> book;
    xlsx::Sheet& sheet() { return book->first_sheet(); }
};

Written print(const OutletProtectionInput& in)
{
    const auto& layout = in.flags.PrintAllMethods ? reports::outlet_protection_all_layout()
                                                  : reports::outlet_protection_layout();
    Written w{reports_testing::open_template(layout)};
    reports::write_outlet_protection_report(w.sheet(), in);
    return w;
}

std::string text_of(const CellValue& v)
{
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) return "number " + std::to_string(*d);
    return "";
}

// All texts of the sheet's cells A1:J120 by cell.
std::map<std::string, std::string> sheet_texts(xlsx::Sheet& sheet)
{
    std::map<std::string, std::string> out;
    for (int r = 1; r <= 120; ++r)
        for (int c = 1; c <= 10; ++c) {
            const auto name = xlsx::cell_name({r, c});
            const auto t = text_of(sheet.value(name));
            if (!t.empty()) out[name] = t;
        }
    return out;
}

}  // namespace

TEST(OutletProtectionReport, CommandsSetTheFlagsAndTheTemplate)
{
    const auto all = energy::report_flags_for(energy::PrintCommand::AllMethods);
    EXPECT_TRUE(all.PrintDuvi && all.PrintUsda && all.PrintRiprapBasin && all.PrintUsbrTypeVI &&
                all.PrintContraCosta && all.PrintAllMethods);
    EXPECT_EQ(reports::outlet_protection_template(all), "OUTLETPROTECTION_ALL.xlsr");
    const auto usbr = energy::report_flags_for(energy::PrintCommand::UsbrTypeVI);
    EXPECT_TRUE(usbr.PrintUsbrTypeVI);
    EXPECT_FALSE(usbr.PrintDuvi || usbr.PrintUsda || usbr.PrintRiprapBasin || usbr.PrintContraCosta ||
                 usbr.PrintAllMethods);
    EXPECT_EQ(reports::outlet_protection_template(usbr), "OUTLETPROTECTION.xlsr");
}

TEST(OutletProtectionReport, OneMethodPrintKeepsTheHeaderAndMovesItsBlockUnderIt)
{
    struct Case {
        energy::PrintCommand command;
        const char* method;  // the marker prefix of its boxes
        std::vector<std::pair<std::string, std::string>> cells;  // cell, box
        int footer_row;
    };
    const Case cases[] = {
        {energy::PrintCommand::Duvi, "duvi", {{"E17", "txt_EC"}, {"I17", "txtEC_L"}, {"I19", "txtEC_T"}}, 20},
        {energy::PrintCommand::Usda, "usda", {{"I18", "L_ROP"}, {"I21", "Thickness_Apron"}}, 22},
        {energy::PrintCommand::RiprapBasin, "riprap", {{"I18", "L_Basin"}, {"I25", "sizeD50"}, {"I26", "V_Exit"}}, 27},
        {energy::PrintCommand::UsbrTypeVI, "usbr",
         {{"I17", "txtdE[0]"}, {"I23", "txtVB"}, {"I25", "USBRsize[0]"}, {"I39", "USBRsize[14]"}}, 40},
        {energy::PrintCommand::ContraCosta, "contra",
         {{"I18", "txtdE[1]"}, {"I21", "L2byh2"}, {"I23", "txtLB"}, {"I31", "txtVelocityc"}}, 32},
    };
    auto reference = print(english_input(energy::PrintCommand::AllMethods));
    const auto header = [&] {
        std::map<std::string, std::string> rows;
        for (const auto& [cell, text] : sheet_texts(reference.sheet()))
            if (xlsx::parse_cell(cell)->row <= 15) rows[cell] = text;
        return rows;
    }();
    ASSERT_FALSE(header.empty());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const auto in = english_input(c.command);
        auto w = print(in);
        const auto texts = sheet_texts(w.sheet());
        std::map<std::string, std::string> top;
        for (const auto& [cell, text] : texts)
            if (xlsx::parse_cell(cell)->row <= 15) top[cell] = text;
        EXPECT_EQ(top, header);  // rows 1 to 15 as the all-methods print has them
        for (const auto& [cell, box] : c.cells)
            EXPECT_EQ(text_of(w.sheet().value(cell)), common::text_or_empty(in.dissipator, box)) << cell;
        // Only this method's values are left, and the footer has moved up behind them.
        for (const auto& [cell, text] : texts) {
            for (const char* other : {"duvi ", "usda ", "riprap ", "usbr ", "contra "}) {
                if (std::string_view(other) != std::string(c.method) + " ") {
                    EXPECT_EQ(text.rfind(other, 0), std::string::npos) << cell << " " << text;
                }
            }
        }
        EXPECT_EQ(text_of(w.sheet().value("A" + std::to_string(c.footer_row))),
                  text_of(reference.sheet().value("A100")));
    }
}

TEST(OutletProtectionReport, AllMethodsPrintDeletesNothing)
{
    const auto in = english_input(energy::PrintCommand::AllMethods);
    auto w = print(in);
    for (const auto& block : op::kMethodBlocks)
        for (const auto& c : block.cells)
            EXPECT_EQ(text_of(w.sheet().value(c.cell)), common::text_or_empty(in.dissipator, c.box)) << c.cell;
    EXPECT_EQ(text_of(w.sheet().value("A16")), "DUVI DRAINAGE MANUAL");
    EXPECT_EQ(text_of(w.sheet().value("A79")), "CONTRA COSTA BASIN");
    EXPECT_NE(text_of(w.sheet().value("A100")), "");
    // The check discharge per barrel with two decimals.
    EXPECT_EQ(w.sheet().value("I21"), CellValue(12.35));
    EXPECT_EQ(w.sheet().number_format("I21"), "0.00");
}

TEST(OutletProtectionReport, HeaderAndNeedsBlockKeepIdentifiersAsText)
{
    auto w = print(english_input(energy::PrintCommand::Duvi));
    auto& s = w.sheet();
    EXPECT_EQ(s.value("E5"), CellValue(std::string("007")));
    EXPECT_EQ(s.value("C1"), CellValue(std::string("Route 29 Widening")));
    EXPECT_EQ(s.value("J3"), CellValue(std::string("ENGLISH")));
    EXPECT_EQ(s.value("I8"), CellValue(std::string("Boulders")));
    EXPECT_EQ(s.value("I9"), CellValue(std::string("> 0.84")));
    EXPECT_EQ(s.value("G11"), CellValue(std::string("REQUIRED!")));
    EXPECT_EQ(s.value("E7"), CellValue(84.0));
    EXPECT_EQ(s.number_format("E7"), "0.0");
    EXPECT_EQ(s.value("I15"), CellValue(3.75));
    EXPECT_EQ(s.value("F6"), CellValue(std::string("ft")));
}

TEST(OutletProtectionReport, BarrelSizeInFeetOrMetresAndLeftAloneWhenNotANumber)
{
    struct Case {
        const char* units;
        double size_units;
        const char* rise;
        CellValue e6;
        const char* format = "";  // shown to the hundredth of a foot, to the millimetre
    };
    const Case cases[] = {
        {"ENGLISH", 12, "36", 3.0, "0.00"},
        {"ENGLISH", 12, "37", 3.08, "0.00"},
        {"METRIC", 1000, "900", 0.9, "0.000"},
        {"ENGLISH", 12, "", std::string("marker")},
        {"ENGLISH", 12, "abc", std::string("marker")},
        {"ENGLISH", 0, "36", std::string("marker")},  // no size unit: no value, never inf
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.units) + " " + c.rise);
        auto in = english_input(energy::PrintCommand::Duvi);
        in.project.unit_system = c.units;
        in.SizeUnitsPerLength = c.size_units;
        in.needs["eDiaRise"] = c.rise;
        auto book = reports_testing::open_template(reports::outlet_protection_layout());
        book->first_sheet().set_text("E6", "marker");
        reports::write_outlet_protection_report(book->first_sheet(), in);
        EXPECT_EQ(book->first_sheet().value("E6"), c.e6);
        if (*c.format) {
            EXPECT_EQ(book->first_sheet().number_format("E6"), c.format);
        }
    }
}

// The USDA block printed empty boxes with their units where the method gave no design (its
// coefficients are empty in the shipped data): it says why in words instead.
TEST(OutletProtectionReport, UsdaBlockWithoutADesignSaysWhy)
{
    const std::string why =
        "No USDA coefficients for the 36-in standard diameter: coefficient A1 is empty in the USDA coefficient table.";
    struct Case {
        const char* name;
        energy::PrintCommand command;
        std::string note;
        std::string words;  // empty: the design's captions and units stay
        const char* note_cell;
        const char* first_caption;
    };
    const Case cases[] = {
        {"one method, no coefficients", energy::PrintCommand::Usda, why, "No design by this method. " + why, "A18", "G18"},
        {"all methods, no coefficients", energy::PrintCommand::AllMethods, why, "No design by this method. " + why, "A22",
         "G22"},
        {"printed before the analysis", energy::PrintCommand::Usda, "",
         "No design by this method. The designs had not been computed when the report was printed.", "A18", "G18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto in = english_input(c.command);
        for (const char* box : {"L_ROP", "W_ROP", "D50_size", "Thickness_Apron"}) in.dissipator[box] = "";
        in.dissipator[energy::kUsdaNote] = c.note;
        auto w = print(in);
        EXPECT_EQ(text_of(w.sheet().value(c.note_cell)), c.words);
        const int first = xlsx::parse_cell(c.first_caption)->row;
        for (int row = first; row < first + 4; ++row) {
            EXPECT_EQ(w.sheet().value("G" + std::to_string(row)), CellValue()) << row;
            EXPECT_EQ(w.sheet().value("J" + std::to_string(row)), CellValue()) << row;
        }
        // The check discharge per barrel, from which the method starts, still prints.
        EXPECT_EQ(text_of(w.sheet().value("G" + std::to_string(first - 1))), "Check Discharge per Barrel");
    }

    // A design keeps its captions and units, and no words.
    auto in = english_input(energy::PrintCommand::Usda);
    in.dissipator[energy::kUsdaNote] = why;  // an earlier run's, say: the boxes decide
    auto w = print(in);
    EXPECT_EQ(w.sheet().value("A18"), CellValue());
    EXPECT_EQ(text_of(w.sheet().value("G18")), "Length of Protection");
    EXPECT_EQ(text_of(w.sheet().value("J18")), "ft");
}

TEST(OutletProtectionReport, MetricReportShowsMetricUnitsOnly)
{
    auto in = english_input(energy::PrintCommand::AllMethods);
    in.project.unit_system = "METRIC";
    auto w = print(in);
    const auto texts = sheet_texts(w.sheet());
    for (const auto& [cell, text] : texts) {
        EXPECT_NE(text, "ft") << cell;
        EXPECT_NE(text, "cfs") << cell;
        EXPECT_NE(text, "fps") << cell;
    }
    EXPECT_EQ(text_of(w.sheet().value("F6")), "m");
    EXPECT_EQ(text_of(w.sheet().value("F7")), "cms");
    EXPECT_EQ(text_of(w.sheet().value("J44")), "m/s");
    // The bed's D50 range stands in millimetres in a metric project ("0.5 - 0.25"), not metres.
    EXPECT_EQ(text_of(w.sheet().value("J9")), "mm");
    EXPECT_EQ(text_of(w.sheet().value("J3")), "METRIC");  // shown "Units: METRIC"
}

TEST(OutletProtectionReport, APrintBeforeAnalyzeWritesTheBoxesAsTheyStand)
{
    auto in = english_input(energy::PrintCommand::RiprapBasin);
    in.dissipator = BoxTexts{{"sizeD50", "0.500"}};  // the load fills the stone size only
    auto w = print(in);
    EXPECT_EQ(w.sheet().value("I18"), CellValue());
    EXPECT_EQ(w.sheet().value("I25"), CellValue(0.5));
    EXPECT_EQ(w.sheet().number_format("I25"), "0.000");
}

// Fault: the discharge through the barrels of an overtopped level was printed as
// "Discharge", read as the level's, with nothing to show that the road took part of it;
// and a discharge the barrels carry whole did not say of which level it was.
TEST(OutletProtectionReport, TheDischargeNamesItsLevelAndTheBarrelsShare)
{
    auto in = english_input(energy::PrintCommand::Duvi);
    in.needs["Design_Method"] = "Design";
    in.needs["level_discharge"] = "250.0";
    in.needs["E_Discharge"] = "196.0";
    auto w = print(in);
    auto& s = w.sheet();
    EXPECT_EQ(s.value("A7"), CellValue(std::string("Design Discharge in Barrels")));
    EXPECT_EQ(s.value("E7"), CellValue(196.0));
    EXPECT_EQ(s.value("A11"), CellValue(std::string("Design Level Discharge")));
    EXPECT_EQ(s.value("E11"), CellValue(250.0));
    EXPECT_EQ(s.value("F11"), CellValue(std::string("cfs")));

    // The barrels carry the whole level (the same at one decimal): one discharge, named by its level.
    in.needs["level_discharge"] = "196";
    in.needs["Design_Method"] = "Check";
    auto same = print(in);
    EXPECT_EQ(same.sheet().value("A7"), CellValue(std::string("Check Discharge")));
    for (const char* cell : {"A11", "E11", "F11"}) EXPECT_EQ(same.sheet().value(cell), CellValue()) << cell;
}

// Fault: a crossing's 2-year velocity printed beside culvert 1's figures without saying that it
// was another culvert's outlet (the needs window says so; the paper did not).
TEST(OutletProtectionReport, TheTwoYearVelocitySaysWhoseOutletItIs)
{
    auto in = english_input(energy::PrintCommand::Duvi);
    auto w = print(in);
    EXPECT_EQ(w.sheet().value("G7"), CellValue());  // one culvert: nothing to say
    in.needs["velocity2_outlet"] = "culvert #2's outlet, the fastest";
    auto crossing = print(in);
    EXPECT_EQ(crossing.sheet().value("I5"), CellValue(9.5));
    EXPECT_EQ(crossing.sheet().value("G7"), CellValue(std::string("2-Yr velocity: culvert #2's outlet, the fastest")));
}

// Fault: the plasticity index was left off the report for every bed but clay, and a
// page after the first did not say which culvert it belonged to.
TEST(OutletProtectionReport, ThePlasticityIndexAlwaysAndTheCulvertOnEveryPage)
{
    auto in = english_input(energy::PrintCommand::AllMethods);
    in.needs["plindex"] = "12";
    for (const char* bed : {"Boulders", "Fine Sand", "Clay (PI 5-16)"}) {
        in.needs["Bed_Matl"] = bed;
        auto w = print(in);
        EXPECT_EQ(w.sheet().value("E15"), CellValue(12.0)) << bed;
        // The header rows, which every printed page repeats, name the culvert.
        EXPECT_EQ(w.sheet().value("J2"), CellValue(std::string("007")));
        EXPECT_EQ(w.sheet().number_format("J2"), "\"Culvert No.: \"@");
    }
    EXPECT_EQ(reports::outlet_protection_all_layout().title_rows, "1:3");
}

// Fault: the riprap basin's range warning showed in the window but not on paper, and a
// basin waiting for Analyze had no words in the all-methods report.
TEST(OutletProtectionReport, TheBasinsNotesPrintWithTheirBlocks)
{
    const std::string range = "The pool depth 0.13 m is less than 2 x D50 = 0.49 m.";
    struct Case {
        const char* name;
        energy::PrintCommand command;
        const char* riprap_note;
        const char* contra_note;
        const char* riprap_cell;  // where the riprap basin's note lands; "" for none
        const char* contra_cell;
    };
    const Case cases[] = {
        {"all methods, range warning", energy::PrintCommand::AllMethods, "range", "", "A36", ""},
        {"all methods, both wait", energy::PrintCommand::AllMethods, "wait", "wait", "A36", "A80"},
        {"riprap basin alone", energy::PrintCommand::RiprapBasin, "range", "wait", "A18", ""},
        {"Contra Costa alone", energy::PrintCommand::ContraCosta, "range", "wait", "", "A17"},
        {"no notes", energy::PrintCommand::AllMethods, "", "", "", ""},
    };
    const auto note = [&](std::string_view which) {
        return which == "range" ? range : which == "wait" ? std::string(energy::kWaitsForAnalyze) : std::string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto in = english_input(c.command);
        in.dissipator[energy::kRiprapBasinNote] = note(c.riprap_note);
        in.dissipator[energy::kContraCostaNote] = note(c.contra_note);
        auto w = print(in);
        const auto texts = sheet_texts(w.sheet());
        std::map<std::string, std::string> notes;
        for (const auto& [cell, text] : texts)
            if (text == range || text == energy::kWaitsForAnalyze) notes[cell] = text;
        std::map<std::string, std::string> expected;
        if (*c.riprap_cell) expected[c.riprap_cell] = note(c.riprap_note);
        if (*c.contra_cell) expected[c.contra_cell] = note(c.contra_note);
        EXPECT_EQ(notes, expected);
    }
}
