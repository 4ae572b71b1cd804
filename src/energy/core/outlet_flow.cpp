#include "energy/core/outlet_flow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/text_map.h"
#include "common/words.h"
#include "energy/core/outlet_section.h"
#include "engine/core/section_geometry.h"

namespace energy {
namespace {

using common::quoted;
using common::text_or_empty;

constexpr std::string_view kNotKnown = "the discharge through its barrels is not known";
constexpr std::string_view kSolveAgain = "Solve the culvert and save its results again.";

// The per-culvert discharge column of culvert 1 at the Design or Check level.
std::string_view share_column(DischargeLevel level)
{
    return level == DischargeLevel::Design ? "DQICP1" : "CQICP1";
}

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

BarrelsDischarge barrels_discharge(const EnergyCulvertData& culvert,
                                   const std::optional<std::map<std::string, std::string>>& results,
                                   DischargeLevel level)
{
    const std::string& level_text = level_discharge_text(culvert, level);
    const std::string name(kLevelNames[static_cast<int>(level)]);
    const BarrelsDischarge whole{level_text, {}, {}};
    const auto Q = common::parse_number(level_text);
    if (!Q || !results) return whole;
    const auto& row = *results;
    const auto share = [](double value) { return BarrelsDischarge{common::format_fixed(value, 1), {}, {}}; };
    const auto unknown = [](std::string why) { return BarrelsDischarge{{}, std::move(why), {}}; };
    const bool crossing = is_crossing(culvert);

    if (level == DischargeLevel::Max) {
        if (several_culverts(culvert))
            return unknown("The saved results keep no share of the Max level's discharge for culvert 1 (a crossing "
                           "keeps its culverts' discharges of the Design and Check levels only): " +
                           std::string(kNotKnown) + ".");
        // Q_OVERTOP is the Max level's flow over the road; an empty one records none.
        const std::string road_text = text_or_empty(row, "Q_OVERTOP");
        const auto road = road_text.empty() ? std::optional<double>(0.0) : common::parse_number(road_text);
        if (!road)
            return unknown("The saved road overtopping discharge of the Max level " + quoted(road_text) +
                           " is not a number: " + std::string(kNotKnown) + ". " + std::string(kSolveAgain));
        if (*road <= 0) return whole;
        if (*road > *Q)
            return unknown("The saved results put " + common::format_fixed(*road, 1) +
                           " over the road, more than the Max level's discharge " + quoted(level_text) +
                           ": they belong to another discharge, and " + std::string(kNotKnown) + ". " +
                           std::string(kSolveAgain));
        return share(*Q - *road);
    }

    const std::string column(share_column(level));
    const std::string share_text = text_or_empty(row, column);
    const auto culvert_share = common::parse_number(share_text);
    if (crossing) {
        // No more than the level: a culvert that carries it all may keep the little more at
        // which the flow split's march stopped.
        if (culvert_share && *culvert_share >= 0) return share(std::min(*culvert_share, *Q));
        return unknown("The saved results of the " + name + " level keep no discharge for culvert 1 (" + column +
                       " " + quoted(share_text) + "): " + std::string(kNotKnown) + ". " + std::string(kSolveAgain));
    }
    // A single or broken-back culvert: the share is kept only where the road took more than 1 cfs (cms).
    if (culvert_share && *culvert_share > 0) return share(*culvert_share);
    if (!culvert_share && !common::is_blank(share_text))
        return unknown("The saved discharge of the culvert at the " + name + " level (" + column + " " +
                       quoted(share_text) + ") is not a number: " + std::string(kNotKnown) + ". " +
                       std::string(kSolveAgain));
    const std::string prefix(1, name[0]);
    const auto headwater = common::parse_number(text_or_empty(row, prefix + "CONTROLHWEL"));
    const auto road = common::parse_number(text_or_empty(row, "MINROADELE"));
    if (!headwater || !road || *headwater <= *road) return whole;
    // Over the road with no share kept: a culvert that carries nothing (its inlet above
    // the water, no velocity at the outlet) leaves the whole discharge to the road.
    const std::string velocity_text = text_or_empty(row, prefix + "OUTLETVEL");
    const auto velocity = common::parse_number(velocity_text);
    if (velocity && *velocity == 0) return share(0);
    // With no outlet velocity the solve could not tell how much of the flow the barrels
    // take: the road's share is not known, small or large.
    if (!velocity)
        return unknown("The saved results of the " + name + " level overtop the road but keep no outlet velocity (" +
                       prefix + "OUTLETVEL " + quoted(velocity_text) + "): " + std::string(kNotKnown) + ".");
    // Else the road carries 1 cfs (cms) or less, too little for the solve to part
    // it from the culvert's flow: it is counted with the barrels.
    BarrelsDischarge counted = whole;
    counted.aside = "The " + name + " level overtops the road (controlling headwater " +
                    common::format_fixed(*headwater, 2) + " above the road at " + common::format_fixed(*road, 2) +
                    ") by so little that at most 1 cfs (1 cms) goes over it; the saved results do not part that "
                    "flow from the culvert's, so it is counted with the barrels' discharge.";
    return counted;
}

std::string culvert_one_outlet_velocity(const EnergyCulvertData& culvert,
                                        const std::optional<std::map<std::string, std::string>>& results,
                                        DischargeLevel level)
{
    if (!results) return {};
    const LevelColumns& columns = kLevelColumns[static_cast<int>(level)];
    if (!several_culverts(culvert)) return text_or_empty(*results, columns.velocity);
    // A crossing's level row (and its outlet velocity) belongs to the culvert the solve
    // names for the level (of those at the pool, the fastest outlet), often not culvert 1. Culvert 1's own velocity is its
    // discharge over its barrels' flow area, both kept for the Design and Check levels.
    if (level == DischargeLevel::Max) return {};
    const auto share = common::parse_number(text_or_empty(*results, std::string(share_column(level))));
    const auto area = common::parse_number(text_or_empty(*results, columns.area));
    const auto barrels = common::parse_number(culvert.C_NUMBER);
    if (!share || !area || !barrels || !(*barrels >= 1)) return {};
    if (*share == 0) return common::format_fixed(0.0, 2);
    const auto velocity = common::divide(*share, *barrels * *area);
    if (!velocity) return {};
    // Where the row's velocity is culvert 1's to within the rounding of the saved share
    // (0.05) and area (0.005), it is the solve's own figure: shown as the results window
    // shows it rather than recomputed from rounded texts.
    const auto row_velocity = common::parse_number(text_or_empty(*results, columns.velocity));
    const double band = *velocity * (0.05 / *share + 0.005 / *area) + 0.005;
    if (row_velocity && std::abs(*row_velocity - *velocity) <= band)
        return text_or_empty(*results, columns.velocity);
    return common::format_fixed(*velocity, 2);
}

namespace {

std::string culvert_label(std::optional<int> culvert)
{
    return culvert ? culvert_name(*culvert)
                   : std::string("the culvert of the saved Check row");
}

}  // namespace

std::string culvert_name(int culvert) { return "culvert #" + std::to_string(culvert + 1); }

std::optional<int> level_row_culvert(const EnergyCulvertData& culvert, const std::map<std::string, std::string>& row,
                                     DischargeLevel level)
{
    const std::string prefix(1, kLevelNames[static_cast<int>(level)][0]);
    const auto elevation = common::parse_number(text_or_empty(row, prefix + "HWICEL"));
    const auto head = common::parse_number(text_or_empty(row, prefix + "HWIC"));
    if (!elevation || !head) return std::nullopt;
    const double invert = *elevation - *head;
    std::optional<int> found;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            const auto length = common::parse_number(culvert.length[std::size_t(i - 1)]);
            if (!length || *length == 0) break;  // the culverts in use end at the first without a length
        }
        const auto own = common::parse_number(culvert.inlet_invert[std::size_t(i)]);
        if (!own || std::abs(*own - invert) > 0.011) continue;
        if (found) return std::nullopt;  // two culverts on that invert: the row does not say which
        found = i;
    }
    return found;
}

