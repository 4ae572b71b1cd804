// Riprap basin: the two worked examples, the tailwater coefficient at its
// bounds, the Froude test on the shown value, and the failures.
#include "energy/core/riprap_basin.h"

#include "dissipator_test_inputs.h"

#include <vector>

using namespace energy;
using namespace dissipator_testing;

namespace {

DissipatorInputs basin(const char* tailwater, const char* riprap_class)
{
    DissipatorInputs in = english_outlet();
    in.needs.dn_C = "1.5";
    in.needs.V_C = "14";
    in.needs.E_Discharge = "84";
    in.needs.W_culvert = "3";
    in.needs.dn_TW = tailwater;
    in.DUVI_Riprap = riprap_class;
    return in;
}

}  // namespace

TEST(RiprapBasin, WorkedExamples)
{
    // TW / yo 0.53: C0 1.4.
    MethodResult r = design_riprap_basin(basin("0.8", "Class A1"));
    ASSERT_EQ(r.status, MethodStatus::Done) << r.message.text;
    expect_boxes(r, {{"txtdE[2]", "1.50"}, {"txtFRo[2]", "2.01"}, {"sizeD50", "0.800"}, {"D_Pool", "1.57"},
                     {"L_Pool", "15.72"},  {"L_Basin", "23.58"},  {"L_Apron", "7.86"},  {"T_StoneA", "2.40"},
                     {"T_StoneB", "1.60"}, {"W_Exit", "18.72"},   {"V_Exit", "4.81"}});

    // TW / yo 0.8: C0 1.6; the lengths are held up by the outlet width.
    r = design_riprap_basin(basin("1.2", "Class II"));
    ASSERT_EQ(r.status, MethodStatus::Done) << r.message.text;
    expect_boxes(r, {{"sizeD50", "1.600"}, {"D_Pool", "0.11"},   {"L_Pool", "9.00"},  {"L_Basin", "12.00"},
                     {"L_Apron", "3.00"},  {"T_StoneA", "4.80"}, {"T_StoneB", "3.20"}, {"W_Exit", "11.00"},
                     {"V_Exit", "5.13"}});
}

TEST(RiprapBasin, TailwaterCoefficientHasNoJumpAtItsBounds)
{
    EXPECT_DOUBLE_EQ(riprap_basin_tailwater_coefficient(0.74), 1.4);
    EXPECT_DOUBLE_EQ(riprap_basin_tailwater_coefficient(0.75), 1.4);
    EXPECT_DOUBLE_EQ(riprap_basin_tailwater_coefficient(0.8), 1.6);
    EXPECT_DOUBLE_EQ(riprap_basin_tailwater_coefficient(1.0), 2.4);
    EXPECT_DOUBLE_EQ(riprap_basin_tailwater_coefficient(3.0), 2.4);
}

TEST(RiprapBasin, NegativeScourTermGivesNoPoolAndTheWidthLengths)
{
    DissipatorInputs in = basin("2", "Type II");  // large stone, high tailwater
    const MethodResult r = design_riprap_basin(in);
    ASSERT_EQ(r.status, MethodStatus::Done);
    expect_boxes(r, {{"D_Pool", "0.00"}, {"L_Pool", "9.00"}, {"L_Basin", "12.00"}, {"L_Apron", "3.00"}});
}

TEST(RiprapBasin, FroudeTestReadsTheShownValue)
{
    DissipatorInputs in = english_outlet();  // g dE = 32.2 * 32.2, so FRo = Vo / 32.2
    in.needs.dn_C = "32.2";
    in.needs.dn_TW = "32.2";
    in.needs.V_C = "96.7288";  // 3.004, shown 3.00
    EXPECT_EQ(design_riprap_basin(in).status, MethodStatus::Done);
    in.needs.V_C = "96.7932";  // 3.006, shown 3.01
    const MethodResult r = design_riprap_basin(in);
    EXPECT_EQ(r.status, MethodStatus::Refused);
    EXPECT_EQ(r.message.text, "Special Design Outlet Protection Required for Riprap Basin Method!");
    EXPECT_TRUE(r.message.warning_icon);
    EXPECT_EQ(r.boxes, (BoxTexts{{"txtdE[2]", "32.20"}, {"txtFRo[2]", "3.01"}}));
}

TEST(RiprapBasin, CircularBarrelTakesFroudeFromDeAndTheRestFromYo)
{
    DissipatorInputs in = basin("0.8", "Class A1");
    in.needs.C_shape = "Circular";
    const MethodResult r = design_riprap_basin(in);
    ASSERT_EQ(r.status, MethodStatus::Done);
    EXPECT_EQ(box(r, "txtdE[2]"), "1.73");  // (84 / 14 / 2)^0.5
    EXPECT_EQ(box(r, "txtFRo[2]"), "1.87");
    // hs = yo (0.86 (D50 / yo)^-0.55 FRo - C0), with yo 1.5
    EXPECT_EQ(box(r, "D_Pool"), "1.32");
}

TEST(RiprapBasin, MetricClassA1)
{
    DissipatorInputs in = basin("0.2", "Class A1");
    in.needs.UnitSystem = "METRIC";
    in.needs.dn_C = "0.5";
    in.needs.V_C = "3";
    in.needs.E_Discharge = "2";
    in.needs.W_culvert = "1";
    const MethodResult r = design_riprap_basin(in);
    ASSERT_EQ(r.status, MethodStatus::Done) << r.message.text;
    EXPECT_EQ(box(r, "sizeD50"), "0.244");
}

