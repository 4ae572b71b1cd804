#include "energy/core/duvi_outlet_protection.h"

#include "common/checked_math.h"
#include "common/number_text.h"

namespace energy {
namespace {

constexpr const char* kFroudeWarning =
    "Froude Number exceeds 3. \nSpecial design outlet protection required for DUVI Drainage Manual method.";
constexpr double kFroudeLimit = 3.0;
constexpr double kSmallCrossingSqFt = 7.0;  // below it the apron is 3 culvert sizes long, else 5

// Apron length and width: k culvert sizes, the width widened to the outlet width
// plus one culvert size on each side where that is more. The width test reads the
// length as shown (two decimals). Without an outlet width above 0 the width is not
// known and stays empty; the length (and the thickness after it) are still designed.
void duvi_apron_size(const DissipatorInputs& in, MethodResult& result)
{
    const common::UnitConstants& u = in.units();
    const double area_sq_ft = in.needs.CrossingFlowArea * u.FeetPerLengthUnit * u.FeetPerLengthUnit;
    const double k = area_sq_ft < kSmallCrossingSqFt ? 3.0 : 5.0;
    const double D = read_number(in.needs.eDiaRise, "Barrel size") / u.SizeUnitsPerLength;
    const std::string length = common::format_fixed(k * D, 2);
    if (length.empty()) throw MethodFailure("Barrel size is too large: no apron length");
    result.boxes["txtEC_L"] = length;
    if (outlet_width_fault(in.needs.W_culvert)) return;
    result.boxes["txtEC_W"] = length;
    const double W0 = read_number(in.needs.W_culvert, "Outlet width");
    const double widened = W0 + 2 * D;
    if (*common::parse_number(length) < widened) {
        const std::string width = common::format_fixed(widened, 2);
        if (width.empty()) throw MethodFailure("Outlet width is too large: no apron width");
        result.boxes["txtEC_W"] = width;
    }
}

void duvi_lining_class(const DissipatorInputs& in, MethodResult& result)
{
    const common::UnitConstants& u = in.units();
    const double V = read_number(in.needs.V_C, "Outlet velocity") * u.FeetPerLengthUnit;
    const LiningBand& band = duvi_lining_band(V);
    result.boxes["txt_EC"] = band.text;
    if (!band.apron) return;  // length, width and thickness stay empty
    duvi_apron_size(in, result);
    result.boxes["txtEC_T"] = common::format_fixed(band.thickness_feet * u.LengthUnitsPerFoot, 2);
}

}  // namespace

std::optional<double> riprap_class_d50_feet(std::string_view class_text)
{
    for (const RiprapClass& c : kRiprapClasses)
        if (class_text == c.name) return c.d50_feet;
    return std::nullopt;
}

std::string riprap_class_size_text(std::string_view class_text, const common::UnitConstants& units)
{
    const auto d50 = riprap_class_d50_feet(class_text);
    return d50 ? common::format_fixed(*d50 * units.LengthUnitsPerFoot, 3) : std::string();
}

const LiningBand& duvi_lining_band(double velocity_fps)
{
    for (std::size_t i = 0; i + 1 < kLiningBands.size(); ++i)
        if (velocity_fps < kLiningBands[i].below_fps) return kLiningBands[i];
    return kLiningBands.back();
}

MethodResult duvi_outlet_protection(const DissipatorInputs& in)
{
    return run_method([&](MethodResult& result) {
        // A Froude number that needs the barrels' discharge is empty where that is not known.
        if (in.needs.FR_C.empty() && !in.needs.discharge_note.empty()) throw MethodFailure(in.needs.discharge_note);
        const double froude = read_number(in.needs.FR_C, "Outlet Froude number");
        if (froude > kFroudeLimit) result.warnings.push_back({kFroudeWarning, true});
        duvi_lining_class(in, result);
    });
}

}  // namespace energy
