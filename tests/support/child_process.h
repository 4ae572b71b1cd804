#pragma once

#include <functional>
#include <string>

namespace testing_support {

// Runs `body` in a forked copy of this process and returns the text it gave
// back; a child that ended otherwise than by returning gives "the child failed: "
// and its wait status. The child ends with _exit, so it cleans nothing up.
std::string run_in_child(const std::function<std::string()>& body);

}  // namespace testing_support
