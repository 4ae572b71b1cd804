/*
 * Walks the size boxes of the barrel rows in use and sorts what they hold for Save and for the
 * solve. One visitor, for_each_size, decides which rows and boxes count, and three callers apply
 * their own test to each text: not a number, above twice the largest standard size, or not a
 * positive number. They return ready-made phrases or a warning and leave the record unchanged. The
 * row count is also exported, so that other checks can cover the same rows.
 */
#include "input/core/barrel_sizes.h"

#include "common/number_text.h"
#include "common/unit_constants.h"
#include "common/words.h"
#include "input/core/barrel_rules.h"
#include "input/core/size_tables.h"

#include <algorithm>

namespace input {

using culvert::BarrelField;
using culvert::CulvertColumn;
using culvert::CulvertRecord;

namespace {

using F = BarrelField;

// Entries that don't parse as numbers are skipped, so a list without any number gives 0.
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
    // has_span is asked only about a shape found in the list; any other text ends in false below.
    for (std::string_view known : kBarrelShapes)
        if (known == shape) return has_span(shape);
    return false;
}

}  // namespace

// Takes the larger of span and rise over the picker's rows, a text that is no number counting as
// 0. A shape without a picker, or one whose rows give nothing above 0, falls back to the plain
// size list of the unit system.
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

// Row 0 is in use whatever the culvert type. The loop stops at the first gap, so lengths of 40, 0
// and 60 in rows 1 to 3 give 1: row 3 is ignored although it has a length.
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

namespace {

struct SizeBox {
    F field;
    const char* array;
    const char* caption;
};
// The order matters: Rise comes before Span in each row, which decides the box that
// check_barrel_sizes names first.
constexpr SizeBox kSizeBoxes[] = {{F::Rise, "C_DiaRise", "Dia./Rise"}, {F::Span, "C_Span", "Span"}};

// Calls `each(row, box, text)` for every size box that the rows in use read.
template <class Each>
void for_each_size(const CulvertRecord& r, Each each)
{
    for (int row = 0; row <= last_barrel_row_in_use(r); ++row)
        for (const SizeBox& box : kSizeBoxes) {
            // Text left in the span box of a shape that has no span is passed over, so it can
            // neither raise a warning nor be listed as a need.
            if (box.field == F::Span && !span_is_read(r.barrel(F::Shape, row))) continue;
            each(row, box, r.barrel(box.field, row));
        }
}

std::string row_name(int row) { return "Culvert # " + std::to_string(row + 1); }

}  // namespace

RuleWarning check_barrel_sizes(const CulvertRecord& r, std::string_view unit_system)
{
    const bool english = common::is_english(unit_system);
    RuleWarning first;
    for_each_size(r, [&](int row, const SizeBox& box, const std::string& text) {
        // The visitor has no early exit, so once a warning is set the remaining calls return here
        // and the first one is kept.
        if (first || is_blank(text) || common::parse_number(text)) return;
        first = FieldWarning{row_name(row) + ", " + box.caption + ": " + common::quoted(text) +
                                 " is not a barrel size. Enter a positive number of " +
                                 (english ? "inches." : "millimetres."),
                             control_name(box.array, row), CulvertTab::CulvertData, MessageIcon::Warning};
    });
    return first;
}

std::vector<std::string> oversize_barrel_sizes(const CulvertRecord& r, std::string_view unit_system)
{
    const std::string unit = common::is_english(unit_system) ? "in" : "mm";
    std::vector<std::string> sizes;
    for_each_size(r, [&](int row, const SizeBox& box, const std::string& text) {
        const std::string& shape = r.barrel(F::Shape, row);
        // The limit follows the row's own shape. With a largest standard size of 96 it is 192: a
        // size of 192 passes and 240 is listed.
        const double limit = 2.0 * largest_standard_size(shape, unit_system);
        const auto size = common::parse_number(text);
        // A text that is no number is left to check_barrel_sizes and barrel_size_needs.
        if (!size || *size <= limit) return;
        sizes.push_back(row_name(row) + ", " + box.caption + " " + std::string(common::trim_blanks(text)) + " " +
                        unit + " (twice the largest standard " +
                        (shape.empty() ? std::string("size") : shape + " size") + " is " + size_text(limit) + " " +
                        unit + ")");
    });
    return sizes;
}

std::string oversize_barrel_text(const std::vector<std::string>& sizes)
{
    if (sizes.empty()) return {};
    std::string text = "Saved with ";
    text += sizes.size() == 1 ? "a barrel size" : "barrel sizes";
    text += " beyond twice the largest standard size of the shape: ";
    for (std::size_t i = 0; i < sizes.size(); ++i) text += (i ? "; " : "") + sizes[i];
    return text + ". Check that no digit was slipped in; the solve uses the size as typed.";
}

// Stricter than check_barrel_sizes: blank, 0 and negative sizes are listed here although Save
// accepts them.
std::vector<std::string> barrel_size_needs(const CulvertRecord& r)
{
    std::vector<std::string> needs;
    for_each_size(r, [&](int row, const SizeBox& box, const std::string& text) {
        const auto size = common::parse_number(text);
        if (size && *size > 0.0) return;
        needs.push_back(row_name(row) + ", " + box.caption + " (" + (is_blank(text) ? std::string("empty") : text) +
                        ")");
    });
    return needs;
}

}  // namespace input
