#include "input/core/barrel_sizes.h"

#include "common/number_text.h"
#include "common/unit_constants.h"
#include "input/core/barrel_rules.h"
#include "input/core/size_tables.h"

#include <algorithm>
#include <utility>

namespace input {

using culvert::BarrelField;
using culvert::CulvertColumn;
using culvert::CulvertRecord;

namespace {

using F = BarrelField;

double largest_of(const auto& sizes)
{
    double largest = 0.0;
    for (std::string_view s : sizes)
        if (const auto v = common::parse_number(s)) largest = std::max(largest, *v);
    return largest;
}

std::string size_text(double value) { return common::shortest_text(value); }

// A shape of the list (or "Rectangular", a box of older records) other than
// "Circular": its span is read. An empty or unknown shape names no span.
bool span_is_read(std::string_view shape)
{
    if (shape == "Rectangular") return true;
    for (std::string_view known : kBarrelShapes)
        if (known == shape) return has_span(shape);
    return false;
}

}  // namespace

double largest_standard_size(std::string_view shape, std::string_view unit_system)
{
    const bool english = common::is_english(unit_system);
    if (const SizePicker* picker = size_picker_for(shape, unit_system)) {
        double largest = 0.0;
        for (const SizeRow& row : picker->rows()) {
            const SizeChoice choice = size_choice(*picker, row);
            largest = std::max({largest, common::parse_number(choice.span).value_or(0.0),
                                common::parse_number(choice.rise).value_or(0.0)});
        }
        if (largest > 0.0) return largest;
    }
    return english ? largest_of(kEnglishSizes) : largest_of(kMetricSizes);
}

int last_barrel_row_in_use(const CulvertRecord& r)
{
    if (r[CulvertColumn::CULVERT_TYPE] != "MCC") return 0;
    int last = 0;
    for (int k = 1; k <= 3; ++k) {
        const auto length = common::parse_number(r.barrel(F::Length, k));
        if (!length || *length == 0.0) break;
        last = k;
    }
    return last;
}

RuleWarning check_barrel_sizes(const CulvertRecord& r, std::string_view unit_system)
{
    const std::string unit = common::is_english(unit_system) ? "in" : "mm";
    for (int row = 0; row <= last_barrel_row_in_use(r); ++row) {
        const std::string& shape = r.barrel(F::Shape, row);
        const double limit = 2.0 * largest_standard_size(shape, unit_system);
        struct Box {
            F field;
            const char* array;
            const char* caption;
        };
        for (const Box box : {Box{F::Rise, "C_DiaRise", "Dia./Rise"}, Box{F::Span, "C_Span", "Span"}}) {
            if (box.field == F::Span && !span_is_read(shape)) continue;
            const std::string& text = r.barrel(box.field, row);
            const auto size = common::parse_number(text);
            if (is_blank(text) || (size && *size <= limit)) continue;
            const std::string shown = "\"" + text + "\"";
            return FieldWarning{"Culvert # " + std::to_string(row + 1) + ", " + box.caption + ": " + shown +
                                    " is not a barrel size. Enter a positive number of " +
                                    (unit == "in" ? "inches" : "millimetres") + ", at most " + size_text(limit) +
                                    " " + unit + " (twice the largest standard " +
                                    (shape.empty() ? std::string("size") : shape + " size") + ").",
                                control_name(box.array, row), CulvertTab::CulvertData, MessageIcon::Warning};
        }
    }
    return std::nullopt;
}

std::vector<std::string> barrel_size_needs(const CulvertRecord& r)
{
    std::vector<std::string> needs;
    for (int row = 0; row <= last_barrel_row_in_use(r); ++row) {
        const std::string& shape = r.barrel(F::Shape, row);
        for (const auto& [field, caption] : {std::pair{F::Rise, "Dia./Rise"}, std::pair{F::Span, "Span"}}) {
            if (field == F::Span && !span_is_read(shape)) continue;
            const std::string& text = r.barrel(field, row);
            const auto size = common::parse_number(text);
            if (size && *size > 0.0) continue;
            needs.push_back("Culvert # " + std::to_string(row + 1) + ", " + caption + " (" +
                            (is_blank(text) ? std::string("empty") : text) + ")");
        }
    }
    return needs;
}

}  // namespace input
