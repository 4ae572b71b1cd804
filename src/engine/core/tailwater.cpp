#include "engine/core/tailwater.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/unit_constants.h"
#include "culvert/core/packed_buffers.h"
#include "engine/core/section_geometry.h"
#include "engine/core/solve_culvert.h"

namespace engine {
namespace {

constexpr std::string_view kStep = "compute_tailwater";
constexpr std::string_view kIrregularStep = "tailwater_irregular_channel";

// Manning's exponent of the hydraulic radius, as the tailwater method writes it.
constexpr double kRadiusExponent = 0.6667;

std::optional<double> channel_discharge(double K, double n, double A, double P, double S)
{
    const auto R = common::divide(A, P);
    const auto root_slope = common::square_root(S);
    const auto radius_term = R ? common::power(*R, kRadiusExponent) : std::nullopt;
    if (!radius_term || !root_slope) return std::nullopt;
    const auto per_n = common::divide(K, n);
    if (!per_n) return std::nullopt;
    return common::finite(*per_n * A * *radius_term * *root_slope);
}

// Shear on the channel bed, lb/sq ft or Pa: gamma R S; kN/sq m become Pa in metric projects.
double bed_shear(const SolverWorkState& ws, double radius_or_depth, double S)
{
    const double shear = ws.Units.WaterUnitWeight * radius_or_depth * S;
    return common::is_english(ws.UnitSystem) ? shear : shear * 1000;
}

struct LevelTailwater {
    double discharge;
    std::optional<TailwaterSurface> surface;
    std::optional<double> depth;
    std::optional<double> velocity;
    std::optional<double> shear;
};

// A surface that is its own datum: a rating curve's or a constant elevation.
std::optional<TailwaterSurface> surface_at(std::optional<double> elevation)
{
    if (!elevation) return std::nullopt;
    return TailwaterSurface{*elevation, 0, 0};
}

void write_level(SolveContext& ctx, int level, const LevelTailwater& tw)
{
    ctx.boxes[box_key("qtailwater", level)] = common::format_fixed(tw.discharge, 1);
    ctx.tailwater[std::size_t(level)] = tw.surface;
    if (tw.surface) ctx.boxes[box_key("elevtw", level)] = common::format_fixed(tw.surface->elevation(), 2);
    if (tw.depth) ctx.boxes[box_key("depthtw", level)] = common::format_fixed(*tw.depth, 2);
    if (tw.velocity) ctx.boxes[box_key("veltw", level)] = common::format_fixed(*tw.velocity, 2);
    if (tw.shear) ctx.boxes[box_key("sftw", level)] = common::format_fixed(*tw.shear, 2);
    ctx.boxes[box_key("depthtw", level + 3)] = ctx.boxes[box_key("depthtw", level)];
}

// A channel value that must be a number; names it in a warning when it is not.
std::optional<double> channel_number(SolveContext& ctx, std::string_view column)
{
    const auto value = column_number(ctx.record, column);
    if (!value) ctx.ws.Notes.warn(kStep, std::string(column) + " is empty or not a number");
    return value;
}

// A channel's normal-depth march, kept for every discharge asked of it: the level
// rises in steps of 0.001 as far as the largest discharge asked needs (`advance`
// makes one step, carrying the last discharge where a level has none), and each
// look-up gives the step at which the march for that discharge stops (the first
// whose running greatest discharge comes within 0.001 of it).
template <class Advance>
class ChannelMarch {
public:
    ChannelMarch(std::string_view step, Advance advance) : step_(step), advance_(std::move(advance)) {}

