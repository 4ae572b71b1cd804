#pragma once

// The scour hole that the flow leaving a culvert digs into an unprotected
// channel bed after 30 minutes: its depth, width and length and the location
// of its deepest point, by the culvert-outlet scour equations of FHWA HEC-14
// (3rd ed., chapter 5), each size = Rc x factor x (group)^beta x (t/t0)^theta
// with Rc the hydraulic radius of the culvert flow at the outlet:
// - every bed but clay, the cohesionless form (Eq. 5.1): factor alpha / sigma^(1/3)
//   with the gradation sigma = D84 / D16, and the discharge group Q / (g^0.5 Rc^2.5),
//   the discharge parameter Q / D^2.5 of the Corps of Engineers' and Colorado
//   State tests the equation was fitted to, written with Rc and made dimensionless
//   by g^0.5, so that one set of coefficients serves English and metric units;
// - clay, the cohesive form (Eq. 5.2): factor alpha and the shear group
//   rho V^2 / tau_c of the outlet velocity and the clay's critical shear, driven by
//   its plasticity index.
// Q is the discharge of one barrel: the flow that leaves it, not the level's.

#include <array>
#include <string>
#include <string_view>

namespace energy {

struct ScourCoefficient {
    std::string_view size;
    double cohesive_alpha, cohesive_beta, cohesive_theta;
    double cohesionless_alpha, cohesionless_beta, cohesionless_theta;
};

// FHWA HEC-14 scour-hole coefficients for culvert outlets.
inline constexpr std::array<ScourCoefficient, 3> kScourCoefficients{{
    {"depth", 0.86, 0.18, 0.10, 2.27, 0.39, 0.06},
    {"width", 3.55, 0.17, 0.07, 6.94, 0.53, 0.08},
    {"length", 2.82, 0.33, 0.09, 17.1, 0.47, 0.10},
}};
static_assert(kScourCoefficients.size() == 3);

inline constexpr double kScourTimeRatio = 0.0949;  // 30 minutes over 316 minutes
inline constexpr double kWaterDensity = 1.94;      // slugs per cubic foot
inline constexpr double kCriticalShearFactor = 0.042;  // lb/ft^2
inline constexpr std::string_view kGradationMessage = "D84 should be > D16";

struct ScourInputs {
    std::string Bed_Matl;
    std::string E_Discharge;  // discharge through the barrels at the level shown, cfs or cms
    std::string eCBarrels;    // number of barrels (1 when missing or 0)
    std::string E_Area;       // flow area of one barrel, ft^2 or m^2 (the cohesive form's velocity)
    std::string E_HydRad;     // hydraulic radius Rc, ft or m
    std::string plindex;
    std::string D16;
    std::string D84;
    std::string UnitSystem;
    std::string discharge_note = {};  // why E_Discharge is empty, when the saved results cannot give it
};

enum class ScourStatus {
    Computed,       // the four sizes are filled
    DefaultWritten, // an empty input got its default; nothing computed until the next run
    Refused,        // D84 not greater than D16
    NotComputable,  // a value is missing or gives no finite size
};

struct ScourResult {
    ScourStatus status = ScourStatus::NotComputable;
    bool cohesive = false;
    // Enabled state of the inputs: the clay takes the plasticity index, the others D16 and D84.
    bool grain_sizes_enabled = true;
    bool plindex_enabled = false;
    // The input texts afterwards (a default or the lower limit of PI may be written).
    std::string plindex, D16, D84;
    // The four sizes with two decimals; all empty unless Computed.
    std::string txt_D, txt_W, txt_L, txtLocation;
    std::string message;  // why nothing was computed (the button tells it; the load does not)
};

ScourResult scour_hole_size(const ScourInputs& in);

}  // namespace energy
