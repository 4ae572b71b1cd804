#include "energy/core/impact_basin.h"

#include "common/checked_math.h"
#include "common/number_text.h"

#include <cmath>

namespace energy {
namespace {

constexpr const char* kRefusal = "Discharge/velocity exceeds max value for USBR Type VI Basin";
constexpr double kLeastWidthFeet = 4;

}  // namespace

const ImpactBasinRow& impact_basin_row(double width, const common::UnitConstants& units)
{
    for (std::size_t i = 0; i + 1 < ImpactBasinDimensions.size(); ++i)
        if (width <= ImpactBasinDimensions[i].width_feet * units.LengthUnitsPerFoot) return ImpactBasinDimensions[i];
    return ImpactBasinDimensions.back();
}

double impact_basin_width(double Ho_over_R, const common::UnitConstants& units)
{
    const double W = common::round_half_even(Ho_over_R + 0.5, 0);
    const double least = kLeastWidthFeet * units.LengthUnitsPerFoot;
    return W < least ? least : W;
}

ImpactBasinExit impact_basin_exit(double q, double He, double dE, double g)
{
    // Specific energy d + (q / d)^2 / 2g falls from infinity at d = 0 to its least, 1.5 yc, at
    // the critical depth yc, so the supercritical depth with energy He is the one root below yc.
    const double yc = std::cbrt(q * q / g);
    const auto energy = [&](double d) { return d + q * q / (d * d * 2 * g); };
    ImpactBasinExit exit;
    exit.critical_depth = yc;
    exit.below_least_energy = !(He > 1.5 * yc);
    double depth = exit.below_least_energy ? yc : monotone_root(energy, He, 0, yc);
    exit.held_at_dE = depth > dE;
    if (exit.held_at_dE) depth = dE;
    exit.depth = depth;
    exit.velocity = q / depth;
    return exit;
}

MethodResult design_impact_basin(const DissipatorInputs& in)
{
    return run_method([&](MethodResult& result) {
        const common::UnitConstants& u = in.units();
        const double g = u.Gravity;
        const double Q = read_discharge(in);
        const double V = read_number(in.needs.V_C, "Outlet velocity");
        if (Q * std::pow(u.FeetPerLengthUnit, 3) > kImpactBasinMaxCfs || V * u.FeetPerLengthUnit > kImpactBasinMaxFps) {
            result.status = MethodStatus::Refused;
            result.message = {kRefusal, false};
            return;
        }
        const OutletFroude f = outlet_froude(in, result, "txtdE[0]", "txtFRo[0]");
        const double Ho = f.dE + V * V / (2 * g);
        write_fixed(result, "txtHo", Ho);
        // The design curve read as its fit, unrounded: a ratio rounded to 0.01 would move the
        // width back and forth by a whole foot (and the basin by a row) as the velocity rises.
        const double R = 0.0929 + 0.151 * f.FRo + 0.0331 * f.FRo * f.FRo;
        const double W =
            impact_basin_width(require(common::divide(Ho, R), "Width ratio Ho / W is 0: no basin width"), u);
        write_fixed(result, "USBRsize[0]", W);
        const ImpactBasinRow& row = impact_basin_row(W, u);
        for (int i = 0; i < 14; ++i) write_fixed(result, indexed("USBRsize", i + 1), row.feet[i] * u.LengthUnitsPerFoot);
        // The exit energy takes the loss unrounded: a loss rounded to 0.01 first would make He run
        // back by 0.01 each time the rounded loss stepped up while Ho rose.
        const double HL = Ho * (10.37 + 17.087 * f.FRo - 1.1179 * f.FRo * f.FRo) / 100;
        // The loss curve (in percent of Ho) turns down past FRo 7.6 and below zero past
        // about 15.9: beyond that it would give an energy gain, so the basin is not sized.
        if (!(HL > 0))
            throw MethodFailure("Froude number " + common::format_fixed(f.FRo, 2) +
                                " is beyond the energy-loss curve of the basin (energy loss " +
                                common::format_fixed(HL, 2) + "): no exit depth");
        write_fixed(result, "txtHL", HL);
        const double He = Ho - HL;
        write_fixed(result, "txtHe", He);

        if (!(Q > 0)) throw MethodFailure("Discharge is 0 or less: no exit depth");
        const ImpactBasinExit exit = impact_basin_exit(Q / W, He, f.dE, g);
        write_fixed(result, "txtdB", exit.depth);
        write_fixed(result, "txtVB", exit.velocity);
        if (exit.below_least_energy || exit.held_at_dE) {
            const std::string unit = in.english() ? " ft" : " m";
            const auto length = [&](double value) { return common::format_fixed(value, 2) + unit; };
            std::string note = "USBR Type VI basin exit: ";
            if (exit.below_least_energy)
                note += "the exit energy He = " + length(He) + " is less than the least energy the discharge can have "
                        "at the basin width W = " + length(W) + " (1.5 yc = " + length(1.5 * exit.critical_depth) +
                        "), so the exit is taken at the critical depth yc = " + length(exit.critical_depth);
            else
                note += "the depth whose energy is He = " + length(He) + " is more than dE";
            if (exit.held_at_dE) note += (exit.below_least_energy ? ", held at dE = " : ", so dB is held at dE = ") + length(f.dE);
            result.warnings.push_back({note + ".", true});
        }
    });
}

}  // namespace energy
