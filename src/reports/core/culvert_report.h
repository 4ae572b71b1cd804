#pragma once

// The culvert report: one culvert's input and its results at the design, check
// and maximum discharges, written onto the first sheet of CULVERT_REPORT.xlsr
// (CULVERT_REPORTMCC.xlsr for a crossing of non-conforming culverts).
//
// The writer reads its inputs only; the culvert record is never changed (an
// empty streambed elevation or culvert length is taken as 0 for the report alone).

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "culvert/core/culvert_record.h"
#include "engine/core/solve_context.h"
#include "platform/xlsx/workbook.h"
#include "reports/core/report_values.h"
#include "reports/core/template_layout.h"

namespace reports {

struct CulvertReportInput {
    ProjectValues project;
    // The culvert as the input window holds it, with the last solve's write-backs.
    culvert::CulvertRecord record;
    // The results window's boxes as shown, by engine::box_key ("DHWIC", "hwbyd[0]", ...).
    std::map<std::string, std::string> results;
    // The last solve's figures: the summed barrel length of a broken-back culvert and
    // the index (0 to 3) of the last culvert of the crossing in use.
    double broken_back_length = 0;
    int last_culvert_index = 0;
    // The last solve's figures of each level (0 Design, 1 Max, 2 Check), as numbers: the
    // barrels' discharge and (dc + D)/2 of a single or broken-back culvert, and a crossing's
    // culvert behind each level's performance row with its own figures. A level that was
    // not solved gives no figures.
    std::array<engine::LevelFigures, 3> levels{};
    ReportDate today;
};

// The template of a culvert type: only exactly "MCC" takes the crossing's template.
const TemplateLayout& culvert_report_layout_for(std::string_view culvert_type);
std::string_view culvert_report_template(std::string_view culvert_type);

void write_culvert_report(xlsx::Sheet& sheet, const CulvertReportInput& input);

// The culvert record of the columns a window holds by name (names that are no column are passed over).
culvert::CulvertRecord culvert_record_from_columns(const std::map<std::string, std::string>& columns);

}  // namespace reports
