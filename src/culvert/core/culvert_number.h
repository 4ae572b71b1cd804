#pragma once

// A culvert's number: the key of its CULVERT row (and of its results and
// outlet-protection rows), compared without case as the project file compares
// it, and kept without the blanks around it (common::trim_blanks): "c-1 " is
// the number "c-1", and, compared without case, the culvert "C-1".

#include <string>
#include <string_view>

namespace culvert {

// The end of the refusal of a new culvert's number that the project already
// holds: the number, then this text.
inline constexpr std::string_view kNumberInUseTail =
    " already exists in the database! Please enter a valid unique Culvert Number";

}  // namespace culvert
