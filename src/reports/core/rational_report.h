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

void write_rational_report(xlsx::Sheet& sheet, const DrainageReportInput& input);

}  // namespace reports
