#include "energy/core/outlet_flow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/text_map.h"
#include "common/words.h"
#include "engine/core/result_boxes.h"

namespace energy {
namespace {

using common::quoted;
using common::text_or_empty;

// The crossing of non-conforming culverts has culvert 1 alone while culvert 2 has
// no length (as the solve counts the culverts in use).
bool only_culvert_one(const EnergyCulvertData& culvert)
{
    const auto length = common::parse_number(culvert.length[0]);
    return !length || *length == 0;
}

// A crossing (neither a single nor a broken-back culvert).
bool is_crossing(const EnergyCulvertData& culvert)
{
    return culvert.CULVERT_TYPE != "SCC" && culvert.CULVERT_TYPE != "BBC";
}

// A crossing of two or more culverts in use, whose level rows need not be culvert 1's.
bool several_culverts(const EnergyCulvertData& culvert)
{
    return is_crossing(culvert) && !only_culvert_one(culvert);
}

}  // namespace

std::string culvert_name(int culvert) { return "culvert #" + std::to_string(culvert + 1); }

namespace {

// The culverts in use: 1 for a single or broken-back culvert, up to 4 for a crossing.
int culverts_in_use(const EnergyCulvertData& culvert)
{
    if (!is_crossing(culvert)) return 1;
    int count = 1;
    for (std::size_t k = 0; k < 3; ++k) {
        const auto length = common::parse_number(culvert.length[k]);
        if (!length || *length == 0) break;
        ++count;
    }
    return count;
}

// The saved columns a solve of the saved inputs must give again for a level's results to be
// its own, with the words that name them.
std::vector<std::pair<std::string, std::string>> compared_columns(const EnergyCulvertData& culvert,
                                                                  DischargeLevel level)
{
    const int index = static_cast<int>(level);
    std::vector<std::pair<std::string, std::string>> columns{
        {engine::box_key("QD", index), "discharge"},
        {engine::box_key("controlhwel", index), "controlling headwater elevation"},
        {engine::box_key("outletvel", index), "outlet velocity"},
    };
    // The road's discharge the row keeps (the Max level), and the culverts' discharges (the
    // Design and Check levels).
    if (level == DischargeLevel::Max) columns.push_back({"Q_OVERTOP", "discharge over the road"});
    if (level != DischargeLevel::Max)
        for (int i = 0; i < culverts_in_use(culvert); ++i) {
            const std::string key = engine::culvert_discharge_key(index, i);
            columns.push_back({key, culvert_name(i) + "'s discharge"});
        }
    return columns;
}

}  // namespace

std::string out_of_date_note(const EnergyCulvertData& culvert, const CulvertSolve& solve, DischargeLevel level)
{
    const std::string name(kLevelNames[static_cast<int>(level)]);
    const std::string how = " Solve the culvert and choose File > Save Results in the results window to bring them "
                            "up to date.";
    // A level with no discharge is not solved: it has nothing to be out of date with.
    const auto discharge = common::parse_number(level_discharge_text(culvert, level));
    if (!discharge || !(*discharge > 0)) return {};
    if (solve.solved.status == engine::SolveStatus::Refused)
        return "The saved results of the " + name + " level cannot be checked: the culvert's inputs are not solved "
               "now (" + solve.solved.message + ")." + how;
    for (const auto& [column, words] : compared_columns(culvert, level)) {
        const std::string saved = text_or_empty(solve.saved, column);
        const std::string now = text_or_empty(solve.solved.results, column);
        if (saved == now) continue;
        return "The saved results of the " + name + " level are out of date: they keep " + quoted(saved) +
               " for the " + words + ", where a solve of the culvert's inputs now gives " + quoted(now) + "." + how;
    }
    return {};
}

TwoYearVelocity two_year_outlet_velocity(const EnergyCulvertData& culvert, const std::optional<CulvertSolve>& solve,
                                         std::string_view unit)
{
    constexpr auto kCheck = DischargeLevel::Check;
    if (!solve || !out_of_date_note(culvert, *solve, kCheck).empty()) return {};
    const engine::LevelFigures& figures = solve->solved.levels[static_cast<std::size_t>(kCheck)];
    const auto said = [&](double velocity) { return common::format_fixed(velocity, 2) + " " + std::string(unit); };
    // The fastest outlet of all the culverts, compared as the figures are shown; the first of
    // equal velocities.
    std::optional<int> fastest;
    for (int i = 0; i < culverts_in_use(culvert); ++i) {
        const auto& outlet = figures.outlets[std::size_t(i)];
        if (!outlet) continue;
        const auto shown = [&](int k) {
            return *common::parse_number(common::format_fixed(figures.outlets[std::size_t(k)]->velocity, 2));
        };
        if (!fastest || shown(i) > shown(*fastest)) fastest = i;
    }
    if (!fastest) return {};
    const double velocity = figures.outlets[std::size_t(*fastest)]->velocity;
    TwoYearVelocity two_year{common::format_fixed(velocity, 2), {}, {}, *fastest};
    if (culverts_in_use(culvert) < 2) return two_year;
    std::string others;
    for (int i = 0; i < culverts_in_use(culvert); ++i) {
        if (i == *fastest) continue;
        const auto& outlet = figures.outlets[std::size_t(i)];
        others += std::string(others.empty() ? "" : ", ") + culvert_name(i) + " " +
                  (outlet ? said(outlet->velocity) : std::string("none (it carries nothing)"));
    }
    two_year.decided = "Culvert #" + std::to_string(*fastest + 1) + " decided: its 2-year outlet velocity " +
                       said(velocity) + " is the fastest of the crossing's culverts (" + others + ").";
    two_year.outlet = culvert_name(*fastest) + "'s outlet, the fastest";
    return two_year;
}

bool barrels_carry_part(std::string_view level_discharge, std::string_view barrels_discharge)
{
    const auto level = common::parse_number(level_discharge);
    const auto barrels = common::parse_number(barrels_discharge);
    return level && barrels && common::format_fixed(*level, 1) != common::format_fixed(*barrels, 1);
}

std::string level_discharge_beside(const EnergyCulvertData& culvert, const std::map<std::string, std::string>& results,
                                   DischargeLevel level, std::string_view barrels_discharge, int outlet)
{
    const std::string& level_text = level_discharge_text(culvert, level);
    if (!barrels_carry_part(level_text, barrels_discharge)) return {};
    const int index = static_cast<int>(level);
    const double whole = *common::parse_number(level_text);
    const double barrels = *common::parse_number(barrels_discharge);
    const std::string opening = "The " + std::string(kLevelNames[static_cast<std::size_t>(index)]) +
                                " level's discharge is " + common::format_fixed(whole, 1) + ", of which ";
    // The road's discharge as the results window shows it: one rounding.
    const auto solved_road = common::parse_number(text_or_empty(results, engine::box_key("Q_Overtop", index)));
    if (culverts_in_use(culvert) < 2) {
        const double over_road = solved_road ? *solved_road : whole - barrels;
        return "Discharge in the barrels. " + opening + common::format_fixed(over_road, 1) + " goes over the road.";
    }
    // In a crossing of two or more culverts the rest goes through the other culverts, as the
    // results window shows their discharges, and what they do not carry goes over the road.
    double through_others = 0;
    for (int i = 0; i < culverts_in_use(culvert); ++i) {
        if (i == outlet) continue;
        const auto share = common::parse_number(text_or_empty(results, engine::culvert_discharge_key(index, i)));
        if (share && *share > 0) through_others += *share;
    }
    const double over_road = solved_road.value_or(whole - barrels - through_others);
    std::string where = common::format_fixed(through_others, 1) + " goes through the crossing's other culverts";
    if (common::format_fixed(over_road, 1) != common::format_fixed(0.0, 1) && over_road > 0)
        where += " and " + common::format_fixed(over_road, 1) + " over the road";
    return "Discharge in " + (outlet == 0 ? std::string("culvert 1") : culvert_name(outlet)) + "'s barrels. " +
           opening + where + ".";
}

OutletBarrels outlet_barrels(const EnergyCulvertData& culvert, int outlet)
{
    if (outlet <= 0 || outlet > 3) return {culvert.C_SHAPE, culvert.C_DIARISE, culvert.C_SPAN, culvert.C_NUMBER};
    const EnergyCulvertData geometry = unpack_flanking_culvert_geometry(culvert);
    const auto k = std::size_t(outlet - 1);
    return {geometry.shape[k], geometry.rise[k], geometry.span[k],
            std::to_string(flanking_barrel_count(geometry.barrels[k]))};
}

std::string designed_outlet_words(const EnergyCulvertData& culvert, int outlet)
{
    if (!several_culverts(culvert)) return {};
    return culvert_name(std::clamp(outlet, 0, 3)) + "'s outlet";
}

bool rectangular_outlet(std::string_view shape) { return shape == "Rectangular" || shape == "Box"; }

std::optional<double> barrel_count(std::string_view text)
{
    const auto value = common::parse_number(text);
    if (!value) return std::nullopt;
    const double count = common::round_half_even(*value, 0);
    return count < 1 ? 1.0 : count;  // no barrels, or a negative count, is read as one barrel
}

OutletFroudeNumber outlet_froude_number(std::string_view shape, std::string_view yo, std::string_view Vo,
                                        std::string_view Q, double barrels, double gravity, std::string_view A)
{
    OutletFroudeNumber f;
    const auto fail = [&](std::string what) {
        f.failure = std::move(what);
        return f;
    };
    const auto not_a_number = [&](const char* name, std::string_view text) {
        return fail(std::string(name) + " is " +
                    (text.empty() ? std::string("empty") : "not a number (" + quoted(text) + ")"));
    };
    if (rectangular_outlet(shape)) {
        const auto depth = common::parse_number(yo);
        if (!depth) return not_a_number("Outlet depth", yo);
        f.dE = *depth;
    } else if (const auto saved_area = common::parse_number(A); saved_area && *saved_area > 0) {
        const auto depth = common::square_root(*saved_area / 2);
        if (!depth) return fail("Flow area is negative: no equivalent depth");
        f.dE = *depth;
    } else {
        const auto discharge = common::parse_number(Q);
        const auto velocity = common::parse_number(Vo);
        if (!discharge) return not_a_number("Discharge", Q);
        if (!velocity) return not_a_number("Outlet velocity", Vo);
        if (*velocity == 0) return fail("Outlet velocity is 0: no equivalent depth");
        if (!(barrels >= 1)) return fail("Number of barrels is below 1: no equivalent depth");
        // One barrel's flow area: its share of the discharge over its velocity.
        const auto area = common::divide(*discharge / barrels, *velocity);
        if (!area) return fail("Flow area Q / N / V is too large: no equivalent depth");
        const auto depth = common::square_root(*area / 2);
        if (!depth) return fail("Flow area Q / N / V is negative: no equivalent depth");
        f.dE = *depth;
    }
    if (*f.dE == 0) return fail("Equivalent depth is 0: no Froude number");
    const auto velocity = common::parse_number(Vo);
    if (!velocity) return not_a_number("Outlet velocity", Vo);
    const auto root = common::square_root(gravity * *f.dE);
    if (!root) return fail("Equivalent depth is negative: no Froude number");
    const auto froude = common::divide(*velocity, *root);
    if (!froude) return fail("Froude number is too large");
    f.FRo = *froude;
    return f;
}

}  // namespace energy
