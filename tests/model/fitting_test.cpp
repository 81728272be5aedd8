/*
 * Checks which components a hull accepts and what they add to the ship's values. The fixture fills
 * the catalogue and selects a small hull, then the tests ask check_fit for an answer alone or call
 * fit_next to mount the component too, and compare the ship with numbers worked out by hand.
 * Engines and the sail get the most cases, because a sail boosts some engines and the totals must
 * come out the same in whichever order they are mounted. The tests share no state: each has its
 * own model, and selecting a hull again starts an empty ship.
 */
#include "model/fitting.h"
#include "model/model.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "tests/model/ship_checks.h"

namespace kvz {
namespace {

using Triple = std::array<std::int32_t, 3>;

// Adds mode by mode; a Triple holds one value for each of the three travel modes.
Triple plus(const Triple& a, const Triple& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

constexpr int Transport = 0;
constexpr int Battleship = 4;

class FittingTest : public ::testing::Test {
protected:
    // The catalogue comes first, since selecting a hull and fitting components both rest on its
    // data. Tests that need another hull select it over this one.
    void SetUp() override {
        init_catalogue(model);
        select_hull(model, Race::Humanoids, 0, Transport, 1);
    }
    Model model;
    // Refers into the model, so it shows each change at once. Tests that need the earlier values
    // take a copy of the ship.
    ShipState& ship = model.ship;
};

struct RuleCase {
    std::string name;
    int hull_class, hull_level;
    // As -1 means no override, a case cannot test a capacity of -1; the damaged one uses
    // INT32_MIN.
    int free_capacity; // -1: the hull's own
    int kind_id, level;
    FitCheck expected;
};

// Makes googletest print the case's name instead of the bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.name;
}

class FitRules : public FittingTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(FitRules, GiveTheFirstRuleThatRefuses) {
    const RuleCase& c = GetParam();
    select_hull(model, Race::Humanoids, 0, c.hull_class, c.hull_level);
    // Set after the hull is selected, because selecting a hull sets the capacity itself.
    if (c.free_capacity != -1) {
        ship.free_capacity = c.free_capacity;
    }
    // A level gap of 6 passes and 7 is refused in both directions: on a level-10 hull, levels 4
    // and 16 fit, 3 and 17 do not. The mass must be less than the capacity: a jet of mass 15 is
    // refused at 15 and passes at 16. With INT32_MIN, subtracting the mass first would wrap to a
    // large positive number and let the jet pass.
    EXPECT_EQ(check_fit(model, c.kind_id, c.level), c.expected);
}

// Jet level 1 has mass 15, the level-1 loading module 500, the level-10 one 775.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitRules,
    ::testing::Values(
        RuleCase{"gap_of_6_below_passes", Transport, 10, -1, 11, 4, FitCheck::FitOk},
        RuleCase{"gap_of_6_above_passes", Transport, 10, -1, 11, 16, FitCheck::FitOk},
        RuleCase{"gap_of_7_below_refused", Transport, 10, -1, 11, 3, FitCheck::FitLevelGap},
        RuleCase{"gap_of_7_above_refused", Transport, 10, -1, 11, 17, FitCheck::FitLevelGap},
        RuleCase{"weapon_gap_refused", Transport, 10, -1, 22, 17, FitCheck::FitLevelGap},
        RuleCase{"armour_gap_refused", Transport, 10, -1, 41, 3, FitCheck::FitLevelGap},
        RuleCase{"extra_node_has_no_gap_rule", Transport, 10, -1, 54, 1, FitCheck::FitOk},
        RuleCase{"extra_node_far_above_passes", Transport, 1, -1, 54, 16, FitCheck::FitOk},
        RuleCase{"capacity_equal_to_mass_refused", Transport, 1, 15, 11, 1,
                 FitCheck::FitNoCapacity},
        RuleCase{"one_unit_left_passes", Transport, 1, 16, 11, 1, FitCheck::FitOk},
        RuleCase{"node_within_capacity_passes", Transport, 1, 100, 54, 16, FitCheck::FitOk},
        RuleCase{"node_mass_over_capacity_refused", Transport, 1, 20, 53, 1,
                 FitCheck::FitNoCapacity},
        RuleCase{"gap_wins_over_capacity", Transport, 10, 1, 11, 17, FitCheck::FitLevelGap},
        RuleCase{"loading_module_one_needs_no_capacity", Transport, 1, 400, 51, 1, FitCheck::FitOk},
        RuleCase{"loading_module_one_on_zero_capacity", Transport, 1, 0, 51, 1, FitCheck::FitOk},
        RuleCase{"loading_module_ten_needs_capacity", Transport, 1, 775, 51, 10,
                 FitCheck::FitNoCapacity},
        RuleCase{"damaged_capacity_does_not_wrap", Transport, 1, INT32_MIN, 11, 1,
                 FitCheck::FitNoCapacity},
        RuleCase{"ammunition_is_left_to_the_window", Transport, 1, -1, 81, 1, FitCheck::FitOk},
        RuleCase{"group_node_is_left_to_the_window", Transport, 1, -1, 10, 1, FitCheck::FitOk}),
    [](const auto& info) { return info.param.name; });

TEST_F(FittingTest, PlacesAreCountedPerCompartment) {
    // The transport has 4 engine places, 1 weapon place, 2 armour and 3 extra-node places.
    ASSERT_EQ(fit_next(model, 22, 1), FitCheck::FitOk);
    EXPECT_EQ(check_fit(model, 22, 1), FitCheck::FitNoSlot);
    EXPECT_EQ(check_fit(model, 11, 1), FitCheck::FitOk) << "other compartments keep their places";
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(fit_next(model, 54, 1), FitCheck::FitOk);
    }
    // The loading module shares the extra-node places with the radar, so three radars leave none
    // for it.
    EXPECT_EQ(check_fit(model, 54, 1), FitCheck::FitNoSlot);
    EXPECT_EQ(check_fit(model, 51, 1), FitCheck::FitNoSlot)
        << "the loading module needs a place whatever the capacity";
    // In the order engines, weapons, armour, extra nodes: 4, 1, 2, 3 less one weapon and three
    // radars.
    EXPECT_EQ(ship.free_slots, (std::array<std::int32_t, 4>{4, 0, 2, 0}));
}

