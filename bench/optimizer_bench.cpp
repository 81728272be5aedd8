// The auto-fitter on the highest level of every hull class, for every race at design-bureau
// level 8: a fixed table of goals and conditions, one search per iteration, single-threaded.
// Run with --benchmark_filter=Optimize or =Pareto to take one half.

#include "model/optimizer.h"

#include <benchmark/benchmark.h>

#include "bench/optimizer_requests.h"

namespace {

using namespace kvz;
using namespace kvz::bench;

// Arguments: request, hull class, race.
void BM_Optimize(benchmark::State& state) {
    auto model = top_hull(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    const Parsed p = parse(*model, OptimizeRequests[state.range(0)], 1);
    state.SetLabel(OptimizeRequests[state.range(0)]);
    bool found = false;
    for (auto _ : state) {
        const OptimizeResult result = optimize(*model, p.goals[0], p.problem);
        found = result.found;
        benchmark::DoNotOptimize(found);
    }
    // Every row reports the designs its answer holds: the table and CSV outputs want the same
    // columns in all rows.
    state.counters["points"] = found ? 1 : 0;
}

void BM_Pareto(benchmark::State& state) {
    auto model = top_hull(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    const Parsed p = parse(*model, ParetoRequests[state.range(0)], 2);
    state.SetLabel(ParetoRequests[state.range(0)]);
    std::size_t points = 0;
    for (auto _ : state) {
        const FrontResult result = pareto_front(*model, p.goals[0], p.goals[1], p.problem);
        points = result.points.size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
}

void every_hull(benchmark::internal::Benchmark* b, int requests) {
    for (int r = 0; r < requests; ++r) {
        for (int hull = 0; hull < HullClassCount; ++hull) {
            for (int race = 0; race < 4; ++race) {
                b->Args({r, hull, race});
            }
        }
    }
    b->ArgNames({"request", "hull", "race"})->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_Optimize)->Apply([](benchmark::internal::Benchmark* b) {
    every_hull(b, static_cast<int>(std::size(OptimizeRequests)));
});
BENCHMARK(BM_Pareto)->Apply([](benchmark::internal::Benchmark* b) {
    every_hull(b, static_cast<int>(std::size(ParetoRequests)));
});

} // namespace

BENCHMARK_MAIN();
