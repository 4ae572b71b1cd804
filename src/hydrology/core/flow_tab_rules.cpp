#include "hydrology/core/flow_tab_rules.h"

#include "common/number_text.h"
#include "common/unit_constants.h"
#include "common/words.h"
#include "hydrology/core/land_use.h"
#include "hydrology/core/storms.h"

#include <array>

namespace hydrology {
namespace {

using C = culvert::CulvertColumn;

bool computing(std::string_view method) { return method == "CRM" || method == "CTR"; }

bool typed_discharge(const std::string& text)
{
    if (text.empty()) return false;
    const auto value = common::parse_number(text);
    return !value || *value != 0.0;
}

constexpr std::array<C, 3> kLevelColumns{C::DESIGNDISCHARGE, C::MAXQ, C::CHECKQ};
constexpr std::array<const char*, 3> kLevelNames{"Design Discharge", "Maximum Discharge", "Check Discharge"};

std::string level_name(int level, int storm)
{
    return std::string(kLevelNames[std::size_t(level)]) + " (" + std::to_string(kReturnPeriods[std::size_t(storm)]) +
           "-year storm)";
}

}  // namespace

MethodChange method_change(const culvert::CulvertRecord& r, std::string_view chosen)
{
    const std::string& stored = r[C::DISCHARGEVAL];
    if (stored == chosen) return {};
    MethodChange change{true, {}};
    if (computing(stored) && (chosen == "INP" || computing(chosen)))
        change.question = clear_computed_question(r);
    else if (computing(chosen) &&
             (typed_discharge(r[C::DESIGNDISCHARGE]) || typed_discharge(r[C::MAXQ]) || typed_discharge(r[C::CHECKQ])))
        change.question = kClearTypedQuestion;
    return change;
}

namespace {

bool holds_value(const std::string& text)
{
    const auto value = common::parse_number(text);
    return value ? *value != 0.0 : !text.empty();
}

bool differs_from(const std::string& text, double default_value)
{
    const auto value = common::parse_number(text);
    return value ? *value != default_value : !text.empty();
}

}  // namespace

std::string clear_computed_question(const culvert::CulvertRecord& r)
{
    const bool rational = r[C::DISCHARGEVAL] == "CRM";
    std::vector<std::string> typed;
    if (rational) {
        if (!r[C::AREABUFSTR1].empty() || !r[C::CBUFSTR1].empty() || holds_value(r[C::DRAIN_AREA]))
            typed.push_back("the drainage sub-areas with their C values");
    } else {
        std::vector<std::string> groups;
        for (const LandUseMember& m : land_use_members()) {
            const std::string* area = r.find(std::string(m.area_column));
            const std::string* buffer = r.find(std::string(m.buffer_column));
            const std::string* tick = r.find(std::string(m.check_column));
            if ((area && holds_value(*area)) || (buffer && !buffer->empty()) || (tick && *tick == "1"))
                groups.emplace_back(m.tab_caption);
        }
        if (!groups.empty()) typed.push_back("the land-use areas of " + common::listed(groups));
    }
    if (!r[C::TCSTR1].empty() || !r[C::TCSTR2].empty() || !r[C::TCOPTIONSTR].empty())
        typed.push_back("the time-of-concentration segments");
    if (differs_from(r[C::TC], rational ? 5.0 : 0.1))
        typed.push_back("the Tc (" + r[C::TC] + (rational ? " min)" : " hr)"));
    if (rational) {
        std::vector<std::string> factors;
        for (int k = 0; k < 3; ++k)
            if (differs_from(r[kFactorColumns[std::size_t(k)]], 1.0))
                factors.push_back(std::to_string(kReturnPeriods[std::size_t(k)]) + "-Yr " +
                                  r[kFactorColumns[std::size_t(k)]]);
        if (!factors.empty()) typed.push_back("the frequency factors Cf (" + common::listed(factors) + ")");
    } else if (holds_value(r[C::POND_AREA])) {
        typed.push_back("the pond area (" + r[C::POND_AREA] + " %)");
    }
    std::string text =
        "Changing the discharge method clears the computed values: the rainfall, the discharges of the six storms "
        "and the Design, Maximum and Check Discharges.";
    if (!typed.empty())
        text += std::string(" It also clears what was typed for ") + (rational ? "the Rational Method" : "TR-55") +
                ": " + common::listed(typed) + ".";
    return text + " Do you want to clear them? Y/N";
}

MethodDisplay method_display(std::string_view method, std::string_view unit_system)
{
    const bool english = common::is_english(unit_system);
    MethodDisplay d;
    if (method == "CRM") {
        d.rational_frame = d.area_frame = d.tc_frame = true;
        d.tc_caption = "Rainfall Intensity";
        d.factors_enabled = true;
        d.factors_label = "Absorption Coefficient - Cf";
        d.rainfall_label = "Rainfall Intensity";
        d.rainfall_unit = english ? "in/hr" : "mm/hr";
        d.area_unit = english ? "Ac" : "Ha";
        d.runoff_unit_visible = false;
        d.tc_unit = "min";
        d.total_label = "TOTAL CA";
    } else if (method == "CTR") {
        d.tr55_frame = d.area_frame = d.tc_frame = true;
        d.tc_caption = "Peak Discharge";
        d.factors_enabled = false;
        d.factors_label = "Runoff Depth";
        d.rainfall_label = "Rainfall Depth";
        d.rainfall_unit = english ? "in" : "mm";
        d.area_unit = english ? "sq mi" : "sq km";
        d.runoff_unit_visible = true;
        d.tc_unit = "Hr";
        d.total_label = "TOTAL RCN";
    }
    return d;
}

std::string bounded_tc(std::string_view method, std::string_view text)
{
    const auto tc = common::parse_number(text);
    if (method == "CRM") return !tc || *tc < 5.0 ? "5.0" : std::string(text);
    if (method == "CTR") {
        if (!tc || *tc < 0.1) return "0.1";
        if (*tc > 10.0) return "10.0";
    }
    return std::string(text);
}

std::string factor_on_leave(std::string_view text) { return common::format_fixed_text(text, 2); }

std::string discharge_on_leave(std::string_view method, std::string_view text)
{
    return text.empty() && !computing(method) ? "0.0" : std::string(text);
}

DesignPick pick_design_discharges(culvert::CulvertRecord& r)
{
    DesignPick pick;
    const auto take = [&](int level, int storm) {
        const std::string& discharge = r[kDischargeColumns[std::size_t(storm)]];
        r[kLevelColumns[std::size_t(level)]] = discharge;
        if (discharge.empty()) pick.emptied.push_back(level_name(level, storm));
    };
    for (int level : {0, 1}) {
        if (const auto k = storm_index(r[level == 0 ? C::DSTORMFREQ : C::MSTORMFREQ]))
            take(level, *k);
        else
            pick.unpicked.emplace_back(kLevelNames[std::size_t(level)]);
    }
    take(2, 0);
    return pick;
}

std::string design_pick_text(const DesignPick& pick)
{
    std::string text;
    if (!pick.emptied.empty()) text = emptied_discharges_text(pick.emptied);
    if (!pick.unpicked.empty()) {
        if (!text.empty()) text += " ";
        text += "The " + common::listed(pick.unpicked) + (pick.unpicked.size() == 1 ? " has" : " have") +
                " no storm frequency: pick it in the Storm Frequency list beside " +
                (pick.unpicked.size() == 1 ? "it" : "each") +
                " to take its discharge from the computed storms.";
    }
    return text;
}

FrequencyPick pick_frequency(culvert::CulvertRecord& r, int level, int storm)
{
    if (r[C::DISCHARGEVAL] == "INP" || level < 0 || level > 2 || storm < 0 || storm >= kStormCount) return {};
    const std::string& discharge = r[kDischargeColumns[std::size_t(storm)]];
    if (discharge == "0.0") return {FrequencyPick::Result::ComputeFirst, std::string(kComputeDischargeFirst)};
    const int from = level == 2 ? 0 : storm;
    const std::string& picked = r[kDischargeColumns[std::size_t(from)]];
    r[kLevelColumns[std::size_t(level)]] = picked;
    if (!picked.empty()) return {FrequencyPick::Result::Picked, {}};
    return {FrequencyPick::Result::NoDischarge, emptied_discharges_text({level_name(level, from)})};
}

std::string emptied_discharges_text(const std::vector<std::string>& emptied)
{
    std::string names;
    for (std::size_t i = 0; i < emptied.size(); ++i) {
        if (i > 0) names += i + 1 == emptied.size() ? " and the " : ", the ";
        names += emptied[i];
    }
    return "No rainfall, so no discharge, for the " + names + (emptied.size() == 1 ? ": it is" : ": they are") +
           " left empty. " + std::string(kTypeWhatRainfallLacks);
}

std::string missing_rainfall_note(std::string_view missing_message)
{
    if (missing_message.empty()) return {};
    return std::string(missing_message) + ". " + std::string(kTypeWhatRainfallLacks);
}

std::optional<TypedDischarge> typed_discharge(const culvert::CulvertRecord& r, int level)
{
    if (!computing(r[C::DISCHARGEVAL]) || level < 0 || level > 2) return std::nullopt;
    const auto box = common::parse_number(r[kLevelColumns[std::size_t(level)]]);
    if (!box || *box == 0.0) return std::nullopt;  // no discharge: nothing was typed over the method
    const std::optional<int> storm =
        level == 2 ? std::optional<int>(0) : storm_index(r[level == 0 ? C::DSTORMFREQ : C::MSTORMFREQ]);
    if (!storm) return TypedDischarge{};
    const std::string& computed = r[kDischargeColumns[std::size_t(*storm)]];
    // "0.0" is the row as cleared, before any computation: nothing computed yet.
    const auto value = computed == "0.0" ? std::nullopt : common::parse_number(computed);
    if (value && *value == *box) return std::nullopt;
    return TypedDischarge{storm, value ? computed : std::string()};
}

std::string typed_discharge_mark(const culvert::CulvertRecord& r, int level)
{
    const auto typed = typed_discharge(r, level);
    if (!typed) return {};
    if (!typed->storm) return "typed; its storm frequency is none of the computed storms";
    const std::string storm = std::to_string(kReturnPeriods[std::size_t(*typed->storm)]) + "-yr storm";
    if (typed->computed.empty()) return "typed; no " + storm + " discharge computed";
    return "typed; " + storm + " computed " + typed->computed;
}

bool computed_tc_shown(const culvert::CulvertRecord& r)
{
    return !r[C::TCOPTIONSTR].empty() && computing(r[C::DISCHARGEVAL]);
}

}  // namespace hydrology
