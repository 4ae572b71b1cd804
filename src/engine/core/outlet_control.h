#pragma once

// Outlet control (FHWA HDS-5, full-barrel energy equation): the head
//   H = (1 + Ke + k n^2 L / R^(4/3) + bend losses) V^2 / 2g
// stands on the outlet depth ho, the larger of the tailwater over the barrel's
// own outlet bed and the mean of the critical depth and the barrel's open height.
// The tailwater over the bed is the level's tailwater surface less the outlet
// invert and depressed bed, whatever datum the channel's own depth is taken from
// (a channel bottom typed above or below the outlet moves that depth, not the
// water). The controlling headwater of a level is the higher of the inlet-control
// and outlet-control elevations.

#include "engine/core/solve_context.h"

namespace engine {

// The level's tailwater surface, the elevation the tailwater step computed (not
// rounded); none where it computed no tailwater surface.
std::optional<double> tailwater_elevation(const SolveContext& ctx, int level);

// The bed at culvert row i's outlet: its outlet invert plus its depressed bed.
double outlet_bed(const SolverWorkState& ws, int i);

// The tailwater over an outlet bed: the surface less the bed, 0 where the surface
// stands below it; none without a surface.
std::optional<double> tailwater_over(std::optional<double> surface, double bed);

// The level's tailwater over a bed, from the datum the tailwater's depth stands on: the
// datum less the bed (to 1e-9, so that it does not follow the digits of the
// elevations) plus the depth, 0 where that is below 0; none without a surface. Over a
// bed that is the datum it is the depth as marched, the figure the depth box shows. (A
// prismatic channel whose bottom was not typed stands on the lowest outlet bed: see
// prismatic_channel_bottom in tailwater.h.)
std::optional<double> tailwater_over_bed(const SolveContext& ctx, int level, double bed);
// The same with a channel's depth where it carries the level's discharge
// (TailwaterSurface::carrying_depth), for the flow area of the outlet velocity.
std::optional<double> carrying_tailwater_over_bed(const SolveContext& ctx, int level, double bed);

// ho of the level: the tailwater over the outlet bed against the mean of critical
// depth and open height ("MCC": the largest over the culverts). An empty
// tailwater depth box becomes "0.0".
void outlet_tailwater_depth(SolveContext& ctx, int level);

// The composite Manning n of a full barrel of culvert row i: the n found by the
// level's roughness march, or the perimeter-weighted n of the full section for a
// box and where the march did not run (a flat or adverse barrel).
double full_barrel_manning_n(const SolverWorkState& ws, int i);

// The friction term of one barrel of culvert row i carrying q, with the roughness its
// own figures take at q: a crossing's barrel on a depressed bed (a box aside, which
// takes its full section's n) has the composite n at the normal depth of q, as the
// crossing's figures take it at each culvert's share; every other barrel has its
// FrictionFactors.
double friction_at_discharge(const SolverWorkState& ws, int i, double q);

// FrictionFactors = k n^2 L / R^(4/3) of each culvert over its own length ("BBC":
// culvert 1 over the broken-back length); FrictionFactor the largest of them.
void friction_loss_factor(SolveContext& ctx);

// Bend-loss coefficient of a deflection angle in degrees, piecewise linear:
// 0.13 at 10, 0.25 at 20, 0.35 at 30, 0.47 at 45, 0.59 at 65, 0.70 at 90 and beyond.
double bend_loss_coefficient(double angle);

// BendLossSum of a broken-back culvert: the skews of its three segments and the
// vertical deflections between its segments.
void broken_back_bend_losses(SolveContext& ctx);

// H of the level and the outlet-control headwater elevation (outlet bed + ho + H):
// culvert 1's H; a crossing's is taken culvert by culvert (outlet_control_by_culvert).
// H is never cut at the road: a head that brings the water above the road overtops
// it, and the overtopping balance then finds what the barrels carry.
void outlet_control_headwater(SolveContext& ctx, int level);

// Outlet control of one barrel of culvert row i carrying q, with its critical
// depth dc and the level's tailwater surface (none: ho from the critical depth
// alone), its own friction term and the level's bend losses.
struct BarrelOutletControl {
    double ho = 0;         // the outlet depth over the culvert's own outlet bed
    double H = 0;          // the head
    double elevation = 0;  // the culvert's own outlet bed + ho + H
};
// `friction` replaces the culvert's FrictionFactors where given.
std::optional<BarrelOutletControl> barrel_outlet_control(const SolverWorkState& ws, int i, double q, double dc,
                                                         std::optional<double> tailwater_surface,
                                                         std::optional<double> friction = std::nullopt);
// The same with the tailwater over the culvert's own outlet bed given (none: ho from
// the critical depth alone).
std::optional<BarrelOutletControl> barrel_outlet_control_at(const SolverWorkState& ws, int i, double q, double dc,
                                                            std::optional<double> tailwater_over_bed,
                                                            std::optional<double> friction = std::nullopt);

// A crossing's outlet control taken culvert by culvert: each culvert that carries
// flow stands on its own outlet bed with its own ho (under the crossing's one
// tailwater surface) and its own H at its own discharge, as it would alone; the
// highest elevation is shown with its ho and H. (The largest ho of one culvert and
// the largest H of another, on the lowest outlet bed, would describe no culvert of
// the crossing.)
void outlet_control_by_culvert(SolveContext& ctx, int level);

// ControllingHwElevation: the inlet-control elevation when it is higher, else the
// outlet-control elevation.
void controlling_headwater(SolverWorkState& ws);

}  // namespace engine
