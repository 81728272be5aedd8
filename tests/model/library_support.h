#pragma once

// Helpers shared by the library tests and the library file's fuzz target: a list that records
// what the reader appends, a few sample projects, and a check that whatever a library file
// brought in can be described, loaded and written back without breaking the library's rules.

#include "model/fitting.h"
#include "model/library.h"
#include "model/library_file.h"
#include "model/model.h"
#include "model/removal.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvz::testing {

struct NameList final : LibraryList {
    int append(std::string_view utf8_name) override {
        names.emplace_back(utf8_name);
        return static_cast<int>(names.size()) - 1;
    }
    void clear() override {
        names.clear();
        ++clears;
    }
    std::vector<std::string> names;
    int clears = 0;
};

inline std::unique_ptr<Model> fresh_model() {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    select_hull(*model, Race::Humanoids, 0, 0, 1);
    return model;
}

// A transport with two jets boosted by a level-2 sail and a level-1 loading module. The totals
// are not the catalogue's: the library copies whatever the ship holds.
inline void fit_sample_ship(Model& model) {
    select_hull(model, Race::Humanoids, 0, 0, 1);
    model.fitted.entries[0] = {11, 1, 0};
    model.fitted.entries[1] = {11, 1, 1};
    model.fitted.entries[2] = {15, 2, 2};
    model.fitted.entries[first_entry_of(4)] = {51, 1, 0};
    model.sail.sail_level = 2;
    model.sail.boosts_left = 0;
    model.sail.boosted_rows = {0, 1, -1, -1, -1};
    model.ship.mass = 1175;
    model.ship.power = {432, 432, 0};
    model.ship.combat_speed_empty = 12.5;
    model.ship.speed_empty = {0.1, 1e300, -0.0};
}

inline bool same_bytes(const void* a, const void* b, std::size_t size) {
    return std::memcmp(a, b, size) == 0;
}

// The ship records hold no padding, so comparing their bytes compares every field bit for bit.
struct ShipRecords {
    explicit ShipRecords(const Model& model)
        : ship(model.ship), sail(model.sail), fitted(model.fitted) {}
    bool same_as(const Model& model) const {
        return same_bytes(&ship, &model.ship, sizeof ship) &&
               same_bytes(&sail, &model.sail, sizeof sail) &&
               same_bytes(&fitted, &model.fitted, sizeof fitted);
    }
    ShipState ship;
    SailState sail;
    FittedList fitted;
};

// Checks what a read left in model and list: rows 0..n-1 in step with the list, every project
// described, loaded (and edited) or refused cleanly, and its record surviving a store and a
// second write unchanged. Answers the first rule broken, or an empty text.
inline std::string check_library_after_read(Model& model, const NameList& list) {
    int count = project_count(model);
    if (count > LibraryCapacity || count != static_cast<int>(list.names.size())) {
        return "the library and the list are out of step";
    }
    auto copy = std::make_unique<Model>(model);
    clear_library(*copy);
    for (int row = 0; row < count; ++row) {
        ProjectDescription description;
        if (!find_project(model, row) || !describe_project(model, row, description)) {
            return "row " + std::to_string(row) + " is missing";
        }
        if (description.name.view() != list.names[row]) {
            return "row " + std::to_string(row) + " shows another name";
        }
        ShipRecords before(model);
        int speed = 0;
        int economy = 0;
        LoadResult loaded = load_project(model, row, speed, economy);
        if (loaded == LoadResult::Damaged) {
            if (!before.same_as(model)) {
                return "a damaged project changed the ship";
            }
        } else if (loaded == LoadResult::Loaded) {
            FixedText<128> text;
            for (CompartmentKind compartment = 0; compartment <= CompartmentCount + 1;
                 ++compartment) {
                for (int entry_row = -1; entry_row <= EntriesPerCompartment; ++entry_row) {
                    fitted_entry_text(model, compartment, entry_row, text);
                }
            }
            // A loaded ship is edited further: take out what will go, add a jet engine.
            for (CompartmentKind compartment = 1; compartment <= CompartmentCount; ++compartment) {
                while (remove_component(model, compartment, 0)) {
                }
            }
            const int engines = used_entries(model.fitted, EngineCompartment);
            if (check_fit(model, 11, 1) == FitCheck::FitOk) {
                fit_component(model, 11, 1, engines);
            }
        } else {
            return "row " + std::to_string(row) + " does not load";
        }
        ProjectRecord first;
        ProjectRecord second;
        if (!record_of_row(model, row, first) || !store_record(*copy, row, first) ||
            !record_of_row(*copy, row, second) || first != second) {
            return "row " + std::to_string(row) + " does not survive being stored again";
        }
        if (project_damaged(model, row) != project_damaged(*copy, row)) {
            return "storing again changed whether row " + std::to_string(row) + " is damaged";
        }
    }
    return {};
}

} // namespace kvz::testing
