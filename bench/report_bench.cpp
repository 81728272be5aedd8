#include "model/model.h"
#include "model/number_format.h"
#include "model/panel_text.h"
#include "model/performance.h"
#include "model/report.h"

#include <benchmark/benchmark.h>

namespace kvz {
namespace {

// Every redraw of the ship panel formats 36 texts; a drag of the cargo slider redraws on every
// step, so the whole set must cost far less than a frame.
Model& loaded_model() {
    static Model model;
    init_catalogue(model);
    select_hull(model, Race::Humanoids, 0, 5, 3);
    model.ship.power = {12345, 6789, 1011};
    model.ship.helium_use = {77, 55, 33};
    for (int i = 0; i < FittedEntryCount; ++i) {
        model.fitted.entries[i] = {i < 20 ? 14 : i < 40 ? 24 : i < 60 ? 45 : 60, 5, i % 20};
    }
    calc_combat_speeds(model);
    calc_static(model);
    calc_dynamic(model, 1000, 75, 30);
    return model;
}

void BM_FormatDouble(benchmark::State& state) {
    double value = 1.0 / 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(format_double(value, ','));
        value += 1.0;
    }
}
BENCHMARK(BM_FormatDouble);

void BM_PanelTexts(benchmark::State& state) {
    Model& model = loaded_model();
    ShipState snapshot{};
    take_snapshot(model, snapshot);
    PanelTexts texts;
    for (auto _ : state) {
        panel_texts(snapshot, ',', texts);
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_PanelTexts);

// The largest report: every table full.
void BM_ComposeReport(benchmark::State& state) {
    Model& model = loaded_model();
    ReportText text;
    for (auto _ : state) {
        compose_report(model, ',', text);
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ComposeReport);

} // namespace
} // namespace kvz

BENCHMARK_MAIN();
