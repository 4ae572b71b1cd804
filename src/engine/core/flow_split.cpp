/*
 * Gives each culvert of a crossing the normal-depth flow that carries its share of the discharge.
 * The routine at the end builds one section per culvert row and asks it for the flow carrying that
 * share; the section finds the depth of its greatest discharge, then halves the range below it.
 * Both searches come down to one chain: wetted geometry at a depth, composite roughness and
 * hydraulic radius, then Manning's discharge. An empty optional passes up that chain whenever a
 * link cannot be computed, and ends as a warning for that culvert. Depths are measured above the
 * bed, while the circular and regression geometry works from the invert, so the bed depression is
 * added on the way in.
 */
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
CulvertSection::CulvertSection(const SolverWorkState& ws, int i)
    : shape_(ws.BarrelShapes[i]),
      e_(ws.BedDepressions[i]),
      nw_(ws.WallManningN[i]),
      nb_(ws.BedManningN[i]),
      slope_(ws.BarrelSlopes[i]),
      manning_k_(ws.Units.ManningK),
      diameter_(ws.BarrelRises[i]),
      rise_(ws.SectionRises[i]),
      span_(ws.BarrelSpans[i])
{
    const double e = e_;
    if (shape_ == "Circular") {
        kind_ = Kind::Circular;
        const double D = diameter_;
        const auto below = circular_segment(D, e);
        const auto width = circular_bed_width(D, e);
        // Returning here leaves valid_ false, so wet() and everything built on it give no value
        // instead of using a zero section below the bed.
        if (!below || !width) return;
        below_area_ = below->area;
        below_perimeter_ = below->perimeter;
        bed_ = *width;
        valid_ = true;
    } else if (is_box_shape(shape_)) {
        kind_ = Kind::Box;
        // A box has vertical walls, so its area and perimeter follow from the depth above the bed
        // alone and nothing below the bed has to be subtracted.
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

CulvertSection::CulvertSection(const SolverWorkState& ws, int i, double slope) : CulvertSection(ws, i)
{
    // Replacing the slope after delegation is sound because no peak has been searched yet; a later
    // change would leave peaks_ holding discharges of the old slope.
    slope_ = slope;
}

double CulvertSection::top_width(double y) const
{
    if (!valid_ || !(y >= 0) || y >= open_height()) return 0;
    if (kind_ == Kind::Box) return span_;
    if (kind_ == Kind::Circular) {
        // The chord at the water's level above the invert.
        const double r = diameter_ / 2, h = e_ + y - r;
        // With D = 4, e = 1 and y = 1, r is 2 and h is 0, so the width is the full diameter 4. The
        // max keeps rounding near the crown or invert from giving a negative root.
        return 2 * std::sqrt(std::max(r * r - h * h, 0.0));
    }
    return std::max(regressions_->top_width(e_ + y), 0.0);
}

std::optional<double> CulvertSection::critical_discharge(double y, double gravity) const
{
    const double T = top_width(y);
    const auto w = wet(y, false);
    if (!w || !(T > 0) || !(w->area > 0)) return std::nullopt;
    return w->area * std::sqrt(gravity * w->area / T);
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
        // Closing the top adds the slab at once: with r = 4, s = 6 and e = 1, the wetted perimeter
        // is nearly 12 just below y = 3 and 18 at it, so the hydraulic radius falls from about 1.5
        // to 1. Discharge therefore drops at the crown, which is why peak() tests the full section
        // separately.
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
    // The regressions give area and hydraulic radius, so the perimeter is recovered as A / R
    // before the part below the bed is taken off.
    auto Py = common::divide(Ay, Ry);
    // For the march, a missing or zero perimeter is replaced by two walls of height y so that it
    // can go on; the final sections report no value instead.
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
    // Roughness is weighted by wetted length: walls 6 at 0.012 and bed 6 at 0.035 give (0.072 +
    // 0.21) / 12 = 0.0235.
    const auto n = common::divide(w->walls * nw_ + w->bed * nb_, P);
    const auto R = common::divide(w->area, P);
    if (!n || !R) return std::nullopt;
    const auto Q = manning_discharge(manning_k_, *n, slope, w->area, *R);
    if (!Q) return std::nullopt;
    return SectionFlow{*Q, w->area, P, *R, w->depth, *n};
}

std::optional<CulvertSection::Peak> CulvertSection::peak(bool for_march) const
{
    // The outer optional records that the search was made, the inner one whether it found a peak.
    // The two slots stay apart because the full elliptical and arch sections differ between march
    // and final use.
    auto& kept = peaks_[for_march ? 1 : 0];
    if (kept) return *kept;
    // Set before the early returns, so a failed search is remembered and not repeated.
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
    // The bracket reaches one step to each side of the best marched depth, cut to the range from
    // bed to crown.
    double low = std::max(best_y - kMarchStep, 0.0), high = std::min(best_y + kMarchStep, open);
    constexpr double kGolden = 0.6180339887498949;
    // Each pass keeps 0.618 of the bracket, so sixty passes shrink its width of at most 0.002 to
    // the limit of double precision. The end beside the smaller discharge moves inward.
    for (int k = 0; k < 60; ++k) {
        const double a = high - kGolden * (high - low), b = low + kGolden * (high - low);
        const auto qa = discharge(a), qb = discharge(b);
        if (!qa || !qb) break;
        (*qa < *qb ? low : high) = *qa < *qb ? a : b;
    }
    const double y = (low + high) / 2;
    // The refined depth is taken only if it beats the marched one, so a search that stopped early
    // cannot lower the result.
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

std::optional<SectionFlow> CulvertSection::carrying(double q, bool for_march) const
{
    const double open = open_height();
    if (!(open > 0)) return std::nullopt;
    // A barrel that does not fall has no normal depth: it runs full (its section at a
    // unit slope, whose discharge is not used).
    if (!(slope_ > 0)) return flow_at_slope(open, for_march, 1);
    const auto top = peak(for_march);
    // With no peak, or with q above it, the barrel is taken as full, and the discharge returned is
    // the full section's own, not q. The negated test also sends a NaN q here.
    if (!top || !(q <= top->discharge)) return flow(open, for_march);
    // Manning's discharge rises with the depth up to its peak: the least depth that
    // carries q, by halving far below any figure shown.
    double low = 0, high = top->depth;
    for (int k = 0; k < 60; ++k) {
        const double mid = (low + high) / 2;
        const auto f = flow(mid, for_march);
        (f && f->discharge >= q ? high : low) = mid;
    }
    return flow(high, for_march);
}

std::optional<SectionFlow> culvert_section_flow(const SolverWorkState& ws, int i, double y, bool for_march)
{
    return CulvertSection(ws, i).flow(y, for_march);
}

void culvert_flows_at_shares(SolveContext& ctx, int /*level*/, const PerCulvert& per_barrel)
{
    SolverWorkState& ws = ctx.ws;
    const int last = std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1);
    for (int i = 0; i <= last; ++i) {
        // Cleared before the checks below, so a culvert with no share or no computable section
        // shows depth 0 and not the result of an earlier call.
        ws.NormalDepths[i] = 0;
        ws.BarrelDischarges[i] = per_barrel[i];
        if (!(per_barrel[i] > 0)) continue;
        const CulvertSection section(ws, i);
        const auto flow = section.carrying(per_barrel[i], false);
        if (!flow || flow->area == 0) {
            ws.Notes.warn("split_culvert_discharges", "culvert " + std::to_string(i + 1) +
                                                          ": no flow area for its share of the pool");
            continue;
        }
        ws.NormalDepths[i] = flow->depth;
        // The area and radius are single values shared by the rows: after the loop they belong to
        // the last culvert that got a flow, whereas depths and discharges are kept per row.
        ws.NormalFlowArea = flow->area;
        ws.NormalHydraulicRadius = flow->radius;
    }
}

}  // namespace engine
