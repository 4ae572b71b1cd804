#pragma once

// Flow area, wetted perimeter, hydraulic radius and top width of barrel sections.
// Circular barrels are exact; elliptical and arch barrels use regressions of the
// full section on the product of rise and span, and quartic polynomials in the
// depth ratio for the part-full section. Box barrels are rectangles and need
// nothing here.
//
// The arch regressions are fitted to the published sections in feet (rise x span
// in square feet) and are not dimensionally neutral (area ~ m^1.03, radius ~
// m^0.52), so every function of an elliptical or arch section takes the
// project's unit constants: rise and span go into the regressions in feet, and
// areas, radii and widths come back in the project's length unit. The ellipse is
// exact geometry and the depth ratio y / r is unit-neutral.

#include <optional>
#include <string_view>

#include "common/unit_constants.h"

namespace engine {

// The solver's value of pi, used in every formula.
inline constexpr double kPi = 3.141593;

// The depressed bed a barrel is solved with, from the depression typed in the
// barrel size unit (in or mm): a bed thinner than a hundredth of an inch (a
// quarter of a millimetre) is none. The bed's roughness enters the composite n
// over the bed's whole width at once, and an arch's or a box's floor is that
// wide at any height, so a layer too thin to be built or seen would otherwise
// move the headwater by tenths of a foot. Negative depressions pass unchanged.
double depressed_bed_in_use(double typed_depression, const common::UnitConstants& units);

// True when a depression typed in the barrel size unit is above 0 but thinner
// than the thinnest bed solved with.
bool depressed_bed_too_thin(double typed_depression, const common::UnitConstants& units);

// The step of the solve's warning that names a depression too thin to be a bed.
inline constexpr std::string_view kThinBedStep = "thin_bed";

struct SegmentGeometry {
    double area;       // wetted area
    double perimeter;  // wetted arc length
};

// A circle of diameter D filled to depth y above its invert. At or above the crown
// the whole circle; no value for D = 0 or a negative depth.
std::optional<SegmentGeometry> circular_segment(double D, double y);

// Width of the bed surface where a depression of height d cuts a circular
// barrel of diameter D: the chord at height d, 0 at the invert and the crown.
// No value for a depression below the invert or above the crown.
std::optional<double> circular_bed_width(double D, double d);

struct CircleLevel {
    double area;       // segment area below level h
    double top_width;  // water-surface width at level h
};

// Segment area and top width of a circle of diameter D at level h strictly
// between the invert and the crown, and not at mid-height (where the
// arctangent form has no value); no value outside that range.
std::optional<CircleLevel> circle_level(double D, double h);

// Full-barrel area and hydraulic radius of the elliptical and arch shapes ("Elliptical",
// "ArchConc", "ArchSCor", "ArchMCor", "ArchLCor"; every other text, "LSLPArch" too,
// takes the default row). No value when rise x span is negative. r and s in the
// project's length unit, the results in it.
std::optional<double> full_area_shape(std::string_view shape, double r, double s, const common::UnitConstants& units);
std::optional<double> full_hydrad_shape(std::string_view shape, double r, double s,
                                        const common::UnitConstants& units);

// Area and hydraulic radius filled to depth y, from the part-full regressions
// (which carry their own full values and an "LSLPArch" row). The depth ratio is
// limited to 0..1; a zero rise counts as ratio 0. The area is limited to 0..full;
// a negative radius gives the depth itself, a radius above full gives full.
double part_area_shape(std::string_view shape, double r, double s, double y, const common::UnitConstants& units);
double part_hydrad_shape(std::string_view shape, double r, double s, double y, const common::UnitConstants& units);

// Full area and full hydraulic radius as the part-full regressions carry them.
double part_full_area_shape(std::string_view shape, double r, double s, const common::UnitConstants& units);
double part_full_hydrad_shape(std::string_view shape, double r, double s, const common::UnitConstants& units);

// Water-surface width at depth y of the part-full area regression: the
// derivative dA/dy of the area polynomial. 0 at and above the rise, and where
// the regression gives no positive width.
double part_top_width_shape(std::string_view shape, double r, double s, double y,
                            const common::UnitConstants& units);

struct BelowBed;

// The part-full regressions of one elliptical or arch barrel, with the full area
// and full hydraulic radius (powers of rise x span) evaluated once, for marches
// that evaluate many depths of the same barrel. Each member gives exactly what
// the free function of the same name gives.
class ShapeRegressions {
public:
    ShapeRegressions(std::string_view shape, double r, double s, const common::UnitConstants& units);
    double full_area() const { return af_; }    // part_full_area_shape
    double full_hydrad() const { return rf_; }  // part_full_hydrad_shape
    double area(double y) const;                // part_area_shape
    double hydrad(double y) const;              // part_hydrad_shape
    double top_width(double y) const;           // part_top_width_shape

private:
    friend BelowBed shape_below_bed(const ShapeRegressions& section, double d);
    int row_;
    double r_;
    double s_;
    double af_;
    double rf_;
};

// The part of an elliptical or arch barrel below a depressed bed of height d
// above its invert: its area and wetted perimeter. Without a depression (d of 0
// or less) nothing lies below the bed: area and perimeter are 0, not the
// regressions' values at depth 0.
//
// Elliptical barrels take both from the part-full regressions (the perimeter is
// area over hydraulic radius, or 2 d where the radius is 0); their area
// regression starts at 0 and so does the perimeter.
//
// The arch regressions do not pass through the invert (the area regression
// starts at 0.014 of the full area, the radius regression below 0), so area over
// radius grows without bound as d goes to 0. For the arches the part below the
// bed is measured from the section the area regression draws: its area is the
// regression's area at d less its value at the invert, and its perimeter the
// invert's width plus the two sides traced by the water-surface width (dA/dy)
// from the invert up to d. As d goes to 0 the area goes to 0 and the perimeter
// to the invert's width, which the bed's own width then replaces.
struct BelowBed {
    double area = 0;
    double perimeter = 0;
};
BelowBed shape_below_bed(const ShapeRegressions& section, double d);

// Width of the bed surface where a depression of height d cuts an elliptical or
// arch barrel of rise r and span s: the chord of the ellipse at height d; for the
// arches the water-surface width of the part-full area regression at d, no wider
// than the span. 0 without a depression: the barrel's own invert is then the
// bottom of the flow, already part of its wetted perimeter. No value for a
// depression outside the ellipse.
std::optional<double> shape_bed_width(std::string_view shape, double r, double s, double d,
                                      const common::UnitConstants& units);

}  // namespace engine
