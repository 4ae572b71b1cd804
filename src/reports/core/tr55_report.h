#pragma once

// The TR-55 report: the land-use total, drainage area, curve number and pond
// percentage, the rainfall and runoff depths, the time-of-concentration segments
// and the peak discharges of the six storms that the culvert's CULVERT row stores,
// onto the first sheet of TR55_REPORT.xlsr.

#include <string_view>

#include "platform/xlsx/workbook.h"
#include "reports/core/rational_report.h"

namespace reports {

// The sum of the five land-use groups' areas; an empty or non-numeric area counts as 0.
double land_use_total(const culvert::CulvertRecord& record);

// The Tc of a new TR-55 culvert, in hours.
inline constexpr double kDefaultTr55Tc = 0.1;

// Whether the culvert's time of concentration is a result, not the new culvert's 0.1 h: a segment
// with a travel time, a Tc typed in INPUT Tc, or a peak discharge computed from it.
bool tr55_tc_computed(const culvert::CulvertRecord& record);

void write_tr55_report(xlsx::Sheet& sheet, const DrainageReportInput& input);

}  // namespace reports
