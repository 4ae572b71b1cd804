// The whole solve of a culvert (three discharge levels) on realistic culverts,
// from a plain pipe to a crossing of four long-span arches.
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
void BM_FourLongSpanArchesProfileIrregularChannel(benchmark::State& state)
{
    solve(state, solve_test::long_span_arch_crossing());
}
void BM_LongSpanArch38x23At30000cfs(benchmark::State& state) { solve(state, solve_test::long_span_arch()); }
void BM_Box12x10At6000cfs(benchmark::State& state) { solve(state, solve_test::box_12x10()); }

}  // namespace

BENCHMARK(BM_SinglePipe36in)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Box10x6WithTailwaterChannel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrokenBack48in)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourCulvertCrossingOvertopped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourLongSpanArchesProfileIrregularChannel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongSpanArch38x23At30000cfs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Box12x10At6000cfs)->Unit(benchmark::kMillisecond);
