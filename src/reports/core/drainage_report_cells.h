#pragma once

// What the Rational Method and TR-55 reports share: the project header and the
// rule that writes a time-of-concentration segment from its packed fields.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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

// What a report prints in place of a figure the method did not compute.
inline constexpr std::string_view kNotComputed = "not computed";

// Whether a stored input figure of the method (an area, a curve number, a rainfall, an
// intensity) was computed: a number above 0. The hydrology windows keep 0.0, or nothing, for a
// figure they did not compute, and none of these figures is 0 when computed. A runoff or a peak
// can be (storm_result_computed).
bool method_computed(std::string_view text);

// A figure of the method as it stands, or "not computed" where it computed none; `unit_cell`
// (the unit label to the right, if any) is emptied with it so the words print whole.
void write_method_figure(xlsx::Sheet& sheet, std::string_view cell, std::string_view text,
                         std::string_view unit_cell = {});

// The six storms' rainfall (depths or intensities, columns D to I) as they stand where the
// method has them, the others blank; a row without any says "not computed" in one cell across
// the six.
void write_storm_row(xlsx::Sheet& sheet, int row, const culvert::CulvertRecord& record,
                     const std::array<culvert::CulvertColumn, 6>& columns);

// Whether the method computed storm `k`'s runoff or peak `figure`: the storm has its rainfall
// and the figure is the method's (hydrology::storm_figure_computed). A computed 0.00 (a TR-55
// rainfall at or below the initial abstraction) is a result like any other.
bool storm_result_computed(const culvert::CulvertRecord& record, int k, std::string_view figure);

// The six storms' runoff depths or peaks of one row, as write_storm_row writes the rainfall
// but by storm_result_computed: a computed 0.00 prints as 0.00.
void write_storm_results(xlsx::Sheet& sheet, int row, const culvert::CulvertRecord& record,
                         const std::array<culvert::CulvertColumn, 6>& columns);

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

// A packed TCSTR column and its fields, split as the method's window reads them, and a segment
// written from them.
struct PackedTcFields {
    const std::string* packed;
    std::vector<std::string> fields;
};
using TcSegment = std::pair<Segment, const PackedTcFields&>;

// A method's two packed TCSTR columns, split as its window reads them, and its five segments:
// the first two written from TCSTR1, the other three from TCSTR2. The segments point at the
// fields it holds, so it is neither copied nor moved.
struct TcSegments {
    TcSegments(const culvert::CulvertRecord& record, std::vector<std::string> fields1,
               std::vector<std::string> fields2, const std::array<Segment, 2>& on_tc1,
               const std::array<Segment, 3>& on_tc2);
    TcSegments(const TcSegments&) = delete;
    TcSegments& operator=(const TcSegments&) = delete;

    PackedTcFields tc1;
    PackedTcFields tc2;
    std::array<TcSegment, 5> all;
};

void write_tc_segments(xlsx::Sheet& sheet, const TcSegments& segments);

// Whether the culvert's time of concentration is a result rather than the new culvert's default
// (`default_tc`, 5.0 min or 0.1 h): a segment with a travel time above 0 (an unticked segment
// keeps 0), a Tc other than the default (one typed in INPUT Tc), or a peak discharge computed
// from it.
bool time_of_concentration_computed(const culvert::CulvertRecord& record, double default_tc,
                                    const TcSegments& segments);

}  // namespace reports
