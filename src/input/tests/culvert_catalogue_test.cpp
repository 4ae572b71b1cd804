// The catalogue's list, and deleting and renumbering culverts with their
// results and outlet-protection rows.
#include "culvert_fixture.h"

#include "input/store/culvert_catalogue.h"

#include <gtest/gtest.h>

using namespace input;
using namespace culvert_testing;

namespace {

// Three culverts; "1" and "2" have results and an outlet-protection row,
// and "9" has both although it no longer exists (left by an older release).
const QStringList kCulverts{
    "INSERT INTO CULVERT (CULVERT_NUMBER, C_LENGTH, C_LENGTH_S2, C_LENGTH_S3, C_SHAPE, C_NUMBER, C_DIARISE, C_SPAN, "
    "IN_ELEV, OUT_ELEV, C_MATERIAL, DESIGNDISCHARGE, MAXQ, CHECKQ) VALUES "
    "('2', '120.00', '0.0', '0.0', 'Box', '2', '48', '60', '101.20', '100.00', 'Concrete', '150.0', '210.0', "
    "'40.0'), "
    "('10', '80.00', '0.0', '0.0', 'Circular', '1', '18', NULL, '99.00', '98.10', 'CMP', '12.0', '18.0', '5.0'), "
    "('1', '60.00', '0.0', '0.0', 'Circular', '1', '24', '', '95.00', '94.50', 'Concrete', '20.0', '30.0', '8.0')",
    "INSERT INTO CULVERT_RESULTS (CULVERT_NUMBER, DQD) VALUES ('1', 'r1'), ('2', 'r2'), ('9', 'r9')",
    "INSERT INTO ENERGY (ECULVERT_NUMBER, BED_MATL) VALUES ('1', 'e1'), ('2', 'e2'), ('9', 'e9')",
};

}  // namespace

TEST(CulvertCatalogue, ListsEveryCulvertByNumberAsTextWithTheGridsColumns)
{
    CulvertProject p(kCulverts);
    const auto list = culvert_catalogue(p.session);
    ASSERT_TRUE(list.outcome) << list.outcome.message();
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[0][0], "1");
    EXPECT_EQ(list.rows[1][0], "10");  // "10" sorts before "2"
    EXPECT_EQ(list.rows[2][0], "2");
    const CatalogueRow box{"2", "120.00", "0.0", "0.0", "Box", "2", "48", "60", "101.20", "100.00", "Concrete",
                           "150.0", "210.0", "40.0"};
    EXPECT_EQ(list.rows[2], box);
    EXPECT_EQ(list.rows[1][7], "");  // a span without a value

    // Letters sort without case, as the file compares numbers.
    p.run({"INSERT INTO CULVERT (CULVERT_NUMBER) VALUES ('b5'), ('A6')"});
    std::string order;
    for (const CatalogueRow& row : culvert_catalogue(p.session).rows) order += row[0] + " ";
    EXPECT_EQ(order, "1 10 2 A6 b5 ");

    std::string headings;
    for (const auto& c : kCatalogueColumns) headings += std::string(c.heading) + ",";
    EXPECT_EQ(headings,
              "CULVERT ID,LEN1,LEN2,LEN3,SHAPE,NUMBER,DIA/RISE,SPAN,ELEV_IN,ELEV_OUT,MATERIAL,DESIGN Q,MAX Q,CHECK Q,");

    CulvertProject empty;
    const auto none = culvert_catalogue(empty.session);
    EXPECT_TRUE(none.outcome);
    EXPECT_TRUE(none.rows.empty());
}

// Deleting a culvert used to remove only its CULVERT row, so a later culvert
// of the same number inherited the old results; all three rows go now.
TEST(DeleteCulvert, RemovesTheCulvertsRowsFromAllThreeTables)
{
    CulvertProject p(kCulverts);
    ASSERT_TRUE(delete_culvert(p.session, "1"));
    EXPECT_EQ(p.numbers(), "CULVERT 10|2; RESULTS 2:r2|9:r9; ENERGY 2:e2|9:e9");

    // Whatever case the number is given in.
    p.run({"INSERT INTO CULVERT (CULVERT_NUMBER) VALUES ('B7')",
           "INSERT INTO CULVERT_RESULTS (CULVERT_NUMBER, DQD) VALUES ('b7', 'rb')",
           "INSERT INTO ENERGY (ECULVERT_NUMBER, BED_MATL) VALUES ('B7', 'eb')"});
    ASSERT_TRUE(delete_culvert(p.session, "b7"));
    EXPECT_EQ(p.numbers(), "CULVERT 10|2; RESULTS 2:r2|9:r9; ENERGY 2:e2|9:e9");
}

