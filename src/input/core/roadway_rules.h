#pragma once

// The roadway and tailwater tab's rules, and the checks that the culvert input
// window makes before it saves a culvert or hands it to the solver.

#include "culvert/core/culvert_record.h"
#include "culvert/core/packed_buffers.h"
#include "input/core/field_rules.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace input {

// --- Option codes --------------------------------------------------------------

inline constexpr std::array<std::string_view, 2> kRoadwayOptionCodes{"CRE", "RWP"};
inline constexpr std::array<std::string_view, 6> kTailwaterOptionCodes{"REC", "TRI", "TRA", "IRR", "TRC", "TWE"};
inline constexpr std::array<std::string_view, 3> kDischargeMethodCodes{"INP", "CRM", "CTR"};
inline constexpr std::array<std::string_view, 2> kRoadSurfaceTypes{"PAVED", "GRAVEL"};

// The caption of the channel frame for a code shown in it ("REC", "TRI",
// "TRA", "TWE"); empty for the others.
std::string_view channel_frame_caption(std::string_view tailwater_code);

// Choosing a roadway option: "CRE" empties the profile points and both
// profile buffers; "RWP" sets the constant roadway's elevation and length to
// "0.0". Choosing the option the record already has changes nothing (false).
bool choose_roadway_option(culvert::CulvertRecord& record, culvert::RoadwayProfile& profile, std::string_view code);

// Choosing a tailwater type resets every tailwater field (side slopes "2.0"
// for a triangular or trapezoidal channel) and empties the channel points;
// the channel buffers keep their texts. `discharges` are the three discharges
// shown beside a rating curve: "0.0", then for "TRC" the design, maximum and
// check discharges. Choosing the type the record already has changes nothing.
bool choose_tailwater_type(culvert::CulvertRecord& record, culvert::IrregularChannel& channel,
                           std::array<std::string, 3>& discharges, std::string_view code);

// Which channel boxes the user may edit for a tailwater type; none for "IRR"
// and "TRC", whose boxes keep their states.
struct TailwaterFieldStates {
    bool bottom_width = false;
    bool side_slopes = false;
    bool n_and_slope = false;
    bool invert = false;
    bool tailwater_elevation = false;
};
std::optional<TailwaterFieldStates> tailwater_field_states(std::string_view tailwater_code);

// Choosing a discharge method: the flow data are cleared for the new method.
// Choosing the method the record already has changes nothing.
bool choose_discharge_method(culvert::CulvertRecord& record, std::string_view code);

// --- Leaving and entering fields ----------------------------------------------

inline constexpr std::string_view kInvertTooHigh = "Channel Invert Elevation Too High!  Please revise.";
inline constexpr std::string_view kTailwaterBelowInvert =
    "Tailwater Elevation must be greater than Channel Invert Elevation!  Please revise.";
inline constexpr std::string_view kDistancesIncrease = "Distances should increase!  Please revise data.";
inline constexpr std::string_view kBottomWidthMissing = "Please enter a bottom width for the tailwater channel!";

// A channel invert above the top of culvert 1's barrel at the outlet (outlet
// elevation plus the rise in length units). A value that is empty or not a
// number is not checked. The warning is followed by the crown it was compared
// with, its elevation and the two boxes it comes from.
RuleWarning check_channel_invert(std::string_view invert, const culvert::CulvertRecord& record,
                                 std::string_view unit_system);
// A tailwater elevation below the channel invert (equal passes).
RuleWarning check_tailwater_elevation(std::string_view invert, std::string_view tailwater);
// A station that does not increase on the one before it.
RuleWarning check_station_increases(std::string_view previous, std::string_view station);
// Leaving the bottom width: empty becomes "0.0"; a width of 0 warns.
RuleWarning bottom_width_on_leave(std::string& width);
// Leaving a side slope: empty or 0 becomes "2.0".
std::string side_slope_on_leave(std::string_view slope);
// Leaving the weir coefficient: empty becomes "0.0".
std::string weir_coefficient_on_leave(std::string_view coefficient);
// Entering the channel invert: empty or 0 in any spelling ("0", "0.0", "0.00") takes culvert 1's outlet elevation.
std::string channel_invert_on_enter(std::string_view invert, std::string_view culvert1_outlet);

// --- Saving and solving ------------------------------------------------------

inline constexpr std::string_view kNumberBlankOnSave =
    "Culvert number can't be blank.  Please enter a valid unique Culvert Number";
inline constexpr std::string_view kNumberBlankOnStation =
    "Culvert number can't be blank.  Please enter a valid unique Culvert Number!";
inline constexpr std::string_view kMaxBelowDesign = "Maximum Discharge cannot be less than Design Discharge.";
inline constexpr std::string_view kDesignDischargeEmpty =
    "The Design Discharge is empty. Type it (0 keeps the culvert unsolved until the discharge is known), or compute "
    "the discharges and pick its storm frequency.";
inline constexpr std::string_view kMaxDischargeEmpty =
    "The Maximum Discharge is empty. Type it (0 keeps the culvert unsolved until the discharge is known), or compute "
    "the discharges and pick its storm frequency.";
inline constexpr std::string_view kProfileWithoutPoint =
    "The roadway profile has no complete point. Please enter the station and elevation of at least the first point "
    "on the ROADWAY/TAILWATER DATA tab.";

// The checks of Save, in order: a blank culvert number, an empty design or
// maximum discharge, a design discharge above the maximum (a discharge that is
// not a number fails too), a rectangular or trapezoidal channel without a
// bottom width. A design discharge of 0 saves: the solve refuses it, and Save
// names it among what the solve will need.
RuleWarning check_before_save(const culvert::CulvertRecord& record);

// The number of a culvert being added: blank, or already in use. `existing` is
// the number the project holds that it clashes with (compared without case),
// empty when none: the refusal names that number.
RuleWarning check_culvert_number(std::string_view number, std::string_view existing, bool on_save);

// A roadway profile from which no lowest elevation can be found stops the
// solve before the results window opens.
RuleWarning check_roadway_for_solve(const culvert::CulvertRecord& record, const culvert::RoadwayProfile& profile);

}  // namespace input
