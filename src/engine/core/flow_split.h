#pragma once

// The flow split of a crossing of non-conforming culverts ("MCC") below its
// full-flow capacity: one headwater pool over all culverts rises in steps of
// 0.001 until the culverts together carry the level's discharge, each culvert
// carrying the Manning discharge of its own section filled to the headwater's
// depth above its bed, with the composite roughness of walls and depressed bed.

#include <array>
#include <optional>
#include <string>

#include "engine/core/section_geometry.h"
#include "engine/core/solve_context.h"

namespace engine {

// The flow of one barrel filled to depth y above its depressed bed.
struct SectionFlow {
    double discharge = 0;
    double area = 0;
    double perimeter = 0;  // walls above the bed plus the bed width
    double radius = 0;
    double depth = 0;  // the depth used: at most the open height
    double roughness = 0;  // the composite n of walls and bed
};

// One barrel of culvert row i at depth y above its bed, by the section of its
// shape (circular, box, elliptical or arch); a depth at or above the open
// height is a full barrel. `for_march` takes the full elliptical and arch
// section from the regressions' own full values, as the headwater march does;
// otherwise from the part-full regressions at the full rise. No value when the
// discharge cannot be computed (zero roughness or perimeter, negative slope).
std::optional<SectionFlow> culvert_section_flow(const SolverWorkState& ws, int i, double y, bool for_march);

// The same for many depths of one culvert: what does not depend on the depth
// (the section below the bed, the bed width, the full-section regressions) is
// taken once.
class CulvertSection {
public:
    CulvertSection(const SolverWorkState& ws, int i);
    std::optional<SectionFlow> flow(double y, bool for_march) const;
    // The same with the slope given: at a slope of 1 the discharge is the
    // section's conveyance (k / n) A R^(2/3).
    std::optional<SectionFlow> flow_at_slope(double y, bool for_march, double slope) const;

    // The flow at depth y with a discharge that never falls as y rises. Manning's
    // discharge of a closed section peaks just below its crown (near 0.94 of a
    // circle's rise) and falls as the crown closes; from the depth of that peak
    // up, and in a full barrel, the barrel carries its peak discharge, so that a
    // higher pool never carries less.
    std::optional<SectionFlow> capacity(double y, bool for_march) const;

    // The greatest discharge capacity() reaches: Manning's peak below the crown,
    // or the full section's discharge where that is larger.
    std::optional<double> greatest_capacity(bool for_march) const;

private:
    // Area, wall perimeter and bed width of a flow section above the bed, and its depth.
    struct Wet {
        double area;
        double walls;
        double bed;
        double depth;
    };
    std::optional<Wet> wet(double y, bool for_march) const;

    enum class Kind { Circular, Box, Shape };
    Kind kind_ = Kind::Box;
    bool valid_ = false;  // false: the section below the bed has no value
    std::string shape_;
    double e_, nw_, nb_, slope_, manning_k_, diameter_, rise_, span_;
    double below_area_ = 0, below_perimeter_ = 0, bed_ = 0;
    std::optional<ShapeRegressions> regressions_;

    // The depth of the greatest discharge below the crown, and that discharge,
    // for the march's sections and the final ones; found when first asked.
    struct Peak {
        double depth = 0;
        double discharge = 0;
    };
    std::optional<Peak> peak(bool for_march) const;
    mutable std::array<std::optional<std::optional<Peak>>, 2> peaks_;
};

// Raises the common headwater above LowestInletBed until the culverts carry
// LevelDischarge or the water stands above the road; sets SplitHeadwater and
// SplitHeadwaterResult. Each culvert carries its capacity at the headwater's
// depth above its bed (CulvertSection::capacity), so the crossing's total never
// falls as the water rises. The march is also bounded by the step cap.
void march_split_headwater(SolveContext& ctx);

// The most the headwater march can give each culvert (one barrel's greatest
// capacity, CulvertSection::greatest_capacity) in `per_barrel`, and the crossing's
// total over all barrels. Below that total the march splits the discharge; at or
// above it every barrel runs full and pressure_flow_multiple shares the discharge
// in proportion to these capacities, which are the march's own shares where it
// reaches them, so the headwater does not jump at the switch. No value when a
// culvert's section cannot be computed.
std::optional<double> split_capacity(const SolverWorkState& ws, PerCulvert& per_barrel);

// Each culvert's normal depth, barrel discharge and velocity at the headwater
// found, culvert 1's flow section in the level's hidden boxes, and the discharges
// scaled up to the level's discharge when the road was reached first. A culvert
// whose discharge cannot be computed carries nothing, with a warning.
void split_culvert_discharges(SolveContext& ctx, int level);

// Each culvert of a crossing carrying the given discharge of one barrel with the
// water at elevation W (an overtopped level): its depth is the headwater's depth
// above its bed, at most the open height, and its velocity the discharge over
// the flow area at that depth; culvert 1's section goes into the level's hidden
// boxes.
void culvert_flows_at_headwater(SolveContext& ctx, int level, double W, const PerCulvert& per_barrel);

}  // namespace engine
