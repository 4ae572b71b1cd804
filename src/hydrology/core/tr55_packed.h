#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace hydrology {

// Splits a stored text into exactly `count` fields at `separator`: the last
// field keeps any remainder, separators included, and fields that the text
// does not reach are empty.
inline std::vector<std::string> split_fields(std::string_view text, char separator, std::size_t count)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() + 1 < count) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.emplace_back(text.substr(std::min(start, text.size())));
    parts.resize(count);
    return parts;
}

}  // namespace hydrology
