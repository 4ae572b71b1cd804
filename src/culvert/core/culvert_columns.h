#pragma once

// The 142 columns of a CULVERT row, in the order of the table: identity and
// site, barrels, flow data, roadway, tailwater. This list is the only place
// that names them; the record, its defaults and the store all use it.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace culvert {

// X(name) for each column, in table order.
#define TESSALINE_CULVERT_COLUMNS(X)                                                                  \
    /* identity and site */                                                                           \
    X(CULVERT_NUMBER) X(PROJECT_ID) X(ROADWAY) X(STATION) X(OFFSET) X(ELSF) X(CULVERT_TYPE)           \
    /* barrels: one field for culverts 1 to 4 (rows 0 to 3) after the other */                       \
    X(C_LENGTH) X(C_LENGTH2) X(C_LENGTH3) X(C_LENGTH4)                                                \
    X(IN_ELEV) X(IN_ELEV2) X(IN_ELEV3) X(IN_ELEV4)                                                    \
    X(OUT_ELEV) X(OUT_ELEV2) X(OUT_ELEV3) X(OUT_ELEV4)                                                \
    X(C_NUMBER) X(C_NUMBER2) X(C_NUMBER3) X(C_NUMBER4)                                                \
    X(C_SHAPE) X(C_SHAPE2) X(C_SHAPE3) X(C_SHAPE4)                                                    \
    X(C_DIARISE) X(C_DIARISE2) X(C_DIARISE3) X(C_DIARISE4)                                            \
    X(C_SPAN) X(C_SPAN2) X(C_SPAN3) X(C_SPAN4)                                                        \
    X(C_MATERIAL) X(C_MATERIAL2) X(C_MATERIAL3) X(C_MATERIAL4)                                        \
    X(C_MANNING) X(C_MANNING2) X(C_MANNING3) X(C_MANNING4)                                            \
    X(C_DEPRESSION) X(C_DEPRESSION2) X(C_DEPRESSION3) X(C_DEPRESSION4)                                \
    X(C_N_BED) X(C_N_BED2) X(C_N_BED3) X(C_N_BED4)                                                    \
    /* skew, broken-back segments, inlet edge, flanking culverts of older records */                  \
    X(C_SKEW) X(C_LENGTH_S2) X(C_LENGTH_S3) X(IN_ELEV_S2) X(IN_ELEV_S3) X(C_SKEW_S2) X(C_SKEW_S3)     \
    X(C_MATERIAL_SHAPE) X(CULVERT2_STR) X(CULVERT3_STR) X(CULVERT4_STR)                               \
    /* flow data */                                                                                   \
    X(DISCHARGEVAL) X(DESIGNDISCHARGE) X(MAXQ) X(CHECKQ) X(DSTORMFREQ) X(MSTORMFREQ) X(CSTORMFREQ)    \
    X(DRAIN_AREA) X(RCN_CA) X(TC)                                                                     \
    X(RI0) X(RI1) X(RI2) X(RI3) X(RI4) X(RI5)                                                         \
    X(CFRD0) X(CFRD1) X(CFRD2) X(CFRD3) X(CFRD4) X(CFRD5)                                             \
    X(DIS0) X(DIS1) X(DIS2) X(DIS3) X(DIS4) X(DIS5)                                                   \
    X(STORM_TYPE) X(POND_AREA) X(TCSTR1) X(TCSTR2) X(TCOPTIONSTR) X(AREABUFSTR1) X(CBUFSTR1)          \
    X(UABUFSTR) X(CAL1BUFSTR) X(CAL2BUFSTR) X(ASRBUFSTR) X(OALBUFSTR) X(UALASTLINE)                   \
    X(UAAREA) X(UARCN) X(CAL1AREA) X(CAL1RCN) X(CAL2AREA) X(CAL2RCN) X(ASRAREA) X(ASRRCN)            \
    X(OALAREA) X(OALRCN)                                                                              \
    X(CHECKUA) X(CHECKCAL1) X(CHECKCAL2) X(CHECKASR) X(CHECKOAL)                                      \
    /* roadway */                                                                                     \
    X(RWOPTIONVAL) X(ROADELMIN) X(ROAD_L) X(ROAD_WIDTH) X(CMB_SURFACE_TYPE) X(RDCD)                   \
    X(XROADBUFSTR) X(ROADELBUFSTR)                                                                    \
    /* tailwater channel */                                                                           \
    X(TWOPTIONVAL) X(BW_RTTR) X(SSL_RTTR) X(SSR_RTTR) X(N_RTTR) X(SLOPE_RTTR) X(INV_EL_RTTR)          \
    X(TW_ELEVATION) X(DESIGNTWEL) X(MAXTWEL) X(CHECKTWEL) X(INV_KTR) X(SLOPE_IRR)                     \
    X(GRDISTBUFSTR) X(GRELEVBUFSTR) X(n_IRR)

// A column of the CULVERT table; the enumerator's value is its position.
enum class CulvertColumn : std::size_t {
#define TESSALINE_COLUMN_ENUM(name) name,
    TESSALINE_CULVERT_COLUMNS(TESSALINE_COLUMN_ENUM)
#undef TESSALINE_COLUMN_ENUM
};

inline constexpr std::array kCulvertColumnNames = {
#define TESSALINE_COLUMN_NAME(name) std::string_view(#name),
    TESSALINE_CULVERT_COLUMNS(TESSALINE_COLUMN_NAME)
#undef TESSALINE_COLUMN_NAME
};

inline constexpr std::size_t kCulvertColumnCount = kCulvertColumnNames.size();
static_assert(kCulvertColumnCount == 142, "a CULVERT row has 142 columns");

constexpr std::size_t column_index(CulvertColumn column) { return static_cast<std::size_t>(column); }
constexpr std::string_view column_name(CulvertColumn column) { return kCulvertColumnNames[column_index(column)]; }

// The column of that name, compared without case as the project file compares
// names; none for a name that is not a CULVERT column.
std::optional<CulvertColumn> culvert_column(std::string_view name);

// Barrel rows: culverts 1 to 4 of a crossing are rows 0 to 3.
inline constexpr int kBarrelRows = 4;

// The fields that each barrel row has, in the order of their columns.
enum class BarrelField {
    Length,           // C_LENGTH
    InletElevation,   // IN_ELEV
    OutletElevation,  // OUT_ELEV
    Barrels,          // C_NUMBER
    Shape,            // C_SHAPE
    Rise,             // C_DIARISE
    Span,             // C_SPAN
    Material,         // C_MATERIAL
    Manning,          // C_MANNING
    Depression,       // C_DEPRESSION
    BedN,             // C_N_BED
};
inline constexpr int kBarrelFieldCount = 11;

// The column of a barrel field in a row (0 to 3): C_LENGTH for row 0,
// C_LENGTH2 to C_LENGTH4 for rows 1 to 3, and so on.
constexpr CulvertColumn barrel_column(BarrelField field, int row)
{
    return static_cast<CulvertColumn>(column_index(CulvertColumn::C_LENGTH) +
                                      static_cast<std::size_t>(field) * kBarrelRows + static_cast<std::size_t>(row));
}
static_assert(barrel_column(BarrelField::BedN, 3) == CulvertColumn::C_N_BED4);
static_assert(barrel_column(BarrelField::Span, 0) == CulvertColumn::C_SPAN);
static_assert(column_index(CulvertColumn::C_SKEW) ==
              column_index(CulvertColumn::C_LENGTH) + kBarrelFieldCount * kBarrelRows);

}  // namespace culvert
