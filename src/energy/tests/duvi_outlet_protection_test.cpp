// DUVI Drainage Manual outlet protection: the lining bands, the Froude warning,
// the apron factor and width, metric units, failures, and the class sizes.
#include "energy/core/duvi_outlet_protection.h"

#include "dissipator_test_inputs.h"

using namespace energy;
using namespace dissipator_testing;

namespace {

const char* const kFroudeWarning =
    "Froude Number exceeds 3. \nSpecial design outlet protection required for DUVI Drainage Manual method.";

}  // namespace

TEST(DuviOutletProtection, LiningBandsByVelocity)
{
    const struct {
        const char* velocity;
        const char* lining;
        const char* thickness;  // empty: not written
    } cases[] = {
        {"3.0", "Lining Not Required\u201D", ""}, {"3.01", " Class A1 ", "1.50"}, {"8.01", " Class I ", "2.00"},
        {"14.01", " Class II ", "3.00"},          {"19.01", "Special Design Reqd.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.velocity);
        DissipatorInputs in = english_outlet();
        in.needs.V_C = c.velocity;
        const MethodResult r = duvi_outlet_protection(in);
        ASSERT_EQ(r.status, MethodStatus::Done) << r.message.text;
        EXPECT_EQ(box(r, "txt_EC"), c.lining);
        if (*c.thickness) {
            EXPECT_EQ(box(r, "txtEC_T"), c.thickness);
            EXPECT_EQ(r.boxes.count("txtEC_L"), 1u);
        } else {
            EXPECT_EQ(r.boxes.size(), 1u);  // length, width and thickness stay empty
        }
    }
}

TEST(DuviOutletProtection, FroudeAboveThreeWarnsAndStillSizes)
{
    DissipatorInputs in = english_outlet();
    in.needs.FR_C = "3.0";
    EXPECT_TRUE(duvi_outlet_protection(in).warnings.empty());
    in.needs.FR_C = "3.01";
    const MethodResult r = duvi_outlet_protection(in);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].text, kFroudeWarning);
    EXPECT_EQ(r.status, MethodStatus::Done);
    EXPECT_EQ(box(r, "txt_EC"), " Class I ");
    EXPECT_EQ(box(r, "txtEC_L"), "15.00");
}

TEST(DuviOutletProtection, ApronFactorAndWidth)
{
    const struct {
        const char* name;
        double area_sq_ft;
        const char* W0;
        const char* length;
        const char* width;
    } cases[] = {
        {"area 6.99: 3 sizes", 6.99, "3", "9.00", "9.00"},  // 9.00 is not below 3 + 2 * 3
        {"area 7.0: 5 sizes", 7.0, "3", "15.00", "15.00"},
        {"outlet wider than the apron", 6.99, "4", "9.00", "10.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DissipatorInputs in = english_outlet();  // 36 in
        in.needs.CrossingFlowArea = c.area_sq_ft;
        in.needs.W_culvert = c.W0;
        const MethodResult r = duvi_outlet_protection(in);
        EXPECT_EQ(box(r, "txtEC_L"), c.length);
        EXPECT_EQ(box(r, "txtEC_W"), c.width);
    }
}

TEST(DuviOutletProtection, MetricOutlet)
{
    DissipatorInputs in = english_outlet();
    in.needs.UnitSystem = "METRIC";
    in.needs.V_C = "2.5";  // 8.2 ft/s
    in.needs.eDiaRise = "1200";
    in.needs.CrossingFlowArea = 1.0;  // 10.8 sq ft
    in.needs.W_culvert = "1.2";
    const MethodResult r = duvi_outlet_protection(in);
    ASSERT_EQ(r.status, MethodStatus::Done);
    expect_boxes(r, {{"txt_EC", " Class I "}, {"txtEC_L", "6.00"}, {"txtEC_W", "6.00"}, {"txtEC_T", "0.61"}});
}

TEST(DuviOutletProtection, EmptyInputsEndTheMethodWithNothingWritten)
{
    DissipatorInputs in = english_outlet();
    in.needs.V_C = "";
    MethodResult r = duvi_outlet_protection(in);
    EXPECT_EQ(r.status, MethodStatus::Failed);
    EXPECT_EQ(r.message.text, "Outlet velocity is empty");
    EXPECT_TRUE(r.boxes.empty());

    in = english_outlet();
    in.needs.FR_C = "";
    r = duvi_outlet_protection(in);
    EXPECT_EQ(r.message.text, "Outlet Froude number is empty");
    EXPECT_TRUE(r.boxes.empty());

}

// Fault: an empty basin width at the outlet stopped the DUVI design, whose lining class, length
// and thickness do not read it; only the apron's width, widened to the outlet width plus a
// culvert size each side, needs it.
TEST(DuviOutletProtection, WithoutAnOutletWidthAllButTheApronWidthIsDesigned)
{
    const DissipatorInputs given = english_outlet();
    const MethodResult full = duvi_outlet_protection(given);
    ASSERT_EQ(full.status, MethodStatus::Done);
    ASSERT_EQ(full.boxes.count("txtEC_W"), 1u);
    for (const char* width : {"", "0", "0.000", "x", "-1"}) {
        SCOPED_TRACE(width);
        DissipatorInputs in = given;
        in.needs.W_culvert = width;
        const MethodResult r = duvi_outlet_protection(in);
        EXPECT_EQ(r.status, MethodStatus::Done) << r.message.text;
        for (const char* box : {"txt_EC", "txtEC_L", "txtEC_T"}) EXPECT_EQ(r.boxes.at(box), full.boxes.at(box)) << box;
        EXPECT_EQ(r.boxes.count("txtEC_W"), 0u);
    }
}

TEST(RiprapClasses, StoneSizeOfEachClass)
{
    EXPECT_EQ(riprap_class_size_text("Type II", common::kEnglishUnits), "4.500");
    EXPECT_EQ(riprap_class_size_text("Class A1", common::kEnglishUnits), "0.800");
    EXPECT_EQ(riprap_class_size_text("Class A1", common::kMetricUnits), "0.244");
    EXPECT_EQ(riprap_class_size_text("class a1", common::kEnglishUnits), "");  // exact text only
}
