#pragma once

// The layout of a report template: the static content of its one sheet (labels, unit labels,
// date cells, column widths, print area) and the cells that the report writer fills. The template
// generator (data/tools/make_templates) builds each `.xlsr` from these tables at build time, and
// the writers read the same tables, so a cell named here is the cell the writer uses.
//
// One file per template under layouts/. Captions never name a unit: every unit stands in a
// unit-label cell of its own, listed with its kind, and the writer fills it for the project's
// unit system (the template holds the English label).

#include <span>
#include <string_view>
#include <vector>

#include "platform/xlsx/workbook.h"

namespace reports {

// What a unit label measures; each kind has an English and a metric label.
enum class UnitKind {
    Length,         // ft | m
    Discharge,      // cfs | cms
    Velocity,       // fps | m/s
    Shear,          // psf | Pa
    BarrelSize,     // in | mm
    Area,           // Ac | Ha
    DrainageArea,   // sq mi | sq km
    Depth,          // in | mm
    Intensity,      // in/hr | mm/hr
    GrainSize,      // ft | mm: a channel bed's D50 range, as the needs window shows it
};

// The label of a unit kind: English only for exactly "ENGLISH", metric for anything else.
std::string_view unit_label(UnitKind kind, std::string_view unit_system);

enum class LabelStyle {
    Plain,
    Bold,     // block headings, column headings
    Title,    // the report's title
};

struct Label {
    std::string_view cell;
    std::string_view text;
    LabelStyle style = LabelStyle::Plain;
};

struct UnitLabel {
    std::string_view cell;
    UnitKind kind;
};

struct ColumnWidth {
    std::string_view columns = {};  // "A" or "B:D"
    double width;              // in characters
};

struct TemplateLayout {
    std::string_view file_name = {};   // "OUTLETPROTECTION.xlsr", beside the program
    std::string_view sheet_name = {};  // the name of its one sheet
    std::string_view title = {};       // the workbook's document title
    std::span<const Label> labels = {};
    std::span<const UnitLabel> unit_labels = {};
    // Cells that the writer fills, single cells or ranges ("B11:E32"); empty in the template.
    // Date cells are listed here too.
    std::span<const std::string_view> value_cells = {};
    // Value cells that hold a date, date-formatted in the template.
    std::span<const std::string_view> date_cells = {};
    // Cells drawn with thin borders, as ranges ("B10:E32").
    std::span<const std::string_view> framed = {};
    std::span<const ColumnWidth> columns = {};
    std::string_view print_area = {};  // "A1:J100"
    bool landscape = false;
};

// The seven templates, each defined in its own file under layouts/.
const TemplateLayout& culvert_report_layout();
const TemplateLayout& culvert_report_mcc_layout();
const TemplateLayout& rational_report_layout();
const TemplateLayout& tr55_report_layout();
const TemplateLayout& rcn_summary_layout();
const TemplateLayout& outlet_protection_layout();
const TemplateLayout& outlet_protection_all_layout();

// All seven, in the order above.
std::span<const TemplateLayout* const> all_template_layouts();

// The date format of the templates' date cells.
inline constexpr std::string_view kTemplateDateFormat = "mm/dd/yyyy";

// The cells of a list of cells and ranges ("D36", "B11:E32"), row by row; none for a name
// that is neither.
std::vector<xlsx::CellRef> cells_of(std::span<const std::string_view> cells_and_ranges);

// Writes every unit-label cell of the layout for the unit system.
void write_unit_labels(xlsx::Sheet& sheet, const TemplateLayout& layout, std::string_view unit_system);

}  // namespace reports
