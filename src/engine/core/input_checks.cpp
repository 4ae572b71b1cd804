/*
 * Checks a culvert record's typed values for contradictions and returns the findings as message
 * text, leaving the record unchanged. One list of labelled elevation columns, built from the
 * culvert type and tailwater option, feeds both elevation checks, so a box added there is tested
 * by the two of them. Those checks measure against culvert 1's inlet invert and report nothing
 * when it is not a number. The refusals stop at their first finding, while the warnings are
 * collected for the whole list.
 */
#include "engine/core/input_checks.h"

#include <array>
#include <cmath>
#include <utility>

#include "common/number_text.h"
#include "common/unit_constants.h"
#include "engine/core/solve_context.h"
#include "engine/core/tailwater.h"

namespace engine {
namespace {

// The leading space lets the unit follow a quoted number directly. Elevations take this unit;
// depressions and rises take the smaller one below.
std::string unit_of_length(std::string_view unit_system) { return common::is_english(unit_system) ? " ft" : " m"; }
std::string unit_of_size(std::string_view unit_system) { return common::is_english(unit_system) ? " in" : " mm"; }

std::string culvert_row_name(int row) { return "Culvert # " + std::to_string(row + 1); }

// The text of a box as the message quotes it: as typed.
std::string quoted(const CulvertRecord& record, const std::string& column) { return column_text(record, column); }

constexpr const char* kInletColumn = "IN_ELEV";

}  // namespace

double farthest_elevation(std::string_view unit_system) { return common::is_english(unit_system) ? 1000.0 : 300.0; }
double placeholder_distance(std::string_view unit_system) { return common::is_english(unit_system) ? 50.0 : 15.0; }

// The order of the list matters: far_elevation_refusal names the first box that fails, so culvert
// inverts are reported ahead of tailwater boxes.
std::vector<ElevationBox> elevation_boxes(const CulvertRecord& record, int last_culvert)
{
    std::vector<ElevationBox> boxes;
    for (int i = 0; i <= last_culvert; ++i) {
        boxes.push_back({culvert_column("IN_ELEV", i), "Inlet Elevation of " + culvert_row_name(i)});
        boxes.push_back({culvert_column("OUT_ELEV", i), "Outlet Elevation of " + culvert_row_name(i)});
    }
    if (column_text(record, "CULVERT_TYPE") == "BBC") {
        boxes.push_back({"IN_ELEV_S2", "Inlet Elevation of Culvert # 1 B"});
        // An empty third length means a barrel of two segments, the same test
        // broken_back_bend_losses uses, so a leftover start of segment C is not checked.
        if (!column_text(record, "C_LENGTH_S3").empty())
            boxes.push_back({"IN_ELEV_S3", "Inlet Elevation of Culvert # 1 C"});
    }
    const std::string option = column_text(record, "TWOPTIONVAL");
    // "TWE" adds two boxes, the channel invert here and the constant tailwater elevation below.
    if (option == "REC" || option == "TRI" || option == "TRA" || option == "TWE")
        boxes.push_back({"INV_EL_RTTR", "Channel Invert Elevation"});
    if (option == "TWE") boxes.push_back({"TW_ELEVATION", "Tailwater Elevation"});
    if (option == "TRC") {
        boxes.push_back({"INV_KTR", "Channel Invert Elev. of the rating curve"});
        // A level without a discharge is not solved: its elevation is never read.
        constexpr std::array<std::pair<const char*, const char*>, 3> levels{
            {{"DESIGNTWEL", "Design"}, {"MAXTWEL", "Maximum"}, {"CHECKTWEL", "Check"}}};
        // The loop index is both the level number and the position in the array, so the entries
        // must stay in the order design, maximum, check.
        for (int level = 0; level < 3; ++level)
            if (level_discharge(record, level))
                boxes.push_back({levels[std::size_t(level)].first,
                                 std::string("TW Elevation of the ") + levels[std::size_t(level)].second +
                                     " discharge"});
    }
    return boxes;
}

std::optional<std::string> depression_refusal(const CulvertRecord& record, int last_culvert,
                                              std::string_view unit_system)
{
    for (int i = 0; i <= last_culvert; ++i) {
        const std::string depression_column = culvert_column("C_DEPRESSION", i);
        const std::string rise_column = culvert_column("C_DIARISE", i);
        const auto depression = column_number(record, depression_column);
        const auto rise = column_number(record, rise_column);
        // Equality is refused too: a depression of 48 in a rise of 48 leaves no opening, while
        // 47.9 passes. Both are typed in the same size unit, so no conversion is needed.
        if (!depression || !rise || *depression < *rise) continue;
        const std::string unit = unit_of_size(unit_system);
        return "No results computed.  Check your input for Culvert Depression of " + culvert_row_name(i) +
               ": the depression, " + quoted(record, depression_column) + unit +
               ", is not less than the barrel's Dia./Rise, " + quoted(record, rise_column) + unit +
               "; a depressed bed lies inside the barrel, below its crown.";
    }
    return std::nullopt;
}

std::optional<std::string> far_elevation_refusal(const CulvertRecord& record, int last_culvert,
                                                 std::string_view unit_system)
{
    const auto inlet = column_number(record, kInletColumn);
    // An infinite or NaN reference would make every difference fail the limit and put the blame on
    // another box.
    if (!inlet || !std::isfinite(*inlet)) return std::nullopt;
    const double limit = farthest_elevation(unit_system);
    const std::string unit = unit_of_length(unit_system);
    for (const ElevationBox& box : elevation_boxes(record, last_culvert)) {
        // Without this skip, an untyped channel invert of 0 under an inlet at 1,200 ft would count
        // as 1,200 ft away and refuse the solve.
        if (box.column == "INV_EL_RTTR" && !channel_invert_typed(column_text(record, box.column))) continue;
        const auto value = column_number(record, box.column);
        // A difference equal to the limit passes: with an inlet at 1,250 ft, an outlet at 250 is
        // accepted and one at 249 refused. An infinite or NaN value is refused as well.
        if (!value || (std::isfinite(*value) && std::fabs(*value - *inlet) <= limit)) continue;
        return "No results computed.  Check your input for " + box.name + ": " + quoted(record, box.column) + unit +
               " lies more than " + common::shortest_text(limit) + unit +
               " from the Inlet Elevation of Culvert # 1, " + quoted(record, kInletColumn) + unit +
               ", and cannot belong to this culvert.";
    }
    return std::nullopt;
}

std::vector<std::string> placeholder_elevation_warnings(const CulvertRecord& record, int last_culvert,
                                                        std::string_view unit_system)
{
    std::vector<std::string> warnings;
    const auto inlet = column_number(record, kInletColumn);
    // The distance is taken without sign, so an inlet at -60 ft counts like one at 60. Written as
    // a negated comparison, the test also returns early for NaN.
    if (!inlet || !(std::fabs(*inlet) > placeholder_distance(unit_system))) return warnings;
    for (const ElevationBox& box : elevation_boxes(record, last_culvert)) {
        if (box.column == "INV_EL_RTTR") continue;
        const auto value = column_number(record, box.column);
        // With an inlet at 640 ft, an outlet of 0 is within the 1,000 ft limit and gets only this
        // warning; with an inlet at 1,200 ft, far_elevation_refusal rejects the same 0.
        if (!value || *value != 0) continue;
        warnings.push_back(box.name + " reads " + quoted(record, box.column) + " while the Inlet Elevation of "
                           "Culvert # 1 stands at " + quoted(record, kInletColumn) + unit_of_length(unit_system) +
                           ": it is perhaps never typed; type its elevation");
    }
    return warnings;
}

}  // namespace engine