TEST_F(FittingTest, PlacesWinOverCapacityAndOneSailAtMost) {
    // The hull's own 1200 would not do: after a sail of mass 600 exactly 600 would remain, and the
    // second sail would be refused for capacity before the sail rule was reached.
    ship.free_capacity = 5000;
    ASSERT_EQ(fit_next(model, 15, 1), FitCheck::FitOk);
    EXPECT_EQ(check_fit(model, 15, 1), FitCheck::FitSailMounted);
    // Now both the capacity rule and the one-sail rule refuse, and the capacity must be the one
    // reported.
    ship.free_capacity = 600; // the level-1 sail's mass
    EXPECT_EQ(check_fit(model, 15, 1), FitCheck::FitNoCapacity) << "capacity comes first";
    ship.free_capacity = 5000;
    // Three jets and the sail fill the 4 engine places. A second sail now breaks the places rule
    // and the sail rule together.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(fit_next(model, 11, 1), FitCheck::FitOk);
    }
    EXPECT_EQ(check_fit(model, 15, 1), FitCheck::FitNoSlot) << "places come before the sail";
    EXPECT_EQ(check_fit(model, 11, 1), FitCheck::FitNoSlot);
}

TEST_F(FittingTest, UnknownHullClassHasNoPlaces) {
    // Only the class changes after a valid hull was selected, so the check has to look at the
    // class itself and cope with a number outside the known hulls.
    ship.hull_class = 99; // only a damaged project holds one
    EXPECT_EQ(check_fit(model, 11, 1), FitCheck::FitNoSlot);
}

TEST(FitCheckNames, NameEveryValue) {
    EXPECT_STREQ(fit_check_name(FitCheck::FitOk), "FitOk");
    EXPECT_STREQ(fit_check_name(FitCheck::FitNoCapacity), "FitNoCapacity");
    EXPECT_STREQ(fit_check_name(FitCheck::FitLevelGap), "FitLevelGap");
    EXPECT_STREQ(fit_check_name(FitCheck::FitNoSlot), "FitNoSlot");
    EXPECT_STREQ(fit_check_name(FitCheck::FitSailMounted), "FitSailMounted");
    // A number outside the enumerators still gets a printable name.
    EXPECT_STREQ(fit_check_name(static_cast<FitCheck>(7)), "FitUnknown");
}

