#pragma once

// USBR Type VI impact basin (HEC-14, impact basin): the limits of discharge and
// velocity, the basin width from the design curve of Ho / W against the
// Froude number, the standard dimensions of that width, the energy loss and
// the depth and velocity of the flow leaving the basin.

#include "energy/core/dissipator_method.h"

#include <array>

namespace energy {

// One row of the standard basin: its width in whole feet and 14 dimensions in feet,
// in the order h1, h2, h3, h4, L, L1, L2, W1, W2, t1, t2, t3, t4, t5.
struct ImpactBasinRow {
    int width_feet;
    std::array<double, 14> feet;
};

// USBR Type VI impact basin dimensions, widths 4 to 20 ft (HEC-14, impact basin
// dimension table; USBR Engineering Monograph 25). L2 equals h1 in every row but
// the 10-ft one (7.67 beside 7.58), which is kept as tabulated.
inline constexpr std::array<ImpactBasinRow, 17> ImpactBasinDimensions{{
    {4, {3.08, 1.50, 0.67, 1.67, 5.42, 2.33, 3.08, 0.33, 1.08, 0.50, 0.50, 0.50, 0.50, 0.25}},
    {5, {3.83, 1.92, 0.83, 2.08, 6.67, 2.92, 3.83, 0.42, 1.42, 0.50, 0.50, 0.50, 0.50, 0.25}},
    {6, {4.58, 2.25, 1.00, 2.50, 8.00, 3.42, 4.58, 0.50, 1.67, 0.50, 0.50, 0.50, 0.50, 0.25}},
    {7, {5.42, 2.58, 1.17, 2.92, 9.42, 4.00, 5.42, 0.50, 1.92, 0.50, 0.50, 0.50, 0.50, 0.25}},
    {8, {6.17, 3.00, 1.33, 3.33, 10.67, 4.58, 6.17, 0.58, 2.17, 0.50, 0.58, 0.58, 0.50, 0.25}},
    {9, {6.92, 3.42, 1.50, 3.75, 12.00, 5.17, 6.92, 0.67, 2.50, 0.58, 0.58, 0.67, 0.58, 0.25}},
    {10, {7.58, 3.75, 1.67, 4.17, 13.42, 5.75, 7.67, 0.75, 2.75, 0.67, 0.67, 0.75, 0.67, 0.25}},
    {11, {8.42, 4.17, 1.83, 4.58, 14.58, 6.33, 8.42, 0.83, 3.00, 0.67, 0.75, 0.75, 0.67, 0.33}},
    {12, {9.17, 4.50, 2.00, 5.00, 16.00, 6.83, 9.17, 0.92, 3.00, 0.67, 0.83, 0.83, 0.75, 0.33}},
    {13, {10.17, 4.92, 2.17, 5.42, 17.33, 7.42, 10.17, 1.00, 3.00, 0.67, 0.92, 0.83, 0.83, 0.33}},
    {14, {10.75, 5.25, 2.33, 5.83, 18.67, 8.00, 10.75, 1.08, 3.00, 0.67, 1.00, 0.92, 0.92, 0.42}},
    {15, {11.50, 5.58, 2.50, 6.25, 20.00, 8.50, 11.50, 1.17, 3.00, 0.67, 1.00, 1.00, 1.00, 0.42}},
    {16, {12.25, 6.00, 2.67, 6.67, 21.33, 9.08, 12.25, 1.25, 3.00, 0.75, 1.00, 1.00, 1.00, 0.50}},
    {17, {13.00, 6.33, 2.83, 7.08, 21.50, 9.67, 13.00, 1.33, 3.00, 0.75, 1.08, 1.00, 1.00, 0.50}},
    {18, {13.75, 6.67, 3.00, 7.50, 23.92, 10.25, 13.75, 1.33, 3.00, 0.75, 1.08, 1.08, 1.08, 0.58}},
    {19, {14.58, 7.08, 3.17, 7.92, 25.33, 10.83, 14.58, 1.42, 3.00, 0.83, 1.17, 1.08, 1.08, 0.58}},
    {20, {15.33, 7.50, 3.33, 8.33, 26.58, 11.42, 15.33, 1.50, 3.00, 0.83, 1.17, 1.17, 1.17, 0.67}},
}};
static_assert(ImpactBasinDimensions.size() == 17);

// Discharge and velocity limits of the basin, English units.
inline constexpr double kImpactBasinMaxCfs = 400;
inline constexpr double kImpactBasinMaxFps = 50;

// The depth and velocity of the flow leaving the basin, per unit width q = Q / W: the
// supercritical depth whose specific energy is the exit energy He, solved exactly. Where
// He is less than the least energy the flow can have at that width (1.5 yc, the loss curve
// asking more of a basin than a low Froude number gives), the exit runs at the critical
// depth yc, the limit that root approaches. The depth is at most dE. For q > 0 and dE > 0.
struct ImpactBasinExit {
    double depth = 0;
    double velocity = 0;
    double critical_depth = 0;  // yc = (q^2 / g)^(1/3)
    bool below_least_energy = false;  // He < 1.5 yc: the exit runs at yc (or dE)
    bool held_at_dE = false;          // the depth found was more than dE
};
ImpactBasinExit impact_basin_exit(double q, double He, double dE, double g);

// The row of a basin width W in the project's length unit: the first width N of
// 4 to 19 ft with W <= N ft, else the 20-ft row.
const ImpactBasinRow& impact_basin_row(double width, const common::UnitConstants& units);

// The basin width: Ho / R + 0.5 rounded half to even, at least 4 ft.
double impact_basin_width(double Ho_over_R, const common::UnitConstants& units);

MethodResult design_impact_basin(const DissipatorInputs& in);

}  // namespace energy
