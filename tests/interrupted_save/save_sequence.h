#pragma once

// A numbered sequence of culvert saves, made through the program's own culvert
// store, whose project contents after any save are known in advance. The
// interrupted-save tests run it in a child process, cut it off, and compare
// the project with what the last committed save left.

#include "common/outcome.h"
#include "project/store/session.h"

#include <string>
#include <vector>

namespace save_sequence {

enum class Kind {
    // Save n: n % 4 == 0 adds culvert K<n>; n % 4 == 2 deletes K<n-2> (with
    // its results and outlet protection, in one transaction); an odd n edits
    // culvert C1, whose road name becomes "save <n>". The file stays small.
    Cycle,
    // Save n adds culvert G<n>: the file grows with every save.
    Growth,
};

// The project's culverts: their numbers in order, and C1's road name.
struct State {
    std::vector<std::string> numbers;
    std::string c1_roadway;
    bool operator==(const State&) const = default;
};

// The SQL that makes the project the sequences start from: a PROJECT row of
// release 2.1 and culvert C1 named "initial".
std::vector<std::string> starting_rows();

// Save n, on the open project.
common::Outcome apply_save(const project::Session& session, Kind kind, int n);

// The project after saves 0 to `last` (-1: none yet).
State expected_state(Kind kind, int last);

// The open project's state.
State read_state(const project::Session& session);

std::string describe(const State& state);

}  // namespace save_sequence
