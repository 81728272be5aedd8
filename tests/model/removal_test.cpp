/*
 * Checks that removing a fitted component exactly undoes its fitting. The fixed cases cover
 * refusal, packing of the list, truncated power figures, loading modules, and the sail, whose
 * boosts must follow their engines as rows move. A broader test fits and removes the catalogue's
 * components on several loadouts. Random sequences then mix fits and removals, while an
 * independent Oracle recomputes the totals from the fitted list and compares them with the ship.
 * Comparisons cover the ship's totals, or the model's records where the whole state must be
 * restored.
 */
#include "model/fitting.h"
#include "model/library.h"
#include "model/model.h"
#include "model/performance.h"
#include "model/removal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/model/ship_checks.h"

namespace kvz {
namespace {

using Triple = std::array<std::int32_t, 3>;
using Rows = std::array<std::int32_t, 5>;

// Hull classes are indexes from 0, whereas compartments are numbered from 1: engines 1, weapons 2,
// armour 3, nodes 4.
constexpr int Transport = 0;
constexpr int Battleship = 4;
constexpr int Engines = 1;
constexpr int Nodes = 4;

// Holds the model under test and helpers that fit components in order. The order counts, because
// it decides the row of each component and which engines the sail boosts.
class RemovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        init_catalogue(model);
        select_hull(model, Race::Humanoids, 0, Transport, 1);
    }
    void fit_all(std::initializer_list<std::pair<int, int>> components) {
        for (auto [id, level] : components) {
            // A failed ASSERT returns from this helper alone; the calling test goes on with
            // whatever was fitted so far.
            ASSERT_EQ(fit_next(model, id, level), FitCheck::FitOk) << id << " level " << level;
        }
    }
    // Three level-1 jets on rows 0..2 and a level-2 sail on row 3 boosting rows 0 and 1.
    void three_jets_and_a_sail() { fit_all({{11, 1}, {11, 1}, {11, 1}, {15, 2}}); }
    // The same totals built afresh from the given components, to compare with.
    ShipState ship_of(std::initializer_list<std::pair<int, int>> components) {
        // The hull is taken from the current ship, so the helper must be called after select_hull.
        // It returns the ship alone; list entries and sail state have to be checked separately.
        Model fresh;
        init_catalogue(fresh);
        select_hull(fresh, ship.race, ship.kb_level, ship.hull_class, ship.hull_level);
        for (auto [id, level] : components) {
            // EXPECT rather than ASSERT, because ASSERT needs a void function and this one returns
            // a ship.
            EXPECT_EQ(fit_next(fresh, id, level), FitCheck::FitOk);
        }
        return fresh.ship;
    }
    Model model;
    ShipState& ship = model.ship;
};

TEST_F(RemovalTest, NothingToRemoveChangesNothing) {
    EXPECT_FALSE(remove_component(model, Engines, 0)) << "empty compartment";
    // One component each for the engine, weapon and node compartments, all on row 0; that row is
    // therefore missing from the loop below.
    fit_all({{11, 1}, {22, 1}, {54, 1}});
    const Model fitted = model;
    for (CompartmentKind compartment : {-1, 0, 1, 2, 3, 4, 5, 99}) {
        // Row 20 is the first beyond a compartment's 20 entries. Added to the engine offset
        // without a range check it would reach entry 20, where the weapon sits. The extreme values
        // would overflow the same sum.
        for (int row : {-1, -7, 1, 2, 19, 20, 1000, INT32_MIN, INT32_MAX}) {
            EXPECT_FALSE(remove_component(model, compartment, row)) << compartment << ", " << row;
        }
    }
    EXPECT_FALSE(remove_component(model, 3, 0)) << "the armour compartment is empty";
    expect_same_records(model, fitted);
}

TEST_F(RemovalTest, PacksTheCompartmentLikeTheList) {
    fit_all({{11, 1}, {12, 1}, {17, 1}});
    // Taking out the middle row moves the last engine up: kind 17 goes from entry 2 to entry 1,
    // its list_row changes from 2 to 1, and entry 2 becomes free.
    ASSERT_TRUE(remove_component(model, Engines, 1));
    EXPECT_EQ(model.fitted.entries[0].kind_id, 11);
    EXPECT_EQ(model.fitted.entries[0].list_row, 0);
    EXPECT_EQ(model.fitted.entries[1].kind_id, 17);
    EXPECT_EQ(model.fitted.entries[1].list_row, 1);
    EXPECT_EQ(model.fitted.entries[2].kind_id, -1);
    EXPECT_EQ(model.fitted.entries[2].list_row, -1);
    ASSERT_TRUE(remove_component(model, Engines, 1)) << "the engine formerly on row 2";
    EXPECT_EQ(model.fitted.entries[1].kind_id, -1);
    expect_same_ship(ship, ship_of({{11, 1}}));
    // The transport has 4, 1, 2 and 3 places; one engine remains, so 3 engine places are free.
    EXPECT_EQ(ship.free_slots, (std::array<std::int32_t, 4>{3, 1, 2, 3}));
}

