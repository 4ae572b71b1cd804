/*
 * Places a project file among releases from the texts it stores. upgrade_offered reads a release
 * as one decimal number, while is_newer_release and is_release_text split it at its points with
 * release_parts. So "2.10" is 2.1 to the first and {2, 10}, above 2.1, to the others. is_noaa_era
 * compares the bare text.
 */
#include "project/core/release.h"

#include "common/number_text.h"
#include "common/words.h"

#include <algorithm>
#include <optional>
#include <string>

namespace project {

// Nothing is trimmed: " 2.1" is not of the era, though release_parts reads it as {2, 1}.
bool is_noaa_era(std::string_view db_major_release) { return db_major_release == kNoaaMajorRelease; }

bool upgrade_offered(std::string_view program_major, std::string_view program_minor,
                     std::string_view db_major, std::string_view db_minor)
{
    const auto prog_major = common::parse_number(program_major);
    const auto prog_minor = common::parse_number(program_minor);
    const auto file_major = common::parse_number(db_major);
    const auto file_minor = common::parse_number(db_minor);
    // An unreadable file release counts as older, whereas an unreadable program release only drops
    // its own comparison. Program 2 against file 1 gives true; 2 against 2.1 with equal minors
    // gives false.
    if (!file_major || !file_minor) return true;
    return (prog_major && *prog_major > *file_major) || (prog_minor && *prog_minor > *file_minor);
}

namespace {

// "2.10" -> {2, 10}: a release's parts, each a whole number; none when a part is not one.
std::optional<std::vector<long long>> release_parts(std::string_view text)
{
    std::vector<long long> parts;
    const std::string_view trimmed = common::trim_blanks(text);
    if (trimmed.empty()) return std::nullopt;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = trimmed.find('.', start);
        const std::string_view part = trimmed.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // Nine digits at most keep std::stoll within range. The test for an empty part refuses
        // "2." and ".1".
        if (part.empty() || part.size() > 9 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        parts.push_back(std::stoll(std::string(part)));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    while (parts.size() > 1 && parts.back() == 0) parts.pop_back();  // "3.0" is 3
    return parts;
}

}  // namespace

bool is_newer_release(std::string_view db_major_release)
{
    // Part by part, as release numbers are read: "2.10" and "2.2" are newer than 2.1.
    const auto file = release_parts(db_major_release);
    const auto newest = release_parts(kNoaaMajorRelease);
    // Vectors compare part by part, and a shorter equal start is smaller: {2, 2} > {2, 1}, but {2}
    // < {2, 1}.
    return file && newest && *file > *newest;
}

bool is_release_text(std::string_view db_major_release)
{
    const auto parts = release_parts(db_major_release);
    // The points are counted in the text itself: release_parts has dropped the zero of "2.1.0",
    // leaving two parts.
    return parts && std::count(db_major_release.begin(), db_major_release.end(), '.') <= 1;
}

const std::vector<ColumnWidth>& release_200_columns()
{
    static const std::vector<ColumnWidth> columns = {
        {"C_LENGTH2", 10},    {"C_LENGTH3", 10},     {"C_LENGTH4", 10},     {"IN_ELEV2", 10},
        {"IN_ELEV3", 10},     {"IN_ELEV4", 10},      {"OUT_ELEV2", 10},     {"OUT_ELEV3", 10},
        {"OUT_ELEV4", 10},    {"C_NUMBER2", 2},      {"C_NUMBER3", 2},      {"C_NUMBER4", 2},
        {"C_SHAPE2", 15},     {"C_SHAPE3", 15},      {"C_SHAPE4", 15},      {"C_DIARISE2", 5},
        {"C_DIARISE3", 5},    {"C_DIARISE4", 5},     {"C_SPAN2", 5},        {"C_SPAN3", 5},
        {"C_SPAN4", 5},       {"C_MATERIAL2", 10},   {"C_MATERIAL3", 10},   {"C_MATERIAL4", 10},
        {"C_MANNING2", 5},    {"C_MANNING3", 5},     {"C_MANNING4", 5},     {"C_DEPRESSION", 10},
        {"C_DEPRESSION2", 10}, {"C_DEPRESSION3", 10}, {"C_DEPRESSION4", 10}, {"C_N_BED", 10},
        {"C_N_BED2", 10},     {"C_N_BED3", 10},      {"C_N_BED4", 10},
    };
    return columns;
}

}  // namespace project
