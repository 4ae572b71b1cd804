#pragma once

// DUVI Drainage Manual outlet protection: the riprap lining class of the
// outlet from its velocity, and the apron's length, width and thickness; and
// the six standard riprap classes with their median stone sizes, which the
// riprap basin uses too.

#include "energy/core/dissipator_method.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace energy {

struct RiprapClass {
    const char* name;   // the text kept in ENERGY.TXT_EC
    double d50_feet;    // median stone size
};

// DUVI standard riprap classes and their median stone sizes (DUVI Drainage Manual).
inline constexpr std::array<RiprapClass, 6> kRiprapClasses{{
    {"Class A1", 0.8},
    {"Class I", 1.1},
    {"Class II", 1.6},
    {"Class III", 2.2},
    {"Type I", 2.8},
    {"Type II", 4.5},
}};
static_assert(kRiprapClasses.size() == 6);

// D50 of a class text (exact, case included), in feet; none for any other text.
std::optional<double> riprap_class_d50_feet(std::string_view class_text);

// The text of `sizeD50` for a class: D50 in the project's length unit, "0.000";
// empty for a text that is none of the six classes.
std::string riprap_class_size_text(std::string_view class_text, const common::UnitConstants& units);

// Lining bands of the outlet velocity in ft/s: each band holds its lower bound
// and not its upper one.
struct LiningBand {
    double below_fps;       // upper bound of the band
    const char* text;       // shown in txt_EC
    bool apron;             // the apron is sized
    double thickness_feet;  // riprap thickness of the apron (0: none)
};

// Outlet protection lining by outlet velocity (DUVI Drainage Manual).
inline constexpr std::array<LiningBand, 5> kLiningBands{{
    {3.01, "Lining Not Required\u201D", false, 0.0},
    {8.01, " Class A1 ", true, 1.5},
    {14.01, " Class I ", true, 2.0},
    {19.01, " Class II ", true, 3.0},
    {0.0, "Special Design Reqd.", false, 0.0},  // 19.01 and above
}};
static_assert(kLiningBands.size() == 5);

const LiningBand& duvi_lining_band(double velocity_fps);

// The whole method: the Froude warning above 3 (the lining is still chosen),
// the lining class, and for the three classes the apron and its thickness.
MethodResult duvi_outlet_protection(const DissipatorInputs& in);

}  // namespace energy
