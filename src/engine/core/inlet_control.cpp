#include "engine/core/inlet_control.h"

#include <algorithm>
#include <string>

#include "common/number_text.h"
#include "common/checked_math.h"
#include "engine/core/flow_depths.h"

namespace engine {

std::optional<double> barrel_inlet_headwater(const SolverWorkState& ws, int i, double Q)
{
    return barrel_inlet_headwater(ws, i, Q, ws.CriticalDepths[i], ws.CriticalVelocities[i]);
}

std::optional<double> barrel_inlet_headwater(const SolverWorkState& ws, int i, double Q, double dc, double Vc)
{
    // HDS-5's ranges of Ku Q / (A D^0.5), in either unit system: the unsubmerged
    // forms up to 3.5, the submerged equation from 4, a straight line between.
    constexpr double kUnsubmergedTop = 3.5;
    constexpr double kSubmergedFrom = 4.0;

    const InletCoefficients& c = ws.Coefficients;
    const double A = ws.FullAreas[i];
    const double D = is_box_shape(ws.BarrelShapes[i]) ? open_height(ws, i) : ws.BarrelRises[i];
    const double S = ws.BarrelSlopes[i];
    const auto root_height = common::square_root(D);
    const auto ratio = root_height ? common::divide(Q, A * *root_height) : std::nullopt;
    if (!ratio) return std::nullopt;
    const double X = ws.Units.InletControlKu * *ratio;

    // The unsubmerged form of the inlet edge at x, with the critical depth and
    // velocity of the discharge that gives x.
    const auto unsubmerged = [&](double x, double dc_x, double Vc_x) -> std::optional<double> {
        const auto x_to_M = common::power(x, c.M);
        if (!x_to_M) return std::nullopt;
        if (ws.InletEquationForm == 2) return D * c.K * *x_to_M;
        const double Hc = dc_x + Vc_x * Vc_x / (2 * ws.Units.Gravity);
        return Hc + D * (c.K * *x_to_M + c.SlopeTerm * S);
    };
    const auto submerged = [&](double x) { return D * (c.C * x * x + c.Y + c.SlopeTerm * S); };

    if (X >= kSubmergedFrom) return common::finite(submerged(X));
    if (X <= kUnsubmergedTop) {
        const auto hw = unsubmerged(X, dc, Vc);
        return hw ? common::finite(*hw) : std::nullopt;
    }
    // Transition zone: X grows with Q, so the discharge at 3.5 is Q 3.5 / X.
    const auto top = critical_depth_table(ws, i).at(Q * kUnsubmergedTop / X);
    const auto low = unsubmerged(kUnsubmergedTop, top.depth, top.velocity);
    if (!low) return std::nullopt;
    const double high = submerged(kSubmergedFrom);
    return common::finite(*low + (X - kUnsubmergedTop) / (kSubmergedFrom - kUnsubmergedTop) * (high - *low));
}

void inlet_control_headwater(SolverWorkState& ws)
{
    ws.ResultTexts["KECOEFF"] = common::shortest_text(ws.Coefficients.Ke);
    ws.InletControlHwElevation = ws.InletInverts[0] + ws.BedDepressions[0];
    ws.InletControlHw = 0;
    ws.OutletControlHeadShown = 0;
    ws.CriticalDepth = ws.CriticalDepths[0];
    if (ws.CulvertType == "MCC") {
        inlet_control_headwater_multiple(ws, ws.LastCulvertIndex);
        return;
    }
    const auto hw = barrel_inlet_headwater(ws, 0, ws.LevelDischarge);
    if (!hw) {
        ws.Notes.warn("inlet_control_headwater",
                      "culvert 1: no headwater (zero area or height, or a negative discharge)");
        return;
    }
    ws.InletHwDepth = std::max(*hw, 0.0);
    ws.InletControlHw = ws.InletHwDepth + ws.BedDepressions[0];
    // The headwater stands on the depressed bed; the depression is counted once.
    ws.InletControlHwElevation = ws.LowestInletBed + ws.InletHwDepth;
}

bool inlet_control_headwater_multiple(SolverWorkState& ws, int last_index)
{
    constexpr std::string_view kStep = "inlet_control_headwater_multiple";
    ws.InletHwDepth = 0;
    ws.InletControlHw = 0;
    if (last_index < 0 || last_index >= kCulvertRows) {
        ws.Notes.warn(kStep, "no culvert row " + std::to_string(last_index + 1));
        return false;
    }
    std::optional<double> elevation;
    for (int i = 0; i <= last_index; ++i) {
        if (!(ws.BarrelDischarges[i] > 0)) continue;  // its bed stands above the water
        const auto hw = barrel_inlet_headwater(ws, i, ws.BarrelDischarges[i]);
        if (!hw) {
            ws.Notes.warn(kStep, "culvert " + std::to_string(i + 1) +
                                     ": no headwater (zero area or height, or a negative discharge)");
            return false;
        }
        ws.InletHwDepth = *hw;
        ws.InletControlHw = std::max(ws.InletControlHw, *hw + ws.BedDepressions[i]);
        // Each culvert's headwater stands on its own bed.
        const double own = ws.InletInverts[i] + ws.BedDepressions[i] + std::max(*hw, 0.0);
        elevation = elevation ? std::max(*elevation, own) : own;
    }
    ws.InletControlHwElevation = elevation.value_or(ws.LowestInletBed);
    return true;
}

}  // namespace engine
