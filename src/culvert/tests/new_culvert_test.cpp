// The values of a new culvert and the flow-data and tailwater resets.
#include "culvert/core/new_culvert.h"

#include <gtest/gtest.h>

#include <map>

using namespace culvert;
using C = CulvertColumn;

namespace {

// Every column a new culvert of an English project holds; all others are empty.
std::map<C, std::string> english_defaults()
{
    // A column left out of this map is expected to be empty, so a new default has to be added here
    // as well or the comparison fails.
    std::map<C, std::string> d{
        {C::PROJECT_ID, "P-7"}, {C::CULVERT_TYPE, "SCC"}, {C::ELSF, "0.0"},
        {C::C_LENGTH_S2, "0.0"}, {C::C_LENGTH_S3, "0.0"}, {C::IN_ELEV_S2, "0.0"}, {C::IN_ELEV_S3, "0.0"},
        {C::C_SKEW, "0"}, {C::C_SKEW_S2, "0"}, {C::C_SKEW_S3, "0"},
        {C::C_MATERIAL_SHAPE, "Square edge w/headwall"},
        {C::DISCHARGEVAL, "INP"}, {C::DESIGNDISCHARGE, "0.0"}, {C::MAXQ, "0.0"}, {C::CHECKQ, "0.0"},
        {C::CSTORMFREQ, "2"}, {C::DRAIN_AREA, "0.0"}, {C::RCN_CA, "0.0"}, {C::POND_AREA, "0.0"}, {C::TC, "5.0"},
        {C::CFRD0, "1.0"}, {C::CFRD1, "1.0"}, {C::CFRD2, "1.0"}, {C::CFRD3, "1.1"}, {C::CFRD4, "1.2"},
        {C::CFRD5, "1.25"}, {C::STORM_TYPE, "II"},
        {C::UAAREA, "0.0"}, {C::UARCN, "0.0"}, {C::CAL1AREA, "0.0"}, {C::CAL1RCN, "0.0"}, {C::CAL2AREA, "0.0"},
        {C::CAL2RCN, "0.0"}, {C::ASRAREA, "0.0"}, {C::ASRRCN, "0.0"}, {C::OALAREA, "0.0"}, {C::OALRCN, "0.0"},
        {C::CHECKUA, "0"}, {C::CHECKCAL1, "0"}, {C::CHECKCAL2, "0"}, {C::CHECKASR, "0"}, {C::CHECKOAL, "0"},
        {C::RWOPTIONVAL, "CRE"}, {C::ROADELMIN, "0.0"}, {C::ROAD_L, "0.0"}, {C::ROAD_WIDTH, "0.0"},
        {C::CMB_SURFACE_TYPE, "PAVED"}, {C::RDCD, "0.0"},
        {C::TWOPTIONVAL, "REC"}, {C::BW_RTTR, "0.0"}, {C::SSL_RTTR, "0.0"}, {C::SSR_RTTR, "0.0"},
        {C::N_RTTR, "0.035"}, {C::SLOPE_RTTR, "0.01"}, {C::INV_EL_RTTR, "0.0"}, {C::TW_ELEVATION, "0.0"},
        {C::DESIGNTWEL, "0.0"}, {C::MAXTWEL, "0.0"}, {C::CHECKTWEL, "0.0"}, {C::INV_KTR, "0.0"},
        {C::SLOPE_IRR, "0.0"},
    };
    for (C c : {C::RI0, C::RI1, C::RI2, C::RI3, C::RI4, C::RI5, C::DIS0, C::DIS1, C::DIS2, C::DIS3, C::DIS4, C::DIS5})
        d[c] = "0.0";
    // The barrel rows start out alike, so their ten values are set through barrel_column by field
    // and row.
    for (int row = 0; row < kBarrelRows; ++row) {
        d[barrel_column(BarrelField::Length, row)] = "0.0";
        d[barrel_column(BarrelField::InletElevation, row)] = "0.0";
        d[barrel_column(BarrelField::OutletElevation, row)] = "0.0";
        d[barrel_column(BarrelField::Barrels, row)] = "1";
        d[barrel_column(BarrelField::Shape, row)] = "Circular";
        d[barrel_column(BarrelField::Rise, row)] = "18";
        d[barrel_column(BarrelField::Material, row)] = "Concrete";
        d[barrel_column(BarrelField::Manning, row)] = "0.013";
        d[barrel_column(BarrelField::Depression, row)] = "0.0";
        d[barrel_column(BarrelField::BedN, row)] = "0.013";
    }
    return d;
}

void expect_record(const CulvertRecord& record, const std::map<C, std::string>& expected)
{
    // Goes through the record's columns and not through the map, so that a value in a column that
    // should be empty is caught too.
    for (std::size_t i = 0; i < kCulvertColumnCount; ++i) {
        const C column = static_cast<C>(i);
        const auto it = expected.find(column);
        EXPECT_EQ(record[column], it == expected.end() ? std::string() : it->second) << kCulvertColumnNames[i];
    }
}

}  // namespace

