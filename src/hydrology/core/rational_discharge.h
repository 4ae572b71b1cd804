#pragma once

// Peak discharge of the six storms by the Rational Method:
// Q = Cf · i · (C·A) / divisor, with C·A the sum of runoff coefficient times
// area over the drainage sub-areas, i the storm's rainfall intensity at the
// time of concentration and Cf the storm's frequency factor (1.1, 1.2 and
// 1.25 for the 25-, 50- and 100-year storms, reduced so that C·Cf does not
// exceed 1). The divisor is 1 for cfs from in/hr and acres, 360 for m³/s from
// mm/hr and hectares.

#include "common/outcome.h"
#include "culvert/core/culvert_record.h"

namespace hydrology {

// The frequency factor of the 25-, 50- or 100-year storm (index 3 to 5) at
// the area-weighted runoff coefficient C; none when C cannot be formed.
std::optional<double> rational_frequency_factor(int storm, double runoff_coefficient);

// Checks what the computation reads before anything is written: the typed
// factors of the 2- to 10-year storms must be numbers, an intensity must be
// empty or a number, and the totals C·A and area must be numbers (the area
// not zero). The failure names the storm and the box.
common::Outcome check_rational_inputs(const culvert::CulvertRecord& record);

// Writes the 25- to 100-year factors ("0.00") and the six discharges ("0.00")
// of the record; a storm without an intensity gets an empty discharge. Fails,
// writing nothing, when check_rational_inputs fails.
common::Outcome compute_rational_discharge(culvert::CulvertRecord& record, double rational_divisor);

}  // namespace hydrology
