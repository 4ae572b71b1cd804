#pragma once

// The flow split of a crossing of non-conforming culverts ("MCC") below its
// full-flow capacity: one headwater pool over all culverts rises in steps of
// 0.001 until the culverts together carry the level's discharge, each culvert
// carrying the Manning discharge of its own section filled to the headwater's
// depth above its bed, with the composite roughness of walls and depressed bed.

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
};

// Raises the common headwater above LowestInletBed until the culverts carry
// LevelDischarge or the water stands above the road; sets SplitHeadwater and
// SplitHeadwaterResult. The march is also bounded by the step cap.
void march_split_headwater(SolveContext& ctx);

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
