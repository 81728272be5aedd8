/*
 * Checks the speed and fuel formulas of a ship against figures worked out by hand. The fixture
 * selects a small hull, and the tests write totals such as mass and power straight into the ship
 * instead of fitting components. calc_combat_speeds and calc_static then derive the values for an
 * empty and a full hold, and calc_dynamic those for a given cargo, speed and economy setting.
 * Results are stored in the same ShipState as the inputs, so a test that compares two calculations
 * copies the first result before running the second.
 */
#include "model/model.h"
#include "model/performance.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kvz {
namespace {

// The fixture gives a test its own model with a freshly selected hull, so totals overwritten by
// one test do not reach the next.
class PerformanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        init_catalogue(model);
        select_hull(model, Race::Humanoids, 0, 0, 1);
    }
    // The level-1 transport with one level-1 jet engine (power 20, Helium-3 use 8, mass 15).
    void fit_one_jet() {
        // The bare hull has mass 60 and free capacity 1200; the jet's mass of 15 moves from one to
        // the other. The derived values are calculated last because they read these totals.
        ship.mass = 75;
        ship.free_capacity = 1185;
        ship.power = {20, 20, 0};
        ship.helium_use = {8, 8, 0};
        calc_combat_speeds(model);
        calc_static(model);
    }
    Model model;
    // A reference into model, so model must be declared before it. It stays valid when select_hull
    // rewrites the ship in place.
    ShipState& ship = model.ship;
};

TEST_F(PerformanceTest, WorkedExampleStaticAndCombat) {
    fit_one_jet();
    // Speed is power * 40 / mass, here 20 * 40 / 75. Hyper power is 0, so the hyper speed is
    // exactly 0.
    EXPECT_DOUBLE_EQ(ship.speed_empty[SystemMode], 800.0 / 75);
    EXPECT_DOUBLE_EQ(ship.speed_empty[InterstarMode], 800.0 / 75);
    EXPECT_EQ(ship.speed_empty[HyperMode], 0.0);
    EXPECT_NEAR(ship.speed_empty[SystemMode], 10.66666667, 1e-8);
    // Fuel is helium use * mass * 0.000025; the 600 is 8 * 75.
    EXPECT_DOUBLE_EQ(ship.fuel_empty[SystemMode], 600 * 0.000025);
    EXPECT_NEAR(ship.fuel_empty[SystemMode], 0.015, 1e-15);
    // A full hold adds the whole free capacity to the mass: 75 + 1185 = 1260, giving 800 / 1260
    // for speed and 8 * 1260 * 0.000025 = 0.252 for fuel.
    EXPECT_NEAR(ship.speed_full[SystemMode], 0.6349206349, 1e-10);
    EXPECT_NEAR(ship.fuel_full[SystemMode], 0.252, 1e-15);
    EXPECT_EQ(ship.fuel_full[HyperMode], 0.0);
    // Combat speed is system power * hull factor / (2 * mass). The transport's factor is 2, hence
    // 40 / 150 empty and 40 / 2520 full.
    EXPECT_EQ(ship.combat_speed_empty, 40.0 / 150);
    EXPECT_NEAR(ship.combat_speed_full, 0.01587301587, 1e-11);
    EXPECT_EQ(ship.combat_speed_full, 40.0 / 2520);
}

TEST_F(PerformanceTest, WorkedExampleDynamic) {
    fit_one_jet();
    calc_dynamic(model, 100, 10, 30);
    EXPECT_EQ(ship.cargo_load, 100);
    EXPECT_EQ(ship.cargo_space_left, 1085);
    EXPECT_EQ(ship.speed_percent, 10);
    EXPECT_EQ(ship.economy_percent, 30);
    // With 100 loaded the mass is 175, and speed setting 10 adds a tenth: 800 / 175 * 1.1 =
    // 5.02857.
    EXPECT_NEAR(ship.speed_dynamic[SystemMode], 5.028571429, 1e-9);
    // Economy 30 takes 30 percent off the fuel: 8 * 175 * 0.000025 = 0.035, times 0.7. The speed
    // setting does not enter here.
    EXPECT_NEAR(ship.fuel_dynamic[SystemMode], 0.0245, 1e-15);
    // Combat speed follows the speed setting too: 40 / 350 * 1.1.
    EXPECT_NEAR(ship.combat_speed, 0.1257142857, 1e-10);
    EXPECT_EQ(ship.speed_dynamic[HyperMode], 0.0);
}

TEST_F(PerformanceTest, DynamicWithMinusOnesKeepsTheInputs) {
    fit_one_jet();
    calc_dynamic(model, 100, 10, 30);
    // A real copy, although ship is a reference; without it the comparisons below would compare
    // the ship with itself.
    ShipState before = ship;
    // Free capacity feeds the space left, 1000 - 100 = 900, but not the dynamic speed, which uses
    // mass plus cargo and so must stay the same.
    ship.free_capacity = 1000;
    calc_dynamic(model, -1, -1, -1);
    EXPECT_EQ(ship.cargo_load, 100);
    EXPECT_EQ(ship.speed_percent, 10);
    EXPECT_EQ(ship.economy_percent, 30);
    EXPECT_EQ(ship.cargo_space_left, 900) << "recomputed even when cargo is -1";
    EXPECT_EQ(ship.speed_dynamic, before.speed_dynamic);
    EXPECT_EQ(ship.speed_empty, before.speed_empty) << "static values untouched";
    EXPECT_EQ(ship.combat_speed_empty, before.combat_speed_empty);
}

