#pragma once

// Roadway overtopping: when the controlling headwater of a level stands above
// the lowest point of the road, the pool is the water level, at or above the
// crest (or a tailwater above it), at which the culverts and the roadway weir
// together carry the level's discharge: the balance every crossing's pool strikes
// (balance_pool), with the road's share added. The culverts' flow at each water
// level is what their controlling headwater (the higher of inlet and outlet
// control) allows; the weir carries C L H^1.5, H the head above the crest (above
// a tailwater over it for a typed coefficient), over a profile segment by segment.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/flow_depths.h"
#include "engine/core/solve_context.h"

namespace engine {

// The wet segments of a roadway profile at water level W, as HDS-5 takes an
// irregular road: each interval between profile points that the water covers,
// wholly or in part, with its wet length (a partly wet interval's by linear
// interpolation to W) and the mean depth of water over that length (half the
// depth at its wet end for a partly wet interval). A point that the water just
// reaches thus adds a segment of no depth: nothing.
struct ProfileSegment {
    double length = 0;
    double mean_depth = 0;
};
struct ProfileOvertop {
    double length = 0;      // the wet length, all segments
    double mean_depth = 0;  // the mean depth over that length
    std::vector<ProfileSegment> segments;
};
ProfileOvertop profile_overtop_length(const RoadwayValues& road, double W);

// The weir discharge over a profile's wet segments, before the unit factor: the sum
// of C L d^1.5 over the segments, with C = coefficient(d) of each segment's mean
// depth d.
double profile_weir_discharge(const ProfileOvertop& wet, const std::function<double(double)>& coefficient);

// Discharge coefficient of the roadway weir (English units: cfs for lengths in
// ft) for water level W over a crest, by surface ("GRAVEL", any other text is
// paved), with the submergence factor of a tailwater TW above the crest taken at
// ht/H = (TW - crest) / H: 1 for a free weir, falling to 0 at ht/H = 1. Lengths in project units; `feet_per_unit` converts them.
double weir_coefficient(double W, double width, std::string_view surface, double TW, double crest,
                        double feet_per_unit);

// The controlling headwater elevation of one barrel of culvert row i carrying q:
// the higher of its inlet control (on its own bed) and its outlet control (with
// the level's tailwater surface over its own outlet bed, and the friction its own
// figures take at q: friction_at_discharge), with the critical depth of q from
// `critical`.
double barrel_controlling_headwater(const SolverWorkState& ws, int i, double q, CriticalDepthTable& critical,
                                    std::optional<double> tailwater_surface);

// What one barrel of culvert row i carries with the water at elevation W: the
// largest discharge up to `most` whose controlling headwater does not rise above
// W (0 when the water stands at or below its bed).
double barrel_share_at(const SolverWorkState& ws, int i, double W, double most, CriticalDepthTable& critical,
                       std::optional<double> tailwater_surface);

// The balance of an overtopped level: the water level, and the discharge of one
// barrel of each culvert row at it.
struct OvertopShares {
    double W = 0;
    PerCulvert per_barrel{};
};

// The one pool of a level: the least water level W, from `low` up, at which the
// culverts (each carrying barrel_share_at W, at most the level's discharge Q) and
// the road (`road`(W); none: 0) together carry Q. Found by a bracketing root search
// on W (the total never falls as W rises): the rise above `low` doubles from one
// march step until the water carries Q (each barrel carries all of Q once the water
// stands above its controlling headwater at Q, so a bracket is always reached), then
// Brent's method narrows it far below any figure shown. The shares are those at W,
// where the total reaches Q (a rounding's worth above it at most). `found` is false
// only where the doubling overflows a double (no finite headwater at Q).
struct PoolBalance {
    bool found = false;
    OvertopShares shares;
    double culverts = 0;  // what all culverts carry at W
    double road = 0;      // what the road carries at W
};
PoolBalance balance_pool(const SolverWorkState& ws, double Q, double low, std::optional<double> tailwater_surface,
                         const std::function<double(double)>& road = {});

// Solves the level again with each culvert carrying its share, so that every
// headwater figure of the level describes the culverts at their shares.
using ShareSolver = std::function<void(SolveContext& ctx, int level, const OvertopShares& shares)>;

// The overtopping step of level b, and the headwater ratio HW/D of every level.
// When the controlling headwater stands above the crest, the water level W is the
// least level from the crest (or from a tailwater above it) at which the road's
// weir and the culverts together carry the level's discharge (balance_pool); at
// each W every culvert carries what its controlling headwater allows
// (barrel_share_at), and the road the weir discharge (with a computed coefficient,
// its head above the crest; with a typed one, above the start of the search). The road never carries more than the level's discharge, and the
// culverts carry the rest. `resolve` then solves the level at the culverts' shares.
// A level whose water stands at the crest as the results show it, with less over
// the road than they show, is not overtopped: its culverts carry the discharge (all
// but that crumb) with the water at the crest as shown, the highest headwater there.
void roadway_overtopping(SolveContext& ctx, int level, const ShareSolver& resolve = {});

}  // namespace engine
