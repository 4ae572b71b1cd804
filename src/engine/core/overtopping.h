#pragma once

// Roadway overtopping: when the controlling headwater of a level stands above
// the lowest point of the road, the water level rises from the crest (or from
// the tailwater, when that stands above the crest) in steps of 0.001 until the
// culverts and the roadway weir together carry the level's discharge. The
// culverts' flow at each water level is the HDS-5 submerged inlet-control
// equation solved for the discharge; the weir carries C L h^1.5.

#include <string_view>

#include "engine/core/solve_context.h"

namespace engine {

// The wetted length of a roadway profile at water level W (interpolated over
// partly wet intervals) and the mean depth of water over its wet points.
struct ProfileOvertop {
    double length = 0;
    double mean_depth = 0;
};
ProfileOvertop profile_overtop_length(const RoadwayValues& road, double W);

// Discharge coefficient of the roadway weir (English units: cfs for lengths in
// ft) for water level W over a crest, by surface ("GRAVEL", any other text is
// paved), with the submergence factor of a tailwater TW above the crest taken at
// ht/H = (TW - crest) / H. Lengths in project units; `feet_per_unit` converts them.
double weir_coefficient(double W, double width, std::string_view surface, double TW, double crest,
                        double feet_per_unit);

// Discharge of all barrels of culvert row i with the water at elevation W, by the
// HDS-5 submerged equation HW/D = c (Ku Q / A D^0.5)^2 + Y + Ks S solved for Q,
// HW measured from the culvert's bed. No value when the equation has no solution
// there (a head below Y + Ks S in rises, no coefficients).
std::optional<double> submerged_culvert_discharge(const SolverWorkState& ws, int i, double W);

// The overtopping step of level b, and the headwater ratio HW/D of every level.
void roadway_overtopping(SolveContext& ctx, int level);

}  // namespace engine
