#pragma once

// The curve-number summary of a TR-55 culvert: one line for every land-use
// row and soil group that has an area in a ticked group, and the totals of
// the lines. The summary window shows them; the curve-number report prints
// the same lines and totals.

#include <map>
#include <string>
#include <vector>

namespace hydrology {

struct RcnSummaryLine {
    std::string cover;  // "Cover Description and Hydrologic Condition"
    std::string hsg;    // "A" to "D"
    std::string rcn;    // the row's curve number for the soil group ("0" where it was empty)
    std::string area;   // the area as the land-use window shows it ("10.00")
};

struct RcnSummary {
    std::vector<RcnSummaryLine> lines;
    std::string total_area;    // TotalAREA: general number text; "0.0" when the total is 0
    std::string weighted_rcn;  // wt_RCN: whole number, halves to even; "0.0" when the total area is 0
};

inline constexpr const char* kNoRcnAreasMessage = "No RCN Areas Selected!";

// Whether any of the five land-use groups is ticked in the record.
bool any_land_use_ticked(const std::map<std::string, std::string>& record);

// The lines of the ticked groups, in the order urban, cultivated (A),
// cultivated (B), other agricultural lands, arid rangelands; rows ascending,
// soil groups A to D. Each group is read as its window would open it.
std::vector<RcnSummaryLine> rcn_summary_lines(const std::map<std::string, std::string>& record);

// total_rcn_summary: replaces an empty area or curve number of a line by "0"
// and totals every line.
void total_rcn_summary(RcnSummary& summary);

// Lines and totals together.
RcnSummary rcn_summary(const std::map<std::string, std::string>& record);

}  // namespace hydrology
