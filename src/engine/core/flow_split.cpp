#include "engine/core/flow_split.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "common/checked_math.h"
#include "engine/core/roughness.h"
#include "engine/core/section_geometry.h"

namespace engine {
namespace {

void write_section(SolveContext& ctx, int level, const SectionFlow& flow)
{
    const SectionKeys keys = section_keys(level);
    ctx.boxes[keys.hydrad] = common::format_fixed(flow.radius, 2);
    ctx.boxes[keys.area] = common::format_fixed(flow.area, 2);
    ctx.boxes[keys.perimeter] = common::format_fixed(flow.perimeter, 2);
    ctx.boxes[keys.depth] = common::format_fixed(flow.depth, 2);
}

}  // namespace

CulvertSection::CulvertSection(const SolverWorkState& ws, int i)
    : shape_(ws.BarrelShapes[i]),
      e_(ws.BedDepressions[i]),
      nw_(ws.WallManningN[i]),
      nb_(ws.BedManningN[i]),
      slope_(ws.BarrelSlopes[i]),
      manning_k_(ws.Units.ManningK),
      diameter_(ws.BarrelRises[i]),
      rise_(ws.SectionRises[i]),
      span_(ws.BarrelSpans[i]),
      full_capacity_(ws.FullFlowCapacities[i])
{
    const double e = e_;
    if (shape_ == "Circular") {
        kind_ = Kind::Circular;
        const double D = diameter_;
        const auto below = circular_segment(D, e);
        const auto width = circular_bed_width(D, e);
        if (!below || !width) return;
        below_area_ = below->area;
        below_perimeter_ = below->perimeter;
        bed_ = *width;
        valid_ = true;
    } else if (is_box_shape(shape_)) {
        kind_ = Kind::Box;
        valid_ = true;
    } else {
        kind_ = Kind::Shape;
        const double r = rise_, s = span_;
        regressions_.emplace(shape_, r, s, ws.Units);
        // The bed's width enters the perimeter only where a depression cuts the barrel.
        const auto width = shape_bed_width(shape_, r, s, e, ws.Units);
        if (!width) return;
        bed_ = *width;
        const BelowBed below = shape_below_bed(*regressions_, e);
        below_area_ = below.area;
        below_perimeter_ = below.perimeter;
        valid_ = true;
    }
}

std::optional<CulvertSection::Wet> CulvertSection::wet(double y, bool for_march) const
{
    if (!valid_) return std::nullopt;
    const double e = e_;
    if (kind_ == Kind::Circular) {
        const double D = diameter_;
        if (y >= D - e) return Wet{kPi * D * D / 4 - below_area_, kPi * D - below_perimeter_, bed_, D - e};
        const auto wet = circular_segment(D, e + y);
        if (!wet) return std::nullopt;
        return Wet{wet->area - below_area_, wet->perimeter - below_perimeter_, bed_, y};
    }
    if (kind_ == Kind::Box) {
        const double r = rise_, s = span_;
        if (y >= r - e) {
            // A full box: the top slab is wall too.
            const double h = r - e;
            return Wet{h * s, 2 * h + s, s, h};
        }
        return Wet{y * s, 2 * y, s, y};
    }
    // Elliptical and arch barrels, by the part-full regressions.
    const double r = rise_, s = span_;
    const ShapeRegressions& section = *regressions_;
    if (y >= r - e) {
        double Af = 0, Pf = 0;
        if (for_march) {
            if (shape_ == "Elliptical") {
                Af = kPi * r * s / 4;
                Pf = kPi * (r + s) / 2;
            } else {
                Af = section.full_area();
                const auto p = common::divide(Af, section.full_hydrad());
                if (!p) return std::nullopt;
                Pf = *p;
            }
        } else {
            Af = section.area(r);
            const auto p = common::divide(Af, section.hydrad(r));
            if (!p) return std::nullopt;
            Pf = *p;
        }
        return Wet{Af - below_area_, Pf - below_perimeter_, bed_, r - e};
    }
    const double Ay = section.area(e + y);
    const double Ry = section.hydrad(e + y);
    auto Py = common::divide(Ay, Ry);
    if (for_march && (!Py || *Py == 0)) Py = 2 * y;
    if (!Py) return std::nullopt;
    return Wet{Ay - below_area_, *Py - below_perimeter_, bed_, y};
}

std::optional<SectionFlow> CulvertSection::flow(double y, bool for_march) const
{
    return flow_at_slope(y, for_march, slope_);
}

std::optional<SectionFlow> CulvertSection::flow_at_slope(double y, bool for_march, double slope) const
{
    const auto w = wet(y, for_march);
    if (!w) return std::nullopt;
    const double P = w->walls + w->bed;
    const auto n = common::divide(w->walls * nw_ + w->bed * nb_, P);
    const auto R = common::divide(w->area, P);
    if (!n || !R) return std::nullopt;
    const auto Q = manning_discharge(manning_k_, *n, slope, w->area, *R);
    if (!Q) return std::nullopt;
    return SectionFlow{*Q, w->area, P, *R, w->depth, *n};
}

std::optional<CulvertSection::Peak> CulvertSection::peak(bool for_march) const
{
    auto& kept = peaks_[for_march ? 1 : 0];
    if (kept) return *kept;
    kept.emplace();  // no peak until one is found
    const double open = open_height();
    const auto discharge = [&](double y) -> std::optional<double> {
        const auto f = flow(y, for_march);
        return f ? std::optional<double>(f->discharge) : std::nullopt;
    };
    const auto full = discharge(open);
    if (!(open > kMarchStep) || !full) return *kept;
    // Down from the crown in steps of 0.001 while the discharge still grows: the
    // first step at which it stops growing lies within a step of the peak, which
    // is then narrowed by golden-section search to far below any figure shown.
    double best_y = open - kMarchStep;
    auto best = discharge(best_y);
    if (!best) return *kept;
    for (int k = 2; open - k * kMarchStep > 0 && k <= kMarchStepCap; ++k) {
        const auto lower = discharge(open - k * kMarchStep);
        if (!lower || *lower < *best) break;
        best_y = open - k * kMarchStep;
        best = lower;
    }
    double low = std::max(best_y - kMarchStep, 0.0), high = std::min(best_y + kMarchStep, open);
    constexpr double kGolden = 0.6180339887498949;
    for (int k = 0; k < 60; ++k) {
        const double a = high - kGolden * (high - low), b = low + kGolden * (high - low);
        const auto qa = discharge(a), qb = discharge(b);
        if (!qa || !qb) break;
        (*qa < *qb ? low : high) = *qa < *qb ? a : b;
    }
    const double y = (low + high) / 2;
    if (const auto q = discharge(y); q && *q > *best) {
        best_y = y;
        best = q;
    }
    // A full section that carries more than any part-full depth is its own peak.
    if (*full >= *best) {
        best_y = open;
        best = full;
    }
    *kept = Peak{best_y, *best};
    return *kept;
}

std::optional<CulvertSection::Threshold> CulvertSection::threshold(bool for_march) const
{
    auto& kept = thresholds_[for_march ? 1 : 0];
    if (kept) return *kept;
    kept.emplace();
    const auto top = peak(for_march);
    if (!top) return *kept;
    Threshold t;
    t.peak = *top;
    t.discharge = full_capacity_;
    if (!(t.discharge > 0)) {
        const auto full = flow(open_height(), for_march);
        if (!full) return *kept;
        t.discharge = full->discharge;
    }
    if (top->discharge >= t.discharge) {
        // Manning's discharge rises with the depth up to its peak: the least depth
        // at which it reaches the capacity, by halving far below any figure shown.
        double low = 0, high = top->depth;
        for (int k = 0; k < 60; ++k) {
            const double mid = (low + high) / 2;
            const auto f = flow(mid, for_march);
            (f && f->discharge >= t.discharge ? high : low) = mid;
        }
        t.depth = high;
        t.reached_below_crown = true;
    } else {
        t.depth = open_height();
    }
    *kept = t;
    return *kept;
}

std::optional<SectionFlow> CulvertSection::capacity(double y, bool for_march) const
{
    auto f = flow(y, for_march);
    if (!f) return f;
    const auto t = threshold(for_march);
    if (!t) return f;
    if (y >= t->depth)
        f->discharge = t->discharge;
    else if (!t->reached_below_crown && y >= t->peak.depth)
        f->discharge = std::max(f->discharge, t->peak.discharge);
    return f;
}

std::optional<SectionFlow> CulvertSection::carrying(double q, bool for_march) const
{
    const double open = open_height();
    const auto t = threshold(for_march);
    if (!t || !(open > 0)) return std::nullopt;
    if (q > t->discharge) return flow(open, for_march);
    // The capacity never falls as the depth rises: the least step that carries q
    // is found by halving over the steps, as a march from the bed would find it.
    const auto carries = [&](std::int64_t k) {
        const auto f = capacity(std::min(static_cast<double>(k) * kMarchStep, open), for_march);
        return f && f->discharge >= q;
    };
    // The steps up to the crown; no barrel stands 10^12 steps high.
    constexpr double kMostSteps = 1e12;
    std::int64_t low = 0, high = static_cast<std::int64_t>(std::min(std::ceil(open / kMarchStep), kMostSteps));
    if (!carries(high)) return flow(open, for_march);
    while (high - low > 1) {
        const std::int64_t mid = low + (high - low) / 2;
        (carries(mid) ? high : low) = mid;
    }
    return capacity(std::min(static_cast<double>(high) * kMarchStep, open), for_march);
}

std::optional<SectionFlow> culvert_section_flow(const SolverWorkState& ws, int i, double y, bool for_march)
{
    return CulvertSection(ws, i).flow(y, for_march);
}

void march_split_headwater(SolveContext& ctx)
{
    constexpr std::string_view kStep = "march_split_headwater";
    SolverWorkState& ws = ctx.ws;
    const int last = std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1);
    ws.SplitHeadwater = 0;
    std::vector<CulvertSection> sections;
    for (int i = 0; i <= last; ++i) sections.emplace_back(ws, i);
    // A culvert with the same barrel on the same bed as an earlier one carries what
    // that one carries at every headwater: its section is evaluated once.
    std::array<int, kCulvertRows> same_as{};
    for (int i = 0; i <= last; ++i) {
        same_as[i] = -1;
        for (int j = 0; j < i && same_as[i] < 0; ++j)
            if (ws.BarrelShapes[j] == ws.BarrelShapes[i] && ws.BarrelRises[j] == ws.BarrelRises[i] &&
                ws.SectionRises[j] == ws.SectionRises[i] && ws.BarrelSpans[j] == ws.BarrelSpans[i] &&
                ws.BedDepressions[j] == ws.BedDepressions[i] && ws.WallManningN[j] == ws.WallManningN[i] &&
                ws.BedManningN[j] == ws.BedManningN[i] && ws.BarrelSlopes[j] == ws.BarrelSlopes[i] &&
                ws.InletInverts[j] == ws.InletInverts[i] && ws.FullFlowCapacities[j] == ws.FullFlowCapacities[i])
                same_as[i] = j;
    }
    std::array<std::optional<SectionFlow>, kCulvertRows> flows;
    for (int steps = 0;; ++steps) {
        if (march_step_cap_reached(ws, kStep, steps)) break;
        double total = 0;
        ws.SplitHeadwater += kMarchStep;
        const double W = ws.LowestInletBed + ws.SplitHeadwater;
        for (int i = 0; i <= last; ++i) {
            const double bed = ws.InletInverts[i] + ws.BedDepressions[i];
            if (bed >= W) continue;
            flows[i] = same_as[i] >= 0 ? flows[same_as[i]] : sections[i].capacity(W - bed, true);
            const auto& flow = flows[i];
            if (flow) {
                ws.NormalFlowArea = flow->area;
                ws.NormalHydraulicRadius = flow->radius;
                total += flow->discharge * ws.BarrelCounts[i];
            }
        }
        if (W > ctx.road.MinRoadElevation) break;
        if (total >= ws.LevelDischarge) break;
    }
    ws.SplitHeadwaterResult = ws.SplitHeadwater;
}

