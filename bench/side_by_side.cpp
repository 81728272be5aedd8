// The same measurements built natively and as WebAssembly, for bench/web_compare.mjs to run both
// in one go and set side by side: one engine fitted, the ship worked out and the engine removed
// again (each engine kind on a level-6 battleship, as model_bench does), every text of the ship
// panel, and the auto-fitter's table (optimizer_bench's requests, one search each).
//
//   side_by_side_bench cycle|panel|optimize|pareto [REQUEST HULL]
//
// (REQUEST and HULL pick one row of the auto-fitter's table, for a profiler)
// prints one line per measurement: its name, then nanoseconds (the fastest of five runs of a
// loop for the quick ones, one search each for the auto-fitter).

#include "model/fitting.h"
#include "model/model.h"
#include "model/optimizer.h"
#include "model/panel_text.h"
#include "model/performance.h"
#include "model/removal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/bench_ship.h"
#include "bench/optimizer_requests.h"

namespace {

using namespace kvz;
using namespace kvz::bench;
using Clock = std::chrono::steady_clock;

volatile std::int64_t sink = 0;

// The nanoseconds of one call of step: the fastest of five runs of iterations calls.
template <class F> double per_call(int iterations, F&& step) {
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        for (int i = 0; i < iterations; ++i) {
            step();
        }
        const std::chrono::duration<double, std::nano> took = Clock::now() - start;
        best = std::min(best, took.count() / iterations);
    }
    return best;
}

void engine_cycles() {
    for (int kind = 11; kind <= 17; ++kind) {
        const std::unique_ptr<Model> model = engine_cycle_ship(kind);
        const double ns = per_call(20000, [&] {
            const int row = used_entries(model->fitted, EngineCompartment);
            fit(*model, kind, 5);
            calc_dynamic(*model, 500, -1, -1);
            remove_component(*model, 1, row);
            sink = sink + model->ship.mass;
        });
        std::printf("cycle kind=%d\t%.0f\n", kind, ns);
    }
}

void panel() {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    select_hull(*model, Race::Humanoids, 8, Battleship, 6);
    fit(*model, 11, 5);
    fit(*model, 15, 3);
    fit(*model, 24, 10);
    calc_dynamic(*model, 1000, 75, 30);
    ShipState snapshot{};
    take_snapshot(*model, snapshot);
    PanelTexts texts;
    const double ns = per_call(20000, [&] {
        panel_texts(snapshot, ',', texts);
        sink = sink + static_cast<std::int64_t>(texts.texts[0].size());
    });
    std::printf("panel texts\t%.0f\n", ns);
}

template <std::size_t N>
void searches(const char* const (&requests)[N], int goals, int only_request, int only_hull) {
    for (std::size_t r = 0; r < N; ++r) {
        for (int hull = 0; hull < HullClassCount; ++hull) {
            for (int race = 0; race < 4; ++race) {
                if ((only_request >= 0 && static_cast<int>(r) != only_request) ||
                    (only_hull >= 0 && hull != only_hull)) {
                    continue;
                }
                auto model = top_hull(hull, race);
                const Parsed p = parse(*model, requests[r], goals);
                const auto start = Clock::now();
                if (goals == 1) {
                    sink = sink + optimize(*model, p.goals[0], p.problem).found;
                } else {
                    sink =
                        sink +
                        static_cast<std::int64_t>(
                            pareto_front(*model, p.goals[0], p.goals[1], p.problem).points.size());
                }
                const std::chrono::duration<double, std::nano> took = Clock::now() - start;
                std::printf("%s %s|%d|%d\t%.0f\n", goals == 1 ? "optimize" : "pareto", requests[r],
                            hull, race, took.count());
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const char* what = argc > 1 ? argv[1] : "";
    const int only_request = argc > 3 ? std::atoi(argv[2]) : -1;
    const int only_hull = argc > 3 ? std::atoi(argv[3]) : -1;
    if (std::strcmp(what, "cycle") == 0) {
        engine_cycles();
    } else if (std::strcmp(what, "panel") == 0) {
        panel();
    } else if (std::strcmp(what, "optimize") == 0) {
        searches(OptimizeRequests, 1, only_request, only_hull);
    } else if (std::strcmp(what, "pareto") == 0) {
        searches(ParetoRequests, 2, only_request, only_hull);
    } else {
        std::fputs("usage: side_by_side_bench cycle|panel|optimize|pareto\n", stderr);
        return 1;
    }
    return 0;
}
