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

    // The flow at depth y with a discharge that never falls as y rises: Manning's
    // discharge up to the depth at which it first reaches the barrel's full-flow
    // capacity (FullFlowCapacities), and that capacity from there up, in a full
    // barrel too. (Manning's discharge of a closed section peaks just below its
    // crown, near 0.94 of a circle's rise, above the full barrel's.) Where the
    // full-flow capacity is not known, the full section's own discharge stands
    // in for it; where Manning never reaches it below the crown, the barrel keeps
    // its peak up to the crown and carries the capacity full.
    std::optional<SectionFlow> capacity(double y, bool for_march) const;

    // The flow of one barrel carrying q by the same capacity: at the least depth
    // (in steps of 0.001 above the bed, as the headwater march takes them) whose
    // capacity reaches q, its normal depth; a full barrel only when q exceeds the
    // full-flow capacity. No value when the section cannot be computed.
    std::optional<SectionFlow> carrying(double q, bool for_march) const;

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

    double full_capacity_ = 0;  // the full-flow capacity of one barrel; 0 when not known
    double open_height() const { return kind_ == Kind::Circular ? diameter_ - e_ : rise_ - e_; }

    // The depth of the greatest discharge below the crown, and that discharge,
    // for the march's sections and the final ones; found when first asked.
    struct Peak {
        double depth = 0;
        double discharge = 0;
    };
    std::optional<Peak> peak(bool for_march) const;
    mutable std::array<std::optional<std::optional<Peak>>, 2> peaks_;

    // The depth from which the barrel carries its capacity, and that capacity.
    struct Threshold {
        double depth = 0;
        double discharge = 0;
        bool reached_below_crown = false;  // Manning reaches the capacity below the crown
        Peak peak;
    };
    std::optional<Threshold> threshold(bool for_march) const;
    mutable std::array<std::optional<std::optional<Threshold>>, 2> thresholds_;
};

// Raises the common headwater above LowestInletBed until the culverts carry
// LevelDischarge or the water stands above the road; sets SplitHeadwater and
// SplitHeadwaterResult. Each culvert carries its capacity at the headwater's
// depth above its bed (CulvertSection::capacity), so the crossing's total never
// falls as the water rises. The march is also bounded by the step cap.
void march_split_headwater(SolveContext& ctx);

// Each culvert's normal depth, barrel discharge and velocity at the headwater
// found, culvert 1's flow section in the level's hidden boxes, and the discharges
// scaled up to the level's discharge when the road was reached first. A culvert
// whose discharge cannot be computed carries nothing, with a warning.
void split_culvert_discharges(SolveContext& ctx, int level);

// Each culvert of an overtopped crossing carrying the given discharge of one
// barrel: its depth and velocity by the rules of the flow split, at the normal
// depth of its own share (CulvertSection::carrying), full only when the share
// exceeds its full-flow capacity; in a crossing that lies flat, whose barrels
// share the discharge full, a full barrel. Culvert 1's section goes into the
// level's hidden boxes.
void culvert_flows_at_shares(SolveContext& ctx, int level, const PerCulvert& per_barrel, bool crossing_flat);

}  // namespace engine
