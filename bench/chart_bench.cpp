// The comparison's chart while the cargo bar moves: one update is the curve of 1000 cargo steps
// worked out and the chart's series replaced; the second benchmark also paints the chart, as a
// shown chart does after every update. Runs offscreen unless a platform is named.

#include "flows/compare.h"
#include "flows/curve.h"
#include "flows/editing.h"
#include "flows/session.h"
#include "model/model.h"
#include "ui/cargo_chart.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using namespace kvz;

struct QuietDialogs final : Dialogs {
    void message(std::string_view, std::string_view) override {}
    bool confirm(std::string_view, std::string_view, DefaultButton) override { return true; }
};

// A level-6 cruiser with engines for every travel mode.
struct Fixture {
    Fixture() : model(std::make_unique<Model>()), session(*model, dialogs) {
        start_session(session);
        select_ship(session, 0, 8, 3, 6);
        for (const int id : {11, 11, 12, 13}) {
            add_component(session, id, 6);
        }
        chart.resize(800, 500);
        chart.show();
    }

    void update(int step) {
        Design design = current_design(*model);
        design.ship.cargo_load = step % (design.ship.free_capacity + 1);
        const CargoCurve curve = cargo_curve(*model, design, SystemMode, MaxCurveSteps);
        chart.setCurve(0, QStringLiteral("A"), curve,
                       {design.ship.cargo_load, curve.speed[0], curve.fuel[0]});
    }

    std::unique_ptr<Model> model;
    QuietDialogs dialogs;
    Session session;
    CargoChart chart{','};
};

void BM_ChartUpdate(benchmark::State& state) {
    Fixture f;
    int step = 0;
    for (auto _ : state) {
        f.update(step += 37);
    }
}
BENCHMARK(BM_ChartUpdate)->Unit(benchmark::kMillisecond);

void BM_ChartUpdateAndPaint(benchmark::State& state) {
    Fixture f;
    int step = 0;
    for (auto _ : state) {
        f.update(step += 37);
        QPixmap picture = f.chart.view()->grab();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_ChartUpdateAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
