// Writes the report templates (*.xlsr) into a folder, from the layout tables of the reports:
//   make_templates <folder>
//   make_templates --list    lists each template's unit-label and date cells, for the tests:
//                            "<file> unit <cell> <English label> <metric label>", "<file> date <cell>"
// Each template has one active sheet with the layout's labels, unit labels (English), framed
// cells, merged ranges, date-formatted date cells and styled empty value cells, in the layout's
// type size of one font, and the layout's print setup: letter paper at full size, its print
// area, orientation, title rows, page breaks and hidden rows, page numbers in the footer. No
// formulas, drawings, conditional formats or data validations. A layout whose labels fall on its
// value cells stops the build.

#include "reports/core/template_layout.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using reports::LabelStyle;
using reports::TemplateLayout;

using Cell = std::pair<int, int>;  // row, column, 1-based

// Pairs compare by row, then column, so sets and maps keyed this way run through a sheet row by
// row.
Cell key(xlsx::CellRef r) { return {r.row, r.column}; }

// Single cells and ranges end up in one set, so a cell named twice, or covered by overlapping
// ranges, counts once.
std::set<Cell> cell_set(std::span<const std::string_view> names)
{
    std::set<Cell> out;
    for (const auto r : reports::cells_of(names)) out.insert(key(r));
    return out;
}

// The first and last row of "33:89" (or "1:4"), 1-based; {0, 0} for any other text.
std::pair<int, int> row_span(std::string_view rows)
{
    // "33:89" gives {33, 89}. atoi returns 0 for text without a leading number, so "A:B" fails the
    // test on first, and "89:33" fails the one on last. Callers therefore need only test first >
    // 0.
    const auto colon = rows.find(':');
    if (colon == std::string_view::npos) return {0, 0};
    const int first = std::atoi(std::string(rows.substr(0, colon)).c_str());
    const int last = std::atoi(std::string(rows.substr(colon + 1)).c_str());
    return first > 0 && last >= first ? std::pair{first, last} : std::pair{0, 0};
}

// Checks what the generator cannot show: every name is a cell, no two labels share a cell, and
// no label sits on a value cell.
bool check(const TemplateLayout& layout)
{
    // A failure is printed and remembered but does not end the check, so one run reports the
    // problems of the whole layout.
    bool ok = true;
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "%s: %s\n", std::string(layout.file_name).c_str(), what.c_str());
        ok = false;
    };
    const auto values = cell_set(layout.value_cells);
    // Shared by labels and unit labels, so a unit label on top of an ordinary label is caught too.
    std::set<Cell> taken;
    auto place = [&](std::string_view name) {
        const auto ref = xlsx::parse_cell(name);
        // Leaves the lambda early, because the steps below dereference ref.
        if (!ref) return fail("\"" + std::string(name) + "\" is not a cell");
        if (!taken.insert(key(*ref)).second) fail(std::string(name) + " holds two labels");
        if (values.count(key(*ref))) fail(std::string(name) + " is a label on a value cell");
    };
    for (const auto& l : layout.labels) place(l.cell);
    for (const auto& u : layout.unit_labels) place(u.cell);
    for (const auto name : layout.value_cells)
        if (reports::cells_of(std::span(&name, 1)).empty()) fail("\"" + std::string(name) + "\" is not a cell or range");
    // write_template gives the date format to value cells only, so a date cell outside them would
    // end up with no date format.
    for (const auto& d : cell_set(layout.date_cells))
        if (!values.count(d)) fail("a date cell is not a value cell");
    // Defaults are the opposite case to labels: their text has to sit on a value cell.
    for (const auto& d : layout.value_defaults) {
        const auto ref = xlsx::parse_cell(d.cell);
        if (!ref || !values.count(key(*ref))) fail(std::string(d.cell) + " has a default but is no value cell");
    }
    // write_template looks these cells up with operator[], which would add an entry for a cell
    // outside the value cells and write it as one.
    for (const auto& look : layout.value_looks)
        for (const auto r : reports::cells_of(std::span(&look.cells, 1)))
            if (!values.count(key(r))) fail(xlsx::cell_name(r) + " has a value look but is no value cell");
    for (const auto rows : layout.hidden_rows)
        if (row_span(rows).first == 0) fail("\"" + std::string(rows) + "\" is not a range of rows");
    if (!layout.title_rows.empty() && row_span(layout.title_rows).first == 0) fail("the title rows are not a range of rows");
    return ok;
}

