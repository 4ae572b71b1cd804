#include "energy/core/energy_row.h"

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/unit_constants.h"

namespace energy {

std::array<std::string*, 10> energy_fields(EnergyRow& r)
{
    return {&r.ECULVERT_NUMBER, &r.W_CULVERT, &r.BED_MATL, &r.OUTLET_PROTECT, &r.PLINDEX,
            &r.TXT_EC,          &r.TXTEC_L,   &r.TXTEC_T,  &r.TXT_D,          &r.TXT_W};
}

std::array<const std::string*, 10> energy_fields(const EnergyRow& r)
{
    return {&r.ECULVERT_NUMBER, &r.W_CULVERT, &r.BED_MATL, &r.OUTLET_PROTECT, &r.PLINDEX,
            &r.TXT_EC,          &r.TXTEC_L,   &r.TXTEC_T,  &r.TXT_D,          &r.TXT_W};
}

std::string normalised_riprap_class(std::string_view text)
{
    return text.empty() ? std::string(kRiprapClassNames.front()) : std::string(text);
}

EnergyDefaults energy_defaults(std::string_view unit_system)
{
    EnergyDefaults d;
    const bool english = common::is_english(unit_system);
    d.D16 = english ? "0.01" : "0.001";
    d.D84 = english ? "0.1" : "0.01";
    return d;
}

std::string new_row_basin_width(std::string_view shape, std::string_view rise, std::string_view span,
                                double size_units_per_length)
{
    const auto size = common::parse_number(shape == "Circular" ? rise : span);
    if (!size) return {};
    const auto width = common::divide(*size, size_units_per_length);
    return width ? common::shortest_text(*width) : std::string();
}

EnergyRow new_energy_row(std::string_view culvert_number, std::string_view unit_system, std::string basin_width)
{
    const EnergyDefaults d = energy_defaults(unit_system);
    EnergyRow row;
    row.ECULVERT_NUMBER = std::string(culvert_number);
    row.W_CULVERT = std::move(basin_width);
    row.BED_MATL = d.Bed_Matl;
    row.PLINDEX = d.plindex;
    row.TXT_EC = d.DUVI_Riprap;
    row.TXTEC_L = d.L2byh2;
    row.TXTEC_T = d.txth3;
    row.TXT_D = d.D16;
    row.TXT_W = d.D84;
    return row;
}

std::string leave_W_culvert(std::string_view text)
{
    return common::format_fixed(common::parse_number(text).value_or(0.0), 3);
}

std::string leave_plindex(std::string_view text)
{
    const auto pi = common::parse_number(text);
    if (!pi || *pi < 5.0) return "5.0";
    if (*pi > 16.0) return "16.0";
    return std::string(text);
}

std::string leave_D16(std::string_view text, std::string_view unit_system)
{
    if (!text.empty()) return std::string(text);
    return common::is_english(unit_system) ? "0.1" : "0.01";
}

std::string leave_D84(std::string_view text, std::string_view unit_system)
{
    if (!text.empty()) return std::string(text);
    return common::is_english(unit_system) ? "0.2" : "0.02";
}

StandardDiameterPick pick_standard_diameter(std::string_view eDiaRise, std::string_view unit_system)
{
    StandardDiameterPick pick;
    pick.eDiaRise = eDiaRise.empty() ? "0.0" : std::string(eDiaRise);
    const auto size = common::parse_number(pick.eDiaRise);
    if (!size) return pick;
    const double inches = common::is_english(unit_system) ? *size : *size / 25.4;
    int standard = kStandardPipeSizes.front();
    if (inches >= kStandardPipeSizes.back()) {
        standard = kStandardPipeSizes.back();
    } else if (inches > kStandardPipeSizes.front()) {
        for (std::size_t i = 1; i < kStandardPipeSizes.size(); ++i) {
            if (kStandardPipeSizes[i] == inches) {
                standard = kStandardPipeSizes[i];
                break;
            }
            if (kStandardPipeSizes[i] > inches) {
                standard = kStandardPipeSizes[i - 1];
                break;
            }
        }
    }
    pick.StandardDiameter = std::to_string(standard);
    return pick;
}

}  // namespace energy
