#pragma once

// The flow that leaves a culvert's barrels at a discharge level, for everything
// downstream of the outlet (the needs window, the scour hole, the dissipators
// and the outlet-protection report), from the solve of the culvert's saved inputs,
// and HEC-14's equivalent depth and Froude number of that flow at the outlet.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "energy/core/needs_outlet_data.h"

namespace energy {

// Why a level's saved results are out of date, with the way to bring them up to date (solve,
// then File > Save Results); empty where the solve of the saved inputs gives the saved row's
// discharge, controlling headwater, culverts' discharges and outlet velocity, and where the
// level has no discharge.
std::string out_of_date_note(const EnergyCulvertData& culvert, const CulvertSolve& solve, DischargeLevel level);

// The 2-year (check level) outlet velocity that the needs verdict compares with the non-scour
// velocity: the fastest outlet among all the culverts of the crossing (the first of equal
// velocities), and which culvert it is, for which the outlet protection is designed.
struct TwoYearVelocity {
    std::string text;     // the velocity2 box; empty where no velocity is known
    std::string decided;  // the window's words on which culvert decided; empty for one culvert
    // The outlet-protection report's short words on whose outlet that is ("culvert #2's outlet"),
    // printed beside the velocity; empty for one culvert.
    std::string outlet;
    int culvert = 0;  // 0 for culvert 1, 1 to 3 for #2 to #4
};

// From the solve: none where the check level's saved results are out of date or have no
// velocity. `unit` is the velocity's.
TwoYearVelocity two_year_outlet_velocity(const EnergyCulvertData& culvert, const std::optional<CulvertSolve>& solve,
                                         std::string_view unit);

// The caption of a level's discharge in the needs window: the barrels' discharge is named
// so where the road takes part of the level's.
inline constexpr std::string_view kDischargeCaption = "Discharge";
inline constexpr std::string_view kBarrelsDischargeCaption = "Discharge in Barrels";

// Whether the discharge shown for a level (through the barrels) is only part of the
// level's own discharge, compared as both are shown with one decimal: the rest goes
// over the road. False when either is not a number.
bool barrels_carry_part(std::string_view level_discharge, std::string_view barrels_discharge);

// The words beside a level's discharge in the barrels that give the level's own
// discharge and where the rest goes: over the road, or, in a crossing of two or more
// culverts, through the other culverts and over the road what they do not carry, all as
// the solve's result boxes show them (`results`). Empty where the barrels carry all of it.
std::string level_discharge_beside(const EnergyCulvertData& culvert, const std::map<std::string, std::string>& results,
                                   DischargeLevel level, std::string_view barrels_discharge, int outlet = 0);

// "culvert #2" for culvert index 1.
std::string culvert_name(int culvert);

// The barrels of culvert `outlet` (0 for culvert 1, 1 to 3 for a crossing's #2 to #4) as the
// culvert record holds them (an older packed text of culverts #2 to #4 in place of their
// columns): shape, rise and span in in or mm, and the number of barrels (culverts #2 to #4:
// 1 where it is empty, not a number or 0).
struct OutletBarrels {
    std::string shape, rise, span, count;
};
OutletBarrels outlet_barrels(const EnergyCulvertData& culvert, int outlet);

// The words that name the outlet the protection is designed for, on every page and window:
// for a crossing of several culverts "culvert #2's outlet", with why it was taken; empty for a
// single or broken-back culvert and a crossing of culvert 1 alone.
std::string designed_outlet_words(const EnergyCulvertData& culvert, int outlet);

// A barrel shape whose outlet depth is its own equivalent depth ("Rectangular"
// or "Box", exact case).
bool rectangular_outlet(std::string_view shape);

// The barrel count of a text (the culvert's C_NUMBER): the nearest whole number
// (halves to even), at least 1; none when the text is not a number.
std::optional<double> barrel_count(std::string_view text);

// HEC-14's equivalent depth dE of one barrel's outlet flow, and its Froude number
// FRo = Vo / (g dE)^0.5: dE is the outlet depth yo of a rectangular barrel, and
// (A / 2)^0.5 with one barrel's flow area A for every other shape: (Q / N) / Vo, Q
// the discharge through all N barrels (Vo is one barrel's velocity, the same in
// each); or `A` itself where Vo was worked from it (Q / N / A, rounded for its box),
// so that dE is not worked from a velocity rounded from it. `failure` names what
// could not be computed; dE is kept when only the Froude number fails.
struct OutletFroudeNumber {
    std::optional<double> dE;
    std::optional<double> FRo;
    std::string failure;
};
OutletFroudeNumber outlet_froude_number(std::string_view shape, std::string_view yo, std::string_view Vo,
                                        std::string_view Q, double barrels, double gravity,
                                        std::string_view A = {});

}  // namespace energy
