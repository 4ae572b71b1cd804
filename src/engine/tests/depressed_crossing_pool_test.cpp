// A crossing's culverts on depressed beds draw from one pool: at every level
// each culvert that carries flow stands with its own controlling headwater (the
// one its own figures show, with the composite n of its bed and walls at its
// own share) at that pool, below the road and above it, where the road's weir
// shares the same pool. Swept input by input, the pool never falls as the
// discharge, the tailwater, n or a length rises, and a level shown not
// overtopped stands at the crest at most.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iomanip>
#include <optional>
#include <string>

#include "common/number_text.h"
#include "engine/core/solve_culvert.h"
#include "solve_fixture.h"

using namespace engine;

namespace {

using Record = solve_test::Record;
using solve_test::exact_text;

// The crossing of solve_test::four_culvert_crossing (a 48-in pipe, two 36-in
// pipes, a 48 x 72-in box; crest 107.00 ft) with culvert 2 a 38 x 60-in ellipse
// on a 4-in bed and the box on a 6-in bed, under a constant tailwater of 106.40
// ft: its pool stands near the crest.
Record embedded_near_the_crest()
{
    return solve_test::with(solve_test::four_culvert_crossing(), {{"C_SHAPE2", "Elliptical"},
                                                                  {"C_DIARISE2", "38"},
                                                                  {"C_SPAN2", "60"},
                                                                  {"C_DEPRESSION2", "4"},
                                                                  {"C_N_BED2", "0.030"},
                                                                  {"C_DEPRESSION3", "6"},
                                                                  {"C_N_BED3", "0.030"},
                                                                  {"TWOPTIONVAL", "TWE"},
                                                                  {"TW_ELEVATION", "106.40"}});
}

// Every culvert's own length or n (all four fields) times `factor`.
Record scaled(Record r, const char* field, double factor)
{
    for (const char* suffix : {"", "2", "3", "4"}) {
        const auto it = r.find(std::string(field) + suffix);
        if (it == r.end() || it->second.empty()) continue;
        if (const auto value = common::parse_number(it->second)) it->second = exact_text(*value * factor);
    }
    return r;
}

struct Crossing {
    const char* name;
    Record record;
    const char* units;
    double crest;            // the roadway profile's lowest point
    double least_q, most_q;  // the discharges swept, across the crest
    double step_q;           // 0.01 cfs in the project's unit
};

std::vector<Crossing> crossings()
{
    constexpr double kFoot = 0.3048, kCubicFoot = kFoot * kFoot * kFoot;
    return {
        {"four culverts on 6-in beds", solve_test::four_culvert_crossing_on_beds(), "ENGLISH", 107.00, 100, 1300, 0.01},
        {"four culverts on 6-in beds, metric", solve_test::to_metric(solve_test::four_culvert_crossing_on_beds()),
         "METRIC", 107.00 * kFoot, 100 * kCubicFoot, 1300 * kCubicFoot, 0.01 * kCubicFoot},
        {"embedded culverts near the crest", embedded_near_the_crest(), "ENGLISH", 107.00, 100, 1300, 0.01},
        {"embedded culverts near the crest, metric", solve_test::to_metric(embedded_near_the_crest()), "METRIC",
         107.00 * kFoot, 100 * kCubicFoot, 1300 * kCubicFoot, 0.01 * kCubicFoot},
    };
}

// The pool may fall by a tenth of the hundredth shown, no more (ft; metric
// 0.0003 m): a depressed bed's composite n is its march's, which steps with the
// march's 0.001 depth, so a culvert's own headwater at its share may stand some
// 0.0001 ft off the pool; and a pipe's composite n at the normal depth of its
// share falls as the walls' n rises near its part-full peak, where the depth
// climbs to the crown and the smooth walls weigh more (0.0008 ft at the Check
// level of the four culverts on 6-in beds).
constexpr double kLeastFall = 0.001;

// The level's every discharge set to q.
Record at_discharge(Record r, double q)
{
    r["DESIGNDISCHARGE"] = r["MAXQ"] = r["CHECKQ"] = exact_text(q);
    return r;
}

// Checks every level of one solve: the flowing culverts at the pool, the road's
// pool that same pool, a level not overtopped at the crest at most; and,
// against the previous solve of the sweep, a pool that does not fall by more
// than `fall`.
class PoolChecks {
public:
    PoolChecks(const Crossing& c, double fall)
        : c_(c), fall_(fall), shown_(std::string(c.units) == "ENGLISH" ? 0.005 : 0.0015)
    {
    }

