// What a front end that draws the window from kvarzon-cli's answers pays: each region's answer
// through the command interpreter, and one whole action as a page takes it (a fit, every region
// answered again, the change taken back), on a full level-3 planet destroyer with a library of
// 50 projects.

#include "cli/interpreter.h"

#include <benchmark/benchmark.h>
#include <string>
#include <string_view>

namespace {

using kvz::cli::Interpreter;

// Runs a line and keeps its answer from being optimised away.
void run(Interpreter& cli, std::string_view line) {
    bool malformed = false;
    auto answer = cli.run(line, malformed);
    benchmark::DoNotOptimize(answer);
}

// The destroyer with a sail, every other place filled, half a hold of cargo and 50 projects; the
// browser on the ion engine at level 3, one engine place freed for its preview.
Interpreter& destroyer() {
    static Interpreter* cli = [] {
        auto* made = new Interpreter;
        run(*made, "hull 0 8 5 3");
        run(*made, "fit 15 3");
        for (const int id : {11, 12, 22, 25, 41, 43, 54, 59, 60, 61, 62, 63, 57, 56}) {
            for (int i = 0; i < 10; ++i) {
                run(*made, "fit " + std::to_string(id) + " 3");
            }
        }
        run(*made, "remove 1 1");
        run(*made, "cargo 1000");
        for (int i = 0; i < 50; ++i) {
            run(*made, "add Проект " + std::to_string(i));
        }
        run(*made, "browse 12");
        run(*made, "browse-level 3");
        return made;
    }();
    return *cli;
}

void BM_Answer(benchmark::State& state, const char* line) {
    Interpreter& cli = destroyer();
    for (auto _ : state) {
        run(cli, line);
    }
}

BENCHMARK_CAPTURE(BM_Answer, tree, "tree");
BENCHMARK_CAPTURE(BM_Answer, selection, "selection");
BENCHMARK_CAPTURE(BM_Answer, browser, "browser");
BENCHMARK_CAPTURE(BM_Answer, marks_browser, "marks-browser");
BENCHMARK_CAPTURE(BM_Answer, marks_remove, "marks-remove 2 0");
BENCHMARK_CAPTURE(BM_Answer, panel, "panel");
BENCHMARK_CAPTURE(BM_Answer, compartments, "compartments");
BENCHMARK_CAPTURE(BM_Answer, sliders, "sliders");
BENCHMARK_CAPTURE(BM_Answer, library, "library");
BENCHMARK_CAPTURE(BM_Answer, history, "history");
BENCHMARK_CAPTURE(BM_Answer, search, "search лазер");
BENCHMARK_CAPTURE(BM_Answer, cargo_drag, "cargo-drag 500");

// One action as the page takes it: "Добавить в проект ", then every region drawn again, then the
// fit taken back with every region drawn again.
void BM_PageAction(benchmark::State& state) {
    Interpreter& cli = destroyer();
    constexpr std::string_view Redraw[] = {"selection", "panel",   "compartments",
                                           "sliders",   "tree",    "browser",
                                           "history",   "library", "marks-browser"};
    for (auto _ : state) {
        run(cli, "browse-add");
        for (const std::string_view line : Redraw) {
            run(cli, line);
        }
        run(cli, "undo");
        for (const std::string_view line : Redraw) {
            run(cli, line);
        }
    }
}
BENCHMARK(BM_PageAction)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