// A project saved earlier may hold any values beside a free entry's -1: packing moves only the
// used entries and leaves such an entry as it was stored.
TEST_F(RemovalTest, FreeEntriesOfAStoredProjectStayWhereTheyAre) {
    fit_all({{11, 1}, {12, 1}, {17, 1}});
    ASSERT_TRUE(add_project(model, 0, "Старый", false));
    // The stored copy is altered and then loaded, so the odd values reach the model by the same
    // route as those of a saved project.
    ProjectSlot& slot = model.library.slots[0];
    // The fields are kind_id, level and list_row; kind_id -1 alone marks the entry as free.
    slot.fitted.entries[3] = {-1, 7, 9};
    slot.fitted.entries[4] = {-1, 0, 0};
    slot.fitted.entries[first_entry_of(2)] = {-1, 5, 5};
    int speed = 0;
    int economy = 0;
    ASSERT_EQ(load_project(model, 0, speed, economy), LoadResult::Loaded);

    ASSERT_TRUE(remove_component(model, Engines, 0));
    // Entries 0 and 1 take the two moved engines, and entry 2, vacated by the move, is cleared in
    // full. Entries 3 and 4 keep their stored values because nothing used lay there.
    const std::array<Triple, 6> expected{
        {{12, 1, 0}, {17, 1, 1}, {-1, -1, -1}, {-1, 7, 9}, {-1, 0, 0}, {-1, -1, -1}}};
    for (int i = 0; i < 6; ++i) {
        const FittedComponent& e = model.fitted.entries[i];
        EXPECT_EQ((Triple{e.kind_id, e.level, e.list_row}), expected[i]) << "entry " << i;
    }
    EXPECT_EQ(model.fitted.entries[first_entry_of(2)].level, 5) << "other compartments untouched";
    EXPECT_EQ(model.fitted.entries[19].kind_id, -1);
}

// One photon fitting with its expected system power, which is the total after fitting, including
// the jet if there is one.
struct PhotonCase {
    std::string name;
    Race race;
    int kb_level;
    bool with_jet; // a level-1 jet first: system power 20
    int photon_level;
    int system_power_fitted;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const PhotonCase& c, std::ostream* out) {
    *out << c.name;
}

class PhotonRemoval : public RemovalTest, public ::testing::WithParamInterface<PhotonCase> {};

// Its system power is 1.5 * (P / 100) with the bonus factor, truncated: removing it takes back
// exactly what fitting added, so the total does not drift.
TEST_P(PhotonRemoval, TakesBackWhatFittingAdded) {
    const PhotonCase& c = GetParam();
    select_hull(model, c.race, c.kb_level, Transport, 1);
    if (c.with_jet) {
        fit_all({{11, 1}});
    }
    // The copy is taken after the optional jet, so the removal must lead back to this state and
    // not to the bare hull.
    const Model before = model;
    fit_all({{16, c.photon_level}});
    EXPECT_EQ(ship.power[SystemMode], c.system_power_fitted);
    // The photon sits behind the jet if one was fitted, otherwise on row 0.
    ASSERT_TRUE(remove_component(model, Engines, c.with_jet ? 1 : 0));
    expect_same_records(model, before);
}

// At level 4, P / 100 is 17, so 25.5 is cut to 25, and 20 + 25 = 45. With bonus level 1 a level-1
// photon gives 15.45, cut to 15. At bonus level 8 the jet gives 24.8, cut to 24, and the photon
// 31.62, cut to 31.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhotonRemoval,
    ::testing::Values(PhotonCase{"from_20_with_25_and_a_half", Race::Humanoids, 0, true, 4, 45},
                      PhotonCase{"from_0_with_25_and_a_half", Race::Humanoids, 0, false, 4, 25},
                      PhotonCase{"humanoids_kb1_15_45", Race::Humanoids, 1, false, 1, 15},
                      PhotonCase{"humanoids_kb8_after_a_jet", Race::Humanoids, 8, true, 4,
                                 24 + 31}),
    [](const auto& info) { return info.param.name; });

TEST_F(RemovalTest, PhotonNeverLeavesNegativeSystemPower) {
    fit_all({{16, 4}});
    // The photon would take back 25 from 10. The result is held at 0 instead of -15, while
    // interstar power, left unaltered, comes out at 0 by plain subtraction.
    ship.power[SystemMode] = 10; // only a damaged project holds less than the photon added
    ASSERT_TRUE(remove_component(model, Engines, 0));
    EXPECT_EQ(ship.power[SystemMode], 0);
    EXPECT_EQ(ship.power[InterstarMode], 0);
}

