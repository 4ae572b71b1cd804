/*
 * Strips the spaces and tabs around a text; blanks inside it stay, and a text of blanks alone
 * becomes empty.
 */
#include "culvert/core/culvert_number.h"

namespace culvert {

std::string trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

}  // namespace culvert
