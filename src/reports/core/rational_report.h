#pragma once

// The Rational Method report: the drainage sub-areas, the time-of-concentration
// segments and the rainfall intensities and peak discharges of the six storms
// that the culvert's CULVERT row stores, onto the active sheet of RATIONAL_REPORT.xlsr.
// Every stored value is written as it stands; the date is the only value made here.

#include <string>

#include "culvert/core/culvert_record.h"
#include "platform/xlsx/workbook.h"
#include "reports/core/report_values.h"

namespace reports {

struct DrainageReportInput {
    ProjectValues project;
    std::string culvert_number;  // the catalogue's selected culvert
    culvert::CulvertRecord record; // its CULVERT row
    ReportDate today;
};

// The number of drainage sub-areas of the Rational Method: rows and packed fields.
inline constexpr int kSubAreaCount = 15;

// The Tc of a new Rational culvert, in minutes.
inline constexpr double kDefaultRationalTc = 5.0;

// Whether the culvert's time of concentration is a result, not the new culvert's 5.0 min: a
// segment with a travel time, a Tc typed in INPUT Tc, or a peak discharge computed from it.
bool rational_tc_computed(const culvert::CulvertRecord& record);

void write_rational_report(xlsx::Sheet& sheet, const DrainageReportInput& input);

}  // namespace reports
