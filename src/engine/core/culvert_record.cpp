#include "engine/core/culvert_record.h"

#include "common/number_text.h"
#include "common/text_map.h"

namespace engine {

std::string column_text(const CulvertRecord& record, std::string_view column)
{
    return common::text_or_empty(record, column);
}

std::optional<double> column_number(const CulvertRecord& record, std::string_view column)
{
    return common::parse_number(column_text(record, column));
}

std::string culvert_column(std::string_view base, int row)
{
    std::string name(base);
    if (row > 0) name += std::to_string(row + 1);
    return name;
}

}  // namespace engine