TEST_F(RemovalTest, LoadingModuleGoesOnlyWithItsCapacityFree) {
    fit_all({{54, 1}, {51, 1}, {54, 2}});
    // A level-1 loading module (kind 51) brought 3000 of free capacity, and removal must be able
    // to take all of it back. 2999 is one short, so the call is refused and nothing changes.
    ship.free_capacity = 2999;
    const Model refused = model;
    EXPECT_FALSE(remove_component(model, Nodes, 1));
    expect_same_records(model, refused);

    ship.free_capacity = 3000;
    ASSERT_TRUE(remove_component(model, Nodes, 1));
    // The whole 3000 is taken and the module's own mass is not credited to capacity, so exactly 0
    // is left.
    EXPECT_EQ(ship.free_capacity, 0);
    EXPECT_EQ(ship.mass, 60 + 15 + 15);
    // Nodes start at entry 60, so entry 61 is node row 1, now holding the level-2 node that was on
    // row 2.
    EXPECT_EQ(model.fitted.entries[61].kind_id, 54);
    EXPECT_EQ(model.fitted.entries[61].level, 2);
    EXPECT_EQ(model.fitted.entries[61].list_row, 1);
}

TEST_F(RemovalTest, OtherLoadingModulesAndQuartersAreOrdinaryNodes) {
    // Set by hand as the figure to return to: a level-10 module takes its mass from capacity and
    // gives it back, without the 3000 of level 1.
    ship.free_capacity = 2000;
    fit_all({{51, 10}, {63, 8}});
    // The hull has 5 cabins and level-8 quarters add 35.
    EXPECT_EQ(ship.cabins, 40);
    ASSERT_TRUE(remove_component(model, Nodes, 1));
    EXPECT_EQ(ship.cabins, 5);
    // Free capacity is below 3000 here, which would hold back a level-1 module but must not hold
    // back this one.
    ASSERT_TRUE(remove_component(model, Nodes, 0)) << "only level 1 is held back";
    EXPECT_EQ(ship.free_capacity, 2000);
    EXPECT_EQ(ship.mass, 60);
}

TEST_F(RemovalTest, RemovingABoostedJetPassesItsBoostOn) {
    three_jets_and_a_sail();
    ASSERT_TRUE(remove_component(model, Engines, 0));
    // Rows 0 and 1 were boosted. The old row 1 becomes row 0 and keeps its second place in the
    // record; the old row 2 becomes row 1 and takes the freed first place. The record is thus not
    // sorted.
    EXPECT_EQ(model.sail.boosted_rows, (Rows{1, 0, -1, -1, -1}));
    EXPECT_EQ(model.sail.boosts_left, 0);
    EXPECT_EQ(model.sail.sail_level, 2);
    EXPECT_EQ(model.fitted.entries[2].kind_id, 15);
    EXPECT_EQ(model.fitted.entries[2].list_row, 2);
    // Two boosted jets give 10 * 20 each and the sail 12, which makes 412. Helium is 8 / 2 * 3 =
    // 12 for each jet plus 2 for the sail, 26 in all.
    EXPECT_EQ(ship.power, (Triple{412, 412, 0}));
    EXPECT_EQ(ship.helium_use, (Triple{26, 26, 0}));
    EXPECT_EQ(ship.mass, 720);
    EXPECT_EQ(ship.free_capacity, 540);
    expect_same_ship(ship, ship_of({{11, 1}, {11, 1}, {15, 2}}));
}

TEST_F(RemovalTest, RemovingTheSailReturnsEveryBoostedJetToPlain) {
    three_jets_and_a_sail();
    ASSERT_TRUE(remove_component(model, Engines, 3));
    // Without a sail both numbers are -1, which differs from a sail whose boosts are all used,
    // where boosts_left is 0.
    EXPECT_EQ(model.sail.sail_level, -1);
    EXPECT_EQ(model.sail.boosts_left, -1);
    EXPECT_EQ(model.sail.boosted_rows, (Rows{-1, -1, -1, -1, -1}));
    // Three plain jets: 3 * 20 power and 3 * 8 helium use, with nothing left of the boost.
    EXPECT_EQ(ship.power, (Triple{60, 60, 0}));
    EXPECT_EQ(ship.helium_use, (Triple{24, 24, 0}));
    expect_same_ship(ship, ship_of({{11, 1}, {11, 1}, {11, 1}}));
    EXPECT_EQ(fit_next(model, 15, 1), FitCheck::FitOk) << "a new sail may be fitted";
}

