// Fitting and removal: one engine cycled on a fitted ship, and a whole ship filled and emptied;
// the design code of that full ship written and read back.

#include "model/design_code.h"
#include "model/fitting.h"
#include "model/model.h"
#include "model/performance.h"
#include "model/removal.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <string_view>

#include "bench/bench_ship.h"

namespace {

using namespace kvz;
using namespace kvz::bench;

constexpr int PlanetDestroyer = 5;

// One engine of each kind fitted, the ship worked out and the engine removed again.
void BM_EngineCycle(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const std::unique_ptr<Model> model = engine_cycle_ship(kind);
    for (auto _ : state) {
        const int row = used_entries(model->fitted, EngineCompartment);
        if (!fit(*model, kind, 5)) {
            state.SkipWithError("the engine does not fit");
            break;
        }
        calc_dynamic(*model, 500, -1, -1);
        remove_component(*model, 1, row);
        benchmark::DoNotOptimize(model->ship);
    }
}
BENCHMARK(BM_EngineCycle)->DenseRange(11, 17)->ArgName("kind");

// A level-3 planet destroyer filled in every place (8 engines with a sail, 12 weapons, 8 armour,
// 14 extra nodes), then emptied from the first row of each compartment so that every removal
// packs the whole compartment and the sail passes its boosts on.
int fill(Model& model) {
    select_hull(model, Race::Humanoids, 8, PlanetDestroyer, 3);
    int fitted = fit(model, 51, 1);
    for (int i = 0; i < 7; ++i) {
        fitted += fit(model, i == 2 ? 15 : 11 + i % 2, 3);
    }
    fitted += fit(model, 17, 3);
    for (int i = 0; i < 12; ++i) {
        fitted += fit(model, 21 + i % 5, 3);
    }
    for (int i = 0; i < 8; ++i) {
        fitted += fit(model, 41 + i % 4, 3);
    }
    for (int i = 0; i < 13; ++i) {
        fitted += fit(model, 53 + i % 5, 1);
    }
    return fitted;
}

int empty(Model& model) {
    int removed = 0;
    for (CompartmentKind compartment = 1; compartment <= CompartmentCount; ++compartment) {
        while (remove_component(model, compartment, 0)) {
            ++removed;
        }
    }
    return removed;
}

void BM_FillAndEmptyShip(benchmark::State& state) {
    constexpr int Places = 8 + 12 + 8 + 14;
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    for (auto _ : state) {
        const int fitted = fill(*model);
        calc_dynamic(*model, 1000, -1, -1);
        if (fitted != Places || empty(*model) != Places) {
            state.SkipWithError("the ship was not filled and emptied");
            break;
        }
        benchmark::DoNotOptimize(model->ship);
    }
}
BENCHMARK(BM_FillAndEmptyShip);

// The code of the full planet destroyer with a 15-letter name, written, then read back from the
// middle of a pasted post.
void BM_DesignCodeRoundTrip(benchmark::State& state) {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    fill(*model);
    DesignCode design = design_of(model->ship, model->fitted);
    constexpr std::string_view Name =
        "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE";
    design.name_size = static_cast<std::int32_t>(Name.size());
    std::copy(Name.begin(), Name.end(), design.name.begin());
    DesignCodeText text;
    write_design_code(design, text);
    const std::string post = "Вот мой разрушитель:\n" + std::string(text.view()) + "\nУдачи!";
    for (auto _ : state) {
        DesignCode back;
        if (!write_design_code(design, text) || read_design_code(post, back) != CodeRead::Read) {
            state.SkipWithError("the code did not round-trip");
            break;
        }
        benchmark::DoNotOptimize(back);
    }
    state.counters["characters"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DesignCodeRoundTrip);

} // namespace

BENCHMARK_MAIN();
