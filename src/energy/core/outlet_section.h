#pragma once

// The flow section at the outlet of one barrel, found from its flow area: the
// depth above the (depressed) bed at which the barrel's section holds that area,
// with its wetted perimeter and hydraulic radius. The saved results keep the
// outlet velocity and discharge of each culvert of a crossing, but the depth,
// perimeter and radius of culvert 1 only; another culvert's section at its outlet
// is that of its own flow area q / V (HEC-14 takes the outlet flow at that area).

#include <optional>
#include <string_view>

#include "common/unit_constants.h"

namespace energy {

struct OutletSection {
    double depth = 0;      // above the bed, at most the barrel's open height
    double area = 0;       // one barrel's flow area
    double perimeter = 0;  // walls above the bed and the bed's width
    double radius = 0;     // area over perimeter
};

// The section of one barrel of that shape (as the culvert record names it), rise,
// span and bed depression (ft or m) holding the flow area `area` (sq ft or sq m)
// above its bed: circles exactly, boxes as rectangles, elliptical and arch barrels
// by the solver's part-full regressions. An area at or above the open barrel's is
// the full section. None for a barrel with no section or an area of 0 or less.
std::optional<OutletSection> barrel_section_at_area(std::string_view shape, double rise, double span,
                                                    double depression, double area,
                                                    const common::UnitConstants& units);

}  // namespace energy