void split_culvert_discharges(SolveContext& ctx, int level)
{
    constexpr std::string_view kStep = "split_culvert_discharges";
    SolverWorkState& ws = ctx.ws;
    const int last = std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1);
    const double W = ws.LowestInletBed + ws.SplitHeadwaterResult;
    for (int i = 0; i <= last; ++i) {
        const double open = open_height(ws, i);
        ws.NormalDepths[i] = std::clamp(W - (ws.InletInverts[i] + ws.BedDepressions[i]), 0.0, std::max(open, 0.0));
        ws.BarrelDischarges[i] = 0;
        ws.OutletVelocities[i] = 0;
        // A culvert whose inlet stands above the headwater carries nothing: no velocity.
        ws.OutletVelocityKnown[i] = ws.NormalDepths[i] <= 0;
        if (ws.NormalDepths[i] <= 0) continue;
        const CulvertSection section(ws, i);
        auto flow = section.capacity(ws.NormalDepths[i], false);
        // Below the depth at which it reaches its full-flow capacity the pool's depth
        // is the normal depth of what the barrel carries; past it the barrel carries
        // that capacity at the capacity's normal depth, not at the pool's depth (it
        // flows full only under pressure): a normal depth more than a step below.
        if (flow)
            if (const auto normal = section.carrying(flow->discharge, false);
                normal && normal->depth < flow->depth - 1.5 * kMarchStep) {
                flow = normal;
                ws.NormalDepths[i] = normal->depth;
            }
        if (!flow || flow->area == 0) {
            // A culvert that cannot be computed carries nothing here; it does not
            // keep the full-flow capacity left by the capacity step.
            ws.Notes.warn(kStep, "culvert " + std::to_string(i + 1) +
                                     ": no discharge (zero roughness or perimeter, or a negative slope); it carries nothing");
            continue;
        }
        ws.NormalFlowArea = flow->area;
        ws.NormalHydraulicRadius = flow->radius;
        ws.BarrelDischarges[i] = flow->discharge;
        ws.OutletVelocities[i] = flow->discharge / flow->area;
        ws.OutletVelocityKnown[i] = true;
        if (i == 0) write_section(ctx, level, *flow);
    }
    double total = 0;
    for (int i = 0; i <= last; ++i) total += ws.BarrelCounts[i] * ws.BarrelDischarges[i];
    if (ws.LevelDischarge > total) {
        const auto scale = common::divide(ws.LevelDischarge, total);
        if (!scale) {
            ws.Notes.warn(kStep, "no culvert carries any discharge at the headwater found");
            return;
        }
        // The velocity follows the discharge the culvert is given, over the same area.
        for (int i = 0; i <= last; ++i) {
            ws.BarrelDischarges[i] *= *scale;
            ws.OutletVelocities[i] *= *scale;
        }
    }
}

