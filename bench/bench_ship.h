#pragma once
// The ship the engine-cycle benchmarks share, so that model_bench and the side-by-side run of the
// native and the WebAssembly builds measure the same work.

#include "model/fitting.h"
#include "model/model.h"
#include "model/ship.h"

#include <memory>

namespace kvz::bench {

inline constexpr int Battleship = 4;

// Fits a component as the window's "Добавить в проект " does: only when the rules accept it.
inline bool fit(Model& model, int id, int level) {
    return check_fit(model, id, level) == FitCheck::FitOk &&
           fit_component(model, id, level, used_entries(model.fitted, compartment_of(id)));
}

// A level-6 Humanoids battleship with two jets and, except when the sail itself is cycled, a
// level-3 sail with a boost to spare: each engine kind goes through its own path.
inline std::unique_ptr<Model> engine_cycle_ship(int kind) {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    select_hull(*model, Race::Humanoids, 8, Battleship, 6);
    fit(*model, 11, 5);
    fit(*model, 11, 6);
    if (kind != 15) {
        fit(*model, 15, 3);
    }
    return model;
}

} // namespace kvz::bench
