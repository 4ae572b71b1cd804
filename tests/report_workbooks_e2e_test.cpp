// The report workbooks as a spreadsheet program shows them: the writers fill the generated
// templates (culvert, broken-back, multiple-culvert and metric culvert reports, Rational Method,
// TR-55, outlet protection, curve-number summary), the layer saves them, one LibreOffice run
// (headless, a profile of its own) converts them all to CSV with every cell as shown, and
// python3-openpyxl reads the types of their cells back. Fails when soffice is not installed.
//
// Each report to convert is a row of reports_to_convert(): how to fill it and what its cells
// must show.

#include "engine/core/result_boxes.h"
#include "input/core/new_culvert.h"
#include "platform/xlsx/workbook.h"
#include "reports/core/culvert_report.h"
#include "reports/core/outlet_protection_report.h"
#include "reports/core/rational_report.h"
#include "reports/core/rcn_summary_report.h"
#include "reports/core/template_layout.h"
#include "reports/core/tr55_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string program_folder() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

// The cells of a CSV file that LibreOffice wrote, by cell name.
using ShownCells = std::map<std::string, std::string>;

ShownCells read_csv(const std::string& path)
{
    ShownCells cells;
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int row = 1, column = 0;
    std::string field;
    bool quoted = false;
    const auto flush = [&] {
        ++column;
        if (!field.empty()) cells[xlsx::cell_name({row, column})] = field;
        field.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else if (c == '"') quoted = false;
            else field += c;  // a quoted field may hold a line break
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            flush();
        } else if (c == '\n') {
            flush();
            ++row, column = 0;
        } else if (c != '\r') {
            field += c;
        }
    }
    if (column > 0 || !field.empty()) flush();
    return cells;
}

// The text a cell shows, empty when the CSV has none there.
std::string shown(const ShownCells& cells, const std::string& cell)
{
    const auto it = cells.find(cell);
    return it == cells.end() ? std::string() : it->second;
}

energy::BoxTexts riprap_basin_boxes()
{
    return {{"L_Basin", "23.58"}, {"L_Pool", "15.72"}, {"L_Apron", "7.86"}, {"W_Exit", "18.72"},  {"D_Pool", "1.57"},
            {"T_StoneA", "2.40"}, {"T_StoneB", "1.60"}, {"sizeD50", "0.800"}, {"V_Exit", "4.81"}, {"C_Discharge", "84"}};
}

reports::OutletProtectionInput outlet_protection(energy::PrintCommand command, const char* units)
{
    reports::OutletProtectionInput in;
    in.flags = energy::report_flags_for(command);
    in.project.name = "Route 29";
    in.project.unit_system = units;
    in.SizeUnitsPerLength = std::string(units) == "ENGLISH" ? 12 : 1000;
    in.needs = {{"eCulvert_Number", "007"}, {"eDiaRise", std::string(units) == "ENGLISH" ? "36" : "900"},
                {"E_Discharge", "84.0"}, {"outlet_protection", "REQUIRED!"}};
    in.dissipator = riprap_basin_boxes();
    return in;
}

using C = input::CulvertColumn;
using F = input::BarrelField;

reports::ProjectValues project(const char* units)
{
    return {"Route 7 widening", "VA", "Fairfax", "Vienna", "Dulles Airport", "A. Engineer", units, "2.1"};
}

reports::CulvertReportInput culvert(const char* type, const char* units)
{
    reports::CulvertReportInput in;
    in.project = project(units);
    in.record = input::new_culvert_record("1", units);
    in.record[C::CULVERT_NUMBER] = "007";
    in.record[C::CULVERT_TYPE] = type;
    in.record.barrel(F::InletElevation, 0) = "105.0";
    in.record.barrel(F::OutletElevation, 0) = "104.0";
    in.record.barrel(F::Length, 0) = "100";
    in.record[C::DESIGNDISCHARGE] = "100.0";
    in.record[C::CHECKQ] = "40.0";
    in.record[C::MAXQ] = "150.0";
    engine::clear_results(in.results);
    in.results[engine::box_key("elevtw", 0)] = "102.5";
    in.results[engine::box_key("depthtw", 3)] = "2.5";
    in.today = {2026, 12, 17};
    return in;
}

reports::CulvertReportInput broken_back()
{
    reports::CulvertReportInput in = culvert("BBC", "ENGLISH");
    in.broken_back_length = 160;
    return in;
}

reports::CulvertReportInput crossing()
{
    reports::CulvertReportInput in = culvert("MCC", "ENGLISH");
    in.record.barrel(F::Length, 1) = "90";
    in.last_culvert_index = 1;
    return in;
}

reports::DrainageReportInput rational()
{
    reports::DrainageReportInput in{project("ENGLISH"), "007", input::new_culvert_record("1", "ENGLISH"),
                                    {2026, 12, 17}};
    in.record[C::AREABUFSTR1] = "10.5,4.0";
    in.record[C::CBUFSTR1] = "0.30,0.9";
    return in;
}

