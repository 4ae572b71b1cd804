/*
 * Sizes a scour hole from input texts and returns either the sizes or a message saying why there
 * are none. The bed material picks one of two branches, each of which settles its own soil inputs
 * before it reads the flow. Writing a default ends the run, so that the next one starts from the
 * updated text. Both branches reduce the flow to one group and pass it to the same power law. The
 * result starts as NotComputable, so an early return sets a status only when it means something
 * else.
 */
#include "energy/core/scour_hole.h"

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/unit_constants.h"
#include "common/words.h"
#include "energy/core/bed_material.h"
#include "energy/core/energy_row.h"
#include "energy/core/needs_evaluation.h"

#include <optional>

namespace energy {
namespace {

using common::quoted;

// The area stays 0 when its text is no number and the caller did not ask for it.
struct Flow {
    double q = 0;   // per barrel
    double a = 0;
    double rc = 0;
};

// The per-barrel discharge with its hydraulic radius and, where `with_area`, one
// barrel's flow area; the message names the value that is missing.
std::optional<Flow> read_flow(const ScourInputs& in, bool with_area, std::string& message)
{
    const auto q = common::parse_number(in.E_Discharge);
    const auto a = common::parse_number(in.E_Area);
    const auto rc = common::parse_number(in.E_HydRad);
    const auto missing = [&](const char* what, std::string_view text) {
        message = std::string("The scour hole cannot be computed: the ") + what + " " + quoted(text) +
                  " is not a number.";
        return std::nullopt;
    };
    // A note explains an empty discharge better than the general message does. Text that is
    // present but unreadable still gets the general one.
    if (!q && in.E_Discharge.empty() && !in.discharge_note.empty()) {
        message = "The scour hole cannot be computed. " + in.discharge_note;
        return std::nullopt;
    }
    if (!q) return missing("discharge", in.E_Discharge);
    if (with_area && !a) return missing("culvert flow area", in.E_Area);
    if (!rc) return missing("hydraulic radius", in.E_HydRad);
    // Rc scales each size, and its power 2.5 is a divisor in the cohesionless group, so 0 cannot
    // be used.
    if (!(*rc > 0)) {
        message = "The scour hole cannot be computed: the hydraulic radius " + quoted(in.E_HydRad) +
                  " is not above 0.";
        return std::nullopt;
    }
    const auto barrels = common::parse_number(in.eCBarrels);
    const double count = barrels && *barrels != 0.0 ? *barrels : 1.0;
    // Only the discharge is divided: 300 through 3 barrels becomes 100, while the area is already
    // that of one barrel.
    return Flow{*q / count, a.value_or(0.0), *rc};
}

// Rc alpha / divisor group^beta (t/t0)^theta for the three sizes; none when one has no finite value.
std::optional<std::array<double, 3>> sizes(double rc, double group, double divisor, bool cohesive)
{
    std::array<double, 3> out{};
    for (std::size_t i = 0; i < 3; ++i) {
        // The table's order, depth, width, length, is the order in which the caller reads the
        // array.
        const ScourCoefficient& c = kScourCoefficients[i];
        const double alpha = cohesive ? c.cohesive_alpha : c.cohesionless_alpha;
        const double beta = cohesive ? c.cohesive_beta : c.cohesionless_beta;
        const double theta = cohesive ? c.cohesive_theta : c.cohesionless_theta;
        const auto g = common::power(group, beta);
        const auto t = common::power(kScourTimeRatio, theta);
        const auto a = common::divide(alpha, divisor);
        if (!g || !t || !a) return std::nullopt;
        // Cohesionless depth with Rc = 1, group 4 and divisor 2: 2.27 / 2 x 4^0.39 x 0.0949^0.06 =
        // 1.135 x 1.717 x 0.868, about 1.69. One size that is not finite discards all three.
        const auto size = common::finite(rc * *a * *g * *t);
        if (!size) return std::nullopt;
        out[i] = *size;
    }
    return out;
}

}  // namespace

ScourResult scour_hole_size(const ScourInputs& in)
{
    ScourResult r;
    // The input texts are copied first, so the branches change only those that get a default or a
    // limit.
    r.plindex = in.plindex;
    r.D16 = in.D16;
    r.D84 = in.D84;
    r.cohesive = in.Bed_Matl == kClayBed;
    r.grain_sizes_enabled = !r.cohesive;
    r.plindex_enabled = r.cohesive;
    const common::UnitConstants& units = common::unit_constants_for(in.UnitSystem);

    std::optional<std::array<double, 3>> result;
    if (r.cohesive) {
        const auto typed = common::parse_number(in.plindex);
        if (!typed) {
            r.plindex = leave_plindex(in.plindex);
            r.status = ScourStatus::DefaultWritten;
            r.message = "The plasticity index was empty and is now " + r.plindex +
                        ". Press Determine Scour Hole Size again to size the scour hole.";
            return r;
        }
        double pi = *typed;
        // The lower limit goes into the text as well as the number, so the index shown is the one
        // used: 3 becomes 5.0.
        if (pi < 5.0) {
            r.plindex = "5.0";
            pi = 5.0;
        }
        // The angle is in degrees until the last factor. An index of 5 gives 38.65 degrees, a
        // tangent of about 0.80 and a critical shear of about 0.034.
        const auto tangent = common::tangent((30.0 + 1.73 * pi) * kPi / 180.0);
        std::string message;
        const auto flow = read_flow(in, true, message);
        if (!flow) {
            r.message = message;
            return r;
        }
        const auto v = common::divide(flow->q, flow->a);
        // Without a tangent the shear is 0, which leaves the group without a value and leads to
        // the general message below.
        const double tau = tangent ? kCriticalShearFactor * *tangent : 0.0;
        // The density and shear constants are in foot units, so the velocity is converted to feet.
        // Rc is not, which keeps the sizes in the project's unit.
        const auto group = v ? common::divide(kWaterDensity * (*v * units.FeetPerLengthUnit) *
                                                  (*v * units.FeetPerLengthUnit),
                                              tau)
                             : std::nullopt;
        if (group) result = sizes(flow->rc, *group, 1.0, true);
    } else {
        // One default is written per run, D16 first; when both are empty, D84 gets its default on
        // the next run.
        if (in.D16.empty() || in.D84.empty()) {
            r.D16 = leave_D16(in.D16, in.UnitSystem);
            if (in.D16.empty()) {
                r.message = "D16 was empty and is now " + r.D16 + ".";
            } else {
                r.D84 = leave_D84(in.D84, in.UnitSystem);
                r.message = "D84 was empty and is now " + r.D84 + ".";
            }
            r.message += " Press Determine Scour Hole Size again to size the scour hole.";
            r.status = ScourStatus::DefaultWritten;
            return r;
        }
        const auto d16 = common::parse_number(in.D16);
        const auto d84 = common::parse_number(in.D84);
        if (!d16 || !d84) {
            r.message = "The scour hole cannot be computed: D16 " + quoted(in.D16) + " and D84 " + quoted(in.D84) +
                        " must be numbers.";
            return r;
        }
        // Equal sizes are refused too, so with positive sizes the gradation is above 1.
        if (*d16 >= *d84) {
            r.status = ScourStatus::Refused;
            r.message = std::string(kGradationMessage);
            return r;
        }
        std::string message;
        const auto flow = read_flow(in, false, message);
        if (!flow) {
            r.message = message;
            return r;
        }
        // D84 = 16 and D16 = 2 give sigma = 8 and a divisor of 2, which halves each size.
        const auto sigma = common::divide(*d84, *d16);
        const auto cube_root = sigma ? common::power(*sigma, 1.0 / 3.0) : std::nullopt;
        // The discharge group Q / (g^0.5 Rc^2.5): dimensionless in either unit system.
        const auto root_g = common::square_root(units.Gravity);
        const auto rc_power = common::power(flow->rc, 2.5);
        const auto group = root_g && rc_power ? common::divide(flow->q, *root_g * *rc_power) : std::nullopt;
        if (cube_root && group) result = sizes(flow->rc, *group, *cube_root, false);
    }
    // Reached when the inputs could be read but the arithmetic gave no finite value. The index
    // quoted is the one used, after its lower limit.
    if (!result) {
        r.message = "The scour hole cannot be computed from the flow of the level shown (discharge " +
                    quoted(in.E_Discharge) + (r.cohesive ? ", flow area " + quoted(in.E_Area) : std::string()) +
                    ", hydraulic radius " + quoted(in.E_HydRad) + ") and the bed's " +
                    (r.cohesive ? "plasticity index " + quoted(r.plindex)
                                : "D16 " + quoted(in.D16) + " and D84 " + quoted(in.D84)) +
                    ".";
        return r;
    }
    r.status = ScourStatus::Computed;
    r.txt_D = common::format_fixed((*result)[0], 2);
    r.txt_W = common::format_fixed((*result)[1], 2);
    r.txt_L = common::format_fixed((*result)[2], 2);
    // Taken from the length before rounding, so it can differ in the last digit from 0.4 times the
    // text shown.
    r.txtLocation = common::format_fixed(0.4 * (*result)[2], 2);
    return r;
}

}  // namespace energy
