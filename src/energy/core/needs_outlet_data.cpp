#include "energy/core/needs_outlet_data.h"

#include <algorithm>

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/text_map.h"
#include "common/words.h"
#include "energy/core/outlet_flow.h"
#include "engine/core/section_geometry.h"

namespace energy {
namespace {

using common::text_or_empty;

std::string suffixed(std::string_view name, int culvert)
{
    return std::string(name) + std::to_string(culvert);
}

}  // namespace

EnergyCulvertData energy_culvert_data(const std::map<std::string, std::string>& culvert)
{
    EnergyCulvertData d;
    d.C_SHAPE = text_or_empty(culvert, "C_SHAPE");
    d.C_DIARISE = text_or_empty(culvert, "C_DIARISE");
    d.C_SPAN = text_or_empty(culvert, "C_SPAN");
    d.C_NUMBER = text_or_empty(culvert, "C_NUMBER");
    d.CULVERT_TYPE = text_or_empty(culvert, "CULVERT_TYPE");
    d.DESIGNDISCHARGE = text_or_empty(culvert, "DESIGNDISCHARGE");
    d.MAXQ = text_or_empty(culvert, "MAXQ");
    d.CHECKQ = text_or_empty(culvert, "CHECKQ");
    d.inlet_invert[0] = text_or_empty(culvert, "IN_ELEV");
    d.outlet_invert[0] = text_or_empty(culvert, "OUT_ELEV");
    d.depression[0] = text_or_empty(culvert, "C_DEPRESSION");
    d.TWOPTIONVAL = text_or_empty(culvert, "TWOPTIONVAL");
    for (int i = 0; i < 3; ++i) {
        const int culvert_no = i + 2;
        d.length[i] = text_or_empty(culvert, suffixed("C_LENGTH", culvert_no));
        d.shape[i] = text_or_empty(culvert, suffixed("C_SHAPE", culvert_no));
        d.rise[i] = text_or_empty(culvert, suffixed("C_DIARISE", culvert_no));
        d.span[i] = text_or_empty(culvert, suffixed("C_SPAN", culvert_no));
        d.barrels[i] = text_or_empty(culvert, suffixed("C_NUMBER", culvert_no));
        d.flanking_text[i] = text_or_empty(culvert, "CULVERT" + std::to_string(culvert_no) + "_STR");
        d.inlet_invert[i + 1] = text_or_empty(culvert, suffixed("IN_ELEV", culvert_no));
        d.outlet_invert[i + 1] = text_or_empty(culvert, suffixed("OUT_ELEV", culvert_no));
        d.depression[i + 1] = text_or_empty(culvert, suffixed("C_DEPRESSION", culvert_no));
    }
    return d;
}

int flanking_barrel_count(std::string_view text)
{
    const auto n = common::parse_number(text);
    if (!n) return 1;
    const double whole = common::round_half_even(*n, 0);
    if (whole == 0.0 || whole > 1e6 || whole < -1e6) return 1;
    return static_cast<int>(whole);
}

std::optional<std::array<std::string, 8>> split_flanking_text(std::string_view text)
{
    std::array<std::string, 8> fields;
    for (std::size_t j = 0; j < fields.size(); ++j) {
        if (j + 1 == fields.size()) {
            fields[j] = std::string(text);
            return fields;
        }
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        fields[j] = std::string(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    return fields;
}

EnergyCulvertData unpack_flanking_culvert_geometry(EnergyCulvertData data)
{
    if (data.flanking_text[0].empty()) return data;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto fields = split_flanking_text(data.flanking_text[i]);
        if (!fields) continue;
        data.length[i] = (*fields)[0];
        data.shape[i] = (*fields)[3];
        data.rise[i] = (*fields)[4];
        data.span[i] = (*fields)[5];
    }
    return data;
}

const std::string& level_discharge_text(const EnergyCulvertData& culvert, DischargeLevel level)
{
    switch (level) {
    case DischargeLevel::Design: return culvert.DESIGNDISCHARGE;
    case DischargeLevel::Max: return culvert.MAXQ;
    case DischargeLevel::Check: return culvert.CHECKQ;
    }
    return culvert.DESIGNDISCHARGE;
}

std::optional<DischargeLevel> discharge_level(std::string_view text)
{
    if (text == "Design") return DischargeLevel::Design;
    if (text == "Max") return DischargeLevel::Max;
    if (text == "Check") return DischargeLevel::Check;
    return std::nullopt;
}

std::string tailwater_over_outlet(const EnergyCulvertData& culvert, const std::map<std::string, std::string>& results,
                                  DischargeLevel level, int outlet, const common::UnitConstants& units)
{
    const LevelColumns& c = kLevelColumns[static_cast<int>(level)];
    const auto surface = common::parse_number(text_or_empty(results, std::string(c.tailwater_elevation)));
    if (!surface) return {};
    // The cleared boxes of a level whose tailwater was not computed read 0 for both.
    const auto channel_depth = common::parse_number(text_or_empty(results, std::string(c.tailwater_depth)));
    if (*surface == 0 && channel_depth.value_or(0.0) == 0) return {};
    if (outlet < 0 || outlet > 3) return {};
    const auto invert = common::parse_number(culvert.outlet_invert[std::size_t(outlet)]);
    if (!invert) return {};
    const std::string& depression_text = culvert.depression[std::size_t(outlet)];
    double depression = 0;
    if (!common::is_blank(depression_text)) {
        const auto d = common::parse_number(depression_text);
        if (!d) return {};
        depression = engine::depressed_bed_in_use(*d, units) / units.SizeUnitsPerLength;
    }
    return common::format_fixed(std::max(*surface - (*invert + depression), 0.0), 2);
}

std::string tailwater_velocity(const EnergyCulvertData& culvert, const std::map<std::string, std::string>& results,
                               DischargeLevel level)
{
    const std::string& option = culvert.TWOPTIONVAL;
    if (option == "TRC" || option == "TWE") return {};
    const LevelColumns& c = kLevelColumns[static_cast<int>(level)];
    const auto surface = common::parse_number(text_or_empty(results, std::string(c.tailwater_elevation)));
    const auto channel_depth = common::parse_number(text_or_empty(results, std::string(c.tailwater_depth)));
    // A channel that carried nothing keeps the cleared 0 of surface, depth and velocity.
    if (surface && *surface == 0 && channel_depth.value_or(0.0) == 0) return {};
    return text_or_empty(results, std::string(c.tailwater_velocity));
}

std::array<LevelBoxes, 3> level_outlet_data(const EnergyCulvertData& culvert, const std::optional<CulvertSolve>& solve,
                                            const common::UnitConstants& units, int outlet)
{
    std::array<LevelBoxes, 3> levels;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto level = static_cast<DischargeLevel>(i);
        LevelBoxes& boxes = levels[i];
        const std::string& level_text = level_discharge_text(culvert, level);
        boxes.E_Discharge = level_text;
        if (!solve) continue;
        if (std::string stale = out_of_date_note(culvert, *solve, level); !stale.empty()) {
            boxes = {};
            boxes.discharge_note = std::move(stale);
            boxes.stale = true;
            continue;
        }
        const engine::LevelFigures& figures = solve->solved.levels[i];
        const auto& results = solve->solved.results;
        if (!figures.solved) continue;
        const int culvert_index = std::clamp(outlet, 0, 3);
        // The discharge through this culvert's barrels, as the results window shows it; the
        // level's own text where a single culvert carries all of it.
        const std::string shown_share =
            text_or_empty(results, engine::culvert_discharge_key(static_cast<int>(i), culvert_index));
        const double share = figures.CulvertDischarges[std::size_t(culvert_index)];
        if (!culvert_index && culvert.CULVERT_TYPE != "MCC" && !figures.overtopped)
            boxes.E_Discharge = level_text;
        else if (culvert.CULVERT_TYPE == "MCC" && common::parse_number(shown_share))
            boxes.E_Discharge = shown_share;
        else
            boxes.E_Discharge = common::format_fixed(share, 1);
        boxes.dn_TW = tailwater_over_outlet(culvert, results, level, culvert_index, units);
        boxes.V_TW = tailwater_velocity(culvert, results, level);
        boxes.discharge_aside = level_discharge_beside(culvert, results, level, boxes.E_Discharge, culvert_index);
        const auto& section = figures.outlets[std::size_t(culvert_index)];
        if (!section) continue;  // no flow leaves it: no section at the outlet
        boxes.E_Peri = common::format_fixed(section->perimeter, 2);
        boxes.E_Area = common::format_fixed(section->area, 2);
        boxes.E_HydRad = common::format_fixed(section->radius, 2);
        boxes.dn_C = common::format_fixed(section->depth, 2);
        boxes.V_C = common::format_fixed(section->velocity, 2);
        // V_C is worked from this area: the equivalent depth takes the area, not the rounded velocity.
        boxes.velocity_area = boxes.E_Area;
    }
    return levels;
}

std::string froude_number(std::string_view dn_C, std::string_view V_C, double gravity)
{
    if (common::is_blank(dn_C)) return {};
    const auto depth = common::parse_number(dn_C);
    if (!depth) return {};
    if (*depth <= 0.0) return "0.0";
    const auto velocity = common::parse_number(V_C);
    if (!velocity) return {};
    const auto root = common::square_root(gravity * *depth);
    if (!root) return {};
    const auto froude = common::divide(*velocity, *root);
    return froude ? common::format_fixed(*froude, 2) : std::string();
}

}  // namespace energy
