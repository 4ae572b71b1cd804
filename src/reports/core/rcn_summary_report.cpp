/*
 * Fills the curve-number summary sheet in one pass: unit labels, room for surplus lines, the
 * project header, the land-use lines, then the totals. The count of inserted rows is fixed before
 * any line is written and also places the totals.
 */
#include "reports/core/rcn_summary_report.h"

#include "reports/core/layouts/rcn_summary_layout.h"
#include "reports/core/template_layout.h"

#include <algorithm>

namespace reports {

namespace rs = rcn_summary;

namespace {

std::string cell(std::string_view column, int row) { return std::string(column) + std::to_string(row); }

}  // namespace

void write_rcn_summary_report(xlsx::Sheet& sheet, const RcnSummaryInput& input)
{
    // Unit labels and extra line rows first: the rows inserted push the totals down.
    write_unit_labels(sheet, rcn_summary_layout(), input.project.unit_system);
    // Never below the template's own line rows, so a short list still overwrites the unused ones
    // with empty text.
    const int line_count = std::max<int>(rs::kLineRows, static_cast<int>(input.lines.size()));
    const int extra = line_count - rs::kLineRows;
    // With 25 lines, extra is 3 and the rows go in at 11 + 22 = 33, just below the last line row.
    if (extra > 0) sheet.insert_rows(rs::kFirstLineRow + rs::kLineRows, extra);

    const auto& p = input.project;
    sheet.set_text(rs::kProjectNameCell, p.name);
    sheet.set_text(rs::kStateCell, p.state);
    sheet.set_text(rs::kCulvertCell, input.Culvert_Number);
    sheet.set_text(rs::kCountyCell, p.county);
    // Before the NOAA era only the label is cleared; a station name still stored in the project is
    // not written.
    if (is_noaa_era(p)) sheet.set_text(rs::kNoaaStationCell, p.noaa_station);
    else sheet.clear(rs::kNoaaLabelCell);
    sheet.set_text(rs::kLocationCell, p.location);
    sheet.set_text(rs::kDesignerCell, p.designer);
    sheet.set_date(rs::kDateCell, input.today.year, input.today.month, input.today.day);
    sheet.set_text(rs::kUnitSystemCell, p.unit_system);

    // A named constant rather than a temporary, so both branches of the choice below bind by
    // reference and no line is copied.
    static const hydrology::RcnSummaryLine kEmptyLine;
    for (int i = 0; i < line_count; ++i) {
        const auto& line = i < static_cast<int>(input.lines.size()) ? input.lines[std::size_t(i)] : kEmptyLine;
        const int row = rs::kFirstLineRow + i;
        sheet.set_text(cell(rs::kCoverColumn, row), line.cover);
        sheet.set_text(cell(rs::kSoilGroupColumn, row), line.hsg);
        sheet.set_auto(cell(rs::kCurveNumberColumn, row), line.rcn);
        sheet.set_auto(cell(rs::kAreaColumn, row), line.area);
    }
    // Both totals are the input's texts, not sums of the lines written above.
    const int totals = rs::kTotalsRow + extra;
    sheet.set_auto(cell(rs::kCurveNumberColumn, totals), input.wt_RCN);
    sheet.set_auto(cell(rs::kAreaColumn, totals), input.TotalAREA);
}

}  // namespace reports
