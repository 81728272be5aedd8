/*
 * Decides whether a component may join a ship and, in a separate step, adds it to the ship's list
 * and totals. check_fit only reads; fit_component writes the entry, then mass and capacity, then
 * the compartment's own totals, and last the derived speeds. Engines and a sail affect each other
 * in either order of fitting: mount_sail boosts the engines already listed, boost_new_engine those
 * that come later, and both draw on the same boosts_left count and boost places in SailState.
 */
#include "model/fitting.h"

#include "model/engine_power.h"
#include "model/int32.h"
#include "model/model.h"
#include "model/performance.h"

#include <cstdint>
#include <cstdlib>

namespace kvz {
namespace {

bool sail_fitted(const FittedList& fitted) {
    const int first = first_entry_of(EngineCompartment);
    for (int i = first; i < first + EntriesPerCompartment; ++i) {
        if (fitted.entries[i].kind_id == Sail) {
            return true;
        }
    }
    return false;
}

FittedComponent* first_free_entry(FittedList& fitted, CompartmentKind compartment) {
    const int first = first_entry_of(compartment);
    for (int i = first; i < first + EntriesPerCompartment; ++i) {
        if (fitted.entries[i].kind_id == -1) {
            return &fitted.entries[i];
        }
    }
    return nullptr;
}

// Expects the engine to be in the fitted list already. An engine a mounted sail can boost is left
// wholly to boost_new_engine, which adds the plain contribution too; going on after it would count
// the engine twice.
void add_engine(ShipModel model, const ComponentLevelRow& row, int list_row) {
    ShipState& ship = model.ship;
    if (sail_boosts(row.kind_id) && sail_mounted(model.sail)) {
        boost_new_engine(model, row.kind_id, row.level, list_row);
        return;
    }
    if (row.kind_id == Sail) {
        mount_sail(model, row.level);
    }
    EngineContribution c = engine_contribution(ship, row);
    // With a sum of 10 and a photon amount of 2.7 the result is trunc(12.7) = 12, so 2 is added.
    // With a sum of -10 it is trunc(-7.3) = -7, so 3 is added.
    if (row.kind_id == PhotonEngine) {
        // Added to the running sum before truncation; for a sum of 0 or more this adds exactly
        // the truncated amount that removal takes back.
        ship.power[SystemMode] =
            trunc_to_int32(ship.power[SystemMode] + photon_system_power(ship, row.power));
        // Already in the sum; left in c, it would be added a second time by add_contribution.
        c.power[SystemMode] = 0;
    }
    add_contribution(ship, c);
}

// Mass and capacity are handled by fit_component, so a node other than living quarters changes
// nothing here.
void add_other(ShipState& ship, const ComponentLevelRow& row) {
    switch (compartment_of(row.kind_id)) {
    case WeaponCompartment:
        ship.attack = wrap_add(ship.attack, row.attack);
        break;
    case ArmourCompartment:
        ship.survivability = wrap_add(ship.survivability, row.survivability);
        break;
    default:
        if (row.kind_id == LivingQuarters) {
            ship.cabins = wrap_add(ship.cabins, quarters_cabins(row.level));
        }
        break;
    }
}

} // namespace

// An unknown hull class gives 0 places, which makes check_fit answer FitNoSlot for a part that
// passed the earlier rules. Any compartment not named in the switch is counted as nodes.
std::int32_t hull_places(const Catalogue& catalogue, const ShipState& ship,
                         CompartmentKind compartment) {
    const HullClass* cls = find_hull_class(catalogue, ship.hull_class);
    if (!cls) {
        return 0;
    }
    switch (compartment) {
    case EngineCompartment:
        return cls->engine_slots;
    case WeaponCompartment:
        return cls->weapon_slots;
    case ArmourCompartment:
        return cls->armour_slots;
    default:
        return cls->node_slots;
    }
}

const char* fit_check_name(FitCheck check) {
    switch (check) {
    case FitCheck::FitOk:
        return "FitOk";
    case FitCheck::FitNoCapacity:
        return "FitNoCapacity";
    case FitCheck::FitLevelGap:
        return "FitLevelGap";
    case FitCheck::FitNoSlot:
        return "FitNoSlot";
    case FitCheck::FitSailMounted:
        return "FitSailMounted";
    }
    return "FitUnknown";
}

// The first broken rule decides the answer, so a part that is both too far in level and too heavy
// is reported as FitLevelGap. With a hull of level 10, engines, weapons and armour of levels 4 to
// 16 pass that rule.
FitCheck check_fit(const Catalogue& catalogue, const ShipState& ship, const FittedList& fitted,
                   int kind_id, int level) {
    const CompartmentKind compartment = compartment_of(kind_id);
    if (compartment == 0) {
        return FitCheck::FitOk;
    }
    const bool node = compartment == NodeCompartment;

    // The comparisons are made on the true values: a damaged project may hold any level or
    // capacity, and a wrapped difference would let anything through.
    if (!node && std::llabs(std::int64_t{level} - ship.hull_level) > MaxLevelGap) {
        return FitCheck::FitLevelGap;
    }
    // A level missing from the catalogue gives no row and skips the capacity rule, so FitOk does
    // not prove that the row exists. With 100 units free, a mass of 99 passes and a mass of 100 is
    // refused, as it would leave 0.
    const ComponentLevelRow* row = get_level_row(catalogue, kind_id, level);
    if (row && !is_loading_module_one(kind_id, level) &&
        std::int64_t{ship.free_capacity} - row->mass <= 0) {
        return FitCheck::FitNoCapacity;
    }
    if (used_entries(fitted, compartment) >= hull_places(catalogue, ship, compartment)) {
        return FitCheck::FitNoSlot;
    }
    if (kind_id == Sail && sail_fitted(fitted)) {
        return FitCheck::FitSailMounted;
    }
    return FitCheck::FitOk;
}

FitCheck check_fit(const Model& model, int kind_id, int level) {
    return check_fit(model.catalogue, model.ship, model.fitted, kind_id, level);
}

FitCheck check_fit(const ShipModel& model, int kind_id, int level) {
    return check_fit(model.catalogue, model.ship, model.fitted, kind_id, level);
}

// Does not repeat the rules of check_fit: level gap, capacity, hull places and a second sail are
// the caller's to test first.
bool fit_component(ShipModel model, int kind_id, int level, int list_row) {
    const CompartmentKind compartment = compartment_of(kind_id);
    if (compartment == 0) {
        return false;
    }
    // Both lookups come before the first write, so a refusal leaves the ship unchanged. The entry
    // is then filled before the totals, because mount_sail walks the list.
    FittedComponent* entry = first_free_entry(model.fitted, compartment);
    const ComponentLevelRow* row = get_level_row(model.catalogue, kind_id, level);
    if (!entry || !row) {
        return false;
    }
    *entry = {kind_id, level, list_row};

    ShipState& ship = model.ship;
    ship.mass = wrap_add(ship.mass, row->mass);
    // This module's mass still counts towards the ship's mass but is not taken from the capacity:
    // 50 units free become 3050.
    if (is_loading_module_one(kind_id, level)) {
        ship.free_capacity = wrap_add(ship.free_capacity, LoadingModuleCapacity);
    } else {
        ship.free_capacity = wrap_sub(ship.free_capacity, row->mass);
    }
    if (compartment == EngineCompartment) {
        add_engine(model, *row, list_row);
    } else {
        add_other(ship, *row);
    }

    // Run once the new part is in the totals; any earlier, the results would describe the ship
    // without it.
    calc_combat_speeds(model);
    ship.free_slots[compartment - 1] = wrap_sub(ship.free_slots[compartment - 1], 1);
    calc_static(model);
    return true;
}

// A level 2 sail over three boostable engines boosts the first two and leaves the third plain.
// Those engines added their plain contribution when they were fitted, so only the boost is added
// here. The walk ends at the first empty entry.
void mount_sail(ShipModel model, int level) {
    SailState& sail = model.sail;
    sail.sail_level = level;
    sail.boosts_left = level;
    const int first = first_entry_of(EngineCompartment);
    for (int i = first; i < first + EntriesPerCompartment && sail.boosts_left > 0; ++i) {
        const FittedComponent& e = model.fitted.entries[i];
        if (e.kind_id == -1) {
            break;
        }
        // Engines a sail cannot boost, and the sail's own entry, are passed over without using up
        // a boost.
        if (!sail_boosts(e.kind_id)) {
            continue;
        }
        std::int32_t* place = free_boost_place(sail);
        if (!place) {
            break;
        }
        // The boost and its place are used even when the catalogue has no row for the engine; only
        // the added power is then left out.
        --sail.boosts_left;
        *place = e.list_row;
        if (const ComponentLevelRow* row = get_level_row(model.catalogue, e.kind_id, e.level)) {
            boost_engine(model.ship, *row);
        }
    }
}

// The plain contribution goes in before the boost is considered, so false after that point still
// means a counted engine. With no catalogue row, false means nothing was added.
bool boost_new_engine(ShipModel model, int kind_id, int level, int list_row) {
    const ComponentLevelRow* row = get_level_row(model.catalogue, kind_id, level);
    if (!row) {
        return false;
    }
    ShipState& ship = model.ship;
    add_contribution(ship, engine_contribution(ship, *row));
    // A boost needs both a remaining count and a free place; the engine's list row is stored there
    // to mark which engine holds it.
    std::int32_t* place = model.sail.boosts_left > 0 ? free_boost_place(model.sail) : nullptr;
    if (!place) {
        return false;
    }
    --model.sail.boosts_left;
    *place = list_row;
    boost_engine(ship, *row);
    return true;
}

} // namespace kvz
