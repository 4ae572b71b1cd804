#pragma once

// Texts by name: a row's columns, a culvert's fields, a window's boxes. A name that is not
// listed reads as the empty text, as an empty column or box does.

#include <map>
#include <string>
#include <string_view>

namespace common {

inline std::string text_or_empty(const std::map<std::string, std::string>& texts, std::string_view name)
{
    const auto it = texts.find(std::string(name));
    return it == texts.end() ? std::string() : it->second;
}

}  // namespace common