TEST(DeleteCulvert, AMissingCulvertOrAFailurePartWayChangesNothing)
{
    CulvertProject p(kCulverts);
    const std::string before = p.numbers();

    const auto missing = delete_culvert(p.session, "9");  // only orphans carry this number
    EXPECT_FALSE(missing);
    EXPECT_EQ(p.numbers(), before);

    p.run({"CREATE TRIGGER refuse BEFORE DELETE ON ENERGY BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"});
    const auto refused = delete_culvert(p.session, "2");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.message(), "the file refused the change");
    EXPECT_EQ(p.numbers(), before);
}

// Renumbering used to move only the CULVERT row and leave the results under
// the old number; the culvert's three rows move together now.
TEST(RenumberCulvert, MovesAllThreeRowsAndLeavesNothingUnderTheOldNumber)
{
    CulvertProject p(kCulverts);
    const auto r = renumber_culvert(p.session, "1", "5");
    ASSERT_TRUE(r.outcome) << r.outcome.message();
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(p.numbers(), "CULVERT 10|2|5; RESULTS 2:r2|5:r1|9:r9; ENERGY 2:e2|5:e1|9:e9");

    // Rows left under the new number by a culvert deleted long ago are not inherited.
    const auto onto_orphans = renumber_culvert(p.session, "5", "9");
    ASSERT_TRUE(onto_orphans.outcome) << onto_orphans.outcome.message();
    EXPECT_EQ(p.numbers(), "CULVERT 10|2|9; RESULTS 2:r2|9:r1; ENERGY 2:e2|9:e1");
}

TEST(RenumberCulvert, TakenEmptyAndUnchangedNumbersChangeNothing)
{
    CulvertProject p(kCulverts);
    const std::string before = p.numbers();
    struct Case {
        const char* what;
        const char* old_number;
        const char* new_number;
        bool refused;
    };
    const Case cases[] = {
        {"a number in use", "1", "2", true},
        {"the current number typed again", "1", "1", false},
        {"an empty number", "1", "", false},
        {"a number in use in another case", "10", "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = renumber_culvert(p.session, c.old_number, c.new_number);
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(r.outcome.ok(), !c.refused);
        if (c.refused) {
            EXPECT_EQ(r.outcome.message(), kNumberTakenMessage);
        }
        EXPECT_EQ(p.numbers(), before);
    }

    // The dialog's own check refuses the current number, in any case.
    p.run({"INSERT INTO CULVERT (CULVERT_NUMBER) VALUES ('a1')"});
    for (const char* typed : {"1", "A1"}) {
        const auto check = check_new_culvert_number(p.session, typed);
        ASSERT_FALSE(check) << typed;
        EXPECT_EQ(check.message(), kNumberTakenMessage);
    }
    EXPECT_TRUE(check_new_culvert_number(p.session, "3"));
    const auto case_only = renumber_culvert(p.session, "a1", "A1");
    EXPECT_FALSE(case_only.outcome);
    EXPECT_FALSE(case_only.changed);
}

TEST(RenumberCulvert, AMissingCulvertOrAFailurePartWayChangesNothing)
{
    CulvertProject p(kCulverts);
    const std::string before = p.numbers();

    const auto missing = renumber_culvert(p.session, "4", "5");
    EXPECT_FALSE(missing.outcome);
    EXPECT_FALSE(missing.changed);
    EXPECT_EQ(p.numbers(), before);

    // The last of the three moves fails, after the orphans of "9" were removed
    // and the other two rows moved.
    p.run({"CREATE TRIGGER refuse BEFORE UPDATE ON ENERGY BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"});
    const auto refused = renumber_culvert(p.session, "1", "9");
    ASSERT_FALSE(refused.outcome);
    EXPECT_FALSE(refused.changed);
    EXPECT_EQ(refused.outcome.message(),
              "Culvert 1 could not be renumbered to 9: the file refused the change. Nothing was changed.");
    EXPECT_EQ(p.numbers(), before);
}