TEST(NewCulvert, EnglishProjectGetsEveryDefaultAndLeavesTheRestEmpty)
{
    // The sloped sides argument is left at its default here, which goes with side slopes of 0.0.
    expect_record(new_culvert_record("P-7", "ENGLISH"), english_defaults());
}

TEST(NewCulvert, MetricProjectsGet450mmBarrelsAndSlopedChannelsGetSideSlopes)
{
    // Starting from the English values makes the next two changes the whole difference: a rise of
    // 450 in place of 18 and side slopes of 2.0 in place of 0.0.
    auto expected = english_defaults();
    for (int row = 0; row < kBarrelRows; ++row) expected[barrel_column(BarrelField::Rise, row)] = "450";
    expected[C::SSL_RTTR] = expected[C::SSR_RTTR] = "2.0";
    // Anything but exactly "ENGLISH" is metric.
    for (const char* units : {"METRIC", "english", ""}) {
        SCOPED_TRACE(units);
        expect_record(new_culvert_record("P-7", units, /*sloped_sides_selected=*/true), expected);
    }
}

TEST(NewCulvert, DefaultsOverwriteWhatTheRowHeldButKeepNumberSiteAndBuffers)
{
    CulvertRecord r;
    r[C::CULVERT_NUMBER] = "C-12";
    r[C::STATION] = "12+50";
    r[C::C_SPAN2] = "48";
    r[C::DSTORMFREQ] = "25";
    r[C::XROADBUFSTR] = "0,10,,,,,,,,,,,";
    r[C::GRDISTBUFSTR] = "kept";
    // This column and TC have defaults and must lose their values; the six set before them must
    // survive the call.
    r[C::SLOPE_IRR] = "0.02";
    r[C::TC] = "0.7";
    set_new_culvert_defaults(r, "ENGLISH", false);
    EXPECT_EQ(r[C::CULVERT_NUMBER], "C-12");
    EXPECT_EQ(r[C::STATION], "12+50");
    // A column without a default is left alone, not emptied: in a fresh record it is empty, but in
    // a used one the old value stays.
    EXPECT_EQ(r[C::C_SPAN2], "48");
    EXPECT_EQ(r[C::DSTORMFREQ], "25");
    EXPECT_EQ(r[C::XROADBUFSTR], "0,10,,,,,,,,,,,");
    EXPECT_EQ(r[C::GRDISTBUFSTR], "kept");
    EXPECT_EQ(r[C::SLOPE_IRR], "0.0");  // the tailwater reset follows the first slope of 0.01
    EXPECT_EQ(r[C::TC], "5.0");
}

