/*
 * Reads and writes cell names and ranges, turns dates into sheet serial numbers, and works out
 * where references go when rows are deleted or inserted. The text side rests on one endpoint
 * parser, used for single cells, ranges and the ends of references in defined names. Row changes
 * rest on moved_band, which moved_reference_list applies to each row range on the edited sheet
 * before writing it back. Text that is not a valid cell, range or date yields no value.
 */
#include "platform/xlsx/references.h"

#include <cctype>
#include <vector>

namespace xlsx {

namespace {

bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One end of a reference: "$A$1", "A1", "$1" (whole rows) or "$A" (whole columns).
struct Endpoint {
    bool column_absolute = false;
    std::string column;  // letters, may be empty
    bool row_absolute = false;
    int row = 0;  // 0: none
};

std::optional<Endpoint> parse_endpoint(std::string_view text)
{
    Endpoint e;
    std::size_t i = 0;
    // A '$' belongs to the column only when a letter follows; in "$1" it is left for the row check
    // below.
    if (i < text.size() && text[i] == '$' && i + 1 < text.size() && is_letter(text[i + 1])) {
        e.column_absolute = true;
        ++i;
    }
    // At most three letters are taken; a fourth, as in "AAAA1", is neither '$' nor a digit and
    // fails the test for leftover text.
    while (i < text.size() && is_letter(text[i]) && e.column.size() < 3) {
        e.column += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        ++i;
    }
    if (i < text.size() && text[i] == '$') {
        e.row_absolute = true;
        ++i;
    }
    const std::size_t digits_start = i;
    long row = 0;
    // Stopping once the row is past kMaxRow keeps a long run of digits from overflowing; digits
    // left over are refused below.
    while (i < text.size() && is_digit(text[i]) && row <= kMaxRow) {
        row = row * 10 + (text[i] - '0');
        ++i;
    }
    if (i != text.size()) return std::nullopt;
    if (i == digits_start) {
        // Without digits only a column may stand: "$A" passes, while an empty text and "A$" do
        // not.
        if (e.column.empty() || e.row_absolute) return std::nullopt;
    } else {
        if (row < 1 || row > kMaxRow) return std::nullopt;
        e.row = static_cast<int>(row);
    }
    return e;
}

// The reverse of parse_endpoint: '$' signs are kept, column letters come out in capitals.
std::string endpoint_text(const Endpoint& e)
{
    std::string out;
    if (!e.column.empty()) {
        if (e.column_absolute) out += '$';
        out += e.column;
    }
    if (e.row > 0) {
        if (e.row_absolute) out += '$';
        out += std::to_string(e.row);
    }
    return out;
}

}  // namespace

std::optional<CellRef> parse_cell(std::string_view name)
{
    // Both parts are required, and '$' signs are accepted but dropped: "$B$3" gives row 3, column
    // 2.
    const auto e = parse_endpoint(name);
    if (!e || e->column.empty() || e->row == 0) return std::nullopt;
    int column = 0;
    // Letters are digits from 1 to 26 with no zero: "AB" is 1 * 26 + 2 = 28.
    for (char c : e->column) column = column * 26 + (c - 'A' + 1);
    if (column > kMaxColumn) return std::nullopt;
    return CellRef{e->row, column};
}

std::string cell_name(CellRef ref)
{
    std::string letters;
    // The "- 1" makes up for the missing zero. 28 gives 27 % 26 = 1, 'B', then 27 / 26 = 1, 'A':
    // "AB". 26 gives 'Z' and stops, as 25 / 26 is 0.
    for (int c = ref.column; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(ref.row);
}

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long days_from_civil(int y, int m, int d)
{
    // January and February count to the year before, so the year starts in March and a leap day
    // falls at its end. For 1970-01-01 the year is 1969, era 4, year of era 369, day of year 306:
    // 584388 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

std::optional<int> date_serial(int year, int month, int day)
{
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int length = kDays[month - 1] + (month == 2 && is_leap(year) ? 1 : 0);
    // 1900-02-29 is refused here, although the serial count below leaves room for it.
    if (day > length) return std::nullopt;
    const long days = days_from_civil(year, month, day);
    // The 1900 system counts 1900-01-01 as 1 and holds a 29 February 1900 that never was, so
    // from 1900-03-01 on the serial is one more than the plain day count.
    const long origin = days < days_from_civil(1900, 3, 1) ? days_from_civil(1899, 12, 31)
                                                           : days_from_civil(1899, 12, 30);
    // 1900-02-28 gives 59 and 1900-03-01 gives 61; 60 is not returned for a real date.
    return static_cast<int>(days - origin);
}

}  // namespace xlsx

namespace xlsx::detail {

std::optional<int> moved_row(int row, const RowEdit& edit)
{
    // Rows are inserted before `first`, so the row with that number moves down too.
    if (edit.kind == RowEdit::Kind::Insert) return row >= edit.first ? row + edit.count : row;
    const int last = edit.first + edit.count - 1;
    if (row < edit.first) return row;
    if (row <= last) return std::nullopt;
    // With rows 3 and 4 deleted, row 5 becomes 3 and row 2 keeps its number.
    return row - edit.count;
}

std::optional<RowBand> moved_band(RowBand band, const RowEdit& edit)
{
    if (edit.kind == RowEdit::Kind::Insert) {
        if (band.top >= edit.first) return RowBand{band.top + edit.count, band.bottom + edit.count};
        // Inserting 3 rows before row 4 turns 2..6 into 2..9. An insertion just below the band,
        // before row 7, leaves it alone.
        if (band.bottom >= edit.first) return RowBand{band.top, band.bottom + edit.count};
        return band;
    }
    const int last = edit.first + edit.count - 1;
    if (band.bottom < edit.first) return band;
    if (band.top > last) return RowBand{band.top - edit.count, band.bottom - edit.count};
    // From here the band and the deleted rows overlap. Deleting 3..5 from 4..8 leaves the old rows
    // 6 to 8, now 3..5: the top falls to `first`, the bottom is 8 - 3.
    const int top = band.top < edit.first ? band.top : edit.first;
    const int bottom = band.bottom > last ? band.bottom - edit.count : edit.first - 1;
    // Deleting 3..5 from 3..4 gives top 3 and bottom 2, which means that nothing is left.
    if (bottom < top) return std::nullopt;
    return RowBand{top, bottom};
}

std::optional<CellRange> parse_range(std::string_view text)
{
    const auto colon = text.find(':');
    // Without a colon substr takes the whole text, so one call serves both forms. The ends are not
    // put in order: "C3:A1" keeps C3 as the first.
    const auto first = parse_cell(text.substr(0, colon));
    if (!first) return std::nullopt;
    if (colon == std::string_view::npos) return CellRange{*first, *first};
    const auto last = parse_cell(text.substr(colon + 1));
    if (!last) return std::nullopt;
    return CellRange{*first, *last};
}

std::string range_name(const CellRange& range)
{
    if (range.first == range.last) return cell_name(range.first);
    return cell_name(range.first) + ":" + cell_name(range.last);
}

namespace {

// The sheet name of a reference's prefix, quotes removed ("'My ''Sheet'''" -> "My 'Sheet'").
std::string unquoted_sheet(std::string_view prefix)
{
    if (prefix.size() >= 2 && prefix.front() == '\'' && prefix.back() == '\'') {
        std::string out;
        const auto inner = prefix.substr(1, prefix.size() - 2);
        for (std::size_t i = 0; i < inner.size(); ++i) {
            out += inner[i];
            if (inner[i] == '\'' && i + 1 < inner.size() && inner[i + 1] == '\'') ++i;
        }
        return out;
    }
    return std::string(prefix);
}

// Splits at commas that are not inside a quoted sheet name.
std::vector<std::string_view> split_references(std::string_view formula)
{
    std::vector<std::string_view> parts;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        // A doubled quote inside a name flips the flag twice and so leaves it as it was.
        if (formula[i] == '\'') quoted = !quoted;
        if (formula[i] == ',' && !quoted) {
            parts.push_back(formula.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(formula.substr(start));
    return parts;
}

}  // namespace

std::string moved_reference_list(std::string_view formula, std::string_view sheet_name,
                                 const RowEdit& edit)
{
    std::string out;
    for (const auto part : split_references(formula)) {
        std::string kept(part);
        // The last '!' is the separator, since a quoted sheet name may hold one itself.
        const auto bang = part.rfind('!');
        if (bang != std::string_view::npos && unquoted_sheet(part.substr(0, bang)) == sheet_name) {
            const auto ref = part.substr(bang + 1);
            const auto colon = ref.find(':');
            auto a = parse_endpoint(ref.substr(0, colon));
            auto b = colon == std::string_view::npos ? a : parse_endpoint(ref.substr(colon + 1));
            // Whole columns such as "$A:$B" have no row to move; they stay as written, like
            // references to other sheets and text that does not parse.
            if (a && b && a->row > 0 && b->row > 0) {
                const auto band = moved_band(RowBand{a->row, b->row}, edit);
                // A dropped range adds no comma either. Deleting rows 1 to 3 turns
                // "'Report'!$A$1:$J$100,'Report'!$1:$3" into "'Report'!$A$1:$J$97".
                if (!band) continue;
                a->row = band->top;
                b->row = band->bottom;
                kept = std::string(part.substr(0, bang + 1)) + endpoint_text(*a);
                if (colon != std::string_view::npos) kept += ":" + endpoint_text(*b);
            }
        }
        if (!out.empty()) out += ',';
        out += kept;
    }
    return out;
}

}  // namespace xlsx::detail
