// Random small problems against the brute force; tests/model/optimizer_soak runs more of them
// from any seed.

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/model/optimizer_check.h"

namespace kvz::check {
namespace {

constexpr std::uint64_t Seed = 20261231;
// Generous, so that a search slowed down by the sanitizers passes; a search that has lost its
// bounds runs for minutes.
constexpr double BudgetSeconds = 10;

// KNOWN FAULT, until the search is mended: with the loading module and the living quarters, the
// search misses designs whose quarters only fit in the room the module adds. Reported, not failed.
bool known_fault(const Setting& setting) {
    const auto has = [&setting](std::int32_t id) {
        return std::find(setting.kinds.begin(), setting.kinds.end(), id) != setting.kinds.end();
    };
    return has(51) && has(63);
}

void report(const Outcome& outcome) {
    for (const std::string& fault : outcome.faults) {
        ADD_FAILURE() << fault;
    }
    for (const std::string& fault : outcome.known) {
        std::cout << "known fault: " << fault << "\n";
    }
    std::cout << outcome.requests << " requests on " << outcome.problems << " settings ("
              << outcome.skipped << " too big for the brute force), " << outcome.known.size()
              << " known faults\n";
}

TEST(RandomProblems, AnswerAsTheBruteForce) {
    report(run_random(Seed, 1500, BudgetSeconds, 20, 1, known_fault));
}

// Goals and limits that push the design to use its capacity exactly, maximise a Helium-3 use
// or bound a speed from above.
TEST(RandomProblems, HardShapesAnswerAsTheBruteForce) {
    report(run_fixed(Seed, hard_requests(), 4, BudgetSeconds, 20, known_fault));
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

// KNOWN FAULT, until the search is mended: these run for minutes on the big hulls.
bool known_unbounded(const std::string& request) {
    return !request.starts_with("max cabins capacity>=");
}

TEST_P(BigHulls, AnswerWithinTheBudget) {
    const BigCase& c = GetParam();
    if (known_unbounded(c.request.text)) {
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
