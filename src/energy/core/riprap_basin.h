#pragma once

// Riprap basin below the culvert outlet (HEC-14, riprap basin): pool depth from
// the scour relation, pool and basin lengths, riprap thicknesses, and the width
// and velocity at the basin exit, for the chosen riprap class.

#include "energy/core/dissipator_method.h"

namespace energy {

// The tailwater coefficient C0 of the ratio TW / yo: 1.4 below 0.75, 4 TW/yo - 1.6
// up to 1.0, 2.4 from 1.0 on.
double riprap_basin_tailwater_coefficient(double tailwater_ratio);

// The whole method: dE and FRo (txtdE[2], txtFRo[2]); refused when FRo as shown
// (two decimals) is above 3.0; then the class's D50 and the basin.
MethodResult design_riprap_basin(const DissipatorInputs& in);

}  // namespace energy
