/*
 * Lists the boxes of a record that the solve reads, each with the kind of number it needs, and
 * puts the same lists through two tests. The Save checks stop at the first text that cannot be
 * stored as a number, while solve_needs collects every listed box whose value fails the stricter
 * test of its kind. Because both draw on barrel_entries and roadway_entries, a box added there is
 * covered by both. Discharges and barrel sizes are not in those lists; solve_needs adds them
 * itself. The unit system affects only the wording.
 */
#include "input/core/entry_checks.h"

#include "common/number_text.h"
#include "common/unit_constants.h"
#include "input/core/barrel_rules.h"
#include "input/core/barrel_sizes.h"

#include <cmath>
#include <optional>
#include <string>

namespace input {

using culvert::BarrelField;
using culvert::CulvertColumn;
using culvert::CulvertRecord;
using culvert::barrel_column;

namespace {

using C = CulvertColumn;
using F = BarrelField;

// The kind sets the range that usable accepts and the sentence that what_to_enter gives. It does
// not make Save stricter.
enum class Need { Positive, NotNegative, Number, Count, Roughness };

struct Entry {
    C column;
    const char* array;  // the box's control array
    // Row within the control array, or -1 for a box that stands alone and whose array name is
    // already its full control name.
    int index;
    // Also compared as text in what_to_enter, so rewording a caption in the entry lists can change
    // the advice in the warning.
    const char* caption;
    Need need;
};

std::string shown(const std::string& text) { return is_blank(text) ? "an empty box" : "\"" + text + "\""; }

// The strict test, used for what the solve needs rather than for what Save refuses. Blank,
// non-numeric and infinite values fail for every kind, before the range is looked at.
bool usable(const std::string& text, Need need)
{
    const auto value = common::parse_number(text);
    if (!value || !std::isfinite(*value)) return false;
    switch (need) {
    case Need::Number: return true;
    case Need::NotNegative: return *value >= 0.0;
    case Need::Positive:
    case Need::Roughness: return *value > 0.0;
    // The count is judged after rounding to a whole number: 0.4 becomes 0 and fails, 0.6 becomes 1
    // and passes.
    case Need::Count: return *value > 0.0 && common::round_half_even(*value, 0) >= 1.0;
    }
    return false;
}

std::string what_to_enter(Need need, const char* caption, const std::string& feet)
{
    switch (need) {
    case Need::Positive: return " is not a length. Enter a positive number of " + feet + ".";
    case Need::NotNegative:
        // Two boxes share this kind, the roadway width and the length of road, so the caption
        // picks the noun.
        return std::string(" is not a ") + (std::string_view(caption) == "Roadway Width" ? "width" : "length") +
               ". Enter a number of " + feet + ", 0 or more.";
    case Need::Roughness:
        return " is not a Manning n. Enter a positive roughness coefficient, such as 0.012 for concrete.";
    case Need::Count: return " is not a number of barrels. Enter a whole number, at least 1.";
    case Need::Number:
        // The width has this kind when the roadway is a profile; without this case it would be
        // called an elevation.
        if (std::string_view(caption) == "Roadway Width") return " is not a width. Enter a number of " + feet + ".";
        return " is not an elevation. Enter a number of " + feet +
               (std::string_view(caption).ends_with("Elevation") &&
                        std::string_view(caption) != "Top Of Road Elevation"
                    ? "; the inlet and outlet elevations set the barrel's slope."
                    : ".");
    }
    return {};
}

std::string where(const Entry& e, const std::string& row)
{
    return row.empty() ? std::string(e.caption) : row + ", " + e.caption;
}

// Only a text that is no number is refused: it cannot be stored as one.
std::optional<FieldWarning> check(const CulvertRecord& r, const Entry& e, const std::string& row,
                                  const std::string& feet, CulvertTab tab)
{
    const std::string& text = r[e.column];
    const auto value = common::parse_number(text);
    // Any finite number passes whatever the entry's kind: a Length of "0" or "-5" is let through
    // here and is named by solve_needs instead.
    if (is_blank(text) || (value && std::isfinite(*value))) return std::nullopt;
    return FieldWarning{where(e, row) + ": " + shown(text) + what_to_enter(e.need, e.caption, feet),
                        e.index < 0 ? std::string(e.array) : control_name(e.array, e.index), tab,
                        MessageIcon::Warning};
}

std::string feet_of(std::string_view unit_system) { return common::is_english(unit_system) ? "feet" : "metres"; }

struct RowEntry {
    Entry entry;
    std::string row;  // "Culvert # 1", "Segment #1 B"; empty for the roadway
};

// The barrel boxes the solve reads, culvert row by row and then the broken-back segments.
std::vector<RowEntry> barrel_entries(const CulvertRecord& r)
{
    std::vector<RowEntry> all;
    // Uses the same row count as the size checks, so a flanking culvert is either covered by both
    // or left out of both.
    for (int row = 0; row <= last_barrel_row_in_use(r); ++row) {
        const std::string name = "Culvert # " + std::to_string(row + 1);
        // The order within the row is the order in which warnings and needs appear. The row number
        // picks the record column and also the control to focus, so the two must stay in step.
        for (const Entry& e : {Entry{barrel_column(F::Length, row), "C_Length", row, "Length", Need::Positive},
                               Entry{barrel_column(F::InletElevation, row), "IN_Elev", row, "Inlet Elevation",
                                     Need::Number},
                               Entry{barrel_column(F::OutletElevation, row), "OUT_Elev", row, "Outlet Elevation",
                                     Need::Number},
                               Entry{barrel_column(F::Barrels, row), "C_NUMBER", row, "Num. Of Barrels", Need::Count},
                               Entry{barrel_column(F::Manning, row), "C_Manning", row, "Mannings - n",
                                     Need::Roughness}})
            all.push_back({e, name});
        // The bed's roughness counts only under a depressed bed; an empty one is culvert 1's n.
        const C bed_n = barrel_column(F::BedN, row);
        // A blank bed roughness is left out of the list because solve_needs would otherwise report
        // it as missing. With a depression of 0 the box is skipped whatever it holds.
        if (usable(r[barrel_column(F::Depression, row)], Need::Positive) && !is_blank(r[bed_n]))
            all.push_back({{bed_n, "C_n_Bed", row, "n-Bed", Need::Roughness}, name});
    }
    if (r[C::CULVERT_TYPE] == "BBC") {
        // The segments use indexes 4 and 5 of the same control arrays, after culvert rows 0 to 3,
        // but their columns come from separate helpers. The type cannot be "MCC" at the same time,
        // so only culvert 1 precedes them in the list.
        for (int row : {4, 5}) {
            const std::string segment = std::string("Segment #1 ") + (row == 4 ? "B" : "C");
            all.push_back({{length_column(row), "C_Length", row, "Length", Need::Positive}, segment});
            all.push_back({{inlet_column(row), "IN_Elev", row, "Inlet Elevation", Need::Number}, segment});
        }
    }
    return all;
}

// The roadway boxes the solve reads. A constant roadway is a weir of the length of road over a
// crest of the road's width: neither is negative. A length of 0 is no road to overtop (the
// barrels carry everything, as the solve warns) and a width of 0 takes the weir coefficient's
// head curves. A profile gives its own elevations and length.
std::vector<RowEntry> roadway_entries(const CulvertRecord& r)
{
    // Any option other than "RWP", a blank one included, is treated as a constant roadway.
    const bool constant = r[C::RWOPTIONVAL] != "RWP";
    // The width is listed for both kinds of roadway, but with a profile any finite number
    // satisfies it, even a negative one.
    std::vector<RowEntry> all{
        {{C::ROAD_WIDTH, "Road_width", -1, "Roadway Width", constant ? Need::NotNegative : Need::Number}, {}}};
    if (constant) {
        all.push_back({{C::ROADELMIN, "roadelmin", -1, "Top Of Road Elevation", Need::Number}, {}});
        all.push_back({{C::ROAD_L, "Road_L", -1, "Length Of Road", Need::NotNegative}, {}});
    }
    return all;
}

// Returns the first refusal in list order, so the order in which the entries were built decides
// which box gets the focus.
RuleWarning first_refused(const std::vector<RowEntry>& entries, const CulvertRecord& r, std::string_view unit_system,
                          CulvertTab tab)
{
    const std::string feet = feet_of(unit_system);
    for (const RowEntry& e : entries)
        if (auto w = check(r, e.entry, e.row, feet, tab)) return w;
    return std::nullopt;
}

}  // namespace

RuleWarning check_barrel_entries(const CulvertRecord& r, std::string_view unit_system)
{
    return first_refused(barrel_entries(r), r, unit_system, CulvertTab::CulvertData);
}

RuleWarning check_roadway_entries(const CulvertRecord& r, std::string_view unit_system)
{
    return first_refused(roadway_entries(r), r, unit_system, CulvertTab::RoadwayTailwater);
}

// The needs come out in a fixed order: discharges, barrel entries, barrel sizes, roadway. A box
// can be listed here although both Save checks passed it, since this test also looks at the range.
std::vector<std::string> solve_needs(const CulvertRecord& r)
{
    std::vector<std::string> needs;
    // Shows the text as typed, with a word in place of a blank so that the parentheses are not
    // left empty.
    const auto held = [](const std::string& text) { return is_blank(text) ? std::string("empty") : text; };
    const auto design = common::parse_number(r[C::DESIGNDISCHARGE]);
    if (!design || *design <= 0.0) needs.push_back("Design Discharge (" + held(r[C::DESIGNDISCHARGE]) + ")");
    // Without a check discharge the check level is not solved, and outlet protection waits for it.
    const auto check_q = common::parse_number(r[C::CHECKQ]);
    if (!check_q || *check_q <= 0.0) needs.push_back("Check Discharge, for outlet protection (" + held(r[C::CHECKQ]) + ")");
    const auto add = [&](const std::vector<RowEntry>& entries) {
        for (const RowEntry& e : entries)
            if (!usable(r[e.entry.column], e.entry.need))
                needs.push_back(where(e.entry, e.row) + " (" + held(r[e.entry.column]) + ")");
    };
    add(barrel_entries(r));
    // The strings can be moved out because the returned vector belongs to this loop alone and is
    // discarded after it.
    for (std::string& size : barrel_size_needs(r)) needs.push_back(std::move(size));
    add(roadway_entries(r));
    return needs;
}

std::string solve_needs_text(const std::vector<std::string>& needs)
{
    if (needs.empty()) return {};
    std::string text = "Saved as it stands. The solve will still need: ";
    // The separator goes before each need but the first, so two needs read "A; B" and the closing
    // full stop follows the last.
    for (std::size_t i = 0; i < needs.size(); ++i) text += (i == 0 ? "" : "; ") + needs[i];
    return text + ".";
}

}  // namespace input