TEST(ClearFlowData, TimeOfConcentrationFollowsTheMethodAndTheMethodItselfStays)
{
    struct Case {
        const char* method;
        const char* tc;
        const char* factor;  // the 50-year factor, a runoff depth under TR-55
    };
    // CTR is the odd one out: its time is 0.1 where the others get 5.0, and its factor drops to
    // 0.0 where theirs returns to 1.2.
    for (const Case c : {Case{"CTR", "0.1", "0.0"}, Case{"CRM", "5.0", "1.2"}, Case{"INP", "5.0", "1.2"}}) {
        SCOPED_TRACE(c.method);
        CulvertRecord r = new_culvert_record("P", "ENGLISH");
        // Has to be set before the call, because the reset reads the method to choose the values
        // of TC and the factors.
        r[C::DISCHARGEVAL] = c.method;
        // Differs from the "II" of a new culvert, so that a reset to the default would be noticed
        // below.
        r[C::STORM_TYPE] = "IA";
        r[C::MSTORMFREQ] = "100";
        r[C::UABUFSTR] = "1.50,,B,,C,,D,";
        r[C::CHECKUA] = "1";
        r[C::DIS3] = "212.40";
        r[C::CFRD4] = "3.1";
        clear_flow_data(r);
        EXPECT_EQ(r[C::TC], c.tc);
        EXPECT_EQ(r[C::DISCHARGEVAL], c.method);
        EXPECT_EQ(r[C::STORM_TYPE], "IA");
        EXPECT_EQ(r[C::MSTORMFREQ], "100");
        // The packed text is emptied, while the check column beside it goes back to "0" and the
        // discharge to "0.0": cleared does not mean empty for each column.
        EXPECT_EQ(r[C::UABUFSTR], "");
        EXPECT_EQ(r[C::CHECKUA], "0");
        EXPECT_EQ(r[C::DIS3], "0.0");
        // The 3.1 entered above is replaced whatever the method; only the value that takes its
        // place depends on it.
        EXPECT_EQ(r[C::CFRD4], c.factor);
    }
}

TEST(ResetTailwater, ChannelInvertStartsAtCulvertOneOutletAndBuffersStay)
{
    CulvertRecord r = new_culvert_record("P", "ENGLISH");
    // The reset reads this column, so an outlet elevation has to be in the record before the call
    // to reach the channel invert.
    r[C::OUT_ELEV] = "101.25";
    r[C::n_IRR] = "0.04";
    r[C::GRELEVBUFSTR] = "100,99,,,,,,,,";
    r[C::TW_ELEVATION] = "104.0";
    reset_tailwater_fields(r, false);
    EXPECT_EQ(r[C::INV_EL_RTTR], "101.25");
    EXPECT_EQ(r[C::n_IRR], "");
    EXPECT_EQ(r[C::TW_ELEVATION], "0.0");
    // Unlike the flow data reset, which empties UABUFSTR, this one keeps the packed channel
    // elevations.
    EXPECT_EQ(r[C::GRELEVBUFSTR], "100,99,,,,,,,,");
    r[C::OUT_ELEV].clear();
    reset_tailwater_fields(r, false);
    // With no outlet elevation the invert becomes "0.0", neither an empty text nor the 101.25 left
    // by the first reset.
    EXPECT_EQ(r[C::INV_EL_RTTR], "0.0");
}

TEST(CulvertColumns, NamesAreFoundWithoutCase)
{
    // The enumerator itself has mixed case, so folding only the name asked for would not be enough
    // to find it.
    EXPECT_EQ(culvert_column("n_irr"), C::n_IRR);
    EXPECT_EQ(culvert_column("Culvert_Number"), C::CULVERT_NUMBER);
    EXPECT_EQ(culvert_column("C_LENGTH_S4"), std::nullopt);
    CulvertRecord r;
    *r.find("roadelmin") = "98.5";
    // The pointer from find leads into the record itself, so what was written through it is seen
    // here.
    EXPECT_EQ(r[C::ROADELMIN], "98.5");
    // An unknown name gives a null pointer, so a caller has to test the result before writing
    // through it.
    EXPECT_EQ(r.find("NOT_A_COLUMN"), nullptr);
}
