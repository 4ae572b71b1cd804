// Contra Costa basin: the worked example, the Froude limit, the inputs written
// back (L2/h2, h3) and the exit depth, the critical depth of the exit section.
#include "energy/core/contra_costa_basin.h"

#include "dissipator_test_inputs.h"

#include <cmath>

using namespace energy;
using namespace dissipator_testing;

TEST(ContraCostaBasin, WorkedExampleInEnglishUnits)
{
    // "Box", yo 2, Vo 12, Q 110, W0 4, r 3.5.
    const MethodResult r = design_contra_costa_basin(english_outlet());
    ASSERT_EQ(r.status, MethodStatus::Done) << r.message.text;
    expect_boxes(r, {{"txtdE[1]", "2.00"}, {"txtFRo[1]", "1.50"}, {"txtWbasin", "8.00"}, {"txth2", "1.84"},
                     {"txth1", "0.92"},    {"txtL2", "6.46"},     {"txtL1", "3.23"},     {"txtL3", "10.33"},
                     {"txtLB", "16.79"},   {"txtY2", "3.76"},     {"txth3", "0.38"},
                     {"txtyc", "1.68"},    {"txtVelocityc", "6.78"}});
    EXPECT_EQ(r.boxes.count("L2byh2"), 0u);
    EXPECT_TRUE(r.warnings.empty());
}

// Fault guarded: the exit depth was searched in steps of 0.01 and taken one step past the first
// depth whose critical discharge reached Q, so it stood up to 0.02 too deep and the exit velocity
// fell by a step's worth each time the discharge carried the depth over a step (6.72 ft/s at
// 110 cfs on an 8-ft floor against 6.78 at the critical depth 1.676).
TEST(ContraCostaBasin, ExitIsTheCriticalDepthAndItsVelocityRisesWithTheDischarge)
{
    const auto qc = [](double y) { return std::sqrt(32.2 * std::pow(y * (8 + y), 3) / (8 + 2 * y)); };
    const auto exit = contra_costa_exit(8, 110, 32.2);
    ASSERT_TRUE(exit);
    EXPECT_NEAR(qc(exit->depth), 110, 1e-9);
    EXPECT_NEAR(exit->velocity, 110 / (exit->depth * (8 + exit->depth)), 1e-12);

    double depth = 0, velocity = 0;
    for (double Q = 1; Q <= 400; Q += 0.05) {
        const auto e = contra_costa_exit(8, Q, 32.2);
        ASSERT_TRUE(e) << Q;
        ASSERT_GT(e->depth, depth) << Q;
        ASSERT_GT(e->velocity, velocity) << Q;
        depth = e->depth;
        velocity = e->velocity;
    }
}

TEST(ContraCostaBasin, EnteredEndSillStaysAndAnEmptyRatioBecomesTheDefault)
{
    DissipatorInputs in = english_outlet();
    in.txth3 = "0.20";
    in.L2byh2 = "";
    const MethodResult r = design_contra_costa_basin(in);
    ASSERT_EQ(r.status, MethodStatus::Done);
    EXPECT_EQ(r.boxes.count("txth3"), 0u);
    EXPECT_EQ(box(r, "L2byh2"), "3.5");
    EXPECT_EQ(box(r, "txtL2"), "6.46");  // the default ratio was used
}

TEST(ContraCostaBasin, FroudeNumberAboveThreeIsRefusedWithNone)
{
    // g dE = 32.2 * 32.2, so FRo = Vo / 32.2.
    DissipatorInputs in = english_outlet();
    in.needs.dn_C = "32.2";
    in.needs.V_C = "96.60000000000001";
    ASSERT_EQ(96.60000000000001 / std::sqrt(32.2 * 32.2), 3.0);
    EXPECT_EQ(design_contra_costa_basin(in).status, MethodStatus::Done);  // exactly 3 passes

    in.needs.V_C = "96.7288";  // FRo 3.004, shown 3.00
    const MethodResult r = design_contra_costa_basin(in);
    EXPECT_EQ(r.status, MethodStatus::Refused);
    EXPECT_EQ(r.message.text, "Contra Costa Basin is suitable for Froude No. up to 3.0 only.");
    EXPECT_FALSE(r.message.warning_icon);
    // No floor width: the refusal says why, and no "NONE" stands in a box of lengths.
    EXPECT_EQ(r.boxes, (BoxTexts{{"txtdE[1]", "32.20"}, {"txtFRo[1]", "3.00"}}));
}

