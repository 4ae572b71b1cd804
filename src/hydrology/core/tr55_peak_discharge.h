#pragma once

// TR-55 graphical peak discharge (NRCS TR-55, chapter 4): for each of the six
// storms the runoff depth Q from the curve number and the 24-hour rainfall,
// and the peak discharge qp = qu Am Q Fp, where the unit peak discharge qu
// comes from the storm distribution type, Tc and Ia/P, and Fp is the pond and
// swamp adjustment factor.

#include "common/outcome.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hydrology {

// One row of the unit-peak-discharge coefficients: log qu = C0 + C1 log Tc + C2 (log Tc)^2.
struct Tr55CoefficientRow {
    double ia_p, c0, c1, c2;
};

// The coefficient rows of a storm type ("I", "IA", "II", "III"); empty for any other text.
std::span<const Tr55CoefficientRow> tr55_peak_coefficients(std::string_view storm_type);

// qu in ft^3/s per square mile per inch of runoff, for Tc in hours and the
// ratio Ia/P (held within 0.1 to 0.5), interpolated linearly in qu between rows.
double unit_peak_discharge(std::span<const Tr55CoefficientRow> rows, double tc_hours, double ia_over_p);

// Fp for a pond and swamp area of p percent: 1 at 0 %, 0.708 at 5 %.
double pond_adjustment_factor(double percent);

struct Tr55PeakInput {
    std::array<std::string, 6> rainfall;  // I_RMTR55(0..5): 24-hour depths, in or mm; empty: no depth for that storm
    std::string curve_number;             // RCN_CA
    std::string drainage_area;            // DRAIN_AREA: sq mi or sq km
    std::string tc;                       // Tc, hours
    std::string pond_percent;             // pond_area
    std::string storm_type;               // storm_type
    std::string unit_system;              // exactly "ENGLISH" is English, anything else metric
};

struct Tr55PeakResult {
    common::Outcome outcome = common::Outcome::success();
    std::array<std::string, 6> runoff;     // CfRD(0..5), "0.00"; empty for a storm without rainfall
    std::array<std::string, 6> discharge;  // Q_RMTR55(0..5), "0.00"; empty for a storm without rainfall
    std::vector<int> storms_without_rainfall;  // indices 0..5
};

// Validates every input first (curve number above 0 and at most 100, a
// drainage area, Tc above 0, one of the four storm types, pond 0 to 5 %,
// each given rainfall a number above 0); a refusal carries a message naming
// the value and no results.
Tr55PeakResult compute_tr55_peak_discharge(const Tr55PeakInput& input);

}  // namespace hydrology
