/*
 * Formats control names and tests for blanks, where only spaces count, not tabs.
 */
#include "input/core/field_rules.h"

namespace input {

std::string control_name(std::string_view array, int index)
{
    return std::string(array) + "(" + std::to_string(index) + ")";
}

bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace input