TEST_F(RemovalTest, RemovingTheSailAboveItsJetsRenumbersBeforeUnboosting) {
    // Rows: jet, sail, jet, ion; a level-3 sail boosts all three.
    select_hull(model, Race::Humanoids, 4, Battleship, 6);
    fit_all({{11, 2}, {15, 3}, {11, 3}, {12, 1}});
    EXPECT_EQ(model.sail.boosted_rows, (Rows{0, 2, 3, -1, -1}));
    // The list closes up to jet, jet, ion on rows 0 to 2. Stale numbers 2 and 3 would point at the
    // ion engine and at a free entry, and the jet now on row 1 would keep its boosted power.
    ASSERT_TRUE(remove_component(model, Engines, 1));
    expect_same_ship(ship, ship_of({{11, 2}, {11, 3}, {12, 1}}));
}

TEST_F(RemovalTest, RemovingAnUnboostedJetKeepsTheBoosts) {
    three_jets_and_a_sail();
    ASSERT_TRUE(remove_component(model, Engines, 2));
    // The removed jet lay below both boosted ones, so their numbers stay and no boost is passed
    // on.
    EXPECT_EQ(model.sail.boosted_rows, (Rows{0, 1, -1, -1, -1}));
    EXPECT_EQ(model.sail.boosts_left, 0);
    EXPECT_EQ(model.fitted.entries[2].list_row, 2) << "the sail moved up to row 2";
    expect_same_ship(ship, ship_of({{11, 1}, {11, 1}, {15, 2}}));
}

TEST_F(RemovalTest, RemovingTheLastBoostedJetLeavesTheBoostFree) {
    fit_all({{15, 2}, {11, 1}});
    ASSERT_TRUE(remove_component(model, Engines, 1));
    // The sail allows 2 boosts and one was in use. No other jet or ion engine is there to take it,
    // so the count goes back from 1 to 2.
    EXPECT_EQ(model.sail.boosts_left, 2);
    EXPECT_EQ(model.sail.boosted_rows, (Rows{-1, -1, -1, -1, -1}));
    expect_same_ship(ship, ship_of({{15, 2}}));
    fit_all({{12, 1}});
    // The ion engine is fitted on row 1 behind the sail and picks up a waiting boost at once, as a
    // jet would.
    EXPECT_EQ(model.sail.boosted_rows, (Rows{1, -1, -1, -1, -1})) << "the boost is used again";
}

class OtherEngineRemoval : public RemovalTest, public ::testing::WithParamInterface<int> {};

// Rows: the engine, jet, jet, a level-2 sail, the engine again. The boosted rows follow the
// list when the engine above them goes and stay when the one below them goes.
TEST_P(OtherEngineRemoval, RenumbersTheBoostedRows) {
    const int id = GetParam();
    // A larger hull, because the loadout needs five engine rows and the transport has 4.
    select_hull(model, Race::Humanoids, 2, Battleship, 6);
    fit_all({{id, 1}, {11, 1}, {11, 1}, {15, 2}, {id, 1}});
    ASSERT_EQ(model.sail.boosted_rows, (Rows{1, 2, -1, -1, -1}));
    // The lower copy goes first: row 4 lies behind the boosted rows 1 and 2, so they keep their
    // numbers.
    ASSERT_TRUE(remove_component(model, Engines, 4));
    EXPECT_EQ(model.sail.boosted_rows, (Rows{1, 2, -1, -1, -1}));
    // Now the row above them goes and both numbers drop by one. Neither removal may touch the
    // boosts themselves, since this engine never held one.
    ASSERT_TRUE(remove_component(model, Engines, 0));
    EXPECT_EQ(model.sail.boosted_rows, (Rows{0, 1, -1, -1, -1}));
    EXPECT_EQ(model.sail.boosts_left, 0);
    expect_same_ship(ship, ship_of({{11, 1}, {11, 1}, {15, 2}}));
}

// The engine kinds the sail does not boost, leaving out the sail itself, kind 15.
INSTANTIATE_TEST_SUITE_P(Kinds, OtherEngineRemoval, ::testing::Values(13, 14, 16, 17),
                         [](const auto& info) { return "kind_" + std::to_string(info.param); });

TEST_F(RemovalTest, ShiftBoostedRowsOnlyWhileSomethingIsBoosted) {
    // Sail level and boosts left are equal, so no boost is in use and the -1 places must stay -1.
    model.sail = {2, 2, {-1, -1, -1, -1, -1}};
    shift_boosted_rows(model, 0);
    EXPECT_EQ(model.sail.boosted_rows, (Rows{-1, -1, -1, -1, -1}));
    // Level 3 with 1 boost left means two boosted rows. Row 4 lies behind the removed row 2 and
    // becomes 3; row 1 lies in front and stays.
    model.sail = {3, 1, {4, 1, -1, -1, -1}};
    shift_boosted_rows(model, 2);
    EXPECT_EQ(model.sail.boosted_rows, (Rows{3, 1, -1, -1, -1}));
}

