#include "model/removal.h"

#include "model/engine_power.h"
#include "model/int32.h"
#include "model/model.h"
#include "model/performance.h"

#include <cstdint>

namespace kvz {
namespace {

// The entry of the compartment that shows on list_row, or -1.
int find_entry(const FittedList& fitted, CompartmentKind compartment, int list_row) {
    const int first = first_entry_of(compartment);
    for (int i = first; i < first + EntriesPerCompartment; ++i) {
        const FittedComponent& e = fitted.entries[i];
        if (e.kind_id != -1 && e.list_row == list_row) {
            return i;
        }
    }
    return -1;
}

// Every used entry after the removed one moves up a place and a row, as the list's rows do; the
// place the last of them leaves becomes a free entry. Free entries stay where they are with what
// they hold: only their kind_id marks them free, and projects saved earlier may hold other values
// in their other two fields.
void pack(FittedList& fitted, CompartmentKind compartment, int removed) {
    const int end = first_entry_of(compartment) + EntriesPerCompartment;
    fitted.entries[removed] = free_entry();
    for (int i = removed + 1; i < end; ++i) {
        const FittedComponent next = fitted.entries[i];
        if (next.kind_id == -1) {
            continue;
        }
        fitted.entries[i - 1] = {next.kind_id, next.level, wrap_sub(next.list_row, 1)};
        fitted.entries[i] = free_entry();
    }
}

const FittedComponent* engine_on_row(const FittedList& fitted, std::int32_t list_row) {
    const int first = first_entry_of(EngineCompartment);
    for (int i = first; i < first + EntriesPerCompartment; ++i) {
        const FittedComponent& e = fitted.entries[i];
        if (e.kind_id != -1 && e.list_row == list_row) {
            return &e;
        }
    }
    return nullptr;
}

void lower_rows_after(SailState& sail, int list_row) {
    for (std::int32_t& place : sail.boosted_rows) {
        if (place > list_row) {
            place = wrap_sub(place, 1);
        }
    }
}

bool boosted(const SailState& sail, int list_row) {
    for (std::int32_t place : sail.boosted_rows) {
        if (place != -1 && place == list_row) {
            return true;
        }
    }
    return false;
}

// The plain contribution of an engine, taken back. The photon engine takes exactly the truncated
// amount its fitting added to the system power, never leaving it below 0.
void take_engine(ShipState& ship, const ComponentLevelRow& row) {
    take_contribution(ship, engine_contribution(ship, row));
    if (row.kind_id == PhotonEngine && ship.power[SystemMode] < 0) {
        ship.power[SystemMode] = 0;
    }
}

// Returns every boosted engine to its plain contribution and empties the sail state. list_row
// is the removed sail's row; the engine entries already carry their renumbered rows.
void unmount_sail(ShipModel model, int list_row) {
    SailState& sail = model.sail;
    if (sail.sail_level == sail.boosts_left) {
        sail = no_sail();
        return;
    }
    lower_rows_after(sail, list_row);
    for (std::int32_t& place : sail.boosted_rows) {
        if (sail.sail_level == sail.boosts_left) {
            break;
        }
        if (place == -1) {
            continue;
        }
        const FittedComponent* engine = engine_on_row(model.fitted, place);
        const ComponentLevelRow* row =
            engine ? get_level_row(model.catalogue, engine->kind_id, engine->level) : nullptr;
        if (row) {
            unboost_engine(model.ship, *row);
        }
        sail.boosts_left = wrap_add(sail.boosts_left, 1);
        place = -1;
    }
    sail = no_sail();
}

// Takes back a jet or ion engine removed while a sail is mounted; a boost it held passes to the
// first unboosted jet or ion engine in list order.
void release_engine(ShipModel model, int kind_id, int level, int list_row) {
    ShipState& ship = model.ship;
    SailState& sail = model.sail;
    const ComponentLevelRow* row = get_level_row(model.catalogue, kind_id, level);
    if (!boosted(sail, list_row)) {
        if (row) {
            take_engine(ship, *row);
        }
        return;
    }

    if (row) {
        unboost_engine(ship, *row);
        take_engine(ship, *row);
    }
    for (std::int32_t& place : sail.boosted_rows) {
        if (place == list_row) {
            place = -1;
            break;
        }
    }
    sail.boosts_left = wrap_add(sail.boosts_left, 1);
    lower_rows_after(sail, list_row);

    // Boosted engines are the first jet and ion engines in list order, so the boost goes to the
    // first one that holds none.
    const int first = first_entry_of(EngineCompartment);
    for (int i = first; i < first + EntriesPerCompartment; ++i) {
        const FittedComponent& e = model.fitted.entries[i];
        if (!sail_boosts(e.kind_id) || boosted(sail, e.list_row)) {
            continue;
        }
        std::int32_t* place = free_boost_place(sail);
        if (!place) {
            break;
        }
        sail.boosts_left = wrap_sub(sail.boosts_left, 1);
        *place = e.list_row;
        if (const ComponentLevelRow* next = get_level_row(model.catalogue, e.kind_id, e.level)) {
            boost_engine(ship, *next);
        }
        break;
    }
}

// A removed entry whose level the catalogue lacks (only a damaged project holds one) still goes,
// but there is no contribution to take back.
void remove_engine(ShipModel model, const FittedComponent& removed, const ComponentLevelRow* row) {
    ShipState& ship = model.ship;
    if (row) {
        ship.mass = wrap_sub(ship.mass, row->mass);
        ship.free_capacity = wrap_add(ship.free_capacity, row->mass);
    }
    if (removed.kind_id == Sail) {
        unmount_sail(model, removed.list_row);
    } else if (sail_boosts(removed.kind_id) && sail_mounted(model.sail)) {
        release_engine(model, removed.kind_id, removed.level, removed.list_row);
        return;
    } else if (!sail_boosts(removed.kind_id)) {
        shift_boosted_rows(model, removed.list_row);
    }
    if (row) {
        take_engine(ship, *row);
    }
}

void remove_other(ShipState& ship, CompartmentKind compartment, const ComponentLevelRow& row) {
    ship.mass = wrap_sub(ship.mass, row.mass);
    if (is_loading_module_one(row.kind_id, row.level)) {
        ship.free_capacity = wrap_sub(ship.free_capacity, LoadingModuleCapacity);
    } else {
        ship.free_capacity = wrap_add(ship.free_capacity, row.mass);
    }
    if (compartment == WeaponCompartment) {
        ship.attack = wrap_sub(ship.attack, row.attack);
    } else if (compartment == ArmourCompartment) {
        ship.survivability = wrap_sub(ship.survivability, row.survivability);
    } else if (row.kind_id == LivingQuarters) {
        ship.cabins = wrap_sub(ship.cabins, quarters_cabins(row.level));
    }
}

} // namespace

bool remove_component(ShipModel model, CompartmentKind compartment, int list_row) {
    if (compartment < 1 || compartment > CompartmentCount || list_row < 0) {
        return false;
    }
    const int index = find_entry(model.fitted, compartment, list_row);
    if (index == -1) {
        return false;
    }
    const FittedComponent removed = model.fitted.entries[index];
    ShipState& ship = model.ship;
    if (is_loading_module_one(removed.kind_id, removed.level) &&
        ship.free_capacity < LoadingModuleCapacity) {
        return false;
    }

    pack(model.fitted, compartment, index);
    const ComponentLevelRow* row = get_level_row(model.catalogue, removed.kind_id, removed.level);
    if (compartment == EngineCompartment) {
        remove_engine(model, removed, row);
    } else if (row) {
        remove_other(ship, compartment, *row);
    }

    ship.free_slots[compartment - 1] = wrap_add(ship.free_slots[compartment - 1], 1);
    calc_combat_speeds(model);
    calc_static(model);
    return true;
}

void shift_boosted_rows(ShipModel model, int list_row) {
    if (model.sail.sail_level != model.sail.boosts_left) {
        lower_rows_after(model.sail, list_row);
    }
}

} // namespace kvz
