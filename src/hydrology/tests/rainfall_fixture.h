#pragma once

// Rainfall reference databases with stated values, written into a folder
// that a test session then uses as its program folder (ProgramDir).
//
// Depths (both eras), county Henrico: 3.5, 4.4, 5.1, 6.1, 7.0 and 8 in.
// County-era coefficients, Henrico: B 100 for every storm, D 10, E 0.8.
// NOAA-era coefficients, D 10 and E 0.8 throughout:
//   station "Richmond WSO AP": B 100, 120, 140, 160, 180, 200 (2- to 100-year);
//   station "Blacksburg": the same without the 25- and 50-year coefficients.

#include <QString>

namespace hydrology_testing {

inline constexpr const char* kFullStation = "Richmond WSO AP";
inline constexpr const char* kPartialStation = "Blacksburg";

void make_rainfall_databases(const QString& program_dir);

}  // namespace hydrology_testing
