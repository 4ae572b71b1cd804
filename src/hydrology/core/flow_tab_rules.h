#pragma once

// The rules of the flow-data tab of the culvert input window: changing the
// discharge method (and when to ask first), what each method shows, the
// bounds of the time of concentration, the frequency factors' form, and the
// pick of the design, maximum and check discharges from the six storms.

#include "culvert/core/culvert_record.h"

#include <array>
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
    // No to the question still changes the method and keeps the typed
    // discharges (they stand under every method); otherwise No changes nothing.
    bool no_keeps_typed = false;
};

// A change between the two computing methods, or from one back to typed
// discharges, asks before it clears the computed values and the inputs typed
// for the method (clear_computed_question); a change from typed discharges to
// a computing method asks when any typed discharge is not zero, and on No
// changes the method all the same, the typed discharges kept.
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

// A discharge box as left: an empty box gets "0.0", whatever the method.
std::string discharge_on_leave(std::string_view text);

// A storm's runoff or discharge the method computed: a number, and not the "0.0"
// of a row cleared and never computed. A computed zero (a TR-55 rainfall at or
// below the initial abstraction gives no runoff) is written "0.00" and counts.
bool storm_figure_computed(std::string_view figure);

// How the box of a discharge level (0 design, 1 maximum, 2 check) came out
// when the method wrote it from the level's storm.
struct LevelDischarge {
    enum class Kind {
        Taken,     // the storm's computed discharge, over the method's own earlier figure
        Replaced,  // the storm's computed discharge, over a typed figure (`typed`)
        Kept,      // no computed discharge for the storm: the typed figure stays
        Zeroed,    // no computed discharge and nothing typed: "0.0"
    };
    Kind kind = Kind::Taken;
    int level = 0;
    int storm = 0;
    std::string typed;   // the figure the engineer typed (Replaced, Kept)
    std::string figure;  // what the box holds now
};

// The one rule by which a computation or a frequency pick writes a level's
// box from a storm: the storm's computed discharge where the method has one,
// replacing whatever the box held; where it has none (an empty discharge, or
// the "0.0" of a row never computed), a typed figure stays, and a box without
// one gets "0.0". `typed`: the box holds the engineer's figure, not one the
// method gave it (decided by the caller from the record before the change).
LevelDischarge write_level_discharge(culvert::CulvertRecord& record, int level, int storm, bool typed);

// What the engineer is told of the levels written: each typed figure
// replaced, by name ("the typed 200 cfs of the Design Discharge was replaced
// by the 25-yr storm's 344.93"), each typed figure kept for want of a
// computed discharge, and the levels set to "0.0" with the route of typing
// them. Empty when every level simply took its storm's discharge.
std::string level_discharges_text(const std::vector<LevelDischarge>& levels, std::string_view unit_system);

// The design, maximum and check discharges taken from the six storms: the
// check discharge is always the 2-year storm's, the design and maximum
// discharges the storms of their frequency lists (a frequency that is none of
// the six leaves its discharge, and is named in `unpicked`: "Design
// Discharge"). Each level goes through write_level_discharge; whether its box
// was typed is read from `before`, the record as it stood before the
// computation (typed_discharge), so a figure the method gave earlier is never
// taken for a typed one.
struct DesignPick {
    std::vector<LevelDischarge> levels;
    std::vector<std::string> unpicked;
};
DesignPick pick_design_discharges(culvert::CulvertRecord& record, const culvert::CulvertRecord& before);

// What the user is told after a pick: the typed figures replaced or kept, the
// discharges set to 0.0 for want of rainfall (which can be typed) and the
// frequency lists still to choose from. Empty when the pick took every
// discharge from its storm.
std::string design_pick_text(const DesignPick& pick, std::string_view unit_system);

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

// A typed figure that a frequency pick replaced by a storm's discharge. The
// window keeps it while the culvert is edited, until the engineer types in the
// box, so that the pick can be taken back.
struct ReplacedTyping {
    std::string typed;         // the figure the engineer typed
    std::optional<int> storm;  // the storm it was entered for; none when its list showed none of the six
};

// Picking a frequency in list `level` (0 design, 1 maximum, 2 check) at list
// position `storm`; `frequency_before` is what the list showed before the
// pick, and `replaced` the typed figure an earlier pick replaced, if any.
// Picking again the storm that figure was entered for, or a storm without a
// computed discharge, puts it back in the box (TakenBack). Otherwise the box
// counts as typed when its figure is the computed discharge of none of the
// storms (the one it was picked from before is no longer the list's) and is
// written by write_level_discharge; a typed figure replaced is handed back in
// `replaced`, with the storm of `frequency_before`. A pick never empties the
// figure of another storm into "0.0": where the storm picked has no computed
// discharge and the box holds the method's figure of another storm, the box
// keeps it and the list goes back to `frequency_before` (NoDischarge, with the
// route of typing the level's discharge).
struct FrequencyPick {
    enum class Result { Nothing, ComputeFirst, Picked, NoDischarge, TakenBack } result = Result::Nothing;
    std::string message;  // ComputeFirst; NoDischarge; Picked over a typed figure; TakenBack
    std::optional<ReplacedTyping> replaced;  // what the window keeps after the pick
};
FrequencyPick pick_frequency(culvert::CulvertRecord& record, int level, int storm, std::string_view unit_system,
                             std::string_view frequency_before = {},
                             const std::optional<ReplacedTyping>& replaced = std::nullopt);

// What a Save tells of the typed figures that storm picks replaced in the edit it ends
// (`replaced`, by level): "The Design Discharge now holds the 100-yr storm's 518.97 in place of
// the typed 500 cfs." for each level whose box still holds the pick's figure. Past the Save nothing
// brings them back. Empty when no level has one.
std::string saved_over_typed_text(const culvert::CulvertRecord& record,
                                  const std::array<std::optional<ReplacedTyping>, 3>& replaced,
                                  std::string_view unit_system);

// A look-up's note of the storms without rainfall ("No rainfall data for ...")
// with the route that remains, typing the level's discharge; empty stays empty.
std::string missing_rainfall_note(std::string_view missing_message);

// True when a Tc window's inputs are stored and the method computes its
// discharges: the computed-Tc tick of a stored culvert.
bool computed_tc_shown(const culvert::CulvertRecord& record);

}  // namespace hydrology
