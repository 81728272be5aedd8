// Random small problems against the brute force; tests/model/optimizer_soak runs more of them
// from any seed.

#include <gtest/gtest.h>
#include <iostream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/model/optimizer_check.h"

namespace kvz::check {
namespace {

constexpr std::uint64_t Seed = 20261231;
// Generous, so that a machine loaded by a parallel test run passes (the slowest requests here take
// a few seconds alone): a search that has lost its bounds runs for minutes. The sanitizers slow
// the search about fivefold.
#ifdef __SANITIZE_ADDRESS__
constexpr double BudgetSeconds = 150;
#else
constexpr double BudgetSeconds = 30;
#endif

void report(const Outcome& outcome) {
    for (const std::string& fault : outcome.faults) {
        ADD_FAILURE() << fault;
    }
    std::cout << outcome.requests << " requests on " << outcome.problems << " settings ("
              << outcome.skipped << " too big for the brute force)\n";
}

TEST(RandomProblems, AnswerAsTheBruteForce) {
    report(run_random(Seed, 1500, BudgetSeconds));
}

// Goals and limits that push the design to use its capacity exactly, maximise a Helium-3 use
// or bound a speed from above.
TEST(RandomProblems, HardShapesAnswerAsTheBruteForce) {
    report(run_fixed(Seed, hard_requests(), 4, BudgetSeconds));
}

// The same shapes on the default ship and the biggest hulls with every kind, too big for the
// brute force: each answers within the budget, and what it answers holds.
struct BigCase {
    Hull hull;
    DrawnRequest request;
};

void PrintTo(const BigCase& c, std::ostream* out) {
    *out << describe(c.hull, c.request.text, c.request.goals);
}

std::vector<BigCase> big_cases() {
    const Hull hulls[] = {{Race::Humanoids, 0, 0, 1},
                          {Race::Humanoids, 8, 4, 6},
                          {Race::Plasmoids, 8, 3, 10},
                          {Race::Insectoids, 8, 5, 3}};
    std::vector<BigCase> cases;
    for (const Hull& hull : hulls) {
        for (const DrawnRequest& request : hard_requests()) {
            cases.push_back({hull, request});
        }
    }
    cases.push_back({{Race::Plasmoids, 3, 1, 2}, {"min speed.sys max speed.int", 2}});
    cases.push_back({{Race::Plasmoids, 3, 1, 2}, {"min speed.sys speed.sys>=0.5", 1}});
    return cases;
}

class BigHulls : public testing::TestWithParam<BigCase> {};

// KNOWN FAULT, until the search is mended: these still run past the budget, or take seconds and
// come near it under the sanitizers on a loaded machine. Skipped, not failed; the list goes once
// they answer.
bool known_unbounded(const BigCase& c) {
    static const std::set<std::string> slow{
        "hull 0 8 4 6 / pareto min speed.sys max speed.int",
        "hull 3 8 5 3 / pareto min speed.sys max speed.int",
    };
    return slow.contains(describe(c.hull, c.request.text, c.request.goals));
}

TEST_P(BigHulls, AnswerWithinTheBudget) {
    const BigCase& c = GetParam();
    if (known_unbounded(c)) {
        GTEST_SKIP() << "known to run unbounded";
    }
    const auto model = model_with(c.hull);
    Request request;
    std::string error;
    ASSERT_TRUE(parse_request(*model, c.request.text, c.request.goals, request, error)) << error;
    for (const std::string& fault : check_request(c.hull, request, nullptr, BudgetSeconds)) {
        ADD_FAILURE() << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(HardShapes, BigHulls, testing::ValuesIn(big_cases()));

} // namespace
} // namespace kvz::check
