#pragma once

// The energy-dissipator window's own fields: what its load takes from the needs
// window (the check discharge of one barrel, the stored design inputs), and the
// leave rules of the L2/h2 ratio and the end-sill height.

#include "energy/core/dissipator_method.h"

#include <optional>
#include <string>
#include <vector>

namespace energy {

inline constexpr const char* kDefaultL2byh2 = "3.5";
inline constexpr const char* kDefaultRiprapClass = "Class A1";

struct DissipatorLoad {
    // C_Discharge, usdastorm_freq, L2byh2, txth3, DUVI_Riprap and sizeD50.
    BoxTexts boxes;
    // A loaded value that is not a number: the field gets its default and the load goes on.
    std::vector<std::string> warnings;
};

// The check discharge of one barrel, "0.00": number(C_Discharge) / barrels, with
// nothing rounded before the division (25.43 with 2 barrels gives "12.72").
DissipatorLoad dissipator_load(const DissipatorHandOver& needs);

struct FieldLeave {
    std::string text;
    std::optional<std::string> warning;  // shown; the text stays as typed
};

// L2/h2: empty becomes "3.5"; 2.5 to 7 (both included) is reformatted "0.00";
// anything else, a text that is no number included, gets the range warning.
FieldLeave l2byh2_on_leave(const std::string& text);

// h3: leading blanks removed; a number is reformatted "0.00"; any other text stays.
std::string h3_on_leave(const std::string& text);

}  // namespace energy
