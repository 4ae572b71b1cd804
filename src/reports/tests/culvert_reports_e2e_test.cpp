// The culvert, Rational Method and TR-55 reports as a spreadsheet program shows them: six
// workbooks written on the generated templates, converted to CSV by LibreOffice in one run,
// and read back by openpyxl for the types of their cells.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <map>
#include <string>
#include <vector>

#include "engine/core/result_boxes.h"
#include "input/core/new_culvert.h"
#include "platform/xlsx/workbook.h"
#include "reports/core/culvert_report.h"
#include "reports/core/rational_report.h"
#include "reports/core/tr55_report.h"
#include "support/temp_dir.h"

namespace reports {
namespace {

using C = input::CulvertColumn;
using F = input::BarrelField;

// A CSV of LibreOffice's export: rows of fields, quoted where they hold a comma or a quote.
using Csv = std::vector<std::vector<std::string>>;

Csv read_csv(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const std::string text = file.readAll().toStdString();
    Csv rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(field), field.clear();
        } else if (c == '\n') {
            rows.back().push_back(field), field.clear();
            rows.emplace_back();
        } else if (c != '\r') {
            field += c;
        }
    }
    return rows;
}

// The text a cell shows ("B3"), empty when the CSV does not reach it.
std::string shown(const Csv& csv, std::string_view cell)
{
    const auto ref = xlsx::parse_cell(cell);
    if (!ref || ref->row > int(csv.size())) return {};
    const auto& row = csv[std::size_t(ref->row - 1)];
    return ref->column > int(row.size()) ? std::string() : row[std::size_t(ref->column - 1)];
}

ProjectValues project(const char* units)
{
    return {"Route 7 widening", "VA", "Fairfax", "Vienna", "Dulles Airport", "A. Engineer", units, "2.1"};
}

