// The whole solve of a culvert (three discharge levels) on realistic culverts,
// from a plain pipe to a crossing of four long-span arches, and a crossing of four
// culverts on depressed beds.
//
// The single pipe and the four-culvert crossing are also timed as the program
// runs them: in a process where Qt has loaded its SQLite plugin and a project
// is open through the project store, the culvert's results row saved and read
// back as the results window does when it opens. Code that runs before the
// solve in such a process (the plugin, Qt's own hashing and string code) may
// leave the processor's vector registers in a state that slows the solve down;
// each "AfterProjectOpen" case against its plain twin shows it. The plain cases
// are registered first, so that they run before the project is opened. The
// process keeps freed memory for reuse as the program does.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/memory_reuse.h"
#include "engine/core/solve_culvert.h"
#include "engine/store/culvert_results_store.h"
#include "engine/tests/solve_fixture.h"
#include "project/store/connections.h"
#include "project/store/project_file.h"
#include "project/store/session.h"

namespace {

void solve(benchmark::State& state, const solve_test::Record& record)
{
    for (auto _ : state) {
        engine::SolveResult result = engine::solve_culvert(record, "ENGLISH");
        benchmark::DoNotOptimize(result);
    }
}

// A project made from the template beside the program and opened as the
// program opens one: the project connection, its PROJECT row, the rainfall
// databases. One for the whole run, opened by the first case that needs it.
struct OpenProject {
    QTemporaryDir dir;
    project::Session session;

    OpenProject()
    {
        session.ProgramDir = QCoreApplication::applicationDirPath().toStdString();
        session.set_program_release();
        const QString path = dir.filePath(QStringLiteral("bench.tlq"));
        session.ProjectDbPath = path.toStdString();
        require(project::create_project_file(session, path), "create the project");
        require(project::open_project_connections(session), "open the project");
        require(project::read_project_record(session), "read the project row");
        require(project::open_noaa_rainfall_databases(session), "open the rainfall databases");
    }
    ~OpenProject() { project::close_project(session); }

    static void require(const common::Outcome& outcome, const char* what)
    {
        if (outcome) return;
        std::fprintf(stderr, "cannot %s: %s\n", what, outcome.message().c_str());
        std::exit(1);
    }
};

OpenProject& open_project()
{
    static OpenProject project;
    return project;
}

void solve_after_project_open(benchmark::State& state, const solve_test::Record& record)
{
    OpenProject& project = open_project();
    const std::string number = record.at("CULVERT_NUMBER");
    OpenProject::require(engine::save_culvert_results(project.session, number,
                                                      engine::solve_culvert(record, "ENGLISH").results),
                         "save the results");
    engine::LoadedResults loaded = engine::load_culvert_results(project.session, number);
    benchmark::DoNotOptimize(loaded);
    for (auto _ : state) {
        engine::SolveResult result = engine::solve_culvert(record, "ENGLISH");
        benchmark::DoNotOptimize(result);
    }
}

void BM_SinglePipe36in(benchmark::State& state) { solve(state, solve_test::single_pipe()); }
void BM_Box10x6WithTailwaterChannel(benchmark::State& state) { solve(state, solve_test::box_10x6()); }
void BM_BrokenBack48in(benchmark::State& state) { solve(state, solve_test::broken_back()); }
void BM_FourCulvertCrossingOvertopped(benchmark::State& state) { solve(state, solve_test::four_culvert_crossing()); }
void BM_FourCulvertCrossingOnDepressedBeds(benchmark::State& state)
{
    solve(state, solve_test::four_culvert_crossing_on_beds());
}
void BM_FourLongSpanArchesProfileIrregularChannel(benchmark::State& state)
{
    solve(state, solve_test::long_span_arch_crossing());
}
void BM_LongSpanArch38x23At30000cfs(benchmark::State& state) { solve(state, solve_test::long_span_arch()); }
void BM_Box12x10At6000cfs(benchmark::State& state) { solve(state, solve_test::box_12x10()); }

void BM_SinglePipe36inAfterProjectOpen(benchmark::State& state)
{
    solve_after_project_open(state, solve_test::single_pipe());
}
void BM_FourCulvertCrossingOvertoppedAfterProjectOpen(benchmark::State& state)
{
    solve_after_project_open(state, solve_test::four_culvert_crossing());
}

}  // namespace

BENCHMARK(BM_Box10x6WithTailwaterChannel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrokenBack48in)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourCulvertCrossingOnDepressedBeds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourLongSpanArchesProfileIrregularChannel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongSpanArch38x23At30000cfs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Box12x10At6000cfs)->Unit(benchmark::kMillisecond);

// Each twin runs close in time to its plain case, which runs before the
// project is opened: a shared machine's speed drifts within a run.
BENCHMARK(BM_SinglePipe36in)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourCulvertCrossingOvertopped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SinglePipe36inAfterProjectOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourCulvertCrossingOvertoppedAfterProjectOpen)->Unit(benchmark::kMillisecond);

// Start-up as the program's: its memory policy, and an application object,
// without which Qt loads no plugin.
int main(int argc, char** argv)
{
    common::keep_freed_memory_for_reuse();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
