/*
 * Converts the roadway profile and the irregular channel between arrays of point texts and the
 * comma-joined columns of a culvert record. Packing gathers the texts into field lists, checks
 * them for commas and only then joins them into the record. Unpacking splits the columns, checks
 * the field counts and only then copies by position. The texts are never parsed as numbers here.
 * n_IRR decides which of two layouts the channel columns are read in.
 */
#include "culvert/core/packed_buffers.h"

#include "common/packed_list.h"

#include <algorithm>
#include <vector>

namespace culvert {
namespace {

using C = CulvertColumn;
using Fields = std::vector<std::string>;

template <std::size_t N>
void append(Fields& out, const std::array<std::string, N>& texts)
{
    out.insert(out.end(), texts.begin(), texts.end());
}

// Stops at the first field that holds a comma and returns its failure; empty fields pass, since an
// empty point is allowed.
common::Outcome check_fields(const Fields& fields)
{
    for (const std::string& f : fields)
        if (auto ok = check_packed_field(f); !ok) return ok;
    return common::Outcome::success();
}

// Splits a buffer and checks that it holds between `least` and `most` fields.
common::Outcome split_checked(const CulvertRecord& record, C column, std::size_t least, std::size_t most,
                              std::string_view what, Fields& out)
{
    // The fields are written to `out` even when their count is wrong, so callers use them only
    // after a success. For example, 12 fields in XROADBUFSTR fail with "holds 12 values where 13
    // are expected".
    out = common::split_packed(record[column], kPackedSeparator);
    if (out.size() >= least && out.size() <= most) return common::Outcome::success();
    const std::string expected =
        least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most);
    return common::Outcome::failure("The stored " + std::string(what) + " cannot be read: " +
                                    std::string(column_name(column)) + " holds " + std::to_string(out.size()) +
                                    " values where " + expected + " are expected.");
}

// Does no bounds check: `fields` must hold at least first + N entries, which split_checked has
// established before each call.
template <std::size_t N>
void copy_fields(const Fields& fields, std::size_t first, std::array<std::string, N>& into)
{
    for (std::size_t k = 0; k < N; ++k) into[k] = fields[first + k];
}

}  // namespace

bool fits_packed_field(std::string_view text) { return text.find(kPackedSeparator) == std::string_view::npos; }

common::Outcome check_packed_field(std::string_view text)
{
    return fits_packed_field(text) ? common::Outcome::success()
                                   : common::Outcome::failure(std::string(kPackedFieldMessage));
}

common::Outcome pack_roadway_profile(const RoadwayProfile& profile, CulvertRecord& record)
{
    Fields stations, elevations;
    append(stations, profile.stations);
    append(elevations, profile.elevations);
    // Both lists are checked before the first write, so a comma in an elevation cannot leave new
    // stations beside old elevations.
    if (auto ok = check_fields(stations); !ok) return ok;
    if (auto ok = check_fields(elevations); !ok) return ok;
    record[C::XROADBUFSTR] = common::join_packed(stations, kPackedSeparator);
    record[C::ROADELBUFSTR] = common::join_packed(elevations, kPackedSeparator);
    return common::Outcome::success();
}

common::Outcome pack_irregular_channel(const IrregularChannel& channel, CulvertRecord& record)
{
    Fields dist, elev;
    // The order matters: stations take fields 0 to 9 and reach values fields 10 to 18, and
    // unpacking finds them by these positions.
    append(dist, channel.stations);
    append(dist, channel.reach_n);
    append(elev, channel.elevations);
    if (auto ok = check_fields(dist); !ok) return ok;
    if (auto ok = check_fields(elev); !ok) return ok;
    record[C::GRELEVBUFSTR] = common::join_packed(elev, kPackedSeparator);
    record[C::GRDISTBUFSTR] = common::join_packed(dist, kPackedSeparator);
    // A value left here would mark the record as the older form, and unpacking would then refuse
    // the 19 distance fields just written because it accepts at most 13.
    record[C::n_IRR].clear();
    return common::Outcome::success();
}

Unpacked<RoadwayProfile> unpack_roadway_profile(const CulvertRecord& record)
{
    Unpacked<RoadwayProfile> result;
    Fields stations, elevations;
    // Each column is paired with the list it fills. The profile is copied only after both have
    // passed, so a fault in the second column leaves the result's value empty.
    for (auto [column, into] : {std::pair{C::XROADBUFSTR, &stations}, std::pair{C::ROADELBUFSTR, &elevations}}) {
        result.outcome = split_checked(record, column, kProfilePoints, kProfilePoints, "roadway profile", *into);
        if (!result.outcome) return result;
    }
    copy_fields(stations, 0, result.value.stations);
    copy_fields(elevations, 0, result.value.elevations);
    return result;
}

Unpacked<IrregularChannel> unpack_irregular_channel(const CulvertRecord& record)
{
    Unpacked<IrregularChannel> result;
    const std::string& single_n = record[C::n_IRR];
    const bool older_form = !single_n.empty();
    // The older form kept up to 13 fields, of which only the first 10 are points.
    const std::size_t dist_least = older_form ? kChannelPoints : kChannelDistFields;
    const std::size_t dist_most = older_form ? 13 : kChannelDistFields;
    const std::size_t elev_most = older_form ? 13 : kChannelPoints;

    Fields dist, elev;
    result.outcome = split_checked(record, C::GRDISTBUFSTR, dist_least, dist_most, "irregular channel", dist);
    if (!result.outcome) return result;
    result.outcome = split_checked(record, C::GRELEVBUFSTR, kChannelPoints, elev_most, "irregular channel", elev);
    if (!result.outcome) return result;
    if (older_form) {
        // Starting at the tenth field's end is valid because split_checked has already required at
        // least 10 fields in both lists.
        const auto beyond_points_empty = [](const Fields& f) {
            return std::all_of(f.begin() + kChannelPoints, f.end(), [](const std::string& s) { return s.empty(); });
        };
        if (!beyond_points_empty(dist) || !beyond_points_empty(elev)) {
            result.outcome = common::Outcome::failure(
                "The stored irregular channel cannot be read: it holds more than 10 ground points.");
            return result;
        }
    }

    IrregularChannel& channel = result.value;
    copy_fields(dist, 0, channel.stations);
    copy_fields(elev, 0, channel.elevations);
    if (older_form) {
        // Reach k ends at point k + 1, so that point decides whether the reach exists. With
        // stations at points 0 to 3 only, reaches 0 to 2 receive the single n and reaches 3 to 8
        // stay empty.
        for (int k = 0; k < kChannelReaches; ++k)
            if (!channel.stations[k + 1].empty()) channel.reach_n[k] = single_n;
    } else {
        // The reach values start right after the 10 stations; 10 + 9 uses up exactly the 19 fields
        // required above.
        copy_fields(dist, kChannelPoints, channel.reach_n);
    }
    return result;
}

}  // namespace culvert