TEST_F(FittingTest, RefusesWhatHasNoPlaceInTheModel) {
    // fit_component must leave the model as it was when it returns false, so the whole model is
    // compared with this copy.
    const Model before = model;
    EXPECT_FALSE(fit_component(model, 81, 1, 0)) << "ammunition";
    EXPECT_FALSE(fit_component(model, 20, 1, 0)) << "a group node";
    EXPECT_FALSE(fit_component(model, 18, 1, 0)) << "an engine id without a kind";
    EXPECT_FALSE(fit_component(model, 51, 2, 0)) << "a level the loading module lacks";
    expect_same_records(model, before);

    // The transport has only 3 extra-node places, yet 20 radars go in: fit_component does not
    // apply the hull's places, which are check_fit's concern. Its own limit is the size of the
    // compartment's entry array.
    for (int i = 0; i < EntriesPerCompartment; ++i) {
        ASSERT_TRUE(fit_component(model, 54, 1, i));
    }
    const Model full = model;
    EXPECT_FALSE(fit_component(model, 54, 1, 20)) << "all 20 entries used";
    expect_same_records(model, full);
}

TEST_F(FittingTest, RecordsTheEntryAndRecomputesTheStaticValues) {
    ASSERT_EQ(fit_next(model, 11, 1), FitCheck::FitOk);
    const FittedComponent& e = model.fitted.entries[0];
    EXPECT_EQ(e.kind_id, 11);
    EXPECT_EQ(e.level, 1);
    EXPECT_EQ(e.list_row, 0);
    // The bare hull has mass 60 and free capacity 1200. A jet of mass 15 moves 15 from one to the
    // other, so their sum, the full mass, stays 1260.
    EXPECT_EQ(ship.mass, 75);
    EXPECT_EQ(ship.free_capacity, 1185);
    EXPECT_EQ(ship.power, (Triple{20, 20, 0}));
    EXPECT_EQ(ship.helium_use, (Triple{8, 8, 0}));
    EXPECT_EQ(ship.free_slots, (std::array<std::int32_t, 4>{3, 1, 2, 3}));
    // The empty values divide by the mass 75 and the full ones use 1260. Fuel is 1260 * 8 *
    // 0.000025 = 0.252, and the combat speeds divide by twice the mass: 150 and 2520.
    EXPECT_DOUBLE_EQ(ship.speed_empty[SystemMode], 800.0 / 75);
    EXPECT_DOUBLE_EQ(ship.fuel_full[InterstarMode], 1260 * 8 * 0.000025);
    EXPECT_EQ(ship.combat_speed_empty, 40.0 / 150);
    EXPECT_EQ(ship.combat_speed_full, 40.0 / 2520);
    EXPECT_EQ(ship.speed_dynamic[SystemMode], 0.0) << "dynamic values wait for the redraw";
}

struct OtherCase {
    std::string name;
    int kind_id, level;
    // Differences from the bare hull, so the cases do not depend on the hull's own values.
    int mass, free_capacity, attack, survivability, cabins; // changes
};

void PrintTo(const OtherCase& c, std::ostream* out) {
    *out << c.name;
}

class OtherContribution : public FittingTest, public ::testing::WithParamInterface<OtherCase> {};

TEST_P(OtherContribution, AddsToItsTotals) {
    const OtherCase& c = GetParam();
    const ShipState before = ship;
    ASSERT_EQ(fit_next(model, c.kind_id, c.level), FitCheck::FitOk);
    EXPECT_EQ(ship.mass - before.mass, c.mass);
    EXPECT_EQ(ship.free_capacity - before.free_capacity, c.free_capacity);
    EXPECT_EQ(ship.attack - before.attack, c.attack);
    EXPECT_EQ(ship.survivability - before.survivability, c.survivability);
    EXPECT_EQ(ship.cabins - before.cabins, c.cabins);
    // None of these components is an engine, so power and Helium-3 use must not move.
    EXPECT_EQ(ship.power, before.power);
    EXPECT_EQ(ship.helium_use, before.helium_use);
}

