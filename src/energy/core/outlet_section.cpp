/*
 * Finds the water depth at which a barrel's section above its bed holds a given flow area. Each
 * shape branch builds a function from depth to wet area and perimeter, and the steps after the
 * branches use only that function. The full section is measured first; a smaller area is then
 * located by bisection on the depth. Area, perimeter and radius are all taken at the depth found,
 * so the returned values agree with one another.
 */
#include "energy/core/outlet_section.h"

#include <cmath>
#include <functional>

#include "common/checked_math.h"
#include "engine/core/section_geometry.h"

namespace energy {
namespace {

// The wet part of the section at depth y above the bed: area, and the wetted
// perimeter (walls and bed).
struct Wet {
    double area;
    double perimeter;
};

// Bisection steps on the depth: 60 halve any open height far below a printed hundredth.
constexpr int kBisectionSteps = 60;

}  // namespace

std::optional<OutletSection> barrel_section_at_area(std::string_view shape, double rise, double span,
                                                    double depression, double area,
                                                    const common::UnitConstants& units)
{
    // Written as negated comparisons so that NaN is rejected too; area <= 0 would let it through.
    if (!(area > 0) || !(rise > 0) || !(depression >= 0) || !(depression < rise)) return std::nullopt;
    const double e = depression;
    const double open = rise - e;
    std::function<std::optional<Wet>(double)> wet;
    if (shape == "Circular") {
        const auto below = engine::circular_segment(rise, e);
        const auto bed = engine::circular_bed_width(rise, e);
        if (!below || !bed) return std::nullopt;
        wet = [=](double y) -> std::optional<Wet> {
            // The cap keeps rounding in e + y from lifting the level above the crown when y equals
            // the open height.
            const auto seg = engine::circular_segment(rise, std::min(e + y, rise));
            if (!seg) return std::nullopt;
            // The segment is measured from the invert, so the buried part is taken off, and the
            // flat bed width stands in for the buried arc.
            return Wet{seg->area - below->area, seg->perimeter - below->perimeter + *bed};
        };
    } else if (shape == "Box" || shape == "Rectangular") {
        if (!(span > 0)) return std::nullopt;
        wet = [=](double y) -> std::optional<Wet> {
            // A full box: the top slab is wall too.
            if (y >= open) return Wet{open * span, 2 * open + 2 * span};
            // With span 4 and open height 3, y = 1 gives area 4 and perimeter 6; y = 3 gives 12
            // and 14, the slab adding 4.
            return Wet{y * span, 2 * y + span};
        };
    } else {
        if (!(span > 0)) return std::nullopt;
        const engine::ShapeRegressions section(shape, rise, span, units);
        const engine::BelowBed below = engine::shape_below_bed(section, e);
        const auto bed = engine::shape_bed_width(shape, rise, span, e, units);
        if (!bed) return std::nullopt;
        wet = [=](double y) -> std::optional<Wet> {
            const double level = std::min(e + y, rise);
            const double A = section.area(level);
            // The regressions give area and hydraulic radius, so the perimeter is recovered as A /
            // R.
            const auto P = common::divide(A, section.hydrad(level));
            if (!P) return std::nullopt;
            return Wet{A - below.area, *P - below.perimeter + *bed};
        };
    }
    const auto full = wet(open);
    if (!full || !(full->area > 0)) return std::nullopt;
    double y = open;
    if (area < full->area) {
        double low = 0, high = open;
        for (int step = 0; step < kBisectionSteps; ++step) {
            // The wet area must grow with depth: low stays where the area is too small, high where
            // it suffices.
            const double mid = (low + high) / 2;
            const auto w = wet(mid);
            if (!w) return std::nullopt;
            (w->area < area ? low : high) = mid;
        }
        y = (low + high) / 2;
    }
    // For an area beyond the full one this returns the full area, not the one asked for.
    const auto at = wet(y);
    if (!at) return std::nullopt;
    const auto radius = common::divide(at->area, at->perimeter);
    if (!radius) return std::nullopt;
    return OutletSection{y, at->area, at->perimeter, *radius};
}

}  // namespace energy