TwoYearVelocity two_year_outlet_velocity(const EnergyCulvertData& culvert,
                                         const std::optional<std::map<std::string, std::string>>& results,
                                         std::string_view unit)
{
    const std::string own = culvert_one_outlet_velocity(culvert, results, DischargeLevel::Check);
    if (!results || !several_culverts(culvert)) return {own, {}, {}};
    const std::string row = text_or_empty(*results, kLevelColumns[static_cast<int>(DischargeLevel::Check)].velocity);
    const auto own_value = common::parse_number(own);
    const auto row_value = common::parse_number(row);
    if (!own_value && !row_value) return {};
    const std::optional<int> row_culvert = level_row_culvert(culvert, *results, DischargeLevel::Check);
    const std::string other = culvert_label(row_culvert);
    const auto said = [&](std::string_view text) { return std::string(text) + " " + std::string(unit); };
    if (!row_value || (own_value && *own_value >= *row_value)) {
        std::string decided = "Culvert #1 decided: its own 2-year outlet velocity " + said(own);
        if (row_value && row_culvert != 0)
            decided += " is not below that of " + other + ", " + said(row) + ".";
        else if (!row_value)
            decided += " (the saved Check row keeps no velocity).";
        else
            decided += ".";
        return {own, decided, "culvert #1's own outlet", 0};
    }
    std::string decided = (row_culvert ? "Culvert #" + std::to_string(*row_culvert + 1) : "The" + other.substr(3)) +
                          " decided: its 2-year outlet velocity " + said(row);
    decided += own_value ? " is above culvert #1's own " + said(own) + "."
                         : " (culvert #1's own is not known).";
    const std::string outlet = row_culvert ? "culvert #" + std::to_string(*row_culvert + 1) + "'s outlet, the faster"
                                           : "the Check row culvert's outlet";
    return {row, decided, outlet, row_culvert.value_or(-1)};
}