    void check(const SolveResult& result)
    {
        ASSERT_NE(result.status, SolveStatus::Refused) << result.message;
        EXPECT_EQ(solve_test::warnings(result).find("stopped after"), std::string::npos);
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(kLevelNames[level]);
            const LevelFigures& f = result.levels[level];
            ASSERT_TRUE(f.solved);
            const double pool = f.ControllingHwElevation;
            if (f.overtopped) {
                EXPECT_NEAR(pool, f.OvertopElevation, shown_);
            } else {
                EXPECT_LE(pool, c_.crest + 2 * shown_);
            }
            for (int i = 0; i < 4; ++i) {
                if (f.CulvertControllingHw[std::size_t(i)]) {
                    EXPECT_NEAR(*f.CulvertControllingHw[std::size_t(i)], pool, shown_) << "culvert " << i + 1;
                }
            }
            if (previous_[level]) {
                EXPECT_GE(pool, *previous_[level] - fall_) << std::setprecision(10) << pool << " after "
                                                           << *previous_[level] << (f.overtopped ? " overtopped" : "");
            }
            previous_[level] = pool;
        }
    }

private:
    const Crossing& c_;
    double fall_, shown_;
    std::array<std::optional<double>, 3> previous_;
};

// Solves the crossing at `steps` + 1 values of one input, in order, checking
// each.
void sweep(const Crossing& c, const std::function<Record(double)>& make, double from, double to, int steps, double fall)
{
    PoolChecks checks(c, fall);
    for (int k = 0; k <= steps; ++k) {
        const double value = from + (to - from) * k / steps;
        SCOPED_TRACE(value);
        checks.check(solve_culvert(make(value), c.units));
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// The least discharge, to `within`, at which the design level is overtopped.
double overtopping_discharge(const Crossing& c, double within)
{
    double low = c.least_q, high = c.most_q;
    while (high - low > within) {
        const double mid = (low + high) / 2;
        (solve_culvert(at_discharge(c.record, mid), c.units).levels[0].overtopped ? high : low) = mid;
    }
    return high;
}

}  // namespace

TEST(DepressedCrossingPool, EveryFlowingCulvertAndTheRoadStandAtOnePoolAsTheDischargeRises)
{
    // Fault: the pool was struck with each depressed culvert's n at the
    // crossing's whole discharge, while its own figures took the n at its share:
    // the four culverts on 6-in beds showed a controlling headwater up to 0.36 ft
    // above the road's pool, and a level shown not overtopped stood 0.13 ft above
    // the crest.
    for (const Crossing& c : crossings()) {
        SCOPED_TRACE(c.name);
        const double foot = std::string(c.units) == "ENGLISH" ? 1 : 0.3048;
        sweep(
            c, [&](double q) { return at_discharge(c.record, q); }, c.least_q, c.most_q, 48, kLeastFall * foot);
        // Across the crest by 0.01 cfs.
        const double crossing = overtopping_discharge(c, c.step_q);
        sweep(
            c, [&](double q) { return at_discharge(c.record, q); }, crossing - 20 * c.step_q, crossing + 20 * c.step_q,
            40, kLeastFall * foot);
    }
}

TEST(DepressedCrossingPool, ThePoolNeverFallsAsTheTailwaterALengthOrNRises)
{
    // Fault: the tailwater raised from 106.51 to 108.00 ft lowered the Check
    // headwater of the four culverts on 6-in beds from 108.8334 to 108.7818 ft,
    // and every barrel's n raised 0.7 to 1.5 times lowered it at each of 39
    // steps.
    for (const Crossing& c : crossings()) {
        SCOPED_TRACE(c.name);
        const double foot = std::string(c.units) == "ENGLISH" ? 1 : 0.3048;
        {
            SCOPED_TRACE("tailwater");
            sweep(
                c,
                [&](double tw) {
                    return solve_test::with(c.record, {{"TWOPTIONVAL", "TWE"}, {"TW_ELEVATION", exact_text(tw)}});
                },
                100 * foot, 110 * foot, 50, kLeastFall * foot);
        }
        {
            SCOPED_TRACE("length");
            sweep(
                c, [&](double f) { return scaled(c.record, "C_LENGTH", f); }, 0.3, 3.0, 27, kLeastFall * foot);
        }
        {
            SCOPED_TRACE("n");
            sweep(
                c, [&](double f) { return scaled(c.record, "C_MANNING", f); }, 0.7, 1.5, 40, kLeastFall * foot);
        }
    }
}
