// The whole solve of a culvert (three discharge levels) on four realistic culverts.
#include <benchmark/benchmark.h>

#include "engine/core/solve_culvert.h"
#include "engine/tests/solve_fixture.h"

namespace {

void solve(benchmark::State& state, const solve_test::Record& record)
{
    for (auto _ : state) {
        engine::SolveResult result = engine::solve_culvert(record, "ENGLISH");
        benchmark::DoNotOptimize(result);
    }
}

void BM_SinglePipe36in(benchmark::State& state) { solve(state, solve_test::single_pipe()); }
void BM_Box10x6WithTailwaterChannel(benchmark::State& state) { solve(state, solve_test::box_10x6()); }
void BM_BrokenBack48in(benchmark::State& state) { solve(state, solve_test::broken_back()); }
void BM_FourCulvertCrossingOvertopped(benchmark::State& state) { solve(state, solve_test::four_culvert_crossing()); }

}  // namespace

BENCHMARK(BM_SinglePipe36in)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Box10x6WithTailwaterChannel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrokenBack48in)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourCulvertCrossingOvertopped)->Unit(benchmark::kMillisecond);
