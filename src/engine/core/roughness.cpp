#include "engine/core/roughness.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/checked_math.h"
#include "engine/core/section_geometry.h"

namespace engine {
namespace {

// Composite n and hydraulic radius of a flow section: area A above the bed, bed
// width B, wall perimeter Pw.
struct CompositeSection {
    std::optional<double> n;
    std::optional<double> radius;
};

CompositeSection composite_section(double A, double B, double Pw, double nw, double nb)
{
    const double wetted = B + Pw;
    return {common::divide(nb * B + nw * Pw, wetted), common::divide(A, wetted)};
}

}  // namespace

std::optional<double> manning_velocity(double K, double n, double S, double R)
{
    const auto root_slope = common::square_root(S);
    const auto radius_term = common::power(R, 2.0 / 3.0);
    if (!root_slope || !radius_term) return std::nullopt;
    return common::divide(K * *root_slope * *radius_term, n);
}

std::optional<double> manning_discharge(double K, double n, double S, double A, double R)
{
    const auto velocity = manning_velocity(K, n, S, R);
    if (!velocity) return std::nullopt;
    return common::finite(*velocity * A);
}

// The roughness march of one circular barrel, kept for every discharge asked of it in
// a solve: the depth rises from the bed in steps of 0.001 as far as the largest
// discharge asked needs, and each look-up gives the step at which the march for that
// discharge stops (the first below the crown whose discharge reaches it), or the full
// barrel where none does.
class CircularRoughnessMarch {
public:
    CircularRoughnessMarch(double D, double d, double nw, double nb, double S, double K)
        : D_(D), d_(d), nw_(nw), nb_(nb), S_(S), K_(K), y_(d)
    {
        const auto below = circular_segment(D, d);
        const auto bed_width = circular_bed_width(D, d);
        if (!below || !bed_width) {
            Diagnostics notes;
            notes.warn(kStep, "no section below the bed (zero diameter, or the bed outside the barrel)");
            end(notes);
            return;
        }
        below_area_ = below->area;
        below_perimeter_ = below->perimeter;
        B_ = *bed_width;
    }

    // The composite n of q, with the march's depth, flow area and hydraulic radius
    // (and its notes where it ends without a step that carries q) set in the work state.
    std::optional<double> find(SolverWorkState& ws, double q)
    {
        if (const Step* k = first_carrying(q)) {
            ws.NormalFlowArea = k->area;
            ws.NormalHydraulicRadius = k->radius;
            ws.NormalDepth = k->depth;
            return k->n;
        }
        if (end_area_) ws.NormalFlowArea = *end_area_;
        if (end_radius_) ws.NormalHydraulicRadius = *end_radius_;
        if (end_depth_) ws.NormalDepth = *end_depth_;
        for (const Diagnostic& e : end_notes_) ws.Notes.add(e.severity, e.step, e.what);
        return end_n_;
    }

    // The same composite n, the work state untouched.
    std::optional<double> n_at(double q)
    {
        const Step* k = first_carrying(q);
        return k ? std::optional<double>(k->n) : end_n_;
    }

private:
    static constexpr std::string_view kStep = "composite_n_circular";
    struct Step {
        double depth, area, radius, n;
    };

    const Step* first_carrying(double q)
    {
        while (!done_ && (greatest_.empty() || !(greatest_.back() >= q))) step();
        const auto first =
            std::partition_point(greatest_.begin(), greatest_.end(), [&](double Q) { return !(Q >= q); });
        return first == greatest_.end() ? nullptr : &steps_[static_cast<std::size_t>(first - greatest_.begin())];
    }

    void end(const Diagnostics& notes)
    {
        end_notes_ = notes.entries();
        done_ = true;
    }

