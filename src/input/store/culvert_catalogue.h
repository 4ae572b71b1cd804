#pragma once

// The project's list of culverts as the catalogue shows it, and the two
// catalogue commands that change the file: delete and renumber. A culvert's
// CULVERT, CULVERT_RESULTS and ENERGY rows share its number and always move or
// go together, in one transaction: a failure part-way changes none of them.

#include "common/outcome.h"
#include "project/store/session.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace input {

struct CatalogueColumn {
    std::string_view column;   // CULVERT column
    std::string_view heading;  // the grid's heading
};

// The catalogue's 14 columns, left to right.
inline constexpr std::array<CatalogueColumn, 14> kCatalogueColumns{{
    {"CULVERT_NUMBER", "CULVERT ID"},
    {"C_LENGTH", "LEN1"},
    {"C_LENGTH_S2", "LEN2"},
    {"C_LENGTH_S3", "LEN3"},
    {"C_SHAPE", "SHAPE"},
    {"C_NUMBER", "NUMBER"},
    {"C_DIARISE", "DIA/RISE"},
    {"C_SPAN", "SPAN"},
    {"IN_ELEV", "ELEV_IN"},
    {"OUT_ELEV", "ELEV_OUT"},
    {"C_MATERIAL", "MATERIAL"},
    {"DESIGNDISCHARGE", "DESIGN Q"},
    {"MAXQ", "MAX Q"},
    {"CHECKQ", "CHECK Q"},
}};

using CatalogueRow = std::array<std::string, kCatalogueColumns.size()>;

struct CatalogueList {
    common::Outcome outcome = common::Outcome::success();
    std::vector<CatalogueRow> rows;  // one per culvert, sorted by number as text ("10" before "2")
};

// Every culvert of the project, one row of the 14 columns each; the first
// cell is the culvert number.
CatalogueList culvert_catalogue(const project::Session& session);

// Removes the culvert's CULVERT, CULVERT_RESULTS and ENERGY rows. Fails, and
// changes nothing, when no culvert has that number.
common::Outcome delete_culvert(const project::Session& session, std::string_view number);

// The message of the renumber dialog when the new number is taken.
inline constexpr std::string_view kNumberTakenMessage =
    "New culvert already exists in the database. Choose another culvert Number";

// The renumber dialog's check of a new number: fails with kNumberTakenMessage
// when a culvert has that number (the current one included), or with the
// database's message when the search fails.
common::Outcome check_new_culvert_number(const project::Session& session, std::string_view new_number);

struct RenumberOutcome {
    common::Outcome outcome = common::Outcome::success();
    bool changed = false;  // the file was changed
};

// Gives the culvert `old_number` the number `new_number` (without the blanks
// around it), in CULVERT, CULVERT_RESULTS and ENERGY together. An empty new
// number, or one equal to the old, changes nothing and is no failure. A new number that is taken is
// refused with kNumberTakenMessage. Results or outlet-protection rows left
// under the new number by a culvert deleted long ago belong to no culvert;
// they are removed so that the renumbered culvert does not inherit them.
RenumberOutcome renumber_culvert(const project::Session& session, std::string_view old_number,
                                 std::string_view new_number);

}  // namespace input