bool barrels_carry_part(std::string_view level_discharge, std::string_view barrels_discharge)
{
    const auto level = common::parse_number(level_discharge);
    const auto barrels = common::parse_number(barrels_discharge);
    return level && barrels && common::format_fixed(*level, 1) != common::format_fixed(*barrels, 1);
}

void add_solved_road_discharges(std::map<std::string, std::string>& saved,
                                const std::map<std::string, std::string>& solved)
{
    for (const DischargeLevel level : {DischargeLevel::Design, DischargeLevel::Check}) {
        const std::string prefix(1, kLevelNames[static_cast<int>(level)][0]);
        std::vector<std::string> columns{prefix + "QD", prefix + "CONTROLHWEL"};
        for (char culvert_number : {'1', '2', '3', '4'}) {
            std::string share(share_column(level));
            share.back() = culvert_number;
            columns.push_back(share);
        }
        const bool same = std::all_of(columns.begin(), columns.end(), [&](const std::string& column) {
            return text_or_empty(saved, column) == text_or_empty(solved, column);
        });
        const std::string road = "Q_Overtop[" + std::to_string(static_cast<int>(level)) + "]";
        if (same && solved.contains(road)) saved[road] = solved.at(road);
    }
}

std::string level_discharge_beside(const EnergyCulvertData& culvert,
                                   const std::optional<std::map<std::string, std::string>>& results,
                                   DischargeLevel level, std::string_view barrels_discharge, int outlet)
{
    const std::string& level_text = level_discharge_text(culvert, level);
    if (!barrels_carry_part(level_text, barrels_discharge)) return {};
    const double whole = *common::parse_number(level_text);
    const double barrels = *common::parse_number(barrels_discharge);
    const std::string opening = "The " + std::string(kLevelNames[static_cast<int>(level)]) + " level's discharge is " +
                                common::format_fixed(whole, 1) + ", of which ";
    // The solve's own figure of the road's discharge, where the row has it: one rounding.
    const std::string road_column =
        level == DischargeLevel::Max ? "Q_OVERTOP" : "Q_Overtop[" + std::to_string(static_cast<int>(level)) + "]";
    std::optional<double> solved_road;
    if (results) solved_road = common::parse_number(text_or_empty(*results, road_column));
    if (!several_culverts(culvert)) {
        const double over_road = solved_road ? *solved_road : whole - barrels;
        return "Discharge in the barrels. " + opening + common::format_fixed(over_road, 1) + " goes over the road.";
    }
    // In a crossing of two or more culverts the rest goes through the other culverts, whose
    // shares the saved row keeps at this level, and what they do not carry goes over the road.
    double through_others = 0;
    const std::string column(share_column(level));
    for (char culvert_number : {'1', '2', '3', '4'}) {
        if (culvert_number - '1' == outlet) continue;
        std::string other = column;
        other.back() = culvert_number;
        const auto share = results ? common::parse_number(text_or_empty(*results, other)) : std::nullopt;
        if (share && *share > 0) through_others += *share;
    }
    const double over_road = solved_road.value_or(whole - barrels - through_others);
    std::string where = common::format_fixed(through_others, 1) + " goes through the crossing's other culverts";
    if (common::format_fixed(over_road, 1) != common::format_fixed(0.0, 1) && over_road > 0)
        where += " and " + common::format_fixed(over_road, 1) + " over the road";
    return "Discharge in " + (outlet == 0 ? std::string("culvert 1") : culvert_name(outlet)) + "'s barrels. " +
           opening + where + ".";
}

std::string stale_results_note(const EnergyCulvertData& culvert,
                               const std::optional<std::map<std::string, std::string>>& results,
                               DischargeLevel level)
{
    if (!results) return {};
    const auto Q = common::parse_number(level_discharge_text(culvert, level));
    if (!Q) return {};
    const std::string name(kLevelNames[static_cast<int>(level)]);
    const std::string prefix(1, name[0]);
    const std::string now = common::format_fixed(*Q, 1);
    const std::string tail = " Its saved outlet figures belong to an earlier solve and are not used: " +
                             std::string(kSolveAgain);
    if (const auto solved = common::parse_number(text_or_empty(*results, prefix + "QD"))) {
        const std::string then = common::format_fixed(*solved, 1);
        if (then == now) return {};
        return "The saved results of the " + name + " level were solved for a discharge of " + then +
               ", but the culvert's " + name + " discharge is now " + now + "." + tail;
    }
    // A row that keeps no solved discharge: culvert 1's share tells where it is larger than the
    // level. The flow split's march stops at the first headwater whose total reaches the level, so
    // a culvert carrying the whole level may keep a little more; 1 % is far beyond that.
    if (level != DischargeLevel::Max) {
        const std::string column(share_column(level));
        const auto share = common::parse_number(text_or_empty(*results, column));
        if (share && *share > *Q * 1.01)
            return "The saved results of the " + name + " level give culvert 1 a discharge of " +
                   common::format_fixed(*share, 1) + " (" + column + "), more than the culvert's " + name +
                   " discharge of " + now + "." + tail;
    }
    return {};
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
    if (outlet < 0) return "culvert #1's outlet (the saved row does not name the culvert whose 2-year velocity decided)";
    return culvert_name(outlet) + "'s outlet";
}

