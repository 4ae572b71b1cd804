#include "reports/core/report_cells.h"

namespace reports {

std::string cell(char column, int row) { return std::string(1, column) + std::to_string(row); }

std::optional<double> number_in(const xlsx::Sheet& sheet, std::string_view cell)
{
    const xlsx::CellValue value = sheet.value(cell);
    if (const double* number = std::get_if<double>(&value)) return *number;
    return std::nullopt;
}

bool is_empty(const xlsx::Sheet& sheet, std::string_view cell)
{
    const xlsx::CellValue value = sheet.value(cell);
    if (std::holds_alternative<std::monostate>(value)) return true;
    const std::string* text = std::get_if<std::string>(&value);
    return text && text->empty();
}

void copy_cell(xlsx::Sheet& sheet, std::string_view from, std::string_view to)
{
    const xlsx::CellValue value = sheet.value(from);
    if (const double* number = std::get_if<double>(&value))
        sheet.set_number(to, *number);
    else if (const std::string* text = std::get_if<std::string>(&value))
        sheet.set_text(to, *text);
    else
        sheet.clear(to);
}

}  // namespace reports
