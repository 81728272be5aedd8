// What moving through the component tree costs: a preview of a fit or a removal with every
// panel text, the marks beside the values, the kinds the tree greys out; and what an undo step
// costs in time and in memory.

#include "flows/editing.h"
#include "flows/history.h"
#include "flows/library_tab.h"
#include "flows/preview.h"
#include "flows/redraw.h"
#include "flows/session.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace kvz;

struct Quiet final : Dialogs {
    void message(std::string_view, std::string_view) override {}
    bool confirm(std::string_view, std::string_view, DefaultButton) override { return true; }
};

constexpr int PlanetDestroyer = 5;

// A level-3 planet destroyer with a sail, every other place filled, the cargo loaded, and a
// library of 50 projects.
struct Designer {
    Designer() : model(std::make_unique<Model>()), session(*model, dialogs) {
        start_session(session);
        select_ship(session, 0, 8, PlanetDestroyer, 3);
        add_component(session, 15, 3);
        for (const int id : {11, 12, 22, 25, 41, 43, 54, 59, 60, 61, 62, 63, 57, 56}) {
            for (AddResult r = add_component(session, id, 3); r.checked && r.fit == FitCheck::FitOk;
                 r = add_component(session, id, 3)) {
            }
        }
        ScrollBar1Scroll(session, false, session.sliders.cargo_max / 2);
        for (int i = 0; i < LibraryCapacity; ++i) {
            session.library.name_field = "Проект " + std::to_string(i);
            BitBtn2Click(session);
        }
        reset_history(session);
    }
    std::unique_ptr<Model> model;
    Quiet dialogs;
    Session session;
};

// Room for one more engine and weapon: the last row of each goes.
void make_room(Session& session) {
    for (const int compartment : {1, 2}) {
        auto& list = session.lists[static_cast<std::size_t>(compartment - 1)];
        list.selected = static_cast<int>(list.rows.size()) - 1;
        ListBoxDblClick(session, compartment);
    }
}

void BM_PreviewFit(benchmark::State& state) {
    Designer d;
    make_room(d.session);
    const int id = static_cast<int>(state.range(0));
    Preview preview;
    for (auto _ : state) {
        preview_fit(d.session, id, 4, preview);
        benchmark::DoNotOptimize(preview);
    }
    if (preview.fit != FitCheck::FitOk) {
        state.SkipWithError("the component does not fit");
    }
}
BENCHMARK(BM_PreviewFit)->Arg(11)->Arg(12)->Arg(22)->ArgName("kind");

void BM_PreviewRemoval(benchmark::State& state) {
    Designer d;
    Preview preview;
    for (auto _ : state) {
        preview_removal(d.session, 1, 1, preview); // a boosted jet: the sail passes its boost on
        benchmark::DoNotOptimize(preview);
    }
}
BENCHMARK(BM_PreviewRemoval);

// What the window does on each new node: the preview and the marks beside the values.
void BM_PreviewWithMarks(benchmark::State& state) {
    Designer d;
    make_room(d.session);
    Preview preview;
    PanelChanges changes;
    for (auto _ : state) {
        preview_fit(d.session, 12, 4, preview);
        panel_changes(d.session.panel, preview.panel, d.session.decimal_point, changes);
        benchmark::DoNotOptimize(changes);
    }
}
BENCHMARK(BM_PreviewWithMarks);

void BM_BlockedKinds(benchmark::State& state) {
    Designer d;
    KindBlocks blocked;
    for (auto _ : state) {
        blocked_kinds(d.session, blocked);
        benchmark::DoNotOptimize(blocked);
    }
}
BENCHMARK(BM_BlockedKinds);

// One recorded step (a cargo move) with a full library; the history's size after a hundred.
void BM_CargoStep(benchmark::State& state) {
    Designer d;
    int position = 0;
    for (auto _ : state) {
        position = (position + 1) % 100;
        run_step(d.session, "груз", [&] { ScrollBar1Scroll(d.session, false, position); });
    }
    state.counters["history_bytes"] = static_cast<double>(d.session.history.bytes());
    state.counters["steps"] = static_cast<double>(d.session.history.undo_count());
}
BENCHMARK(BM_CargoStep)->Iterations(1000);

void BM_UndoRedo(benchmark::State& state) {
    Designer d;
    run_step(d.session, "груз", [&] { ScrollBar1Scroll(d.session, false, 10); });
    for (auto _ : state) {
        undo(d.session);
        redo(d.session);
    }
}
BENCHMARK(BM_UndoRedo);

} // namespace

BENCHMARK_MAIN();