// Every level of every kind, on a bare hull and beside a sail with and without boosts to spare,
// on the first hull class that takes it.
TEST_F(RemovalTest, FittingThenRemovingAnyComponentRestoresTheShip) {
    // The second loadout has its single boost in use (1 - 1 = 0 left); the third has 4 of 5 to
    // spare, which a jet or ion engine under test takes up and must give back.
    const std::vector<std::vector<std::pair<int, int>>> loadouts = {
        {}, {{15, 1}, {11, 1}}, {{11, 3}, {15, 5}}};
    int fitted = 0;
    for (const ComponentLevelRow& row : model.catalogue.level_rows) {
        // Rows with kind_id -1 are unused table places, and compartment 0 means that the kind
        // belongs to none of the four.
        if (row.kind_id == -1 || compartment_of(row.kind_id) == 0) {
            continue;
        }
        for (const auto& loadout : loadouts) {
            bool done = false;
            for (int cls = 0; cls < HullClassCount && !done; ++cls) {
                const int max_level = model.catalogue.hull_classes[cls].max_level;
                // As close to the component as the hull allows, or as far below as the level
                // gap allows, where the low-level sail of a loadout fits too.
                for (int hull_level : {std::clamp(row.level, 1, max_level),
                                       std::clamp(row.level - 6, 1, max_level)}) {
                    select_hull(model, Race::Humanoids, 5, cls, hull_level);
                    bool base_fits = true;
                    for (auto [id, level] : loadout) {
                        // The && stops fitting after the first failure, so a loadout is either
                        // complete or the hull is passed over.
                        base_fits = base_fits && fit_next(model, id, level) == FitCheck::FitOk;
                    }
                    // Passing over a hull is no failure; the next hull level or class is tried
                    // until one takes the component.
                    if (!base_fits || check_fit(model, row.kind_id, row.level) != FitCheck::FitOk) {
                        continue;
                    }
                    SCOPED_TRACE(::testing::Message() << "kind " << row.kind_id << " level "
                                                      << row.level << " hull class " << cls);
                    const Model before = model;
                    const CompartmentKind compartment = compartment_of(row.kind_id);
                    ASSERT_EQ(fit_next(model, row.kind_id, row.level), FitCheck::FitOk);
                    // The row is counted after the fit, so it is the component just added and not
                    // one of the loadout.
                    ASSERT_TRUE(remove_component(model, compartment,
                                                 used_entries(model.fitted, compartment) - 1));
                    expect_same_records(model, before);
                    done = true;
                    // This leaves only the hull level loop; done ends the loop over the classes.
                    break;
                }
            }
            fitted += done;
            // Only the top levels of the jet lie more than 6 levels above every hull; beside the
            // low-level sail nothing more than 6 levels above it fits, and no second sail.
            const bool reachable = loadout.empty() ? !(row.kind_id == 11 && row.level > 24)
                                                   : row.level <= 7 && row.kind_id != 15;
            // One-sided on purpose of the condition: a component counted as out of reach may still
            // fit, but one in reach must have been fitted on some hull.
            EXPECT_TRUE(done || !reachable) << "kind " << row.kind_id << " level " << row.level;
        }
    }
    // Guards against the loops passing over nearly everything: more than 600 fit and remove rounds
    // must have taken place.
    EXPECT_GT(fitted, 2 * 300);
}

// The totals a ship must hold, summed from its fitted list by the game's formulas.
class Oracle {
public:
    // Both arguments are kept by reference, so they must outlive the Oracle, and a later check
    // sees the model as it is then.
    Oracle(const Model& model, const ShipState& bare) : model_(model), bare_(bare) {}

    void check() const {
        check_packing();
        check_totals();
        check_sail();
        check_derived();
    }

private:
    std::int64_t bonus(std::int64_t power) const {
        // Humanoids gain 3 percent per knowledge base level, with the product divided last and
        // truncated: level 8 and power 20 give 124 * 20 / 100 = 24.
        return humanoids() ? (ship().kb_level * 3 + 100) * power / 100 : power;
    }
    std::int64_t boosted(std::int64_t power) const {
        // The factor 10 goes in before the division. For level 8 and power 20 this gives 248,
        // whereas ten times the truncated plain figure would be 240.
        return humanoids() ? (ship().kb_level * 3 + 100) * power * 10 / 100 : 10 * power;
    }
    bool humanoids() const { return ship().race == Race::Humanoids && ship().kb_level > 0; }
    const ShipState& ship() const { return model_.ship; }

