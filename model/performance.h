#pragma once

// Speeds and Helium-3 use derived from the ship's integer totals. Every quotient is a double
// division of two integers formed first in 32-bit arithmetic (products before divisions); the
// per-cent settings adjust the stored double.

#include "model/ship.h"

#include <cstdint>

namespace kvz {

inline constexpr int SpeedFactor = 40;           // speed = power * 40 / loaded mass
inline constexpr double HeliumFactor = 0.000025; // use = loaded mass * rate * 0.000025
inline constexpr int CombatThreshold = 20;       // no combat speed below 20 system power
inline constexpr int MaxSpeedSetting = 150;
inline constexpr int SpeedSettingStep = 5;
inline constexpr int MaxEconomySetting = 90;
inline constexpr int EconomySettingStep = 3;

// Combat speeds with an empty and a full hold.
void calc_combat_speeds(ShipModel model);
// Speeds and Helium-3 use per travel mode with an empty and a full hold.
void calc_static(ShipModel model);

// The dynamic values of one travel mode and the combat speed, from the ship's integer totals,
// the loaded mass (mass plus cargo) and the commander's settings. calc_dynamic stores these; the
// auto-fitter computes them for designs it has not fitted.
double dynamic_speed(std::int32_t power, std::int32_t loaded_mass, std::int32_t speed_percent);
double dynamic_fuel(std::int32_t helium_use, std::int32_t loaded_mass,
                    std::int32_t economy_percent);
// 0 below the combat threshold of system power; factor is the hull class's combat speed factor.
double dynamic_combat_speed(std::int32_t factor, std::int32_t system_power,
                            std::int32_t loaded_mass, std::int32_t speed_percent);
// Stores each argument that is not -1, then recomputes cargo_space_left and the values that
// depend on the cargo and the commander's settings.
void calc_dynamic(ShipModel model, int cargo_load, int speed_percent, int economy_percent);

} // namespace kvz
