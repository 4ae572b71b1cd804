#pragma once

// What the Rational Method and TR-55 reports share: the project header and the
// rule that writes a time-of-concentration segment from its packed fields.

#include <span>
#include <string>
#include <vector>

#include "platform/xlsx/workbook.h"
#include "reports/core/rational_report.h"

namespace reports {

// The header cells both reports have: project, state, culvert number, county,
// location, units, designer and date.
void write_drainage_header(xlsx::Sheet& sheet, const DrainageReportInput& input);

// The culvert's design, maximum and check discharges in rows `first_row` to
// `first_row` + 2: the storm (column D), the discharge (E) and its source (F),
// the method ("Rational", "TR-55") when it is the method's figure for that storm
// and "typed" when the engineer typed another, so a typed value is never read as
// the method's. A level with no discharge names no source.
void write_culvert_discharges(xlsx::Sheet& sheet, const culvert::CulvertRecord& record, int first_row);

// One cell of a segment's row: its column, the packed field it shows, and whether
// that field is a description (always text) rather than a quantity.
struct SegmentCell {
    char column;
    int field;
    bool text = false;
    // A slope the window keeps as a ratio (ft/ft, m/m), printed in percent as the other
    // segments' slopes are, so the column has one unit.
    bool ratio_in_percent = false;
};

// The places of a slope printed in percent from a ratio kept with four: none are lost.
inline constexpr int kPercentSlopeDecimals = 2;

struct Segment {
    int row;
    int travel_time_field;
    std::span<const SegmentCell> cells;
};

// Writes a segment's row unless its packed column is empty or its travel time reads as 0 (an
// unticked segment). An empty or non-numeric travel time still writes the row; a field the
// packed column does not have leaves its cell as the template has it.
void write_tc_segment(xlsx::Sheet& sheet, const Segment& segment, const std::string& packed,
                      const std::vector<std::string>& fields);

}  // namespace reports
