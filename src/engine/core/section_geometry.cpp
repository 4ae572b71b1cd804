#include "engine/core/section_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/checked_math.h"

namespace engine {
namespace {

// Half-angle theta of the wetted arc (0 at the invert, pi at the crown) and the
// arctangent a it comes from, for t = 2h/D - 1 with 0 < |t| < 1.
struct HalfAngle {
    double theta;
    double a;
};

std::optional<HalfAngle> half_angle(double t)
{
    const auto w = common::square_root(1 - t * t);
    if (!w || t == 0) return std::nullopt;
    const double a = std::atan(*w / t);
    return HalfAngle{t > 0 ? kPi - a : -a, a};
}

double segment_area(double D, const HalfAngle& h)
{
    return D * D * (h.theta + std::sin(2 * h.a) / 2) / 4;
}

struct Power {
    double coefficient;
    double exponent;
};

enum ShapeRow { Elliptical, ArchConc, ArchSCor, ArchMCor, ArchLCor, LslpArch, Default };

ShapeRow shape_row(std::string_view shape)
{
    if (shape == "Elliptical") return Elliptical;
    if (shape == "ArchConc") return ArchConc;
    if (shape == "ArchSCor") return ArchSCor;
    if (shape == "ArchMCor") return ArchMCor;
    if (shape == "ArchLCor") return ArchLCor;
    if (shape == "LSLPArch") return LslpArch;
    return Default;
}

// Full-section regressions, area = c m^e and hydraulic radius = c m^e with m = rise x span.
// The elliptical row is exact and computed apart.
struct FullRegression {
    Power area;
    Power hydrad;
};
constexpr std::array<FullRegression, 7> kFullRows{{
    {{0, 0}, {0, 0}},
    {{0.7851, 1.00055}, {0.2254, 0.5205}},
    {{0.74185, 1.0316}, {0.2322, 0.5183}},
    {{0.8103, 1.0083}, {0.2341, 0.5267}},
    {{0.8202, 0.98805}, {0.2503, 0.4842}},
    {{0.8158, 1.008}, {0.2438, 0.4553}},  // LSLPArch has no row of its own here
    {{0.8158, 1.008}, {0.2438, 0.4553}},
}};

// Part-full regressions: A = Af (a0 + a1 q + ... + a4 q^4), R = Rf (b0 + ... + b4 q^4).
struct PartRegression {
    Power full_area;
    Power full_hydrad;
    std::array<double, 5> a;
    std::array<double, 5> b;
};
constexpr std::array<double, 5> kArchArea{0.014, 0.1913, 3.3671, -3.634, 1.0587};
constexpr std::array<double, 5> kArchHydrad{-0.0336, 2.7365, -1.3292, 0.6045, -0.9327};
constexpr std::array<PartRegression, 7> kPartRows{{
    {{0, 0}, {0, 0}, {-0.006, 0.4549, 1.6724, -1.1168, 0.0016}, {-0.0096, 2.9383, -2.8163, 2.9174, -1.9828}},
    {{0.7851, 1.00055}, {0.22535, 0.52045}, kArchArea, kArchHydrad},
    {{0.74185, 1.0316}, {0.23215, 0.5183}, kArchArea, kArchHydrad},
    {{0.8103, 1.0083}, {0.23405, 0.52665}, kArchArea, kArchHydrad},
    {{0.8202, 0.98805}, {0.25025, 0.4842}, kArchArea, kArchHydrad},
    {{0.7812, 1.0049}, {0.2438, 0.4553}, {0.0014, 1.0685, 0.8968, -1.2212, 0.2541}, {-0.0356, 2.9537, -1.5463, 0.1021, -0.4049}},
    {{0.8158, 1.008}, {0.2438, 0.4553}, {0.0002, 1.2062, 0.0604, -0.1323, -0.131}, {-0.0052, 3.0241, -2.5958, 2.42, -1.807}},
}};

// A regression c m^e with m the rise x span in square feet, whatever the
// project's unit: rise and span are turned into feet, and the result, a length
// to the power `dimension` (2 for an area, 1 for a radius), back into the
// project's unit.
std::optional<double> regression(Power p, double r, double s, const common::UnitConstants& units, int dimension)
{
    const double feet = units.FeetPerLengthUnit;
    const auto scaled = common::power((r * feet) * (s * feet), p.exponent);
    if (!scaled) return std::nullopt;
    const double back = dimension == 2 ? units.LengthUnitsPerFoot * units.LengthUnitsPerFoot : units.LengthUnitsPerFoot;
    return common::finite(p.coefficient * *scaled * back);
}

double polynomial(const std::array<double, 5>& c, double q)
{
    return c[0] + c[1] * q + c[2] * q * q + c[3] * q * q * q + c[4] * q * q * q * q;
}

// Depth ratio y / r limited to 0..1; a zero rise leaves it 0.
double depth_ratio(double r, double y)
{
    double q = common::divide(y, r).value_or(0.0);
    if (q > 1) q = 1;
    if (q < 0) q = 0;
    return q;
}

std::optional<double> ellipse_area(double r, double s) { return common::finite(kPi * r * s / 4); }
std::optional<double> ellipse_hydrad(double r, double s) { return common::divide(r * s, 2 * (r + s)); }

}  // namespace

std::optional<SegmentGeometry> circular_segment(double D, double y)
{
    const auto ratio = common::divide(y, D);
    if (!ratio) return std::nullopt;
    const double t = *ratio * 2 - 1;
    SegmentGeometry segment{D * D * kPi / 4, D * kPi};
    if (t == 0) {
        segment = {D * D * kPi / 8, D * kPi / 2};
    } else if (t < 1) {
        const auto h = half_angle(t);
        if (!h) return std::nullopt;
        segment = {segment_area(D, *h), h->theta * D};
    }
    if (!std::isfinite(segment.area) || !std::isfinite(segment.perimeter)) return std::nullopt;
    return segment;
}

std::optional<double> circular_bed_width(double D, double d)
{
    const auto half_chord = common::square_root((D / 2) * (D / 2) - (D / 2 - d) * (D / 2 - d));
    if (!half_chord) return std::nullopt;
    return 2 * *half_chord;
}

std::optional<CircleLevel> circle_level(double D, double h)
{
    const auto ratio = common::divide(h, D);
    if (!ratio) return std::nullopt;
    const auto angle = half_angle(2 * *ratio - 1);
    if (!angle) return std::nullopt;
    return CircleLevel{segment_area(D, *angle), D * std::sin(angle->theta)};
}

std::optional<double> full_area_shape(std::string_view shape, double r, double s, const common::UnitConstants& units)
{
    const ShapeRow row = shape_row(shape);
    return row == Elliptical ? ellipse_area(r, s) : regression(kFullRows[row].area, r, s, units, 2);
}

std::optional<double> full_hydrad_shape(std::string_view shape, double r, double s,
                                        const common::UnitConstants& units)
{
    const ShapeRow row = shape_row(shape);
    return row == Elliptical ? ellipse_hydrad(r, s) : regression(kFullRows[row].hydrad, r, s, units, 1);
}

double part_full_area_shape(std::string_view shape, double r, double s, const common::UnitConstants& units)
{
    const ShapeRow row = shape_row(shape);
    const auto af = row == Elliptical ? ellipse_area(r, s) : regression(kPartRows[row].full_area, r, s, units, 2);
    return af.value_or(0.0);
}

double part_full_hydrad_shape(std::string_view shape, double r, double s, const common::UnitConstants& units)
{
    const ShapeRow row = shape_row(shape);
    const auto rf = row == Elliptical ? ellipse_hydrad(r, s) : regression(kPartRows[row].full_hydrad, r, s, units, 1);
    return rf.value_or(0.0);
}

namespace {

// The part-full values of a barrel of regression row `row` and rise r with its
// full area af or full radius rf given.
double area_with(int row, double af, double r, double y)
{
    const double q = depth_ratio(r, y);
    double area = af * polynomial(kPartRows[row].a, q);
    if (area < 0) area = 0;
    if (area > af) area = af;
    return area;
}

double hydrad_with(int row, double rf, double r, double y)
{
    const double q = depth_ratio(r, y);
    const double radius = rf * polynomial(kPartRows[row].b, q);
    if (radius < 0) return y;
    if (radius > rf) return rf;
    return radius;
}

// Only for 0 <= y < r.
double top_width_with(int row, double af, double r, double y)
{
    const double q = y / r;
    const auto& a = kPartRows[row].a;
    const double area = af * polynomial(a, q);
    if (area > af) return 0;  // the regression has closed the section
    const double slope = a[1] + 2 * a[2] * q + 3 * a[3] * q * q + 4 * a[4] * q * q * q;
    const double width = af / r * slope;
    return width > 0 && std::isfinite(width) ? width : 0;
}

}  // namespace

double part_area_shape(std::string_view shape, double r, double s, double y, const common::UnitConstants& units)
{
    return area_with(shape_row(shape), part_full_area_shape(shape, r, s, units), r, y);
}

double part_hydrad_shape(std::string_view shape, double r, double s, double y, const common::UnitConstants& units)
{
    return hydrad_with(shape_row(shape), part_full_hydrad_shape(shape, r, s, units), r, y);
}

double part_top_width_shape(std::string_view shape, double r, double s, double y,
                            const common::UnitConstants& units)
{
    if (!(r > 0) || y >= r || y < 0) return 0;
    return top_width_with(shape_row(shape), part_full_area_shape(shape, r, s, units), r, y);
}

ShapeRegressions::ShapeRegressions(std::string_view shape, double r, double s, const common::UnitConstants& units)
    : row_(shape_row(shape)),
      r_(r),
      s_(s),
      af_(part_full_area_shape(shape, r, s, units)),
      rf_(part_full_hydrad_shape(shape, r, s, units))
{
}

double ShapeRegressions::area(double y) const { return area_with(row_, af_, r_, y); }

double ShapeRegressions::hydrad(double y) const { return hydrad_with(row_, rf_, r_, y); }

double ShapeRegressions::top_width(double y) const
{
    if (!(r_ > 0) || y >= r_ || y < 0) return 0;
    return top_width_with(row_, af_, r_, y);
}

BelowBed shape_below_bed(const ShapeRegressions& section, double d)
{
    if (!(d > 0)) return {};
    BelowBed below;
    if (section.row_ == Elliptical) {
        below.area = section.area(d);
        const double radius = section.hydrad(d);
        below.perimeter = radius == 0 ? 2 * d : below.area / radius;
        return below;
    }
    const double af = section.af_;
    const double r = section.r_;
    const double q = depth_ratio(r, d);
    below.area = std::clamp(af * (polynomial(kPartRows[section.row_].a, q) - kPartRows[section.row_].a[0]), 0.0, af);
    // The sides as a polyline of fixed steps in height, each step's run half the
    // change of the surface width; a depression at or above the crown stops there.
    constexpr int kSteps = 32;
    const double top = std::min(d, r);
    // The width no wider than the span, as the bed's own width is.
    const auto width = [&](double y) {
        return r > 0 && y < r ? std::min(top_width_with(section.row_, af, r, y), section.s_) : 0.0;
    };
    double previous = width(0);
    below.perimeter = previous;
    for (int k = 1; k <= kSteps; ++k) {
        const double w = width(top * k / kSteps);
        below.perimeter += 2 * std::hypot(top / kSteps, (w - previous) / 2);
        previous = w;
    }
    return below;
}

bool depressed_bed_too_thin(double typed_depression, const common::UnitConstants& units)
{
    return typed_depression > 0 && typed_depression < units.ThinnestBed;
}

double depressed_bed_in_use(double typed_depression, const common::UnitConstants& units)
{
    return depressed_bed_too_thin(typed_depression, units) ? 0.0 : typed_depression;
}

std::optional<double> shape_bed_width(std::string_view shape, double r, double s, double d,
                                      const common::UnitConstants& units)
{
    if (!(d > 0)) return 0.0;
    if (shape_row(shape) == Elliptical) {
        const auto ratio = common::divide((d - r / 2) * (d - r / 2), (r / 2) * (r / 2));
        const auto half_chord = ratio ? common::square_root((s / 2) * (s / 2) * (1 - *ratio)) : std::nullopt;
        if (!half_chord) return std::nullopt;
        return 2 * *half_chord;
    }
    return std::min(part_top_width_shape(shape, r, s, d, units), s);
}

}  // namespace engine
