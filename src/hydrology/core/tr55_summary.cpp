/*
 * Reads the ticked land-use groups of a culvert record into text lines and reduces them to a total
 * area and an area-weighted mean curve number. rcn_summary runs the two steps in order:
 * rcn_summary_lines collects the lines, then total_rcn_summary fills their blanks in place and
 * writes both totals into the same struct. Values stay text throughout and are parsed only while
 * they are summed.
 */
#include "hydrology/core/tr55_summary.h"

#include "common/checked_math.h"
#include "common/number_text.h"
#include "hydrology/core/land_use.h"

#include <array>

namespace hydrology {
namespace {

// The summary lists other agricultural lands before arid rangelands.
constexpr std::array kSummaryOrder{LandUseGroup::Urban, LandUseGroup::CultivatedA, LandUseGroup::CultivatedB,
                                   LandUseGroup::OtherAgricultural, LandUseGroup::AridRangeland};

bool ticked(const std::map<std::string, std::string>& record, const LandUseMember& m)
{
    // A record without the check column counts as unticked, the same as one whose column holds no
    // tick.
    const auto it = record.find(std::string(m.check_column));
    return it != record.end() && is_ticked(it->second);
}

}  // namespace

bool any_land_use_ticked(const std::map<std::string, std::string>& record)
{
    for (const auto& m : land_use_members())
        if (ticked(record, m)) return true;
    return false;
}

std::vector<RcnSummaryLine> rcn_summary_lines(const std::map<std::string, std::string>& record)
{
    std::vector<RcnSummaryLine> lines;
    for (LandUseGroup group : kSummaryOrder) {
        const LandUseMember& m = land_use_member(group);
        if (!ticked(record, m)) continue;
        const LandUseSheet sheet = open_land_use_sheet(m, record);
        const auto rows = member_rows(m);
        for (int k = 0; k < m.row_count; ++k) {
            for (int s = 0; s < 4; ++s) {
                const std::string& area = sheet.areas[std::size_t(k)][std::size_t(s)];
                // Only an empty area drops the cell; an area of "0" still gives a line, which then
                // weighs nothing in the mean.
                if (!has_cell(m, k, s) || area.empty()) continue;
                lines.push_back({std::string(rows[std::size_t(k)].summary), std::string(kSoilGroups[std::size_t(s)]),
                                 sheet.curve_numbers[std::size_t(k)][std::size_t(s)], area});
            }
        }
    }
    return lines;
}

void total_rcn_summary(RcnSummary& summary)
{
    double total_area = 0, weighted = 0;
    for (auto& line : summary.lines) {
        if (line.area.empty()) line.area = "0";
        if (line.rcn.empty()) line.rcn = "0";
        // Text that is no number adds 0 to the sums but stays in the line as it was.
        const double a = common::parse_number(line.area).value_or(0.0);
        total_area += a;
        weighted += common::parse_number(line.rcn).value_or(0.0) * a;
    }
    // Areas 10 and 30 with curve numbers 98 and 74 give (980 + 2220) / 40 = 80.
    const auto mean = common::divide(weighted, total_area);
    if (total_area == 0 || !mean) {
        summary.total_area = summary.weighted_rcn = "0.0";
        return;
    }
    summary.total_area = common::shortest_text(total_area);
    summary.weighted_rcn = common::shortest_text(common::round_half_even(*mean, 0));
}

RcnSummary rcn_summary(const std::map<std::string, std::string>& record)
{
    RcnSummary summary;
    summary.lines = rcn_summary_lines(record);
    total_rcn_summary(summary);
    return summary;
}

}  // namespace hydrology
