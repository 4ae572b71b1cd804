/*
 * Computes the travel time of one segment from the window's box texts and answers with the texts
 * to write back, without changing the boxes itself. click_tr55_segment picks the constants by unit
 * system and the formula by segment number; failures go through untick, except for the elevation
 * check of shallow segments. The caller applies the writes before total_tc_text can add the new
 * times. The remaining functions bound the total, choose the Tc left on closing and check the
 * texts before they are saved.
 */
#include "hydrology/core/tr55_travel_time.h"

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/text_map.h"
#include "common/unit_constants.h"
#include "hydrology/core/tc_segment.h"
#include "hydrology/core/tr55_tc_layout.h"

namespace hydrology {
namespace {

// The n values are text because the chosen one goes into RC_value exactly as written here, so
// "0.40" keeps its last zero.
constexpr std::array<SheetFlowRoughness, 19> kSheetFlowRoughness{{
    {"Smooth asphalt", "0.011"},
    {"Smooth concrete", "0.012"},
    {"Ordinary concrete lining", "0.013"},
    {"Good wood", "0.014"},
    {"Brick with cement mortar", "0.014"},
    {"Vitrified clay", "0.015"},
    {"Cast iron", "0.015"},
    {"Cement rubble surface", "0.024"},
    {"Corrugated metal pipe", "0.024"},
    {"Fallow (no residue)", "0.05"},
    {"Cultivated soils Residue cover <= 20%", "0.06"},
    {"Cultivated soils Residue cover > 20%", "0.17"},
    {"Cultivated soils Range (natural)", "0.13"},
    {"Grass Short grass prairie", "0.15"},
    {"Grass Dense grasses", "0.24"},
    {"Grass Bermuda grass", "0.41"},
    {"Woods* - Light underbrush", "0.40"},
    {"Woods* - Dense underbrush", "0.80"},
    {"Range (Natural)", "0.13"},
}};

struct Tr55Constants {
    double sheet_c;         // Tt = C (n L)^0.8 / (P2^0.5 s^0.4)
    double sheet_limit;     // longest sheet flow, ft or m
    double unpaved, paved;  // V = k s^0.5
    double manning_k;
};
// Lengths are in feet with this set and in metres with the next; a length, its limit and its
// velocity factor must come from the same set.
constexpr Tr55Constants kEnglish{0.007, 100, 16.1345, 20.3282, 1.486};
constexpr Tr55Constants kMetric{0.091264, 30, 4.9179, 6.19611, 1};

constexpr const char* kDataError = "Data Error! Check for Zero data values!";

using common::text_or_empty;

// An absent box and one that holds no number both give no value, so callers have a single test to
// make.
std::optional<double> number(const std::map<std::string, std::string>& boxes, const std::string& name)
{
    return common::parse_number(text_or_empty(boxes, name));
}

std::string reset_text(int segment) { return segment == 2 || segment == 3 ? "0" : "0.0"; }

// The result is taken by value with the writes made so far, so a slope or RC_value worked out
// before the failure still reaches its box; only the travel time is put back to zero.
Tr55SegmentResult untick(int segment, Tr55SegmentResult result, std::string_view message,
                         std::string_view title = {})
{
    result.ticked = false;
    result.message = std::string(message);
    result.title = std::string(title);
    result.writes[std::string(kTr55TravelTimeBoxes[std::size_t(segment - 1)])] = reset_text(segment);
    return result;
}

// L / V / 3600, rounded to three decimals; none where it has no value.
std::optional<double> travel_hours(double length, double velocity)
{
    const auto seconds = common::divide(length, velocity);
    if (!seconds) return std::nullopt;
    return common::round_half_even(*seconds / 3600.0, 3);
}

// The checks run in order and the first failure decides the message. As an example in English
// units, 100 ft of smooth asphalt (n 0.011) falling 1 ft with 4 in of rain gives 0.007 * 1.1^0.8 /
// (4^0.5 * 0.01^0.4) = 0.00755 / 0.317, shown as 0.024 h.
Tr55SegmentResult sheet_flow(const std::map<std::string, std::string>& boxes, const Tr55Constants& k,
                             bool english, const std::string& county)
{
    Tr55SegmentResult r;
    const std::string dist = text_or_empty(boxes, "flow_dist1");
    if (dist.empty()) return untick(1, r, "Compute Error!  Flow Dist is zero", kErrorTitle);
    const auto L = common::parse_number(dist);
    if (!L) return untick(1, r, kDataError);
    // A distance equal to the limit is still accepted.
    if (*L > k.sheet_limit)
        return untick(1, r, english ? "Compute Error!  Flow Dist cannot exceed 100'"
                                    : "Compute Error!  Flow Dist cannot exceed 30 M'", kErrorTitle);
    const auto upper = number(boxes, "ue1"), lower = number(boxes, "le1");
    if (!upper || !lower) return untick(1, r, kDataError);
    if (*lower >= *upper) return untick(1, r, kUpperBelowLower, kErrorTitle);
    const auto s = common::divide(*upper - *lower, *L);
    if (!s) return untick(1, r, kDataError);

    const auto n_text = lookup_sheet_roughness(text_or_empty(boxes, "surf_desc"));
    // This is written before the description is judged, so an unknown description empties the box
    // instead of leaving the n of an earlier choice beside it.
    r.writes["RC_value"] = n_text ? std::string(*n_text) : std::string();
    if (!n_text) return untick(1, r, "Select a surface description from the list");

    const std::string rain = text_or_empty(boxes, "I_2Yr");
    // An empty rainfall box gets its own message, which offers other ways to go on; text that is
    // no number gets the general data error below.
    if (rain.empty())
        return untick(1, r, "There is no 2-year 24-hour rainfall depth for " + (county.empty() ? "the project" : county) +
                                ": sheet flow cannot be computed without it. Type the whole Tc in INPUT Tc on "
                                "the flow-data tab instead, or type the Design, Maximum and Check Discharges "
                                "there.");
    const auto p2 = common::parse_number(rain);
    // Dereferenced without a test because every n text in the table is a number.
    const double n = *common::parse_number(*n_text);
    if (!p2) return untick(1, r, kDataError);
    const auto top = common::power(n * *L, 0.8);
    const auto root_p = common::power(*p2, 0.5), slope_term = common::power(*s, 0.4);
    if (!top || !root_p || !slope_term) return untick(1, r, kDataError);
    const auto tt = common::divide(k.sheet_c * *top, *root_p * *slope_term);
    if (!tt) return untick(1, r, kDataError);
    // The slope is shown unrounded here, while the shallow and channel segments show four
    // decimals. In all of them the time is computed from the unrounded slope.
    r.writes["slope_1"] = common::shortest_text(*s);
    r.writes["txtTC1"] = common::format_fixed(common::round_half_even(*tt, 3), 3);
    return r;
}

Tr55SegmentResult shallow_flow(int segment, const std::map<std::string, std::string>& boxes, const Tr55Constants& k)
{
    Tr55SegmentResult r;
    const std::string n = std::to_string(segment);
    const auto upper = number(boxes, "ue" + n), lower = number(boxes, "le" + n), L = number(boxes, "flow_dist" + n);
    if (!upper || !lower || !L) return untick(segment, r, kDataError);
    if (*upper <= *lower) {
        // The segment stays ticked and keeps its time, as it always has.
        r.message = kUpperBelowLower;
        // No writes have been made at this point, so the slope and time boxes are left as they
        // were.
        r.title = kErrorTitle;
        return r;
    }
    const auto s = common::divide(*upper - *lower, *L);
    // Only the exact text "Unpaved" selects the unpaved factor; anything else, an empty box
    // included, is computed as paved.
    const double factor = text_or_empty(boxes, "Surf_type" + n) == "Unpaved" ? k.unpaved : k.paved;
    const auto root = s ? common::square_root(*s) : std::nullopt;
    const auto tt = root ? travel_hours(*L, factor * *root) : std::nullopt;
    // A value in tt implies one in root, and that implies one in s, so this test also covers the
    // use of *s below.
    if (!tt || *tt < 0) return untick(segment, r, kDataError);
    r.writes["slope_" + n] = common::format_fixed(*s, 4);
    r.writes[std::string(kTr55TravelTimeBoxes[std::size_t(segment - 1)])] = common::format_fixed(*tt, 3);
    return r;
}

// The velocity comes from the depth when that is above zero, otherwise from the velocity box. In
// English units a depth of 1 ft, n 0.02 and slope 0.01 give 1.486 / 0.02 * 1 * 0.1 = 7.43 ft/s;
// over 1000 ft that is 134.6 s, shown as 0.037 h.
Tr55SegmentResult channel_flow(int segment, const std::map<std::string, std::string>& boxes, const Tr55Constants& k)
{
    Tr55SegmentResult r;
    const std::string n = std::to_string(segment);
    const auto upper = number(boxes, "ue" + n), lower = number(boxes, "le" + n), L = number(boxes, "flow_dist" + n);
    const std::string depth_text = text_or_empty(boxes, "d_flow" + n);
    // An empty depth counts as 0 and so selects the typed velocity, while a depth that is no
    // number fails the segment.
    const auto depth = depth_text.empty() ? std::optional<double>(0.0) : common::parse_number(depth_text);
    const auto manning = number(boxes, "gn" + n);
    // Manning's n must be a number even when a typed velocity makes it unnecessary for the result.
    if (!upper || !lower || !L || !depth || !manning) return untick(segment, r, kDataError);
    if (*L == 0) return untick(segment, r, kDistanceZero, kErrorTitle);
    if (*upper <= *lower) return untick(segment, r, kUpperBelowLower, kErrorTitle);
    const double s = (*upper - *lower) / *L;
    // Written before the velocity is known, so the slope shows even if the time cannot be
    // computed.
    r.writes["slope_" + n] = common::format_fixed(s, 4);
    std::optional<double> velocity;
    if (*depth > 0) {
        const auto radius_term = common::power(*depth, 2.0 / 3.0);
        const auto root = common::square_root(s);
        const auto k_over_n = common::divide(k.manning_k, *manning);
        if (radius_term && root && k_over_n) velocity = common::finite(*k_over_n * *radius_term * *root);
        // The velocity box is overwritten only by a computed value; a typed one is read in the
        // other branch and left as typed.
        if (velocity) r.writes["ch_vel" + n] = common::format_fixed(*velocity, 3);
    } else {
        velocity = number(boxes, "ch_vel" + n);
    }
    const auto tt = velocity ? travel_hours(*L, *velocity) : std::nullopt;
    // A negative typed velocity can give a negative time, which is refused like a missing one.
    if (!tt || *tt < 0) return untick(segment, r, kDataError);
    r.writes[std::string(kTr55TravelTimeBoxes[std::size_t(segment - 1)])] = common::format_fixed(*tt, 3);
    return r;
}

}  // namespace

const std::array<SheetFlowRoughness, 19>& sheet_flow_roughness() { return kSheetFlowRoughness; }

std::optional<std::string_view> lookup_sheet_roughness(std::string_view description)
{
    for (const auto& row : kSheetFlowRoughness)
        if (row.description == description) return row.n;
    return std::nullopt;
}

Tr55SegmentResult click_tr55_segment(int segment, bool ticked, const std::map<std::string, std::string>& boxes,
                                     const std::string& unit_system, const std::string& county)
{
    // Any other number would index outside the travel-time boxes; it returns the default result,
    // ticked and with nothing to write.
    if (segment < 1 || segment > 5) return {};
    if (!ticked) {
        // Unticking resets the segment whatever its boxes hold.
        Tr55SegmentResult r;
        r.ticked = false;
        r.writes[std::string(kTr55TravelTimeBoxes[std::size_t(segment - 1)])] = reset_text(segment);
        return r;
    }
    const bool english = common::is_english(unit_system);
    const Tr55Constants& k = english ? kEnglish : kMetric;
    if (segment == 1) return sheet_flow(boxes, k, english, county);
    if (segment <= 3) return shallow_flow(segment, boxes, k);
    return channel_flow(segment, boxes, k);
}

// The times are added as shown, so the total agrees with the boxes: 0.024, 0.172 and 0.037 give
// "0.233". One text that is no number withholds the whole total rather than giving a partial sum.
std::optional<std::string> total_tc_text(const std::map<std::string, std::string>& boxes)
{
    double total = 0;
    for (auto name : kTr55TravelTimeBoxes) {
        const std::string text = text_or_empty(boxes, name);
        if (text.empty()) continue;
        const auto value = common::parse_number(text);
        if (!value) return std::nullopt;
        total += *value;
    }
    return common::format_fixed(total, 3);
}

// A total that is empty or no number counts as 0 and so becomes "0.1". "0.050" also gives "0.1",
// "12.000" gives "10.0", and "0.233" is returned with its own text.
std::string limit_saved_tc(const std::string& total)
{
    const double t = common::parse_number(total).value_or(0.0);
    if (t < 0.1) return "0.1";
    if (t > 10) return "10.0";
    return total;
}

std::optional<std::string> closing_tc(const std::string& total, const std::string& culvert_tc)
{
    // The culvert's own Tc is looked at first, so a time of 0.1 h or more there wins over whatever
    // the total holds.
    if (const auto typed = common::parse_number(culvert_tc); typed && *typed >= 0.1) return std::nullopt;
    if (total.empty()) return "0.1";
    // A total that is not empty yet is no number leaves the culvert's Tc alone, unlike in
    // limit_saved_tc.
    const auto t = common::parse_number(total);
    if (t && *t < 0.1) return "0.1";
    return std::nullopt;
}

// The first problem found is returned, travel times before descriptions, so the user may meet
// several in turn.
std::string tr55_save_problem(const std::map<std::string, std::string>& boxes)
{
    for (std::size_t i = 0; i < kTr55TravelTimeBoxes.size(); ++i) {
        const std::string text = text_or_empty(boxes, kTr55TravelTimeBoxes[i]);
        if (!text.empty() && !common::is_number(text))
            return "The travel time of segment " + std::to_string(i + 1) + " (\"" + text +
                   "\") is not a number. Untick the segment and tick it again.";
    }
    // The record joins the boxes with commas, so one inside a description would shift every field
    // after it when the text is split again.
    for (auto name : {"surf_desc", "Surf_type2", "Surf_type3"})
        if (text_or_empty(boxes, name).find(',') != std::string::npos)
            return "The description \"" + text_or_empty(boxes, name) + "\" may not hold a comma.";
    return {};
}

}  // namespace hydrology
