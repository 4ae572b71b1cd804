// The dissipator window's load texts and field rules: the check discharge of
// one barrel, bad loaded values, and the leave rules of L2/h2 and h3.
#include "energy/core/dissipator_fields.h"

#include <gtest/gtest.h>

using namespace energy;

namespace {

DissipatorHandOver needs(const char* discharge, const char* barrels)
{
    DissipatorHandOver h;
    h.UnitSystem = "ENGLISH";
    h.C_Discharge = discharge;
    h.eCBarrels = barrels;
    h.usdastorm_freq = "2";
    h.DUVI_Riprap = "Class II";
    return h;
}

}  // namespace

TEST(DissipatorLoad, CheckDischargePerBarrelIsNotRoundedBeforeTheDivision)
{
    // The discharge is divided as it stands: 25.43 over 2 barrels is 12.72, not 12.50.
    const struct {
        const char* discharge;
        const char* barrels;
        const char* shown;
    } cases[] = {{"25.43", "2", "12.72"}, {"26.5", "1", "26.50"}, {"0.4", "1", "0.40"},
                 {"27.5", "0", "27.50"},  {"30", "2.5", "15.00"}, {"100000", "1", "100000.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.discharge) + " / " + c.barrels);
        const DissipatorLoad load = dissipator_load(needs(c.discharge, c.barrels));
        EXPECT_TRUE(load.warnings.empty());
        EXPECT_EQ(load.boxes.at("C_Discharge"), c.shown);
    }
}

TEST(DissipatorLoad, BadLoadedValuesWarnAndTakeTheirDefaultsAndTheLoadGoesOn)
{
    DissipatorLoad load = dissipator_load(needs("30", "x"));
    ASSERT_EQ(load.warnings.size(), 1u);
    EXPECT_EQ(load.warnings[0], "The number of barrels is not a number (\"x\"): 1 barrel is used.");
    EXPECT_EQ(load.boxes.at("C_Discharge"), "30.00");
    EXPECT_EQ(load.boxes.at("sizeD50"), "1.600");  // the later steps ran

    load = dissipator_load(needs("", "2"));
    ASSERT_EQ(load.warnings.size(), 1u);
    EXPECT_EQ(load.warnings[0], "The check discharge is not a number (\"\"): the check discharge per barrel is left empty.");
    EXPECT_EQ(load.boxes.at("C_Discharge"), "");
    EXPECT_EQ(load.boxes.at("DUVI_Riprap"), "Class II");
}

TEST(DissipatorLoad, StoredInputsAndDefaults)
{
    DissipatorHandOver h = needs("30", "1");
    h.L2byh2 = "";
    h.txth3 = "0.2";
    h.DUVI_Riprap = "";  // none stored: the list's first
    h.UnitSystem = "METRIC";
    const DissipatorLoad load = dissipator_load(h);
    EXPECT_EQ(load.boxes.at("L2byh2"), "3.5");  // not reformatted at load
    EXPECT_EQ(load.boxes.at("txth3"), "0.2");
    EXPECT_EQ(load.boxes.at("DUVI_Riprap"), "Class A1");
    EXPECT_EQ(load.boxes.at("sizeD50"), "0.244");

    // Fault guarded: a stored class outside the six was replaced by "Class A1"
    // without a word, and the next save stored the replacement. It is kept;
    // having no stone size, it shows none.
    h.DUVI_Riprap = "Class IV";
    const DissipatorLoad kept = dissipator_load(h);
    EXPECT_EQ(kept.boxes.at("DUVI_Riprap"), "Class IV");
    EXPECT_EQ(kept.boxes.at("sizeD50"), "");
}

TEST(DissipatorFields, L2byh2LeaveRule)
{
    const struct {
        const char* typed;
        const char* shown;
        bool warned;
    } cases[] = {{"", "3.50", false},    {"2.5", "2.50", false}, {"7", "7.00", false},
                 {"2.4", "2.4", true},   {"7.01", "7.01", true}, {".", ".", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const FieldLeave leave = l2byh2_on_leave(c.typed);
        EXPECT_EQ(leave.text, c.shown);
        EXPECT_EQ(leave.warning.has_value(), c.warned);
    }
    EXPECT_EQ(*l2byh2_on_leave("9").warning,
              "L2/h2 ratio should be between 2.5 and 7 for Contra Costa Basin design!\nPlease revise value.");
}

TEST(DissipatorFields, H3LeaveRule)
{
    EXPECT_EQ(h3_on_leave("0.1"), "0.10");
    EXPECT_EQ(h3_on_leave("  0.25"), "0.25");
    EXPECT_EQ(h3_on_leave(""), "");
    EXPECT_EQ(h3_on_leave("  "), "");
    EXPECT_EQ(h3_on_leave("."), ".");
}
