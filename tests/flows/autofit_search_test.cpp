/*
 * Runs the budgeted searches, for a single best design and for a two-goal front, on one fixed hull
 * and checks how each reports its end. The tests share a problem and goals, and vary only the time
 * limit, the caller's control and the memory cap. Progress callbacks serve as the timing device:
 * they run inside the search, so a delay or a stop lands while it is under way. Each ending is
 * then read from the proven, out_of_time and out_of_memory flags and, for single designs, from the
 * note shown to the player.
 */
#include "flows/autofit_search.h"
#include "model/fit_goal.h"
#include "model/model.h"
#include "model/optimizer_compartment.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace kvz {
namespace {

std::unique_ptr<Model> battleship() {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    select_hull(*model, Race::Humanoids, 8, 4, 6);
    return model;
}

FitProblem fast_interstar() {
    FitProblem problem;
    // The true makes this a lower bound: interstar speed of at least 5, with the 3000 of cargo
    // aboard.
    problem.limits.push_back({Quantity::SpeedInt, true, 5});
    problem.cargo = 3000;
    return problem;
}

constexpr Goal MostAttack{Quantity::Attack, true};
constexpr Goal FastestInterstar{Quantity::SpeedInt, true};

TEST(SearchWithinBudget, AFinishedSearchIsProvenAndAnswersAsWithoutABudget) {
    const auto model = battleship();
    const OptimizeResult plain = optimize(*model, MostAttack, fast_interstar());
    // A limit of 0 must not count as a budget already spent: the search still finishes proven,
    // just as with 300 seconds.
    for (const double limit : {0.0, 300.0}) {
        const BudgetedDesign one =
            optimize_within(*model, MostAttack, fast_interstar(), {}, {limit});
        EXPECT_TRUE(one.end.proven);
        EXPECT_FALSE(one.end.out_of_time);
        EXPECT_EQ(one.result.design.parts, plain.design.parts);
        EXPECT_EQ(search_end_note(one.end), "");
    }
    const BudgetedFront front =
        front_within(*model, MostAttack, FastestInterstar, fast_interstar(), {}, {300});
    EXPECT_TRUE(front.end.proven);
    EXPECT_FALSE(front.result.points.empty());
}

// The search is held up past its budget at its first report of progress; it then answers what
// it has reached, not proven.
TEST(SearchWithinBudget, RunningPastTheBudgetAnswersNotProven) {
    const auto model = battleship();
    SearchControl held;
    std::atomic<bool> waited{false};
    held.progress = [&waited](double) {
        // exchange returns the old value, so only the first report sleeps. Its 200 ms is twenty
        // times the 0.01 s budget, so time runs out however fast the machine is.
        if (!waited.exchange(true)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    };
    const BudgetedDesign one = optimize_within(*model, MostAttack, fast_interstar(), held, {0.01});
    EXPECT_TRUE(one.result.stopped);
    EXPECT_FALSE(one.end.proven);
    EXPECT_TRUE(one.end.out_of_time);
    EXPECT_NE(search_end_note(one.end).find("Время поиска вышло"), std::string::npos);
    // A search cut this short may have found nothing; whatever it did find must still fit the hull
    // and meet the limits.
    if (one.result.found) {
        QuantityValues values{};
        ASSERT_TRUE(refit_design(*model, one.result.design.parts, 3000, values));
        EXPECT_TRUE(meets_problem(values, fast_interstar()));
    }

    // Rearms the delay; left true, the front search would run without the sleep.
    waited = false;
    const BudgetedFront front =
        front_within(*model, MostAttack, FastestInterstar, fast_interstar(), held, {0.01});
    EXPECT_FALSE(front.end.proven);
    EXPECT_TRUE(front.end.out_of_time);
}

// The caller's stop flag ("Стоп") still stops a search that has a budget, and says so.
TEST(SearchWithinBudget, TheCallersStopEndsTheSearchBeforeItsBudget) {
    const auto model = battleship();
    std::atomic<bool> stop{false};
    SearchControl control;
    control.stop = &stop;
    control.progress = [&stop](double) { stop = true; };
    for (const double limit : {0.0, 300.0}) {
        // The previous round left the flag set, which would stop this search before it began.
        stop = false;
        const BudgetedDesign one =
            optimize_within(*model, MostAttack, fast_interstar(), control, {limit});
        EXPECT_FALSE(one.end.proven);
        EXPECT_FALSE(one.end.out_of_time);
        EXPECT_NE(search_end_note(one.end).find("Поиск остановлен"), std::string::npos);
    }
}

// An exact search that would pass its memory cap ends unproven and says why, not as a stop.
TEST(SearchWithinBudget, PastTheMemoryCapSaysSo) {
    const auto model = battleship();
    opt::growth_memory_cap = 1;
    const BudgetedDesign one = optimize_within(*model, MostAttack, fast_interstar(), {}, {300});
    // The cap is a global, so it is put back before the checks and later searches get the usual
    // one.
    opt::growth_memory_cap = opt::GrowthMemoryCap;
    EXPECT_FALSE(one.end.proven);
    EXPECT_TRUE(one.end.out_of_memory);
    EXPECT_FALSE(one.end.out_of_time);
    EXPECT_NE(search_end_note(one.end).find("не хватило бы памяти"), std::string::npos);
}

} // namespace
} // namespace kvz
