#include "flows/autofit.h"
#include "flows/editing.h"
#include "model/optimizer.h"

#include <gtest/gtest.h>

#include "tests/flows/session_fixture.h"

namespace kvz {
namespace {

using AutofitTest = SessionTest;

TEST_F(AutofitTest, ApplyingReplacesTheDesignWithTheOneFound) {
    select_ship(session, 0, 8, 4, 6);
    ASSERT_TRUE(add_component(session, 11, 1).checked);
    FitProblem problem;
    problem.limits.push_back({Quantity::SpeedInt, true, 5});
    problem.cargo = 3000;
    const OptimizeResult found = optimize(model(), {Quantity::Attack, true}, problem);
    ASSERT_TRUE(found.found);

    EXPECT_TRUE(apply_design(session, found.design.parts));
    std::size_t rows = 0;
    for (const ListView& list : session.lists) {
        rows += list.rows.size();
    }
    EXPECT_EQ(rows, found.design.parts.size());
    EXPECT_EQ(session.lists[0].rows.front(), "Фотонный двигатель (ур.6)");
    EXPECT_EQ(model().ship.attack, found.design.values[static_cast<int>(Quantity::Attack)]);
    EXPECT_EQ(model().ship.mass, found.design.values[static_cast<int>(Quantity::Mass)]);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AutofitTest, ADesignTheHullRefusesStopsAtTheRefusedPart) {
    select_ship(session, 0, 0, 2, 1); // a level-1 fighter: no level-10 ion engine
    EXPECT_FALSE(apply_design(session, {{11, 1}, {12, 10}, {22, 1}}));
    EXPECT_EQ(session.lists[0].rows.size(), 1u);
    EXPECT_TRUE(session.lists[1].rows.empty());
    ASSERT_EQ(dialogs.shown.size(), 1u); // the refusal is shown as the add button shows it
}

} // namespace
} // namespace kvz
