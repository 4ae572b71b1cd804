#include "engine/core/overtopping.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "common/checked_math.h"

namespace engine {
namespace {

constexpr std::string_view kStep = "roadway_overtopping";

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

// Submergence factor of the weir against ht/H, the tailwater's height above
// the crest over the head. The curves are fitted from ht/H = 0.8 (paved) and
// 0.75 (gravel), below which the weir flows free.
double submergence_factor(bool gravel, double s)
{
    if (s < (gravel ? 0.75 : 0.8)) return 1;
    const double ks = gravel ? -216.1 * std::pow(s, 4) + 659.35 * std::pow(s, 3) - 753.68 * s * s + 382.1 * s - 71.419
                             : -1883 * std::pow(s, 4) + 6490.4 * std::pow(s, 3) - 8387.9 * s * s + 4816.2 * s - 1035.5;
    return std::clamp(ks, 0.5, 1.0);
}

}  // namespace

ProfileOvertop profile_overtop_length(const RoadwayValues& road, double W)
{
    ProfileOvertop result;
    const auto& X = road.RoadProfileStations;
    const auto& E = road.RoadProfileElevations;
    const int last = std::min<int>(road.RoadProfileLastIndex, static_cast<int>(std::min(X.size(), E.size())) - 1);
    double depth_sum = 0;
    int samples = 0;
    for (int k = 0; k < last; ++k) {
        const double dx = std::fabs(X[k + 1] - X[k]);
        const double dy = std::fabs(E[k] - E[k + 1]);
        const bool left_wet = E[k] < W;
        const bool right_wet = E[k + 1] < W;
        if (left_wet && right_wet) {
            result.length += dx;
        } else if (right_wet) {
            result.length += dx * (W - E[k + 1]) / dy;  // dy > 0: one end dry, the other wet
        } else if (left_wet) {
            result.length += dx * (W - E[k]) / dy;
        }
        if (left_wet) {
            depth_sum += W - E[k];
            ++samples;
        }
    }
    if (samples > 0) result.mean_depth = depth_sum / samples;
    return result;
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

std::optional<double> submerged_culvert_discharge(const SolverWorkState& ws, int i, double W)
{
    const InletCoefficients& c = ws.Coefficients;
    const double A = ws.FullAreas[i];
    const double D = is_box_shape(ws.BarrelShapes[i]) ? open_height(ws, i) : ws.BarrelRises[i];
    const double HW = W - (ws.InletInverts[i] + ws.BedDepressions[i]);
    if (HW <= 0) return 0.0;  // the water stands below this culvert's bed
    const auto relative = common::divide(HW, D);
    if (!relative) return std::nullopt;
    const auto X_squared = common::divide(*relative - c.Y - c.SlopeTerm * ws.BarrelSlopes[i], c.C);
    const auto X = X_squared ? common::square_root(*X_squared) : std::nullopt;
    const auto root_D = common::square_root(D);
    if (!X || !root_D) return std::nullopt;
    const auto per_barrel = common::divide(*X * A * *root_D, ws.Units.InletControlKu);
    if (!per_barrel) return std::nullopt;
    return common::finite(ws.BarrelCounts[i] * *per_barrel);
}

void roadway_overtopping(SolveContext& ctx, int b)
{
    SolverWorkState& ws = ctx.ws;
    const CulvertRecord& record = ctx.record;
    const double crest = ctx.road.MinRoadElevation;
    const int last = ws.CulvertType == "MCC" ? std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1) : 0;
    const std::string controlhwel = box_key("controlhwel", b);
    const std::string overtoprdel = box_key("Overtoprdel", b);
    LevelFigures& figures = ctx.figures[b];

    const auto control = ctx.box_number(controlhwel);
    if (control && *control <= crest) {
        ctx.boxes[overtoprdel] = "0.00";
        ctx.boxes[box_key("Q_Overtop", b)] = "0.0";
    } else {
        double h = kMarchStep;
        ws.OvertopTailwaterElevation = ctx.box_number(box_key("elevtw", b)).value_or(0.0);
        // The water level rises from the tailwater when that stands at or above the crest.
        const double base = ws.OvertopTailwaterElevation >= crest ? ws.OvertopTailwaterElevation : crest;
        const bool profile = column_text(record, "RWOPTIONVAL") == "RWP";
        double L = 0;
        if (!profile) {
            if (const auto length = column_number(record, "ROAD_L"))
                L = *length;
            else
                ws.Notes.warn(kStep, "ROAD_L is empty or not a number");
        }
        if (!profile && L <= 0)
            ws.Notes.warn(kStep, "the roadway has no overtopping length: the culverts alone carry the discharge");
        if (profile && ctx.road.RoadProfileLastIndex < 1)
            ws.Notes.warn(kStep, "the roadway profile has fewer than two points: no overtopping length");

        if (column_text(record, "RDCD").empty()) ctx.write_back("RDCD", "0.0");
        // A typed coefficient holds for every head; 0 means it is computed at each head.
        const double typed = column_number(ctx.record, "RDCD").value_or(0.0);
        const double Q = level_discharge(record, b).value_or(0.0);
        const std::string surface = column_text(record, "CMB_SURFACE_TYPE");

        std::array<double, kCulvertRows> culvert_flows{};
        std::array<bool, kCulvertRows> culvert_failed{};
        bool completed = false;
        for (int steps = 0;; ++steps) {
            if (march_step_cap_reached(ws, kStep, steps)) break;
            const double W = base + h;
            ws.WeirCoefficient = typed != 0 ? typed
                                            : weir_coefficient(W, ctx.road.RoadWidth, surface,
                                                               ws.OvertopTailwaterElevation, crest,
                                                               ws.Units.FeetPerLengthUnit);
            ws.OvertopDepth = h;
            if (profile) {
                const ProfileOvertop wet = profile_overtop_length(ctx.road, W);
                L = wet.length;
                ws.OvertopDepth = wet.mean_depth;
            }
            ws.WeirDischarge = ws.Units.WeirUnitFactor * ws.WeirCoefficient * L * std::pow(ws.OvertopDepth, 1.5);
            ws.CapacitySum = 0;
            for (int i = 0; i <= last; ++i) {
                const auto flow = submerged_culvert_discharge(ws, i, W);
                culvert_flows[i] = flow.value_or(0.0);
                if (!flow) culvert_failed[i] = true;
                ws.CapacitySum += culvert_flows[i];
            }
            if (ws.WeirDischarge + ws.CapacitySum >= Q) {
                completed = true;
                break;
            }
            h += kMarchStep;
        }
        for (int i = 0; i <= last; ++i)
            if (culvert_failed[i])
                ws.Notes.warn(kStep, "culvert " + std::to_string(i + 1) +
                                         ": the submerged inlet equation has no discharge at some heads (no "
                                         "coefficients, or the head below Y); it carried nothing there");

        if (completed) {
            if (ws.WeirDischarge > 1)
                for (int i = 0; i <= last; ++i)
                    ctx.boxes[culvert_discharge_key(b, i)] = common::format_fixed(culvert_flows[i], 1);
            const double W = base + h;
            std::optional<double> velocity;
            if (ws.CulvertType != "MCC") {
                // The march's last 0.001 step can carry the road past the level's discharge; the
                // barrels then take what is left, never a negative flow.
                velocity = common::divide(std::max(Q - ws.WeirDischarge, 0.0), ws.FullAreas[0] * ws.BarrelCounts[0]);
            } else if (const auto first = ctx.box_number(culvert_discharge_key(b, 0))) {
                velocity = common::divide(*first, ws.FullAreas[0] * ws.BarrelCounts[0]);
            }
            if (velocity)
                ctx.boxes[box_key("outletvel", b)] = common::format_fixed(*velocity, 2);
            else
                ws.Notes.warn(kStep, "culvert 1: the full area or the barrel count is 0: no outlet velocity");
            ctx.boxes[overtoprdel] = common::format_fixed(W, 2);
            if (W > 0) {
                ctx.boxes[controlhwel] = ctx.boxes[overtoprdel];
                figures.ControllingHwElevation = W;
            }
            ctx.boxes[box_key("Q_Overtop", b)] = common::format_fixed(ws.WeirDischarge, 1);
            figures.overtopped = true;
            figures.OvertopDischarge = ws.WeirDischarge;
            figures.CulvertDischarge = ws.CapacitySum;
        }
    }

    // Headwater ratio of the governing culvert, over its typed rise from its invert.
    const int g = std::clamp(ws.GoverningCulvert, 0, kCulvertRows - 1);
    const auto invert = column_number(record, culvert_column("IN_ELEV", g));
    const auto rise = column_number(record, culvert_column("C_DIARISE", g));
    const auto control_now = ctx.box_number(controlhwel);
    const auto ratio = invert && rise && control_now
                           ? common::divide(*control_now - *invert, *rise / ws.Units.SizeUnitsPerLength)
                           : std::nullopt;
    if (ratio)
        ctx.boxes[box_key("hwbyd", b)] = common::format_fixed(*ratio, 2);
    else
        ws.Notes.warn(kStep, "no headwater ratio: the governing culvert's rise or invert is 0 or not a number");

    const auto overtop = ctx.box_number(overtoprdel);
    if (overtop && *overtop > crest) {
        ctx.boxes[box_key("hwicel", b)] = common::format_fixed(*overtop, 2);
        ctx.boxes[box_key("hwic", b)] =
            common::format_fixed(ctx.box_number(box_key("hwicel", b)).value_or(0.0) - ws.LowestInletBed, 2);
    }
}

}  // namespace engine
