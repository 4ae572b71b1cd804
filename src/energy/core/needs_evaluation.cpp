#include "energy/core/needs_evaluation.h"

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/words.h"
#include "energy/core/bed_material.h"

namespace energy {
namespace {

using common::quoted;

struct ShapeFit {
    std::string_view shape;
    double exponent;
    double factor;
};

// Full areas of arch barrels as power fits of rise x span.
constexpr std::array<ShapeFit, 4> kArchFits{{
    {"ArchConc", 1.0006, 0.7851},
    {"ArchSCor", 1.0316, 0.7419},
    {"ArchMCor", 1.0083, 0.8103},
    {"ArchLCor", 0.9881, 0.8202},
}};
constexpr ShapeFit kOtherArchFit{"", 1.008, 0.8158};  // long-span arches and any other text

// The area of `count` barrels of one culvert, or the reason it has none.
CrossingArea barrels_area(const std::string& culvert_name, double count,
                          std::string_view shape, std::string_view rise_text, std::string_view span_text,
                          const common::UnitConstants& units)
{
    const double size_units_per_length = units.SizeUnitsPerLength;
    CrossingArea result;
    const auto rise = common::parse_number(rise_text);
    if (!rise) {
        result.failure = "The flow area of " + culvert_name + " cannot be computed: its rise " + quoted(rise_text) +
                         " is not a number.";
        return result;
    }
    const double r = *rise / size_units_per_length;
    if (shape == "Circular") {
        result.area = common::finite(count * kPi * r * r / 4.0);
    } else {
        const auto span = common::parse_number(span_text);
        if (!span) {
            result.failure = "The flow area of " + culvert_name + " cannot be computed: its span " +
                             quoted(span_text) + " is not a number.";
            return result;
        }
        const auto one = barrel_flow_area(shape, r, *span / size_units_per_length, units);
        if (one) result.area = common::finite(count * *one);
    }
    if (!result.area)
        result.failure = "The flow area of " + culvert_name + " cannot be computed from its rise " +
                         quoted(rise_text) + " and span " + quoted(span_text) + ".";
    return result;
}

}  // namespace

std::optional<double> barrel_flow_area(std::string_view shape, double rise, double span,
                                       const common::UnitConstants& units)
{
    const double p = rise * span;
    if (shape == "Elliptical") return common::finite(p * kPi / 4.0);
    if (shape == "Rectangular" || shape == "Box") return common::finite(p);
    ShapeFit fit = kOtherArchFit;
    for (const ShapeFit& f : kArchFits)
        if (f.shape == shape) fit = f;
    // The fits take rise x span in square feet and give square feet.
    const double feet = units.FeetPerLengthUnit;
    const auto powered = common::power((rise * feet) * (span * feet), fit.exponent);
    if (!powered) return std::nullopt;
    return common::finite(*powered * fit.factor * units.LengthUnitsPerFoot * units.LengthUnitsPerFoot);
}

CrossingArea compute_crossing_flow_area(const EnergyCulvertData& culvert, const common::UnitConstants& units)
{
    CrossingArea total;
    const auto count = common::parse_number(culvert.C_NUMBER);
    if (!count) {
        total.failure = "The flow area of culvert #1 cannot be computed: its number of barrels " +
                        quoted(culvert.C_NUMBER) + " is not a number.";
        return total;
    }
    total = barrels_area("culvert #1", common::round_half_even(*count, 0), culvert.C_SHAPE,
                         culvert.C_DIARISE, culvert.C_SPAN, units);
    if (!total.area || culvert.CULVERT_TYPE != "MCC") return total;

    const EnergyCulvertData flanking = unpack_flanking_culvert_geometry(culvert);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string name = "culvert #" + std::to_string(i + 2);
        const std::string& length = flanking.length[i];
        if (length.empty()) break;
        const auto length_number = common::parse_number(length);
        if (!length_number) {
            total.area.reset();
            total.failure = "The flow area of " + name + " cannot be computed: its length " + quoted(length) +
                            " is not a number.";
            return total;
        }
        if (*length_number == 0.0) break;
        const CrossingArea one = barrels_area(name, flanking_barrel_count(flanking.barrels[i]),
                                              flanking.shape[i], flanking.rise[i], flanking.span[i],
                                              units);
        if (!one.area) return one;
        total.area = *total.area + *one.area;
    }
    return total;
}

NeedsVerdict compare_velocities(std::string_view Velocity_NS, std::string_view velocity2)
{
    NeedsVerdict v;
    const auto two_year = common::parse_number(velocity2);
    if (!two_year) {
        v.message = std::string(kMissingVelocityMessage);
        v.warning = true;
        return v;
    }
    const auto permissible = common::parse_number(Velocity_NS);
    if (!permissible) {
        v.message = std::string(kMissingPermissibleMessage);
        v.warning = true;
        return v;
    }
    if (*permissible >= *two_year) {
        v.verdict = std::string(kNotRequired);
        v.message = std::string(kNotRequiredMessage);
    } else {
        v.verdict = std::string(kRequired);
        v.message = std::string(kRequiredMessage);
        v.analyze_enabled = true;
    }
    return v;
}

std::optional<NeedsVerdict> unknown_bed_verdict(std::string_view bed)
{
    if (find_bed_material(bed)) return std::nullopt;
    NeedsVerdict v;
    v.verdict = std::string(kRequired);
    v.message = unknown_bed_reason(bed) + ": its non-scour velocity is not known, so outlet protection is required. "
                "Choose the bed material from the list to compare its non-scour velocity with the 2-year outlet "
                "velocity.";
    v.analyze_enabled = true;
    return v;
}

std::optional<std::string> check_discharge_refusal(std::string_view CHECKQ)
{
    const auto Q = common::parse_number(CHECKQ);
    if (!Q || *Q > 0) return std::nullopt;
    return "The Check Discharge (2-year) is " + std::string(CHECKQ) +
           ": with no 2-year flow the need for outlet protection cannot be evaluated. Type the 2-year discharge in "
           "the Check Discharge box of the culvert window's FLOW DATA tab (where the 2-year storm has no rainfall), "
           "save it, solve it and save the results.";
}

}  // namespace energy
