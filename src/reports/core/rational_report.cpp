#include "reports/core/rational_report.h"

#include <array>

#include "common/packed_list.h"
#include "hydrology/core/rational_tc.h"
#include "reports/core/drainage_report_cells.h"
#include "reports/core/report_cells.h"
#include "reports/core/template_layout.h"

namespace reports {
namespace {

using C = culvert::CulvertColumn;

constexpr std::array<SegmentCell, 7> kShallow{{
    {'C', 0}, {'D', 1}, {'E', 2}, {'F', 3}, {'B', 4, true}, {'G', 5}, {'I', 6}}};
// Field 12, the depth of flow, is not printed.
// Slopes print in percent: the shallow concentrated flow's is kept so, the others as ratios.
constexpr std::array<SegmentCell, 7> kChannel{{
    {'C', 7}, {'D', 8}, {'E', 9}, {'F', 10, false, true}, {'G', 11}, {'H', 13}, {'I', 14}}};
constexpr std::array<SegmentCell, 7> kOverland{{
    {'C', 0}, {'D', 1}, {'E', 2}, {'F', 3, false, true}, {'B', 4, true}, {'G', 5}, {'I', 6}}};
constexpr std::array<SegmentCell, 5> kKirpich{{{'C', 7}, {'D', 8}, {'B', 9, true}, {'G', 10}, {'I', 11}}};
// Field 17, the pipe diameter, is not printed; nor is field 20, the window's own total.
constexpr std::array<SegmentCell, 7> kPipe{{
    {'C', 12}, {'D', 13}, {'E', 14}, {'F', 15, false, true}, {'G', 16}, {'H', 18}, {'I', 19}}};

// The five segments, with the two TCSTR columns split as the time-of-concentration window reads
// them (a land cover may hold commas).
TcSegments rational_segments(const culvert::CulvertRecord& r)
{
    return TcSegments(
        r, common::split_packed_with_text(r[C::TCSTR1], ',', hydrology::kTcStr1Fields, hydrology::kTcListTextField),
        common::split_packed_with_text(r[C::TCSTR2], ',', hydrology::kTcStr2Fields, hydrology::kTcListTextField),
        {{{36, 6, kShallow}, {38, 14, kChannel}}}, {{{32, 6, kOverland}, {34, 11, kKirpich}, {39, 19, kPipe}}});
}

}  // namespace

bool rational_tc_computed(const culvert::CulvertRecord& record)
{
    return time_of_concentration_computed(record, kDefaultRationalTc, rational_segments(record));
}

void write_rational_report(xlsx::Sheet& sheet, const DrainageReportInput& input)
{
    const culvert::CulvertRecord& r = input.record;
    write_unit_labels(sheet, rational_report_layout(), input.project.unit_system);
    write_drainage_header(sheet, input);
    if (is_noaa_era(input.project))
        sheet.set_text("B4", input.project.noaa_station);
    else
        sheet.clear("A4");

    // Sub-areas: each area, and the runoff coefficient of each row that has an area.
    if (!r[C::AREABUFSTR1].empty()) {
        const auto areas = common::split_packed(r[C::AREABUFSTR1], ',', kSubAreaCount);
        const auto coefficients = common::split_packed(r[C::CBUFSTR1], ',', kSubAreaCount);
        for (int i = 0; i < kSubAreaCount; ++i) {
            const std::string area_cell = cell('F', 12 + i);
            sheet.clear(area_cell);
            if (i < int(areas.size())) sheet.set_auto(area_cell, areas[std::size_t(i)]);
            if (is_empty(sheet, area_cell)) continue;
            const std::string c_cell = cell('G', 12 + i);
            sheet.clear(c_cell);
            if (i < int(coefficients.size())) sheet.set_auto(c_cell, coefficients[std::size_t(i)]);
        }
    }

    write_tc_segments(sheet, rational_segments(r));

    // What the method did not compute (no rainfall, no segments) prints as such, never as a
    // figure: the new culvert's Tc of 5.0 min and the 0.0 of each storm it has no figure for.
    if (rational_tc_computed(r))
        sheet.set_auto("I40", r[C::TC]);
    else
        sheet.set_text("I40", kNotComputed);
    write_storm_row(sheet, 42, r, {C::RI0, C::RI1, C::RI2, C::RI3, C::RI4, C::RI5});
    write_storm_results(sheet, 44, r, {C::DIS0, C::DIS1, C::DIS2, C::DIS3, C::DIS4, C::DIS5});
    write_culvert_discharges(sheet, r, 47);
}

}  // namespace reports