    void step()
    {
        Diagnostics notes;  // only the march's end makes notes
        if (march_step_cap_reached(notes, kStep, count_)) return end(notes);
        ++count_;
        y_ += kMarchStep;
        const auto wet = circular_segment(D_, y_);
        const double A = wet ? wet->area - below_area_ : 0;
        const CompositeSection section =
            wet ? composite_section(A, B_, wet->perimeter - below_perimeter_, nw_, nb_) : CompositeSection{};
        if (!section.n || !section.radius) {
            notes.warn(kStep, "no wetted perimeter at a trial depth");
            return end(notes);
        }
        end_area_ = A;
        end_radius_ = *section.radius;
        const auto Q = manning_discharge(K_, *section.n, S_, A, *section.radius);
        if (!Q) {
            notes.warn(kStep, "Manning's equation has no value (negative slope or zero roughness)");
            return end(notes);
        }
        const bool at_crown = y_ > D_ - kMarchStep;
        if (!at_crown) {
            steps_.push_back({y_ - d_, A, *section.radius, *section.n});
            greatest_.push_back(greatest_.empty() ? *Q : std::max(greatest_.back(), *Q));
        }
        if (!(at_crown || y_ == D_ - kMarchStep)) return;
        // No depth below the crown carries the discharges past this: the barrel flows full.
        notes.note(kStep, "no depth below the crown carries the discharge: the barrel flows full");
        end_depth_ = D_ - d_;
        end_area_ = D_ * D_ * kPi / 4 - below_area_;
        const CompositeSection full = composite_section(*end_area_, B_, D_ * kPi - below_perimeter_, nw_, nb_);
        if (!full.n || !full.radius) {
            notes.warn(kStep, "no wetted perimeter at a trial depth");
            return end(notes);
        }
        end_radius_ = *full.radius;
        end_n_ = *full.n;
        end(notes);
    }

    double D_, d_, nw_, nb_, S_, K_;
    double below_area_ = 0, below_perimeter_ = 0, B_ = 0;
    double y_;
    int count_ = 0;
    bool done_ = false;
    std::vector<Step> steps_;
    std::vector<double> greatest_;
    // Where the march ends when no step carries the discharge.
    std::optional<double> end_n_, end_depth_, end_area_, end_radius_;
    std::vector<Diagnostic> end_notes_;
};

namespace {

// The kept march of a barrel by its inputs; a march with an input that is not a
// number is not kept (`fresh` holds it for the one look-up).
template <class March, class Make>
March& kept_march(std::map<MarchKey, std::shared_ptr<March>>& marches, MarchKey key, std::shared_ptr<March>& fresh,
                  const Make& make)
{
    bool keep = true;
    for (double v : key.inputs) keep = keep && v == v;
    if (!keep) {
        fresh = make();
        return *fresh;
    }
    auto& march = marches[key];
    if (!march) march = make();
    return *march;
}

CircularRoughnessMarch& circular_march(const SolverWorkState& ws, double D, double d, double nw, double nb,
                                       double S, std::shared_ptr<CircularRoughnessMarch>& fresh)
{
    const double K = ws.Units.ManningK;
    return kept_march(ws.CircularRoughnessMarches, MarchKey{"composite_n_circular", "", {D, d, nw, nb, S, K}}, fresh,
                      [&] { return std::make_shared<CircularRoughnessMarch>(D, d, nw, nb, S, K); });
}

}  // namespace

std::optional<double> composite_n_circular(SolverWorkState& ws, double D, double d, double nw, double nb,
                                           double S, double q)
{
    std::shared_ptr<CircularRoughnessMarch> fresh;
    return circular_march(ws, D, d, nw, nb, S, fresh).find(ws, q);
}

double composite_n_box(SolverWorkState& ws, double r, double s, double d, double nw, double nb, double S,
                       double q)
{
    constexpr std::string_view kStep = "composite_n_box";
    const double last_trial = r - d - kMarchStep;
    double h = kMarchStep;
    double n = 0;
    double velocity = 0;  // a trial whose velocity cannot be computed keeps the previous one
    // The last trial is one step below the top slab, whatever the rounding of the sum.
    for (int steps = 0; h <= last_trial + kMarchStep / 2; ++steps, h += kMarchStep) {
        if (march_step_cap_reached(ws, kStep, steps)) break;
        const double A = h * s;
        const CompositeSection section = composite_section(A, s, 2 * h, nw, nb);
        ws.NormalDepth = h;
        ws.NormalFlowArea = A;
        if (section.radius) ws.NormalHydraulicRadius = *section.radius;
        if (section.n) n = *section.n;
        if (const auto v = manning_velocity(ws.Units.ManningK, n, S, ws.NormalHydraulicRadius)) velocity = *v;
        if (velocity * A >= q) return n;
    }
    // Full, like a circular barrel: the normal depth is the open height.
    ws.NormalDepth = std::max(r - d, kMarchStep);
    ws.Notes.note(kStep, "no depth below the top slab carries the discharge: the barrel flows full");
    if (const auto full = common::divide((2 * (r - d) + s) * nw + s * nb, 2 * (r - d + s))) n = *full;
    return n;
}

// The roughness march of one elliptical or arch barrel, kept for every discharge
// asked of it in a solve: the depth rises from the bed as far as the largest
// discharge asked needs, and each look-up gives the step at which the march for
// that discharge stops (the first whose running greatest discharge reaches it).
class ShapeRoughnessMarch {
public:
    ShapeRoughnessMarch(std::string_view shape, double r, double s, double d, double nw, double nb, double S,
                        const common::UnitConstants& units)
        : section_(shape, r, s, units), r_(r), d_(d), nw_(nw), nb_(nb), S_(S), K_(units.ManningK)
    {
        constexpr std::string_view kStep = "composite_n_shape";
        Af_ = section_.full_area();
        Rf_ = section_.full_hydrad();
        const auto bed_ratio = common::divide(d, r);
        if (!bed_ratio) {
            fail(kStep, "the rise is 0");
            return;
        }
        if (*bed_ratio != 0) {
            const BelowBed below = shape_below_bed(section_, d);
            Ad_ = below.area;
            Pd_ = below.perimeter;
        }
        // The bed's width enters the perimeter only where a depression cuts the barrel.
        const auto width = shape_bed_width(shape, r, s, d, units);
        if (!width) {
            fail(kStep, "the bed depression is outside the ellipse");
            return;
        }
        B_ = *width;
        y_ = d + kMarchStep;
    }

