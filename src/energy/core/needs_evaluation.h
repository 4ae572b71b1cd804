#pragma once

// Whether a culvert outlet needs protection: the permissible velocity of the
// channel bed against the outlet velocity of the 2-year (check) discharge; and
// the full flow area of the crossing's barrels, which the riprap apron design reads.

#include "energy/core/needs_outlet_data.h"

#include <optional>
#include <string>
#include <string_view>

#include "common/unit_constants.h"

namespace energy {

inline constexpr std::string_view kRequired = "REQUIRED!";
inline constexpr std::string_view kNotRequired = "NOT REQUIRED!";
inline constexpr std::string_view kNoResultsMessage =
    "No Valid Culvert Results Found! Please Solve for Results first.";
inline constexpr std::string_view kNotRequiredMessage =
    " 2-Yr Outlet Velocity <= Permissible Velocity. No Outlet Protection Required. ";
inline constexpr std::string_view kRequiredMessage = "Outlet Protection is Required";
inline constexpr std::string_view kMissingVelocityMessage =
    "The 2-year outlet velocity is missing, so the need for outlet protection cannot be evaluated. "
    "Give the culvert a Check Discharge (type it on the culvert window's FLOW DATA tab under any discharge method "
    "when the 2-year storm has no rainfall), save it, solve it and save the results.";

inline constexpr std::string_view kMissingPermissibleMessage =
    "The 2-year (Check) level has no outlet depth, so the bed's non-scour velocity at that depth and the need for "
    "outlet protection cannot be evaluated. Give the culvert a Check Discharge, save it, solve it and save the "
    "results.";

// pi as the method takes it.
inline constexpr double kPi = 3.141593;

// The full flow area of one barrel of that shape, rise and span (ft or m), in
// sq ft or sq m. The arch fits take rise x span in square feet (they are not
// dimensionally neutral), so rise and span go into them in feet and the area
// comes back in the project's unit; ellipses and boxes are exact geometry.
// None when the area has no finite value.
std::optional<double> barrel_flow_area(std::string_view shape, double rise, double span,
                                       const common::UnitConstants& units);

struct CrossingArea {
    std::optional<double> area;  // ft^2 or m^2; none when a value could not be read
    std::string failure;         // which culvert and which value, when none
};

// The total full flow area of the crossing's barrels: culvert 1, and for a
// crossing of non-conforming culverts ("MCC") culverts #2 to #4 up to the first
// one without a length. Barrel sizes are in inches or millimetres; the
// project's `units` (SizeUnitsPerLength 12 or 1000) turn them into ft or m.
CrossingArea compute_crossing_flow_area(const EnergyCulvertData& culvert, const common::UnitConstants& units);

struct NeedsVerdict {
    std::string verdict;   // "REQUIRED!", "NOT REQUIRED!", or empty when none could be given
    std::string message;   // what the user is told
    bool warning = false;  // the message is a warning (no verdict)
    bool analyze_enabled = false;
};

// Compares the texts as shown: the permissible velocity `Velocity_NS` against the
// 2-year outlet velocity `velocity2`. Equal velocities need no protection. Either
// one empty or not a number (no 2-year velocity, or no 2-year outlet depth to take
// the permissible velocity at) gives no verdict.
NeedsVerdict compare_velocities(std::string_view Velocity_NS, std::string_view velocity2);

// A bed material that is not one of the sixteen (a project written by another tool) has no
// non-scour velocity: the outlet is protected, on the safe side, and the verdict says why.
// None for a bed material the method knows.
std::optional<NeedsVerdict> unknown_bed_verdict(std::string_view bed);

// Why the culvert's Check Discharge (CHECKQ, the 2-year flow) gives no verdict: 0 or less,
// as a TR-55 or Rational culvert keeps it where the 2-year storm has no rainfall and none
// was typed; its outlet velocity of 0 would read as no need. None for a discharge above 0
// (an empty or unreadable one leaves no 2-year velocity, which says so itself).
std::optional<std::string> check_discharge_refusal(std::string_view CHECKQ);

}  // namespace energy
