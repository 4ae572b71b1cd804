#include "engine/core/overtopping.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "common/checked_math.h"
#include "engine/core/headwater_ratio.h"
#include "engine/core/inlet_control.h"
#include "engine/core/outlet_control.h"

namespace engine {
namespace {

constexpr std::string_view kStep = "roadway_overtopping";

// The least discharge the results show at one decimal (cfs or cms), and the least
// height above the crest they show at two, in feet (a metric project takes the same
// height, 0.0015 m).
constexpr double kLeastShownDischarge = 0.05;
constexpr double kLeastShownHeightFeet = 0.005;

// Free-flow coefficient of a roadway weir (HDS-5 / FHWA roadway overtopping
// curves), head H in ft, ratio r = H / road width.
double free_flow_coefficient(bool gravel, double H, double r)
{
    if (gravel) {
        if (r <= 0.15) return -0.0016 * std::pow(H, 4) + 0.0228 * std::pow(H, 3) - 0.1414 * H * H + 0.4389 * H + 2.504;
        return -1.7894 * r * r + 1.7406 * r + 2.7265;
    }
    if (r <= 0.15) {
        if (H < 0.35) return 0.286 * H + 2.9;
        if (H < 0.65) return 3.0 + 0.1 * (H - 0.35);
        return 3.03 + 0.03 * (H - 0.65);
    }
    return -0.1346 * r * r + 0.3192 * r + 3.0064;
}

// Where a function that rises (never falls) from f(a) < 0 to f(b) >= 0 crosses 0,
// by Brent's method: inverse quadratic interpolation or a secant step where it
// lands well inside the bracket, halving otherwise, the bracket kept at every
// step; to within `tol`, in at most 200 evaluations. Returns the end of the last
// bracket where f >= 0.
template <class F>
double rising_root(const F& f, double a, double b, double fa, double fb, double tol)
{
    constexpr double kEps = 2.220446049250313e-16;
    double c = b, fc = fb, d = b - a, e = d;
    for (int k = 0; k < 200; ++k) {
        if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
            c = a;
            fc = fa;
            e = d = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol1 = 2 * kEps * std::fabs(b) + 0.5 * tol;
        const double xm = 0.5 * (c - b);
        if (std::fabs(xm) <= tol1 || fb == 0) break;
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2 * xm * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2 * xm * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            p = std::fabs(p);
            if (2 * p < std::min(3 * xm * q - std::fabs(tol1 * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol1 ? d : std::copysign(tol1, xm);
        fb = f(b);
    }
    return fb >= 0 ? b : c;
}

// Submergence factor of the weir against ht/H, the tailwater's height above
// the crest over the head (HDS-5's roadway submergence curves, fitted by
// polynomials). The weir flows free below ht/H = 0.8 (paved) and 0.75 (gravel);
// the fits run to ht/H = 0.99, where the curves stand near 0.4, and from there
// the factor falls in a straight line to 0 at ht/H = 1: with the tailwater at
// the water level nothing passes the road without a fall.
double submergence_factor(bool gravel, double s)
{
    if (s < (gravel ? 0.75 : 0.8)) return 1;
    if (s >= 1) return 0;
    const auto fitted = [gravel](double x) {
        return gravel ? -216.1 * std::pow(x, 4) + 659.35 * std::pow(x, 3) - 753.68 * x * x + 382.1 * x - 71.419
                      : -1883 * std::pow(x, 4) + 6490.4 * std::pow(x, 3) - 8387.9 * x * x + 4816.2 * x - 1035.5;
    };
    constexpr double kFitEnd = 0.99;
    const double ks = s <= kFitEnd ? fitted(s) : fitted(kFitEnd) * (1 - s) / (1 - kFitEnd);
    return std::clamp(ks, 0.0, 1.0);
}

}  // namespace

ProfileOvertop profile_overtop_length(const RoadwayValues& road, double W)
{
    ProfileOvertop result;
    const auto& X = road.RoadProfileStations;
    const auto& E = road.RoadProfileElevations;
    const int last = std::min<int>(road.RoadProfileLastIndex, static_cast<int>(std::min(X.size(), E.size())) - 1);
    double depth_length = 0;
    for (int k = 0; k < last; ++k) {
        const double dx = std::fabs(X[k + 1] - X[k]);
        const double dy = std::fabs(E[k] - E[k + 1]);
        const bool left_wet = E[k] < W;
        const bool right_wet = E[k + 1] < W;
        ProfileSegment segment;
        if (left_wet && right_wet) {
            segment = {dx, ((W - E[k]) + (W - E[k + 1])) / 2};
        } else if (left_wet || right_wet) {
            // dy > 0: one end dry, the other wet.
            const double depth = W - (left_wet ? E[k] : E[k + 1]);
            segment = {dx * depth / dy, depth / 2};
        } else {
            continue;
        }
        result.length += segment.length;
        depth_length += segment.length * segment.mean_depth;
        result.segments.push_back(segment);
    }
    if (result.length > 0) result.mean_depth = depth_length / result.length;
    return result;
}

double profile_weir_discharge(const ProfileOvertop& wet, const std::function<double(double)>& coefficient)
{
    double q = 0;
    for (const ProfileSegment& segment : wet.segments)
        if (segment.length > 0 && segment.mean_depth > 0)
            q += coefficient(segment.mean_depth) * segment.length * std::pow(segment.mean_depth, 1.5);
    return q;
}

double weir_coefficient(double W, double width, std::string_view surface, double TW, double crest,
                        double feet_per_unit)
{
    W *= feet_per_unit;
    width *= feet_per_unit;
    TW *= feet_per_unit;
    crest *= feet_per_unit;
    const bool gravel = surface == "GRAVEL";
    const double H = W - crest;
    const double r = common::divide(H, width).value_or(0.0);  // no width: the head curves apply
    const double free = free_flow_coefficient(gravel, H, r);
    if (crest > TW) return free;
    const auto submergence = common::divide(TW - crest, H);
    return free * (submergence ? submergence_factor(gravel, *submergence) : 1.0);
}

double barrel_controlling_headwater(const SolverWorkState& ws, int i, double q, CriticalDepthTable& critical,
                                    std::optional<double> tailwater_surface)
{
    const CriticalDepthTable::DepthAndVelocity c = critical.at(q);
    const double bed = ws.InletInverts[i] + ws.BedDepressions[i];
    const auto hw = barrel_inlet_headwater(ws, i, q, c.depth, c.velocity);
    const double inlet = bed + std::max(hw.value_or(0.0), 0.0);
    const auto outlet = barrel_outlet_control(ws, i, q, c.depth, tailwater_surface, friction_at_discharge(ws, i, q));
    return outlet && outlet->elevation >= inlet ? outlet->elevation : inlet;
}

double barrel_share_at(const SolverWorkState& ws, int i, double W, double most, CriticalDepthTable& critical,
                       std::optional<double> tailwater_surface)
{
    if (W <= ws.InletInverts[i] + ws.BedDepressions[i] || !(most > 0)) return 0;
    // Both headwaters rise with the discharge.
    const auto over = [&](double q) { return barrel_controlling_headwater(ws, i, q, critical, tailwater_surface) - W; };
    const double at_most = over(most);
    if (at_most <= 0) return most;
    const double at_none = over(0);
    if (at_none > 0) return 0;
    return rising_root(over, 0, most, at_none, at_most, 1e-11 * most);
}

PoolBalance balance_pool(const SolverWorkState& ws, double Q, double low, std::optional<double> tailwater_surface,
                         const std::function<double(double)>& road)
{
    const int last = ws.CulvertType == "MCC" ? std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1) : 0;
    std::array<CriticalDepthTable*, kCulvertRows> critical{};
    for (int i = 0; i <= last; ++i) critical[i] = &critical_depth_table(ws, i);
    PoolBalance pool;
    // What the culverts and the road carry with the water at W, less Q. A culvert that
    // carries the whole of Q alone carries enough, whatever the rounding of Q over its
    // barrels and back.
    const auto surplus = [&](double W) {
        pool.shares.W = W;
        pool.road = road ? road(W) : 0.0;
        pool.culverts = 0;
        bool one_carries_all = false;
        for (int i = 0; i <= last; ++i) {
            const double most = common::divide(Q, ws.BarrelCounts[i]).value_or(0.0);
            pool.shares.per_barrel[i] = barrel_share_at(ws, i, W, most, *critical[i], tailwater_surface);
            pool.culverts += ws.BarrelCounts[i] * pool.shares.per_barrel[i];
            one_carries_all = one_carries_all || (most > 0 && pool.shares.per_barrel[i] >= most);
        }
        const double f = pool.road + pool.culverts - Q;
        return one_carries_all ? std::max(f, 0.0) : f;
    };
    double below = low, f_below = surplus(low);
    if (f_below >= 0) {
        pool.found = true;
        return pool;
    }
    // The rise doubles until the water carries Q: a barrel carries the whole discharge
    // once the water stands above its controlling headwater at Q, a finite height, so
    // the bracket is reached; a double overflows after some 1,100 doublings, the bound.
    double rise = kMarchStep, above = low + rise, f_above = surplus(above);
    while (f_above < 0) {
        if (!std::isfinite(2 * rise) || !std::isfinite(low + 2 * rise)) return pool;
        below = above;
        f_below = f_above;
        rise *= 2;
        above = low + rise;
        f_above = surplus(above);
    }
    // Far below the hundredth shown, and well above the doubles' own spacing.
    constexpr double kPoolTolerance = 1e-9;
    const double W = rising_root(surplus, below, above, f_below, f_above, kPoolTolerance);
    surplus(W);
    pool.found = true;
    return pool;
}

void roadway_overtopping(SolveContext& ctx, int b, const ShareSolver& resolve)
{
    SolverWorkState& ws = ctx.ws;
    const CulvertRecord& record = ctx.record;
    const auto level_q = level_discharge(record, b);
    if (!level_q) return;  // a level without a discharge is not solved (solve_culvert leaves it out)
    const double crest = ctx.road.MinRoadElevation;
    const int last = ws.CulvertType == "MCC" ? std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1) : 0;
    const std::string controlhwel = box_key("controlhwel", b);
    const std::string overtoprdel = box_key("Overtoprdel", b);
    LevelFigures& figures = ctx.figures[b];

    // The culverts' own headwater against the crest as computed, not as its box rounds it:
    // one a rounding above the crest already sends water over the road.
    if (ws.ControllingHwElevation <= crest) {
        ctx.boxes[overtoprdel] = "0.00";
        ctx.boxes[box_key("Q_Overtop", b)] = "0.0";
    } else {
        ws.OvertopTailwaterElevation = tailwater_elevation(ctx, b).value_or(0.0);
        // The water level rises from the tailwater when that stands at or above the crest.
        const double base = ws.OvertopTailwaterElevation >= crest ? ws.OvertopTailwaterElevation : crest;
        const bool profile = column_text(record, "RWOPTIONVAL") == "RWP";
        double road_length = 0;
        if (!profile) {
            if (const auto length = column_number(record, "ROAD_L"))
                road_length = *length;
            else
                ws.Notes.warn(kStep, "ROAD_L is empty or not a number");
        }
        if (!profile && road_length <= 0)
            ws.Notes.warn(kStep, "the roadway has no overtopping length: the culverts alone carry the discharge");
        if (profile && ctx.road.RoadProfileLastIndex < 1)
            ws.Notes.warn(kStep, "the roadway profile has fewer than two points: no overtopping length");

        if (column_text(record, "RDCD").empty()) ctx.write_back("RDCD", "0.0");
        // A typed coefficient holds for every head; 0 means it is computed at each head.
        const double typed = column_number(ctx.record, "RDCD").value_or(0.0);
        const double Q = *level_q;
        const std::string surface = column_text(record, "CMB_SURFACE_TYPE");
        const auto TW = tailwater_elevation(ctx, b);

        // The weir discharge with the water at W.
        const auto weir = [&](double W) {
            ws.WeirCoefficient = typed != 0 ? typed
                                            : weir_coefficient(W, ctx.road.RoadWidth, surface,
                                                               ws.OvertopTailwaterElevation, crest,
                                                               ws.Units.FeetPerLengthUnit);
            double L = road_length;
            // HDS-5's weir, Q = kt Cf L H^1.5: the head is the water's height above the
            // crest, also under a tailwater above the crest, which enters through the
            // computed coefficient's submergence factor kt alone. A typed coefficient
            // carries no such factor: the tailwater counts through the head, taken
            // above it.
            ws.OvertopDepth = typed != 0 ? W - base : W - crest;
            if (profile) {
                // Segment by segment, each with the coefficient (and the submergence
                // factor) of its own head, its mean depth; WeirCoefficient is then
                // their mean over the road.
                const ProfileOvertop wet = profile_overtop_length(ctx.road, W);
                L = wet.length;
                ws.OvertopDepth = wet.mean_depth;
                const double q = profile_weir_discharge(wet, [&](double depth) {
                    return typed != 0 ? typed
                                      : weir_coefficient(W, ctx.road.RoadWidth, surface, ws.OvertopTailwaterElevation,
                                                         W - depth, ws.Units.FeetPerLengthUnit);
                });
                const double plain = L * std::pow(ws.OvertopDepth, 1.5);
                if (q > 0 && plain > 0) ws.WeirCoefficient = q / plain;
                return ws.Units.WeirUnitFactor * q;
            }
            return ws.Units.WeirUnitFactor * ws.WeirCoefficient * L * std::pow(ws.OvertopDepth, 1.5);
        };
        // The culverts and the road draw from one pool: the level at which they carry Q.
        PoolBalance pool = balance_pool(ws, Q, base, TW, weir);
        OvertopShares& shares = pool.shares;
        ws.WeirDischarge = pool.road;
        ws.CapacitySum = pool.culverts;
        if (!pool.found) {
            ws.Notes.warn(kStep, "no water level carries the discharge: the culverts have no finite headwater at it");
        } else {
            const double above = shares.W;
            const double least_height = kLeastShownHeightFeet * ws.Units.LengthUnitsPerFoot;
            if (base == crest && above - crest <= least_height && ws.WeirDischarge < kLeastShownDischarge &&
                ws.CapacitySum > 0) {
                // The water stands at the crest as the results show it, and the road
                // carries less than they show: the level is not overtopped. Its culverts
                // carry the whole discharge and the level is solved again at their
                // shares, so that every headwater shown belongs to them.
                const PoolBalance below_crest = balance_pool(ws, Q, ws.LowestInletBed, TW);
                if (below_crest.found && below_crest.shares.W <= crest) {
                    // The culverts carry the discharge with the water at the crest: their
                    // own pool, as in every level below the road.
                    shares.per_barrel = below_crest.shares.per_barrel;
                    const double scale = common::divide(Q, below_crest.culverts).value_or(1.0);
                    for (int i = 0; i <= last; ++i) shares.per_barrel[i] *= std::min(scale, 1.0);
                }
                // Just past that, the culverts carry what they carry at W: the whole
                // discharge but the crumb, below what the results show, that passes the
                // road. Handing them the crumb too would put their headwater above W, by
                // as much as 0.05 m in a metric project, and the next discharge, whose
                // road carries what is shown, would show a lower pool.
                ws.WeirDischarge = 0;
                ws.CapacitySum = Q;
                if (resolve) resolve(ctx, b, shares);
                ctx.boxes[overtoprdel] = "0.00";
                ctx.boxes[box_key("Q_Overtop", b)] = "0.0";
            } else {
                // What is left above the discharge at W (a rounding's worth): the road keeps
                // its weir discharge, never more than the level's discharge, and the culverts
                // carry the rest, never more than at W.
                ws.WeirDischarge = std::min(ws.WeirDischarge, Q);
                const double rest = Q - ws.WeirDischarge;
                if (ws.CapacitySum > rest) {
                    const double scale = common::divide(rest, ws.CapacitySum).value_or(0.0);
                    for (int i = 0; i <= last; ++i) shares.per_barrel[i] *= scale;
                    ws.CapacitySum = rest;
                }
                const double weir_discharge = ws.WeirDischarge;
                const double culvert_discharge = ws.CapacitySum;
                if (resolve) resolve(ctx, b, shares);
                ctx.boxes[overtoprdel] = common::format_fixed(shares.W, 2);
                double controlling = shares.W;
                if (culvert_discharge > 0) {
                    // The controlling headwater is the water level, and never below the inlet-
                    // or outlet-control elevation of the culverts at their shares.
                    controlling = std::max({shares.W, ws.InletControlHwElevation, ws.OutletControlHwElevation});
                } else {
                    // No culvert carries flow (every inlet stands above the water): the road
                    // carries the whole discharge and its weir gives the water level. No inlet
                    // works, so its headwater is that water level, with no depth over an inlet,
                    // not the elevation of an invert above the water.
                    ws.InletControlHw = 0;
                    ws.InletControlHwElevation = shares.W;
                    ctx.boxes[box_key("hwic", b)] = common::format_fixed(0.0, 2);
                    ctx.boxes[box_key("hwicel", b)] = common::format_fixed(shares.W, 2);
                }
                ctx.boxes[controlhwel] = common::format_fixed(controlling, 2);
                // Each culvert's share of the level, whenever the road carries more than 1 cfs
                // (or cms), for every culvert type: the stored per-culvert row then holds what
                // each culvert carries, and the road the rest.
                if (weir_discharge > 1)
                    for (int i = 0; i <= std::min(last, kCulvertRows - 2); ++i)
                        ctx.boxes[culvert_discharge_key(b, i)] =
                            common::format_fixed(ws.BarrelCounts[i] * shares.per_barrel[i], 1);
                figures.InletControlHwElevation = ws.InletControlHwElevation;
                figures.OutletControlHwElevation = ws.OutletControlHwElevation;
                figures.ControllingHwElevation = controlling;
                ws.WeirDischarge = weir_discharge;
                ws.CapacitySum = culvert_discharge;
                ctx.boxes[box_key("Q_Overtop", b)] = common::format_fixed(weir_discharge, 1);
                figures.overtopped = true;
                figures.OvertopElevation = shares.W;
                figures.OvertopDischarge = weir_discharge;
                figures.CulvertDischarge = culvert_discharge;
            }
        }
    }

    // Headwater ratio of the governing culvert, over its typed rise from its invert. The
    // controlling headwater is taken as computed, not as its box rounds it: rounded first,
    // the ratio of a metric 36-in pipe stepped by 0.02 as the discharge rose by 0.001 cms,
    // and moved by 0.01 when every elevation was raised alike.
    const int g = std::clamp(ws.GoverningCulvert, 0, kCulvertRows - 1);
    const auto invert = column_number(record, culvert_column("IN_ELEV", g));
    const auto rise = column_number(record, culvert_column("C_DIARISE", g));
    const auto control_now = ctx.box_number(controlhwel)
                                 ? std::optional<double>(figures.ControllingHwElevation)
                                 : std::nullopt;
    const auto ratio = invert && rise && control_now
                           ? headwater_ratio(*control_now, *invert, *rise / ws.Units.SizeUnitsPerLength)
                           : std::nullopt;
    if (ratio)
        ctx.boxes[box_key("hwbyd", b)] = common::format_fixed(*ratio, 2);
    else
        ws.Notes.warn(kStep, "no headwater ratio: the governing culvert's rise or invert is 0 or not a number");
}

}  // namespace engine
