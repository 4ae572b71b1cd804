#include "reports/core/tr55_report.h"

#include <array>

#include "common/number_text.h"
#include "common/packed_list.h"
#include "reports/core/drainage_report_cells.h"
#include "reports/core/report_cells.h"
#include "reports/core/template_layout.h"

namespace reports {
namespace {

using C = culvert::CulvertColumn;

// TR-55's time of concentration as TCSTR1 (14 fields) and TCSTR2 (23 fields) keep it.
constexpr int kTc1Fields = 14;
constexpr int kTc2Fields = 23;

// Field 6, the 2-year 24-hour rainfall, is not printed.
constexpr std::array<SegmentCell, 7> kSheetFlow{{
    {'C', 0}, {'D', 1}, {'E', 2}, {'F', 3}, {'B', 4, true}, {'G', 5}, {'I', 7}}};
constexpr std::array<SegmentCell, 6> kShallow1{{
    {'C', 8}, {'D', 9}, {'E', 10}, {'F', 11}, {'B', 12, true}, {'I', 13}}};
constexpr std::array<SegmentCell, 6> kShallow2{{
    {'C', 0}, {'D', 1}, {'E', 2}, {'F', 3}, {'B', 4, true}, {'I', 5}}};
// The depths of flow (fields 11 and 19) and the window's total (field 22) are not printed.
constexpr std::array<SegmentCell, 7> kChannel1{{
    {'C', 6}, {'D', 7}, {'E', 8}, {'F', 9}, {'G', 10}, {'H', 12}, {'I', 13}}};
constexpr std::array<SegmentCell, 7> kChannel2{{
    {'C', 14}, {'D', 15}, {'E', 16}, {'F', 17}, {'G', 18}, {'H', 20}, {'I', 21}}};

TcSegments tr55_segments(const culvert::CulvertRecord& r)
{
    return TcSegments(r, common::split_packed(r[C::TCSTR1], ',', kTc1Fields),
                      common::split_packed(r[C::TCSTR2], ',', kTc2Fields),
                      {{{26, 7, kSheetFlow}, {28, 13, kShallow1}}},
                      {{{29, 5, kShallow2}, {31, 13, kChannel1}, {32, 21, kChannel2}}});
}

}  // namespace

bool tr55_tc_computed(const culvert::CulvertRecord& record)
{
    return time_of_concentration_computed(record, kDefaultTr55Tc, tr55_segments(record));
}

double land_use_total(const culvert::CulvertRecord& record)
{
    double total = 0;
    for (const C group : {C::UAAREA, C::CAL1AREA, C::CAL2AREA, C::OALAREA, C::ASRAREA})
        total += common::parse_number(record[group]).value_or(0);
    return total;
}

void write_tr55_report(xlsx::Sheet& sheet, const DrainageReportInput& input)
{
    const culvert::CulvertRecord& r = input.record;
    write_unit_labels(sheet, tr55_report_layout(), input.project.unit_system);
    write_drainage_header(sheet, input);
    // What the method did not compute (no land use, no rainfall, no segments) prints as such,
    // never as a figure: the new culvert's 0.0 area and curve number, its Tc of 0.1 h, and the
    // 0.0 of each storm the method has no figure for. A runoff and peak of 0.00, computed for a
    // rainfall at or below the initial abstraction, print as computed. A pond area of 0.0 is no
    // pond.
    const double land_use = land_use_total(r);
    if (land_use > 0.0)
        set_fixed(sheet, "F13", land_use, 2);  // the land-use windows show areas to the hundredth
    else
        write_method_figure(sheet, "F13", "", "G13");
    write_method_figure(sheet, "F14", r[C::DRAIN_AREA], "G14");
    write_method_figure(sheet, "F15", r[C::RCN_CA]);
    sheet.set_auto("C16", r[C::POND_AREA]);
    write_storm_row(sheet, 18, r, {C::RI0, C::RI1, C::RI2, C::RI3, C::RI4, C::RI5});
    write_storm_results(sheet, 20, r, {C::CFRD0, C::CFRD1, C::CFRD2, C::CFRD3, C::CFRD4, C::CFRD5});

    write_tc_segments(sheet, tr55_segments(r));

    if (tr55_tc_computed(r))
        set_number_text(sheet, "I33", r[C::TC]);
    else
        sheet.set_text("I33", kNotComputed);
    write_storm_results(sheet, 37, r, {C::DIS0, C::DIS1, C::DIS2, C::DIS3, C::DIS4, C::DIS5});
    write_culvert_discharges(sheet, r, 40);
}

}  // namespace reports
