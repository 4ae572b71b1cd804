#pragma once

#include <string_view>

namespace common {

// The unit-dependent constants of a project, English or metric.
struct UnitConstants {
    double SizeUnitsPerLength;   // barrel sizes in inches or millimetres per ft or m
    double OrificeUnitFactor;    // unit factor of the orifice (pressure-flow) equation
    double RationalDivisor;      // Q = C i A / divisor
    double FeetPerLengthUnit;    // project length -> feet
    double LengthUnitsPerFoot;   // feet -> project length
    double DepthUnitsPerInch;    // inches -> project depth unit
    double InletControlKu;       // Ku of the HDS-5 inlet-control equations
    double ManningK;             // constant of Manning's equation
    double Gravity;              // ft/s^2 or m/s^2
    double FrictionLossK;        // k of the friction loss k n^2 L / R^(4/3)
    double WaterUnitWeight;      // lb/ft^3 or kN/m^3
    double WeirUnitFactor;       // unit factor of the roadway weir equation
    double OrificeCoefficient;   // orifice coefficient as loaded (the pressure-flow step sets 0.6)
    double ThinnestBed;          // a depressed bed thinner than this (in or mm) is no bed
};

inline constexpr UnitConstants kEnglishUnits{12, 1, 1, 1, 1, 1, 1.0, 1.486, 32.2, 29, 62.4, 1.0, 0.6, 0.01};
inline constexpr UnitConstants kMetricUnits{1000, 0.552087, 360, 3.2808, 0.3048, 25.4, 1.811, 1, 9.8146, 19.59, 9.81, 0.55208, 0.33125, 0.25};

// The project's unit system is English only when its text is exactly "ENGLISH";
// any other text, an empty one included, means metric.
inline bool is_english(std::string_view unit_system) { return unit_system == "ENGLISH"; }

inline const UnitConstants& unit_constants_for(std::string_view unit_system)
{
    return is_english(unit_system) ? kEnglishUnits : kMetricUnits;
}

}  // namespace common