    std::optional<ChannelFlow> find(SolverWorkState& ws, double Q)
    {
        const auto stops = [&](double discharge) { return Q - discharge <= 0.001; };
        while (!capped_ && (greatest_.empty() || !stops(greatest_.back()))) {
            if (static_cast<int>(flows_.size()) >= kMarchStepCap) {
                capped_ = true;
                break;
            }
            advance_(flow_);
            flows_.push_back(flow_);
            greatest_.push_back(greatest_.empty() ? flow_.discharge : std::max(greatest_.back(), flow_.discharge));
        }
        const auto first = std::partition_point(greatest_.begin(), greatest_.end(),
                                                [&](double discharge) { return !stops(discharge); });
        if (first != greatest_.end()) {
            const auto k = static_cast<std::size_t>(first - greatest_.begin());
            ChannelFlow flow = flows_[k];
            flow.carrying_depth = flow.depth;
            if (k > 0) {
                const ChannelFlow& below = flows_[k - 1];
                if (below.discharge < Q && below.discharge < flow.discharge) {
                    const double t = std::min((Q - below.discharge) / (flow.discharge - below.discharge), 1.0);
                    flow.carrying_depth = below.depth + t * (flow.depth - below.depth);
                }
            }
            return flow;
        }
        march_step_cap_reached(ws, step_, kMarchStepCap);
        return std::nullopt;
    }

private:
    std::string_view step_;
    Advance advance_;
    ChannelFlow flow_;
    bool capped_ = false;
    std::vector<ChannelFlow> flows_;
    std::vector<double> greatest_;
};

// One step of a prismatic channel's march (bottom width B, side slopes zL and zR).
auto prismatic_march(double K, double B, double zL, double zR, double n, double S)
{
    return ChannelMarch(kStep, [=, y = 0.0](ChannelFlow& flow) mutable {
        y += kMarchStep;
        const double A = B * y + ((zL + zR) / 2) * y * y;
        const double P = B + std::sqrt(y * y + (zL * y) * (zL * y)) + std::sqrt(y * y + (zR * y) * (zR * y));
        if (const auto q = channel_discharge(K, n, A, P, S)) flow.discharge = *q;
        flow.depth = y;
        flow.area = A;
        flow.perimeter = P;
        flow.top_width = B + (zL + zR) * y;
    });
}

// One step of an irregular channel's march: the water level rises from the lowest ground.
// The depth above it is the steps taken times the step, the water level the ground plus
// that depth: added up at the elevation itself, the steps' rounding would follow the
// datum's digits, and the same channel raised by 12.345 m showed 0.40 m of tailwater
// for 0.41 (a depth of 0.405 read a hair either side of its half).
auto irregular_march(const IrregularSection& section, double S, double K)
{
    const double ground = lowest_ground(section);
    return ChannelMarch(kIrregularStep, [&section, S, K, ground, steps = 1](ChannelFlow& flow) mutable {
        const auto& X = section.stations;
        const auto& Z = section.elevations;
        const double depth = ++steps * kMarchStep;
        const double W = ground + depth;
        double A = 0, P = 0, T = 0, nc = 0;
        for (std::size_t j = 0; j + 1 < X.size(); ++j) {
            const double dx = X[j + 1] - X[j];
            const bool left_wet = Z[j] < W;
            const bool right_wet = Z[j + 1] < W;
            double wetted = 0;
            if (left_wet && right_wet) {
                A += dx * ((W - Z[j]) + (W - Z[j + 1])) / 2;
                wetted = std::sqrt(dx * dx + (Z[j] - Z[j + 1]) * (Z[j] - Z[j + 1]));
                T += dx;
            } else if (right_wet || left_wet) {
                const double h = right_wet ? W - Z[j + 1] : W - Z[j];
                const double rise = right_wet ? Z[j] - Z[j + 1] : Z[j + 1] - Z[j];
                const double w = h * dx / rise;  // rise > 0: one end dry, the other wet
                A += h * w / 2;
                wetted = std::sqrt(h * h + w * w);
                T += w;
            } else {
                continue;
            }
            if (P + wetted > 0) nc = (nc * P + section.reach_n[j] * wetted) / (P + wetted);
            P += wetted;
        }
        flow.depth = depth;
        flow.area = A;
        flow.perimeter = P;
        flow.top_width = T;
        if (const auto q = channel_discharge(K, nc, A, P, S)) flow.discharge = *q;
    });
}

void prismatic_channel(SolveContext& ctx, std::string_view option)
{
    SolverWorkState& ws = ctx.ws;
    const auto S = channel_number(ctx, "SLOPE_RTTR");
    const auto n = channel_number(ctx, "N_RTTR");
    std::optional<double> B = 0.0, zL = 0.0, zR = 0.0;
    if (option != "TRI") B = channel_number(ctx, "BW_RTTR");
    if (option != "REC") {
        zL = channel_number(ctx, "SSL_RTTR");
        zR = channel_number(ctx, "SSR_RTTR");
    }
    if (!S || !n || !B || !zL || !zR) return;
    // Manning's equation carries a discharge only down a falling, rough channel
    // with a width at every depth; any other channel would never reach the discharge.
    std::string fault;
    if (*S <= 0) fault = "the channel slope is not above 0";
    else if (*n <= 0) fault = "the channel's Manning n is not above 0";
    else if (*B < 0 || *zL < 0 || *zR < 0) fault = "a width or side slope is negative";
    else if (*B == 0 && *zL + *zR == 0) fault = "the channel has no width";
    if (!fault.empty()) {
        ws.Notes.warn(kStep, fault + ": no tailwater");
        return;
    }
    const ChannelBottom bottom = prismatic_channel_bottom(ctx.record, ws.UnitSystem);
    if (!bottom.typed) {
        if (bottom.elevation)
            ws.Notes.warn(kChannelBottomStep, channel_bottom_taken_text(*bottom.elevation, ws.UnitSystem));
        else
            ws.Notes.warn(kStep, "INV_EL_RTTR is not typed and an outlet invert is not a number: no tailwater elevation");
    }
    // The three levels share one march of the depth.
    auto march = prismatic_march(ws.Units.ManningK, *B, *zL, *zR, *n, *S);
    for (int level = 0; level < 3; ++level) {
        const auto Q = level_discharge(ctx.record, level);
        if (!Q) continue;  // a level without a discharge is not solved
        ws.Notes.set_level(kLevelNames[level]);
        const auto flow = march.find(ws, *Q);
        if (!flow) continue;
        LevelTailwater tw{*Q, std::nullopt, flow->depth, common::divide(flow->discharge, flow->area), bed_shear(ws, flow->depth, *S)};
        if (bottom.elevation) tw.surface = TailwaterSurface{*bottom.elevation, flow->depth, flow->carrying_depth};
        write_level(ctx, level, tw);
    }
    ws.Notes.set_level("");
}

// The depth of a tailwater elevation above the channel invert, when both are known.
std::optional<double> depth_below(std::optional<double> elevation, std::optional<double> invert)
{
    if (!elevation || !invert) return std::nullopt;
    return *elevation - *invert;
}

void rating_curve(SolveContext& ctx)
{
    const auto invert = channel_number(ctx, "INV_KTR");
    constexpr std::array<std::string_view, 3> columns{"DESIGNTWEL", "MAXTWEL", "CHECKTWEL"};
    for (int level = 0; level < 3; ++level) {
        const auto Q = level_discharge(ctx.record, level);
        if (!Q) continue;  // a level without a discharge is not solved
        const auto elevation = channel_number(ctx, columns[level]);
        if (!elevation) continue;
        write_level(ctx, level, {*Q, surface_at(elevation), depth_below(elevation, invert), std::nullopt, std::nullopt});
    }
}

void constant_elevation(SolveContext& ctx)
{
    const auto elevation = channel_number(ctx, "TW_ELEVATION");
    if (!elevation) return;
    // The depth shown stands on the channel bottom typed; where none was typed (the box empty or
    // its 0 placeholder), on the culvert's lowest outlet bed, as for a prismatic channel, so that
    // it never shows the whole elevation as a depth. Outlet control reads the surface either way.
    const ChannelBottom bottom = prismatic_channel_bottom(ctx.record, ctx.ws.UnitSystem);
    std::optional<double> depth;
    if (bottom.typed) depth = depth_below(elevation, bottom.elevation);
    else if (bottom.elevation) depth = std::max(0.0, *elevation - *bottom.elevation);
    for (int level = 0; level < 3; ++level)
        if (const auto Q = level_discharge(ctx.record, level))  // a level without a discharge is not solved
            write_level(ctx, level, {*Q, surface_at(elevation), depth, std::nullopt, std::nullopt});
}

culvert::CulvertRecord to_culvert_record(const CulvertRecord& record)
{
    culvert::CulvertRecord r;
    for (const auto& [name, text] : record)
        if (std::string* value = r.find(name)) *value = text;
    return r;
}

// The ground points and reach n values as numbers; no value (with a warning)
// when they do not make a channel.
std::optional<IrregularSection> read_irregular_section(SolveContext& ctx)
{
    SolverWorkState& ws = ctx.ws;
    culvert::IrregularChannel channel;
    if (!column_text(ctx.record, "GRDISTBUFSTR").empty()) {
        const auto unpacked = culvert::unpack_irregular_channel(to_culvert_record(ctx.record));
        if (!unpacked.outcome) {
            ws.Notes.warn(kIrregularStep, unpacked.outcome.message() + " No tailwater.");
            return std::nullopt;
        }
        channel = unpacked.value;
    }
    IrregularSection section;
    for (int k = 0; k < culvert::kChannelPoints; ++k) {
        if (channel.stations[k].empty() || channel.elevations[k].empty()) break;
        const auto x = common::parse_number(channel.stations[k]);
        const auto z = common::parse_number(channel.elevations[k]);
        if (!x || !z) {
            ws.Notes.warn(kIrregularStep, "ground point " + std::to_string(k + 1) + " is not a number: no tailwater");
            return std::nullopt;
        }
        section.stations.push_back(*x);
        section.elevations.push_back(*z);
    }
    const int last = static_cast<int>(section.stations.size()) - 1;
    if (last < 1) {
        ws.Notes.warn(kIrregularStep, "the channel has fewer than two ground points: no tailwater");
        return std::nullopt;
    }
    for (int k = 0; k < last; ++k) {
        if (channel.reach_n[k].empty()) {
            // An unfinished channel: nothing is written, as when it was typed.
            ws.Notes.warn(kIrregularStep, "the Manning n of reach " + std::to_string(k + 1) + " is empty: no tailwater");
            return std::nullopt;
        }
        const auto n = common::parse_number(channel.reach_n[k]);
        if (!n || *n <= 0) {
            ws.Notes.warn(kIrregularStep,
                          "the Manning n of reach " + std::to_string(k + 1) + " is not above 0: no tailwater");
            return std::nullopt;
        }
        if (section.stations[k + 1] < section.stations[k]) {
            ws.Notes.warn(kIrregularStep, "the stations of ground points " + std::to_string(k + 1) + " and " +
                                              std::to_string(k + 2) + " are out of order: no tailwater");
            return std::nullopt;
        }
        section.reach_n.push_back(*n);
    }
    return section;
}

}  // namespace

bool channel_invert_typed(std::string_view text)
{
    const auto value = common::parse_number(text);
    return value && *value != 0;
}

std::optional<double> lowest_outlet_bed(const CulvertRecord& record, std::string_view unit_system)
{
    const common::UnitConstants& units = common::unit_constants_for(unit_system);
    std::optional<double> lowest;
    for (int i = 0; i <= find_culverts_in_use(record); ++i) {
        const auto invert = column_number(record, culvert_column("OUT_ELEV", i));
        if (!invert) return std::nullopt;
        const double typed = column_number(record, culvert_column("C_DEPRESSION", i)).value_or(0.0);
        const double depression = depressed_bed_in_use(typed, units) / units.SizeUnitsPerLength;
        const double bed = *invert + depression;
        lowest = lowest ? std::min(*lowest, bed) : bed;
    }
    return lowest;
}

ChannelBottom prismatic_channel_bottom(const CulvertRecord& record, std::string_view unit_system)
{
    const std::string text = column_text(record, "INV_EL_RTTR");
    if (channel_invert_typed(text)) return {common::parse_number(text), true};
    return {lowest_outlet_bed(record, unit_system), false};
}

std::string channel_bottom_taken_text(double elevation, std::string_view unit_system)
{
    const std::string where = common::format_fixed(elevation, 2) + (common::is_english(unit_system) ? " ft" : " m");
    return "Channel Invert Elevation is empty or 0, which is read as not typed: the tailwater channel's normal "
           "depth stands on the culvert's outlet bed at elevation " + where +
           "; to stand it on the channel's own bottom, type that bottom's elevation (a bottom at elevation 0 "
           "reads as not typed: give the culvert's and the channel's elevations on a datum where it is not 0)";
}

std::optional<ChannelFlow> prismatic_normal_depth(SolverWorkState& ws, double Q, double B, double zL, double zR,
                                                  double n, double S)
{
    return prismatic_march(ws.Units.ManningK, B, zL, zR, n, S).find(ws, Q);
}

double lowest_ground(const IrregularSection& section)
{
    double lowest = section.elevations.empty() ? 0 : section.elevations[0];
    for (std::size_t j = 1; j < section.elevations.size(); ++j)
        if (section.stations[j] != 0 && section.elevations[j] < lowest) lowest = section.elevations[j];
    return lowest;
}

namespace {

void irregular_channel(SolveContext& ctx)
{
    SolverWorkState& ws = ctx.ws;
    if (column_text(ctx.record, "SLOPE_IRR").empty()) ctx.write_back("SLOPE_IRR", "0.0");
    const auto S = column_number(ctx.record, "SLOPE_IRR");
    if (!S || *S == 0) {
        ctx.messages.push_back("Enter Channel Slope for this reach!.");
        ws.Notes.warn(kIrregularStep, "the channel slope is 0 or not a number: no tailwater");
        return;
    }
    if (*S < 0) {
        ws.Notes.warn(kIrregularStep, "the channel slope is negative: no tailwater");
        return;
    }
    const auto section = read_irregular_section(ctx);
    if (!section) return;
    const double ground = lowest_ground(*section);
    // The three levels share one march of the water level.
    auto march = irregular_march(*section, *S, ws.Units.ManningK);
    for (int level = 0; level < 3; ++level) {
        const auto Q = level_discharge(ctx.record, level);
        if (!Q) continue;  // a level without a discharge is not solved
        ws.Notes.set_level(kLevelNames[level]);
        const auto flow = march.find(ws, *Q);
        if (!flow) continue;
        // A wide channel takes the depth for the hydraulic radius of the shear.
        const double radius = flow->top_width >= 10 * flow->depth ? flow->depth : flow->area / flow->perimeter;
        write_level(ctx, level, {*Q, TailwaterSurface{ground, flow->depth, flow->carrying_depth}, flow->depth, common::divide(flow->discharge, flow->area),
                                 bed_shear(ws, radius, *S)});
    }
    ws.Notes.set_level("");
}

}  // namespace

std::optional<ChannelFlow> irregular_normal_depth(SolverWorkState& ws, const IrregularSection& section, double Q,
                                                  double S)
{
    return irregular_march(section, S, ws.Units.ManningK).find(ws, Q);
}

void compute_tailwater(SolveContext& ctx)
{
    for (int level = 0; level < 3; ++level)
        if (const auto q = level_discharge(ctx.record, level)) ctx.boxes[box_key("QD", level)] = common::format_fixed(*q, 1);

    const std::string option = column_text(ctx.record, "TWOPTIONVAL");
    if (option == "REC" || option == "TRI" || option == "TRA")
        prismatic_channel(ctx, option);
    else if (option == "IRR")
        irregular_channel(ctx);
    else if (option == "TRC")
        rating_curve(ctx);
    else if (option == "TWE")
        constant_elevation(ctx);
    else
        ctx.ws.Notes.warn(kStep, "the tailwater option \"" + option + "\" is none of REC, TRI, TRA, IRR, TRC, TWE: no tailwater");
}

}  // namespace engine
