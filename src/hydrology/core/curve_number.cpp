#include "hydrology/core/curve_number.h"

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/unit_constants.h"
#include "hydrology/core/land_use.h"

#include <optional>

namespace hydrology {
namespace {

// The number in a column; 0 when empty; none when it holds something else.
std::optional<double> column_number(const std::map<std::string, std::string>& record, std::string_view column)
{
    const auto it = record.find(std::string(column));
    if (it == record.end() || it->second.empty()) return 0.0;
    return common::parse_number(it->second);
}

}  // namespace

CompositeCurveNumber compute_composite_curve_number(const std::map<std::string, std::string>& record,
                                                    const std::string& unit_system)
{
    CompositeCurveNumber result;
    double total_area = 0, weighted = 0;
    for (const LandUseMember& m : land_use_members()) {
        const auto area = column_number(record, m.area_column);
        const auto cn = column_number(record, m.rcn_column);
        if (!area || !cn) {
            result.outcome = common::Outcome::failure(
                "The " + std::string(area ? "curve number" : "area") + " of the " + std::string(m.name) +
                " is not a number. Open " + std::string(m.tab_caption) + " and save it again.");
            return result;
        }
        total_area += *area;
        weighted += *cn * *area;
    }
    const auto mean = common::divide(weighted, total_area);
    if (total_area == 0 || !mean) {
        result.rcn = result.drain_area = "0.0";
        return result;
    }
    const double per_unit = common::is_english(unit_system) ? 640.0 : 100.0;
    result.rcn = common::shortest_text(common::round_half_even(*mean, 0));
    result.drain_area = common::shortest_text(common::round_half_even(total_area / per_unit, 3));
    return result;
}

}  // namespace hydrology
