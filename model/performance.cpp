/*
 * Computes speeds and Helium-3 use from the integer mass, power and capacity totals and stores
 * them in the ship. The totals must be final before a call, which is why remove_component
 * recalculates last. calc_combat_speeds and calc_static cover the empty and the full hold; the
 * values for the actual cargo stay as they were until calc_dynamic runs.
 */
#include "model/performance.h"

#include "model/int32.h"
#include "model/model.h"

namespace kvz {
namespace {

// Converting before dividing keeps the fraction: 7 and 2 give 3.5, not 3.
double quotient(std::int32_t numerator, std::int32_t denominator) {
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

// A hull class the catalogue lacks gives factor 0, and so a combat speed of 0 for an ordinary
// mass.
std::int32_t combat_speed_factor(const ShipModel& model) {
    const HullClass* cls = find_hull_class(model.catalogue, model.ship.hull_class);
    return cls ? cls->combat_speed_factor : 0;
}

// f * system power / (loaded mass * 2)
double combat_speed(std::int32_t factor, std::int32_t system_power, std::int32_t loaded_mass) {
    // Factor 100, power 40 and mass 500 give 4000 / 1000 = 4.
    return quotient(wrap_mul(factor, system_power), wrap_mul(loaded_mass, 2));
}

// A wrapped product can make the quotient negative; that is stored as 0.
double not_negative(double speed) {
    return speed < 0 ? 0 : speed;
}

} // namespace

void calc_combat_speeds(ShipModel model) {
    ShipState& ship = model.ship;
    // Power 19 gives 0 for both speeds, while 20 is already calculated.
    if (ship.power[SystemMode] < CombatThreshold) {
        ship.combat_speed_empty = 0;
        ship.combat_speed_full = 0;
        return;
    }
    const std::int32_t factor = combat_speed_factor(model);
    const std::int32_t power = ship.power[SystemMode];
    ship.combat_speed_empty = not_negative(combat_speed(factor, power, ship.mass));
    ship.combat_speed_full =
        not_negative(combat_speed(factor, power, wrap_add(ship.mass, ship.free_capacity)));
}

// With power 100, rate 20, mass 500 and free capacity 300, thrust is 4000. Speed is 4000 / 500 = 8
// empty and 4000 / 800 = 5 full; use is 10000 * 0.000025 = 0.25 empty and 0.4 full.
void calc_static(ShipModel model) {
    ShipState& ship = model.ship;
    std::int32_t full_mass = wrap_add(ship.mass, ship.free_capacity);
    for (int m = 0; m < TravelModeCount; ++m) {
        std::int32_t thrust = wrap_mul(ship.power[m], SpeedFactor);
        ship.speed_empty[m] = quotient(thrust, ship.mass);
        ship.fuel_empty[m] = wrap_mul(ship.helium_use[m], ship.mass) * HeliumFactor;
        ship.speed_full[m] = quotient(thrust, full_mass);
        ship.fuel_full[m] = wrap_mul(full_mass, ship.helium_use[m]) * HeliumFactor;
    }
}

// The setting adds per cent of the base speed: 8 at 50 becomes 12.
double dynamic_speed(std::int32_t power, std::int32_t loaded_mass, std::int32_t speed_percent) {
    const double speed = quotient(wrap_mul(power, SpeedFactor), loaded_mass);
    return speed + (0.01 * speed) * speed_percent;
}

// The setting takes per cent off: 0.4 at 30 becomes 0.28, and the maximum of 90 leaves a tenth.
double dynamic_fuel(std::int32_t helium_use, std::int32_t loaded_mass,
                    std::int32_t economy_percent) {
    const double fuel = wrap_mul(loaded_mass, helium_use) * HeliumFactor;
    return fuel - (0.01 * fuel) * economy_percent;
}

double dynamic_combat_speed(std::int32_t factor, std::int32_t system_power,
                            std::int32_t loaded_mass, std::int32_t speed_percent) {
    if (system_power < CombatThreshold) {
        return 0;
    }
    const double speed = combat_speed(factor, system_power, loaded_mass);
    return not_negative(speed + (0.01 * speed) * speed_percent);
}

void calc_dynamic(ShipModel model, int cargo_load, int speed_percent, int economy_percent) {
    ShipState& ship = model.ship;
    // With -1 the stored cargo stays, but the space left is still recomputed because free_capacity
    // may have changed.
    if (cargo_load != -1) {
        ship.cargo_load = cargo_load;
    }
    ship.cargo_space_left = wrap_sub(ship.free_capacity, ship.cargo_load);
    if (speed_percent != -1) {
        ship.speed_percent = speed_percent;
    }
    if (economy_percent != -1) {
        ship.economy_percent = economy_percent;
    }

    // From here the stored fields are used, not the arguments, so a call with three -1 values
    // refreshes everything after a change of fitting.
    const std::int32_t loaded_mass = wrap_add(ship.mass, ship.cargo_load);
    for (int m = 0; m < TravelModeCount; ++m) {
        ship.speed_dynamic[m] = dynamic_speed(ship.power[m], loaded_mass, ship.speed_percent);
        ship.fuel_dynamic[m] = dynamic_fuel(ship.helium_use[m], loaded_mass, ship.economy_percent);
    }
    ship.combat_speed = dynamic_combat_speed(combat_speed_factor(model), ship.power[SystemMode],
                                             loaded_mass, ship.speed_percent);
}

} // namespace kvz
