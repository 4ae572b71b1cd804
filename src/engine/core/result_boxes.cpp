/*
 * Maps the boxes of the results window to the text keys they are held under, and gives the rules
 * for cleared, shown and stored texts. The indexed box_key decides each per-level or per-culvert
 * name: a column name where the row has one, else the box with its index in brackets. The key
 * builders for culverts and levels go through it, and clearing and the overtopping texts find
 * their boxes by the same keys. Levels count from 0 to 2 and culverts from 0 to 3.
 */
#include "engine/core/result_boxes.h"

#include <stdexcept>

#include "common/number_text.h"
#include "common/text_map.h"

namespace engine {
namespace {

constexpr std::array<char, 3> kPrefix{'D', 'M', 'C'};

// Box of the performance and tailwater tables -> column name after the level prefix.
struct LevelBox {
    std::string_view box;
    std::string_view column;
};
// The match is exact, case included. An empty column sends the box to the bracketed form, so hwbyd
// at level 1 becomes "hwbyd[1]", while hwic at level 2 becomes "CHWIC".
constexpr std::array<LevelBox, 14> kLevelBoxes{{
    {"QD", "QD"},
    {"hwic", "HWIC"},
    {"hwicel", "HWICEL"},
    {"crit_depth", "CRIT_DEPTH"},
    {"houtlet", "HOUTLET"},
    {"H_Outlet", "H_OUTLET"},
    {"El_houtlet", "EL_HOUTLET"},
    {"controlhwel", "CONTROLHWEL"},
    {"outletvel", "OUTLETVEL"},
    {"qtailwater", "QTAILWATER"},
    {"elevtw", "ELEVTW"},
    {"veltw", "VELTW"},
    {"sftw", "SFTW"},
    {"hwbyd", ""},  // shown, never stored
}};

std::string indexed(std::string_view box, int index)
{
    return std::string(box) + "[" + std::to_string(index) + "]";
}

}  // namespace

// The order of the pushes is the order of the columns. The count is 1 culvert number, 3 levels of
// 19, 12 per-culvert columns and 4 single ones: 1 + 57 + 12 + 4 = 74.
const std::array<std::string_view, kResultColumnCount>& result_columns()
{
    // The names are built once and live as long as the program.
    static const std::array<std::string, kResultColumnCount> names = [] {
        std::array<std::string, kResultColumnCount> n;
        int k = 0;
        n[k++] = "CULVERT_NUMBER";
        for (int level = 0; level < 3; ++level) {
            const std::string p(1, kPrefix[level]);
            for (std::string_view base : {"QD", "HWIC", "HWICEL", "DEPTHTW1", "CRIT_DEPTH", "HOUTLET", "H_OUTLET",
                                          "EL_HOUTLET", "CONTROLHWEL", "OUTLETVEL", "QTAILWATER", "ELEVTW",
                                          "DEPTHTW2", "VELTW", "SFTW", "AREA", "PERI", "HYDRAD"})
                n[k++] = p + std::string(base);
            n[k++] = section_keys(level).depth;
        }
        for (std::string_view base : {"DQICP", "CQICP", "FDICP"})
            for (int j = 1; j <= 4; ++j) n[k++] = std::string(base) + std::to_string(j);
        for (std::string_view name : {"Q_OVERTOP", "OVERTOPRDEL", "MINROADELE", "KECOEFF"}) n[k++] = name;
        if (k != kResultColumnCount) throw std::logic_error("CULVERT_RESULTS has 74 columns");
        return n;
    }();
    // The views point into the strings of `names`, which must therefore be static, be built first
    // and never change.
    static const std::array<std::string_view, kResultColumnCount> views = [] {
        std::array<std::string_view, kResultColumnCount> v;
        for (int i = 0; i < kResultColumnCount; ++i) v[i] = names[i];
        return v;
    }();
    return views;
}

std::string box_key(std::string_view box, int index)
{
    if (box == "depthtw") {
        if (index < 0 || index > 5) return indexed(box, index);
        // The remainder picks the level and the half picks the table: index 4 gives 4 % 3 = 1, so
        // "MDEPTHTW2".
        return std::string(1, kPrefix[index % 3]) + (index < 3 ? "DEPTHTW1" : "DEPTHTW2");
    }
    // Only the Max level (index 1) has overtopping columns; Design and Check keep bracketed keys
    // such as "Q_Overtop[0]".
    if (box == "Q_Overtop") return index == 1 ? "Q_OVERTOP" : indexed(box, index);
    if (box == "Overtoprdel") return index == 1 ? "OVERTOPRDEL" : indexed(box, index);
    if (box == "DQicp" || box == "CQicp" || box == "fdicp") {
        if (index < 0 || index > 3) return indexed(box, index);
        const std::string base = box == "DQicp" ? "DQICP" : box == "CQicp" ? "CQICP" : "FDICP";
        // Box elements count from 0 and columns from 1: DQicp at 2 is "DQICP3".
        return base + std::to_string(index + 1);
    }
    for (const LevelBox& b : kLevelBoxes)
        if (b.box == box) {
            if (b.column.empty() || index < 0 || index > 2) return indexed(box, index);
            return std::string(1, kPrefix[index]) + std::string(b.column);
        }
    // Rows without columns, such as MQicp, fMicp and fCicp, end here with their bracketed names.
    return indexed(box, index);
}

std::string box_key(std::string_view box)
{
    if (box == "minRoadEle") return "MINROADELE";
    if (box == "KeCoeff") return "KECOEFF";
    if (box == "RCULVERT_NUMBER") return "CULVERT_NUMBER";
    return std::string(box);
}

// The level indexes the arrays unchecked, so it must be 0, 1 or 2. The depth names do not follow
// the prefix pattern and need their own list.
SectionKeys section_keys(int level)
{
    constexpr std::array<std::string_view, 3> depth_names{"DN_DES", "DN_MAX", "DN_CHK"};
    const std::string p(1, kPrefix[level]);
    return {p + "HYDRAD", p + "AREA", p + "PERI", std::string(depth_names[level])};
}

std::string culvert_discharge_key(int level, int culvert)
{
    constexpr std::array<std::string_view, 3> rows{"DQicp", "MQicp", "CQicp"};
    return box_key(rows[level], culvert);
}

std::string culvert_depth_key(int level, int culvert)
{
    constexpr std::array<std::string_view, 3> rows{"fdicp", "fMicp", "fCicp"};
    return box_key(rows[level], culvert);
}

const std::vector<std::string>& result_box_keys()
{
    // Built on the first call and then shared. Each level gives 14 + 2 + 8 + 4 + 2 = 30 keys, and
    // the road's lowest elevation is added once because it belongs to no level: 91 in all.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int level = 0; level < 3; ++level)
            for (std::string& key : level_box_keys(level)) k.push_back(std::move(key));
        k.push_back("MINROADELE");
        return k;
    }();
    return keys;
}

