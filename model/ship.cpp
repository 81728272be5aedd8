/*
 * Prepares the ship's records and resets them when a hull is chosen. select_hull writes through
 * the references in a ShipModel, so it acts alike on a Model's own records and on a preview's
 * copies. Its steps depend on their order: the reset wipes the old totals, the catalogue lookups
 * fill in the bare hull, and the race bonus then scales the values just read.
 */
#include "model/ship.h"

#include "model/int32.h"
#include "model/model.h"

namespace kvz {

ShipModel::ShipModel(Model& model)
    : catalogue(model.catalogue), ship(model.ship), fitted(model.fitted), sail(model.sail) {}

ShipState initial_ship_state() {
    ShipState ship{};
    ship.hull_max_level = 1;
    return ship;
}

FittedComponent free_entry() {
    return {-1, -1, -1};
}

SailState no_sail() {
    SailState sail{};
    sail.sail_level = -1;
    sail.boosts_left = -1;
    sail.boosted_rows.fill(-1);
    return sail;
}

int used_entries(const FittedList& fitted, CompartmentKind compartment) {
    const int first = first_entry_of(compartment);
    int count = 0;
    // The bound is tested first, so a full compartment does not run on into the next one or past
    // the array. With entries 20 and 21 used and 22 free, compartment 2 gives 2.
    while (count < EntriesPerCompartment && fitted.entries[first + count].kind_id != -1) {
        ++count;
    }
    return count;
}

CompartmentKind compartment_of(int kind_id) {
    if (kind_id >= 11 && kind_id <= 19) {
        return EngineCompartment;
    }
    if (kind_id >= 21 && kind_id <= 39) {
        return WeaponCompartment;
    }
    if (kind_id >= 41 && kind_id <= 49) {
        return ArmourCompartment;
    }
    if (kind_id >= 51 && kind_id <= 79) {
        return NodeCompartment;
    }
    return 0;
}

// The view is passed by value but holds references, so the caller's records are the ones emptied.
void clear_fittings(ShipModel model) {
    model.fitted.entries.fill(free_entry());
    model.sail = no_sail();
}

void select_hull(ShipModel model, Race race, int kb_level, int hull_class, int hull_level) {
    ShipState& ship = model.ship;
    // The free places and the cabins are overwritten from the hull tables below; the commander's
    // settings belong to the project, not to the hull.
    ShipState reset = initial_ship_state();
    // If the catalogue lacks the class or the level, the lookups below are skipped and these old
    // values stay.
    reset.free_slots = ship.free_slots;
    reset.cabins = ship.cabins;
    reset.speed_percent = ship.speed_percent;
    reset.economy_percent = ship.economy_percent;
    ship = reset;

    clear_fittings(model);

    ship.race = race;
    ship.kb_level = kb_level;
    ship.hull_class = hull_class;
    ship.hull_level = hull_level;

    if (const HullClass* cls = find_hull_class(model.catalogue, hull_class)) {
        ship.hull_max_level = cls->max_level;
        ship.free_slots = {cls->engine_slots, cls->weapon_slots, cls->armour_slots,
                           cls->node_slots};
    }
    if (const HullLevelRow* row = find_hull_level(model.catalogue, hull_class, hull_level)) {
        ship.mass = row->mass;
        ship.free_capacity = row->capacity;
        ship.cargo_space_left = row->capacity;
        ship.survivability = row->survivability;
        ship.cabins = row->cabins == -1 ? 0 : row->cabins;
    }

    if (kb_level != 0) {
        switch (race) {
        case Race::Plasmoids: // hull survivability +3 % per level
            // Multiplying before dividing keeps the fraction until the end: level 2 turns 155 into
            // 106 * 155 / 100 = 164.
            ship.survivability =
                wrap_mul(wrap_add(wrap_mul(kb_level, 3), 100), ship.survivability) / 100;
            break;
        case Race::Silicoids: // hull capacity +5 % per level; cargo_space_left follows later
            ship.free_capacity =
                wrap_mul(wrap_add(wrap_mul(kb_level, 5), 100), ship.free_capacity) / 100;
            break;
        case Race::Insectoids: // hull mass -1/20 per level, the twentieth truncated first
            // At level 2 a mass of 119 loses 2 * 5 and becomes 109.
            ship.mass = wrap_sub(ship.mass, wrap_mul(kb_level, ship.mass / 20));
            break;
        case Race::Humanoids: // engine power, applied as engines are fitted
            break;
        }
    }
}

void take_snapshot(const Model& model, ShipState& out) {
    // The whole-record assignment below would overwrite out's two settings, so they are held here
    // and put back.
    std::int32_t speed = out.speed_percent;
    std::int32_t economy = out.economy_percent;
    out = model.ship;
    out.speed_percent = speed;
    out.economy_percent = economy;
}

} // namespace kvz
