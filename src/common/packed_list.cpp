#include "common/packed_list.h"

#include <algorithm>
#include <climits>

namespace common {

std::vector<std::string> split_packed(std::string_view text, char separator)
{
    // One field per separator and one more: the count never exceeds the text's length + 1.
    return split_packed(text, separator, int(std::min<std::size_t>(text.size() + 1, INT_MAX)));
}

std::vector<std::string> split_packed(std::string_view text, char separator, int max_fields)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end =
            int(fields.size()) + 1 >= max_fields ? std::string_view::npos : text.find(separator, start);
        if (end == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string join_packed(const std::vector<std::string>& fields, char separator)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += separator;
        out += fields[i];
    }
    return out;
}

}  // namespace common
