/*
 * Gives the fitting tests one way to add components and two depths of comparison. fit_next changes
 * a model through the same check and fit calls each time; expect_same_ship then compares the
 * ship's totals, and expect_same_records adds the fitted entries and the sail record. The
 * comparisons use non-fatal checks, so one run lists every difference.
 */
#pragma once

// Helpers shared by the fitting and removal tests: fitting the way the window does it (check,
// then fit on the next list row) and comparing two ships field by field, so that a failure names
// the total that differs.

#include "model/fitting.h"
#include "model/model.h"

#include <gtest/gtest.h>
#include <ostream>

namespace kvz {

// Lets GoogleTest print a check result by name in a failure message. It stays in kvz so that
// argument-dependent lookup finds it.
inline std::ostream& operator<<(std::ostream& out, FitCheck check) {
    return out << fit_check_name(check);
}

// check_fit, and on FitOk fit_component on the row the list box would append.
inline FitCheck fit_next(Model& model, int kind_id, int level) {
    const FitCheck check = check_fit(model, kind_id, level);
    if (check == FitCheck::FitOk) {
        // Taken before fitting, while the count still equals the next free row: with two entries
        // used, rows 0 and 1 are filled and the new one gets 2.
        const int row = used_entries(model.fitted, compartment_of(kind_id));
        EXPECT_TRUE(fit_component(model, kind_id, level, row)) << kind_id << " level " << level;
    }
    // A refusal by fit_component is recorded as a test failure, but FitOk is still returned.
    return check;
}

// Compares with exact equality and no tolerance, so speeds and fuel values reached by different
// routes must agree to the last bit. A field added to ShipState needs a line here, or a difference
// in it goes unnoticed.
inline void expect_same_ship(const ShipState& actual, const ShipState& expected) {
    EXPECT_EQ(actual.race, expected.race);
    EXPECT_EQ(actual.kb_level, expected.kb_level);
    EXPECT_EQ(actual.hull_class, expected.hull_class);
    EXPECT_EQ(actual.hull_level, expected.hull_level);
    EXPECT_EQ(actual.hull_max_level, expected.hull_max_level);
    EXPECT_EQ(actual.mass, expected.mass);
    EXPECT_EQ(actual.free_capacity, expected.free_capacity);
    EXPECT_EQ(actual.attack, expected.attack);
    EXPECT_EQ(actual.survivability, expected.survivability);
    EXPECT_EQ(actual.power, expected.power);
    EXPECT_EQ(actual.helium_use, expected.helium_use);
    EXPECT_EQ(actual.free_slots, expected.free_slots);
    EXPECT_EQ(actual.cabins, expected.cabins);
    EXPECT_EQ(actual.cargo_space_left, expected.cargo_space_left);
    EXPECT_EQ(actual.cargo_load, expected.cargo_load);
    EXPECT_EQ(actual.combat_speed_empty, expected.combat_speed_empty);
    EXPECT_EQ(actual.combat_speed_full, expected.combat_speed_full);
    EXPECT_EQ(actual.combat_speed, expected.combat_speed);
    EXPECT_EQ(actual.speed_empty, expected.speed_empty);
    EXPECT_EQ(actual.fuel_empty, expected.fuel_empty);
    EXPECT_EQ(actual.speed_full, expected.speed_full);
    EXPECT_EQ(actual.fuel_full, expected.fuel_full);
    EXPECT_EQ(actual.speed_dynamic, expected.speed_dynamic);
    EXPECT_EQ(actual.fuel_dynamic, expected.fuel_dynamic);
    EXPECT_EQ(actual.speed_percent, expected.speed_percent);
    EXPECT_EQ(actual.economy_percent, expected.economy_percent);
}

// Entries are compared by index, so the same components stored in another order count as
// different. The catalogue and the report lines are not compared.
inline void expect_same_records(const Model& actual, const Model& expected) {
    expect_same_ship(actual.ship, expected.ship);
    for (int i = 0; i < FittedEntryCount; ++i) {
        const FittedComponent& a = actual.fitted.entries[i];
        const FittedComponent& e = expected.fitted.entries[i];
        // One check for all three fields, so that the message shows the complete record, as in
        // "entry 20: 21/4/0 instead of 21/4/1".
        EXPECT_TRUE(a.kind_id == e.kind_id && a.level == e.level && a.list_row == e.list_row)
            << "entry " << i << ": " << a.kind_id << "/" << a.level << "/" << a.list_row
            << " instead of " << e.kind_id << "/" << e.level << "/" << e.list_row;
    }
    // The sail record lies outside ShipState, so expect_same_ship alone would miss a change in it.
    EXPECT_EQ(actual.sail.sail_level, expected.sail.sail_level);
    EXPECT_EQ(actual.sail.boosts_left, expected.sail.boosts_left);
    EXPECT_EQ(actual.sail.boosted_rows, expected.sail.boosted_rows);
}

} // namespace kvz