// Everything a cell's format holds; one format per distinct look.
struct Look {
    LabelStyle style = LabelStyle::Plain;
    bool framed = false;
    bool wrapped = false;
    reports::Align align = reports::Align::General;
    std::string number_format = {};

    // This is the identity of a look in the map of Formats. A new field must be added here as
    // well, or two looks that differ only in that field would share one format.
    auto tie() const { return std::tie(style, framed, wrapped, align, number_format); }
    bool operator<(const Look& other) const { return tie() < other.tie(); }
};

// Makes a workbook format the first time a look is asked for and hands out the same one
// afterwards. The formats belong to the workbook, which frees them in workbook_close, so nothing
// is freed here and no pointer from get() may be used after the close.
class Formats {
public:
    Formats(lxw_workbook* book, const TemplateLayout& layout)
        : book_(book), type_size_(layout.type_size), title_size_(layout.title_size)
    {
    }

    lxw_format* get(const Look& look)
    {
        // For a new look operator[] inserts a null pointer. f refers to that map entry, so
        // assigning it below also stores the format for the next call.
        auto& f = made_[look];
        if (f) return f;
        f = workbook_add_format(book_);
        format_set_font_name(f, std::string(reports::kTemplateFontName).c_str());
        format_set_font_size(f, look.style == LabelStyle::Title ? title_size_ : type_size_);
        // Horizontal and vertical alignment are separate settings, and a later call replaces an
        // earlier one of the same kind. Top is thus the default that Heading changes to bottom,
        // while Field and Name keep it.
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        switch (look.style) {
        case LabelStyle::Plain: break;
        case LabelStyle::Bold:
        case LabelStyle::Title: format_set_bold(f); break;
        case LabelStyle::Heading:
            format_set_bold(f);
            format_set_align(f, LXW_ALIGN_CENTER);
            format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM);
            format_set_text_wrap(f);
            break;
        case LabelStyle::Field: format_set_align(f, LXW_ALIGN_RIGHT); break;
        case LabelStyle::BoldField:
            format_set_bold(f);
            format_set_align(f, LXW_ALIGN_RIGHT);
            break;
        case LabelStyle::Unit: break;
        case LabelStyle::HeadingUnit:
            format_set_italic(f);
            format_set_align(f, LXW_ALIGN_CENTER);
            break;
        case LabelStyle::Name: format_set_align(f, LXW_ALIGN_CENTER); break;
        }
        if (look.wrapped) format_set_text_wrap(f);
        // Comes after the style so that an explicit alignment wins over the style's own; General
        // leaves the style's alignment as it is.
        switch (look.align) {
        case reports::Align::General: break;
        case reports::Align::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
        case reports::Align::Centre: format_set_align(f, LXW_ALIGN_CENTER); break;
        case reports::Align::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
        }
        if (!look.number_format.empty()) format_set_num_format(f, look.number_format.c_str());
        if (look.framed) format_set_border(f, LXW_BORDER_THIN);
        return f;
    }

private:
    lxw_workbook* book_;
    double type_size_;
    double title_size_;
    std::map<Look, lxw_format*> made_;
};

// The number format that shows `prefix` before a text or a date.
std::string prefixed_format(std::string_view prefix, bool date)
{
    // The quotes make the prefix literal text, so that a letter such as d or m in it is not read
    // as a date code. A prefix of Road: for a text gives "Road: "@, where @ stands for the cell's
    // text.
    std::string quoted = "\"";
    for (const char c : prefix) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += "\"";
    return quoted + (date ? std::string(reports::kTemplateDateFormat) : std::string("@"));
}

// Column widths are stored in characters of the default font; LibreOffice prints a column of w
// characters of 10-point Arial 5.49 w + 4.24 points wide.
constexpr double kPointsPerCharacter = 5.49;
constexpr double kColumnPadding = 4.24;

