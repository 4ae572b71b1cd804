#include "hydrology/core/land_use_table.h"

namespace hydrology {
namespace {

// Generated from the land-use tables as the windows show them; double blanks
// and spellings are kept as the windows and the summary have always shown them.
constexpr std::array<LandUseRow, kLandUseRowCount> kRows{{
    {LandUseGroup::Urban, 0, 0, "Fully developed urban areas (Veg. Established)", "Open space- Lawns, parks,cemetaries etc.", " - Poor, grass cover < 50%", {"68", "79", "86", "89"}, true, "Fully Developed Urban Area - Open Space - Poor condition"},
    {LandUseGroup::Urban, 1, 1, "", "", "- Fair, grass cover 50% to 75%", {"49", "69", "79", "84"}, true, "Fully Developed Urban Area - Open Space - Fair condition"},
    {LandUseGroup::Urban, 2, 2, "", "", "- Good, grass cover > 75%", {"39", "61", "74", "80"}, true, "Fully Developed Urban Area - Open Space - Good condition"},
    {LandUseGroup::Urban, 3, 3, "", "Impervious areas", " Paved, parking lots, roofs, driveways excl. right-of-way", {"98", "98", "98", "98"}, true, "Impervious Urban Area Paved  excl.R/W"},
    {LandUseGroup::Urban, 4, 4, "", "Streets and Roads", "Paved, curbs and storm sewers  excl. right-of-way", {"98", "98", "98", "98"}, true, "UA Streets & Roads: Paved, curbs & storm sewers  excl. R/W"},
    {LandUseGroup::Urban, 5, 5, "", "", "Paved, open ditches (incl. right-of-way)", {"83", "89", "92", "93"}, true, "UA Streets & Roads: Paved, open ditches (incl. R/W)"},
    {LandUseGroup::Urban, 6, 6, "", "", "Gravel (incl.right-of-way)", {"76", "85", "89", "91"}, true, "UA Streets & Roads: Gravel (incl.R / W)"},
    {LandUseGroup::Urban, 7, 7, "", "", "Dirt (incl. right-of-way)", {"72", "82", "87", "89"}, true, "Urban Area Streets & Roads: Dirt (incl. R/W)"},
    {LandUseGroup::Urban, 8, 8, "", "Western Desert Urban Areas", " - Natural desert (pervious areas only)", {"63", "77", "85", "88"}, true, "Western Desert UA :Natural desert (pervious areas only)"},
    {LandUseGroup::Urban, 9, 9, "", "", "- Artificial desert landscaping", {"96", "96", "96", "96"}, true, "Western Desert Urban Areas: Artificial desert landscaping"},
    {LandUseGroup::Urban, 10, 10, "", "Urban Districts", "Commercial and business (Ave. 85% impervious)", {"89", "92", "94", "95"}, true, "Urban Districts: Commercial & business (Ave. 85% imperv.)"},
    {LandUseGroup::Urban, 11, 11, "", "", "- Industrial (Ave. 72% impervious)", {"81", "88", "91", "93"}, true, "Urban Districts: Industrial (Ave. 72% impervious)"},
    {LandUseGroup::Urban, 12, 12, "Residential districts (by average lot size)", "", "- 1/8 acre (town houses) (Ave. 65% impervious)", {"77", "85", "90", "92"}, true, "Res. District:1/8 acre Lots (town houses) (Ave. 65% imperv.)"},
    {LandUseGroup::Urban, 13, 13, "", "", "- 1/4 acre (Ave. 38% impervious)", {"61", "75", "83", "87"}, true, "Residential District:1/4 acre Lots (Ave. 38% impervious)"},
    {LandUseGroup::Urban, 14, 14, "", "", "- 1/3 acre (Ave. 30% impervious)", {"57", "72", "81", "86"}, true, "Residential District:1/3 acre Lots (Ave. 30% impervious)"},
    {LandUseGroup::Urban, 15, 15, "", "", "- 1/2 acre (Ave. 25% impervious)", {"54", "70", "80", "85"}, true, "Residential District:1/2 acre Lots (Ave. 25% impervious)"},
    {LandUseGroup::Urban, 16, 16, "", "", "- 1 acre (Ave. 20% impervious)", {"51", "68", "79", "84"}, true, "Residential District:1 acre Lots (Ave. 20% impervious)"},
    {LandUseGroup::Urban, 17, 17, "", "", "- 2 acres (Ave. 12% impervious)", {"46", "65", "77", "82"}, true, "Residential District:2 acres Lots (Ave. 12% impervious)"},
    {LandUseGroup::Urban, 18, 18, "", "Developing Urban Areas ", "- Newly graded areas (pervious, no vegetation)", {"77", "86", "91", "94"}, true, "Developing UA :Newly graded areas (pervious, no vegetation)"},
    {LandUseGroup::Urban, 19, 19, "", "", "- Idle lands (similar to other agricultural lands)", {"", "", "", ""}, true, "Developing UA : Idle lands (similar to other agri. lands)"},
    {LandUseGroup::CultivatedA, 20, 20, "", "Fallow", " - Bare soil", {"77", "86", "91", "94"}, true, "Cultivated Agricultural Land: Fallow: Bare soil"},
    {LandUseGroup::CultivatedA, 21, 21, "", "", " - Crop residue cover (CR) - Hydrologic Condition Poor", {"76", "85", "90", "93"}, true, "Cultivated Agr. Land: Crop Residue cover (CR) - HC Poor"},
    {LandUseGroup::CultivatedA, 22, 22, "", "", " - Crop residue cover (CR) - Hydrologic Condition Good", {"74", "83", "88", "90"}, true, "Cultivated Agr. Land: Crop Residue cover (CR) - HC Good"},
    {LandUseGroup::CultivatedA, 23, 23, "", "Row Crops", " - Straight row (SR) - Hydrologic Condition Poor", {"72", "81", "88", "91"}, true, "Cultivated Agr. Land: Row Crops:Straight Row (SR) - HC Poor"},
    {LandUseGroup::CultivatedA, 24, 24, "", "", " - Straight row (SR) - Hydrologic Condition Good", {"67", "78", "85", "89"}, true, "Cultivated Agr. Land: Row Crops:Straight Row (SR) - HC Good"},
    {LandUseGroup::CultivatedA, 25, 25, "", "", " - SR + CR - Hydrologic Condition Poor", {"71", "80", "87", "90"}, true, "Cultivated Agricultural Land: Row Crops:(SR + CR) - HC Poor"},
    {LandUseGroup::CultivatedA, 26, 26, "", "", " - SR + CR - Hydrologic Condition Good", {"64", "75", "82", "85"}, true, "Cultivated Agricultural Land: Row Crops:(SR + CR) - HC Good"},
    {LandUseGroup::CultivatedA, 27, 27, "", "", " - Contoured (C)  - Hydrologic Condition Poor", {"70", "79", "84", "88"}, true, "Cultivated Agricultural Land: Contoured (C) - HC Poor"},
    {LandUseGroup::CultivatedA, 28, 28, "", "", " - Contoured (C)  - Hydrologic Condition Good", {"65", "75", "82", "86"}, true, "Cultivated Agricultural Land: Contoured (C) - HC Good"},
    {LandUseGroup::CultivatedA, 29, 29, "", "", " - C + CR  - Hydrologic Condition Poor", {"69", "78", "83", "87"}, true, "Cultivated Agricultural Land: (C + CR) - HC Poor"},
    {LandUseGroup::CultivatedA, 30, 30, "", "", " - C + CR   - Hydrologic Condition Good", {"64", "74", "81", "85"}, true, "Cultivated Agricultural Land: (C + CR) - HC Good"},
    {LandUseGroup::CultivatedA, 31, 31, "", "", " - Contoured & terraced (C&T)   - Hydrologic Condition Poor", {"66", "74", "80", "82"}, true, "Cultivated Agr. Land: Contoured & Terraced (C&T) - HC Poor"},
    {LandUseGroup::CultivatedA, 32, 32, "", "", " - Contoured & terraced (C&T)  - Hydrologic Condition Good", {"62", "71", "78", "81"}, true, "Cultivated Agr. Land: Contoured & Terraced (C&T) - HC Good"},
    {LandUseGroup::CultivatedA, 33, 33, "", "", " - C&T + CR   - Hydrologic Condition Poor", {"65", "73", "79", "81"}, true, "Cultivated Agricultural Land: (C&T +CR) - HC Poor"},
    {LandUseGroup::CultivatedA, 34, 34, "", "", " - C&T + CR   - Hydrologic Condition Good", {"61", "70", "77", "80"}, true, "Cultivated Agricultural Land: (C&T +CR) - HC Good"},
    {LandUseGroup::CultivatedB, 35, 35, "", "Small Grain", " - SR  - Hydrologic Condition Poor", {"65", "76", "84", "88"}, true, "Cultivated Agricultural Land: Small Grain: (SR)  - HC Poor"},
    {LandUseGroup::CultivatedB, 36, 36, "", "", " - SR  - Hydrologic Condition Good", {"63", "75", "83", "87"}, true, "Cultivated Agricultural Land: Small Grain: (SR)  - HC Good"},
    {LandUseGroup::CultivatedB, 37, 37, "", "", " - SR + CR  - Hydrologic Condition Poor", {"64", "75", "83", "86"}, true, "Cultivated Agricultural Land: Small Grain: (SR + CR) - HC Poor"},
    {LandUseGroup::CultivatedB, 38, 38, "", "", " - SR + CR  - Hydrologic Condition Good", {"60", "72", "80", "84"}, true, "Cultivated Agricultural Land: Small Grain: (SR + CR) - HC Good"},
    {LandUseGroup::CultivatedB, 39, 39, "", "", " - C  - Hydrologic Condition Poor", {"63", "74", "82", "85"}, true, "Cultivated Agricultural Land: Small Grain: (C) - HC Poor"},
    {LandUseGroup::CultivatedB, 40, 40, "", "", " - C  - Hydrologic Condition Good", {"61", "73", "81", "84"}, true, "Cultivated Agricultural Land: Small Grain: (C) - HC Good"},
    {LandUseGroup::CultivatedB, 41, 41, "", "", " - C + CR  - Hydrologic Condition Poor", {"62", "73", "81", "84"}, true, "Cultivated Agricultural Land: Small Grain: (C+CR) - HC Poor"},
    {LandUseGroup::CultivatedB, 42, 42, "", "", " - C + CR  - Hydrologic Condition Good", {"60", "72", "80", "83"}, true, "Cultivated Agricultural Land: Small Grain: (C+CR) - HC Good"},
    {LandUseGroup::CultivatedB, 43, 43, "", "", " - C & T  - Hydrologic Condition Poor", {"61", "72", "79", "82"}, true, "Cultivated Agricultural Land: Small Grain: (C&T) - HC Poor"},
    {LandUseGroup::CultivatedB, 44, 44, "", "", " - C & T  - Hydrologic Condition Good", {"59", "70", "78", "81"}, true, "Cultivated Agricultural Land: Small Grain: (C&T) - HC Good"},
    {LandUseGroup::CultivatedB, 45, 45, "", "", " - C & T + CR - Hydrologic Condition Poor", {"60", "71", "78", "81"}, true, "Cultivated Agricultural Land: Small Grain: (C&T+CR) - HC Poor"},
    {LandUseGroup::CultivatedB, 46, 46, "", "", " - C & T + CR  - Hydrologic Condition Good", {"58", "69", "77", "80"}, true, "Cultivated Agricultural Land: Small Grain: (C&T+CR) - HC Good"},
    {LandUseGroup::CultivatedB, 47, 47, "Close-seeded or broadcast legumes or rotation meadow", "", " - SR   - Hydrologic Condition Poor", {"66", "77", "85", "89"}, true, "Close-seeded/broadcast legumes/rotation meadow: (SR)  - HC Poor"},
    {LandUseGroup::CultivatedB, 48, 48, "", "", " - SR   - Hydrologic Condition Good", {"58", "72", "81", "85"}, true, "Close-seeded/broadcast legumes/rotation meadow:: (SR)  - HC Good"},
    {LandUseGroup::CultivatedB, 49, 49, "", "", " - C  - Hydrologic Condition Poor", {"64", "75", "83", "85"}, true, "Close-seeded/broadcast legumes/rotation meadow:(C)  - HC Poor"},
    {LandUseGroup::CultivatedB, 50, 50, "", "", " - C - Hydrologic Condition Good", {"55", "69", "78", "83"}, true, "Close-seeded/broadcast legumes/rotation meadow:(C)  - HC Good"},
    {LandUseGroup::CultivatedB, 51, 51, "", "", " - C & T  - Hydrologic Condition Poor", {"63", "73", "80", "83"}, true, "Close-seeded/broadcast legumes/rotation meadow: (C&T) - HC Poor"},
    {LandUseGroup::CultivatedB, 52, 52, "", "", " - C & T  - Hydrologic Condition Good", {"51", "67", "76", "80"}, true, "Close-seeded/broadcast legumes/rotation meadow: (C&T) - HC Good"},
    {LandUseGroup::OtherAgricultural, 53, 53, "Pasture, grassland or range- cont. forage for grazing", "", " - Hydrologic Condition Poor", {"68", "79", "86", "89"}, true, "Other Agri. Land: Pasture, grassland/range (for grazing): HC Poor"},
    {LandUseGroup::OtherAgricultural, 54, 54, "", "", " - Hydrologic Condition Fair", {"49", "69", "79", "84"}, true, "Other Agri. Land: Pasture, grassland/range (for grazing): HC  Fair"},
    {LandUseGroup::OtherAgricultural, 55, 55, "", "", " - Hydrologic Condition Good", {"39", "61", "74", "80"}, true, "Other Agri. Land: Pasture, grassland/range (for grazing): HC  Good"},
    {LandUseGroup::OtherAgricultural, 56, 56, "", "Meadow - cont. grass, protected from grazing, mowed for hay", "", {"30", "58", "71", "78"}, true, "Other Agri. Land: Meadow - protected from grazing, mowed for hay"},
    {LandUseGroup::OtherAgricultural, 57, 57, "Brush - brush-weed-grass mixture with brush the major element", "", " - Hydrologic Condition Poor", {"48", "67", "77", "83"}, true, "Other Agri.Land: brush -brush - weed - grass: HC Poor"},
    {LandUseGroup::OtherAgricultural, 58, 58, "", "", " - Hydrologic Condition Fair", {"35", "56", "70", "77"}, true, "Other Agri. Land: Brush - brush-weed-grass mix:HC Fair"},
    {LandUseGroup::OtherAgricultural, 59, 59, "", "", " - Hydrologic Condition Good", {"30", "48", "65", "73"}, true, "Other Agri. Land: Brush - brush-weed-grass mix:HC Good"},
    {LandUseGroup::OtherAgricultural, 60, 60, "Woods - grass combination (orchard or tree farm)", "", " - Hydrologic Condition Poor", {"57", "73", "82", "86"}, true, "Other Agri. Land: Woods - grass comb. (orchard/tree farm):HC Poor"},
    {LandUseGroup::OtherAgricultural, 61, 61, "", "", " - Hydrologic Condition Fair", {"43", "65", "76", "82"}, true, "Other Agri. Land: Woods - grass comb. (orchard/tree farm):HC Fair"},
    {LandUseGroup::OtherAgricultural, 62, 62, "", "", " - Hydrologic Condition Good", {"32", "58", "72", "79"}, true, "Other Agri. Land: Woods - grass comb. (orchard/tree farm):HC Good"},
    {LandUseGroup::OtherAgricultural, 63, 63, "Woods ", "", " - Hydrologic Condition Poor", {"45", "66", "77", "83"}, true, "Other Agricultural Land: Woods: HC Poor"},
    {LandUseGroup::OtherAgricultural, 64, 64, "", "", " - Hydrologic Condition Fair", {"36", "60", "73", "79"}, true, "Other Agricultural Land: Woods: HC Fair"},
    {LandUseGroup::OtherAgricultural, 65, 65, "", "", " - Hydrologic Condition Good", {"30", "55", "70", "77"}, true, "Other Agricultural Land: Woods: HC Good"},
    {LandUseGroup::OtherAgricultural, 66, 66, "", "Farmsteads - buildings, lanes, driveways & surrounding lots", "", {"59", "74", "82", "86"}, true, "Other Agri. Land: Farmsteads - bldgs, driveways & surrounding lots"},
    {LandUseGroup::AridRangeland, 67, 0, "", "Herbaceous - mix. of grass, weeds & low-growing brush (minor)", " - Hydrologic Condition Poor", {"", "80", "87", "93"}, false, "Arid/Semi-Arid: Herbaceous - grass, weeds, brush: HC Poor"},
    {LandUseGroup::AridRangeland, 68, 1, "", "", " - Hydrologic Condition Fair", {"", "71", "81", "89"}, false, "Arid/Semi-Arid: Herbaceous - grass, weeds, brush: HC Fair"},
    {LandUseGroup::AridRangeland, 69, 2, "", "", " - Hydrologic Condition Good", {"", "62", "74", "85"}, false, "Arid/Semi-Arid: Herbaceous - grass, weeds, brush: HC Good"},
    {LandUseGroup::AridRangeland, 70, 3, "", "Oak-aspen - mountain brush mix of oak brush, aspen, etc.", " - Hydrologic Condition Poor", {"", "66", "74", "79"}, false, "Arid/Semi-Arid: mix of Oak brush, Aspen, etc.: HC Poor"},
    {LandUseGroup::AridRangeland, 71, 4, "", "", " - Hydrologic Condition Fair", {"", "48", "57", "63"}, false, "Arid/Semi-Arid: mix of Oak brush, Aspen, etc.: HC Fair"},
    {LandUseGroup::AridRangeland, 72, 5, "", "", " - Hydrologic Condition Good", {"", "30", "41", "48"}, false, "Arid/Semi-Arid: mix of Oak brush, Aspen, etc.: HC  Good"},
    {LandUseGroup::AridRangeland, 73, 6, "", "Pinyon-juniper - pinyon, junipor or both; grass understory", " - Hydrologic Condition Poor", {"", "75", "85", "89"}, false, "Arid/Semi-Arid: Pinyon-juniper; grass understory: HC Poor"},
    {LandUseGroup::AridRangeland, 74, 7, "", "", " - Hydrologic Condition Fair", {"", "58", "73", "80"}, false, "Arid/Semi-Arid: Pinyon-juniper; grass understory: HC Fair"},
    {LandUseGroup::AridRangeland, 75, 8, "", "", " - Hydrologic Condition Good", {"", "41", "61", "71"}, false, "Arid/Semi-Arid: Pinyon-juniper; grass understory: HC Good"},
    {LandUseGroup::AridRangeland, 76, 9, "", "Sagebursh with grass understory", " - Hydrologic Condition Poor", {"", "67", "80", "85"}, false, "Arid/Semi-Arid: Sagebrush with grass understory: HC Poor"},
    {LandUseGroup::AridRangeland, 77, 10, "", "", " - Hydrologic Condition Fair", {"", "51", "63", "70"}, false, "Arid/Semi-Arid: Sagebrush with grass understory: HC Fair"},
    {LandUseGroup::AridRangeland, 78, 11, "", "", " - Hydrologic Condition Good", {"", "35", "47", "55"}, false, "Arid/Semi-Arid: Sagebrush with grass understory: HC  Good"},
    {LandUseGroup::AridRangeland, 79, 12, "Desert shrub - major plants incl. saltbrush, greasewood, cactus, etc.", "", " - Hydrologic Condition Poor", {"63", "77", "85", "88"}, true, "Arid/Semi-Arid: Saltbrush, Greasewood, Cactus: HC Poor"},
    {LandUseGroup::AridRangeland, 80, 13, "", "", " - Hydrologic Condition Fair", {"55", "72", "81", "86"}, true, "Arid/Semi-Arid: Saltbrush, Greasewood, Cactus: HC  Fair"},
    {LandUseGroup::AridRangeland, 81, 14, "", "", " - Hydrologic Condition Good", {"49", "68", "79", "84"}, true, "Arid/Semi-Arid: Saltbrush, Greasewood, Cactus: HC  Good"},
}};

constexpr bool rows_are_numbered_in_order()
{
    for (int i = 0; i < kLandUseRowCount; ++i)
        if (kRows[std::size_t(i)].global_row != i) return false;
    return true;
}
static_assert(rows_are_numbered_in_order());
static_assert(kRows[19].default_cn[0].empty() && kRows[19].has_group_a, "idle lands: curve numbers typed");
static_assert(!kRows[67].has_group_a && kRows[79].has_group_a, "arid rangelands: group A on rows 12 to 14 only");

}  // namespace

std::span<const LandUseRow, kLandUseRowCount> land_use_rows() { return kRows; }

}  // namespace hydrology
