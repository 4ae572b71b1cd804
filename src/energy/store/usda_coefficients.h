#pragma once

// The USDA rock outlet protection coefficients of one standard pipe diameter,
// from table USDACOEFF of USDACOEFF.rdb through the session's UsdaCoeffConnection.
// A diameter that is not standard, a missing row and an empty coefficient are
// each reported by name; none is ever read as 0.

#include "energy/core/usda_outlet_protection.h"
#include "project/store/session.h"

#include <string>

namespace energy {

// `standard_diameter` is the Session's StandardDiameter ("36"); it is bound as
// the shortest text of its number, so "36.0" looks up "36".
UsdaCoefficientsLookup load_usda_coefficients(const project::Session& session, const std::string& standard_diameter);

}  // namespace energy