// Solves the width formula above for w: a column of 59.14 points gives (59.14 - 4.24) / 5.49 = 10
// characters. The width in points has to be more than the padding.
double characters(double points) { return (points - kColumnPadding) / kPointsPerCharacter; }

// The height of a row of `lines` lines of type.
double row_height(double type_size, int lines) { return lines * type_size * 1.18 + 2.0; }

constexpr double kLandscapeSideMargin = 0.25;  // inches
constexpr double kPortraitSideMargin = 0.5;
constexpr double kTopMargin = 0.5;
constexpr double kBottomMargin = 0.6;
constexpr double kFooterMargin = 0.3;
constexpr uint8_t kLetterPaper = 1;

// Sets up printing and the row heights. Layout rows and columns count from 1 and libxlsxwriter's
// from 0, hence the - 1 at each call. The row settings at the end depend on their order, as a
// later setting of a row replaces the earlier one.
void set_page(lxw_worksheet* sheet, const TemplateLayout& layout)
{
    worksheet_set_paper(sheet, kLetterPaper);
    if (layout.landscape) worksheet_set_landscape(sheet);
    else worksheet_set_portrait(sheet);
    const double side = layout.landscape ? kLandscapeSideMargin : kPortraitSideMargin;
    worksheet_set_margins(sheet, side, side, kTopMargin, kBottomMargin);
    worksheet_set_print_scale(sheet, 100);
    worksheet_center_horizontally(sheet);
    // Footer codes: &C centres, the quoted part picks the font, &8 sets 8-point type, &P is the
    // page number and &N the number of pages.
    const std::string footer =
        "&C&\"" + std::string(reports::kTemplateFontName) + ",Regular\"&8Page &P of &N";
    lxw_header_footer_options options{};
    options.margin = kFooterMargin;
    worksheet_set_footer_opt(sheet, footer.c_str(), &options);

    // The first and last cells serve as the corners, which relies on cells_of listing a range from
    // its top left to its bottom right. If the area yields no cells, no print area is set.
    if (const auto area = reports::cells_of(std::span(&layout.print_area, 1)); !area.empty())
        worksheet_print_area(sheet, area.front().row - 1, static_cast<lxw_col_t>(area.front().column - 1),
                             area.back().row - 1, static_cast<lxw_col_t>(area.back().column - 1));
    if (const auto [first, last] = row_span(layout.title_rows); first > 0)
        worksheet_repeat_rows(sheet, lxw_row_t(first - 1), lxw_row_t(last - 1));
    if (!layout.page_breaks.empty()) {
        // A break "at" a 0-based row falls below it: before the 1-based row of the same number + 1.
        std::vector<lxw_row_t> breaks;
        // A layout row of 45 is passed as 44, which puts the break between rows 44 and 45, so the
        // new page starts with row 45.
        for (const int row : layout.page_breaks) breaks.push_back(lxw_row_t(row - 1));
        // libxlsxwriter takes no length and reads up to a 0. For the same reason a break at row 1
        // would end the list early.
        breaks.push_back(0);
        worksheet_set_h_pagebreaks(sheet, breaks.data());
    }
    // Applies to rows not set below: 10-point type gives 1 * 10 * 1.18 + 2 = 13.8 points.
    // LXW_FALSE keeps unused rows visible.
    worksheet_set_default_row(sheet, row_height(layout.type_size, 1), LXW_FALSE);
    for (const auto& tall : layout.tall_rows)
        worksheet_set_row(sheet, lxw_row_t(tall.row - 1), row_height(layout.type_size, tall.lines), nullptr);
    // Runs after the tall rows, so a row with a title gets the height of one title line even if it
    // is also listed as tall. The cell name is dereferenced untested, which check() has made
    // possible.
    for (const auto& l : layout.labels)
        if (l.style == LabelStyle::Title)
            worksheet_set_row(sheet, lxw_row_t(xlsx::parse_cell(l.cell)->row - 1), row_height(layout.title_size, 1), nullptr);
    // Hidden rows come last: setting a height for a row afterwards without these options would
    // show it again.
    lxw_row_col_options hidden{.hidden = 1, .level = 0, .collapsed = 0};
    for (const auto rows : layout.hidden_rows) {
        const auto [first, last] = row_span(rows);
        // The test r > 0 skips the {0, 0} of an unreadable range, which would otherwise ask for
        // row -1.
        for (int r = first; r > 0 && r <= last; ++r)
            worksheet_set_row_opt(sheet, lxw_row_t(r - 1), LXW_DEF_ROW_HEIGHT, nullptr, &hidden);
    }
}