void culvert_flows_at_shares(SolveContext& ctx, int level, const PerCulvert& per_barrel, bool crossing_flat)
{
    SolverWorkState& ws = ctx.ws;
    const int last = std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1);
    for (int i = 0; i <= last; ++i) {
        ws.NormalDepths[i] = 0;
        ws.BarrelDischarges[i] = per_barrel[i];
        ws.OutletVelocities[i] = 0;
        ws.OutletVelocityKnown[i] = !(per_barrel[i] > 0);  // a dry culvert
        if (!(per_barrel[i] > 0)) continue;
        const CulvertSection section(ws, i);
        const auto flow = crossing_flat ? section.flow_at_slope(open_height(ws, i), false, 1)
                                        : section.carrying(per_barrel[i], false);
        if (!flow || flow->area == 0) {
            ws.Notes.warn("split_culvert_discharges", "culvert " + std::to_string(i + 1) +
                                                          ": no flow area for its share of the overtopped level");
            continue;
        }
        ws.NormalDepths[i] = flow->depth;
        ws.NormalFlowArea = flow->area;
        ws.NormalHydraulicRadius = flow->radius;
        ws.OutletVelocities[i] = per_barrel[i] / flow->area;
        ws.OutletVelocityKnown[i] = true;
        if (i == 0) write_section(ctx, level, *flow);
    }
}

}  // namespace engine
