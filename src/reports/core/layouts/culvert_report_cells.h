#pragma once

// What the two culvert report templates share: everything but the table left of the
// performance rows (one culvert's barrel, or the culverts of a crossing), the table in rows 24
// to 29 (broken-back segments, or each culvert's share of the design discharge) and the cells
// of the depressed bed.

#include <span>
#include <string_view>
#include <vector>

#include "reports/core/template_layout.h"

namespace reports {

struct CulvertReportCells {
    std::vector<Label> labels;
    std::vector<UnitLabel> unit_labels;
    std::vector<std::string_view> value_cells;
};

// The shared cells followed by a template's own.
CulvertReportCells culvert_report_cells(std::span<const Label> labels, std::span<const UnitLabel> unit_labels,
                                        std::span<const std::string_view> value_cells);

inline constexpr std::string_view kCulvertReportDateCells[] = {"V2"};

inline constexpr ColumnWidth kCulvertReportColumns[] = {{"A", 16}, {"B:E", 11}, {"F", 22}, {"G:V", 11}};

}  // namespace reports