// Builds one workbook in memory and saves it at the end. The layout must have passed check()
// first, since label, unit label and default cells are dereferenced here without a test. Writing a
// cell again replaces both its content and its format, so the order of the steps decides the
// result, and each write has to bring the frame along.
bool write_template(const TemplateLayout& layout, const std::string& folder)
{
    const std::string path = folder + "/" + std::string(layout.file_name);
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book) {
        std::fprintf(stderr, "cannot create %s\n", path.c_str());
        return false;
    }
    // The workbook's default format (the first one) measures the column widths: it takes the
    // templates' font.
    if (lxw_format* normal = STAILQ_FIRST(book->formats)) {
        format_set_font_name(normal, std::string(reports::kTemplateFontName).c_str());
        format_set_font_size(normal, reports::kTemplateDefaultFontSize);
    }
    // The layout's text is copied to get a null-terminated string, which has to live until
    // workbook_set_properties has made its own copy.
    const std::string title(layout.title);
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>(title.c_str());
    workbook_set_properties(book, &properties);

    const std::string sheet_name(layout.sheet_name);
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheet_name.c_str());
    Formats formats(book, layout);
    const auto framed = cell_set(layout.framed);
    const auto dates = cell_set(layout.date_cells);
    auto is_framed = [&](xlsx::CellRef r) { return framed.count(key(r)) > 0; };
    // A blank cell is stored only for its format; this is how empty cells get their frame,
    // alignment and number format.
    auto write_blank = [&](xlsx::CellRef r, const Look& look) {
        worksheet_write_blank(sheet, r.row - 1, static_cast<lxw_col_t>(r.column - 1), formats.get(look));
    };

    // parse_cell reads cells, not columns, so a row number is added: "B:D" is read as B1 and D1,
    // and a lone "C" as C1 for both ends.
    for (const auto& c : layout.columns) {
        const auto colon = c.columns.find(':');
        const auto first = xlsx::parse_cell(std::string(c.columns.substr(0, colon)) + "1");
        const auto last = colon == std::string_view::npos
                              ? first
                              : xlsx::parse_cell(std::string(c.columns.substr(colon + 1)) + "1");
        if (first && last)
            worksheet_set_column(sheet, static_cast<lxw_col_t>(first->column - 1),
                                 static_cast<lxw_col_t>(last->column - 1), characters(c.points), nullptr);
    }
    set_page(sheet, layout);

    // Framed cells first, then value cells, then labels: each later write keeps the frame.
    for (const auto r : reports::cells_of(layout.framed)) write_blank(r, {.framed = true});
    // Looks are collected here before anything is written, because several layout tables can shape
    // one cell and the merged ranges below need the finished look too.
    std::map<Cell, Look> value_looks;
    for (const auto r : reports::cells_of(layout.value_cells))
        value_looks[key(r)] = {.framed = is_framed(r),
                               .number_format = dates.count(key(r)) ? std::string(reports::kTemplateDateFormat) : ""};
    for (const auto& look : layout.value_looks)
        for (const auto r : reports::cells_of(std::span(&look.cells, 1))) {
            // The entry already holds frame and date format. Where two looks cover a cell, the
            // later one decides wrapping and alignment, while bold and prefix from the earlier one
            // stay unless the later one sets its own. A prefix replaces the number format, so the
            // date format is built in again for date cells.
            Look& l = value_looks[key(r)];
            l.wrapped = look.wrapped;
            l.align = look.align;
            if (look.bold) l.style = LabelStyle::Bold;
            if (!look.prefix.empty()) l.number_format = prefixed_format(look.prefix, dates.count(key(r)) > 0);
        }
    for (const auto& [cell, look] : value_looks) write_blank({cell.first, cell.second}, look);
    // Merging writes an empty string to the first cell and formatted blanks to the others. It
    // therefore has to follow the value cells, whose look it takes over from the first cell, and
    // precede the defaults and labels, whose text it would erase.
    for (const auto range : layout.merged) {
        const auto cells = reports::cells_of(std::span(&range, 1));
        // libxlsxwriter refuses to merge a single cell, and front() and back() need at least one.
        if (cells.size() < 2) continue;
        const xlsx::CellRef first = cells.front(), last = cells.back();
        Look look = value_looks.count(key(first)) ? value_looks[key(first)] : Look{};
        look.wrapped = true;
        worksheet_merge_range(sheet, first.row - 1, static_cast<lxw_col_t>(first.column - 1), last.row - 1,
                              static_cast<lxw_col_t>(last.column - 1), "", formats.get(look));
    }
    // Replaces the blank written above. The format comes from the default's own style and the
    // frame, not from value_looks.
    for (const auto& l : layout.value_defaults) {
        const auto r = *xlsx::parse_cell(l.cell);
        worksheet_write_string(sheet, r.row - 1, static_cast<lxw_col_t>(r.column - 1), std::string(l.text).c_str(),
                               formats.get({.style = l.style, .framed = is_framed(r)}));
    }
    // No label can overwrite a value cell or a default here, because check() rejects a label on a
    // value cell.
    for (const auto& l : layout.labels) {
        const auto r = *xlsx::parse_cell(l.cell);
        worksheet_write_string(sheet, r.row - 1, static_cast<lxw_col_t>(r.column - 1), std::string(l.text).c_str(),
                               formats.get({.style = l.style, .framed = is_framed(r)}));
    }
    // The sheet itself carries the English units; the metric texts appear only in the --list
    // output.
    for (const auto& u : layout.unit_labels) {
        const auto r = *xlsx::parse_cell(u.cell);
        worksheet_write_string(sheet, r.row - 1, static_cast<lxw_col_t>(r.column - 1),
                               reports::unit_label_text(u, "ENGLISH").c_str(),
                               formats.get({.style = u.style, .framed = is_framed(r)}));
    }
    worksheet_activate(sheet);

    // The file is written only now, so a folder that cannot be written to shows up here. The call
    // also frees the workbook with its sheets and formats, so book, sheet and formats must not be
    // used after it.
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), lxw_strerror(error));
        return false;
    }
    return true;
}

}  // namespace

