// The report workbooks as a spreadsheet program shows them: the writers fill the generated
// templates, the layer saves them, and one LibreOffice run (headless, a profile of its own)
// converts them all to CSV with every cell as shown. Fails when soffice is not installed.
//
// Each report to convert is a row of kReports: how to fill it and what its cells must show.

#include "platform/xlsx/workbook.h"
#include "reports/core/outlet_protection_report.h"
#include "reports/core/rcn_summary_report.h"
#include "reports/core/template_layout.h"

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
    std::ifstream in(path);
    std::string line;
    int row = 0;
    while (std::getline(in, line)) {
        ++row;
        int column = 0;
        std::string field;
        bool quoted = false;
        auto flush = [&] {
            ++column;
            if (!field.empty()) cells[xlsx::cell_name({row, column})] = field;
            field.clear();
        };
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (quoted) {
                if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') field += '"', ++i;
                else if (c == '"') quoted = false;
                else field += c;
            } else if (c == '"') {
                quoted = true;
            } else if (c == ',') {
                flush();
            } else {
                field += c;
            }
        }
        flush();
    }
    return cells;
}

reports::BoxTexts riprap_basin_boxes()
{
    return {{"L_Basin", "23.58"}, {"L_Pool", "15.72"}, {"L_Apron", "7.86"}, {"W_Exit", "18.72"},  {"D_Pool", "1.57"},
            {"T_StoneA", "2.40"}, {"T_StoneB", "1.60"}, {"sizeD50", "0.800"}, {"V_Exit", "4.81"}, {"C_Discharge", "84"}};
}

reports::OutletProtectionInput outlet_protection(const char* command, const char* units)
{
    reports::OutletProtectionInput in;
    in.flags = reports::outlet_protection_flags(command);
    in.project.name = "Route 29";
    in.project.unit_system = units;
    in.SizeUnitsPerLength = std::string(units) == "ENGLISH" ? 12 : 1000;
    in.needs = {{"eCulvert_Number", "007"}, {"eDiaRise", std::string(units) == "ENGLISH" ? "36" : "900"},
                {"E_Discharge", "84.0"}, {"outlet_protection", "REQUIRED!"}};
    in.dissipator = riprap_basin_boxes();
    return in;
}

struct Report {
    std::string name;  // the workbook's file name, without ".xlsx"
    const reports::TemplateLayout* layout;
    std::function<void(xlsx::Sheet&)> fill;
    std::function<void(const ShownCells&)> check;
    // Cells that python3-openpyxl must read as a text ('s'), a number ('n') or a date ('d').
    std::vector<std::pair<std::string, char>> kinds;
};

const std::vector<Report>& reports_to_convert()
{
    static const std::vector<Report> list = {
        {"outlet_all_english", &reports::outlet_protection_all_layout(),
         [](xlsx::Sheet& s) { reports::write_outlet_protection_report(s, outlet_protection("Cmdresults", "ENGLISH")); },
         [](const ShownCells& c) {
             EXPECT_EQ(c.at("I43"), "0.800");
             EXPECT_EQ(c.at("I41"), "2.40");
             EXPECT_EQ(c.at("E5"), "007");
             EXPECT_EQ(c.at("E6"), "3");
             EXPECT_EQ(c.at("J43"), "ft");
         },
         {{"E5", 's'}, {"G11", 's'}, {"I43", 'n'}, {"E6", 'n'}, {"E7", 'n'}}},
        {"outlet_riprap_metric", &reports::outlet_protection_layout(),
         [](xlsx::Sheet& s) { reports::write_outlet_protection_report(s, outlet_protection("cmdriprap", "METRIC")); },
         [](const ShownCells& c) {
             EXPECT_EQ(c.at("E6"), "0.9");
             EXPECT_EQ(c.at("I25"), "0.800");  // the riprap block moved up under the header
             EXPECT_EQ(c.at("J3"), "METRIC");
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
             EXPECT_EQ(c.at("F2"), "02/29/2024");
             EXPECT_EQ(c.at("B3"), "007");
             EXPECT_EQ(c.at("E11"), "10.00");
             EXPECT_EQ(c.at("E12"), "2.50");
             EXPECT_EQ(c.at("D36"), "61");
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
// kind of the listed cells: arguments "<file>|<cell>|<s, n or d>".
constexpr const char* kOpenpyxlCheck = R"(
import datetime, sys
import openpyxl
faults = []
books = {}
for arg in sys.argv[1:]:
    path, cell, kind = arg.split("|")
    if path not in books:
        books[path] = openpyxl.load_workbook(path)
    value = books[path].active[cell].value
    ok = {"s": isinstance(value, str), "n": isinstance(value, (int, float)) and not isinstance(value, bool),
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
