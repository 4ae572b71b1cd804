/*
 * Translates control names into words for messages and compares box texts by meaning. A name such
 * as "C_Length(2)" is split into array and index, the array is looked up in one table, and the
 * table's index kind decides how the index is worded. The same table tells which boxes may be
 * negative. The comparisons are separate from it: they run entry by entry over a record, profile
 * or channel and rest on same_entry.
 */
#include "input/core/box_texts.h"

#include "common/number_text.h"
#include "input/core/field_rules.h"

#include <array>

namespace input {

using culvert::CulvertRecord;
using culvert::IrregularChannel;
using culvert::RoadwayProfile;
using culvert::kChannelPoints;

namespace {

// How box_caption words an index. Barrel counts culvert rows 0 to 3 and then the segments, Skew
// has one culvert and then the segments, Level is a discharge level, Point counts from 1 in the
// text, and ChannelField holds points followed by reaches.
enum class Index { None, Barrel, Skew, Level, Point, ChannelField };

struct BoxName {
    std::string_view array;
    std::string_view caption;
    Index index;
    bool elevation;
};

// Array names are matched exactly, including case. A box missing here is captioned by its raw name
// and counts as one that takes no negative numbers.
constexpr BoxName kBoxes[] = {
    {"Culvert_Number", "Culvert ID", Index::None, false},
    {"Elsf", "Streambed Elevation At Culvert Face", Index::None, true},
    {"C_Length", "Length", Index::Barrel, false},
    {"IN_Elev", "Inlet Elevation", Index::Barrel, true},
    {"OUT_Elev", "Outlet Elevation", Index::Barrel, true},
    {"C_NUMBER", "Num. Of Barrels", Index::Barrel, false},
    {"C_shape", "Shape", Index::Barrel, false},
    {"C_DiaRise", "Dia./Rise", Index::Barrel, false},
    {"C_Span", "Span", Index::Barrel, false},
    {"C_Material", "Materials", Index::Barrel, false},
    {"C_Manning", "Mannings - n (Culvert)", Index::Barrel, false},
    {"C_Depression", "Culvert Depression", Index::Barrel, false},
    {"C_n_Bed", "n-Bed", Index::Barrel, false},
    {"C_Skew", "Skew", Index::Skew, false},
    {"DesignDischarge", "Design Discharge", Index::None, false},
    {"MaxQ", "Maximum Discharge", Index::None, false},
    {"CheckQ", "Check Discharge", Index::None, false},
    {"DMstormfreq", "Storm Frequency", Index::Level, false},
    {"Road_width", "Roadway Width", Index::None, false},
    {"RDCd", "Coeff. Of Discharge", Index::None, false},
    {"roadelmin", "Top Of Road Elevation", Index::None, true},
    {"Road_L", "Length Of Road", Index::None, false},
    {"Xroad", "Roadway profile X (from Left Bank)", Index::Point, false},
    {"roadel", "Roadway profile Elevation", Index::Point, true},
    {"BW_RTTR", "Bottom Width", Index::None, false},
    {"n_RTTR", "Mannings n of the channel", Index::None, false},
    {"Slope_RTTR", "Channel Slope", Index::None, false},
    {"Inv_El_RTTR", "Channel Invert Elevation", Index::None, true},
    {"TW_Elevation", "Tailwater Elevation", Index::None, true},
    {"twel", "TW Elevation", Index::Level, true},
    {"inv_KTR", "Channel Invert Elev.", Index::None, true},
    {"GRDist", "Irregular channel", Index::ChannelField, false},
    {"GRElev", "Irregular channel Elevation", Index::Point, true},
    {"slope_IRR", "Channel Slope", Index::None, false},
    {"ssL_RTTR", "Side Slope Left", Index::None, false},
    {"ssR_RTTR", "Side Slope Right", Index::None, false},
};

// An index of -1 means that the name carried none. The array is a view into the name passed in, so
// it must not outlive that text.
struct SplitName {
    std::string_view array;
    int index = -1;
};

// "IN_Elev(4)" gives "IN_Elev" and 4, while "MaxQ" gives "MaxQ" and -1. If anything but digits
// stands between the parentheses, the whole name comes back unsplit and then matches no table
// entry.
SplitName split(std::string_view name)
{
    const std::size_t open = name.find('(');
    if (open == std::string_view::npos || name.back() != ')') return {name, -1};
    int index = 0;
    for (char c : name.substr(open + 1, name.size() - open - 2)) {
        if (c < '0' || c > '9') return {name, -1};
        index = index * 10 + (c - '0');
    }
    return {name.substr(0, open), index};
}

const BoxName* find_box(std::string_view name)
{
    const SplitName s = split(name);
    for (const BoxName& b : kBoxes)
        if (b.array == s.array) return &b;
    return nullptr;
}

// An index outside the three named levels is shown as its number counted from 1, so 3 becomes "4".
std::string level_name(int i)
{
    constexpr std::array<const char*, 3> kLevels{"design", "maximum", "check"};
    return i >= 0 && i < 3 ? kLevels[std::size_t(i)] : std::to_string(i + 1);
}

bool is_zero_text(std::string_view t)
{
    const auto v = common::parse_number(t);
    return v && *v == 0.0;
}

// The length is taken from the first array alone, so the second must be at least as long.
template <class Array>
bool same_arrays(const Array& a, const Array& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same_entry(a[i], b[i])) return false;
    return true;
}

}  // namespace

