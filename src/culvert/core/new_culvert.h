#pragma once

// The starting values of a new culvert and the two resets that they share with
// the input window: the flow data (when the discharge method changes) and the
// tailwater channel (when the channel type changes).

#include "culvert/core/culvert_record.h"

#include <string_view>

namespace culvert {

// The record of a culvert just added to a project: the project's id, an empty
// road name, and the defaults below. `sloped_sides_selected` is true when the
// window's triangular or trapezoidal channel option is still selected from the
// culvert shown before; the side slopes then start at "2.0".
CulvertRecord new_culvert_record(std::string_view project_id, std::string_view unit_system,
                                 bool sloped_sides_selected = false);

// Writes the default of every input of a new culvert: one circular concrete
// barrel of 18 in (450 mm outside English projects) per row, a typed-in
// discharge, a constant roadway and a rectangular tailwater channel, all
// dimensions "0.0". Ends with clear_flow_data and reset_tailwater_fields.
// Leaves the culvert number, station, offset, spans, design and maximum storm
// frequencies and the profile and channel buffers as they are.
void set_new_culvert_defaults(CulvertRecord& record, std::string_view unit_system, bool sloped_sides_selected);

// Resets the flow data: areas, curve numbers and discharges "0.0", the six
// storms' rainfall and discharge "0.0" and their factors 1.0, 1.0, 1.0, 1.1,
// 1.2, 1.25, the hydrology windows' packed inputs empty and the land-use ticks
// cleared. Under TR-55 (DISCHARGEVAL "CTR") the time of concentration becomes
// "0.1" h and the factor row, which then holds runoff depths, "0.0"; otherwise
// the time is "5.0" min. So set DISCHARGEVAL first.
void clear_flow_data(CulvertRecord& record);

// Resets the tailwater channel: widths and side slopes "0.0" ("2.0" for the
// sides of a triangular or trapezoidal channel), n 0.035, slope 0.01, the
// channel invert at culvert 1's outlet elevation ("0.0" when that is empty),
// the tailwater elevations and rating-curve invert "0.0", the irregular
// channel's slope "0.0" and its older single n empty. The packed channel
// buffers are not touched.
void reset_tailwater_fields(CulvertRecord& record, bool sloped_sides_selected);

}  // namespace culvert
