// The CULVERT_RESULTS row: all 74 columns saved and read back.
#include <gtest/gtest.h>

#include "engine/core/result_boxes.h"
#include "engine/store/culvert_results_store.h"
#include "project/store/connections.h"
#include "project_fixture.h"

using namespace engine;
using namespace project_testing;

namespace {

// A project database in a temporary directory, with one CULVERT row, A7, and its connections open
// for the life of the test. dir is declared first because path is built from it, and so it is also
// destroyed last.
struct Project {
    testing_support::TempDir dir;
    project::Session session = make_session();
    QString path = dir.path("r.tlq");

    Project()
    {
        session.ProjectDbPath = path.toStdString();
        session.UnitSystem = "ENGLISH";
        make_project(session, path, {"INSERT INTO CULVERT (CULVERT_NUMBER) VALUES ('A7')"});
        EXPECT_TRUE(project::open_project_connections(session));
    }
    // Runs before the members are destroyed, so the session is closed while dir still exists.
    ~Project() { project::close_project(session); }
};

// Gives each column its own text, such as x0, x1, x2, so a value read back under the wrong column
// fails the comparison. A different tag changes every value.
std::map<std::string, std::string> distinct_results(const std::string& tag)
{
    std::map<std::string, std::string> row;
    int k = 0;
    for (std::string_view column : result_columns()) row[std::string(column)] = tag + std::to_string(k++);
    return row;
}

}  // namespace

TEST(CulvertResultsStore, SavedRowReadsBackColumnForColumn)
{
    Project p;
    EXPECT_FALSE(load_culvert_results(p.session, "A7").row);

    auto first = distinct_results("x");
    ASSERT_TRUE(save_culvert_results(p.session, "A7", first));
    // The row reads back with the culvert number passed to the save, whatever the map held under
    // that key.
    first["CULVERT_NUMBER"] = "A7";
    const auto loaded = load_culvert_results(p.session, "a7");  // the number compares without case
    ASSERT_TRUE(loaded.outcome);
    ASSERT_TRUE(loaded.row);
    EXPECT_EQ(loaded.row->size(), std::size_t(kResultColumnCount));
    EXPECT_EQ(*loaded.row, first);

    // A second save replaces the row; an absent value is stored as empty text.
    auto second = distinct_results("y");
    // With the key missing, the first save's text for DQD must not survive.
    second.erase("DQD");
    ASSERT_TRUE(save_culvert_results(p.session, "A7", second));
    second["CULVERT_NUMBER"] = "A7";
    second["DQD"] = "";
    EXPECT_EQ(*load_culvert_results(p.session, "A7").row, second);
    EXPECT_EQ(query_text(p.path, "SELECT COUNT(*) FROM CULVERT_RESULTS"), "1");
}

TEST(CulvertResultsStore, ValuesAreBoundNotSpliced)
{
    Project p;
    auto row = distinct_results("z");
    // The quote would end an SQL literal if the value were spliced into the statement; the culvert
    // number below carries one too.
    row["DQD"] = "1'); DROP TABLE CULVERT; --";
    ASSERT_TRUE(save_culvert_results(p.session, "A7'", row));
    EXPECT_EQ(load_culvert_results(p.session, "A7'").row->at("DQD"), row["DQD"]);
    EXPECT_EQ(query_text(p.path, "SELECT COUNT(*) FROM CULVERT"), "1");
}
