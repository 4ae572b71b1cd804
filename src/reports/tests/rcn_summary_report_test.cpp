#include "reports/core/rcn_summary_report.h"
#include "template_files.h"

#include <gtest/gtest.h>

using reports::RcnSummaryInput;
using hydrology::RcnSummaryLine;
using xlsx::CellValue;

namespace {

RcnSummaryInput summary(int lines, const std::string& release)
{
    RcnSummaryInput in;
    in.project.name = "Route 29";
    in.project.state = "VIRGINIA";
    in.project.county = "Albemarle";
    in.project.location = "Ivy";
    in.project.designer = "J. Smith";
    in.project.noaa_station = "Charlottesville 2W";
    in.project.major_release = release;
    in.project.unit_system = "ENGLISH";
    in.Culvert_Number = "007";
    for (int i = 0; i < lines; ++i)
        in.lines.push_back({"Meadow, good " + std::to_string(i + 1), "B", "58", std::to_string(i + 1) + ".50"});
    in.wt_RCN = "61";
    in.TotalAREA = "12.5";
    in.today = {2024, 2, 29};
    return in;
}

std::unique_ptr<xlsx::Workbook> write(const RcnSummaryInput& in, bool mark_line_rows = false)
{
    auto book = reports_testing::open_template(reports::rcn_summary_layout());
    if (mark_line_rows)  // proves that the writer empties the line rows it has no line for
        for (int r = 11; r <= 32; ++r)
            for (const char* col : {"B", "C", "D", "E"}) book->first_sheet().set_text(col + std::to_string(r), "x");
    reports::write_rcn_summary_report(book->first_sheet(), in);
    return book;
}

}  // namespace

TEST(RcnSummaryReport, ReleaseDecidesBetweenStationAndAnEmptyLabel)
{
    auto noaa = write(summary(1, "2.1"));
    EXPECT_EQ(noaa->first_sheet().value("B4"), CellValue(std::string("Charlottesville 2W")));
    EXPECT_EQ(noaa->first_sheet().value("A4"), CellValue(std::string("NOAA Station:")));
    auto county = write(summary(1, "2.0"));
    EXPECT_EQ(county->first_sheet().value("A4"), CellValue());
    EXPECT_EQ(county->first_sheet().value("B4"), CellValue());
}

TEST(RcnSummaryReport, HeaderCellsAndTodaysDate)
{
    auto book = write(summary(1, "2.1"));
    auto& s = book->first_sheet();
    EXPECT_EQ(s.value("B3"), CellValue(std::string("007")));
    EXPECT_EQ(s.value("B1"), CellValue(std::string("Route 29")));
    EXPECT_EQ(s.value("D2"), CellValue(std::string("Albemarle")));
    EXPECT_EQ(s.value("C1"), CellValue(std::string("J. Smith")));  // C1:F1
    EXPECT_EQ(s.value("F2"), CellValue(45351.0));
    EXPECT_EQ(s.number_format("F2"), "mm/dd/yyyy");
    EXPECT_EQ(s.value("F6"), CellValue(std::string("ENGLISH")));
    EXPECT_EQ(s.value("F10"), CellValue(std::string("Ac")));
}

TEST(RcnSummaryReport, ThreeLinesFillTheirRowsAndEmptyTheRest)
{
    auto book = write(summary(3, "2.1"), true);
    auto& s = book->first_sheet();
    EXPECT_EQ(s.value("B11"), CellValue(std::string("Meadow, good 1")));
    EXPECT_EQ(s.value("C13"), CellValue(std::string("B")));
    EXPECT_EQ(s.value("D13"), CellValue(58.0));
    EXPECT_EQ(s.value("E13"), CellValue(3.5));
    EXPECT_EQ(s.number_format("E13"), "0.00");
    for (int r = 14; r <= 32; ++r)
        for (const char* col : {"B", "C", "D", "E"}) EXPECT_EQ(s.value(col + std::to_string(r)), CellValue()) << col << r;
    EXPECT_EQ(s.value("D36"), CellValue(61.0));
    EXPECT_EQ(s.value("E36"), CellValue(12.5));
}

TEST(RcnSummaryReport, MoreLinesThanRowsInsertRowsAndMoveTheTotals)
{
    auto book = write(summary(25, "2.1"));
    auto& s = book->first_sheet();
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(s.value("B" + std::to_string(11 + i)), CellValue("Meadow, good " + std::to_string(i + 1)));
    EXPECT_EQ(s.value("D39"), CellValue(61.0));
    EXPECT_EQ(s.value("E39"), CellValue(12.5));
    EXPECT_EQ(s.value("B39"), CellValue(std::string("TOTALS")));
    EXPECT_EQ(s.value("F39"), CellValue(std::string("Ac")));
    EXPECT_EQ(s.value("D36"), CellValue());
}
