#include "hydrology/core/flow_tab_rules.h"

#include "common/number_text.h"
#include "common/unit_constants.h"
#include "hydrology/core/storms.h"

#include <array>

namespace hydrology {
namespace {

using C = input::CulvertColumn;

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

MethodChange method_change(const input::CulvertRecord& r, std::string_view chosen)
{
    const std::string& stored = r[C::DISCHARGEVAL];
    if (stored == chosen) return {};
    MethodChange change{true, {}};
    if (computing(stored) && (chosen == "INP" || computing(chosen)))
        change.question = kClearComputedQuestion;
    else if (computing(chosen) &&
             (typed_discharge(r[C::DESIGNDISCHARGE]) || typed_discharge(r[C::MAXQ]) || typed_discharge(r[C::CHECKQ])))
        change.question = kClearTypedQuestion;
    return change;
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

std::vector<std::string> pick_design_discharges(input::CulvertRecord& r)
{
    std::vector<std::string> emptied;
    const auto take = [&](int level, int storm) {
        const std::string& discharge = r[kDischargeColumns[std::size_t(storm)]];
        r[kLevelColumns[std::size_t(level)]] = discharge;
        if (discharge.empty()) emptied.push_back(level_name(level, storm));
    };
    if (const auto k = storm_index(r[C::DSTORMFREQ])) take(0, *k);
    if (const auto k = storm_index(r[C::MSTORMFREQ])) take(1, *k);
    take(2, 0);
    return emptied;
}

FrequencyPick pick_frequency(input::CulvertRecord& r, int level, int storm)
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
           " left empty.";
}

bool computed_tc_shown(const input::CulvertRecord& r)
{
    return !r[C::TCOPTIONSTR].empty() && computing(r[C::DISCHARGEVAL]);
}

}  // namespace hydrology