CulvertReportInput culvert(const char* type, const char* units)
{
    CulvertReportInput in;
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

TEST(CulvertReportsE2e, SpreadsheetProgramShowsTheReportsAsWritten)
{
    testing_support::TempDir dir;
    const QString program = testing_support::runtime_dir();

    struct Report {
        const char* name;
        const TemplateLayout* layout;
        std::function<void(xlsx::Sheet&)> write;
    };
    CulvertReportInput broken_back = culvert("BBC", "ENGLISH");
    broken_back.broken_back_length = 160;
    CulvertReportInput crossing = culvert("MCC", "ENGLISH");
    crossing.record.barrel(F::Length, 1) = "90";
    crossing.last_culvert_index = 1;
    DrainageReportInput rational{project("ENGLISH"), "007", input::new_culvert_record("1", "ENGLISH"), {2026, 12, 17}};
    rational.record[C::AREABUFSTR1] = "10.5,4.0";
    rational.record[C::CBUFSTR1] = "0.30,0.9";
    DrainageReportInput tr55 = rational;
    tr55.record[C::RI3] = "6.0";  // TR-55 Example 4-1: the 25-year 24-hour rainfall
    tr55.record[C::TC] = "1.53";
    const Report reports[] = {
        {"scc", &culvert_report_layout(), [](xlsx::Sheet& s) { write_culvert_report(s, culvert("SCC", "ENGLISH")); }},
        {"bbc", &culvert_report_layout(), [&](xlsx::Sheet& s) { write_culvert_report(s, broken_back); }},
        {"mcc", &culvert_report_mcc_layout(), [&](xlsx::Sheet& s) { write_culvert_report(s, crossing); }},
        {"metric", &culvert_report_layout(), [](xlsx::Sheet& s) { write_culvert_report(s, culvert("SCC", "METRIC")); }},
        {"rational", &rational_report_layout(), [&](xlsx::Sheet& s) { write_rational_report(s, rational); }},
        {"tr55", &tr55_report_layout(), [&](xlsx::Sheet& s) { write_tr55_report(s, tr55); }},
    };
    QStringList files;
    for (const Report& r : reports) {
        common::Outcome opened = common::Outcome::success();
        const std::string template_path = program.toStdString() + "/" + std::string(r.layout->file_name);
        auto book = xlsx::Workbook::open(template_path, opened);
        ASSERT_TRUE(book) << opened.message();
        r.write(book->first_sheet());
        files << dir.path(QString(r.name) + ".xlsx");
        ASSERT_TRUE(book->save_as(files.back().toStdString()));
    }

    // One LibreOffice run with a profile of its own, bounded in time; the CSV filter's last option
    // saves each cell as shown, in its number format.
    QProcess office;
    office.setWorkingDirectory(dir.root());
    office.start("soffice", QStringList{"-env:UserInstallation=file://" + dir.path("profile"), "--headless",
                                        "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true", "--outdir", dir.path("csv")} + files);
    ASSERT_TRUE(office.waitForStarted(30000)) << "soffice could not be started";
    ASSERT_TRUE(office.waitForFinished(150000)) << "soffice did not finish";
    std::map<std::string, Csv> csv;
    for (const Report& r : reports) csv[r.name] = read_csv(dir.path(QString("csv/") + r.name + ".csv"));

    EXPECT_EQ(shown(csv["scc"], "B3"), "007");
    EXPECT_EQ(shown(csv["scc"], "G13"), "0.01");
    EXPECT_EQ(shown(csv["scc"], "U13"), "100");
    EXPECT_EQ(shown(csv["scc"], "V2"), "12/17/2026");
    EXPECT_EQ(shown(csv["scc"], "F20"), "100.0");
    EXPECT_EQ(shown(csv["scc"], "P3"), "ENGLISH");
    EXPECT_EQ(shown(csv["scc"], "V12"), "fps");
    EXPECT_EQ(shown(csv["bbc"], "B15"), "Broken Back Culvert");
    EXPECT_EQ(shown(csv["bbc"], "G12"), "160");
    EXPECT_EQ(shown(csv["bbc"], "G13"), "0.00625");
    EXPECT_EQ(shown(csv["mcc"], "B15"), "Multiple Non-Conforming");
    EXPECT_EQ(shown(csv["mcc"], "A27"), "2");
    EXPECT_EQ(shown(csv["mcc"], "D21"), "90");
    EXPECT_EQ(shown(csv["metric"], "P3"), "METRIC");
    EXPECT_EQ(shown(csv["metric"], "V12"), "m/s");
    EXPECT_EQ(shown(csv["metric"], "H10"), "m");
    EXPECT_EQ(shown(csv["rational"], "B3"), "007");
    EXPECT_EQ(shown(csv["rational"], "G12"), "0.30");
    EXPECT_EQ(shown(csv["rational"], "I2"), "12/17/2026");
    EXPECT_EQ(shown(csv["tr55"], "G18"), "6.0");
    EXPECT_EQ(shown(csv["tr55"], "I33"), "1.53");
    // No English unit in a metric report.
    for (const auto& row : csv["metric"])
        for (const std::string& field : row) EXPECT_TRUE(field != "ft" && field != "cfs" && field != "fps") << field;

    // The types that a reader of the file sees.
    QProcess python;
    python.start("/usr/bin/python3", QStringList{"-c", R"(
import sys, openpyxl
for path in sys.argv[1:]:
    with open(path, "rb") as f:
        sheet = openpyxl.load_workbook(f).worksheets[0]
    for cell in ("B3", "G13", "U13"):
        print(path.rsplit("/", 1)[1], cell, type(sheet[cell].value).__name__)
)"} + QStringList{files[0], files[3]});
    ASSERT_TRUE(python.waitForFinished(60000));
    const QString types = QString::fromUtf8(python.readAllStandardOutput());
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    for (const char* name : {"scc.xlsx", "metric.xlsx"}) {
        EXPECT_TRUE(types.contains(QString(name) + " B3 str")) << types.toStdString();
        EXPECT_TRUE(types.contains(QString(name) + " G13 float")) << types.toStdString();
        EXPECT_TRUE(types.contains(QString(name) + " U13 float") || types.contains(QString(name) + " U13 int"))
            << types.toStdString();
    }
}

}  // namespace
}  // namespace reports
