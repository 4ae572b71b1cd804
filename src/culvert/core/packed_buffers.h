#pragma once

// The roadway profile and the irregular tailwater channel are edited point by
// point but stored in the CULVERT row as packed text: the texts of the points
// joined by "," with a fixed number of fields, an empty point giving an empty
// field. A field may therefore never hold a ",": the window refuses such a
// value where it is typed (check_packed_field), packing refuses it again, and
// unpacking a buffer whose field count is wrong reports the fault instead of
// shifting the points.

#include "common/outcome.h"
#include "culvert/core/culvert_record.h"

#include <array>
#include <string>
#include <string_view>

namespace culvert {

inline constexpr char kPackedSeparator = ',';

inline constexpr int kProfilePoints = 13;       // XROADBUFSTR, ROADELBUFSTR: 13 fields each
inline constexpr int kChannelPoints = 10;       // GRELEVBUFSTR: 10 fields
inline constexpr int kChannelReaches = kChannelPoints - 1;
inline constexpr int kChannelDistFields = kChannelPoints + kChannelReaches;  // GRDISTBUFSTR: 19 fields

// Up to 13 points of the roadway profile: station from the left bank and elevation.
struct RoadwayProfile {
    std::array<std::string, kProfilePoints> stations;
    std::array<std::string, kProfilePoints> elevations;
    bool operator==(const RoadwayProfile&) const = default;
};

// Up to 10 ground points of the irregular channel and the Manning n of each
// reach; reach k lies between points k and k + 1.
struct IrregularChannel {
    std::array<std::string, kChannelPoints> stations;
    std::array<std::string, kChannelReaches> reach_n;
    std::array<std::string, kChannelPoints> elevations;
    bool operator==(const IrregularChannel&) const = default;
};

// The message shown when a typed or pasted value holds the separator.
inline constexpr std::string_view kPackedFieldMessage = "A point value may not contain a comma.";

// Whether a point's text can be packed; the window calls it where the text is typed.
bool fits_packed_field(std::string_view text);
common::Outcome check_packed_field(std::string_view text);

// Writes XROADBUFSTR and ROADELBUFSTR. A field holding the separator is
// refused and the record is left unchanged.
common::Outcome pack_roadway_profile(const RoadwayProfile& profile, CulvertRecord& record);

// Writes GRELEVBUFSTR and GRDISTBUFSTR (the 10 stations, then the 9 reach n
// values) and empties n_IRR; refuses as pack_roadway_profile does.
common::Outcome pack_irregular_channel(const IrregularChannel& channel, CulvertRecord& record);

// The result of reading a buffer: on a fault, the outcome says what is wrong
// and the value is empty.
template <class T>
struct Unpacked {
    common::Outcome outcome = common::Outcome::success();
    T value{};
};

// Reads the profile from XROADBUFSTR and ROADELBUFSTR, 13 fields each.
Unpacked<RoadwayProfile> unpack_roadway_profile(const CulvertRecord& record);

// Reads the channel from GRDISTBUFSTR and GRELEVBUFSTR. With n_IRR empty they
// hold 19 and 10 fields. A non-empty n_IRR marks a record of the older form:
// 10 stations and 10 elevations (up to 13 fields, the fields past the tenth
// empty), one Manning n for the whole channel, which every reach whose
// right-hand point has a station receives.
Unpacked<IrregularChannel> unpack_irregular_channel(const CulvertRecord& record);

}  // namespace culvert
