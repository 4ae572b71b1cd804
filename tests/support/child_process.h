#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testing_support {

// Runs `body` in a forked copy of this process and returns the text it gave
// back; a child that ended otherwise than by returning gives "the child failed: "
// and its wait status. The child ends with _exit, so it cleans nothing up.
std::string run_in_child(const std::function<std::string()>& body);

// The user nobody, whom a test run as root becomes in a child process to meet
// file permissions as an ordinary user does (root reads and writes any file).
inline constexpr uid_t kNobody = 65534;

// In a child process run as root: gives up root for the user nobody, then
// checks that nobody can reach each folder of `needed` (the program's folder,
// the test's folder). A clone of the sources in a folder only its owner may
// enter (a home folder, a folder made by mktemp -d) holds the program out of
// nobody's reach. Returns "skip: " and the reason where either cannot be had,
// else an empty text.
std::string become_nobody(const std::vector<QString>& needed);

}  // namespace testing_support