    // The composite n of q, the work state untouched.
    std::optional<double> n_at(double q)
    {
        while (!done_ && (greatest_.empty() || !(greatest_.back() >= q))) step();
        const auto first = std::partition_point(greatest_.begin(), greatest_.end(),
                                                [&](double Q) { return !(Q >= q); });
        if (first != greatest_.end()) return steps_[static_cast<std::size_t>(first - greatest_.begin())].n;
        return end_n_;
    }

    std::optional<double> find(SolverWorkState& ws, double q)
    {
        while (!done_ && (greatest_.empty() || !(greatest_.back() >= q))) step();
        ws.NormalHydraulicRadius = Rf_;
        const auto first = std::partition_point(greatest_.begin(), greatest_.end(),
                                                [&](double Q) { return !(Q >= q); });
        if (first != greatest_.end()) {
            const Step& k = steps_[static_cast<std::size_t>(first - greatest_.begin())];
            ws.NormalFlowArea = k.area;
            ws.NormalHydraulicRadius = k.radius;
            ws.NormalDepth = k.depth;
            return k.n;
        }
        if (end_area_) ws.NormalFlowArea = *end_area_;
        if (end_depth_) ws.NormalDepth = *end_depth_;
        for (const Diagnostic& e : end_notes_) ws.Notes.add(e.severity, e.step, e.what);
        return end_n_;
    }

private:
    struct Step {
        double depth, area, radius, n;
    };

    void fail(std::string_view step, std::string_view what)
    {
        Diagnostics notes;
        notes.warn(step, what);
        end_notes_ = notes.entries();
        done_ = true;
    }

    void step()
    {
        constexpr std::string_view kStep = "composite_n_shape";
        Diagnostics notes;  // only the march's end makes notes
        if (!(y_ <= r_)) {
            end_depth_ = y_ - d_;
            notes.note(kStep, "no depth up to the rise carries the discharge: the barrel flows full");
            end_notes_ = notes.entries();
            end_n_ = n_;
            done_ = true;
            return;
        }
        if (count_ >= kMarchStepCap && march_step_cap_reached(notes, kStep, count_)) {
            end_notes_ = notes.entries();
            done_ = true;
            return;
        }
        const double Ay = std::min(std::max(section_.area(y_), 0.001), Af_);
        const double Ry = std::min(std::max(section_.hydrad(y_), 0.001), Rf_);
        const auto walls = common::divide(Ay, Ry);
        const double A = Ay - Ad_;
        end_area_ = A;
        const CompositeSection wet = walls ? composite_section(A, B_, *walls - Pd_, nw_, nb_) : CompositeSection{};
        const auto Q = wet.n && wet.radius ? manning_discharge(K_, *wet.n, S_, A, *wet.radius) : std::nullopt;
        if (!Q) {
            notes.warn(kStep, "Manning's equation has no value (negative slope, zero roughness or no perimeter)");
            end_notes_ = notes.entries();
            done_ = true;
            return;
        }
        n_ = *wet.n;
        steps_.push_back({y_ - d_, A, *wet.radius, n_});
        greatest_.push_back(greatest_.empty() ? *Q : std::max(greatest_.back(), *Q));
        ++count_;
        y_ += kMarchStep;
    }

