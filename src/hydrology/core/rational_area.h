#pragma once

// The drainage area of the Rational Method as up to 15 sub-areas, each a type
// of land with its own range of the runoff coefficient C: the rows' rules
// (area and C boxes as left), the product C·A of each row, the totals, and
// the two packed lists AREABUFSTR1 and CBUFSTR1 that keep the rows in the
// culvert record.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace hydrology {

inline constexpr int kSubAreaRows = 15;

struct SubAreaType {
    std::string_view caption;
    std::string_view c_range;    // "0.80 - 0.90": the bounds of C
    std::string_view default_c;  // the low bound
};

// Runoff coefficients by type of land, as used for the Rational Method in
// highway drainage manuals.
inline constexpr std::array<SubAreaType, kSubAreaRows> kSubAreaTypes{{
    {"Business: Industrial and Commercial", "0.80 - 0.90", "0.80"},
    {"Apartments and Townhomes", "0.65 - 0.75", "0.65"},
    {"Schools  ", "0.50 - 0.60", "0.50"},
    {"- Lots 10,000 sq. ft. ", "0.40 - 0.50", "0.40"},
    {" - Lots 12,000 sq. ft.  ", "0.40 - 0.45", "0.40"},
    {"  - Lots 17,000 sq. ft.  ", "0.35 - 0.45", "0.35"},
    {" - Lots \u00bd acre or more  ", "0.30 - 0.40", "0.30"},
    {"Parks, Cemeteries and Unimproved Areas  ", "0.20 - 0.35", "0.20"},
    {"Paved and Roof Areas", "0.90 - 0.95", "0.90"},
    {"Cultivated Areas  ", "0.50 - 0.70", "0.50"},
    {"Pasture ", "0.35 - 0.45", "0.35"},
    {"Lawns ", "0.25 - 0.35", "0.25"},
    {"Forest  ", "0.20 - 0.30", "0.20"},
    {"Steep Grass (2:1)  ", "0.40 - 0.70", "0.40"},
    {"Shoulder and Ditch Areas   ", "0.35 - 0.50", "0.35"},
}};
static_assert(kSubAreaTypes.size() == 15);

// The texts of the window's boxes.
struct SubAreas {
    std::array<std::string, kSubAreaRows> area, c, product;
    std::string total_area = "0", total_ca = "0";
};

// The rows as the window opens on the stored lists (empty AREABUFSTR1: none
// stored, the default Cs). Stored texts are shown as stored; a missing field
// takes its default and a field that is not a number counts as empty (an
// empty C is the row's low bound). Products and totals are computed.
SubAreas open_sub_areas(std::string_view area_list, std::string_view c_list);

// An area box as left: empty, "." or 0 empties the row; a number is shown
// with `decimals` places (3, metric 4). Then the product and the totals.
void leave_area(SubAreas& rows, int row, int decimals);

// A C box as left: empty takes the low bound, a C outside the row's range
// takes the nearer bound; then the product and the totals from that C, and
// the box shows it with two decimals.
void leave_c(SubAreas& rows, int row);

// Totals of area and C·A over the rows with an area, as shortest texts.
void compute_area_totals(SubAreas& rows);

// AREABUFSTR1 and CBUFSTR1: the 15 area and C texts joined by ",".
std::pair<std::string, std::string> pack_area_lists(const SubAreas& rows);

}  // namespace hydrology
