#pragma once

// The layout of a report template: the static content of its one sheet (labels, unit labels,
// date cells, the looks of the value cells, column widths), its print setup, and the cells that
// the report writer fills. The template
// generator (data/tools/make_templates) builds each `.xlsr` from these tables at build time, and
// the writers read the same tables, so a cell named here is the cell the writer uses.
//
// One file per template under layouts/. Labels never name a unit: every unit stands in a
// unit-label cell, listed with its kind (alone, or within a caption that names it), and the writer
// fills it for the project's unit system (the template holds the English label).

#include <span>
#include <string>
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
    Slope,          // ft/ft | m/m: a fall over a length
};

// The label of a unit kind: English only for exactly "ENGLISH", metric for anything else.
std::string_view unit_label(UnitKind kind, std::string_view unit_system);

enum class LabelStyle {
    Plain,    // left-aligned; a long one runs on over the empty cells to its right
    Bold,     // block headings and the header's field labels
    Title,    // the report's title
    Heading,  // a column heading: bold, centred, wrapped within its cell
    Field,    // a caption right before its value: right-aligned, running back over the empty cells to its left
    BoldField,  // the same in bold: a header's caption
    Unit,     // a unit after its value
    HeadingUnit,  // a column's unit under its heading: italic, centred
    Name,     // a row's name in a table (a level, a segment): centred, clear of a figure to its left
};

struct Label {
    std::string_view cell;
    std::string_view text;
    LabelStyle style = LabelStyle::Plain;
};

// A unit label: the unit alone, or a caption that names it ("{}" stands for the unit, as in
// "Road Length ({}):") where the unit cannot stand beside its value.
struct UnitLabel {
    std::string_view cell;
    UnitKind kind;
    std::string_view caption = {};
    LabelStyle style = LabelStyle::Unit;
};

// The text of a unit label for a unit system.
std::string unit_label_text(const UnitLabel& label, std::string_view unit_system);

enum class Align {
    General,  // numbers right, texts left
    Left,
    Centre,
    Right,    // a long text runs back over the empty cells to its left
};

// How a value cell shows its value where the plain look does not do: a caption within the cell
// before a text or date value (shown by the cell's format, "Station: "), wrapping, alignment.
struct ValueLook {
    std::string_view cells;        // a cell or a range
    std::string_view prefix = {};  // shown before the value: for a text or date cell only
    bool wrapped = false;          // a long text wraps within the cell
    Align align = Align::General;
    bool bold = false;
};

struct ColumnWidth {
    std::string_view columns = {};  // "A" or "B:D"
    double points;                  // as printed
};

// A row taller than one line of type: a heading that wraps, a title.
struct RowLines {
    int row;
    int lines;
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
    // Value cells that the template fills with a text the writer may leave as it is.
    std::span<const Label> value_defaults = {};
    std::span<const ValueLook> value_looks = {};
    // Cells drawn with thin borders, as ranges ("B10:E32").
    std::span<const std::string_view> framed = {};
    // Ranges shown as one cell (a note that wraps over several rows and columns).
    std::span<const std::string_view> merged = {};
    std::span<const ColumnWidth> columns = {};

    // Print setup: letter paper, at full size (no scaling to fit), so that the type prints at
    // the size given here.
    std::string_view print_area = {};  // "A1:J100"
    bool landscape = false;
    double type_size = 9;                      // points: labels, units, values, headings
    double title_size = 12;                    // points
    std::span<const RowLines> tall_rows = {};  // rows of more than one line; the others hold one
    std::string_view title_rows = {};          // rows printed at the top of every page: "1:4"
    std::span<const int> page_breaks = {};     // rows that begin a printed page
    std::span<const std::string_view> hidden_rows = {};  // "33:89": rows that hold nothing and do not print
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

// The font of the templates' text, and the size of their default font, whose digits measure the
// column widths. Arial has metric-compatible faces wherever the reports are opened (Liberation
// Sans, Arimo, Nimbus Sans), so that the widths fit the text alike everywhere.
inline constexpr std::string_view kTemplateFontName = "Arial";
inline constexpr double kTemplateDefaultFontSize = 10;

// The date format of the templates' date cells.
inline constexpr std::string_view kTemplateDateFormat = "mm/dd/yyyy";

// The cells of a list of cells and ranges ("D36", "B11:E32"), row by row; none for a name
// that is neither.
std::vector<xlsx::CellRef> cells_of(std::span<const std::string_view> cells_and_ranges);

// Writes every unit-label cell of the layout for the unit system.
void write_unit_labels(xlsx::Sheet& sheet, const TemplateLayout& layout, std::string_view unit_system);

}  // namespace reports
