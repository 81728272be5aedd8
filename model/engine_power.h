#pragma once

// What one engine adds to the ship's power and Helium-3 use per travel mode. Fitting adds these
// amounts and removal takes the same amounts back, so that a ship returns to its totals exactly.
//
// The Humanoids design bureau raises engine power by 3 % per level; the bonus is applied as an
// engine is fitted or removed, with the ship's current race and level (changing either empties
// the ship first). A jet or ion engine boosted by the electromagnetic sail counts ten times its
// power and one and a half times its Helium-3 use in the system and interstar modes.

#include "model/catalogue.h"
#include "model/ship.h"

#include <array>
#include <cstdint>

namespace kvz {

inline constexpr int JetEngine = 11;
inline constexpr int IonEngine = 12;
inline constexpr int HyperEngine = 13;
inline constexpr int GalacticHyperEngine = 14;
inline constexpr int Sail = 15;
inline constexpr int PhotonEngine = 16;
inline constexpr int GravityEngine = 17;
inline constexpr int LoadingModule = 51;  // "ПРМ": at level 1 it adds capacity
inline constexpr int LivingQuarters = 63; // "Жилой отсек": cabins at levels 2 and 8
inline constexpr int LoadingModuleCapacity = 3000;

// Jet and ion engines are the ones a sail can boost.
constexpr bool sail_boosts(int kind_id) {
    return kind_id == JetEngine || kind_id == IonEngine;
}

constexpr bool is_loading_module_one(int kind_id, int level) {
    return kind_id == LoadingModule && level == 1;
}

// Cabins the living quarters add at the given level.
constexpr std::int32_t quarters_cabins(int level) {
    return level == 2 ? 5 : level == 8 ? 35 : 0;
}

// The sail state holds -1 everywhere while no sail is mounted.
inline bool sail_mounted(const SailState& sail) {
    return sail.sail_level != -1;
}

// The first free place of boosted_rows, or null when all five are taken.
inline std::int32_t* free_boost_place(SailState& sail) {
    for (std::int32_t& place : sail.boosted_rows) {
        if (place == -1) {
            return &place;
        }
    }
    return nullptr;
}

// The power of a boosted engine: ten times P with the bonus, the factor 10 taken before the
// division by 100.
std::int32_t boosted_power(const ShipState& ship, std::int32_t power);
// The Helium-3 use of a boosted engine: (h / 2) * 3, the halving truncated first.
std::int32_t boosted_helium(std::int32_t helium_use);

// The photon engine's system power before truncation: 1.5 * (P / 100) * k, with k the bonus
// factor (level * 3 + 100) / 100 for Humanoids and 1 otherwise.
double photon_system_power(const ShipState& ship, std::int32_t power);

struct EngineContribution {
    std::array<std::int32_t, TravelModeCount> power{};
    std::array<std::int32_t, TravelModeCount> helium_use{};
};

// The unboosted contribution of an engine of the given row; zero for kinds that are no engine.
// The photon engine's system power is the truncated photon_system_power.
EngineContribution engine_contribution(const ShipState& ship, const ComponentLevelRow& row);

void add_contribution(ShipState& ship, const EngineContribution& c);
void take_contribution(ShipState& ship, const EngineContribution& c);

// Switches a fitted jet or ion engine between its plain and its boosted contribution.
void boost_engine(ShipState& ship, const ComponentLevelRow& row);
void unboost_engine(ShipState& ship, const ComponentLevelRow& row);

} // namespace kvz
