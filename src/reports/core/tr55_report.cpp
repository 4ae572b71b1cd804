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

}  // namespace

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
    // The land-use windows show areas to the hundredth.
    set_fixed(sheet, "F13", land_use_total(r), 2);
    sheet.set_auto("F14", r[C::DRAIN_AREA]);
    sheet.set_auto("F15", r[C::RCN_CA]);
    sheet.set_auto("C16", r[C::POND_AREA]);

    const std::array<C, 6> rainfall{C::RI0, C::RI1, C::RI2, C::RI3, C::RI4, C::RI5};
    const std::array<C, 6> runoff{C::CFRD0, C::CFRD1, C::CFRD2, C::CFRD3, C::CFRD4, C::CFRD5};
    for (int k = 0; k < 6; ++k) {
        sheet.set_auto(cell(char('D' + k), 18), r[rainfall[std::size_t(k)]]);
        sheet.set_auto(cell(char('D' + k), 20), r[runoff[std::size_t(k)]]);
    }

    const std::string& tc1 = r[C::TCSTR1];
    const std::string& tc2 = r[C::TCSTR2];
    const auto fields1 = common::split_packed(tc1, ',', kTc1Fields);
    const auto fields2 = common::split_packed(tc2, ',', kTc2Fields);
    write_tc_segment(sheet, {26, 7, kSheetFlow}, tc1, fields1);
    write_tc_segment(sheet, {28, 13, kShallow1}, tc1, fields1);
    write_tc_segment(sheet, {29, 5, kShallow2}, tc2, fields2);
    write_tc_segment(sheet, {31, 13, kChannel1}, tc2, fields2);
    write_tc_segment(sheet, {32, 21, kChannel2}, tc2, fields2);

    set_number_text(sheet, "I33", r[C::TC]);
    const std::array<C, 6> discharges{C::DIS0, C::DIS1, C::DIS2, C::DIS3, C::DIS4, C::DIS5};
    for (int k = 0; k < 6; ++k) sheet.set_auto(cell(char('D' + k), 37), r[discharges[std::size_t(k)]]);
    write_culvert_discharges(sheet, r, 40);
}

}  // namespace reports