// In all rows but one the free capacity falls by the mass. The level-1 loading module raises it by
// the full 3000 and its own mass of 500 is not taken off, while level 10 costs its 775 like any
// cargo.
INSTANTIATE_TEST_SUITE_P(
    Cases, OtherContribution,
    ::testing::Values(OtherCase{"light_laser", 22, 1, 15, -15, 50, 0, 0},
                      OtherCase{"rocket_launcher_attacks_with_its_ammunition", 27, 1, 120, -120, 0,
                                0, 0},
                      OtherCase{"silicon_steel", 41, 2, 52, -52, 0, 244, 0},
                      OtherCase{"loading_module_one_adds_3000", 51, 1, 500, 3000, 0, 0, 0},
                      OtherCase{"loading_module_ten_is_plain_cargo", 51, 10, 775, -775, 0, 0, 0},
                      OtherCase{"quarters_level_2", 63, 2, 105, -105, 0, 0, 5},
                      OtherCase{"quarters_level_8", 63, 8, 140, -140, 0, 0, 35},
                      OtherCase{"radar", 54, 1, 15, -15, 0, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(FittingTest, LoadingModuleFromNearlyFullCapacity) {
    // Less than the module's mass of 500. The fit must still succeed: the mass becomes 60 + 500 =
    // 560 and the capacity 400 + 3000 = 3400.
    ship.free_capacity = 400;
    ASSERT_EQ(fit_next(model, 51, 1), FitCheck::FitOk);
    EXPECT_EQ(ship.mass, 560);
    EXPECT_EQ(ship.free_capacity, 3400);
}

struct EngineCase {
    std::string name;
    Race race;
    int kb_level;
    int kind_id, level;
    Triple power, helium_use;
    int mass;
};

void PrintTo(const EngineCase& c, std::ostream* out) {
    *out << c.name;
}

// Shared with the boosted cases below. Its select replaces the transport of the fixture, whose
// level 1 would refuse the higher engine levels for their gap.
class EngineContributionTest : public FittingTest,
                               public ::testing::WithParamInterface<EngineCase> {
protected:
    // A battleship of level 6 takes every engine kind at levels 1 to 12.
    void select(const EngineCase& c) { select_hull(model, c.race, c.kb_level, Battleship, 6); }
};

TEST_P(EngineContributionTest, AddsPerTravelMode) {
    const EngineCase& c = GetParam();
    select(c);
    const ShipState before = ship;
    ASSERT_EQ(fit_next(model, c.kind_id, c.level), FitCheck::FitOk);
    // Compared directly, because a bare hull has no power and uses no Helium-3; the mass is a
    // difference, because the hull has its own. The bonus is truncated for each mode: the level-1
    // jet at КБ 8 gives 20 * 124 / 100 = 24, the gravity engine 700 to 868 and 35 to 43.
    EXPECT_EQ(ship.power, c.power);
    EXPECT_EQ(ship.helium_use, c.helium_use);
    EXPECT_EQ(ship.mass - before.mass, c.mass);
    EXPECT_EQ(before.free_capacity - ship.free_capacity, c.mass);
}

// P / 100 and h / 100 are truncated first; the Humanoids bonus is (3 * kb + 100) per cent.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineContributionTest,
    ::testing::Values(
        EngineCase{"jet", Race::Humanoids, 0, 11, 1, {20, 20, 0}, {8, 8, 0}, 15},
        EngineCase{"jet_humanoids_kb8", Race::Humanoids, 8, 11, 1, {24, 24, 0}, {8, 8, 0}, 15},
        EngineCase{
            "jet_plasmoids_kb8_no_bonus", Race::Plasmoids, 8, 11, 4, {34, 34, 0}, {10, 10, 0}, 17},
        EngineCase{
            "ion_humanoids_kb5", Race::Humanoids, 5, 12, 12, {384, 384, 0}, {28, 28, 0}, 119},
        EngineCase{"hyper", Race::Humanoids, 0, 13, 1, {1, 1, 5000}, {1, 1, 40}, 300},
        EngineCase{"hyper_humanoids_kb1", Race::Humanoids, 1, 13, 4, {1, 1, 8898}, {1, 1, 53}, 347},
        EngineCase{"galactic_hyper", Race::Silicoids, 3, 14, 1, {1, 1, 20000}, {1, 1, 30}, 2500},
        EngineCase{"galactic_hyper_humanoids_kb8",
                   Race::Humanoids,
                   8,
                   14,
                   10,
                   {1, 1, 127961},
                   {1, 1, 70},
                   3878},
        EngineCase{"sail_alone", Race::Humanoids, 0, 15, 1, {10, 10, 0}, {2, 2, 0}, 600},
        EngineCase{
            "sail_alone_humanoids_kb8", Race::Humanoids, 8, 15, 4, {21, 21, 0}, {2, 2, 0}, 694},
        EngineCase{"photon", Race::Humanoids, 0, 16, 1, {15, 1000, 0}, {0, 55, 0}, 180},
        EngineCase{
            "photon_humanoids_kb1", Race::Humanoids, 1, 16, 1, {15, 1030, 0}, {0, 55, 0}, 180},
        EngineCase{"photon_level_4", Race::Insectoids, 2, 16, 4, {25, 1727, 0}, {0, 73, 0}, 208},
        EngineCase{
            "photon_humanoids_kb8", Race::Humanoids, 8, 16, 12, {137, 9213, 0}, {2, 156, 0}, 307},
        EngineCase{
            "photon_silicoids_kb8", Race::Silicoids, 8, 16, 12, {111, 7430, 0}, {2, 156, 0}, 307},
        EngineCase{"gravity", Race::Humanoids, 0, 17, 1, {700, 35, 0}, {55, 0, 0}, 160},
        EngineCase{
            "gravity_humanoids_kb8", Race::Humanoids, 8, 17, 1, {868, 43, 0}, {55, 0, 0}, 160},
        EngineCase{
            "gravity_humanoids_kb3", Race::Humanoids, 3, 17, 12, {5669, 283, 0}, {156, 5, 0}, 273},
        EngineCase{"gravity_insectoids_kb8",
                   Race::Insectoids,
                   8,
                   17,
                   12,
                   {5201, 260, 0},
                   {156, 5, 0},
                   273}),
    [](const auto& info) { return info.param.name; });

class BoostedEngine : public EngineContributionTest {};

// Tries both orders, sail first and engine first. The bonus comes after the factor 10, so a jet at
// КБ 8 gives 200 * 124 / 100 = 248 and not 24 * 10 = 240. Helium-3 is halved before it is tripled:
// 13 gives 6 * 3 = 18, where tripling first would give 19.
TEST_P(BoostedEngine, CountsTenfoldWhileTheSailHasBoostsLeft) {
    const EngineCase& c = GetParam();
    select(c);
    ASSERT_EQ(fit_next(model, 15, 1), FitCheck::FitOk);
    // Taken after the sail is mounted, so that the sail's own power and Helium-3 can be told apart
    // from the engine's.
    const ShipState with_sail = ship;
    ASSERT_EQ(fit_next(model, c.kind_id, c.level), FitCheck::FitOk);
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(ship.power[m] - with_sail.power[m], c.power[m]) << "mode " << m;
        EXPECT_EQ(ship.helium_use[m] - with_sail.helium_use[m], c.helium_use[m]) << "mode " << m;
    }
    EXPECT_EQ(model.sail.boosts_left, 0);
    // A level-1 sail has one boost. The sail sits in row 0 and the engine in row 1; -1 marks an
    // unused place.
    EXPECT_EQ(model.sail.boosted_rows, (std::array<std::int32_t, 5>{1, -1, -1, -1, -1}));

    // The same engine fitted before the sail is boosted when the sail is mounted.
    select(c);
    ASSERT_EQ(fit_next(model, c.kind_id, c.level), FitCheck::FitOk);
    ASSERT_EQ(fit_next(model, 15, 1), FitCheck::FitOk);
    EXPECT_EQ(ship.power, plus(with_sail.power, c.power));
    EXPECT_EQ(ship.helium_use, plus(with_sail.helium_use, c.helium_use));
    EXPECT_EQ(model.sail.boosted_rows, (std::array<std::int32_t, 5>{0, -1, -1, -1, -1}));
}

// Boosted: 10 * P with the bonus taken after the factor 10, and (h / 2) * 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoostedEngine,
    ::testing::Values(
        EngineCase{"jet", Race::Humanoids, 0, 11, 1, {200, 200, 0}, {12, 12, 0}, 15},
        EngineCase{"jet_humanoids_kb8", Race::Humanoids, 8, 11, 1, {248, 248, 0}, {12, 12, 0}, 15},
        EngineCase{"ion", Race::Plasmoids, 8, 12, 1, {450, 450, 0}, {15, 15, 0}, 70},
        EngineCase{"ion_odd_helium_halved_first",
                   Race::Humanoids,
                   8,
                   12,
                   4,
                   {954, 954, 0},
                   {18, 18, 0},
                   81}),
    [](const auto& info) { return info.param.name; });

