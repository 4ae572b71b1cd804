/*
 * Reads report cells back and writes figures with a fixed number of places. Each read takes the
 * sheet's value as nothing, a number or a text and picks the case it needs. Computed numbers go
 * out as fixed-place text through set_auto, and copy_cell uses the source's number format to
 * repeat those places.
 */
#include "reports/core/report_cells.h"

#include "common/number_text.h"

#include <cmath>

namespace reports {

namespace {

// The places of a fixed format ("0", "0.00"); none for any other format.
std::optional<int> fixed_decimals(const std::string& format)
{
    if (format == "0") return 0;
    // "0.00" has four characters, so it gives 2; "0." is too short, and "0.0%" fails because
    // something other than a zero follows the point.
    if (format.size() > 2 && format.compare(0, 2, "0.") == 0 && format.find_first_not_of('0', 2) == std::string::npos)
        return static_cast<int>(format.size() - 2);
    return std::nullopt;
}

}  // namespace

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
    // A stored empty text counts as empty too; a number never does, not even 0.
    return text && text->empty();
}

void set_fixed(xlsx::Sheet& sheet, std::string_view cell, double value, int decimals)
{
    // An infinite or NaN result leaves the cell with whatever it held; it is not cleared.
    if (std::isfinite(value)) sheet.set_auto(cell, common::format_fixed(value, decimals));
}

void set_number_text(xlsx::Sheet& sheet, std::string_view cell, std::string_view text)
{
    if (common::is_number(text)) sheet.set_auto(cell, text);
}

void copy_cell(xlsx::Sheet& sheet, std::string_view from, std::string_view to)
{
    const xlsx::CellValue value = sheet.value(from);
    if (const double* number = std::get_if<double>(&value)) {
        // A 33.33 shown as "0.00" is written again with 2 places; under any other format only the
        // bare number is passed on.
        if (const auto decimals = fixed_decimals(sheet.number_format(from)))
            set_fixed(sheet, to, *number, *decimals);
        else
            sheet.set_number(to, *number);
    }
    else if (const std::string* text = std::get_if<std::string>(&value))
        sheet.set_text(to, *text);
    else
        sheet.clear(to);
}

}  // namespace reports
