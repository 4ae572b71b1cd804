#pragma once

// The curve-number summary report: the project header and the land-use lines of the summary
// window with their totals, written onto the sheet of TR55_RCN_SUMMARY.xlsr.

#include "platform/xlsx/workbook.h"
#include "reports/core/box_texts.h"
#include "reports/core/report_values.h"

#include <string>
#include <vector>

namespace reports {

// One line of the summary window, as its four boxes show it.
struct RcnSummaryLine {
    std::string SUMCOVER;  // cover description and hydrologic condition
    std::string SUMHSG;    // hydrologic soil group
    std::string SUMRCN;    // curve number
    std::string SUMAREA;   // area
};

// The window's 22 lines.
inline constexpr int kRcnSummaryWindowLines = 22;

struct RcnSummaryInput {
    ProjectValues project;
    std::string Culvert_Number;          // of the culvert input window
    std::vector<RcnSummaryLine> lines;   // every line the window holds, empty ones included
    std::string wt_RCN;                  // weighted curve number, as shown
    std::string TotalAREA;               // total area, as shown
    ReportDate today;
};

// Fills the sheet. The template's 22 line rows (11 to 32) are all written, empty text for lines
// the window leaves empty; each line beyond the 22nd gets a row inserted after the last line row,
// so the totals move down with it.
void write_rcn_summary_report(xlsx::Sheet& sheet, const RcnSummaryInput& input);

}  // namespace reports
