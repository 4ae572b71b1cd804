/*
 * Finds a CULVERT column by its name without regard to case, and gives both find overloads their
 * access to the record's text. The scan's index converts straight to a CulvertColumn because the
 * names and the enumerators come from the same list.
 */
#include "culvert/core/culvert_record.h"

#include <cctype>

namespace culvert {
namespace {

bool same_without_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<CulvertColumn> culvert_column(std::string_view name)
{
    for (std::size_t i = 0; i < kCulvertColumnCount; ++i)
        if (same_without_case(kCulvertColumnNames[i], name)) return static_cast<CulvertColumn>(i);
    return std::nullopt;
}

const std::string* CulvertRecord::find(std::string_view column) const
{
    const auto c = culvert_column(column);
    return c ? &(*this)[*c] : nullptr;
}

std::string* CulvertRecord::find(std::string_view column)
{
    const auto c = culvert_column(column);
    return c ? &(*this)[*c] : nullptr;
}

}  // namespace culvert
