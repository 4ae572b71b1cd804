// Reading and writing culvert rows of a project file.
#include "culvert_fixture.h"

#include "culvert/core/new_culvert.h"
#include "culvert/store/culvert_store.h"
#include "platform/db/database.h"
#include "project/store/connections.h"

#include <gtest/gtest.h>

using namespace culvert;
using namespace culvert_testing;
using C = CulvertColumn;

TEST(CulvertColumnsOfTheTemplate, AreTheRecordsColumnsInTheirOrder)
{
    // Elsewhere a column is reached by casting its position to the enum, so the table, the names
    // and the enum have to agree in order as well as in content.
    CulvertProject p;
    const QStringList columns =
        platform::column_names(project::database(p.session, project::Connection::Project), "CULVERT");
    // Stops the test on a different count, since the loop below would otherwise index past the end
    // of a shorter list.
    ASSERT_EQ(columns.size(), static_cast<qsizetype>(kCulvertColumnCount));
    for (std::size_t i = 0; i < kCulvertColumnCount; ++i)
        EXPECT_EQ(columns[static_cast<qsizetype>(i)].toStdString(), kCulvertColumnNames[i]) << "position " << i;
}

TEST(CulvertStore, InsertLoadAndUpdateKeepEveryColumnAsText)
{
    CulvertProject p;
    CulvertRecord record = distinct_record("C-1", "a");
    // Quotes, an apostrophe and a semicolon would end or change a statement that had the value
    // pasted into it; they have to come back as plain text.
    record[C::ROADWAY] = "Route 60 \"Old\" O'Brien Rd; DROP TABLE CULVERT";
    record[C::C_LENGTH] = "100";
    // The same number as "100" above but another text: a column converted to a number on the way
    // would lose the decimals.
    record[C::C_LENGTH2] = "100.00";
    record[C::STATION] = "";
    record[C::OFFSET] = "12+50 Lt ñ";
    ASSERT_TRUE(insert_culvert(p.session, record));

    auto loaded = load_culvert(p.session, "C-1");
    ASSERT_TRUE(loaded.outcome) << loaded.outcome.message();
    ASSERT_TRUE(loaded.record.has_value());
    EXPECT_EQ(*loaded.record, record);

    // Each column but the number changes, from a1 to b1 and so on, so one left out of the update
    // would still show its old text.
    CulvertRecord changed = distinct_record("C-1", "b");
    const auto updated = update_culvert(p.session, changed);
    ASSERT_TRUE(updated) << updated.message();
    loaded = load_culvert(p.session, "C-1");
    ASSERT_TRUE(loaded.record.has_value());
    EXPECT_EQ(*loaded.record, changed);
    EXPECT_EQ(p.text("SELECT count(*) FROM CULVERT"), "1");
}

TEST(CulvertStore, NumbersCompareWithoutCaseAndAreUnique)
{
    CulvertProject p;
    CulvertRecord a1 = new_culvert_record("P", "ENGLISH");
    a1[C::CULVERT_NUMBER] = "a1";
    ASSERT_TRUE(insert_culvert(p.session, a1));

    CulvertRecord upper = a1;
    upper[C::CULVERT_NUMBER] = "A1";
    // Refused by the file's key (as when another copy of the program added the
    // number meanwhile), and told by the culvert, not in the database's words.
    const auto refused = insert_culvert(p.session, upper);
    EXPECT_EQ(refused.message(), "A1 already exists in the database! Please enter a valid unique Culvert Number");
    // The refusal already has the user's wording, and asking for the failure message again must
    // not wrap it a second time.
    EXPECT_EQ(culvert_write_failure(p.session, refused, "A1"), refused.message());
    const std::string other = culvert_write_failure(p.session, common::Outcome::failure("the disk is full"), "A1");
    // A search with rfind from position 0 can match only at the start, so a result of 0 means that
    // the message begins with this text. What follows it is left open.
    EXPECT_EQ(other.rfind("Tessaline could not write to the project file " + p.path.toStdString() +
                              ", so nothing was saved: the disk is full.",
                          0),
              0u)
        << other;

    const auto loaded = load_culvert(p.session, "A1");
    ASSERT_TRUE(loaded.record.has_value());
    // The row is found through "A1" but keeps the case it was inserted with.
    EXPECT_EQ((*loaded.record)[C::CULVERT_NUMBER], "a1");

    // Saving through the other case changes the row but never its number.
    upper[C::ROADWAY] = "Main St";
    ASSERT_TRUE(update_culvert(p.session, upper));
    EXPECT_EQ(p.text("SELECT CULVERT_NUMBER || ':' || ROADWAY FROM CULVERT WHERE ROADWAY <> ''"), "a1:Main St");

    for (const char* taken : {"a1", "A1"}) {
        const auto s = search_Culverts(p.session, taken);
        EXPECT_TRUE(s.outcome && s.found) << taken;
        EXPECT_EQ(s.existing, "a1") << taken;  // the number as the file holds it
    }
    // The whole number has to match: neither the empty text nor "a", the beginning of "a1", finds
    // the row.
    EXPECT_FALSE(search_Culverts(p.session, "").found);
    EXPECT_FALSE(search_Culverts(p.session, "a").found);
}

TEST(CulvertStore, MissingRowsAndValuesAreNoText)
{
    CulvertProject p({"INSERT INTO CULVERT (CULVERT_NUMBER, C_LENGTH) VALUES ('OLD', '80.00')"});
    const auto loaded = load_culvert(p.session, "old");
    ASSERT_TRUE(loaded.record.has_value());
    EXPECT_EQ((*loaded.record)[C::C_LENGTH], "80.00");
    EXPECT_EQ((*loaded.record)[C::C_DEPRESSION], "");

    const auto none = load_culvert(p.session, "NEW");
    // A number that is not there is an answer and not a failure, so callers have to look at the
    // record as well as the outcome.
    EXPECT_TRUE(none.outcome);
    EXPECT_FALSE(none.record.has_value());

    CulvertRecord ghost = new_culvert_record("P", "ENGLISH");
    ghost[C::CULVERT_NUMBER] = "NEW";
    const auto refused = update_culvert(p.session, ghost);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.message().find("NEW"), std::string::npos);
    // The refused update must not have added the row either: OLD is still the only one.
    EXPECT_EQ(p.text("SELECT count(*) FROM CULVERT"), "1");
}

TEST(CulvertStore, SearchFailureIsReportedAndFindsNothing)
{
    // Without the table the query itself fails, which has to stay distinct from a number that is
    // merely absent.
    CulvertProject p({"DROP TABLE CULVERT"});
    const auto s = search_Culverts(p.session, "C-1");
    EXPECT_FALSE(s.outcome);
    EXPECT_FALSE(s.found);
    EXPECT_FALSE(load_culvert(p.session, "C-1").outcome);
}
