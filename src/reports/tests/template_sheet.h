#pragma once

// The first sheet of a generated report template, opened in memory for a writer test, with
// the reads a test makes. Every cell that is written is also recorded, so that a test can
// check that a writer wrote only into the cells its layout gives it.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/xlsx/workbook.h"
#include "reports/core/template_layout.h"
#include "reports/tests/template_files.h"

namespace reports::testing {

class TemplateSheet : public xlsx::Sheet {
public:
    explicit TemplateSheet(const TemplateLayout& layout = culvert_report_layout())
        : book_(reports_testing::open_template(layout)), sheet_(book_->first_sheet())
    {
    }

    void set_text(std::string_view cell, std::string_view text) override { written(cell), sheet_.set_text(cell, text); }
    void set_auto(std::string_view cell, std::string_view text) override { written(cell), sheet_.set_auto(cell, text); }
    void set_number(std::string_view cell, double value) override { written(cell), sheet_.set_number(cell, value); }
    void set_date(std::string_view cell, int y, int m, int d) override { written(cell), sheet_.set_date(cell, y, m, d); }
    void clear(std::string_view cell) override { written(cell), sheet_.clear(cell); }
    xlsx::CellValue value(std::string_view cell) const override { return sheet_.value(cell); }
    std::string number_format(std::string_view cell) const override { return sheet_.number_format(cell); }
    void delete_rows(int first_row, int count) override { sheet_.delete_rows(first_row, count); }
    void insert_rows(int before_row, int count) override { sheet_.insert_rows(before_row, count); }
    void set_active_cell(std::string_view cell) override { sheet_.set_active_cell(cell); }
    void merge_cells(std::string_view range) override { merged_.emplace_back(range), sheet_.merge_cells(range); }

    // What a cell holds, for the test's checks.
    bool empty(const std::string& cell) const { return std::holds_alternative<std::monostate>(value(cell)); }
    bool is_number(const std::string& cell) const { return std::holds_alternative<double>(value(cell)); }
    std::string text(const std::string& cell) const
    {
        const auto v = value(cell);
        if (const auto* s = std::get_if<std::string>(&v)) return *s;
        return is_number(cell) ? "<number>" : "<empty>";
    }
    double number(const std::string& cell) const
    {
        const auto v = value(cell);
        if (const auto* d = std::get_if<double>(&v)) return *d;
        return -999999;
    }

    // Marks a cell before the writer runs; a cell the writer leaves alone keeps it.
    void mark(const std::string& cell) { sheet_.set_text(cell, kMarker); }
    bool marked(const std::string& cell) const { return text(cell) == kMarker; }
    static constexpr const char* kMarker = "left alone";

    const std::set<std::string>& written_cells() const { return written_; }
    // The ranges the writer asked to merge, in order.
    const std::vector<std::string>& merged() const { return merged_; }
    xlsx::Workbook& book() { return *book_; }

private:
    void written(std::string_view cell) { written_.insert(std::string(cell)); }

    std::unique_ptr<xlsx::Workbook> book_;
    xlsx::Sheet& sheet_;
    std::set<std::string> written_;
    std::vector<std::string> merged_;
};

// The cells a writer may fill on a layout's sheet: its value cells and unit-label cells.
inline std::set<std::string> layout_cells(const TemplateLayout& layout)
{
    std::set<std::string> cells;
    for (const xlsx::CellRef ref : cells_of(layout.value_cells)) cells.insert(xlsx::cell_name(ref));
    for (const UnitLabel& u : layout.unit_labels) cells.insert(std::string(u.cell));
    return cells;
}

}  // namespace reports::testing