// Fault guarded: twin pipes took all barrels' discharge over one barrel's
// velocity, so dE came out 2^0.5 too large and a basin beyond the Froude limit
// was designed. Twin circular pipes, 168 cfs in all at 22 ft/s: one barrel's
// flow area is 168 / 2 / 22 = 3.818 sq ft, dE = (3.818 / 2)^0.5 = 1.38 ft and
// FRo = 22 / (32.2 x 1.38)^0.5 = 3.30, past 3: refused. (All the discharge gave
// dE = (168 / 22 / 2)^0.5 = 1.95 ft and FRo = 2.77, and a basin.) One pipe
// carrying the 168 cfs at 22 ft/s is that 1.95 ft deep, FRo 2.77: designed.
TEST(ContraCostaBasin, TwinPipesAreJudgedByOneBarrelsEquivalentDepth)
{
    DissipatorInputs in = english_outlet();
    in.needs.C_shape = "Circular";
    in.needs.V_C = "22";
    in.needs.E_Discharge = "168";
    in.needs.eCBarrels = "2";
    const MethodResult twin = design_contra_costa_basin(in);
    EXPECT_EQ(twin.status, MethodStatus::Refused);
    EXPECT_EQ(twin.boxes, (BoxTexts{{"txtdE[1]", "1.38"}, {"txtFRo[1]", "3.30"}}));

    in.needs.eCBarrels = "1";
    const MethodResult one = design_contra_costa_basin(in);
    EXPECT_EQ(one.status, MethodStatus::Done) << one.message.text;
    expect_boxes(one, {{"txtdE[1]", "1.95"}, {"txtFRo[1]", "2.77"}});
}

TEST(ContraCostaBasin, FailuresNameTheValueAndKeepWhatWasWritten)
{
    struct Case {
        const char* name;
        void (*change)(DissipatorInputs&);
        const char* message;
        const char* last_box;  // the last box written before the failure
    };
    const Case cases[] = {
        {"empty width", [](DissipatorInputs& in) { in.needs.W_culvert = ""; }, "Outlet width is empty", "txtFRo[1]"},
        {"ratio of a dot", [](DissipatorInputs& in) { in.L2byh2 = "."; }, "L2/h2 ratio is not a number (\".\")",
         "txtWbasin"},
        {"ratio 0", [](DissipatorInputs& in) { in.L2byh2 = "0"; }, "L2/h2 ratio is 0: no baffle height", "txtWbasin"},
        {"zero width", [](DissipatorInputs& in) { in.needs.W_culvert = "0"; },
         "Basin floor width is 0 or less: no exit depth", "txtY2"},
        {"zero discharge", [](DissipatorInputs& in) { in.needs.E_Discharge = "0"; },
         "Discharge is 0 or less: no exit depth", "txtY2"},
        {"huge discharge", [](DissipatorInputs& in) { in.needs.E_Discharge = "1e12"; },
         "Exit depth not found within 1000.00: no exit depth", "txtY2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DissipatorInputs in = english_outlet();
        c.change(in);
        const MethodResult r = design_contra_costa_basin(in);
        EXPECT_EQ(r.status, MethodStatus::Failed);
        EXPECT_EQ(r.message.text, c.message);
        EXPECT_TRUE(r.message.warning_icon);
        EXPECT_EQ(r.boxes.count(c.last_box), 1u);
        EXPECT_EQ(r.boxes.count("txtyc"), 0u);
    }
}
