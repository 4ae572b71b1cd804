#pragma once

// The outlet-protection record of a culvert (one ENERGY row): the ten texts the
// needs window keeps, their values for a new row, and the rules of the boxes
// the user types into.

#include <array>
#include <string>
#include <string_view>

namespace energy {

struct EnergyRow {
    std::string ECULVERT_NUMBER;  // the culvert number, the key
    std::string W_CULVERT;        // width of the basin at the outlet, ft or m
    std::string BED_MATL;         // natural channel bed material
    std::string OUTLET_PROTECT;   // "REQUIRED!", "NOT REQUIRED!" or empty
    std::string PLINDEX;          // plasticity index of a clay bed
    std::string TXT_EC;           // riprap class
    std::string TXTEC_L;          // Contra Costa ratio L2/h2
    std::string TXTEC_T;          // Contra Costa end-sill height h3
    std::string TXT_D;            // D16 of the bed, ft or m
    std::string TXT_W;            // D84 of the bed, ft or m

    bool operator==(const EnergyRow&) const = default;
};

inline constexpr std::array<std::string_view, 10> kEnergyColumns{
    "ECULVERT_NUMBER", "W_CULVERT", "BED_MATL", "OUTLET_PROTECT", "PLINDEX",
    "TXT_EC",          "TXTEC_L",   "TXTEC_T",  "TXT_D",          "TXT_W"};

// The fields in the order of kEnergyColumns.
std::array<std::string*, 10> energy_fields(EnergyRow& row);
std::array<const std::string*, 10> energy_fields(const EnergyRow& row);

// The riprap classes of the list. A row may hold another text (the column is
// free text, and any program that writes the file may put one there): it is
// kept and shown as it is, so that no save replaces the engineer's choice
// without a word; only an empty one shows as the first.
inline constexpr std::array<std::string_view, 6> kRiprapClassNames{"Class A1", "Class I", "Class II",
                                                                   "Class III", "Type I", "Type II"};
std::string normalised_riprap_class(std::string_view text);

// The defaults the needs window writes (new row, and the boxes of an existing row's load).
struct EnergyDefaults {
    std::string Bed_Matl = "Boulders";
    std::string usdastorm_freq = "2";
    std::string D16;
    std::string D84;
    std::string L2byh2 = "3.5";
    std::string txth3;
    std::string DUVI_Riprap = "Class A1";
    std::string plindex = "5.0";
};
EnergyDefaults energy_defaults(std::string_view unit_system);

// The basin width of a new row: the barrel's diameter (circular) or span,
// turned from in or mm into ft or m by `size_units_per_length`, as the shortest
// text of the number (48 in gives "4", 1200 mm "1.2"); empty when the size is not a number.
std::string new_row_basin_width(std::string_view shape, std::string_view rise, std::string_view span,
                                double size_units_per_length);

// A new row of the culvert: the defaults, an empty verdict and the basin width.
EnergyRow new_energy_row(std::string_view culvert_number, std::string_view unit_system, std::string basin_width);

// Leaving the boxes the user types into.
std::string leave_W_culvert(std::string_view text);  // "0.000" pattern; empty (or a lone ".") is 0
std::string leave_plindex(std::string_view text);    // kept between 5 and 16; empty or not a number is "5.0"
std::string leave_D16(std::string_view text, std::string_view unit_system);  // empty: "0.1" (metric "0.01")
std::string leave_D84(std::string_view text, std::string_view unit_system);  // empty: "0.2" (metric "0.02")

// The culvert's standard pipe diameter in inches, from its diameter or rise
// (in or mm): at most 12 gives 12, at least 96 gives 96, and a size between two
// standard sizes takes the smaller one.
inline constexpr std::array<int, 18> kStandardPipeSizes{12, 15, 18, 21, 24, 27, 30, 36, 42,
                                                        48, 54, 60, 66, 72, 78, 84, 90, 96};
struct StandardDiameterPick {
    std::string eDiaRise;          // the box's text afterwards: an empty one becomes "0.0"
    std::string StandardDiameter;  // "12" ... "96"; empty when the size is not a number
};
StandardDiameterPick pick_standard_diameter(std::string_view eDiaRise, std::string_view unit_system);

}  // namespace energy