// The level-1 transport with three level-1 jets (power 20, Helium-3 8, mass 15) and a level-2
// sail (power 12, Helium-3 2, mass 630), fitted in either order.
TEST_F(FittingTest, ThreeJetsAndASail) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(fit_next(model, 11, 1), FitCheck::FitOk);
    }
    EXPECT_EQ(ship.power[SystemMode], 60);
    EXPECT_EQ(ship.helium_use[SystemMode], 24);

    ASSERT_EQ(fit_next(model, 15, 2), FitCheck::FitOk);
    // A level-2 sail boosts two of the three jets: 200 + 200 + 20 and the sail's own 12 make 432.
    // Helium-3 is 12 + 12 + 8 + 2 = 34, and the mass 60 + 3 * 15 + 630 = 735.
    EXPECT_EQ(ship.power, (Triple{432, 432, 0}));
    EXPECT_EQ(ship.helium_use, (Triple{34, 34, 0}));
    EXPECT_EQ(ship.mass, 735);
    EXPECT_EQ(ship.free_capacity, 525);
    EXPECT_EQ(model.sail.sail_level, 2);
    EXPECT_EQ(model.sail.boosts_left, 0);
    EXPECT_EQ(model.sail.boosted_rows, (std::array<std::int32_t, 5>{0, 1, -1, -1, -1}));
    EXPECT_EQ(check_fit(model, 11, 1), FitCheck::FitNoSlot);

    const Model jets_first = model;
    select_hull(model, Race::Humanoids, 0, Transport, 1);
    ASSERT_EQ(fit_next(model, 15, 2), FitCheck::FitOk);
    // With no engine mounted yet the sail boosts nothing and keeps both boosts for the jets that
    // follow.
    EXPECT_EQ(model.sail.boosted_rows, (std::array<std::int32_t, 5>{-1, -1, -1, -1, -1}));
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(fit_next(model, 11, 1), FitCheck::FitOk);
    }
    // The ship's totals must not depend on the order. The boosted rows do, because here the sail
    // holds row 0 and the jets start at row 1.
    expect_same_ship(model.ship, jets_first.ship);
    EXPECT_EQ(model.sail.boosts_left, 0);
    EXPECT_EQ(model.sail.boosted_rows, (std::array<std::int32_t, 5>{1, 2, -1, -1, -1}));
}

