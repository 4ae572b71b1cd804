#include "hydrology/core/flow_tab_rules.h"

#include "common/number_text.h"
#include "common/unit_constants.h"
#include "common/words.h"
#include "hydrology/core/land_use.h"
#include "hydrology/core/storms.h"

#include <algorithm>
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

std::string storm_name(int storm) { return std::to_string(kReturnPeriods[std::size_t(storm)]) + "-yr storm"; }

}  // namespace

MethodChange method_change(const culvert::CulvertRecord& r, std::string_view chosen)
{
    const std::string& stored = r[C::DISCHARGEVAL];
    if (stored == chosen) return {};
    MethodChange change;
    change.change = true;
    if (computing(stored) && (chosen == "INP" || computing(chosen)))
        change.question = clear_computed_question(r);
    else if (computing(chosen) &&
             (typed_discharge(r[C::DESIGNDISCHARGE]) || typed_discharge(r[C::MAXQ]) || typed_discharge(r[C::CHECKQ]))) {
        change.question = kClearTypedQuestion;
        change.no_keeps_typed = true;
    }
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

std::string discharge_on_leave(std::string_view text) { return text.empty() ? "0.0" : std::string(text); }

bool storm_figure_computed(std::string_view figure)
{
    return figure != "0.0" && common::parse_number(figure).has_value();
}

namespace {

std::string discharge_unit(std::string_view unit_system) { return common::is_english(unit_system) ? "cfs" : "cms"; }

std::string capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

LevelDischarge write_level_discharge(culvert::CulvertRecord& r, int level, int storm, bool typed)
{
    LevelDischarge out;
    out.level = level;
    out.storm = storm;
    std::string& box = r[kLevelColumns[std::size_t(level)]];
    const std::string& discharge = r[kDischargeColumns[std::size_t(storm)]];
    if (storm_figure_computed(discharge)) {
        if (typed && box != discharge) {
            out.kind = LevelDischarge::Kind::Replaced;
            out.typed = box;
        }
        box = discharge;
        out.figure = box;
        return out;
    }
    if (typed) {
        out.kind = LevelDischarge::Kind::Kept;
        out.typed = out.figure = box;
        return out;
    }
    out.kind = LevelDischarge::Kind::Zeroed;
    box = out.figure = "0.0";
    return out;
}

std::string level_discharges_text(const std::vector<LevelDischarge>& levels, std::string_view unit_system)
{
    using Kind = LevelDischarge::Kind;
    const std::string unit = discharge_unit(unit_system);
    const auto typed_of = [&](const LevelDischarge& l) {
        return "the typed " + l.typed + " " + unit + " of the " + kLevelNames[std::size_t(l.level)];
    };
    std::vector<std::string> sentences;
    std::vector<std::string> replaced;
    for (const LevelDischarge& l : levels) {
        if (l.kind != Kind::Replaced) continue;
        replaced.push_back(typed_of(l) + " was replaced by the " + storm_name(l.storm) + "'s " + l.figure);
    }
    if (!replaced.empty()) sentences.push_back(capitalised(common::listed(replaced)) + ".");
    std::vector<std::string> kept;
    std::vector<int> kept_storms;
    for (const LevelDischarge& l : levels) {
        if (l.kind != Kind::Kept) continue;
        kept.push_back(typed_of(l));
        if (std::find(kept_storms.begin(), kept_storms.end(), l.storm) == kept_storms.end())
            kept_storms.push_back(l.storm);
    }
    if (!kept.empty()) {
        std::sort(kept_storms.begin(), kept_storms.end());
        sentences.push_back("No rainfall, so no discharge, for the " + storm_list_text(kept_storms) +
                            (kept_storms.size() == 1 ? " storm: " : " storms: ") + common::listed(kept) +
                            (kept.size() == 1 ? " is" : " are") + " kept.");
    }
    std::vector<std::string> zeroed;
    for (const LevelDischarge& l : levels)
        if (l.kind == Kind::Zeroed) zeroed.push_back("the " + level_name(l.level, l.storm));
    if (!zeroed.empty())
        sentences.push_back("No rainfall, so no discharge, for " + common::listed(zeroed) +
                            (zeroed.size() == 1 ? ": it is" : ": they are") + " set to 0.0. " +
                            std::string(kTypeWhatRainfallLacks));
    std::string text;
    for (const std::string& s : sentences) text += (text.empty() ? "" : " ") + s;
    return text;
}

DesignPick pick_design_discharges(culvert::CulvertRecord& r, const culvert::CulvertRecord& before)
{
    DesignPick pick;
    const auto take = [&](int level, int storm) {
        pick.levels.push_back(write_level_discharge(r, level, storm, typed_discharge(before, level).has_value()));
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

std::string design_pick_text(const DesignPick& pick, std::string_view unit_system)
{
    std::string text = level_discharges_text(pick.levels, unit_system);
    if (!pick.unpicked.empty()) {
        if (!text.empty()) text += " ";
        text += "The " + common::listed(pick.unpicked) + (pick.unpicked.size() == 1 ? " has" : " have") +
                " no storm frequency: pick it in the Storm Frequency list beside " +
                (pick.unpicked.size() == 1 ? "it" : "each") +
                " to take its discharge from the computed storms.";
    }
    return text;
}

namespace {

// The typed figure an earlier pick replaced, back in the level's box.
FrequencyPick take_back(culvert::CulvertRecord& r, int level, int storm, const ReplacedTyping& replaced,
                        std::string_view unit_system)
{
    std::string& box = r[kLevelColumns[std::size_t(level)]];
    std::string text = "The typed " + replaced.typed + " " + discharge_unit(unit_system) + " of the " +
                       kLevelNames[std::size_t(level)];
    if (replaced.storm) text += ", entered for the " + storm_name(*replaced.storm) + ",";
    text += " is back in place of " + box + ".";
    if (replaced.storm != storm) text = "No discharge was computed for the " + storm_name(storm) + ". " + text;
    box = replaced.typed;
    return {FrequencyPick::Result::TakenBack, text, std::nullopt};
}

}  // namespace

FrequencyPick pick_frequency(culvert::CulvertRecord& r, int level, int storm, std::string_view unit_system,
                             std::string_view frequency_before, const std::optional<ReplacedTyping>& replaced)
{
    if (r[C::DISCHARGEVAL] == "INP" || level < 0 || level > 2 || storm < 0 || storm >= kStormCount)
        return {FrequencyPick::Result::Nothing, {}, replaced};
    const std::string& discharge = r[kDischargeColumns[std::size_t(storm)]];
    if (replaced && (replaced->storm == storm || !storm_figure_computed(discharge)))
        return take_back(r, level, storm, *replaced, unit_system);
    if (discharge == "0.0")
        return {FrequencyPick::Result::ComputeFirst, std::string(kComputeDischargeFirst), replaced};
    const int from = level == 2 ? 0 : storm;
    // Typed: a figure that is no storm's computed discharge, whichever
    // frequency the list showed before this pick.
    bool typed = true;
    culvert::CulvertRecord probe = r;
    for (std::string_view frequency : kStormFrequencyItems) {
        if (level < 2) probe[level == 0 ? C::DSTORMFREQ : C::MSTORMFREQ] = std::string(frequency);
        typed = typed && typed_discharge(probe, level).has_value();
    }
    // A figure the method gave the box for another storm stays: a pick of a storm without one
    // never sets the level to 0.0, and the list goes back to the storm of that figure.
    std::string& box = r[kLevelColumns[std::size_t(level)]];
    const auto figure = common::parse_number(box);
    if (!typed && level < 2 && !storm_figure_computed(r[kDischargeColumns[std::size_t(from)]]) && figure &&
        *figure != 0.0) {
        r[level == 0 ? C::DSTORMFREQ : C::MSTORMFREQ] = std::string(frequency_before);
        std::string text = "No discharge was computed for the " + storm_name(storm) + ": the " +
                           kLevelNames[std::size_t(level)] + " keeps ";
        const auto before = storm_index(frequency_before);
        text += before ? "the " + storm_name(*before) + "'s " + box + ", and its storm frequency stays " +
                             std::string(frequency_before)
                       : box;
        return {FrequencyPick::Result::NoDischarge, text + ". " + std::string(kTypeWhatRainfallLacks), replaced};
    }
    const LevelDischarge written = write_level_discharge(r, level, from, typed);
    std::string message = level_discharges_text({written}, unit_system);
    if (written.kind == LevelDischarge::Kind::Replaced) {
        const ReplacedTyping now{written.typed, storm_index(frequency_before)};
        if (now.storm)
            message += " Picking " + std::string(kStormFrequencyItems[std::size_t(*now.storm)]) +
                       " again brings the typed " + now.typed + " " + discharge_unit(unit_system) + " back.";
        return {FrequencyPick::Result::Picked, message, now};
    }
    const bool none = written.kind == LevelDischarge::Kind::Kept || written.kind == LevelDischarge::Kind::Zeroed;
    return {none ? FrequencyPick::Result::NoDischarge : FrequencyPick::Result::Picked, message, replaced};
}

std::string saved_over_typed_text(const culvert::CulvertRecord& r,
                                  const std::array<std::optional<ReplacedTyping>, 3>& replaced,
                                  std::string_view unit_system)
{
    std::string text;
    for (int level = 0; level < 3; ++level) {
        const auto& typed = replaced[std::size_t(level)];
        if (!typed) continue;
        const std::string& box = r[kLevelColumns[std::size_t(level)]];
        if (box == typed->typed) continue;  // taken back
        const std::optional<int> storm =
            level == 2 ? std::optional<int>(0) : storm_index(r[level == 0 ? C::DSTORMFREQ : C::MSTORMFREQ]);
        const bool storms_figure = storm && r[kDischargeColumns[std::size_t(*storm)]] == box;
        if (!text.empty()) text += " ";
        text += "The " + std::string(kLevelNames[std::size_t(level)]) + " now holds " +
                (storms_figure ? "the " + storm_name(*storm) + "'s " : std::string()) + box + " in place of the typed " +
                typed->typed + " " + discharge_unit(unit_system) + ".";
    }
    return text;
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
    const auto value = storm_figure_computed(computed) ? common::parse_number(computed) : std::nullopt;
    if (value && *value == *box) return std::nullopt;
    return TypedDischarge{storm, value ? computed : std::string()};
}

std::string typed_discharge_mark(const culvert::CulvertRecord& r, int level)
{
    const auto typed = typed_discharge(r, level);
    if (!typed) return {};
    if (!typed->storm) return "typed; its storm frequency is none of the computed storms";
    const std::string storm = storm_name(*typed->storm);
    if (typed->computed.empty()) return "typed; no " + storm + " discharge computed";
    return "typed; " + storm + " computed " + typed->computed;
}

bool computed_tc_shown(const culvert::CulvertRecord& r)
{
    return !r[C::TCOPTIONSTR].empty() && computing(r[C::DISCHARGEVAL]);
}

}  // namespace hydrology
