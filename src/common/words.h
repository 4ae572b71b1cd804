#pragma once

// Small pieces of the sentences the program says: a value named in a message,
// a list of items, and the test for a box left blank.

#include <string>
#include <string_view>
#include <vector>

namespace common {

// True for an empty text or one of spaces only: a box left blank.
bool is_blank(std::string_view text);

// The text without the blanks around it (spaces, tabs and line ends): a typed
// number, a culvert number or a line read from a file, as it is kept and compared.
std::string_view trim_blanks(std::string_view text);

// The text between double quotes, as a message names what a box holds: "12a" -> "\"12a\"".
std::string quoted(std::string_view text);

// Items as a sentence lists them: "a", "a and b", "a, b and c"; empty for none.
std::string listed(const std::vector<std::string>& items);

}  // namespace common