TEST_F(FittingTest, MountSailBoostsInListOrderUpToItsLevel) {
    select_hull(model, Race::Humanoids, 0, Battleship, 6);
    // Rows: hyper, jet, gravity, ion, jet; only jet and ion engines take a boost.
    for (int id : {13, 11, 17, 12, 11}) {
        ASSERT_EQ(fit_next(model, id, 1), FitCheck::FitOk);
    }
    const ShipState before = ship;
    // Called directly, mount_sail adds only what the boosts change and not the sail's own power or
    // mass, which come from fitting the component.
    mount_sail(model, 2);
    EXPECT_EQ(model.sail.sail_level, 2);
    EXPECT_EQ(model.sail.boosts_left, 0);
    // The hyper engine in row 0 and the gravity engine in row 2 are passed over without using up a
    // boost. The jet in row 4 could take one, but rows 1 and 3 have used both.
    EXPECT_EQ(model.sail.boosted_rows, (std::array<std::int32_t, 5>{1, 3, -1, -1, -1}));
    // Mounting replaces the plain share of each boosted engine: the jet goes from 20 to 200, the
    // ion engine from 45 to 450. Helium-3 goes from 8 to 12 and from 10 to 15.
    EXPECT_EQ(ship.power[SystemMode] - before.power[SystemMode], 180 + 405);
    EXPECT_EQ(ship.helium_use[InterstarMode] - before.helium_use[InterstarMode], 4 + 5);
    EXPECT_EQ(ship.power[HyperMode], before.power[HyperMode]);
}

TEST_F(FittingTest, BoostNewEngineCountsPlainOnceTheBoostsAreUsed) {
    mount_sail(model, 1);
    // The result tells whether the engine was boosted. The engine's share is added either way: 200
    // for the first jet, then a plain 20 for the second, and Helium-3 12 + 8 = 20. Only the
    // boosted engine's row, the last argument, is recorded.
    EXPECT_TRUE(boost_new_engine(model, 11, 1, 1));
    EXPECT_EQ(ship.power, (Triple{200, 200, 0}));
    EXPECT_FALSE(boost_new_engine(model, 11, 1, 2));
    EXPECT_EQ(ship.power, (Triple{220, 220, 0}));
    EXPECT_EQ(ship.helium_use, (Triple{20, 20, 0}));
    EXPECT_EQ(model.sail.boosted_rows, (std::array<std::int32_t, 5>{1, -1, -1, -1, -1}));
}

} // namespace
} // namespace kvz
