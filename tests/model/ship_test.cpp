/*
 * Checks the numbers the ship model derives from a hull choice. The fixture builds a new catalogue
 * for every ShipTest case, and most of those cases call select_hull and read the results through
 * the ship reference, which aliases model.ship. select_hull must come before the derived values
 * mean anything, since before it the hull's top level is 1 and its mass 0. The remaining tests
 * need no fixture: they call trunc_to_int32, compartment_of and first_entry_of directly and
 * compare them at the edges of their ranges.
 */
#include "model/int32.h"
#include "model/model.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace kvz {
namespace {

// Every entry free with all three fields -1, and no sail.
void expect_no_fittings(const Model& model) {
    for (const FittedComponent& e : model.fitted.entries) {
        // Comparing the three fields as one array makes a failure print all of them together.
        EXPECT_EQ((std::array<std::int32_t, 3>{e.kind_id, e.level, e.list_row}),
                  (std::array<std::int32_t, 3>{-1, -1, -1}));
    }
    EXPECT_EQ(model.sail.sail_level, -1);
    EXPECT_EQ(model.sail.boosts_left, -1);
    EXPECT_EQ(model.sail.boosted_rows, (std::array<std::int32_t, 5>{-1, -1, -1, -1, -1}));
}

class ShipTest : public ::testing::Test {
protected:
    void SetUp() override { init_catalogue(model); }
    Model model;
    // A reference into model, so it must be declared after it; it shows every change the model
    // functions make without being fetched again.
    ShipState& ship = model.ship;
};

TEST_F(ShipTest, InitialStateBeforeAnyHull) {
    EXPECT_EQ(ship.hull_max_level, 1);
    EXPECT_EQ(ship.mass, 0);
    EXPECT_EQ(ship.speed_percent, 0);
    expect_no_fittings(model);
}

TEST_F(ShipTest, DefaultShipIsTheBareLevelOneTransport) {
    select_hull(model, Race::Humanoids, 0, 0, 1);
    EXPECT_EQ(ship.mass, 60);
    EXPECT_EQ(ship.free_capacity, 1200);
    EXPECT_EQ(ship.cargo_space_left, 1200);
    EXPECT_EQ(ship.survivability, 660);
    EXPECT_EQ(ship.cabins, 5);
    // Free places per compartment, with compartment 1 at index 0: four there, one, two and three
    // in the others.
    EXPECT_EQ(ship.free_slots, (std::array<std::int32_t, 4>{4, 1, 2, 3}));
    EXPECT_EQ(ship.hull_max_level, 16);
    EXPECT_EQ(ship.power, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(ship.helium_use, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(ship.attack, 0);
    EXPECT_EQ(ship.combat_speed_empty, 0.0);
    EXPECT_EQ(ship.speed_empty[SystemMode], 0.0);
}

struct BonusCase {
    const char* name;
    Race race;
    int kb_level;
    int hull_class;
    int mass, free_capacity, survivability;
};

TEST_F(ShipTest, RaceBonuses) {
    // By the numbers, plasmoids gain 3 % survivability per level and silicoids 5 % capacity: (3 *
    // 8 + 100) * 660 / 100 is 818 after truncation, and (5 * 8 + 100) * 1200 / 100 is 1680.
    // Insectoids lose mass instead, here 60 - 8 * 3 = 36.
    const BonusCase cases[] = {
        {"plasmoids kb 8", Race::Plasmoids, 8, 0, 60, 1200, 818},
        {"silicoids kb 8", Race::Silicoids, 8, 0, 60, 1680, 660},
        {"insectoids kb 8", Race::Insectoids, 8, 0, 36, 1200, 660},
        {"insectoids fighter kb 5", Race::Insectoids, 5, 2, 25, 150, 330},
        {"humanoids kb 8: engines only", Race::Humanoids, 8, 0, 60, 1200, 660},
        {"plasmoids kb 0: no bonus", Race::Plasmoids, 0, 0, 60, 1200, 660},
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.name);
        select_hull(model, c.race, c.kb_level, c.hull_class, 1);
        EXPECT_EQ(ship.race, c.race);
        EXPECT_EQ(ship.kb_level, c.kb_level);
        EXPECT_EQ(ship.mass, c.mass);
        EXPECT_EQ(ship.free_capacity, c.free_capacity);
        EXPECT_EQ(ship.survivability, c.survivability);
    }
    // The capacity bonus reaches cargo_space_left only with the next dynamic calculation.
    select_hull(model, Race::Silicoids, 8, 0, 1);
    EXPECT_EQ(ship.cargo_space_left, 1200);
}

TEST_F(ShipTest, HullsWithoutCabinsHaveNone) {
    // Class 0 is left out because it is the one hull of the seven with cabins, five of them.
    for (int cls = 1; cls < 7; ++cls) {
        select_hull(model, Race::Humanoids, 0, cls, 1);
        EXPECT_EQ(ship.cabins, 0) << cls;
    }
}

TEST_F(ShipTest, SelectHullEmptiesTheShipButKeepsTheCommander) {
    select_hull(model, Race::Humanoids, 0, 0, 1);
    // Puts parts in the first entry of compartment 1 (0) and of compartment 4 (60), so that
    // emptying only one compartment would be noticed.
    model.fitted.entries[0] = {11, 1, 0};
    model.fitted.entries[60] = {51, 1, 0};
    model.sail = {2, 1, {0, -1, -1, -1, -1}};
    ship.power = {20, 20, 0};
    ship.cargo_load = 300;
    ship.combat_speed = 1.5;
    ship.speed_percent = 25;
    ship.economy_percent = 9;

    select_hull(model, Race::Plasmoids, 3, 3, 5);
    expect_no_fittings(model);
    EXPECT_EQ(ship.power, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(ship.cargo_load, 0);
    EXPECT_EQ(ship.combat_speed, 0.0);
    // The two commander settings are the only values set above that must outlive the new hull.
    EXPECT_EQ(ship.speed_percent, 25);
    EXPECT_EQ(ship.economy_percent, 9);
    EXPECT_EQ(ship.hull_class, 3);
    EXPECT_EQ(ship.hull_level, 5);
    EXPECT_EQ(ship.hull_max_level, 10);
    EXPECT_EQ(ship.mass, 1866);
    // The level 5 hull has 11 * 1866 = 20526 survivability; bureau level 3 makes the factor 3 * 3
    // + 100 = 109, and integer division leaves 22373.
    EXPECT_EQ(ship.survivability, 109 * (11 * 1866) / 100);
    EXPECT_EQ(ship.free_slots, (std::array<std::int32_t, 4>{3, 5, 4, 5}));
}

TEST_F(ShipTest, SnapshotKeepsTheCallersSettings) {
    select_hull(model, Race::Humanoids, 0, 0, 1);
    ship.speed_percent = 40;
    ship.economy_percent = 12;
    ShipState snapshot{};
    // Values that differ from the ship's 40 and 12, so a snapshot that copied them over would
    // fail.
    snapshot.speed_percent = 7;
    snapshot.economy_percent = 3;
    take_snapshot(model, snapshot);
    EXPECT_EQ(snapshot.speed_percent, 7);
    EXPECT_EQ(snapshot.economy_percent, 3);
    EXPECT_EQ(snapshot.mass, 60);
    EXPECT_EQ(snapshot.free_capacity, 1200);
    EXPECT_EQ(snapshot.hull_max_level, 16);
}

TEST_F(ShipTest, BonusArithmeticWrapsLikeThirtyTwoBits) {
    // Only a damaged project can carry such a design-bureau level; the bonus must still be
    // computed without undefined behaviour.
    // The planet destroyer at level 3: survivability 475200, capacity 86400, mass 43200.
    select_hull(model, Race::Plasmoids, 2000000000, 5, 3);
    // 3 * 2000000000 + 100 wraps to 1705032804; times 475200 it wraps again to -1107027712, and
    // the division by 100 drops the remainder toward zero.
    EXPECT_EQ(ship.survivability, -11070277) << "(3 * kb + 100) * 475200 / 100, each step wrapped";
    select_hull(model, Race::Silicoids, -2000000000, 5, 3);
    EXPECT_EQ(ship.free_capacity, 13997071) << "(5 * kb + 100) * 86400 / 100";
    select_hull(model, Race::Insectoids, 2000000000, 5, 3);
    // kb * 2160 is 4320000000000, which leaves 3557867520 modulo 2^32; 43200 minus that, wrapped
    // once more, is 737142976.
    EXPECT_EQ(ship.mass, 737142976) << "43200 - kb * 2160";
}

TEST(TruncToInt32, TruncatesTowardZeroAndWrapsModuloTwoToThe32) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The fraction goes first and the wrap follows: 4294967297.5 becomes 4294967297 and then 1,
    // while -2147483648.9 becomes exactly INT32_MIN without wrapping. NaN and the infinities have
    // no integer part to wrap and give 0.
    const struct {
        double x;
        std::int32_t expected;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {2147483647.9, INT32_MAX},
        {-2147483648.9, INT32_MIN},
        {2147483648.0, INT32_MIN},
        {4294967297.5, 1},
        {-2147483649.0, INT32_MAX},
        {1e20, 1661992960},
        {-1e20, -1661992960},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {inf, 0},
        {-inf, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trunc_to_int32(c.x), c.expected) << c.x;
    }
}

TEST(Compartments, FollowTheIdRanges) {
    EXPECT_EQ(compartment_of(11), 1);
    EXPECT_EQ(compartment_of(19), 1);
    EXPECT_EQ(compartment_of(21), 2);
    EXPECT_EQ(compartment_of(39), 2);
    EXPECT_EQ(compartment_of(41), 3);
    EXPECT_EQ(compartment_of(49), 3);
    EXPECT_EQ(compartment_of(51), 4);
    EXPECT_EQ(compartment_of(79), 4);
    // Ids between the ranges, such as 10 and 40, and those from 80 up belong to no compartment and
    // give 0.
    for (int id : {-1, 0, 10, 20, 40, 50, 80, 81, 87}) {
        EXPECT_EQ(compartment_of(id), 0) << id;
    }
    EXPECT_EQ(first_entry_of(1), 0);
    EXPECT_EQ(first_entry_of(4), 60);
}

} // namespace
} // namespace kvz
