// The ENERGY row store and the culvert reads of the needs window.
#include "energy/store/energy_row_store.h"
#include "energy_fixture.h"

#include <gtest/gtest.h>

using namespace energy;
using namespace energy_testing;

// Each of the ten values differs from the others, so the whole-struct comparison fails if two
// columns are swapped between save and load.
TEST(EnergyRowStore, TheTenColumnsRoundTrip)
{
    EnergyProject p;
    // The initialiser is positional, so the values must follow the member order of EnergyRow.
    // "4.000" must come back with its zeros, which a conversion to a number would lose.
    const EnergyRow row{"C1", "4.000", "Fine Sand", "REQUIRED!", "12", "Class II", "4.5", "0.75", "0.02", "0.3"};
    ASSERT_TRUE(save_energy_row(p.session, row));
    const LoadedEnergyRow loaded = load_energy_row(p.session, "C1");
    ASSERT_TRUE(loaded.outcome) << loaded.outcome.message();
    // The outcome tells whether the read worked, the optional row whether a record was there. Both
    // are asserted before the dereference below.
    ASSERT_TRUE(loaded.row);
    EXPECT_EQ(*loaded.row, row);
    // The columns named by display boxes are never written.
    EXPECT_EQ(p.energy("ifnull(VELOCITY_NS, 'null') || ifnull(DESIGN_METHOD, 'null')"), "nullnull");

    // Saved again: the one row is updated.
    EnergyRow changed = row;
    // Blanking a filled value checks that an update writes empty text instead of keeping the old.
    changed.TXTEC_T = "";
    changed.BED_MATL = "Boulders";
    ASSERT_TRUE(save_energy_row(p.session, changed));
    EXPECT_EQ(*load_energy_row(p.session, "C1").row, changed);
    EXPECT_EQ(p.text("SELECT count(*) FROM ENERGY"), "1");

    EXPECT_FALSE(load_energy_row(p.session, "C2").row.has_value());
}

TEST(EnergyRowStore, CulvertNumbersCompareWithoutCase)
{
    EnergyProject p;
    ASSERT_TRUE(save_energy_row(p.session, new_energy_row("A1", "ENGLISH", "4")));
    EnergyRow lower = new_energy_row("a1", "ENGLISH", "6");
    // "a1" matches the stored "A1", so this save updates that row and also replaces the key's
    // spelling, giving "a1:6".
    ASSERT_TRUE(save_energy_row(p.session, lower));
    EXPECT_EQ(p.text("SELECT ECULVERT_NUMBER || ':' || W_CULVERT FROM ENERGY"), "a1:6");
    const LoadedEnergyRow loaded = load_energy_row(p.session, "A1");
    ASSERT_TRUE(loaded.row);
    EXPECT_EQ(loaded.row->W_CULVERT, "6");
}

TEST(EnergyRowStore, ARefusedSaveReportsTheFailureAndWritesNothing)
{
    EnergyProject p;
    // The trigger fires on INSERT only, so the table must still be empty of C1 for the save to be
    // refused.
    p.run({"CREATE TRIGGER refuse_energy BEFORE INSERT ON ENERGY BEGIN SELECT RAISE(ABORT, 'refused'); END"});
    const auto saved = save_energy_row(p.session, new_energy_row("C1", "ENGLISH", "4"));
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.message().empty());
    EXPECT_EQ(p.text("SELECT count(*) FROM ENERGY"), "0");
}

TEST(EnergyRowStore, CulvertAndResultsReads)
{
    EnergyProject p;
    Columns c = pipe_culvert();
    c["CULVERT_TYPE"] = "MCC";
    // The suffix 2 lands at index 0 of the arrays read back below.
    c["C_LENGTH2"] = "90";
    c["C_SHAPE2"] = "Box";
    c["C_NUMBER3"] = "";
    c["CULVERT2_STR"] = "1,2,3,Box,4,5,6,7";
    p.add_culvert(c);
    const CulvertForEnergy read = read_culvert_for_energy(p.session, "c1");
    ASSERT_TRUE(read.culvert);
    EXPECT_EQ(read.culvert->C_DIARISE, "48");
    EXPECT_EQ(read.culvert->CULVERT_TYPE, "MCC");
    EXPECT_EQ(read.culvert->length[0], "90");
    EXPECT_EQ(read.culvert->shape[0], "Box");
    EXPECT_EQ(read.culvert->flanking_text[0], "1,2,3,Box,4,5,6,7");
    EXPECT_EQ(read.culvert->CHECKQ, "100.0");
    EXPECT_FALSE(read_culvert_for_energy(p.session, "C9").culvert.has_value());

    // This must run before add_results: a culvert without results reports ResultsFound as false.
    EXPECT_FALSE(read_culvert_results_for_energy(p.session, "C1").ResultsFound);
    p.add_results("C1", level_results());
    // Stored under "C1" and read as "c1", so this lookup ignores case too.
    const ResultsForEnergy results = read_culvert_results_for_energy(p.session, "c1");
    EXPECT_TRUE(results.ResultsFound);
    ASSERT_TRUE(results.row);
    EXPECT_EQ(results.row->at("DN_CHK"), level_results().at("DN_CHK"));
    // With the solve of the culvert's saved inputs, which its outlet figures are taken from.
    ASSERT_TRUE(results.solve);
    EXPECT_EQ(results.solve->saved, *results.row);
}
