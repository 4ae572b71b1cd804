#pragma once

// What every energy-dissipator method shares: its inputs (the needs window's
// texts and this window's own inputs), its result (the texts of the boxes it
// wrote, and whether it finished, refused or failed), and the outlet's
// equivalent depth and Froude number of the three basin methods.
//
// A method never throws to its caller: a value that cannot be read or computed
// ends the method with a short description naming the value, and the boxes it
// wrote before that keep their texts. No box ever receives inf or NaN.

#include "common/unit_constants.h"
#include "energy/core/dissipator_hand_over.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace energy {

// Everything one method reads, as texts.
struct DissipatorInputs {
    DissipatorHandOver needs;  // the needs window's boxes and shared values
    std::string C_Discharge;   // this window's check discharge of one barrel
    std::string L2byh2;        // Contra Costa ratio L2/h2
    std::string txth3;         // Contra Costa end-sill height; empty: computed
    std::string DUVI_Riprap;   // riprap class of the riprap basin

    const common::UnitConstants& units() const { return common::unit_constants_for(needs.UnitSystem); }
    bool english() const { return common::is_english(needs.UnitSystem); }
};

// Box texts by control name; a control array's item is named "txtdE[0]". A box that is not
// listed reads as empty (common::text_or_empty).
using BoxTexts = std::map<std::string, std::string>;

enum class MethodStatus { Done, Refused, Failed };

struct MethodNote {
    std::string text;
    bool warning_icon = true;  // false: a plain box with an OK button
};

struct MethodResult {
    MethodStatus status = MethodStatus::Done;
    std::vector<MethodNote> warnings;  // shown while the method goes on
    MethodNote message;                // the refusal or the failure; empty when done
    BoxTexts boxes;                    // every box the method wrote
};

// The needs window's values that the outlet-protection report prints, by box name.
BoxTexts needs_report_boxes(const DissipatorHandOver& h);

// The item `index` of a control array: "txtdE" and 0 give "txtdE[0]".
std::string indexed(std::string_view array, int index);

// The result boxes each clear routine empties. The Contra Costa list holds
// txtY2, so that a refused basin shows no depth of an earlier run.
extern const std::array<const char*, 4> kDuviResultBoxes;
extern const std::array<const char*, 4> kUsdaResultBoxes;  // usdastorm_freq is set to "2" besides

// Not a box: with the window's box texts, why the USDA method's last run gave no design (its
// message), for the outlet-protection report; empty after a design and before any run.
inline constexpr const char* kUsdaNote = "usda_note";
// Not boxes either: what the report prints with the riprap basin and the Contra Costa basin
// beside (or instead of) their figures: the riprap basin's range warning of the last run, or,
// for either basin, that its inputs changed after its design and it waits for Analyze.
inline constexpr const char* kRiprapBasinNote = "riprap_basin_note";
inline constexpr const char* kContraCostaNote = "contra_costa_note";
// Why the USBR Type VI basin's last run designed nothing (its refusal or failure), or how its exit was
// taken where the exit energy does not give a supercritical depth; empty after a plain design.
inline constexpr const char* kUsbrNote = "usbr_note";
inline constexpr const char* kWaitsForAnalyze =
    "Not designed: its inputs changed after the last analysis. Run Analyze Energy Dissipation for its design.";
extern const std::array<const char*, 8> kRiprapBasinResultBoxes;
extern const std::vector<std::string> kUsbrResultBoxes;
extern const std::vector<std::string> kContraCostaResultBoxes;

// --- Shared steps of the methods -----------------------------------------------------------

// Ends a method with a failure; thrown by the steps below and caught by the method itself.
class MethodFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The number in a box's text; a failure naming the value when there is none.
double read_number(std::string_view text, const std::string& name);

// A checked value (common/checked_math.h) or a failure with `message`.
double require(const std::optional<double>& value, const std::string& message);

// Writes `value` into `box` with `decimals` places; a value too large to show is a failure.
void write_fixed(MethodResult& result, const std::string& box, double value, int decimals = 2);

// What is wrong with the basin width at the outlet (the needs window's W_culvert) for the
// designs sized from it: "is empty" (also for 0, which the box makes of an emptied width),
// "is not a number (...)" or "is -1, not above 0"; none when it is a width above 0.
std::optional<std::string> outlet_width_fault(std::string_view W_culvert);

// The message of an Analyze whose basin width at the outlet cannot serve: the USDA
// outlet protection, the riprap basin and the Contra Costa basin are not designed, nor
// the DUVI apron's width; the DUVI lining and the USBR Type VI basin are. None when the
// width can serve.
std::optional<std::string> outlet_width_refusal(std::string_view W_culvert);

// What the report prints for a method that designed nothing: "Not designed: " and the message the
// window gave, and where the method refused a Froude number FRo at dE (in `froude_box`) above its
// `froude_limit`, that number beside the limit. Empty when the method designed.
std::string not_designed_note(const MethodResult& result, std::string_view froude_box = {}, double froude_limit = 0);

// What the report prints with a method's block: the warnings of its run, one a line, then
// not_designed_note where it designed nothing. Empty for a design without a warning.
std::string report_note(const MethodResult& result, std::string_view froude_box = {}, double froude_limit = 0);

// What a method sized from the basin width at the outlet says of itself when the width
// cannot serve; empty when it can.
std::string outlet_width_note(std::string_view W_culvert);

// The tailwater over the outlet bed at the chosen level (dn_TW), the methods' tailwater depth;
// a failure that says it was not computed where the box is empty.
double read_tailwater(const DissipatorInputs& in);

// The discharge through the barrels at the chosen level (E_Discharge); where the
// needs window could not give it, a failure that says why.
double read_discharge(const DissipatorInputs& in);

// dE and FRo of the outlet (outlet_froude_number; the needs window's Froude number
// is V / (g d)^0.5 at the outlet depth, a figure of its own): dE is the outlet depth for a "Rectangular" or "Box" barrel
// (exact case), otherwise the root of half of one barrel's flow area Q / N / Vo,
// with Q the discharge through all N barrels; FRo = Vo / (g dE)^0.5. dE is
// written into `dE_box` before FRo is computed, and FRo into `FRo_box`, each "0.00".
struct OutletFroude {
    double dE = 0;
    double FRo = 0;
};
OutletFroude outlet_froude(const DissipatorInputs& in, MethodResult& result, const std::string& dE_box,
                           const std::string& FRo_box);

// The x in [lo, hi] at which a continuous function f that runs one way over the interval
// (f(lo) and f(hi) on either side of `target`) reaches `target`, by bisection to the
// nearest double. The exit depths of the basins are solved with it, so that a depth and
// its velocity follow the discharge smoothly rather than in steps of a search.
double monotone_root(const std::function<double(double)>& f, double target, double lo, double hi);

// Runs `body` and turns a MethodFailure into the result's failure.
template <class Body>
MethodResult run_method(Body body)
{
    MethodResult result;
    try {
        body(result);
    } catch (const MethodFailure& failure) {
        result.status = MethodStatus::Failed;
        result.message = {failure.what(), true};
    }
    return result;
}

}  // namespace energy
