#pragma once

// The outlet data that the outlet-protection needs window shows: the culvert's
// barrel geometry and discharges (from its CULVERT row), the outlet and
// tailwater results of the design, maximum and check levels (from its
// CULVERT_RESULTS row), and the Froude number at the outlet. All values are the
// texts the rows hold; the window picks one level at a time.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/unit_constants.h"
#include "engine/core/solve_culvert.h"

namespace energy {

// The CULVERT columns the needs window reads. Culverts #2 to #4 are index 0 to 2
// of the arrays.
struct EnergyCulvertData {
    std::string C_SHAPE, C_DIARISE, C_SPAN, C_NUMBER, CULVERT_TYPE;
    std::string DESIGNDISCHARGE, MAXQ, CHECKQ;
    std::array<std::string, 3> length, shape, rise, span, barrels;
    std::array<std::string, 3> flanking_text;  // CULVERT2_STR to CULVERT4_STR
    // The inlet inverts of culverts #1 to #4 (IN_ELEV to IN_ELEV4), which tell which culvert a
    // crossing's saved level row describes.
    std::array<std::string, 4> inlet_invert;
    // The outlet inverts (OUT_ELEV to OUT_ELEV4, ft or m) and bed depressions (C_DEPRESSION to
    // C_DEPRESSION4, in or mm; empty: none) of culverts #1 to #4: the bed each outlet stands on.
    std::array<std::string, 4> outlet_invert, depression;
    // The tailwater option (TWOPTIONVAL): "REC", "TRI", "TRA" and "IRR" are channels whose
    // velocity the solve computes; a rating curve ("TRC") or a constant elevation ("TWE") has none.
    std::string TWOPTIONVAL;
};

// Builds the data from a culvert's columns by name (a missing column reads as empty).
EnergyCulvertData energy_culvert_data(const std::map<std::string, std::string>& culvert);

// The barrel count of a flanking culvert: 1 when the text is empty, not a number or 0.
int flanking_barrel_count(std::string_view text);

// A packed flanking-culvert text (length, inlet and outlet elevation, shape,
// rise, span, material, Manning n, joined by ","), split into its eight fields;
// the eighth takes the rest of the text. None when it has fewer than eight.
std::optional<std::array<std::string, 8>> split_flanking_text(std::string_view text);

// Culverts #2 to #4 with the length, shape, rise and span of their packed texts,
// when CULVERT2_STR is not empty. A text with fewer than eight fields is not
// used for its culvert: its columns stay as they are.
EnergyCulvertData unpack_flanking_culvert_geometry(EnergyCulvertData data);

// The eight boxes of one discharge level, in the order the level fills them.
// E_Discharge is the discharge through the barrels; where the saved results cannot
// give it, it is empty and `discharge_note` says why.
// `discharge_aside` says what a shown discharge takes in besides the barrels' flow.
struct LevelBoxes {
    std::string E_Discharge, E_Peri, E_Area, E_HydRad, dn_C, V_C, dn_TW, V_TW;
    std::string discharge_note = {};
    std::string discharge_aside = {};
    // One barrel's flow area from which V_C was worked, where the window worked it; empty where
    // V_C is the solve's own. The equivalent depth takes it rather than the rounded velocity.
    std::string velocity_area = {};
    // The saved results of the level are out of date (out_of_date_note): every box is empty
    // and discharge_note says so.
    bool stale = false;
};

enum class DischargeLevel { Design = 0, Max = 1, Check = 2 };
// The levels' names, by DischargeLevel.
inline constexpr std::array<std::string_view, 3> kLevelNames{"Design", "Max", "Check"};

inline constexpr std::array<std::string_view, 3> kDesignMethodItems{"Design", "Check", "Max"};

// The culvert's discharge of a level (DESIGNDISCHARGE, MAXQ or CHECKQ), as stored.
const std::string& level_discharge_text(const EnergyCulvertData& culvert, DischargeLevel level);

// "Design", "Max" or "Check" (exact text); none for any other text.
std::optional<DischargeLevel> discharge_level(std::string_view text);

// The CULVERT_RESULTS columns of each level, in the order of LevelBoxes after the discharge,
// and the tailwater surface.
struct LevelColumns {
    std::string_view discharge, perimeter, area, hydraulic_radius, depth, velocity, tailwater_depth,
        tailwater_velocity, tailwater_elevation;
};
inline constexpr std::array<LevelColumns, 3> kLevelColumns{{
    {"DESIGNDISCHARGE", "DPERI", "DAREA", "DHYDRAD", "DN_DES", "DOUTLETVEL", "DDEPTHTW1", "DVELTW", "DELEVTW"},
    {"MAXQ", "MPERI", "MAREA", "MHYDRAD", "DN_MAX", "MOUTLETVEL", "MDEPTHTW1", "MVELTW", "MELEVTW"},
    {"CHECKQ", "CPERI", "CAREA", "CHYDRAD", "DN_CHK", "COUTLETVEL", "CDEPTHTW1", "CVELTW", "CELEVTW"},
}};

// The saved results of a culvert and the solve of its saved inputs now. Every outlet figure
// downstream of the culvert (the needs window, the dissipators, the outlet-protection report)
// is the solve's own, each culvert's section at its outlet (engine::OutletFlow), and is used
// only where the saved row is what that solve gives: a saved row that differs is out of date.
struct CulvertSolve {
    std::map<std::string, std::string> saved;  // the CULVERT_RESULTS row
    engine::SolveResult solved;                 // the solve of the culvert's inputs as saved
};

// The boxes of each level at the outlet of culvert `outlet` (0 for culvert 1, 1 to 3 for a
// crossing's culverts #2 to #4), from the solve of the culvert's saved inputs: the discharge
// through its barrels, and the depth, perimeter, area, hydraulic radius and velocity of its
// section at the outlet, each the text the solve shows (rounded once); the tailwater over that
// outlet's own bed (tailwater_over_outlet) and the channel's velocity where the solve computed
// one. All empty without saved results; a level whose saved results are out of date
// (out_of_date_note) shows none of them and says so.
std::array<LevelBoxes, 3> level_outlet_data(const EnergyCulvertData& culvert, const std::optional<CulvertSolve>& solve,
                                            const common::UnitConstants& units, int outlet = 0);

// The tailwater over the outlet bed of culvert `outlet` at a level, "0.00": the level's saved
// tailwater surface (xELEVTW) less that culvert's outlet invert and bed depression, 0 where the
// surface stands below the bed; the figure outlet control stands on, whatever datum the
// channel's own depth (xDEPTHTW1) is taken from. Empty where the solve computed no tailwater
// (surface and depth both 0, as a channel that carries nothing leaves them) or a value is not
// a number.
std::string tailwater_over_outlet(const EnergyCulvertData& culvert, const std::map<std::string, std::string>& results,
                                  DischargeLevel level, int outlet, const common::UnitConstants& units);

// The tailwater channel's velocity of a level as saved, or empty where the solve computed none:
// a rating curve or a constant tailwater elevation has no channel velocity, nor a level with
// no tailwater.
std::string tailwater_velocity(const EnergyCulvertData& culvert, const std::map<std::string, std::string>& results,
                               DischargeLevel level);

// The Froude number at the outlet, V / (g d)^0.5 with two decimals. A depth that is
// a number of 0 or less gives "0.0"; an empty depth (a level not solved), or a depth
// or velocity that is not a number, gives the empty text.
std::string froude_number(std::string_view dn_C, std::string_view V_C, double gravity);

}  // namespace energy
