/*
 * Sizes a riprap basin from the outlet flow and the chosen riprap class, writing each figure to
 * its result box. The Froude number is checked first, since a refusal ends the design before any
 * basin figure is computed. The stone size and tailwater then give the pool depth, which sets the
 * lengths; the basin length sets the exit width, and that the exit velocity. Each stage needs the
 * one before it, while a range warning is only added to the result and stops nothing.
 */
#include "energy/core/riprap_basin.h"

#include "common/checked_math.h"
#include "common/number_text.h"
#include "energy/core/duvi_outlet_protection.h"

namespace energy {
namespace {

constexpr const char* kRefusal = "Special Design Outlet Protection Required for Riprap Basin Method!";

constexpr double kScourCoefficient = 0.86;
constexpr double kScourExponent = -0.55;
constexpr double kPoolLengthPerDepth = 10, kPoolLengthPerWidth = 3;
constexpr double kBasinLengthPerDepth = 15, kBasinLengthPerWidth = 4;
constexpr double kApronStones = 3, kBasinStones = 2;  // riprap thickness in D50
constexpr double kExitWidthFactor = 0.6667;
constexpr double kExitDepthExponent = 0.33333;

}  // namespace

double riprap_basin_tailwater_coefficient(double tailwater_ratio)
{
    // The sloping piece meets both constants: 4 x 0.75 - 1.6 = 1.4 and 4 x 1.0 - 1.6 = 2.4, so the
    // coefficient has no jump.
    if (tailwater_ratio < 0.75) return 1.4;
    if (tailwater_ratio < 1.0) return 4 * tailwater_ratio - 1.6;
    return 2.4;
}

std::optional<std::string> riprap_basin_range_warning(double D50, double yo, double hs, bool english)
{
    const std::string unit = english ? " ft" : " m";
    std::string outside;
    const auto ratio = common::divide(D50, yo);
    // Without a ratio only the pool depth is tested. Both limits themselves count as inside.
    if (ratio && (*ratio < kRiprapBasinLeastStoneRatio || *ratio > kRiprapBasinMostStoneRatio))
        outside += "\nD50 / yo = " + common::format_fixed(D50, 2) + unit + " / " + common::format_fixed(yo, 2) +
                   unit + " = " + common::format_fixed(*ratio, 2) + ", outside 0.1 to 0.7.";
    // With D50 = 0.5, a pool 0.8 deep is reported because it is below 1.0. Both tests can add a
    // line to the same warning.
    if (hs < kRiprapBasinLeastPoolStones * D50)
        outside += "\nThe pool depth " + common::format_fixed(hs, 2) + unit + " is less than 2 x D50 = " +
                   common::format_fixed(kRiprapBasinLeastPoolStones * D50, 2) + unit + ".";
    if (outside.empty()) return std::nullopt;
    // The limits are spelled out in the words, so a change to the constants needs the same change
    // here.
    return std::string(kRiprapBasinOutsideRange) + " (D50 / yo from 0.1 to 0.7, a pool at least 2 x D50 deep):" +
           outside + "\nIts figures are shown, but the method does not support them: choose another riprap "
                     "class or another dissipator.";
}

MethodResult design_riprap_basin(const DissipatorInputs& in)
{
    return run_method([&](MethodResult& result) {
        const common::UnitConstants& u = in.units();
        const OutletFroude f = outlet_froude(in, result, "txtdE[2]", "txtFRo[2]");
        // The test reads the rounded text back so that the decision agrees with the number on
        // display: 3.004 shows as 3.00 and goes on, 3.006 shows as 3.01 and is refused.
        if (*common::parse_number(result.boxes.at("txtFRo[2]")) > kRiprapBasinFroudeLimit) {
            result.status = MethodStatus::Refused;
            result.message = {kRefusal, true};
            return;
        }
        const double yo = read_number(in.needs.dn_C, "Outlet depth");
        const double TW = read_tailwater(in);
        if (yo == 0) throw MethodFailure("Outlet depth is 0: no tailwater ratio");
        const double C0 =
            riprap_basin_tailwater_coefficient(require(common::divide(TW, yo), "Tailwater ratio TW / yo is too large"));
        const auto d50_feet = riprap_class_d50_feet(in.DUVI_Riprap);
        if (!d50_feet) throw MethodFailure("Riprap class \"" + in.DUVI_Riprap + "\" is not a standard class: no D50");
        // The class table is in feet; yo and W0 are in the project's unit, so D50 is converted
        // before they meet.
        const double D50 = *d50_feet * u.LengthUnitsPerFoot;
        const double ratio = require(common::divide(D50, yo), "Stone size ratio D50 / yo is too large");
        // The exponent is negative, so larger stone gives a shallower pool. A negative ratio has
        // no real value at this power.
        const double scour = require(common::power(ratio, kScourExponent), "Outlet depth is negative: no pool depth");
        // For D50 = 1, yo = 4, FRo = 2 and C0 = 1.4: 0.25^-0.55 = 2.144, t = 0.86 x 2.144 x 2 -
        // 1.4 = 2.29, and hs is about 9.15.
        const double t = kScourCoefficient * scour * f.FRo - C0;
        const double hs = t < 0 ? 0.0 : yo * t;  // no scour below a negative term
        if (const auto warning = riprap_basin_range_warning(D50, yo, hs, in.english()))
            result.warnings.push_back({*warning, true});
        write_fixed(result, "sizeD50", D50, 3);
        const double W0 = read_number(in.needs.W_culvert, "Outlet width");
        double LS = kPoolLengthPerDepth * hs;
        // The outlet width sets a least length. With hs = 1 and W0 = 5 the pool goes from 10 to 15
        // and the basin from 15 to 20, leaving an apron of 5.
        if (LS < kPoolLengthPerWidth * W0) LS = kPoolLengthPerWidth * W0;
        write_fixed(result, "L_Pool", LS);
        double LB = kBasinLengthPerDepth * hs;
        if (LB < kBasinLengthPerWidth * W0) LB = kBasinLengthPerWidth * W0;
        write_fixed(result, "L_Basin", LB);
        write_fixed(result, "D_Pool", hs);
        write_fixed(result, "L_Apron", LB - LS);
        write_fixed(result, "T_StoneA", kApronStones * D50);
        write_fixed(result, "T_StoneB", kBasinStones * D50);
        const double WE = W0 + kExitWidthFactor * LB;
        write_fixed(result, "W_Exit", WE);
        const double Q = read_discharge(in);
        const double q2g = Q * Q / u.Gravity;
        // Critical depth for a wide section, ye = (Q^2 / (g WE^2))^(1/3). With Q = 100, g = 32.2
        // and WE = 10 it is about 1.46.
        const double per_width = require(common::divide(q2g, WE * WE), "Basin exit width is 0: no exit depth");
        const double ye = require(common::power(per_width, kExitDepthExponent), "No exit depth");
        // A trapezoid with sides of 2 horizontal to 1 vertical: 1.46 x (10 + 2.92) is about 18.8,
        // so the exit velocity is about 5.3.
        const double area = ye * (WE + 2 * ye);
        if (area == 0) throw MethodFailure("Exit flow area is 0 (discharge or exit width 0): no exit velocity");
        write_fixed(result, "V_Exit", require(common::divide(Q, area), "Exit velocity is too large"));
    });
}

}  // namespace energy
