#pragma once

// The six design storms (2-, 5-, 10-, 25-, 50- and 100-year) in the order of
// every six-value row of the flow data, and the culvert columns of each row.

#include "culvert/core/culvert_columns.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hydrology {

inline constexpr int kStormCount = 6;
inline constexpr std::array<int, kStormCount> kReturnPeriods{2, 5, 10, 25, 50, 100};
// The items of the design and maximum storm-frequency lists.
inline constexpr std::array<std::string_view, kStormCount> kStormFrequencyItems{"2", "5", "10", "25", "50", "100"};

using culvert::CulvertColumn;
inline constexpr std::array<CulvertColumn, kStormCount> kRainfallColumns{
    CulvertColumn::RI0, CulvertColumn::RI1, CulvertColumn::RI2,
    CulvertColumn::RI3, CulvertColumn::RI4, CulvertColumn::RI5};
inline constexpr std::array<CulvertColumn, kStormCount> kFactorColumns{
    CulvertColumn::CFRD0, CulvertColumn::CFRD1, CulvertColumn::CFRD2,
    CulvertColumn::CFRD3, CulvertColumn::CFRD4, CulvertColumn::CFRD5};
inline constexpr std::array<CulvertColumn, kStormCount> kDischargeColumns{
    CulvertColumn::DIS0, CulvertColumn::DIS1, CulvertColumn::DIS2,
    CulvertColumn::DIS3, CulvertColumn::DIS4, CulvertColumn::DIS5};

// The storm index of a frequency text read as a number (" 10" and "10.0" give
// 2); none for any other number or text.
std::optional<int> storm_index(std::string_view frequency);

// "25-year"; "25- and 50-year"; "2-, 5- and 10-year" for storm indexes in
// ascending order.
std::string storm_list_text(const std::vector<int>& storms);

}  // namespace hydrology
