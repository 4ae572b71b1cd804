#pragma once

// The rules of the flow-data tab of the culvert input window: changing the
// discharge method (and when to ask first), what each method shows, the
// bounds of the time of concentration, the frequency factors' form, and the
// pick of the design, maximum and check discharges from the six storms.

#include "culvert/core/culvert_record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hydrology {

inline constexpr std::string_view kClearTypedQuestion =
    "Do you want to clear the typed Design, Maximum and Check Discharges? Y/N";
inline constexpr std::string_view kClearComputedTcQuestion = "Do you want to clear Computed Tc Values? Y/N";
inline constexpr std::string_view kAreaIsZero = "Area value is Zero! Please compute Area.";
inline constexpr std::string_view kComputeDischargeFirst = "Please Compute Discharge first!";
// Told wherever the rainfall data lack a storm: the route that remains.
inline constexpr std::string_view kTypeWhatRainfallLacks =
    "A level whose storm has no rainfall takes a typed discharge: type it in the Design, Maximum or Check "
    "Discharge box.";

// What choosing a method's option does: nothing (the method is already
// stored), or a change, asked first when `question` is not empty.
struct MethodChange {
    bool change = false;
    std::string question;
};

// A change between the two computing methods, or from one back to typed
// discharges, asks before it clears the computed values and the inputs typed
// for the method (clear_computed_question); a change from typed discharges to
// a computing method asks when any typed discharge is not zero.
MethodChange method_change(const culvert::CulvertRecord& record, std::string_view chosen);

// The question before a computing method ("CRM", "CTR") is left: it names the
// computed values that go and, by name, each input typed for that method that
// goes with them (the drainage sub-areas, the land-use groups with areas, the
// time-of-concentration segments, a Tc, pond area or frequency factors that
// are not the defaults).
std::string clear_computed_question(const culvert::CulvertRecord& record);

// What the tab shows under a method. A value left empty is not touched by
// that method (the typed-discharge method leaves captions as they were).
struct MethodDisplay {
    bool tr55_frame = false;     // frmTR55
    bool rational_frame = false; // frmRM
    bool area_frame = false;     // frmarea
    bool tc_frame = false;       // frmTc
    std::optional<std::string> tc_caption;       // frmTc
    std::optional<bool> factors_enabled;         // frmcfrd
    std::optional<std::string> factors_label;    // lblCfRD
    std::optional<std::string> rainfall_label;   // lblrainfall
    std::optional<std::string> rainfall_unit;    // inphmmph
    std::optional<std::string> area_unit;        // acha(1)
    std::optional<bool> runoff_unit_visible;     // inmm(0)
    std::optional<std::string> tc_unit;          // lblTc
    std::optional<std::string> total_label;      // lblrcnca
};
MethodDisplay method_display(std::string_view method, std::string_view unit_system);

// The Tc box as left: under the Rational Method ("CRM") at least 5 minutes,
// under TR-55 ("CTR") 0.1 to 10 hours; an empty box or one without a number
// takes the method's minimum. Other methods keep the text.
std::string bounded_tc(std::string_view method, std::string_view text);

// A frequency-factor box as left: a number shown with two decimals, any
// other text as it is.
std::string factor_on_leave(std::string_view text);

// A discharge box as left. Typed discharges ("INP"): empty becomes "0.0".
// Computed ones ("CRM", "CTR"): the text stays, so that a discharge emptied
// because its storm has no rainfall stays empty instead of becoming a
// discharge of 0 that the solver would work out.
std::string discharge_on_leave(std::string_view method, std::string_view text);

// The design, maximum and check discharges taken from the six storms: the
// check discharge is always the 2-year storm's, the design and maximum
// discharges the storms of their frequency lists (a frequency that is none of
// the six leaves its discharge, and is named in `unpicked`: "Design
// Discharge"). A storm without a discharge (no rainfall) empties the
// discharge picked from it, whatever the box held, so that no figure of
// another computation stands in for it; those are named in `emptied`
// ("Design Discharge (25-year storm)"), and the engineer may type them.
struct DesignPick {
    std::vector<std::string> emptied;
    std::vector<std::string> unpicked;
};
DesignPick pick_design_discharges(culvert::CulvertRecord& record);

// What the user is told after a pick: the discharges left empty for want of
// rainfall (which can be typed) and the frequency lists still to choose from. Empty when the pick took every discharge.
std::string design_pick_text(const DesignPick& pick);

// A discharge of a level typed where the method computed another figure, or
// none, for the level's storm (the check level's is the 2-year storm): under
// "CRM" and "CTR" a number in the level's box other than the storm's computed
// discharge. Worked out from what the record holds, so the window and every
// report say the same. Under "INP" every discharge is typed and none is marked;
// an empty box, one that is no number and a 0 are no discharge and are not marked.
struct TypedDischarge {
    std::optional<int> storm;  // the level's storm; none when its frequency is none of the six
    std::string computed;      // the storm's computed discharge; empty when there is none
};
std::optional<TypedDischarge> typed_discharge(const culvert::CulvertRecord& record, int level);

// The mark of a typed discharge in words, for the window and the reports:
// "typed; 25-yr storm computed 35.75" or "typed; no 2-yr storm discharge
// computed". Empty when the level's discharge is not marked.
std::string typed_discharge_mark(const culvert::CulvertRecord& record, int level);

// Picking a frequency in list `level` (0 design, 1 maximum, 2 check) at list
// position `storm`.
struct FrequencyPick {
    enum class Result { Nothing, ComputeFirst, Picked, NoDischarge } result = Result::Nothing;
    std::string message;  // for ComputeFirst and NoDischarge
};
FrequencyPick pick_frequency(culvert::CulvertRecord& record, int level, int storm);

// The sentence added to a rainfall message when discharges were emptied, or
// the whole message when no look-up ran.
std::string emptied_discharges_text(const std::vector<std::string>& emptied);

// A look-up's note of the storms without rainfall ("No rainfall data for ...")
// with the route that remains, typing the level's discharge; empty stays empty.
std::string missing_rainfall_note(std::string_view missing_message);

// True when a Tc window's inputs are stored and the method computes its
// discharges: the computed-Tc tick of a stored culvert.
bool computed_tc_shown(const culvert::CulvertRecord& record);

}  // namespace hydrology