    ShapeRegressions section_;
    double r_, d_, nw_, nb_, S_, K_;
    double Af_ = 0, Rf_ = 0, Ad_ = 0, Pd_ = 0, B_ = 0;
    double y_ = 0, n_ = 0;
    int count_ = 0;
    bool done_ = false;
    std::vector<Step> steps_;
    std::vector<double> greatest_;
    // Where the march ends when no step carries the discharge.
    std::optional<double> end_area_, end_depth_, end_n_;
    std::vector<Diagnostic> end_notes_;
};

namespace {

ShapeRoughnessMarch& shape_march(const SolverWorkState& ws, std::string_view shape, double r, double s, double d,
                                 double nw, double nb, double S, std::shared_ptr<ShapeRoughnessMarch>& fresh)
{
    return kept_march(ws.RoughnessMarches,
                      MarchKey{"composite_n_shape", std::string(shape), {r, s, d, nw, nb, S, ws.Units.ManningK}},
                      fresh, [&] { return std::make_shared<ShapeRoughnessMarch>(shape, r, s, d, nw, nb, S, ws.Units); });
}

}  // namespace

std::optional<double> composite_n_shape(SolverWorkState& ws, std::string_view shape, double r, double s,
                                        double d, double nw, double nb, double S, double q)
{
    std::shared_ptr<ShapeRoughnessMarch> fresh;
    return shape_march(ws, shape, r, s, d, nw, nb, S, fresh).find(ws, q);
}

std::optional<double> composite_n_at(const SolverWorkState& ws, int i, double q)
{
    const std::string& shape = ws.BarrelShapes[i];
    const double d = ws.BedDepressions[i], nw = ws.WallManningN[i], nb = ws.BedManningN[i], S = ws.BarrelSlopes[i];
    if (shape == "Circular") {
        std::shared_ptr<CircularRoughnessMarch> fresh;
        return circular_march(ws, ws.BarrelRises[i], d, nw, nb, S, fresh).n_at(q);
    }
    if (is_box_shape(shape)) return std::nullopt;
    std::shared_ptr<ShapeRoughnessMarch> fresh;
    return shape_march(ws, shape, ws.SectionRises[i], ws.BarrelSpans[i], d, nw, nb, S, fresh).n_at(q);
}

bool compute_full_flow_capacity(SolverWorkState& ws)
{
    constexpr std::string_view kStep = "compute_full_flow_capacity";
    ws.NormalDepth = 0;
    ws.CapacitySum = 0;
    const int last = std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1);
    for (int i = 0; i <= last; ++i) {
        const std::string culvert = "culvert " + std::to_string(i + 1) + ": ";
        ws.SectionRises[i] = ws.BarrelRises[i];
        ws.WorkingDepression = ws.BedDepressions[i];
        ws.CompositeManningN[i] = 0;
        // LevelDischarge of a single or broken-back culvert is already one barrel's.
        const auto q = ws.CulvertType == "MCC" ? common::divide(ws.LevelDischarge, ws.BarrelCounts[i])
                                               : std::optional<double>(ws.LevelDischarge);
        if (!q) {
            ws.Notes.warn(kStep, culvert + "the barrel count is 0");
            return false;
        }
        const double d = ws.BedDepressions[i];
        const double nw = ws.WallManningN[i];
        const double nb = ws.BedManningN[i];
        const double S = ws.BarrelSlopes[i];
        const std::string& shape = ws.BarrelShapes[i];
        std::optional<double> n;
        if (shape == "Circular")
            n = composite_n_circular(ws, ws.SectionRises[i], d, nw, nb, S, *q);
        else if (is_box_shape(shape))
            n = composite_n_box(ws, ws.SectionRises[i], ws.BarrelSpans[i], d, nw, nb, S, *q);
        else
            n = composite_n_shape(ws, shape, ws.SectionRises[i], ws.BarrelSpans[i], d, nw, nb, S, *q);
        if (!n) {
            ws.Notes.warn(kStep, culvert + "no composite roughness");
            return false;
        }
        ws.CompositeManningN[i] = *n;
        const auto capacity = manning_discharge(ws.Units.ManningK, *n, S, ws.FullAreas[i], ws.FullHydraulicRadii[i]);
        if (!capacity) {
            ws.Notes.warn(kStep, culvert + "no full-flow capacity (negative slope, zero roughness or radius)");
            return false;
        }
        ws.BarrelDischarges[i] = *capacity;
        ws.CapacitySum += ws.BarrelCounts[i] * *capacity;
    }
    return true;
}

}  // namespace engine
