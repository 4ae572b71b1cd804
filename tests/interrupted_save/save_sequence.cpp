/*
 * Turns a save number into one culvert store call and, separately and without the database, works
 * out what the project should then hold. apply_save and expected_state each encode the same
 * numbering rule, so they must change together, along with starting_rows, whose C1 and "initial"
 * expected_state assumes. read_state returns the stored contents in the same form and order, so
 * the two compare with ==.
 */
#include "save_sequence.h"

#include "culvert/core/culvert_record.h"
#include "culvert/store/culvert_store.h"
#include "input/store/culvert_catalogue.h"
#include "platform/db/database.h"
#include "project/store/connections.h"

#include <algorithm>

namespace save_sequence {
namespace {

using culvert::CulvertColumn;

// A culvert whose every column holds a long text, so that a save writes
// several pages of the file and its journal.
culvert::CulvertRecord filled_culvert(const std::string& number, const std::string& roadway)
{
    culvert::CulvertRecord r;
    for (std::size_t i = 0; i < culvert::kCulvertColumnCount; ++i)
        *r.find(culvert::kCulvertColumnNames[i]) = "filler-" + number + "-" + std::to_string(i) + std::string(40, '.');
    // Set after the loop, which has put filler in these columns too; P1 is the project
    // starting_rows inserts.
    r[CulvertColumn::CULVERT_NUMBER] = number;
    r[CulvertColumn::PROJECT_ID] = "P1";
    r[CulvertColumn::ROADWAY] = roadway;
    return r;
}

}  // namespace

std::vector<std::string> starting_rows()
{
    return {"INSERT INTO PROJECT (PROJECT_ID, PROJECT_NAME, COUNTY, STATE, UNITS, MAJOR_RELEASE, MINOR_RELEASE) "
            "VALUES ('P1', 'Interrupted saves', 'Albemarle', 'VA', 'ENGLISH', '2.1', '0.0')",
            "INSERT INTO CULVERT (CULVERT_NUMBER, PROJECT_ID, ROADWAY) VALUES ('C1', 'P1', 'initial')"};
}

common::Outcome apply_save(const project::Session& session, Kind kind, int n)
{
    const std::string tag = "save " + std::to_string(n);
    if (kind == Kind::Growth) return culvert::insert_culvert(session, filled_culvert("G" + std::to_string(n), tag));
    if (n % 2 == 1) return culvert::update_culvert(session, filled_culvert("C1", tag));
    if (n % 4 == 0) return culvert::insert_culvert(session, filled_culvert("K" + std::to_string(n), tag));
    // Only n % 4 == 2 gets here: save 6 deletes K4, added by save 4.
    return input::delete_culvert(session, "K" + std::to_string(n - 2));
}

State expected_state(Kind kind, int last)
{
    State s;
    s.numbers.push_back("C1");
    s.c1_roadway = "initial";
    if (kind == Kind::Growth) {
        for (int n = 0; n <= last; ++n) s.numbers.push_back("G" + std::to_string(n));
    } else {
        // An even save keeps the preceding odd save's road name: after save 6 it is still "save
        // 5".
        const int edit = last % 2 == 1 ? last : last - 1;
        if (edit >= 1) s.c1_roadway = "save " + std::to_string(edit);
        // After saves 4 and 5 K4 exists, after 6 and 7 it doesn't. Without last >= 0, -1 would
        // pass, since -1 % 4 is -1, and add K0.
        if (last >= 0 && last % 4 <= 1) s.numbers.push_back("K" + std::to_string(last - last % 4));
    }
    // Text order, so G10 comes before G2; read_state must sort the same way.
    std::sort(s.numbers.begin(), s.numbers.end());
    return s;
}

State read_state(const project::Session& session)
{
    State s;
    const auto db = project::database(session, project::Connection::Project);
    platform::select_column(db, "SELECT CULVERT_NUMBER FROM CULVERT", s.numbers);
    std::sort(s.numbers.begin(), s.numbers.end());
    const auto c1 = culvert::load_culvert(session, "C1");
    // If C1 can't be loaded the road name stays empty, which matches no expected state.
    if (c1.record) s.c1_roadway = (*c1.record)[CulvertColumn::ROADWAY];
    return s;
}

std::string describe(const State& state)
{
    std::string text = "C1 road \"" + state.c1_roadway + "\", culverts:";
    for (const std::string& n : state.numbers) text += " " + n;
    return text;
}

}  // namespace save_sequence