std::string box_caption(std::string_view object_name)
{
    const BoxName* box = find_box(object_name);
    if (!box) return std::string(object_name);
    const int i = split(object_name).index;
    std::string caption(box->caption);
    // A known box without an index gets its bare caption, even if its kind would normally add a
    // row or point.
    if (i < 0) return caption;
    switch (box->index) {
    case Index::None: break;
    case Index::Barrel:
        // Indexes 0 to 3 are culverts 1 to 4; 4 is segment B and anything higher is worded as C.
        if (i < 4) return caption + " of culvert # " + std::to_string(i + 1);
        return caption + " of segment #1 " + (i == 4 ? "B" : "C");
    case Index::Skew:
        // The skew boxes are numbered differently from the other barrel boxes: segment B is index
        // 1 here, not 4.
        if (i == 0) return caption + " of culvert # 1";
        return caption + " of segment #1 " + (i == 1 ? "B" : "C");
    case Index::Level: return caption + " (" + level_name(i) + ")";
    case Index::Point: return caption + ", point " + std::to_string(i + 1);
    case Index::ChannelField:
        // One control array serves two columns: the first kChannelPoints indexes are X values, and
        // index kChannelPoints itself is reach 1.
        if (i < kChannelPoints) return caption + " X (from Left Bank), point " + std::to_string(i + 1);
        return caption + " Mannings n, reach " + std::to_string(i - kChannelPoints + 1);
    }
    return caption;
}

// The index plays no part, so the answer holds for a whole control array. An unknown name gives
// false.
bool takes_negative_numbers(std::string_view object_name)
{
    const BoxName* box = find_box(object_name);
    return box && box->elevation;
}

// Equal texts match first, which also covers texts that are no numbers. Two numbers are then
// compared exactly, without tolerance: "120" equals "120.00" but not "120.004". The last step
// pairs a blank with a zero in either direction.
bool same_entry(std::string_view a, std::string_view b)
{
    if (a == b) return true;
    const auto x = common::parse_number(a), y = common::parse_number(b);
    if (x && y) return *x == *y;
    return (is_blank(a) && is_zero_text(b)) || (is_blank(b) && is_zero_text(a));
}

bool same_entries(const CulvertRecord& a, const CulvertRecord& b) { return same_arrays(a.values(), b.values()); }

bool same_entries(const RoadwayProfile& a, const RoadwayProfile& b)
{
    return same_arrays(a.stations, b.stations) && same_arrays(a.elevations, b.elevations);
}

bool same_entries(const IrregularChannel& a, const IrregularChannel& b)
{
    return same_arrays(a.stations, b.stations) && same_arrays(a.elevations, b.elevations) &&
           same_arrays(a.reach_n, b.reach_n);
}

}  // namespace input
