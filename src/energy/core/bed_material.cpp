#include "energy/core/bed_material.h"

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/unit_constants.h"
#include "common/words.h"

namespace energy {

const BedMaterial* find_bed_material(std::string_view name)
{
    for (const BedMaterial& bed : kBedMaterials)
        if (bed.name == name) return &bed;
    return nullptr;
}

std::string unknown_bed_reason(std::string_view name)
{
    return common::quoted(name) + " is not one of the bed materials the method knows";
}

std::optional<double> permissible_velocity(const BedMaterial& bed, std::string_view outlet_depth,
                                           std::string_view unit_system)
{
    const common::UnitConstants& units = common::unit_constants_for(unit_system);
    // The fits are in feet: the depth goes to ft, the velocity comes back in the project's unit.
    // No depth (a level not solved) gives no velocity, never the fit's value at a depth of 0.
    const auto depth = common::parse_number(outlet_depth);
    if (!depth) return std::nullopt;
    const double d = *depth * units.FeetPerLengthUnit;
    const double feet_per_second = bed.a * d * d + bed.b * d + bed.c;
    return common::finite(feet_per_second * units.LengthUnitsPerFoot);
}

BedChoice choose_bed_material(std::string_view name, std::string_view outlet_depth, std::string_view unit_system)
{
    BedChoice choice;
    const BedMaterial* bed = find_bed_material(name);
    if (!bed) return choice;
    choice.found = true;
    const bool english = common::is_english(unit_system);
    choice.D50bed = std::string(english ? bed->d50_english : bed->d50_metric);
    choice.permissible = permissible_velocity(*bed, outlet_depth, unit_system);
    if (choice.permissible) choice.Velocity_NS = common::format_fixed(*choice.permissible, 2);
    if (bed->name == kClayBed) {
        choice.plindex_enabled = true;
        if (english) {
            choice.grain_sizes_enabled = false;
            choice.D16 = "0.01";
            choice.D84 = "0.1";
        }
    }
    return choice;
}

}  // namespace energy