reports::DrainageReportInput tr55()
{
    reports::DrainageReportInput in = rational();
    in.record[C::RI3] = "6.0";  // TR-55 Example 4-1: the 25-year 24-hour rainfall
    in.record[C::TC] = "1.53";
    return in;
}

struct Report {
    std::string name;  // the workbook's file name, without ".xlsx"
    const reports::TemplateLayout* layout;
    std::function<void(xlsx::Sheet&)> fill;
    std::function<void(const ShownCells&)> check;
    // Cells that python3-openpyxl must read as a text ('s'), a number ('n'), a floating-point
    // number ('f') or a date ('d').
    std::vector<std::pair<std::string, char>> kinds;
};

const std::vector<Report>& reports_to_convert()
{
    static const std::vector<Report> list = {
        {"scc", &reports::culvert_report_layout(),
         [](xlsx::Sheet& s) { reports::write_culvert_report(s, culvert("SCC", "ENGLISH")); },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "B3"), "007");
             EXPECT_EQ(shown(c, "G13"), "0.0100");
             EXPECT_EQ(shown(c, "U13"), "100.00");
             EXPECT_EQ(shown(c, "V2"), "12/17/2026");
             EXPECT_EQ(shown(c, "F20"), "100.0");
             EXPECT_EQ(shown(c, "P3"), "ENGLISH");
             EXPECT_EQ(shown(c, "V12"), "fps");
         },
         {{"B3", 's'}, {"G13", 'f'}, {"U13", 'n'}}},
        {"bbc", &reports::culvert_report_layout(),
         [](xlsx::Sheet& s) { reports::write_culvert_report(s, broken_back()); },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "B15"), "Broken Back Culvert");
             EXPECT_EQ(shown(c, "G12"), "160.00");
             EXPECT_EQ(shown(c, "G13"), "0.0063");
         },
         {}},
        {"mcc", &reports::culvert_report_mcc_layout(),
         [](xlsx::Sheet& s) { reports::write_culvert_report(s, crossing()); },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "B15"), "Multiple Non-Conforming");
             EXPECT_EQ(shown(c, "A27"), "2");
             EXPECT_EQ(shown(c, "D21"), "90");
         },
         {}},
        {"metric", &reports::culvert_report_layout(),
         [](xlsx::Sheet& s) { reports::write_culvert_report(s, culvert("SCC", "METRIC")); },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "P3"), "METRIC");
             EXPECT_EQ(shown(c, "V12"), "m/s");
             EXPECT_EQ(shown(c, "H10"), "m");
             // No English unit in a metric report.
             for (const auto& [cell, text] : c) EXPECT_TRUE(text != "ft" && text != "cfs" && text != "fps") << cell;
         },
         {{"B3", 's'}, {"G13", 'f'}, {"U13", 'n'}}},
        {"rational", &reports::rational_report_layout(),
         [](xlsx::Sheet& s) { reports::write_rational_report(s, rational()); },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "B3"), "007");
             EXPECT_EQ(shown(c, "G12"), "0.30");
             EXPECT_EQ(shown(c, "I2"), "12/17/2026");
         },
         {}},
        {"tr55", &reports::tr55_report_layout(), [](xlsx::Sheet& s) { reports::write_tr55_report(s, tr55()); },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "G18"), "6.0");
             EXPECT_EQ(shown(c, "I33"), "1.53");
         },
         {}},
        {"outlet_all_english", &reports::outlet_protection_all_layout(),
         [](xlsx::Sheet& s) { reports::write_outlet_protection_report(s, outlet_protection(energy::PrintCommand::AllMethods, "ENGLISH")); },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "I43"), "0.800");
             EXPECT_EQ(shown(c, "I41"), "2.40");
             EXPECT_EQ(shown(c, "E5"), "007");
             EXPECT_EQ(shown(c, "E6"), "3.00");
             EXPECT_EQ(shown(c, "J43"), "ft");
         },
         {{"E5", 's'}, {"G11", 's'}, {"I43", 'n'}, {"E6", 'n'}, {"E7", 'n'}}},
        {"outlet_riprap_metric", &reports::outlet_protection_layout(),
         [](xlsx::Sheet& s) { reports::write_outlet_protection_report(s, outlet_protection(energy::PrintCommand::RiprapBasin, "METRIC")); },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "E6"), "0.900");
             EXPECT_EQ(shown(c, "I25"), "0.800");  // the riprap block moved up under the header
             EXPECT_EQ(shown(c, "J3"), "METRIC");
             int metres = 0;
             for (const auto& [cell, text] : c) {
                 EXPECT_NE(text, "ft") << cell;
                 EXPECT_NE(text, "cfs") << cell;
                 metres += text == "m" ? 1 : 0;
             }
             EXPECT_GT(metres, 0);
         },
         {{"E5", 's'}, {"I25", 'n'}}},
        {"rcn_summary", &reports::rcn_summary_layout(),
         [](xlsx::Sheet& s) {
             reports::RcnSummaryInput in;
             in.project.name = "Route 29";
             in.project.unit_system = "ENGLISH";
             in.project.major_release = "2.1";
             in.Culvert_Number = "007";
             in.lines = {{"Meadow, good", "B", "58", "10.00"}, {"Woods, fair", "C", "73", "2.50"}};
             in.wt_RCN = "61";
             in.TotalAREA = "12.5";
             in.today = {2024, 2, 29};
             reports::write_rcn_summary_report(s, in);
         },
         [](const ShownCells& c) {
             EXPECT_EQ(shown(c, "F2"), "02/29/2024");
             EXPECT_EQ(shown(c, "B3"), "007");
             EXPECT_EQ(shown(c, "E11"), "10.00");
             EXPECT_EQ(shown(c, "E12"), "2.50");
             EXPECT_EQ(shown(c, "D36"), "61");
         },
         {{"B3", 's'}, {"C11", 's'}, {"D11", 'n'}, {"E36", 'n'}, {"F2", 'd'}}},
    };
    return list;
}

