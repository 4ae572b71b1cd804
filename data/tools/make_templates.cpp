// Writes the report templates (*.xlsr) into a folder, from the layout tables of the reports:
//   make_templates <folder>
//   make_templates --list    lists each template's unit-label and date cells, for the tests:
//                            "<file> unit <cell> <English label> <metric label>", "<file> date <cell>"
// Each template has one active sheet with the layout's labels, unit labels (English), framed
// cells and date-formatted date cells; value cells stay empty. No formulas, drawings, conditional
// formats or data validations. A layout whose labels fall on its value cells stops the build.

#include "reports/core/template_layout.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using reports::LabelStyle;
using reports::TemplateLayout;

using Cell = std::pair<int, int>;  // row, column, 1-based

Cell key(xlsx::CellRef r) { return {r.row, r.column}; }

std::set<Cell> cell_set(std::span<const std::string_view> names)
{
    std::set<Cell> out;
    for (const auto r : reports::cells_of(names)) out.insert(key(r));
    return out;
}

// Checks what the generator cannot show: every name is a cell, no two labels share a cell, and
// no label sits on a value cell.
bool check(const TemplateLayout& layout)
{
    bool ok = true;
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "%s: %s\n", std::string(layout.file_name).c_str(), what.c_str());
        ok = false;
    };
    const auto values = cell_set(layout.value_cells);
    std::set<Cell> taken;
    auto place = [&](std::string_view name) {
        const auto ref = xlsx::parse_cell(name);
        if (!ref) return fail("\"" + std::string(name) + "\" is not a cell");
        if (!taken.insert(key(*ref)).second) fail(std::string(name) + " holds two labels");
        if (values.count(key(*ref))) fail(std::string(name) + " is a label on a value cell");
    };
    for (const auto& l : layout.labels) place(l.cell);
    for (const auto& u : layout.unit_labels) place(u.cell);
    for (const auto name : layout.value_cells)
        if (reports::cells_of(std::span(&name, 1)).empty()) fail("\"" + std::string(name) + "\" is not a cell or range");
    for (const auto& d : cell_set(layout.date_cells))
        if (!values.count(d)) fail("a date cell is not a value cell");
    return ok;
}

class Formats {
public:
    explicit Formats(lxw_workbook* book) : book_(book) {}

    // kind: 0 plain, 1 bold, 2 title, 3 date, 4 unit label
    lxw_format* get(int kind, bool framed)
    {
        auto& f = made_[{kind, framed}];
        if (f) return f;
        f = workbook_add_format(book_);
        if (kind == 1) format_set_bold(f);
        if (kind == 2) {
            format_set_bold(f);
            format_set_font_size(f, 14);
        }
        if (kind == 3) {
            format_set_num_format(f, std::string(reports::kTemplateDateFormat).c_str());
            format_set_align(f, LXW_ALIGN_LEFT);
        }
        if (kind == 4) format_set_italic(f);
        if (framed) format_set_border(f, LXW_BORDER_THIN);
        return f;
    }

private:
    lxw_workbook* book_;
    std::map<std::pair<int, bool>, lxw_format*> made_;
};

int style_kind(LabelStyle s) { return s == LabelStyle::Bold ? 1 : s == LabelStyle::Title ? 2 : 0; }

bool write_template(const TemplateLayout& layout, const std::string& folder)
{
    const std::string path = folder + "/" + std::string(layout.file_name);
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book) {
        std::fprintf(stderr, "cannot create %s\n", path.c_str());
        return false;
    }
    const std::string title(layout.title);
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>(title.c_str());
    workbook_set_properties(book, &properties);

    const std::string sheet_name(layout.sheet_name);
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheet_name.c_str());
    Formats formats(book);
    const auto framed = cell_set(layout.framed);
    auto is_framed = [&](xlsx::CellRef r) { return framed.count(key(r)) > 0; };

    for (const auto& c : layout.columns) {
        const auto colon = c.columns.find(':');
        const auto first = xlsx::parse_cell(std::string(c.columns.substr(0, colon)) + "1");
        const auto last = colon == std::string_view::npos
                              ? first
                              : xlsx::parse_cell(std::string(c.columns.substr(colon + 1)) + "1");
        if (first && last)
            worksheet_set_column(sheet, static_cast<lxw_col_t>(first->column - 1),
                                 static_cast<lxw_col_t>(last->column - 1), c.width, nullptr);
    }
    // Framed cells first, so that labels and value cells on them keep the frame.
    for (const auto r : reports::cells_of(layout.framed))
        worksheet_write_blank(sheet, r.row - 1, static_cast<lxw_col_t>(r.column - 1), formats.get(0, true));
    for (const auto r : reports::cells_of(layout.date_cells))
        worksheet_write_blank(sheet, r.row - 1, static_cast<lxw_col_t>(r.column - 1), formats.get(3, is_framed(r)));
    for (const auto& l : layout.labels) {
        const auto r = *xlsx::parse_cell(l.cell);
        worksheet_write_string(sheet, r.row - 1, static_cast<lxw_col_t>(r.column - 1), std::string(l.text).c_str(),
                               formats.get(style_kind(l.style), is_framed(r)));
    }
    for (const auto& u : layout.unit_labels) {
        const auto r = *xlsx::parse_cell(u.cell);
        worksheet_write_string(sheet, r.row - 1, static_cast<lxw_col_t>(r.column - 1),
                               std::string(reports::unit_label(u.kind, "ENGLISH")).c_str(), formats.get(4, is_framed(r)));
    }

    if (const auto area = reports::cells_of(std::span(&layout.print_area, 1)); !area.empty())
        worksheet_print_area(sheet, area.front().row - 1, static_cast<lxw_col_t>(area.front().column - 1),
                             area.back().row - 1, static_cast<lxw_col_t>(area.back().column - 1));
    if (layout.landscape) worksheet_set_landscape(sheet);
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_activate(sheet);

    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), lxw_strerror(error));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_templates <folder> | --list\n");
        return 2;
    }
    if (std::string(argv[1]) == "--list") {
        for (const TemplateLayout* layout : reports::all_template_layouts()) {
            const std::string file(layout->file_name);
            for (const auto& u : layout->unit_labels)
                std::printf("%s\tunit\t%s\t%s\t%s\n", file.c_str(), std::string(u.cell).c_str(),
                            std::string(reports::unit_label(u.kind, "ENGLISH")).c_str(),
                            std::string(reports::unit_label(u.kind, "METRIC")).c_str());
            for (const auto r : reports::cells_of(layout->date_cells))
                std::printf("%s\tdate\t%s\n", file.c_str(), xlsx::cell_name(r).c_str());
        }
        return 0;
    }
    bool ok = true;
    for (const TemplateLayout* layout : reports::all_template_layouts()) ok = check(*layout) && ok;
    if (!ok) return 1;
    for (const TemplateLayout* layout : reports::all_template_layouts()) ok = write_template(*layout, argv[1]) && ok;
    return ok ? 0 : 1;
}
