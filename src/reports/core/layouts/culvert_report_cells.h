#pragma once

// What the two culvert report templates share: everything but the table left of the
// performance rows (one culvert's barrel, or the culverts of a crossing), the table in rows 24
// to 29 (broken-back segments, or each culvert's share of the design discharge) and the cells
// of the depressed bed; and their print setup.
//
// The report prints on one landscape letter page in 8-point type: 22 columns of figures do not
// fit at a larger size. Each column is as wide as its widest figure or heading word; captions
// stand right before their values, running back over the empty cells before them, and name their
// units where no unit column follows the value. The rows between the tailwater block and the
// performance curve that hold nothing do not print.

#include <span>
#include <string_view>
#include <vector>

#include "reports/core/template_layout.h"

namespace reports {

// A template's own part.
struct CulvertReportPart {
    std::span<const Label> labels = {};
    std::span<const UnitLabel> unit_labels = {};
    std::span<const std::string_view> value_cells = {};
    std::span<const ValueLook> value_looks = {};
    std::span<const std::string_view> framed = {};
    std::span<const ColumnWidth> columns = {};
    std::span<const std::string_view> hidden_rows = {};
    std::span<const RowLines> tall_rows = {};  // besides the shared ones
    std::span<const int> page_breaks = {};
};

struct CulvertReportCells {
    std::vector<Label> labels;
    std::vector<UnitLabel> unit_labels;
    std::vector<std::string_view> value_cells;
    std::vector<ValueLook> value_looks;
    std::vector<std::string_view> framed;
    std::span<const ColumnWidth> columns;
    std::span<const std::string_view> hidden_rows;
    std::vector<RowLines> tall_rows;
    std::span<const int> page_breaks;
};

// The shared cells followed by a template's own.
CulvertReportCells culvert_report_cells(const CulvertReportPart& own);

// The layout of a culvert report template from its cells.
TemplateLayout culvert_report_template(std::string_view file_name, std::string_view title,
                                       const CulvertReportCells& cells);

}  // namespace reports
