/*
 * Works out what one engine adds to the ship's power and Helium-3 totals in each travel mode, then
 * applies or reverses it. engine_contribution only computes the plain amounts; add_contribution
 * and take_contribution move them into and out of the totals. boost_engine and unboost_engine
 * shift the totals by the difference between plain and boosted, so the engine must already be
 * counted. Nothing is remembered per engine: removal recomputes the amounts, which match only
 * while race, level and row are unchanged.
 */
#include "model/engine_power.h"

#include "model/int32.h"

namespace kvz {
namespace {

bool humanoid_bonus(const ShipState& ship) {
    return ship.race == Race::Humanoids && ship.kb_level > 0;
}

// (level * 3 + 100): the Humanoids power in per cent.
std::int32_t bonus_percent(const ShipState& ship) {
    return wrap_add(wrap_mul(ship.kb_level, 3), 100);
}

// The gravity engine's interstar power: five per cent of P, the hundredth truncated first.
std::int32_t gravity_interstar_power(const ShipState& ship, std::int32_t power) {
    const std::int32_t hundredths = power / 100;
    if (humanoid_bonus(ship)) {
        // At level 5, P = 1250 gives 12 * 115 * 5 / 100 = 69; without the bonus it is 5 * 12 = 60.
        // A P below 100 gives 0.
        return wrap_mul(wrap_mul(hundredths, bonus_percent(ship)), 5) / 100;
    }
    return wrap_mul(5, hundredths);
}

// Boosting changes the system and interstar modes only, by the same amounts in both.
void shift_slow_modes(ShipState& ship, std::int32_t power, std::int32_t helium_use) {
    for (int m : {SystemMode, InterstarMode}) {
        ship.power[m] = wrap_add(ship.power[m], power);
        ship.helium_use[m] = wrap_add(ship.helium_use[m], helium_use);
    }
}

// Power P with the Humanoids bonus: (level * 3 + 100) * P / 100, or P for other races.
std::int32_t bonus_power(const ShipState& ship, std::int32_t power) {
    if (!humanoid_bonus(ship)) {
        return power;
    }
    return wrap_mul(bonus_percent(ship), power) / 100;
}

} // namespace

std::int32_t boosted_power(const ShipState& ship, std::int32_t power) {
    if (!humanoid_bonus(ship)) {
        return wrap_mul(10, power);
    }
    // Not ten times bonus_power: at level 5, P = 255 gives 293250 / 100 = 2932, while bonus_power
    // truncates to 293 first.
    return wrap_mul(wrap_mul(bonus_percent(ship), power), 10) / 100;
}

std::int32_t boosted_helium(std::int32_t helium_use) {
    // An odd use loses its half before the tripling: 7 gives 3 * 3 = 9.
    return wrap_mul(helium_use / 2, 3);
}

double photon_system_power(const ShipState& ship, std::int32_t power) {
    const double k = humanoid_bonus(ship) ? bonus_percent(ship) * 0.01 : 1.0;
    // The division is on integers, so P = 250 counts as 2 and gives 3.0 without the bonus.
    return 1.5 * (power / 100) * k;
}

EngineContribution engine_contribution(const ShipState& ship, const ComponentLevelRow& row) {
    const std::int32_t p = row.power;
    const std::int32_t h = row.helium_use;
    EngineContribution c;
    switch (row.kind_id) {
    case JetEngine:
    case IonEngine:
    case Sail:
        c.power = {bonus_power(ship, p), bonus_power(ship, p), 0};
        c.helium_use = {h, h, 0};
        break;
    case HyperEngine:
    case GalacticHyperEngine: // a token unit in the slow modes, the real drive in hyper
        c.power = {1, 1, bonus_power(ship, p)};
        c.helium_use = {1, 1, h};
        break;
    case PhotonEngine: // mostly interstar
        c.power = {trunc_to_int32(photon_system_power(ship, p)), bonus_power(ship, p), 0};
        // The system share drops the remainder before doubling: h = 250 gives 2 * 2 = 4.
        c.helium_use = {wrap_mul(2, h / 100), h, 0};
        break;
    case GravityEngine: // mostly system
        c.power = {bonus_power(ship, p), gravity_interstar_power(ship, p), 0};
        c.helium_use = {h, wrap_mul(5, h / 100), 0};
        break;
    default:
        break;
    }
    return c;
}

void add_contribution(ShipState& ship, const EngineContribution& c) {
    for (int m = 0; m < TravelModeCount; ++m) {
        ship.power[m] = wrap_add(ship.power[m], c.power[m]);
        ship.helium_use[m] = wrap_add(ship.helium_use[m], c.helium_use[m]);
    }
}

// Undoes add_contribution only when c was computed from the same row, race and level.
void take_contribution(ShipState& ship, const EngineContribution& c) {
    for (int m = 0; m < TravelModeCount; ++m) {
        ship.power[m] = wrap_sub(ship.power[m], c.power[m]);
        ship.helium_use[m] = wrap_sub(ship.helium_use[m], c.helium_use[m]);
    }
}

// Without the bonus, P = 100 and h = 40 add 1000 - 100 = 900 power and 60 - 40 = 20 Helium-3 in
// both slow modes.
void boost_engine(ShipState& ship, const ComponentLevelRow& row) {
    shift_slow_modes(ship, wrap_sub(boosted_power(ship, row.power), bonus_power(ship, row.power)),
                     wrap_sub(boosted_helium(row.helium_use), row.helium_use));
}

// The operands of boost_engine swapped, so the same differences come off again; the engine must be
// boosted at this point.
void unboost_engine(ShipState& ship, const ComponentLevelRow& row) {
    shift_slow_modes(ship, wrap_sub(bonus_power(ship, row.power), boosted_power(ship, row.power)),
                     wrap_sub(row.helium_use, boosted_helium(row.helium_use)));
}

} // namespace kvz