// Returns 2 for a wrong number of arguments, 1 if a layout fails its check or a file cannot be
// written, and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_templates <folder> | --list\n");
        return 2;
    }
    // Prints tab-separated lines from the layout tables alone; it writes no file and does not run
    // check().
    if (std::string(argv[1]) == "--list") {
        for (const TemplateLayout* layout : reports::all_template_layouts()) {
            const std::string file(layout->file_name);
            for (const auto& u : layout->unit_labels)
                std::printf("%s\tunit\t%s\t%s\t%s\n", file.c_str(), std::string(u.cell).c_str(),
                            reports::unit_label_text(u, "ENGLISH").c_str(), reports::unit_label_text(u, "METRIC").c_str());
            for (const auto r : reports::cells_of(layout->date_cells))
                std::printf("%s\tdate\t%s\n", file.c_str(), xlsx::cell_name(r).c_str());
        }
        return 0;
    }
    bool ok = true;
    // All layouts are checked before the first file is written, so a faulty one leaves the folder
    // untouched. check() stands left of && so that it still runs for the remaining layouts after
    // one has failed.
    for (const TemplateLayout* layout : reports::all_template_layouts()) ok = check(*layout) && ok;
    if (!ok) return 1;
    // In the same order, so one file that cannot be written does not keep the others from being
    // made.
    for (const TemplateLayout* layout : reports::all_template_layouts()) ok = write_template(*layout, argv[1]) && ok;
    return ok ? 0 : 1;
}
