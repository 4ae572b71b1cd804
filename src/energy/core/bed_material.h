#pragma once

// The natural channel bed below a culvert outlet: the 16 bed materials, the
// mean particle size (D50) each shows, and the permissible (non-scour)
// velocity V = a d^2 + b d + c in ft/s for an outlet flow depth d in ft.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace energy {

struct BedMaterial {
    std::string_view name;
    std::string_view d50_english;  // ft
    std::string_view d50_metric;   // mm
    double a;
    double b;
    double c;
};

// Permissible velocities of channel beds by particle size, as quadratic fits in
// the outlet flow depth; the last four rows have a constant velocity.
inline constexpr std::array<BedMaterial, 16> kBedMaterials{{
    {"Boulders", "> 0.84", "> 256", -0.0358, 1.015, 13.809},
    {"Large Cobbles", "0.84 - 0.42", "256 - 128", -0.0421, 1.0109, 10.546},
    {"Small Cobbles", "0.42 - 0.21", "128 - 64", -0.0285, 0.7411, 6.6428},
    {"Very Coarse Gravel", "0.21 - 0.105", "64 - 32", -0.0122, 0.4791, 4.6472},
    {"Coarse Gravel", "0.105 - 0.0525", "32 - 16", -0.0052, 0.2889, 3.7558},
    {"Medium Gravel", "0.0525 - 0.0262", "16 - 8", -0.0018, 0.1678, 3.1108},
    {"Fine Gravel", "0.0262 - 0.0131", "8 - 4", -0.0008, 0.1425, 2.4553},
    {"Very Fine Gravel", "0.0131 - 0.00656", "4 - 2", -0.0036, 0.1437, 2.0342},
    {"Very Coarse Sand", "0.00656 - 0.00328", "2 - 1", -0.0036, 0.1437, 1.6342},
    {"Coarse Sand", "0.00328 - 0.00164", "1 - 0.5", -0.0068, 0.1676, 1.3022},
    {"Medium Sand", "0.00164 - 0.00082", "0.5 - 0.25", -0.0068, 0.1676, 1.0022},
    {"Fine Sand", "0.00082 - 0.00041", "0.25 - 0.125", -0.0074, 0.1769, 0.7737},
    {"Sandy Loam (Heavy)", " - ", " - ", 0, 0, 2.5},
    {"Sandy Loam (Light)", " - ", " - ", 0, 0, 3.0},
    {"Sandy Clay (Sand 60%)", "0.15", "4.0", 0, 0, 5.0},
    {"Clay (PI 5-16)", "Various", "Various", 0, 0, 5.0},
}};
static_assert(kBedMaterials.size() == 16);

// The cohesive bed: the scour hole follows its plasticity index instead of its gradation.
inline constexpr std::string_view kClayBed = "Clay (PI 5-16)";
inline constexpr std::string_view kDefaultBed = "Boulders";

// The row of that name (exact text, case included); nullptr for any other text.
const BedMaterial* find_bed_material(std::string_view name);

// "\"Gravel Mix\" is not one of the bed materials the method knows".
std::string unknown_bed_reason(std::string_view name);

// What choosing a bed material shows.
struct BedChoice {
    bool found = false;                // the name is one of the 16
    std::string D50bed;                // the D50 text; empty for an unknown name
    std::optional<double> permissible; // project units (ft/s or m/s); none for an unknown name or no depth
    std::string Velocity_NS;           // the permissible velocity, "0.00"; empty for an unknown name or no depth
    bool grain_sizes_enabled = true;   // D16 and D84
    bool plindex_enabled = false;      // only for the clay
    std::string plindex = "5.0";
    std::optional<std::string> D16;    // the clay of an English project resets D16 and D84
    std::optional<std::string> D84;
};

// The permissible velocity of a bed at the outlet depth `outlet_depth` (the
// text of the depth box, in ft or m), in the project's units. None when the
// depth is empty or not a number (the level has no outlet depth) or no finite
// value results.
std::optional<double> permissible_velocity(const BedMaterial& bed, std::string_view outlet_depth,
                                           std::string_view unit_system);

BedChoice choose_bed_material(std::string_view name, std::string_view outlet_depth, std::string_view unit_system);

}  // namespace energy
