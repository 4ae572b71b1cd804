#pragma once

// USDA rock outlet protection: the length, width, median stone size and
// thickness of a rock apron at the outlet, for the check discharge of one
// barrel, from regressions whose coefficients go by the culvert's standard
// pipe diameter and by whether the tailwater is at least half the culvert size.

#include "common/outcome.h"
#include "energy/core/dissipator_method.h"
#include "energy/core/energy_row.h"

#include <optional>
#include <string_view>

namespace energy {

// The standard diameter (kStandardPipeSizes, in inches) a text names ("24", "24.0"); none for any other text.
std::optional<int> standard_pipe_size(std::string_view text);

// D50 = A Q^2 + B Q + C (ft), L = D ln Q + E (ft), Q in cfs; set 1 for a
// tailwater of at least half the culvert size, set 2 below.
struct UsdaCoefficients {
    double A1 = 0, B1 = 0, C1 = 0, D1 = 0, E1 = 0;
    double A2 = 0, B2 = 0, C2 = 0, D2 = 0, E2 = 0;
};

// The coefficients of one standard diameter as the look-up found them; a failed
// look-up carries the message that names the diameter.
struct UsdaCoefficientsLookup {
    common::Outcome outcome = common::Outcome::failure("no USDA coefficients were looked up");
    UsdaCoefficients coefficients;
};

// The whole method. The storm frequency box shows "2" whatever happens; a
// failed look-up ends the method before any box is written.
MethodResult usda_outlet_protection(const DissipatorInputs& in, const UsdaCoefficientsLookup& lookup);

}  // namespace energy
