#include "energy/core/contra_costa_basin.h"

#include "common/checked_math.h"
#include "common/number_text.h"

#include <cmath>

namespace energy {
namespace {

constexpr const char* kRefusal = "Contra Costa Basin is suitable for Froude No. up to 3.0 only.";
constexpr double kFloorWidthFactor = 2;
constexpr const char* kDefaultRatio = "3.5";

double power(double base, double exponent, const char* what)
{
    return require(common::power(base, exponent), std::string("No value for ") + what);
}

}  // namespace

std::optional<ContraCostaExit> contra_costa_exit(double WB, double Q, double g)
{
    if (!(WB > 0) || !(Q > 0) || !std::isfinite(Q) || !std::isfinite(WB)) return std::nullopt;
    // The exit depth is the critical depth of the section: the depth whose critical
    // discharge (g A^3 / T)^0.5, rising with the depth, is Q.
    const auto critical_discharge = [&](double y) {
        const double A = y * (WB + y);
        const double T = WB + 2 * y;
        return std::sqrt(g * A * A * A / T);
    };
    if (!(critical_discharge(kContraCostaLargestExitDepth) >= Q)) return std::nullopt;
    const double y = monotone_root(critical_discharge, Q, 0, kContraCostaLargestExitDepth);
    const auto velocity = common::divide(Q, y * (WB + y));
    if (!velocity) return std::nullopt;
    return ContraCostaExit{y, *velocity};
}

MethodResult design_contra_costa_basin(const DissipatorInputs& in)
{
    return run_method([&](MethodResult& result) {
        const double g = in.units().Gravity;
        const OutletFroude f = outlet_froude(in, result, "txtdE[1]", "txtFRo[1]");
        if (f.FRo > kContraCostaFroudeLimit) {
            result.status = MethodStatus::Refused;
            result.message = {kRefusal, false};
            return;
        }
        const double W0 = read_number(in.needs.W_culvert, "Outlet width");
        const double WB = kFloorWidthFactor * W0;
        write_fixed(result, "txtWbasin", WB);
        std::string ratio_text = in.L2byh2;
        if (ratio_text.empty()) {
            ratio_text = kDefaultRatio;
            result.boxes["L2byh2"] = ratio_text;
        }
        const double r = read_number(ratio_text, "L2/h2 ratio");
        if (r == 0) throw MethodFailure("L2/h2 ratio is 0: no baffle height");
        const double h2 = f.dE * power(1.35 * f.FRo * f.FRo / r, 0.546, "the large baffle h2 (L2/h2 ratio negative?)");
        const double h1 = 0.5 * h2;
        const double L2 = r * h2;
        const double L1 = 0.5 * L2;
        const double L3 = 3.75 * L2 * power(1 / r, 0.68, "L3 (L2/h2 ratio negative?)");
        const double Y2 = 1.3 * h2 * power(r, 0.36, "Y2 (L2/h2 ratio negative?)");
        const double end_sill = 0.1 * Y2;
        write_fixed(result, "txtLB", L2 + L3);
        write_fixed(result, "txtL1", L1);
        write_fixed(result, "txtL2", L2);
        write_fixed(result, "txtL3", L3);
        write_fixed(result, "txth1", h1);
        write_fixed(result, "txth2", h2);
        write_fixed(result, "txtY2", Y2);
        if (in.txth3.empty()) write_fixed(result, "txth3", end_sill);

        const double Q = read_discharge(in);
        if (!(Q > 0)) throw MethodFailure("Discharge is 0 or less: no exit depth");
        if (!(WB > 0)) throw MethodFailure("Basin floor width is 0 or less: no exit depth");
        const auto exit = contra_costa_exit(WB, Q, g);
        if (!exit)
            throw MethodFailure("Exit depth not found within " +
                                common::format_fixed(kContraCostaLargestExitDepth, 2) + ": no exit depth");
        write_fixed(result, "txtyc", exit->depth);
        write_fixed(result, "txtVelocityc", exit->velocity);
    });
}

}  // namespace energy
