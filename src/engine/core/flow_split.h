#pragma once

// The sections of a crossing's culverts ("MCC"): the Manning discharge of each
// culvert's section filled to a depth above its bed, with the composite roughness
// of walls and depressed bed, and each culvert's flow at its share of the pool.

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
    // The same barrel on another slope (a broken-back culvert's last segment).
    CulvertSection(const SolverWorkState& ws, int i, double slope);
    std::optional<SectionFlow> flow(double y, bool for_march) const;
    // The same with the slope given: at a slope of 1 the discharge is the
    // section's conveyance (k / n) A R^(2/3).
    std::optional<SectionFlow> flow_at_slope(double y, bool for_march, double slope) const;

    // The flow of one barrel carrying q at its normal depth: the least depth whose
    // Manning discharge reaches q (the lower of the two depths of a closed section
    // near its crown), up to the discharge of the section's part-full peak; a full
    // barrel above that peak (and where the barrel does not fall). No value when
    // the section cannot be computed.
    std::optional<SectionFlow> carrying(double q, bool for_march) const;

    // The width of the water surface at depth y above the bed: 0 in a full barrel,
    // whose crown closes the section.
    double top_width(double y) const;

    // The critical discharge A (g A / T)^0.5 of the section filled to depth y; none
    // at or above the open height, where no free surface is left.
    std::optional<double> critical_discharge(double y, double gravity) const;

    // The open height above the bed.
    double open_height() const { return kind_ == Kind::Circular ? diameter_ - e_ : rise_ - e_; }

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

// Each culvert of a crossing carrying the given discharge of one barrel (its share
// of the pool): its normal depth on its own slope (CulvertSection::carrying), full
// above the section's part-full peak or where it does not fall. The section at its
// outlet is found once the level's controls are known (outlet_sections).
void culvert_flows_at_shares(SolveContext& ctx, int level, const PerCulvert& per_barrel);

}  // namespace engine