std::vector<std::string> level_box_keys(int level)
{
    std::vector<std::string> k;
    for (const LevelBox& b : kLevelBoxes) k.push_back(box_key(b.box, level));
    k.push_back(box_key("depthtw", level));
    // The tailwater summary's depth sits three elements after the performance table's.
    k.push_back(box_key("depthtw", level + 3));
    for (int j = 0; j < 4; ++j) {
        k.push_back(culvert_discharge_key(level, j));
        k.push_back(culvert_depth_key(level, j));
    }
    const SectionKeys s = section_keys(level);
    for (const std::string* key : {&s.hydrad, &s.area, &s.perimeter, &s.depth}) k.push_back(*key);
    k.push_back(box_key("Q_Overtop", level));
    k.push_back(box_key("Overtoprdel", level));
    return k;
}

std::string cleared_text(std::string_view key)
{
    // Compares through box_key because the three elevation keys differ in form: one is a column,
    // two are bracketed.
    for (int level = 0; level < 3; ++level)
        if (key == box_key("Overtoprdel", level)) return "0.00";
    return "0.0";
}

void clear_results(ResultTexts& boxes)
{
    // Adds a box that is absent and overwrites one that is present; keys outside the list are left
    // alone.
    for (const std::string& key : result_box_keys()) boxes[key] = cleared_text(key);
}

std::string shown_overtopping_elevation(const ResultTexts& boxes, int level)
{
    const std::string elevation = common::text_or_empty(boxes, box_key("Overtoprdel", level));
    const auto q = common::parse_number(common::text_or_empty(boxes, box_key("Q_Overtop", level)));
    const auto w = common::parse_number(elevation);
    // Both numbers must read as 0. An elevation of 0.00 with flow over the road is a real level
    // and stays, as does a text that is no number.
    if (q && *q == 0 && w && *w == 0) return {};
    return elevation;
}

std::string stored_overtopping_elevation(const ResultTexts& shown, int level)
{
    const std::string elevation = common::text_or_empty(shown, box_key("Overtoprdel", level));
    const auto q = common::parse_number(common::text_or_empty(shown, box_key("Q_Overtop", level)));
    // Turns the blank back into the cleared text, so showing and then storing a dry level gives
    // "0.00" again. An empty elevation beside a nonzero flow stays empty.
    if (elevation.empty() && q && *q == 0) return "0.00";
    return elevation;
}

// Tests for the two exceptions, so an unknown option counts as computing the flow.
bool tailwater_flow_computed(std::string_view option) { return option != "TRC" && option != "TWE"; }

std::vector<std::string> never_computed_keys(std::string_view tailwater_option, int last_culvert)
{
    std::vector<std::string> keys;
    for (int level = 0; level < 3; ++level) {
        if (!tailwater_flow_computed(tailwater_option))
            for (const char* box : {"veltw", "sftw"}) keys.push_back(box_key(box, level));
        // `last_culvert` is an index from 0: with 1, culverts 2 and 3 are listed, two keys each
        // per level, 12 in all. With 3 there are none.
        for (int j = last_culvert + 1; j < 4; ++j) {
            keys.push_back(culvert_discharge_key(level, j));
            keys.push_back(culvert_depth_key(level, j));
        }
    }
    return keys;
}

}  // namespace engine
