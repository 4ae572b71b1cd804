#pragma once

// Text from the core (UTF-8 std::string, string_view or literal) as a QString,
// for the windows and the stores alike.

#include <QString>

#include <string_view>

namespace platform {

inline QString q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace platform
