/*
 * Times three costs of a library filled to LibraryCapacity: writing it to a file, reading that
 * file back, and converting its records in memory with no file involved. Each benchmark builds its
 * own source model through full_library before its timed loop, so that set-up stays out of the
 * figures. The two file benchmarks take their path from bench_file and delete the file once their
 * loop ends.
 */
#include "model/library.h"
#include "model/library_file.h"
#include "model/model.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace kvz {
namespace {

namespace fs = std::filesystem;

// Stands in for the visible list: append returns the index of the new row, counted from 0, and
// stores no text.
struct CountingList final : LibraryList {
    int append(std::string_view) override { return rows++; }
    void clear() override { rows = 0; }
    int rows = 0;
};

// A full library of fitted ships: two jets boosted by a sail and a loading module each.
std::unique_ptr<Model> full_library() {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    select_hull(*model, Race::Humanoids, 0, 0, 1);
    model->fitted.entries[0] = {11, 1, 0};
    model->fitted.entries[1] = {11, 1, 1};
    model->fitted.entries[2] = {15, 2, 2};
    model->fitted.entries[first_entry_of(4)] = {51, 1, 0};
    model->sail = {2, 0, {0, 1, -1, -1, -1}};
    for (int row = 0; row < LibraryCapacity; ++row) {
        // The mass changes before each add, so row 7 is added at mass 1007; even rows pass true as
        // the last argument.
        model->ship.mass = 1000 + row;
        add_project(*model, row, "Проект " + std::to_string(row), row % 2 == 0);
    }
    return model;
}

fs::path bench_file() {
    // On Linux /dev/shm is held in memory, which keeps disk speed out of the timing; the process
    // id keeps simultaneous runs off each other's file.
    fs::path dir = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return dir / ("kvz-bench-" + std::to_string(::getpid()) + ".kvz");
}

void BM_WriteFullLibrary(benchmark::State& state) {
    auto model = full_library();
    fs::path path = bench_file();
    for (auto _ : state) {
        benchmark::DoNotOptimize(write_library_file(*model, path.c_str()));
    }
    fs::remove(path);
    state.SetBytesProcessed(state.iterations() * LibraryCapacity * RecordSize);
}
BENCHMARK(BM_WriteFullLibrary);

void BM_ReadFullLibrary(benchmark::State& state) {
    auto source = full_library();
    fs::path path = bench_file();
    write_library_file(*source, path.c_str());
    auto model = std::make_unique<Model>(*source);
    CountingList list;
    // The model starts as a copy of the full source, so the list's count has to start full as
    // well.
    list.rows = LibraryCapacity;
    for (auto _ : state) {
        benchmark::DoNotOptimize(read_library_file(*model, path.c_str(), true, list));
    }
    fs::remove(path);
    state.SetBytesProcessed(state.iterations() * LibraryCapacity * RecordSize);
}
BENCHMARK(BM_ReadFullLibrary);

// The records alone, without the file: serialising every project and storing it back.
void BM_RecordsOfFullLibrary(benchmark::State& state) {
    // Two models are needed: clearing the target on every pass must not touch the projects being
    // serialised.
    auto source = full_library();
    auto model = std::make_unique<Model>(*source);
    ProjectRecord record;
    for (auto _ : state) {
        clear_library(*model);
        for (int row = 0; row < LibraryCapacity; ++row) {
            record_of_row(*source, row, record);
            store_record(*model, row, record);
        }
        benchmark::DoNotOptimize(model->library);
    }
}
BENCHMARK(BM_RecordsOfFullLibrary);

} // namespace
} // namespace kvz
