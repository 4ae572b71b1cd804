#pragma once

// The flow that leaves a culvert's barrels at a discharge level, for everything
// downstream of the outlet (the needs window, the scour hole, the dissipators
// and the outlet-protection report): the level's discharge less what its saved
// results put over the road, and HEC-14's equivalent depth and Froude number of
// that flow at the outlet.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "energy/core/needs_outlet_data.h"

namespace energy {

// The discharge through culvert 1's barrels (all of them) at a level.
struct BarrelsDischarge {
    // The text shown as the level's discharge: the level's own text when the
    // barrels carry all of it (also when the level has no discharge or the
    // culvert no saved results, where nothing downstream is computed), else the
    // barrels' share with one decimal; empty when the saved results cannot give it.
    std::string text;
    // Why the saved results cannot give the barrels' share; empty when they can.
    std::string unknown;
    // What the shown discharge takes in besides the barrels' own flow, said beside
    // it; empty when it is the barrels' flow alone.
    std::string aside;
};

// From the saved results row: a single or broken-back culvert keeps its share of
// an overtopped Design or Check level in its per-culvert discharge (DQICP1,
// CQICP1, written whenever the road carries more than 1 cfs or cms), and the Max
// level's road flow in Q_OVERTOP; a level whose controlling headwater stands no
// higher than the road (MINROADELE) is not overtopped. An overtopped level with
// no share kept puts at most 1 cfs (cms) over the road: the level's discharge is
// used, that flow counted with the barrels, and `aside` says so. A crossing of
// non-conforming culverts keeps culvert 1's discharge of the Design and Check
// levels; its Max share is not kept, unless culvert 1 is the crossing's only one.
BarrelsDischarge barrels_discharge(const EnergyCulvertData& culvert,
                                   const std::optional<std::map<std::string, std::string>>& results,
                                   DischargeLevel level);

// Culvert 1's outlet velocity at a level, as the needs window shows it: the saved row's
// for a single or broken-back culvert or a crossing of culvert 1 alone; for a crossing of
// several culverts, whose row shows the culvert with the highest headwater, culvert 1's
// discharge over its barrels' flow area at the Design and Check levels, and none at Max
// (its share is not kept). Empty where the row cannot give it.
std::string culvert_one_outlet_velocity(const EnergyCulvertData& culvert,
                                        const std::optional<std::map<std::string, std::string>>& results,
                                        DischargeLevel level);

// The 2-year outlet velocity that the needs verdict compares with the permissible velocity,
// and, for a crossing of several culverts, which culvert gave it.
struct TwoYearVelocity {
    std::string text;     // the velocity2 box; empty where no velocity is known
    std::string decided;  // the window's words on which culvert decided; empty for one culvert
    // The outlet-protection report's short words on whose outlet that is ("culvert #2's outlet"),
    // printed beside the velocity; empty for one culvert.
    std::string outlet;
    // The culvert (0 for culvert 1, 1 to 3 for #2 to #4) whose outlet decided, and for which the
    // outlet protection is designed; -1 where the saved row does not say which culvert it is.
    int culvert = 0;
};

// For one culvert (or a crossing of culvert 1 alone), the check level's outlet velocity. For a
// crossing of several culverts the larger of culvert 1's own 2-year velocity and the saved Check
// row's (COUTLETVEL, the velocity of the culvert the row names: the fastest at the pool), so the faster
// outlet decides. That culvert is named by its inlet invert, the row's HW elevation less its HW
// (CHWICEL - CHWIC), where exactly one culvert of the crossing has it. `unit` is the velocity's.
TwoYearVelocity two_year_outlet_velocity(const EnergyCulvertData& culvert,
                                         const std::optional<std::map<std::string, std::string>>& results,
                                         std::string_view unit);

// The caption of a level's discharge in the needs window: the barrels' discharge is named
// so where the road takes part of the level's.
inline constexpr std::string_view kDischargeCaption = "Discharge";
inline constexpr std::string_view kBarrelsDischargeCaption = "Discharge in Barrels";

// Whether the discharge shown for a level (through the barrels) is only part of the
// level's own discharge, compared as both are shown with one decimal: the rest goes
// over the road. False when either is not a number.
bool barrels_carry_part(std::string_view level_discharge, std::string_view barrels_discharge);

// The road's discharge of the Design and Check levels as the solve computed it (the figure the
// results window and the culvert report show, rounded once), which the saved row does not keep:
// copied from `solved` (the results of solving the culvert record again) into `saved` as
// "Q_Overtop[0]" and "Q_Overtop[2]" for each level whose saved discharge, controlling headwater
// and culverts' shares the new solve reproduces. Nothing is copied for a level that differs.
void add_solved_road_discharges(std::map<std::string, std::string>& saved,
                                const std::map<std::string, std::string>& solved);

// The words beside a level's discharge in the barrels that give the level's own
// discharge and where the rest goes: over the road, or, in a crossing of two or more
// culverts, through the other culverts (their shares of the saved results row) and over
// the road what they do not carry. The road's figure is the solve's own where the row has it
// (Q_OVERTOP of the Max level, "Q_Overtop[0]" and "Q_Overtop[2]" of add_solved_road_discharges),
// so it reads as in the results window; else the level's discharge less the shares. Empty where
// the barrels carry all of it.
std::string level_discharge_beside(const EnergyCulvertData& culvert,
                                   const std::optional<std::map<std::string, std::string>>& results,
                                   DischargeLevel level, std::string_view barrels_discharge, int outlet = 0);

// The culvert (0 to 3) whose figures a crossing's saved row of a level shows (the one the
// solve names for the level): the one whose inlet invert is the row's HW elevation less its HW
// (xHWICEL - xHWIC), both to the hundredth; none unless exactly one culvert in use has it.
std::optional<int> level_row_culvert(const EnergyCulvertData& culvert, const std::map<std::string, std::string>& row,
                                     DischargeLevel level);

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

// The boxes of a level at the outlet of culvert `outlet` (1 to 3, #2 to #4) of a crossing of
// several culverts. The saved row keeps that culvert's discharge at the Design and Check levels
// (xQICPn) and its outlet velocity where it is the level's row culvert (level_row_culvert); its
// flow area at the outlet is its discharge over its barrels' velocity, and its depth, perimeter
// and hydraulic radius those of its own section holding that area (barrel_section_at_area).
// Where the row keeps none of these, the boxes are empty and `discharge_note` says why.
LevelBoxes crossing_culvert_outlet(const EnergyCulvertData& culvert, const std::map<std::string, std::string>& row,
                                   DischargeLevel level, int outlet, const common::UnitConstants& units);

// Why the saved results of a level no longer belong to the culvert, empty when
// they do (or when the row cannot tell): they were solved for another discharge
// than the level's discharge now (its xQD, one decimal as the solve writes it),
// or they give culvert 1 more discharge than the level has. Their outlet
// figures then belong to an earlier culvert and are not to be used.
std::string stale_results_note(const EnergyCulvertData& culvert,
                               const std::optional<std::map<std::string, std::string>>& results,
                               DischargeLevel level);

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