LevelBoxes crossing_culvert_outlet(const EnergyCulvertData& culvert, const std::map<std::string, std::string>& row,
                                   DischargeLevel level, int outlet, const common::UnitConstants& units)
{
    LevelBoxes boxes;
    const std::string name = culvert_name(outlet);
    const std::string level_name(kLevelNames[static_cast<int>(level)]);
    const auto unknown = [&](std::string why) {
        LevelBoxes none;
        none.discharge_note = std::move(why);
        return none;
    };
    if (level == DischargeLevel::Max)
        return unknown("The saved results keep no share of the Max level's discharge for " + name +
                       " (a crossing keeps its culverts' discharges of the Design and Check levels only): the "
                       "discharge through its barrels is not known.");
    std::string column(share_column(level));
    column.back() = char('1' + outlet);
    const std::string share_text = text_or_empty(row, column);
    const auto share = common::parse_number(share_text);
    const auto Q = common::parse_number(level_discharge_text(culvert, level));
    if (!share || *share < 0)
        return unknown("The saved results of the " + level_name + " level keep no discharge for " + name + " (" +
                       column + " " + quoted(share_text) + "): " + std::string(kNotKnown) + ". " +
                       std::string(kSolveAgain));
    const double q = Q ? std::min(*share, *Q) : *share;
    // The level's row shows the outlet figures of the culvert the solve names for the level.
    const auto row_culvert = level_row_culvert(culvert, row, level);
    if (row_culvert != outlet)
        return unknown("The saved results of the " + level_name + " level keep the outlet velocity of the culvert "
                       "their row names (" +
                       (row_culvert ? culvert_name(*row_culvert) : std::string("one the saved row does not name")) +
                       "), not " + name + "'s: its outlet figures at this level are not known.");
    const LevelColumns& c = kLevelColumns[static_cast<int>(level)];
    boxes.E_Discharge = common::format_fixed(q, 1);
    boxes.V_C = text_or_empty(row, std::string(c.velocity));
    boxes.dn_TW = tailwater_over_outlet(culvert, row, level, outlet, units);
    boxes.V_TW = tailwater_velocity(culvert, row, level);
    boxes.discharge_aside = level_discharge_beside(culvert, row, level, boxes.E_Discharge, outlet);
    const EnergyCulvertData geometry = unpack_flanking_culvert_geometry(culvert);
    const auto k = std::size_t(outlet - 1);
    const double barrels = flanking_barrel_count(geometry.barrels[k]);
    const auto V = common::parse_number(boxes.V_C);
    if (!V || !(*V > 0) || !(q > 0)) return boxes;  // no flow: no section at the outlet
    const auto area = common::divide(q / barrels, *V);
    if (!area) return boxes;
    boxes.E_Area = common::format_fixed(*area, 2);
    const double SU = units.SizeUnitsPerLength;
    const auto rise = common::parse_number(geometry.rise[k]);
    const auto span = common::parse_number(geometry.span[k]);
    const std::string& depression_text = culvert.depression[std::size_t(outlet)];
    const auto depression =
        common::is_blank(depression_text) ? std::optional<double>(0.0) : common::parse_number(depression_text);
    if (!rise || !depression) return boxes;
    const double bed = engine::depressed_bed_in_use(*depression, units);
    // An outlet the tailwater drowns (over its bed by its open height or more) flows full, as the
    // solve takes it: its section is the full one, not that of the rounded q / V just below it.
    const auto tailwater = common::parse_number(boxes.dn_TW);
    const bool drowned = tailwater && *tailwater >= (*rise - bed) / SU;
    const auto section = barrel_section_at_area(geometry.shape[k], *rise / SU, span.value_or(0.0) / SU,
                                                bed / SU, drowned ? *area * 2 : *area, units);
    if (!section) return boxes;
    boxes.dn_C = common::format_fixed(section->depth, 2);
    boxes.E_Peri = common::format_fixed(section->perimeter, 2);
    boxes.E_HydRad = common::format_fixed(section->radius, 2);
    return boxes;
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
