// The auto-fitter on the highest level of every hull class, for every race at design-bureau
// level 8: a fixed table of goals and conditions, one search per iteration, single-threaded.
// Run with --benchmark_filter=Optimize or =Pareto to take one half.

#include "model/catalogue.h"
#include "model/fit_goal.h"
#include "model/model.h"
#include "model/optimizer.h"
#include "model/ship.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace kvz;

// Each request is one goal of two words, a direction and a quantity, followed by any number of
// conditions. The position in the table is the benchmark's "request" argument, so reordering the
// rows changes which request a result name refers to.
constexpr const char* OptimizeRequests[] = {
    "max attack speed.int>=5 cargo=3000",
    "max speed.int cargo=3000",
    "max survivability speed.sys>=10",
    "min fuel.int speed.int>=3 attack>=1000",
    "max combat attack>=2000",
    "max capacity speed.hyp>=1",
    "min mass attack>=5000 speed.sys>=5",
};

// Here the first four words are two goals, and conditions start at the fifth.
constexpr const char* ParetoRequests[] = {
    "max attack max speed.int cargo=3000",
    "max speed.sys min fuel.sys",
    "max survivability max attack speed.int>=2",
};

struct Parsed {
    std::vector<Goal> goals;
    FitProblem problem;
};

// Splits a request on spaces and reads it by position: the first 2 * goals words are goals and the
// rest are conditions. With goals = 2, "max attack max speed.int cargo=3000" gives words 0-1 and
// 2-3 as goals and word 4 as the one condition. The text must hold at least 2 * goals words, as
// the goal loop indexes them without a check.
Parsed parse(const Model& model, const char* text, int goals) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    Parsed p;
    std::string error;
    for (int g = 0; g < goals; ++g) {
        Goal goal;
        parse_goal(words[2 * g], words[2 * g + 1], goal, error);
        p.goals.push_back(goal);
    }
    for (std::size_t i = 2 * static_cast<std::size_t>(goals); i < words.size(); ++i) {
        parse_condition(model, words[i], p.problem, error);
    }
    return p;
}

// The catalogue must be filled first, because the hull's highest level is looked up in it. The
// class must exist there, since the result of the lookup is dereferenced at once.
std::unique_ptr<Model> top_hull(int hull_class, int race) {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    const HullClass* cls = find_hull_class(model->catalogue, hull_class);
    select_hull(*model, static_cast<Race>(race), 8, hull_class, cls->max_level);
    return model;
}

// Arguments: request, hull class, race.
void BM_Optimize(benchmark::State& state) {
    auto model = top_hull(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    const Parsed p = parse(*model, OptimizeRequests[state.range(0)], 1);
    state.SetLabel(OptimizeRequests[state.range(0)]);
    // Declared outside the loop because the counter after it reports the last search's outcome.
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

// Takes the same three arguments as BM_Optimize, but the counter is the size of the front, which
// may hold several designs.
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

// Registers the full product of requests, hull classes and four races: the seven single-goal
// requests make 28 cases for each hull class, the three two-goal ones 12. The order inside Args
// must match the state.range indexes the benchmarks read. Iterations(1) stops the library from
// repeating a search to gather time.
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

// The count comes from the table itself, so a new request is picked up without a change here.
BENCHMARK(BM_Optimize)->Apply([](benchmark::internal::Benchmark* b) {
    every_hull(b, static_cast<int>(std::size(OptimizeRequests)));
});
BENCHMARK(BM_Pareto)->Apply([](benchmark::internal::Benchmark* b) {
    every_hull(b, static_cast<int>(std::size(ParetoRequests)));
});

} // namespace

BENCHMARK_MAIN();
