/*
 * Sizes a rock apron from the check discharge of one barrel and the regression coefficients handed
 * in by the caller. Inputs are first brought to the units the formulas need; the tailwater then
 * picks one of two coefficient sets along with its least length and width rule. The stone size is
 * raised to its minimum before the thickness is taken from it.
 */
#include "energy/core/usda_outlet_protection.h"

#include "common/checked_math.h"
#include "common/number_text.h"

#include <cmath>

namespace energy {
namespace {

constexpr const char* kCheckStormYears = "2";  // the storm of the check discharge
constexpr double kLeastD50Feet = 0.5;
constexpr double kLongLengthSizes = 6.0;   // least apron length in culvert sizes, tailwater >= D/2
constexpr double kShortLengthSizes = 4.0;  // the same below it
constexpr double kWidthDivisor = 2.5;      // W = W0 + L / 2.5 when tailwater >= D/2

}  // namespace

std::optional<int> standard_pipe_size(std::string_view text)
{
    const auto value = common::parse_number(text);
    if (!value) return std::nullopt;
    // The match is exact: 24.0 finds 24, but 24.5 is not rounded to a neighbour.
    for (int size : kStandardPipeSizes)
        if (*value == size) return size;
    return std::nullopt;
}

MethodResult usda_outlet_protection(const DissipatorInputs& in, const UsdaCoefficientsLookup& lookup)
{
    return run_method([&](MethodResult& result) {
        result.boxes.insert_or_assign("usdastorm_freq", std::string(kCheckStormYears));
        if (!lookup.outcome) throw MethodFailure(lookup.outcome.message());
        const UsdaCoefficients& c = lookup.coefficients;
        const common::UnitConstants& u = in.units();
        if (in.C_Discharge.empty() && !in.needs.check_discharge_note.empty())
            throw MethodFailure(in.needs.check_discharge_note);
        // The regressions take cubic feet per second, so the length factor is cubed: 1 cubic metre
        // is about 35.3 cubic feet.
        const double Q = read_number(in.C_Discharge, "Check discharge per barrel") * std::pow(u.FeetPerLengthUnit, 3);
        // The size is brought to the length unit of TW, so a 24 inch barrel counts as 2 ft.
        const double D = read_number(in.needs.eDiaRise, "Barrel size") / u.SizeUnitsPerLength;
        const double TW = read_tailwater(in);
        // The logarithm needs a positive discharge; the negated test stops NaN as well.
        if (!(Q > 0)) throw MethodFailure("Check discharge per barrel is 0 or less: no apron length (ln Q)");
        const double lnQ = std::log(Q);
        // A tailwater of exactly half the barrel size counts as high.
        const bool high_tailwater = TW >= D / 2;
        double D50, L, W;
        const double W0 = read_number(in.needs.W_culvert, "Outlet width");
        if (high_tailwater) {
            D50 = (c.A1 * Q * Q + c.B1 * Q + c.C1) * u.LengthUnitsPerFoot;
            L = (c.D1 * lnQ + c.E1) * u.LengthUnitsPerFoot;
            // For D = 2 the least length is 12 here and 8 in the other case. With W0 = 2 those
            // give widths of 2 + 12 / 2.5 = 6.8 and 2 + 8 = 10.
            if (L < kLongLengthSizes * D) L = kLongLengthSizes * D;
            W = W0 + L / kWidthDivisor;
        } else {
            D50 = (c.A2 * Q * Q + c.B2 * Q + c.C2) * u.LengthUnitsPerFoot;
            L = (c.D2 * lnQ + c.E2) * u.LengthUnitsPerFoot;
            if (L < kShortLengthSizes * D) L = kShortLengthSizes * D;
            W = W0 + L;
        }
        write_fixed(result, "L_ROP", L, 1);
        write_fixed(result, "W_ROP", W, 1);
        // Must come before the thickness, which is twice D50 and so is at least 1 ft.
        if (D50 < kLeastD50Feet * u.LengthUnitsPerFoot) D50 = kLeastD50Feet * u.LengthUnitsPerFoot;
        // Metres need the extra decimals: the 0.5 ft minimum is 0.152 m and would show as 0.2 with
        // one.
        write_fixed(result, "D50_size", D50, in.english() ? 1 : 3);
        write_fixed(result, "Thickness_Apron", 2 * D50, 1);
    });
}

}  // namespace energy
