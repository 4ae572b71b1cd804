/*
 * Holds the sub-area rows as box texts and recomputes products and totals from those texts.
 * Opening fills the rows from the two packed lists; after that an edited box goes through its
 * leave function, which tidies the text, refreshes the row's product and then the totals. Packing
 * returns only the area and C texts, so products and totals are rebuilt on opening.
 */
#include "hydrology/core/rational_area.h"

#include "common/number_text.h"
#include "common/packed_list.h"

#include <vector>

namespace hydrology {
namespace {

struct Bounds {
    double low, high;
};

Bounds bounds(int row)
{
    // The split at the dash leaves "0.80 " and " 0.90" with their spaces, parsed as 0.8 and 0.9; a
    // half that does not parse counts as 0.
    const std::string_view range = kSubAreaTypes[std::size_t(row)].c_range;
    const auto dash = range.find('-');
    return {common::parse_number(range.substr(0, dash)).value_or(0.0),
            common::parse_number(range.substr(dash + 1)).value_or(0.0)};
}

// The number of an area box; none for an empty box, a lone "." or any text
// that is not a number.
std::optional<double> area_of(const std::string& text) { return common::parse_number(text); }

void set_product(SubAreas& rows, int row, double c)
{
    const auto area = area_of(rows.area[std::size_t(row)]);
    rows.product[std::size_t(row)] = area ? common::shortest_text(c * *area) : std::string();
}

}  // namespace

SubAreas open_sub_areas(std::string_view area_list, std::string_view c_list)
{
    SubAreas rows;
    for (int i = 0; i < kSubAreaRows; ++i) rows.c[std::size_t(i)] = std::string(kSubAreaTypes[std::size_t(i)].default_c);
    if (!area_list.empty()) {
        const std::vector<std::string> areas = common::split_packed(area_list, ',');
        const std::vector<std::string> cs = common::split_packed(c_list, ',');
        // A 15th field takes whatever follows the 14th comma.
        const auto field = [](const std::vector<std::string>& fields, int i) -> std::string {
            if (i >= int(fields.size())) return {};
            if (i < kSubAreaRows - 1) return fields[std::size_t(i)];
            std::vector<std::string> rest(fields.begin() + i, fields.end());
            return common::join_packed(rest, ',');
        };
        for (int i = 0; i < kSubAreaRows; ++i) {
            const std::string a = field(areas, i);
            rows.area[std::size_t(i)] = common::is_number(a) ? a : std::string();
            const std::string c = field(cs, i);
            if (common::is_number(c)) rows.c[std::size_t(i)] = c;
        }
    }
    // Runs after both lists are read, because a product needs the row's final area and C. A stored
    // C is used as it stands; only leave_c applies the range.
    for (int i = 0; i < kSubAreaRows; ++i)
        set_product(rows, i, common::parse_number(rows.c[std::size_t(i)]).value_or(bounds(i).low));
    compute_area_totals(rows);
    return rows;
}

void leave_area(SubAreas& rows, int row, int decimals)
{
    std::string& area = rows.area[std::size_t(row)];
    const auto value = area_of(area);
    if (!value || *value == 0.0) {
        area.clear();
        rows.product[std::size_t(row)].clear();
    } else {
        // The box is rewritten first because set_product reads the area back from it: "2.50004"
        // with 3 decimals becomes "2.500", and at C 0.50 the product is 1.25.
        area = common::format_fixed(*value, decimals);
        set_product(rows, row, common::parse_number(rows.c[std::size_t(row)]).value_or(bounds(row).low));
    }
    compute_area_totals(rows);
}

void leave_c(SubAreas& rows, int row)
{
    const Bounds b = bounds(row);
    std::string& text = rows.c[std::size_t(row)];
    double c = common::parse_number(text).value_or(b.low);
    if (c < b.low) c = b.low;
    if (c > b.high) c = b.high;
    // The totals reread this box, so it holds the full C until they are done and is cut to two
    // decimals only afterwards. In the first row, 0.854 with area 10 gives 8.54, while the box
    // ends as "0.85".
    text = common::shortest_text(c);
    set_product(rows, row, c);
    compute_area_totals(rows);
    text = common::format_fixed(c, 2);
}

void compute_area_totals(SubAreas& rows)
{
    double area = 0.0, ca = 0.0;
    for (int i = 0; i < kSubAreaRows; ++i) {
        const auto a = area_of(rows.area[std::size_t(i)]);
        if (!a) continue;
        // The same fallback as for the products, so an unreadable C weighs equally in both.
        const double c = common::parse_number(rows.c[std::size_t(i)]).value_or(bounds(i).low);
        area += *a;
        ca += *a * c;
    }
    rows.total_area = common::shortest_text(area);
    rows.total_ca = common::shortest_text(ca);
}

std::pair<std::string, std::string> pack_area_lists(const SubAreas& rows)
{
    // Blank rows stay as empty fields, since position alone ties a field to its row.
    return {common::join_packed({rows.area.begin(), rows.area.end()}, ','),
            common::join_packed({rows.c.begin(), rows.c.end()}, ',')};
}

}  // namespace hydrology
