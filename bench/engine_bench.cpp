// Timing of the barrel hydraulics on a few realistic barrels: a 36-in concrete pipe,
// a 10 x 6 ft concrete box and a 12-ft corrugated-metal pipe arch, each at a
// discharge that fills it part-way.

#include <benchmark/benchmark.h>

#include "engine/core/culvert_record.h"
#include "engine/core/flow_depths.h"
#include "engine/core/inlet_control.h"
#include "engine/core/roughness.h"
#include "engine/core/work_state.h"

namespace {

using engine::CulvertRecord;

CulvertRecord base_record(const char* shape, const char* rise, const char* span, const char* material,
                          const char* edge, const char* discharge)
{
    return {{"CULVERT_TYPE", "SCC"}, {"C_SHAPE", shape},      {"C_DIARISE", rise},     {"C_SPAN", span},
            {"C_MATERIAL", material}, {"C_MATERIAL_SHAPE", edge}, {"C_LENGTH", "120"},  {"IN_ELEV", "101.2"},
            {"OUT_ELEV", "100"},      {"C_MANNING", "0.012"},  {"C_NUMBER", "1"},       {"DESIGNDISCHARGE", discharge}};
}

const CulvertRecord& pipe_36in()
{
    static const CulvertRecord r = base_record("Circular", "36", "", "Concrete", "Square edge w/headwall", "50");
    return r;
}
const CulvertRecord& box_10x6()
{
    static const CulvertRecord r = base_record("Box", "72", "120", "Concrete", "Wingwall 30deg-75deg flare", "600");
    return r;
}
const CulvertRecord& arch_12ft()
{
    static const CulvertRecord r = [] {
        CulvertRecord record = base_record("ArchSCor", "91", "144", "CMPSmallC", "CMP Mitered to Slope", "400");
        record["C_MANNING"] = "0.024";
        return record;
    }();
    return r;
}

// One discharge level of a single culvert up to inlet control: loading, flow state
// (normal depth, critical depth) and inlet-control headwater.
void level_up_to_inlet_control(benchmark::State& state, const CulvertRecord& record)
{
    for (auto _ : state) {
        engine::SolverWorkState ws{"ENGLISH"};
        ws.CulvertType = "SCC";
        engine::load_barrel_inputs(ws, record, "Design");
        engine::find_lowest_beds(ws);
        engine::barrel_flow_state(ws, "Design");
        engine::inlet_control_headwater(ws);
        benchmark::DoNotOptimize(ws.InletControlHwElevation);
    }
}
BENCHMARK_CAPTURE(level_up_to_inlet_control, pipe_36in, pipe_36in());
BENCHMARK_CAPTURE(level_up_to_inlet_control, box_10x6ft, box_10x6());
BENCHMARK_CAPTURE(level_up_to_inlet_control, arch_12ft, arch_12ft());

// The normal-depth search of each barrel on its own.
void normal_depth(benchmark::State& state, const CulvertRecord& record)
{
    engine::SolverWorkState ws{"ENGLISH"};
    ws.CulvertType = "SCC";
    engine::load_barrel_inputs(ws, record, "Design");
    const double d = ws.BedDepressions[0];
    const double n = ws.WallManningN[0];
    const double S = ws.BarrelSlopes[0];
    const double Q = ws.LevelDischarge;
    for (auto _ : state) {
        if (ws.BarrelShapes[0] == "Circular")
            benchmark::DoNotOptimize(engine::composite_n_circular(ws, ws.BarrelRises[0], d, n, n, S, Q));
        else if (ws.BarrelShapes[0] == "Box")
            benchmark::DoNotOptimize(engine::composite_n_box(ws, ws.SectionRises[0], ws.BarrelSpans[0], d, n, n, S, Q));
        else
            engine::normal_depth_embedded_shape(ws, ws.BarrelShapes[0], ws.SectionRises[0], ws.BarrelSpans[0], d, n,
                                                n, S, Q);
        benchmark::DoNotOptimize(ws.NormalDepth);
    }
}
BENCHMARK_CAPTURE(normal_depth, pipe_36in, pipe_36in());
BENCHMARK_CAPTURE(normal_depth, box_10x6ft, box_10x6());
BENCHMARK_CAPTURE(normal_depth, arch_12ft, arch_12ft());

// The critical-depth search of each barrel on its own.
void critical_depth(benchmark::State& state, const CulvertRecord& record)
{
    engine::SolverWorkState ws{"ENGLISH"};
    ws.CulvertType = "SCC";
    engine::load_barrel_inputs(ws, record, "Design");
    const double Q = ws.LevelDischarge;
    for (auto _ : state) {
        double dc = 0;
        if (ws.BarrelShapes[0] == "Circular")
            dc = engine::critical_depth_circular(ws, Q, ws.BarrelRises[0], 0);
        else if (ws.BarrelShapes[0] == "Box")
            dc = engine::critical_depth_box(ws, Q, ws.BarrelSpans[0], ws.SectionRises[0], 0);
        else
            dc = engine::critical_depth_shape(ws, ws.BarrelShapes[0], ws.BarrelSpans[0], ws.SectionRises[0], Q, 0);
        benchmark::DoNotOptimize(dc);
    }
}
BENCHMARK_CAPTURE(critical_depth, pipe_36in, pipe_36in());
BENCHMARK_CAPTURE(critical_depth, box_10x6ft, box_10x6());
BENCHMARK_CAPTURE(critical_depth, arch_12ft, arch_12ft());

// A barrel that runs full: every search runs to the crown, then the full-flow
// capacity and pressure flow (the slowest path of one level).
void full_barrel_level(benchmark::State& state)
{
    CulvertRecord record = box_10x6();
    record["DESIGNDISCHARGE"] = "2500";
    level_up_to_inlet_control(state, record);
}
BENCHMARK(full_barrel_level);

}  // namespace
