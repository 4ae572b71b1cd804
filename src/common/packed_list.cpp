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

std::vector<std::string> split_packed_with_text(std::string_view text, char separator, int field_count,
                                                int text_field)
{
    std::vector<std::string> pieces = split_packed(text, separator);
    const int extra = int(pieces.size()) - field_count;
    if (extra <= 0 || text_field < 0 || text_field >= field_count) return pieces;
    const auto first = pieces.begin() + text_field;
    const auto last = first + extra + 1;
    std::string joined = join_packed({first, last}, separator);
    pieces.erase(first + 1, last);
    pieces[std::size_t(text_field)] = std::move(joined);
    return pieces;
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
