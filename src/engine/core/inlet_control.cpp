#include "engine/core/inlet_control.h"

#include <algorithm>
#include <string>

#include "common/number_text.h"
#include "common/checked_math.h"

namespace engine {

std::optional<double> barrel_inlet_headwater(const SolverWorkState& ws, int i, double Q)
{
    return barrel_inlet_headwater(ws, i, Q, ws.CriticalDepths[i], ws.CriticalVelocities[i]);
}

std::optional<double> barrel_inlet_headwater(const SolverWorkState& ws, int i, double Q, double dc, double Vc)
{
    const InletCoefficients& c = ws.Coefficients;
    const double A = ws.FullAreas[i];
    const double D = is_box_shape(ws.BarrelShapes[i]) ? open_height(ws, i) : ws.BarrelRises[i];
    const double S = ws.BarrelSlopes[i];
    const auto root_height = common::square_root(D);
    const auto ratio = root_height ? common::divide(Q, A * *root_height) : std::nullopt;
    if (!ratio) return std::nullopt;
    const double X = ws.Units.InletControlKu * *ratio;
    const auto X_to_M = common::power(X, c.M);
    if (!X_to_M) return std::nullopt;

    const double Hc = dc + Vc * Vc / (2 * ws.Units.Gravity);
    double hw = Hc + D * (c.K * *X_to_M + c.SlopeTerm * S);
    if (ws.InletEquationForm == 2) hw = D * c.K * *X_to_M;
    // HDS-5 switches to the submerged equation where Ku Q / (A D^0.5) reaches 4,
    // in either unit system.
    if (X >= 4) hw = D * (c.C * X * X + c.Y + c.SlopeTerm * S);
    return common::finite(hw);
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