    const FittedComponent& entry(CompartmentKind compartment, int k) const {
        return model_.fitted.entries[first_entry_of(compartment) + k];
    }
    const ComponentLevelRow& row_of(const FittedComponent& e) const {
        // get_level_row gives a null pointer for an unknown kind and level, so this may be called
        // on used entries only.
        return *get_level_row(model_.catalogue, e.kind_id, e.level);
    }
    bool is_boosted(int list_row) const {
        const auto& rows = model_.sail.boosted_rows;
        // All places are searched, because the record need not be sorted.
        return std::find(rows.begin(), rows.end(), list_row) != rows.end();
    }

    void check_packing() const {
        const HullClass& cls = model_.catalogue.hull_classes[ship().hull_class];
        // Listed in compartment order, so compartment c, counted from 1, finds its limit at c - 1.
        const int places[] = {cls.engine_slots, cls.weapon_slots, cls.armour_slots, cls.node_slots};
        for (int c = 1; c <= CompartmentCount; ++c) {
            const int used = used_entries(model_.fitted, c);
            for (int k = 0; k < EntriesPerCompartment; ++k) {
                const FittedComponent& e = entry(c, k);
                if (k < used) {
                    // Used entries must fill the front of the compartment without gaps and carry
                    // their own position as list_row, since removal and the sail both refer to
                    // components by that row.
                    ASSERT_EQ(e.list_row, k) << "compartment " << c;
                    ASSERT_EQ(compartment_of(e.kind_id), c);
                } else {
                    ASSERT_EQ(e.kind_id, -1) << "compartment " << c << " has a gap at " << k;
                }
            }
            ASSERT_LE(used, places[c - 1]);
            EXPECT_EQ(ship().free_slots[c - 1], places[c - 1] - used) << "compartment " << c;
        }
    }

    void check_totals() const {
        // The sums are 64 bits wide, so they cannot wrap where the ship's own 32-bit totals might.
        std::int64_t mass = bare_.mass, capacity = bare_.free_capacity, attack = 0;
        std::int64_t survivability = bare_.survivability, cabins = bare_.cabins;
        std::array<std::int64_t, 3> power{}, helium{};
        for (int c = 1; c <= CompartmentCount; ++c) {
            for (int k = 0; k < used_entries(model_.fitted, c); ++k) {
                const FittedComponent& e = entry(c, k);
                const ComponentLevelRow& r = row_of(e);
                mass += r.mass;
                // Other components take their mass out of free capacity; the level-1 loading
                // module adds 3000 and its own mass is not subtracted.
                capacity += (e.kind_id == 51 && e.level == 1) ? 3000 : -r.mass;
                if (c == 2) {
                    attack += r.attack;
                } else if (c == 3) {
                    survivability += r.survivability;
                } else if (e.kind_id == 63) {
                    // Just the level-2 and level-8 quarters add cabins, 5 and 35; other levels
                    // count as plain nodes.
                    cabins += e.level == 2 ? 5 : e.level == 8 ? 35 : 0;
                } else if (c == 1) {
                    add_engine(e, r, power, helium);
                }
            }
        }
        EXPECT_EQ(ship().mass, mass);
        EXPECT_EQ(ship().free_capacity, capacity);
        EXPECT_EQ(ship().attack, attack);
        EXPECT_EQ(ship().survivability, survivability);
        EXPECT_EQ(ship().cabins, cabins);
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(ship().power[m], power[m]) << "mode " << m;
            EXPECT_EQ(ship().helium_use[m], helium[m]) << "mode " << m;
        }
    }

    void add_engine(const FittedComponent& e, const ComponentLevelRow& r,
                    std::array<std::int64_t, 3>& power, std::array<std::int64_t, 3>& helium) const {
        const std::int64_t p = r.power, h = r.helium_use, kb = ship().kb_level;
        std::array<std::int64_t, 3> dp{}, dh{};
        switch (e.kind_id) {
        case 11:
        case 12:
            if (is_boosted(e.list_row)) {
                // Helium use is halved before it is tripled, so an odd figure loses its half: 8
                // gives 12, but 5 gives 6 and not 7.
                dp = {boosted(p), boosted(p), 0};
                dh = {h / 2 * 3, h / 2 * 3, 0};
                break;
            }
            // An unboosted jet or ion engine counts like the sail: full bonus power in system and
            // interstar mode, nothing in hyper mode.
            [[fallthrough]];
        case 15:
            dp = {bonus(p), bonus(p), 0};
            dh = {h, h, 0};
            break;
        case 13:
        case 14:
            // These two kinds work in hyper mode and add a flat 1 to the other modes, to which the
            // bonus does not apply.
            dp = {1, 1, bonus(p)};
            dh = {1, 1, h};
            break;
        case 16: // 1.5 * (P / 100) * (3 kb + 100) / 100, exactly
            // Kept in integers by writing 1.5 / 100 as 3 / 200. P / 100 = 17 at bonus level 8
            // gives 3 * 17 * 124 / 200 = 31, with a single truncation at the end.
            dp = {3 * (p / 100) * (humanoids() ? 3 * kb + 100 : 100) / 200, bonus(p), 0};
            dh = {2 * (h / 100), h, 0};
            break;
        case 17:
            // The reverse of kind 16: full power in system mode and a small share in interstar
            // mode, where P / 100 is truncated before it is multiplied.
            dp = {bonus(p), humanoids() ? (p / 100) * (3 * kb + 100) * 5 / 100 : 5 * (p / 100), 0};
            dh = {h, 5 * (h / 100), 0};
            break;
        }
        for (int m = 0; m < 3; ++m) {
            power[m] += dp[m];
            helium[m] += dh[m];
        }
    }

    // Boosted engines are the first jet and ion engines in list order, as many as the sail's
    // level allows.
    void check_sail() const {
        const SailState& sail = model_.sail;
        int sail_level = -1;
        std::vector<int> jets;
        for (int k = 0; k < used_entries(model_.fitted, 1); ++k) {
            const FittedComponent& e = entry(1, k);
            if (e.kind_id == 15) {
                // More than one sail would make it unclear whose boosts the record describes, so
                // the check stops here.
                ASSERT_EQ(sail_level, -1) << "two sails";
                sail_level = e.level;
            } else if (e.kind_id == 11 || e.kind_id == 12) {
                jets.push_back(e.list_row);
            }
        }
        if (sail_level == -1) {
            EXPECT_EQ(sail.sail_level, -1);
            EXPECT_EQ(sail.boosts_left, -1);
            EXPECT_EQ(sail.boosted_rows, (Rows{-1, -1, -1, -1, -1}));
            return;
        }
        // A level-2 sail with three jets boosts the first two, while a level-5 sail with one jet
        // boosts one and keeps 4 spare.
        const int boosted_count = std::min<int>(sail_level, static_cast<int>(jets.size()));
        std::vector<int> expected(jets.begin(), jets.begin() + boosted_count);
        std::vector<int> actual;
        for (int place : sail.boosted_rows) {
            if (place != -1) {
                actual.push_back(place);
            }
        }
        // Places in the record depend on earlier removals, such as {1, 0}; only the set of rows
        // counts, so it is sorted to match the list order of expected.
        std::sort(actual.begin(), actual.end());
        EXPECT_EQ(sail.sail_level, sail_level);
        // Level minus boosts left must equal the boosts in use, which ties the counter to the
        // record.
        EXPECT_EQ(sail.sail_level - sail.boosts_left, static_cast<int>(actual.size()));
        EXPECT_EQ(actual, expected);
    }

    void check_derived() const {
        // Recalculated on a copy: if fitting or removal failed to refresh the derived speeds, the
        // copy differs from the ship. calc_dynamic is not run, so the cargo-dependent fields are
        // copied over unchanged.
        Model recomputed = model_;
        calc_combat_speeds(recomputed);
        calc_static(recomputed);
        expect_same_ship(ship(), recomputed.ship);
    }

    const Model& model_;
    const ShipState& bare_;
};