TEST(RiprapBasin, FailuresNameTheValue)
{
    struct Case {
        const char* name;
        void (*change)(DissipatorInputs&);
        const char* message;
    };
    const Case cases[] = {
        {"no tailwater computed", [](DissipatorInputs& in) { in.needs.dn_TW = ""; },
         "The tailwater depth over the outlet bed was not computed: the culvert's solve gave this level no tailwater."},
        {"class outside the six", [](DissipatorInputs& in) { in.DUVI_Riprap = "Class IV"; },
         "Riprap class \"Class IV\" is not a standard class: no D50"},
        {"empty width", [](DissipatorInputs& in) { in.needs.W_culvert = ""; }, "Outlet width is empty"},
        {"zero discharge", [](DissipatorInputs& in) { in.needs.E_Discharge = "0"; },
         "Exit flow area is 0 (discharge or exit width 0): no exit velocity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DissipatorInputs in = basin("0.8", "Class A1");
        c.change(in);
        const MethodResult r = design_riprap_basin(in);
        EXPECT_EQ(r.status, MethodStatus::Failed);
        EXPECT_EQ(r.message.text, c.message);
        EXPECT_EQ(r.boxes.count("V_Exit"), 0u);
    }
}

// Fault: a basin designed outside the range of the tests its method rests on
// (Type II stone on a 1.5-ft outlet: a pool 0.00 ft deep) was shown without a word.
TEST(RiprapBasin, OutsideTheMethodsRangeItWarnsAndStillShowsItsFigures)
{
    // Hand calculation (HEC-14 riprap basin, the method's range: D50 / yo 0.1 to 0.7, hs >= 2 D50):
    //   Box, yo = 1.5 ft, Vo = 14 ft/s: FRo = 14 / (32.2 x 1.5)^0.5 = 2.01; TW 0.8: TW / yo = 0.53, C0 = 1.4.
    //   Type II, D50 = 4.5 ft: D50 / yo = 3.00, outside 0.1 to 0.7;
    //   hs / yo = 0.86 x 3.00^-0.55 x 2.015 - 1.4 = 0.948 - 1.4 < 0: hs = 0.00 < 2 x 4.5 = 9.00.
    //   Class A1, D50 = 0.8 ft: D50 / yo = 0.53, inside; hs = 1.5 (0.86 x 0.5333^-0.55 x 2.015 - 1.4)
    //   = 1.57 ft < 2 x 0.8 = 1.60 ft: outside on the pool alone.
    //   yo = 1.0 ft, Vo = 14 ft/s, TW 0.5, Class A1: FRo = 2.467, D50 / yo = 0.80, outside;
    //   hs = 1.0 (0.86 x 0.8^-0.55 x 2.467 - 1.4) = 1.00 ft < 1.60: outside on both.
    //   yo = 1.5 ft, Vo = 20 ft/s, Class A1: FRo = 2.878, hs = 1.5 (0.86 x 0.5333^-0.55 x 2.878 - 1.4)
    //   = 3.15 ft >= 1.60 and D50 / yo = 0.53: inside, no warning.
    struct Case {
        const char* name;
        const char* depth;
        const char* velocity;
        const char* tailwater;
        const char* riprap_class;
        const char* pool;
        std::vector<const char*> words;  // what the warning names; none: no warning
    };
    const Case cases[] = {
        {"Type II on 1.5 ft", "1.5", "14", "0.8", "Type II", "0.00",
         {"D50 / yo = 4.50 ft / 1.50 ft = 3.00, outside 0.1 to 0.7.",
          "The pool depth 0.00 ft is less than 2 x D50 = 9.00 ft."}},
        {"Class A1, pool below two stones", "1.5", "14", "0.8", "Class A1", "1.57",
         {"The pool depth 1.57 ft is less than 2 x D50 = 1.60 ft."}},
        {"Class A1 on 1.0 ft", "1.0", "14", "0.5", "Class A1", "1.00",
         {"D50 / yo = 0.80 ft / 1.00 ft = 0.80, outside 0.1 to 0.7.",
          "The pool depth 1.00 ft is less than 2 x D50 = 1.60 ft."}},
        {"Class A1, fast outlet", "1.5", "20", "0.8", "Class A1", "3.15", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DissipatorInputs in = basin(c.tailwater, c.riprap_class);
        in.needs.dn_C = c.depth;
        in.needs.V_C = c.velocity;
        const MethodResult r = design_riprap_basin(in);
        ASSERT_EQ(r.status, MethodStatus::Done) << r.message.text;
        EXPECT_EQ(box(r, "D_Pool"), c.pool);
        EXPECT_NE(box(r, "L_Basin"), "<not written>");  // the figures are still shown
        EXPECT_NE(box(r, "V_Exit"), "<not written>");
        if (c.words.empty()) {
            EXPECT_TRUE(r.warnings.empty()) << r.warnings.front().text;
            continue;
        }
        ASSERT_EQ(r.warnings.size(), 1u);
        const std::string& text = r.warnings[0].text;
        EXPECT_TRUE(text.starts_with(kRiprapBasinOutsideRange)) << text;
        EXPECT_TRUE(r.warnings[0].warning_icon);
        for (const char* words : c.words) EXPECT_NE(text.find(words), std::string::npos) << text;
    }
}
