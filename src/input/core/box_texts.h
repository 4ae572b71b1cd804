#pragma once

// How the culvert input window speaks of its boxes: the caption of a box by
// its objectName (for messages that name the box), which boxes take negative
// numbers, and whether two texts of a box hold the same entry (for the
// question on leaving the window).

#include "culvert/core/culvert_record.h"
#include "culvert/core/packed_buffers.h"

#include <string>
#include <string_view>

namespace input {

// The box's caption as the window labels it, with the culvert row, segment,
// discharge level or point it belongs to: "Length of culvert # 1",
// "Inlet Elevation of segment #1 B", "Roadway profile Elevation, point 4".
// A name the window does not have is returned as it is.
std::string box_caption(std::string_view object_name);

// Elevations (inverts, streambed, roadway, tailwater, channel points) lie
// below the datum at tidewater crossings and take a leading minus sign;
// lengths, sizes, discharges, counts, slopes and coefficients do not.
bool takes_negative_numbers(std::string_view object_name);

// Whether two texts of a box hold the same entry: the same text, the same
// number written differently ("120" and "120.00", the leave rules' display
// patterns), or a blank and a zero that a leave rule wrote into it.
bool same_entry(std::string_view a, std::string_view b);

// The record, profile and channel match entry by entry.
bool same_entries(const culvert::CulvertRecord& a, const culvert::CulvertRecord& b);
bool same_entries(const culvert::RoadwayProfile& a, const culvert::RoadwayProfile& b);
bool same_entries(const culvert::IrregularChannel& a, const culvert::IrregularChannel& b);

}  // namespace input