TEST_F(PerformanceTest, SettingsAtTheirLimits) {
    fit_one_jet();
    calc_dynamic(model, 0, 0, 0);
    const auto plain_speed = ship.speed_dynamic;
    const auto plain_fuel = ship.fuel_dynamic;
    const double plain_combat = ship.combat_speed;
    // Cargo -1 keeps the empty hold, so the two settings are the sole difference from the plain
    // figures: factor 2.5 for speed and 1 - 90 / 100 = 0.1 for fuel.
    calc_dynamic(model, -1, 150, 90);
    for (int m = 0; m < TravelModeCount; ++m) {
        EXPECT_DOUBLE_EQ(ship.speed_dynamic[m], 2.5 * plain_speed[m]);
        EXPECT_DOUBLE_EQ(ship.speed_dynamic[m], 2.5 * ship.speed_empty[m]);
        EXPECT_NEAR(ship.fuel_dynamic[m], 0.1 * plain_fuel[m], 1e-18);
    }
    EXPECT_DOUBLE_EQ(ship.combat_speed, 2.5 * plain_combat);
}

TEST_F(PerformanceTest, FullCargoMatchesTheFullHold) {
    fit_one_jet();
    // Both settings at 0 and cargo 1185 give the same total mass, 1260, as the full hold. The
    // comparison is exact, so neutral settings must not introduce rounding.
    calc_dynamic(model, ship.free_capacity, 0, 0);
    for (int m = 0; m < TravelModeCount; ++m) {
        EXPECT_EQ(ship.speed_dynamic[m], ship.speed_full[m]);
        EXPECT_EQ(ship.fuel_dynamic[m], ship.fuel_full[m]);
    }
    EXPECT_EQ(ship.cargo_space_left, 0);
}

TEST_F(PerformanceTest, CombatSpeedNeedsTwentySystemPower) {
    struct Case {
        int system_power;
        bool moving;
    };
    for (Case c : {Case{19, false}, Case{20, true}, Case{0, false}}) {
        // The other two modes get plenty of power to show that they do not count towards the
        // threshold of 20.
        ship.power = {c.system_power, 5000, 5000};
        calc_combat_speeds(model);
        calc_dynamic(model, 0, 0, 0);
        EXPECT_EQ(ship.combat_speed_empty > 0, c.moving) << c.system_power;
        EXPECT_EQ(ship.combat_speed_full > 0, c.moving) << c.system_power;
        EXPECT_EQ(ship.combat_speed > 0, c.moving) << c.system_power;
    }
}

TEST_F(PerformanceTest, ShipWithoutEnginesStandsStill) {
    calc_combat_speeds(model);
    calc_static(model);
    // Extreme settings still multiply a zero, so neither speed nor fuel may appear without
    // engines.
    calc_dynamic(model, 500, 150, 90);
    for (int m = 0; m < TravelModeCount; ++m) {
        EXPECT_EQ(ship.speed_empty[m], 0.0);
        EXPECT_EQ(ship.speed_full[m], 0.0);
        EXPECT_EQ(ship.fuel_empty[m], 0.0);
        EXPECT_EQ(ship.fuel_full[m], 0.0);
        EXPECT_EQ(ship.speed_dynamic[m], 0.0);
        EXPECT_EQ(ship.fuel_dynamic[m], 0.0);
    }
    EXPECT_EQ(ship.combat_speed, 0.0);
}

TEST_F(PerformanceTest, CombatSpeedUsesTheHullFactor) {
    select_hull(model, Race::Humanoids, 0, 2, 1); // fighter, factor 4, mass 30
    ship.power = {100, 100, 0};
    calc_combat_speeds(model);
    // 100 * 4 over twice the mass: 2 * 30 empty and 2 * (30 + 150) full, the fighter's free
    // capacity being 150.
    EXPECT_EQ(ship.combat_speed_empty, 400.0 / 60);
    EXPECT_EQ(ship.combat_speed_full, 400.0 / 360);
}

TEST_F(PerformanceTest, DamagedTotalsWrapAndNeverTrap) {
    // Totals from a damaged library file: the products wrap as 32-bit arithmetic does and a zero
    // mass gives a non-finite double, never undefined behaviour.
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    ship.mass = big;
    ship.free_capacity = big;
    ship.power = {big, big, std::numeric_limits<std::int32_t>::min()};
    ship.helium_use = {big, -big, big};
    // The wrapped results have no expected values here; what matters is that the calculations run
    // to the end with overflowing mass, cargo and settings.
    calc_combat_speeds(model);
    calc_static(model);
    calc_dynamic(model, big, big, big);
    ship.mass = 0;
    ship.power = {100, 0, 0};
    calc_static(model);
    calc_dynamic(model, 0, 0, 0);
    // After the division by zero mass, positive power gives infinity and zero power gives NaN,
    // which is why the two modes are checked differently.
    EXPECT_TRUE(std::isinf(ship.speed_empty[SystemMode]));
    EXPECT_TRUE(std::isnan(ship.speed_empty[InterstarMode]));
}

} // namespace
} // namespace kvz
