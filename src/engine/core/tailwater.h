#pragma once

// The tailwater below the culvert outlet for the three discharge levels, by
// the channel option of the culvert record (TWOPTIONVAL):
//   "REC", "TRI", "TRA"  normal depth of a rectangular, triangular or trapezoidal
//                        channel, marching the depth up by 0.001 until Manning's
//                        equation carries the discharge
//   "IRR"                normal depth of an irregular section of up to 10 ground
//                        points with a Manning n per reach, marching the water level
//   "TRC"                a rating curve: the tailwater elevation of each level
//   "TWE"                one constant tailwater elevation
// The results go into the tailwater boxes as rounded text; outlet control and
// roadway overtopping read them back from there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/solve_context.h"

namespace engine {

// Normal flow found by a channel march.
struct ChannelFlow {
    double depth = 0;      // depth above the channel invert (lowest ground point)
    double discharge = 0;  // Manning discharge at that depth (not the target)
    double area = 0;
    double perimeter = 0;
    double top_width = 0;
    // The depth at which the channel carries the discharge asked, between the march's
    // last two steps (linear in the discharge): `depth` is the step the march stops at.
    double carrying_depth = 0;
};

// Normal depth of a prismatic channel of bottom width B and side slopes zL, zR
// (horizontal per unit vertical): the first depth, in steps of 0.001 from 0,
// whose Manning discharge (K / n) A (A / P)^0.6667 S^0.5 comes within 0.001 of Q.
// No value when the march reaches its step cap (a warning says so).
std::optional<ChannelFlow> prismatic_normal_depth(SolverWorkState& ws, double Q, double B, double zL, double zR,
                                                  double n, double S);

// An irregular channel: ground points from the left bank and the Manning n of
// each reach between two neighbouring points.
struct IrregularSection {
    std::vector<double> stations;
    std::vector<double> elevations;
    std::vector<double> reach_n;  // one fewer than the points
};

// The lowest ground elevation: point 0, or any later point whose station is not 0.
double lowest_ground(const IrregularSection& section);

// Normal depth of an irregular channel: the water level marches up from the
// lowest ground point + 0.002 until the section carries Q. The section is closed
// by vertical frictionless walls at its end points. `depth` is above the lowest
// ground point. No value when the march reaches its step cap.
std::optional<ChannelFlow> irregular_normal_depth(SolverWorkState& ws, const IrregularSection& section, double Q,
                                                  double S);

// Where a prismatic channel's ("REC", "TRI", "TRA") normal depth stands. A Channel
// Invert Elevation (INV_EL_RTTR) that is empty, not a number or 0 was not typed: 0 is
// the placeholder a new culvert's box shows, and a bottom at elevation 0 cannot be
// told from it. The depth of a channel without a typed bottom stands on the culvert's
// lowest outlet bed (outlet invert plus depressed bed, the lowest over the culverts in
// use), the datum outlet control measures the tailwater from (HDS-5): taken for a true
// bottom at 0 below the outlet, it raises the tailwater, never lowers it.
struct ChannelBottom {
    std::optional<double> elevation;  // none: not typed, and an outlet invert is not a number
    bool typed = false;               // typed in Channel Invert Elevation; else the lowest outlet bed
};
ChannelBottom prismatic_channel_bottom(const CulvertRecord& record, std::string_view unit_system);

// Whether a Channel Invert Elevation text was typed: a number other than 0.
bool channel_invert_typed(std::string_view text);

// The lowest outlet bed of the culverts in use, from the record: each outlet invert
// (OUT_ELEV, OUT_ELEV2, ...) plus its depressed bed (C_DEPRESSION, in inches or mm;
// empty or not a number for none, as the barrels are loaded). None where an outlet
// invert is empty or not a number.
std::optional<double> lowest_outlet_bed(const CulvertRecord& record, std::string_view unit_system);

// The step under which the solve notes a channel bottom taken at the outlet, and the
// note's words: which box, the elevation taken, and how to have the tailwater stand on
// the channel's own bottom.
inline constexpr std::string_view kChannelBottomStep = "channel_bottom_at_outlet";
std::string channel_bottom_taken_text(double elevation, std::string_view unit_system);

// Fills the tailwater boxes of the three levels, and QD with each level's discharge.
// A channel that cannot carry a discharge (no slope, no roughness, no width, too few
// or disordered ground points, an unknown option) is reported, and its tailwater
// boxes keep their cleared texts.
void compute_tailwater(SolveContext& ctx);

}  // namespace engine