struct Pick {
    int kind_id, level;
};

// Every (kind, level) of the four compartments, and a few the model must refuse.
std::vector<Pick> all_picks(const Catalogue& catalogue) {
    std::vector<Pick> picks;
    for (const ComponentLevelRow& row : catalogue.level_rows) {
        if (row.kind_id != -1 && compartment_of(row.kind_id) != 0) {
            picks.push_back({row.kind_id, row.level});
        }
    }
    return picks;
}

// The seed is the test parameter. The standard fixes the output of mt19937, and a plain remainder
// is used instead of a library distribution, so a failing seed can be run again with the same
// draws.
class RandomSequence : public RemovalTest, public ::testing::WithParamInterface<unsigned> {
protected:
    // n must not be 0; the result lies in 0 to n - 1.
    unsigned pick(unsigned n) { return static_cast<unsigned>(rng() % n); }
    std::mt19937 rng{GetParam()};
};

TEST_P(RandomSequence, KeepsTheInvariantsAndUndoesExactly) {
    const std::vector<Pick> picks = all_picks(model.catalogue);
    // These must fail either in check_fit or in fit_component: the kind has no compartment, or the
    // catalogue has no row for the level.
    const std::vector<Pick> refused = {{81, 1}, {51, 2}, {18, 1}, {11, 26}, {0, 1}};
    // Engines are a fifth of the kinds but carry most of the rules: pick them as often as
    // everything else together.
    std::vector<Pick> engines;
    std::copy_if(picks.begin(), picks.end(), std::back_inserter(engines),
                 [](const Pick& p) { return p.kind_id < 20; });

    for (int hull = 0; hull < 4; ++hull) {
        // Each draw is made in a statement of its own, so the order of the draws does not depend
        // on how function arguments are evaluated.
        const int cls = static_cast<int>(pick(HullClassCount));
        const Race race = static_cast<Race>(pick(4));
        const int kb = static_cast<int>(pick(9));
        const int level = 1 + static_cast<int>(pick(model.catalogue.hull_classes[cls].max_level));
        select_hull(model, race, kb, cls, level);
        // A copy, since ship is a reference and changes with every step. The Oracle refers to this
        // copy as its starting point.
        const ShipState bare = ship;
        const Oracle oracle(model, bare);
        SCOPED_TRACE(::testing::Message() << "hull class " << cls << " level " << level << " race "
                                          << static_cast<int>(race) << " kb " << kb);

        for (int step = 0; step < 400; ++step) {
            SCOPED_TRACE(::testing::Message() << "step " << step);
            // Of ten draws, 0 to 2 fit an engine, 3 and 4 any component, 5 a refused one, and 6 to
            // 9 remove something.
            const unsigned op = pick(10);
            if (op < 6) {
                const Pick p = op < 3   ? engines[pick(static_cast<unsigned>(engines.size()))]
                               : op < 5 ? picks[pick(static_cast<unsigned>(picks.size()))]
                                        : refused[pick(static_cast<unsigned>(refused.size()))];
                const CompartmentKind compartment = compartment_of(p.kind_id);
                // The next free row, where the component must go for the list to stay packed.
                // Compartment 0 has no list, so 0 is passed.
                const int row = compartment ? used_entries(model.fitted, compartment) : 0;
                const Model before = model;
                if (check_fit(model, p.kind_id, p.level) != FitCheck::FitOk) {
                    continue;
                }
                if (!fit_component(model, p.kind_id, p.level, row)) {
                    // Once check_fit has agreed, fit_component may still decline only a kind
                    // without a compartment or a level without a catalogue row, and then without
                    // changing anything.
                    EXPECT_TRUE(compartment == 0 ||
                                !get_level_row(model.catalogue, p.kind_id, p.level));
                    expect_same_records(model, before);
                    continue;
                }
                // A fit must leave at least 1 of capacity; only the removal of a loading module
                // may bring it down to 0.
                ASSERT_GE(ship.free_capacity, 1);
                oracle.check();
                // The removal is tried on a copy, so the sequence itself goes on with the
                // component fitted.
                Model undone = model;
                ASSERT_TRUE(remove_component(undone, compartment, row));
                expect_same_records(undone, before);
            } else {
                const CompartmentKind compartment = 1 + static_cast<int>(pick(4));
                const int count = used_entries(model.fitted, compartment);
                // The range is -1 to count: with 2 engines the draw gives -1, 0, 1 or 2, so both
                // neighbours of the valid rows are tried as well.
                const int row = static_cast<int>(pick(static_cast<unsigned>(count + 2))) - 1;
                const Model before = model;
                const bool exists = row >= 0 && row < count;
                const FittedComponent e =
                    exists ? model.fitted.entries[first_entry_of(compartment) + row] : free_entry();
                // A level-1 loading module cannot go while less than the 3000 it brought is free.
                // For a missing row the free entry makes this false.
                const bool held = e.kind_id == 51 && e.level == 1 && ship.free_capacity < 3000;
                EXPECT_EQ(remove_component(model, compartment, row), exists && !held);
                if (!exists || held) {
                    expect_same_records(model, before);
                }
                oracle.check();
            }
            // Fatal checks inside the Oracle end only its own functions, so the test stops itself
            // here before one error repeats through the remaining steps.
            if (HasFailure()) {
                return;
            }
        }

        // Emptied, with every loading module of level 1 last, the ship is its bare hull again.
        for (int c = 1; c <= CompartmentCount; ++c) {
            while (int count = used_entries(model.fitted, c)) {
                // Used when nothing but level-1 loading modules remains in the compartment.
                int row = count - 1;
                for (int k = count - 1; k >= 0; --k) {
                    const FittedComponent& e = model.fitted.entries[first_entry_of(c) + k];
                    // Nodes come last of the compartments, and the other nodes go before the
                    // modules. All mass is then back in free capacity, so each module finds its
                    // 3000 to give up.
                    if (!(e.kind_id == 51 && e.level == 1)) {
                        row = k;
                        break;
                    }
                }
                ASSERT_TRUE(remove_component(model, c, row)) << "compartment " << c;
                oracle.check();
            }
        }
        // After up to 400 mixed steps the totals must equal the bare hull exactly; any rounding
        // left behind by a fit and removal would have added up here.
        expect_same_ship(ship, bare);
        EXPECT_EQ(model.sail.sail_level, -1);
    }
}

// Range leaves out its end value, so the seeds are 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomSequence, ::testing::Range(1u, 13u),
                         [](const auto& info) { return "seed_" + std::to_string(info.param); });

} // namespace
} // namespace kvz