std::string find_soffice()
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / "soffice";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// Reads each workbook with python3-openpyxl (Debian's interpreter, which has it) and checks the
// kind of the listed cells: arguments "<file>|<cell>|<s, n, f or d>".
constexpr const char* kOpenpyxlCheck = R"(
import datetime, sys
import openpyxl
faults = []
books = {}
for arg in sys.argv[1:]:
    path, cell, kind = arg.split("|")
    if path not in books:
        books[path] = openpyxl.load_workbook(path)
    value = books[path].worksheets[0][cell].value  # the sheet the writers fill
    number = isinstance(value, (int, float)) and not isinstance(value, bool)
    ok = {"s": isinstance(value, str), "n": number, "f": number and isinstance(value, float),
          "d": isinstance(value, datetime.datetime)}[kind]
    if not ok:
        faults.append(f"{path} {cell}: {value!r} is not of kind {kind}")
print("\n".join(faults))
sys.exit(1 if faults else 0)
)";

std::string python()
{
    return ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

}  // namespace

TEST(ReportWorkbooks, LibreOfficeShowsTheCellsAsWritten)
{
    const std::string soffice = find_soffice();
    ASSERT_FALSE(soffice.empty()) << "soffice (libreoffice-calc-nogui) is not installed";

    std::string pattern = (fs::temp_directory_path() / "report_e2e_XXXXXX").string();
    const fs::path dir = ::mkdtemp(pattern.data());
    std::vector<std::string> files;
    for (const auto& r : reports_to_convert()) {
        common::Outcome outcome = common::Outcome::success();
        auto book = xlsx::Workbook::open(program_folder() + "/" + std::string(r.layout->file_name), outcome);
        ASSERT_TRUE(book) << outcome.message();
        r.fill(book->first_sheet());
        const std::string path = (dir / (r.name + ".xlsx")).string();
        ASSERT_TRUE(book->save_as(path).ok());
        files.push_back(path);
    }

    // One run for all workbooks; cells exported as shown, UTF-8, comma separated.
    std::string command = "timeout 150 " + quoted(soffice) + " --headless --norestore -env:UserInstallation=file://" +
                          (dir / "profile").string() +
                          " --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false'"
                          " --outdir " + quoted(dir.string());
    for (const auto& f : files) command += " " + quoted(f);
    command += " > " + quoted((dir / "soffice.log").string()) + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << command;

    for (const auto& r : reports_to_convert()) {
        SCOPED_TRACE(r.name);
        const fs::path csv = dir / (r.name + ".csv");
        ASSERT_TRUE(fs::exists(csv)) << "no CSV for " << r.name;
        const ShownCells cells = read_csv(csv.string());
        r.check(cells);
    }

    // The same workbooks through python3-openpyxl: identifiers are texts, quantities numbers.
    std::ofstream(dir / "check.py") << kOpenpyxlCheck;
    std::string check = python() + " " + quoted((dir / "check.py").string());
    for (const auto& r : reports_to_convert())
        for (const auto& [cell, kind] : r.kinds)
            check += " " + quoted((dir / (r.name + ".xlsx")).string() + "|" + cell + "|" + kind);
    check += " > " + quoted((dir / "openpyxl.log").string()) + " 2>&1";
    const int python_status = std::system(check.c_str());
    std::ifstream log(dir / "openpyxl.log");
    const std::string log_text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_EQ(python_status, 0) << log_text;

    std::error_code ec;
    fs::remove_all(dir, ec);
}
