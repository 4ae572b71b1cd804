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

enum class Need { Positive, NotNegative, Number, Count, Roughness };

struct Entry {
    C column;
    const char* array;  // the box's control array
    int index;
    const char* caption;
    Need need;
};

std::string shown(const std::string& text) { return is_blank(text) ? "an empty box" : "\"" + text + "\""; }

bool usable(const std::string& text, Need need)
{
    const auto value = common::parse_number(text);
    if (!value || !std::isfinite(*value)) return false;
    switch (need) {
    case Need::Number: return true;
    case Need::NotNegative: return *value >= 0.0;
    case Need::Positive:
    case Need::Roughness: return *value > 0.0;
    case Need::Count: return *value > 0.0 && common::round_half_even(*value, 0) >= 1.0;
    }
    return false;
}

std::string what_to_enter(Need need, const char* caption, const std::string& feet)
{
    switch (need) {
    case Need::Positive: return " is not a length. Enter a positive number of " + feet + ".";
    case Need::NotNegative:
        return std::string(" is not a ") + (std::string_view(caption) == "Roadway Width" ? "width" : "length") +
               ". Enter a number of " + feet + ", 0 or more.";
    case Need::Roughness:
        return " is not a Manning n. Enter a positive roughness coefficient, such as 0.012 for concrete.";
    case Need::Count: return " is not a number of barrels. Enter a whole number, at least 1.";
    case Need::Number:
        if (std::string_view(caption) == "Roadway Width") return " is not a width. Enter a number of " + feet + ".";
        return " is not an elevation. Enter a number of " + feet +
               (std::string_view(caption).ends_with("Elevation") &&
                        std::string_view(caption) != "Top Of Road Elevation"
                    ? "; the inlet and outlet elevations set the barrel's slope."
                    : ".");
    }
    return {};
}

std::optional<FieldWarning> check(const CulvertRecord& r, const Entry& e, const std::string& row,
                                  const std::string& feet, CulvertTab tab)
{
    const std::string& text = r[e.column];
    if (usable(text, e.need)) return std::nullopt;
    const std::string where = row.empty() ? std::string(e.caption) : row + ", " + e.caption;
    return FieldWarning{where + ": " + shown(text) + what_to_enter(e.need, e.caption, feet),
                        e.index < 0 ? std::string(e.array) : control_name(e.array, e.index), tab,
                        MessageIcon::Warning};
}

std::string feet_of(std::string_view unit_system) { return common::is_english(unit_system) ? "feet" : "metres"; }

}  // namespace

RuleWarning check_barrel_entries(const CulvertRecord& r, std::string_view unit_system)
{
    const std::string feet = feet_of(unit_system);
    for (int row = 0; row <= last_barrel_row_in_use(r); ++row) {
        const Entry entries[] = {
            {barrel_column(F::Length, row), "C_Length", row, "Length", Need::Positive},
            {barrel_column(F::InletElevation, row), "IN_Elev", row, "Inlet Elevation", Need::Number},
            {barrel_column(F::OutletElevation, row), "OUT_Elev", row, "Outlet Elevation", Need::Number},
            {barrel_column(F::Barrels, row), "C_NUMBER", row, "Num. Of Barrels", Need::Count},
            {barrel_column(F::Manning, row), "C_Manning", row, "Mannings - n", Need::Roughness},
        };
        const std::string name = "Culvert # " + std::to_string(row + 1);
        for (const Entry& e : entries)
            if (auto w = check(r, e, name, feet, CulvertTab::CulvertData)) return w;
        // The bed's roughness counts only under a depressed bed; an empty one is culvert 1's n.
        const C bed_n = barrel_column(F::BedN, row);
        if (usable(r[barrel_column(F::Depression, row)], Need::Positive) && !is_blank(r[bed_n]))
            if (auto w = check(r, {bed_n, "C_n_Bed", row, "n-Bed", Need::Roughness}, name, feet,
                               CulvertTab::CulvertData))
                return w;
    }
    if (r[C::CULVERT_TYPE] == "BBC") {
        for (int row : {4, 5}) {
            const Entry entries[] = {
                {length_column(row), "C_Length", row, "Length", Need::Positive},
                {inlet_column(row), "IN_Elev", row, "Inlet Elevation", Need::Number},
            };
            const std::string segment = std::string("Segment #1 ") + (row == 4 ? "B" : "C");
            for (const Entry& e : entries)
                if (auto w = check(r, e, segment, feet, CulvertTab::CulvertData)) return w;
        }
    }
    return std::nullopt;
}

RuleWarning check_roadway_entries(const CulvertRecord& r, std::string_view unit_system)
{
    const std::string feet = feet_of(unit_system);
    // A constant roadway is a weir of the length of road over a crest of the road's width:
    // neither is negative. A length of 0 is no road to overtop (the barrels carry everything,
    // as the solve warns) and a width of 0 takes the weir coefficient's head curves. A
    // profile gives its own length.
    const bool constant = r[C::RWOPTIONVAL] != "RWP";
    const Entry entries[] = {
        {C::ROAD_WIDTH, "Road_width", -1, "Roadway Width", constant ? Need::NotNegative : Need::Number},
        {C::ROADELMIN, "roadelmin", -1, "Top Of Road Elevation", Need::Number},
        {C::ROAD_L, "Road_L", -1, "Length Of Road", Need::NotNegative},
    };
    for (const Entry& e : entries) {
        if (!constant && e.column != C::ROAD_WIDTH) continue;
        if (auto w = check(r, e, {}, feet, CulvertTab::RoadwayTailwater)) return w;
    }
    return std::nullopt;
}

}  // namespace input
