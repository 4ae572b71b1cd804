/*
 * Changes a culvert record when an option is chosen and tests its texts when a field is left, a
 * culvert is saved or a solve starts. Nothing is kept between calls: the values stay texts and are
 * parsed anew in each check. The choose functions compare the code with the stored one before they
 * reset anything, so a repeat is told from a real change. A check returns one warning, at the
 * first rule that fails, or nothing.
 */
#include "input/core/roadway_rules.h"

#include "common/number_text.h"
#include "common/unit_constants.h"
#include "culvert/core/culvert_number.h"
#include "culvert/core/new_culvert.h"
#include "culvert/core/road_profile_minimum.h"

namespace input {

using culvert::CulvertColumn;
using culvert::CulvertRecord;
using culvert::IrregularChannel;
using culvert::Min_Road_El;
using culvert::RoadProfileStatus;
using culvert::RoadwayProfile;
using culvert::clear_flow_data;
using culvert::kNumberInUseTail;
using culvert::reset_tailwater_fields;

namespace {

using C = CulvertColumn;

// Empty for a text that is not a number. The checks made on leaving a field let that pass;
// check_before_save refuses it where it needs the value.
std::optional<double> number(std::string_view text) { return common::parse_number(text); }

FieldWarning warning(std::string_view text, std::string focus = {}, CulvertTab tab = CulvertTab::None,
                     MessageIcon icon = MessageIcon::Warning)
{
    return FieldWarning{std::string(text), std::move(focus), tab, icon};
}

}  // namespace

std::string_view channel_frame_caption(std::string_view code)
{
    if (code == "REC") return "Rectangular";
    if (code == "TRI") return "Triangular";
    if (code == "TRA") return "Trapezoidal";
    if (code == "TWE") return "Constant Tailwater Elevation";
    return {};
}

bool choose_roadway_option(CulvertRecord& r, RoadwayProfile& profile, std::string_view code)
{
    if (r[C::RWOPTIONVAL] == code) return false;
    r[C::RWOPTIONVAL] = std::string(code);
    if (code == "CRE") {
        profile = RoadwayProfile{};
        // The profile object and the two buffer texts are separate, so emptying one alone would
        // leave old contents in the other.
        r[C::XROADBUFSTR].clear();
        r[C::ROADELBUFSTR].clear();
    } else if (code == "RWP") {
        r[C::ROADELMIN] = "0.0";
        r[C::ROAD_L] = "0.0";
    }
    return true;
}

// The early return spares typed data: a second "IRR" on an "IRR" record would otherwise empty its
// channel points.
bool choose_tailwater_type(CulvertRecord& r, IrregularChannel& channel, std::array<std::string, 3>& discharges,
                           std::string_view code)
{
    if (r[C::TWOPTIONVAL] == code) return false;
    r[C::TWOPTIONVAL] = std::string(code);
    reset_tailwater_fields(r, code == "TRI" || code == "TRA");
    channel = IrregularChannel{};
    discharges = {"0.0", "0.0", "0.0"};
    if (code == "TRC") discharges = {r[C::DESIGNDISCHARGE], r[C::MAXQ], r[C::CHECKQ]};
    return true;
}

// An empty result is not the same as five false values: it tells the caller to leave the boxes as
// they are.
std::optional<TailwaterFieldStates> tailwater_field_states(std::string_view code)
{
    if (code == "REC") return TailwaterFieldStates{true, false, true, true, false};
    if (code == "TRI") return TailwaterFieldStates{false, true, true, true, false};
    if (code == "TRA") return TailwaterFieldStates{true, true, true, true, false};
    if (code == "TWE") return TailwaterFieldStates{false, false, false, true, true};
    return std::nullopt;
}

bool choose_discharge_method(CulvertRecord& r, std::string_view code)
{
    if (r[C::DISCHARGEVAL] == code) return false;
    r[C::DISCHARGEVAL] = std::string(code);
    clear_flow_data(r);
    return true;
}

RuleWarning check_channel_invert(std::string_view invert, const CulvertRecord& r, std::string_view unit_system)
{
    const auto value = number(invert), outlet = number(r[C::OUT_ELEV]), rise = number(r[C::C_DIARISE]);
    if (!value || !outlet || !rise) return std::nullopt;
    const bool english = common::is_english(unit_system);
    // The rise is in inches or millimetres and the elevation in feet or metres, so the rise is
    // converted before the sum. At 12 inches per foot, an outlet of 100 ft and a rise of 24 in
    // give a crown of 102 ft: an invert of 102 passes, 102.5 warns.
    const double crown = *outlet + *rise / common::unit_constants_for(unit_system).SizeUnitsPerLength;
    if (!(*value > crown)) return std::nullopt;
    const char* length = english ? " ft" : " m";
    return warning(std::string(kInvertTooHigh) + "\n\nIt stands above the crown of culvert # 1 at its outlet, " +
                   common::format_fixed(crown, 2) + length + " (Outlet Elevation " + r[C::OUT_ELEV] + length +
                   " plus Dia./Rise " + r[C::C_DIARISE] + (english ? " in" : " mm") + ").");
}

RuleWarning check_tailwater_elevation(std::string_view invert, std::string_view tailwater)
{
    const auto inv = number(invert), tw = number(tailwater);
    if (inv && tw && *inv > *tw) return warning(kTailwaterBelowInvert);
    return std::nullopt;
}

RuleWarning check_station_increases(std::string_view previous, std::string_view station)
{
    const auto before = number(previous), here = number(station);
    if (before && here && *before >= *here) return warning(kDistancesIncrease);
    return std::nullopt;
}

// An emptied box gets "0.0" and warns in the same call. A mistyped width passes here and is
// refused on saving a "REC" or "TRA" channel.
RuleWarning bottom_width_on_leave(std::string& width)
{
    if (width.empty()) width = "0.0";
    const auto w = number(width);
    if (w && *w == 0.0) return warning(kBottomWidthMissing);
    return std::nullopt;
}

// The value is compared as a number, so "0.00" becomes "2.0" too, while a mistyped text comes back
// unchanged.
std::string side_slope_on_leave(std::string_view slope)
{
    if (slope.empty()) return "2.0";
    const auto s = number(slope);
    return s && *s == 0.0 ? "2.0" : std::string(slope);
}

std::string weir_coefficient_on_leave(std::string_view coefficient)
{
    return coefficient.empty() ? "0.0" : std::string(coefficient);
}

std::string channel_invert_on_enter(std::string_view invert, std::string_view culvert1_outlet)
{
    // An empty box or a 0 in any spelling is no bottom typed (the solve reads it so);
    // any other text, a mistyped one too, is the engineer's and stays.
    const auto value = common::parse_number(invert);
    if (is_blank(invert) || (value && *value == 0)) return std::string(culvert1_outlet);
    return std::string(invert);
}

// The blank tests must come before the comparison: a blank discharge does not parse either and
// would be reported as a maximum below the design discharge.
RuleWarning check_before_save(const CulvertRecord& r)
{
    if (is_blank(r[C::CULVERT_NUMBER]))
        return warning(kNumberBlankOnSave, "Culvert_Number", CulvertTab::CulvertData, MessageIcon::None);
    // An empty discharge box (emptied, and saved before it was left) is named, not compared.
    if (is_blank(r[C::DESIGNDISCHARGE])) return warning(kDesignDischargeEmpty, "DesignDischarge", CulvertTab::FlowData);
    if (is_blank(r[C::MAXQ])) return warning(kMaxDischargeEmpty, "MaxQ", CulvertTab::FlowData);
    const auto design = number(r[C::DESIGNDISCHARGE]), max = number(r[C::MAXQ]);
    // Equal discharges pass: 50 against 50 saves, 50 against 40 does not.
    if (!design || !max || *design > *max) return warning(kMaxBelowDesign, "MaxQ", CulvertTab::FlowData);
    const std::string& tw = r[C::TWOPTIONVAL];
    if (tw == "REC" || tw == "TRA") {
        const auto width = number(r[C::BW_RTTR]);
        if (!width || *width == 0.0) return warning(kBottomWidthMissing, "BW_RTTR", CulvertTab::RoadwayTailwater);
    }
    return std::nullopt;
}

// The caller looks for the clash and passes it in; on_save only selects the wording and icon for a
// blank number.
RuleWarning check_culvert_number(std::string_view number_text, std::string_view existing, bool on_save)
{
    if (is_blank(number_text))
        return on_save ? warning(kNumberBlankOnSave, "Culvert_Number", CulvertTab::CulvertData, MessageIcon::None)
                       : warning(kNumberBlankOnStation, "Culvert_Number", CulvertTab::CulvertData,
                                 MessageIcon::Information);
    if (!existing.empty())
        return warning(std::string(existing) + std::string(kNumberInUseTail), "Culvert_Number",
                       CulvertTab::CulvertData);
    return std::nullopt;
}

RuleWarning check_roadway_for_solve(const CulvertRecord& r, const RoadwayProfile& profile)
{
    if (r[C::RWOPTIONVAL] != "RWP") return std::nullopt;
    // Only this status stops the solve here; whatever else the search reports counts as passed.
    if (Min_Road_El(profile, r[C::ROAD_WIDTH]).status != RoadProfileStatus::NoCompletePoint) return std::nullopt;
    return warning(kProfileWithoutPoint, control_name("Xroad", 0), CulvertTab::RoadwayTailwater);
}

}  // namespace input
