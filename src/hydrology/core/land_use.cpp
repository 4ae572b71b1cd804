#include "hydrology/core/land_use.h"

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/packed_list.h"
#include "common/text_map.h"
#include "common/unit_constants.h"
#include "hydrology/core/tr55_packed.h"

#include <algorithm>

namespace hydrology {
namespace {

constexpr std::array<LandUseMember, 5> kMembers{{
    {LandUseGroup::Urban, "frmUA", "URBAN AREAS", "URBAN AREAS", "URBAN AREAS", "urban areas", 20, 0, 0, 0,
     "UAAREA", "UARCN", "UABUFSTR", "CHECKUA", true},
    {LandUseGroup::CultivatedA, "frmCAL1", "CULTIVATED AGRICULTURAL LANDS", "CULTIVATED AGRICULTURAL LANDS",
     "CULTIVATED AGRICULTURAL LANDS--(A)", "cultivated agricultural lands (A)", 15, 20, 20, 1, "CAL1AREA",
     "CAL1RCN", "CAL1BUFSTR", "CHECKCAL1", false},
    {LandUseGroup::CultivatedB, "frmCAL2", "CULTIVATED AGRICULTURAL LANDS", "CULTIVATED AGRICULTURAL LANDS (Contd.)",
     "CULTIVATED AGRICULTURAL LANDS--(B)", "cultivated agricultural lands (B)", 18, 35, 35, 2, "CAL2AREA",
     "CAL2RCN", "CAL2BUFSTR", "CHECKCAL2", false},
    {LandUseGroup::AridRangeland, "frmASR", "ARID AND SEMI-ARID RANGELANDS", "ARID AND SEMI-ARID RANGELANDS",
     "ARID AND SEMI-ARID RANGELANDS", "arid and semi-arid rangelands", 15, 0, 67, 3, "ASRAREA", "ASRRCN",
     "ASRBUFSTR", "CHECKASR", false},
    {LandUseGroup::OtherAgricultural, "frmOAL", "OTHER AGRICULTURAL LANDS", "OTHER AGRICULTURAL LANDS",
     "OTHER AGRICULTURAL LANDS", "other agricultural lands", 14, 53, 53, 4, "OALAREA", "OALRCN", "OALBUFSTR",
     "CHECKOAL", false},
}};

using common::text_or_empty;

double number_or_zero(std::string_view text) { return common::parse_number(text).value_or(0.0); }

// A stored curve number that is not a number counts as empty.
std::string number_or_empty(std::string_view text)
{
    return common::is_number(text) ? std::string(text) : std::string();
}

// The rows (from the top) whose group-A cell goes into section A.
std::vector<int> section_a_rows(const LandUseMember& member)
{
    std::vector<int> rows;
    for (int k = 0; k < member.row_count; ++k)
        if (has_cell(member, k, 0)) rows.push_back(k);
    return rows;
}

}  // namespace

const std::array<LandUseMember, 5>& land_use_members() { return kMembers; }

const LandUseMember& land_use_member(LandUseGroup group)
{
    for (const auto& m : kMembers)
        if (m.group == group) return m;
    return kMembers[0];
}

const LandUseMember* land_use_member(std::string_view window)
{
    for (const auto& m : kMembers)
        if (m.window == window) return &m;
    return nullptr;
}

std::span<const LandUseRow> member_rows(const LandUseMember& member)
{
    return land_use_rows().subspan(std::size_t(member.first_global_row), std::size_t(member.row_count));
}

bool has_cell(const LandUseMember& member, int k, int soil)
{
    if (k < 0 || k >= member.row_count || soil < 0 || soil > 3) return false;
    return soil != 0 || member_rows(member)[std::size_t(k)].has_group_a;
}

std::string area_cell_text(std::string_view text)
{
    const auto value = common::parse_number(text);
    return value ? common::format_fixed(*value, 2) : std::string();
}

std::string row_curve_number(const std::array<std::string, 4>& curve_numbers, const std::array<std::string, 4>& areas,
                             bool with_group_a)
{
    double area = 0, weighted = 0;
    for (int s = with_group_a ? 0 : 1; s < 4; ++s) {
        const double a = number_or_zero(areas[std::size_t(s)]);
        area += a;
        weighted += number_or_zero(curve_numbers[std::size_t(s)]) * a;
    }
    if (area == 0) return "0";
    const auto mean = common::divide(weighted, area);
    return mean ? common::shortest_text(common::round_half_even(*mean, 0)) : "0";
}

void compute_row_curve_number(LandUseSheet& sheet, int k)
{
    auto& areas = sheet.areas[std::size_t(k)];
    for (auto& cell : areas) cell = area_cell_text(cell);
    sheet.row_cn[std::size_t(k)] =
        row_curve_number(sheet.curve_numbers[std::size_t(k)], areas, has_cell(*sheet.member, k, 0));
}

void compute_land_use_totals(LandUseSheet& sheet)
{
    double total_area = 0, total_cn = 0;
    for (int k = 0; k < sheet.member->row_count; ++k) {
        double a = 0;
        for (int s = 0; s < 4; ++s)
            if (has_cell(*sheet.member, k, s)) a += number_or_zero(sheet.areas[std::size_t(k)][std::size_t(s)]);
        const double c = number_or_zero(sheet.row_cn[std::size_t(k)]);
        if (a != 0) {
            if (const auto mean = common::divide(total_area * total_cn + a * c, total_area + a))
                total_cn = common::round_half_even(*mean, 0);
        }
        total_area += a;
    }
    sheet.total_cn = common::shortest_text(total_cn);
    sheet.total_area = common::shortest_text(total_area);
}

std::string pack_land_use_areas(const LandUseMember& member, const std::vector<std::array<std::string, 4>>& areas)
{
    std::string text;
    for (int s = 0; s < 4; ++s) {
        std::vector<std::string> cells;
        if (s == 0) {
            for (int k : section_a_rows(member)) cells.push_back(areas[std::size_t(k)][0]);
        } else {
            for (int k = 0; k < member.row_count; ++k) cells.push_back(areas[std::size_t(k)][std::size_t(s)]);
        }
        if (s > 0) text += kSoilGroups[std::size_t(s)];
        text += common::join_packed(cells, ',');
    }
    return text;
}

std::vector<std::array<std::string, 4>> unpack_land_use_areas(const LandUseMember& member, std::string_view text)
{
    std::vector<std::array<std::string, 4>> areas(std::size_t(member.row_count));
    // Where each section starts: A at the beginning, B to D after the first of
    // their letters. A missing letter leaves its section empty.
    std::array<std::size_t, 4> start{0, text.find('B'), text.find('C'), text.find('D')};
    for (int s = 0; s < 4; ++s) {
        if (start[std::size_t(s)] == std::string_view::npos) continue;
        const std::size_t from = s == 0 ? 0 : start[std::size_t(s)] + 1;
        std::size_t to = text.size();
        for (int t = 1; t < 4; ++t)
            if (start[std::size_t(t)] != std::string_view::npos && start[std::size_t(t)] >= from)
                to = std::min(to, start[std::size_t(t)]);
        const std::string_view section = text.substr(from, to - from);
        const std::vector<int> rows = s == 0 ? section_a_rows(member) : [&] {
            std::vector<int> all(std::size_t(member.row_count));
            for (int k = 0; k < member.row_count; ++k) all[std::size_t(k)] = k;
            return all;
        }();
        const auto parts = split_fields(section, ',', rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            areas[std::size_t(rows[i])][std::size_t(s)] = area_cell_text(parts[i]);
    }
    return areas;
}

std::string pack_idle_land(const std::array<std::string, 4>& curve_numbers)
{
    return common::join_packed({curve_numbers.begin(), curve_numbers.end()}, '*');
}

std::array<std::string, 4> unpack_idle_land(std::string_view text)
{
    const auto parts = split_fields(text, '*', 4);
    std::array<std::string, 4> cns;
    for (std::size_t s = 0; s < 4; ++s) cns[s] = number_or_empty(parts[s]);
    return cns;
}

LandUseSheet open_land_use_sheet(const LandUseMember& member, const std::map<std::string, std::string>& record)
{
    LandUseSheet sheet;
    sheet.member = &member;
    sheet.areas.assign(std::size_t(member.row_count), {});
    sheet.row_cn.assign(std::size_t(member.row_count), "0");
    for (const auto& row : member_rows(member)) {
        std::array<std::string, 4> cns;
        for (std::size_t s = 0; s < 4; ++s) cns[s] = std::string(row.default_cn[s]);
        sheet.curve_numbers.push_back(cns);
    }
    const std::string buffer = text_or_empty(record, member.buffer_column);
    if (!buffer.empty()) {
        sheet.areas = unpack_land_use_areas(member, buffer);
        if (member.idle_row)
            sheet.curve_numbers[std::size_t(kIdleRowIndex)] = unpack_idle_land(text_or_empty(record, kIdleLandColumn));
        sheet.total_area = text_or_empty(record, member.area_column);
        sheet.total_cn = text_or_empty(record, member.rcn_column);
    }
    for (int k = 0; k < member.row_count; ++k) compute_row_curve_number(sheet, k);
    return sheet;
}

std::string idle_land_problem(const LandUseSheet& sheet)
{
    if (!sheet.member || !sheet.member->idle_row) return {};
    const auto& areas = sheet.areas[std::size_t(kIdleRowIndex)];
    const auto& cns = sheet.curve_numbers[std::size_t(kIdleRowIndex)];
    for (std::size_t s = 0; s < 4; ++s) {
        if (number_or_zero(areas[s]) == 0) continue;
        const auto cn = common::parse_number(cns[s]);
        if (cn && *cn > 0 && *cn <= 100) continue;
        return "Idle lands, soil group " + std::string(kSoilGroups[s]) + ": its area needs a curve number above 0 " +
               "and at most 100 (now " + (cns[s].empty() ? std::string("empty") : "\"" + cns[s] + "\"") +
               "). Type the curve number of the cover it resembles (other agricultural lands).";
    }
    return {};
}

std::optional<std::map<std::string, std::string>> save_land_use_sheet(const LandUseSheet& sheet)
{
    const LandUseMember& m = *sheet.member;
    if (number_or_zero(sheet.total_area) == 0) return std::nullopt;
    std::map<std::string, std::string> texts{
        {std::string(m.rcn_column), sheet.total_cn},
        {std::string(m.area_column), sheet.total_area},
        {std::string(m.buffer_column), pack_land_use_areas(m, sheet.areas)},
        {std::string(m.check_column), "1"},
    };
    if (m.idle_row) texts[std::string(kIdleLandColumn)] = pack_idle_land(sheet.curve_numbers[std::size_t(kIdleRowIndex)]);
    return texts;
}

std::string empty_save_notice(const LandUseMember& member, std::string_view saved_area, std::string_view unit_system)
{
    if (number_or_zero(saved_area) == 0) return {};
    return "This window holds no area, so SAVE changes nothing: the " + std::string(member.name) +
           " keep their saved area (" + std::string(saved_area) + (common::is_english(unit_system) ? " Ac.)" : " Ha)") +
           ". To remove them, use CLEAR DATA.";
}

std::map<std::string, std::string> cleared_land_use_group(const LandUseMember& member)
{
    std::map<std::string, std::string> texts{
        {std::string(member.rcn_column), "0.0"},
        {std::string(member.area_column), "0.0"},
        {std::string(member.buffer_column), ""},
        {std::string(member.check_column), "0"},
    };
    if (member.idle_row) texts[std::string(kIdleLandColumn)] = "";
    return texts;
}

bool is_ticked(std::string_view text)
{
    const auto value = common::parse_number(text);
    return value && *value != 0;
}

}  // namespace hydrology
