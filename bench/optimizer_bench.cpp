// The auto-fitter on the highest level of every hull class, for every race at design-bureau
// level 8: a fixed table of goals and conditions, one search per iteration, single-threaded.
// Run with --benchmark_filter=Optimize or =Pareto to take one half (=ParetoThreads: the slowest
// fronts on one thread and on two, =HardFront: fronts that once ran to the budget, each
// stopped after it as the shapes are, =HardRequest: the same for requests of one goal, =Stopped:
// how late a stopped search answers on one to four threads), =Shape for the shapes: every
// quantity as a max and a min goal alone, and as a condition at least 90 % of its highest value
// and at most 110 % of its lowest (the extremes are those the same hull's goal rows find). A
// search is stopped after BudgetSeconds; its row then reports proven 0.

#include "model/optimizer.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "bench/optimizer_requests.h"

namespace {

using namespace kvz;
using namespace kvz::bench;

constexpr double BudgetSeconds = 2;

// Runs search with a stop flag that a timer sets after the budget.
template <class Search> auto within_budget(Search search) {
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable wake;
    bool done = false;
    std::thread timer([&] {
        std::unique_lock<std::mutex> guard(lock);
        if (!wake.wait_for(guard, std::chrono::duration<double>(BudgetSeconds),
                           [&] { return done; })) {
            stop = true;
        }
    });
    SearchControl control;
    control.stop = &stop;
    auto result = search(control);
    {
        const std::lock_guard<std::mutex> guard(lock);
        done = true;
    }
    wake.notify_one();
    timer.join();
    return result;
}

// Arguments: request, hull class, race.
void BM_Optimize(benchmark::State& state) {
    auto model = top_hull(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    const Parsed p = parse(*model, OptimizeRequests[state.range(0)], 1);
    state.SetLabel(OptimizeRequests[state.range(0)]);
    bool found = false;
    for (auto _ : state) {
        const OptimizeResult result = optimize(*model, p.goals[0], p.problem);
        // Handed over read-only: the library's writable form may clobber a value narrower than a
        // register.
        benchmark::DoNotOptimize(result);
        found = result.found;
    }
    // Every row reports the designs its answer holds: the table and CSV outputs want the same
    // columns in all rows.
    state.counters["points"] = found ? 1 : 0;
    state.counters["proven"] = 1;
}

void BM_Pareto(benchmark::State& state) {
    auto model = top_hull(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    const Parsed p = parse(*model, ParetoRequests[state.range(0)], 2);
    state.SetLabel(ParetoRequests[state.range(0)]);
    std::size_t points = 0;
    for (auto _ : state) {
        const FrontResult result = pareto_front(*model, p.goals[0], p.goals[1], p.problem);
        benchmark::DoNotOptimize(result);
        points = result.points.size();
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["proven"] = 1;
}

// The slowest fronts on the planetary destroyer on one thread and on two, by the clock on the
// wall. Arguments: request, race, jobs.
void BM_ParetoThreads(benchmark::State& state) {
    auto model = top_hull(5, static_cast<int>(state.range(1)));
    const Parsed p = parse(*model, ParetoRequests[state.range(0)], 2);
    state.SetLabel(ParetoRequests[state.range(0)]);
    SearchControl control;
    control.jobs = static_cast<int>(state.range(2));
    std::size_t points = 0;
    for (auto _ : state) {
        const FrontResult result = pareto_front(*model, p.goals[0], p.goals[1], p.problem, control);
        benchmark::DoNotOptimize(result);
        points = result.points.size();
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["proven"] = 1;
}

// The shapes: for each quantity, rows max, min, at least near the highest, at most near the lowest.
constexpr int ShapeRows = 4 * QuantityCount;

std::string number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

// The highest (or lowest) value of a quantity on the hull, as its goal row found it; a goal
// row not yet run is run here.
double extreme(const Model& model, Quantity q, bool maximize, int hull_class, int race,
               const OptimizeResult* found = nullptr) {
    static std::map<std::tuple<int, int, Quantity, bool>, double> known;
    const auto key = std::make_tuple(hull_class, race, q, maximize);
    if (found) {
        known[key] = found->found ? found->design.values[static_cast<std::size_t>(q)] : 0;
    }
    if (const auto it = known.find(key); it != known.end()) {
        return it->second;
    }
    const OptimizeResult r = within_budget([&](const SearchControl& control) {
        return optimize(model, {q, maximize}, {}, control);
    });
    return extreme(model, q, maximize, hull_class, race, &r);
}

std::string shape_request(const Model& model, int row, int hull_class, int race) {
    const auto q = static_cast<Quantity>(row / 4);
    const std::string name = quantity_name(q);
    switch (row % 4) {
    case 0:
        return "max " + name;
    case 1:
        return "min " + name;
    case 2: {
        const double v = extreme(model, q, true, hull_class, race);
        return (q == Quantity::Mass ? "max attack " : "min mass ") + name +
               ">=" + number(v >= 0 ? 0.9 * v : 1.1 * v);
    }
    default: {
        const double v = extreme(model, q, false, hull_class, race);
        return (q == Quantity::Attack ? "max survivability " : "max attack ") + name +
               "<=" + number(v >= 0 ? 1.1 * v : 0.9 * v);
    }
    }
}

// Times the search of the request's one goal within the budget, handing each answer to seen, and
// counts whether the last found a design (`points`) and proved it best (`proven`).
template <typename Seen>
void time_goal(benchmark::State& state, const Model& model, const Parsed& p, Seen seen) {
    bool found = false;
    bool proven = true;
    for (auto _ : state) {
        const OptimizeResult result = within_budget([&](const SearchControl& control) {
            return optimize(model, p.goals[0], p.problem, control);
        });
        benchmark::DoNotOptimize(result);
        found = result.found;
        proven = !result.stopped;
        seen(result);
    }
    state.counters["points"] = found ? 1 : 0;
    state.counters["proven"] = proven ? 1 : 0;
}

// Arguments: shape row, hull class, race.
void BM_Shape(benchmark::State& state) {
    const int hull = static_cast<int>(state.range(1));
    const int race = static_cast<int>(state.range(2));
    auto model = top_hull(hull, race);
    const int row = static_cast<int>(state.range(0));
    const std::string text = shape_request(*model, row, hull, race);
    const Parsed p = parse(*model, text.c_str(), 1);
    state.SetLabel(text);
    time_goal(state, *model, p, [&](const OptimizeResult& result) {
        if (row % 4 < 2) {
            extreme(*model, p.goals[0].quantity, p.goals[0].maximize, hull, race, &result);
        }
    });
}

// Fronts that once ran to the budget: two goals on quantities that pull the engines or the
// capacity against each other.
constexpr const char* HardFronts[] = {
    "min speed.sys max speed.int", "max attack min mass capacity<=0",
    "max mass min speed.sys",      "min capacity max speed.int",
    "max cabins max mass",         "max attack max fuel.sys",
    "max speed.sys min speed.hyp", "min speed.hyp max combat",
};

// Arguments: front, hull class, race.
void BM_HardFront(benchmark::State& state) {
    auto model = top_hull(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    const Parsed p = parse(*model, HardFronts[state.range(0)], 2);
    state.SetLabel(HardFronts[state.range(0)]);
    std::size_t points = 0;
    bool proven = true;
    for (auto _ : state) {
        const FrontResult result = within_budget([&](const SearchControl& control) {
            return pareto_front(*model, p.goals[0], p.goals[1], p.problem, control);
        });
        benchmark::DoNotOptimize(result);
        points = result.points.size();
        proven = !result.stopped;
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["proven"] = proven ? 1 : 0;
}

// Requests of one goal that once ran to the budget, or took seconds, on the largest hulls: the
// conditions hold the capacity nearly used up, add a limit no design of the hull comes near or a
// little of what only one compartment adds, or a speed goes the way the engines' bounds read least.
constexpr const char* HardRequests[] = {
    "max fuel.sys speed.int<=1000 capacity<=10",
    "max fuel.int fuel.int<=1 combat>=5",
    "max fuel.hyp attack>=0.5 cargo=1",
    "min capacity cabins>=100 speed.hyp<=1",
    "min speed.int speed.sys>=3.25 fuel.int<=1 cargo=1000",
    "min speed.sys speed.sys>=0.5",
    "max speed.hyp mass>=0.5 speed.sys<=1",
    "min combat fuel.sys>=0.5 speed.sys<=2 cargo=10",
};

// Arguments: request, hull class, race.
void BM_HardRequest(benchmark::State& state) {
    auto model = top_hull(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    const Parsed p = parse(*model, HardRequests[state.range(0)], 1);
    state.SetLabel(HardRequests[state.range(0)]);
    time_goal(state, *model, p, [](const OptimizeResult&) {});
}

// Requests that the budget stops on the largest hulls: how long past it the answer comes, on one
// to four threads, and whether it holds a design. Arguments: request (a goal, then a front), hull
// class, jobs.
constexpr const char* StoppedRequests[] = {"max fuel.sys speed.int<=40 capacity<=10",
                                           "min speed.sys max speed.int"};

void BM_Stopped(benchmark::State& state) {
    auto model = top_hull(static_cast<int>(state.range(1)), 0);
    const bool front = state.range(0) == 1;
    const Parsed p = parse(*model, StoppedRequests[state.range(0)], front ? 2 : 1);
    state.SetLabel(StoppedRequests[state.range(0)]);
    bool found = false;
    bool proven = true;
    double late = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        within_budget([&](const SearchControl& budget) {
            SearchControl control = budget;
            control.jobs = static_cast<int>(state.range(2));
            if (front) {
                const FrontResult result =
                    pareto_front(*model, p.goals[0], p.goals[1], p.problem, control);
                benchmark::DoNotOptimize(result);
                found = !result.points.empty();
                proven = !result.stopped;
            } else {
                const OptimizeResult result = optimize(*model, p.goals[0], p.problem, control);
                benchmark::DoNotOptimize(result);
                found = result.found;
                proven = !result.stopped;
            }
            return 0;
        });
        late = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() -
               BudgetSeconds;
    }
    state.counters["points"] = found ? 1 : 0;
    state.counters["proven"] = proven ? 1 : 0;
    state.counters["late_ms"] = proven ? 0 : late * 1000;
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

BENCHMARK(BM_Optimize)->Apply([](benchmark::internal::Benchmark* b) {
    every_hull(b, static_cast<int>(std::size(OptimizeRequests)));
});
BENCHMARK(BM_Pareto)->Apply([](benchmark::internal::Benchmark* b) {
    every_hull(b, static_cast<int>(std::size(ParetoRequests)));
});
BENCHMARK(BM_ParetoThreads)->Apply([](benchmark::internal::Benchmark* b) {
    for (const int request : {1, 2}) {
        for (int race = 0; race < 4; ++race) {
            for (const int jobs : {1, 2}) {
                b->Args({request, race, jobs});
            }
        }
    }
    b->ArgNames({"request", "race", "jobs"})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->UseRealTime();
});
BENCHMARK(BM_Shape)->Apply([](benchmark::internal::Benchmark* b) { every_hull(b, ShapeRows); });
BENCHMARK(BM_HardFront)->Apply([](benchmark::internal::Benchmark* b) {
    every_hull(b, static_cast<int>(std::size(HardFronts)));
});
BENCHMARK(BM_HardRequest)->Apply([](benchmark::internal::Benchmark* b) {
    every_hull(b, static_cast<int>(std::size(HardRequests)));
});
BENCHMARK(BM_Stopped)->Apply([](benchmark::internal::Benchmark* b) {
    for (int request = 0; request < 2; ++request) {
        for (const int hull : {4, 5, 6}) {
            for (int jobs = 1; jobs <= 4; ++jobs) {
                b->Args({request, hull, jobs});
            }
        }
    }
    b->ArgNames({"request", "hull", "jobs"})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
});

} // namespace

BENCHMARK_MAIN();
