#pragma once

// The curve-number summary report: the project header and the land-use lines of the summary
// window with their totals, written onto the sheet of TR55_RCN_SUMMARY.xlsr.

#include "hydrology/core/tr55_summary.h"
#include "platform/xlsx/workbook.h"
#include "reports/core/box_texts.h"
#include "reports/core/report_values.h"

#include <string>
#include <vector>

namespace reports {

// The window's 22 lines.
inline constexpr int kRcnSummaryWindowLines = 22;

struct RcnSummaryInput {
    ProjectValues project;
    std::string Culvert_Number;          // of the culvert input window
    std::vector<hydrology::RcnSummaryLine> lines;  // every line the window holds, as it shows them
    std::string wt_RCN;                  // weighted curve number, as shown
    std::string TotalAREA;               // total area, as shown
    ReportDate today;
};

// Fills the sheet. The template's 22 line rows (11 to 32) are all written, empty text for lines
// the window leaves empty; each line beyond the 22nd gets a row inserted after the last line row,
// so the totals move down with it.
void write_rcn_summary_report(xlsx::Sheet& sheet, const RcnSummaryInput& input);

}  // namespace reports
