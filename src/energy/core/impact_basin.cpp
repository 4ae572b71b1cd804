#include "energy/core/impact_basin.h"

#include "common/checked_math.h"
#include "common/number_text.h"

#include <cmath>

namespace energy {
namespace {

constexpr const char* kRefusal = "Discharge/velocity exceeds max value for USBR Type VI Basin";
constexpr double kLeastWidthFeet = 4;
constexpr double kExitStep = 0.01;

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
        const double R = common::round_half_even(0.0929 + 0.151 * f.FRo + 0.0331 * f.FRo * f.FRo, 2);
        const double W =
            impact_basin_width(require(common::divide(Ho, R), "Width ratio Ho / W is 0: no basin width"), u);
        write_fixed(result, "USBRsize[0]", W);
        const ImpactBasinRow& row = impact_basin_row(W, u);
        for (int i = 0; i < 14; ++i) write_fixed(result, indexed("USBRsize", i + 1), row.feet[i] * u.LengthUnitsPerFoot);
        const double HL = common::round_half_even(Ho * (10.37 + 17.087 * f.FRo - 1.1179 * f.FRo * f.FRo) / 100, 2);
        // The loss curve (in percent of Ho) turns down past FRo 7.6 and below zero past
        // about 15.9: beyond that it would give an energy gain, so the basin is not sized.
        if (!(HL > 0))
            throw MethodFailure("Froude number " + common::format_fixed(f.FRo, 2) +
                                " is beyond the energy-loss curve of the basin (energy loss " +
                                common::format_fixed(HL, 2) + "): no exit depth");
        write_fixed(result, "txtHL", HL);
        const double He = Ho - HL;
        write_fixed(result, "txtHe", He);

        // Exit depth: the first step from 0.01 whose energy at width W is no more than He,
        // and no deeper than dE. VB stays the velocity of the last step computed.
        double dB = kExitStep;
        std::optional<double> VB;
        for (int step = 0;; ++step) {
            if (dB >= f.dE) break;
            if (step == kImpactBasinExitSteps)
                throw MethodFailure("Exit depth not found within " + common::format_fixed(dB, 2) +
                                    " (the outlet depth dE is larger): no exit depth");
            VB = Q / W / dB;
            const double E = dB + *VB * *VB / (2 * g);
            if (E <= He) break;
            dB += kExitStep;
        }
        write_fixed(result, "txtdB", dB);
        if (VB) write_fixed(result, "txtVB", *VB);
    });
}

}  // namespace energy
