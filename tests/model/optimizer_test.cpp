#include "model/fit_goal.h"
#include "model/model.h"
#include "model/optimizer.h"
#include "model/optimizer_compartment.h"
#include "model/optimizer_mass_front.h"
#include "model/optimizer_order.h"
#include "model/optimizer_reach.h"
#include "model/optimizer_search.h"
#include "model/ship.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/model/optimizer_check.h"

namespace kvz {
namespace {

using check::Hull;
using check::model_with;
using check::Request;
using check::split_words;

Request parse(const Model& model, const std::string& text, int goal_count) {
    Request r;
    std::string error;
    EXPECT_TRUE(check::parse_request(model, text, goal_count, r, error)) << error;
    return r;
}

double value_of(const QuantityValues& values, Quantity q) {
    return values[static_cast<std::size_t>(q)];
}

struct SmallCase {
    const char* name;
    Hull hull;
    const char* request; // a goal (two for a front) and conditions, use= always among them
    // Must match the request: parse_request uses it to tell goals from conditions, so a front
    // counted as 1 would have its second "max" read as a condition.
    int goals;
};

// GoogleTest finds this overload by the argument type and prints the request in its messages.
void PrintTo(const SmallCase& c, std::ostream* out) {
    *out << c.request;
}

class AgainstExhaustive : public testing::TestWithParam<SmallCase> {};

TEST_P(AgainstExhaustive, FindsTheBestValueAndTheLightestDesignReachingIt) {
    const SmallCase& c = GetParam();
    auto model = model_with(c.hull);
    const Request r = parse(*model, c.request, c.goals);
    const auto reached = check::reach_all(c.hull, r.problem, 10'000'000);
    ASSERT_TRUE(reached);
    for (const std::string& fault : check::check_request(c.hull, r, &*reached, 60)) {
        ADD_FAILURE() << fault;
    }
}

// A fighter of the highest level reaches ion, photon and gravity engines and two weapons at the
// top of their levels; a low fighter or transport the jet engines and every level of the sail.
constexpr Hull TopFighter{Race::Insectoids, 4, 2, 18};
constexpr Hull LowFighter{Race::Humanoids, 5, 2, 3};
constexpr Hull Transport{Race::Silicoids, 2, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    SmallHulls, AgainstExhaustive,
    testing::Values(
        SmallCase{"attack", TopFighter, "max attack use=12,16,17,21,25,51", 1},
        SmallCase{"attack_at_speed", TopFighter,
                  "max attack speed.sys>=40 cargo=500 use=12,16,17,21,25,51", 1},
        SmallCase{"interstar", TopFighter, "max speed.int cargo=2000 use=12,16,17,21,25,51", 1},
        SmallCase{"thrifty", TopFighter,
                  "min fuel.sys speed.sys>=30 attack>=500 use=12,16,17,21,25,51", 1},
        SmallCase{"combat_window", TopFighter,
                  "max combat attack>=400 attack<=1500 mass<=2500 use=12,16,17,21,25,51", 1},
        SmallCase{"light_armed", TopFighter, "min mass attack>=2001 use=12,16,17,21,25,51", 1},
        // One above the attack of a light, fast weapon mix: that mix, one short, must not stand in
        // for the heavier mixes that meet the condition.
        SmallCase{"one_short", TopFighter, "max speed.sys attack>=1461 use=12,16,17,21,25,51", 1},
        SmallCase{"light_at_combat", TopFighter, "min mass combat>=12 use=12,16,17,21,25,51", 1},
        SmallCase{"heavy", TopFighter, "max mass speed.int>=1 use=12,16,17,21,25,51", 1},
        SmallCase{"unreachable", TopFighter, "max attack speed.sys>=1000 use=12,16,17,21,25,51", 1},
        SmallCase{"sail_speed", LowFighter, "max speed.sys cargo=2500 use=11,12,15,51,63", 1},
        SmallCase{"sail_fuel", LowFighter,
                  "min fuel.int speed.int>=2 cargo=3000 use=11,12,15,51,63", 1},
        SmallCase{"cabins", LowFighter, "max cabins speed.sys>=10 capacity>=100 use=11,12,15,51,63",
                  1},
        // An upper limit on the speed that holds the best design back, and one no design comes
        // near, with the capacity all but used: what keeps the limit is told apart from what
        // does not, and a limit that never binds changes nothing.
        SmallCase{"speed_held", LowFighter,
                  "max fuel.sys speed.sys<=40 capacity<=30 use=11,12,15,51,63", 1},
        SmallCase{"speed_free", LowFighter,
                  "max fuel.sys speed.sys<=1000 capacity<=30 use=11,12,15,51,63", 1},
        // The loading module's capacity is what lets a second living quarters in: a content
        // holding more capacity than the condition needs so far may still need it all.
        SmallCase{"hold_then_quarters",
                  {Race::Humanoids, 0, 0, 3},
                  "max cabins capacity>=1500 use=63,51",
                  1},
        SmallCase{"transport_sail", Transport, "max speed.int cargo=1000 use=11,15,51", 1},
        SmallCase{"transport_hold", Transport, "max capacity speed.sys>=5 use=11,15,51", 1},
        SmallCase{"front_attack_speed", TopFighter,
                  "max attack max speed.int cargo=300 use=12,16,17,21,25,51", 2},
        SmallCase{"front_speed_fuel", LowFighter, "max speed.sys min fuel.sys use=11,12,15,51,63",
                  2},
        SmallCase{"front_transport", Transport, "max speed.int max capacity use=11,15,51", 2}),
    [](const testing::TestParamInfo<SmallCase>& info) { return std::string(info.param.name); });

// The whole front on the biggest hulls: no point beats another in both goals, each design refits
// to its values under the conditions, and the answers do not depend on the number of threads.
struct LargeCase {
    const char* name;
    Hull hull;
    const char* request;
};

void PrintTo(const LargeCase& c, std::ostream* out) {
    *out << c.request;
}

class LargeFront : public testing::TestWithParam<LargeCase> {};

TEST_P(LargeFront, NoPointBeatsAnotherAndEveryPointRefits) {
    const LargeCase& c = GetParam();
    auto model = model_with(c.hull);
    const Request r = parse(*model, c.request, 2);
    for (const std::string& fault : check::check_request(c.hull, r, nullptr, 60)) {
        ADD_FAILURE() << fault;
    }
    const FrontResult front = pareto_front(*model, r.goals[0], r.goals[1], r.problem);
    ASSERT_FALSE(front.points.empty());

    SearchControl threads;
    threads.jobs = 3;
    const FrontResult again = pareto_front(*model, r.goals[0], r.goals[1], r.problem, threads);
    ASSERT_EQ(again.points.size(), front.points.size());
    for (std::size_t i = 0; i < front.points.size(); ++i) {
        EXPECT_EQ(again.points[i].parts, front.points[i].parts);
    }
    const OptimizeResult one = optimize(*model, r.goals[0], r.problem);
    const OptimizeResult many = optimize(*model, r.goals[0], r.problem, threads);
    ASSERT_TRUE(one.found);
    EXPECT_EQ(one.design.parts, many.design.parts);
    // The best of the first goal is the front's last point.
    EXPECT_EQ(value_of(one.design.values, r.goals[0].quantity),
              value_of(front.points.back().values, r.goals[0].quantity));
}

INSTANTIATE_TEST_SUITE_P(BiggestHulls, LargeFront,
                         testing::Values(LargeCase{"battleship_attack_speed",
                                                   {Race::Humanoids, 8, 4, 6},
                                                   "max attack max speed.int cargo=3000"},
                                         LargeCase{"cruiser_armour_attack",
                                                   {Race::Plasmoids, 3, 3, 10},
                                                   "max attack max survivability speed.sys>=2"},
                                         LargeCase{"carrier_speed_hold",
                                                   {Race::Silicoids, 8, 6, 8},
                                                   "max capacity max speed.sys attack>=300"},
                                         // The engines are the whole design: each content
                                         // grown bounds the rest, grown from each sail apart.
                                         LargeCase{"cruiser_engines_alone",
                                                   {Race::Humanoids, 8, 3, 10},
                                                   "max speed.sys min fuel.sys"}),
                         [](const testing::TestParamInfo<LargeCase>& info) {
                             return std::string(info.param.name);
                         });

// The design refits to the values reported and meets the conditions.
void expect_refits(const Model& model, const FoundDesign& design, const FitProblem& problem) {
    QuantityValues values{};
    ASSERT_TRUE(refit_design(model, design.parts, problem.cargo, values));
    EXPECT_EQ(values, design.values);
    EXPECT_TRUE(meets_problem(values, problem));
}

// Stopped before it starts, the search gives up at once; the bare hull is the design it has
// where that meets the conditions, and none where it does not.
TEST(Optimize, GivesUpAtOnceWhenStoppedWithTheBareHullWhereItDoes) {
    auto model = model_with({Race::Humanoids, 8, 4, 6});
    for (const auto& [request, bare] : {std::pair{"max attack", true},
                                        {"max attack speed.sys>=1", false},
                                        {"max fuel.sys speed.int<=1000 capacity<=10", false}}) {
        const Request r = parse(*model, request, 1);
        std::atomic<bool> stop{true};
        SearchControl control;
        control.stop = &stop;
        const OptimizeResult result = optimize(*model, r.goals[0], r.problem, control);
        EXPECT_TRUE(result.stopped) << request;
        EXPECT_EQ(result.found, bare) << request;
        if (result.found) {
            EXPECT_TRUE(result.design.parts.empty()) << request;
            expect_refits(*model, result.design, r.problem);
        }
    }
}

// A front stopped before it starts likewise answers the bare hull as its one point where that
// meets the conditions, and stays empty where it does not.
TEST(ParetoFront, GivesUpAtOnceWhenStoppedWithTheBareHullWhereItDoes) {
    auto model = model_with({Race::Humanoids, 8, 4, 6});
    for (const auto& [request, bare] : {std::pair{"min speed.sys max speed.int", true},
                                        {"max attack min mass cargo=3000", true},
                                        {"max attack max speed.int speed.sys>=1", false}}) {
        const Request r = parse(*model, request, 2);
        std::atomic<bool> stop{true};
        SearchControl control;
        control.stop = &stop;
        const FrontResult front = pareto_front(*model, r.goals[0], r.goals[1], r.problem, control);
        EXPECT_TRUE(front.stopped) << request;
        ASSERT_EQ(front.points.size(), bare ? 1U : 0U) << request;
        if (bare) {
            EXPECT_TRUE(front.points[0].parts.empty()) << request;
            expect_refits(*model, front.points[0], r.problem);
        }
    }
}

// On the battleship the quick search's beam kept for the goal holds no design that fills the
// capacity this closely, and the exact growth takes far longer than a second: stopped there,
// the search still hands over a design that meets the conditions, from a quick search kept
// near to meeting them.
TEST(Optimize, StoppedBeforeTheExactSearchReachesADesignAnswersOneThatMeetsTheConditions) {
    auto model = model_with({Race::Humanoids, 8, 4, 6});
    const Request r = parse(*model, "max fuel.sys speed.int<=40 capacity<=10", 1);
    std::atomic<bool> stop{false};
    SearchControl control;
    control.stop = &stop;
    std::thread raise([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        stop = true;
    });
    const OptimizeResult result = optimize(*model, r.goals[0], r.problem, control);
    raise.join();
    EXPECT_TRUE(result.stopped);
    ASSERT_TRUE(result.found);
    EXPECT_FALSE(result.design.parts.empty());
    expect_refits(*model, result.design, r.problem);
}

// Stopped from another thread while the battleship's engine contents are still being grown
// (seconds of it, each layer made from millions), the search gives up there and answers what it
// has: a design that refits and meets the conditions, if it found one.
TEST(Optimize, StoppedWhileGrowingALargeCompartmentAnswersWhatItHas) {
    auto model = model_with({Race::Humanoids, 8, 4, 6});
    const Request r = parse(*model, "max fuel.sys speed.int<=40 capacity<=10", 1);
    for (const int after_ms : {50, 500}) {
        std::atomic<bool> stop{false};
        SearchControl control;
        control.stop = &stop;
        std::thread raise([&stop, after_ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(after_ms));
            stop = true;
        });
        const OptimizeResult result = optimize(*model, r.goals[0], r.problem, control);
        raise.join();
        EXPECT_TRUE(result.stopped) << after_ms;
        if (result.found) {
            expect_refits(*model, result.design, r.problem);
        }
    }
}

// Where the exact growth of the compartments' contents would hold more than its cap, the search
// gives up on it as a stopped one does: unproven, with the design or front the quick search
// found, which refits. With room enough the same requests are proven.
TEST(Optimize, GivesUpWhereTheExactGrowthWouldPassItsMemoryCap) {
    auto model = model_with({Race::Humanoids, 8, 3, 10});
    struct Case {
        const char* request;
        int goals;
    };
    for (const Case& c : {Case{"max speed.int", 1}, Case{"max fuel.sys speed.int<=40", 1},
                          Case{"min speed.sys max speed.int", 2}}) {
        const Request r = parse(*model, c.request, c.goals);
        for (const std::size_t cap : {std::size_t{1}, opt::GrowthMemoryCap}) {
            opt::growth_memory_cap = cap;
            const bool capped = cap == 1;
            if (c.goals == 1) {
                const OptimizeResult result = optimize(*model, r.goals[0], r.problem);
                EXPECT_EQ(result.stopped, capped) << c.request;
                EXPECT_EQ(result.out_of_memory, capped) << c.request;
                ASSERT_TRUE(result.found) << c.request;
                EXPECT_FALSE(result.design.parts.empty()) << c.request;
                expect_refits(*model, result.design, r.problem);
            } else {
                const FrontResult result =
                    pareto_front(*model, r.goals[0], r.goals[1], r.problem);
                EXPECT_EQ(result.stopped, capped) << c.request;
                EXPECT_EQ(result.out_of_memory, capped) << c.request;
                ASSERT_FALSE(result.points.empty()) << c.request;
                for (const FoundDesign& design : result.points) {
                    expect_refits(*model, design, r.problem);
                }
            }
        }
    }
    opt::growth_memory_cap = opt::GrowthMemoryCap;
}

// Limits on one quantity that no value keeps to at once leave no design, proven: at most no free
// capacity, where every design keeps a unit of it, or less than the cargo asks, or no whole
// capacity between two limits. One whole capacity between them, the bare hull's, leaves that.
TEST(Optimize, LimitsNoValueKeepsToAtOnceLeaveNoDesign) {
    auto model = model_with({Race::Humanoids, 1, 0, 1});
    const double free = model->ship.free_capacity;
    const auto capacity = [](const char* sign, double value) {
        return std::string(" capacity") + sign + std::to_string(value);
    };
    struct Case {
        std::string request;
        int goals;
        bool found;
    };
    for (const auto& [request, goals, found] : std::vector<Case>{
             {"max attack min mass capacity<=0", 2, false},
             {"max attack capacity<=0.5", 1, false},
             {"min mass cargo=10 capacity<=9.5", 1, false},
             {"min mass attack>=5 attack<=4", 1, false},
             {"min mass" + capacity(">=", free + 0.2) + capacity("<=", free + 0.8), 1, false},
             {"min mass" + capacity(">=", free - 0.5) + capacity("<=", free + 0.5), 1, true},
             {"min mass" + capacity(">=", free) + capacity("<=", free), 1, true},
         }) {
        const Request r = parse(*model, request, goals);
        if (goals == 2) {
            const FrontResult front = pareto_front(*model, r.goals[0], r.goals[1], r.problem);
            EXPECT_FALSE(front.stopped) << request;
            EXPECT_TRUE(front.points.empty()) << request;
            continue;
        }
        const OptimizeResult result = optimize(*model, r.goals[0], r.problem);
        EXPECT_FALSE(result.stopped) << request;
        ASSERT_EQ(result.found, found) << request;
        if (found) {
            EXPECT_TRUE(result.design.parts.empty()) << request;
            expect_refits(*model, result.design, r.problem);
        }
    }
}

// Larger is better.
double score(const Goal& goal, const QuantityValues& values) {
    return goal.maximize ? value_of(values, goal.quantity) : -value_of(values, goal.quantity);
}

// Stopped once the exact search has begun, the search still answers the best it has reached:
// a design that refits and meets the conditions, or a front of such designs none of which beats
// another.
TEST(Optimize, StoppedDuringTheExactSearchAnswersWhatItReached) {
    auto model = model_with({Race::Humanoids, 8, 4, 6});
    const Request r = parse(*model, "max attack max speed.int cargo=3000", 2);
    std::atomic<bool> stop{false};
    SearchControl control;
    control.stop = &stop;
    control.progress = [&stop](double) { stop = true; };

    const OptimizeResult one = optimize(*model, r.goals[0], r.problem, control);
    EXPECT_TRUE(one.stopped);
    ASSERT_TRUE(one.found);
    expect_refits(*model, one.design, r.problem);

    stop = false;
    const FrontResult front = pareto_front(*model, r.goals[0], r.goals[1], r.problem, control);
    EXPECT_TRUE(front.stopped);
    ASSERT_FALSE(front.points.empty());
    for (const FoundDesign& a : front.points) {
        expect_refits(*model, a, r.problem);
        for (const FoundDesign& b : front.points) {
            EXPECT_TRUE(&a == &b || score(r.goals[0], b.values) < score(r.goals[0], a.values) ||
                        score(r.goals[1], b.values) < score(r.goals[1], a.values));
        }
    }
}

// Stopped from another thread a fifth of a second or so in, when on the battleship the quick
// search has found points but neither search has reached the bare hull, a front whose goal is the
// least mass still holds it: the lightest design there is.
TEST(ParetoFront, StoppedEarlyKeepsTheBareHull) {
    auto model = model_with({Race::Humanoids, 8, 4, 6});
    for (const auto& [request, after_ms] :
         {std::pair{"min mass max fuel.int", 200}, {"min mass max fuel.int", 300},
          {"min capacity min mass", 200}, {"min capacity min mass", 300}}) {
        const Request r = parse(*model, request, 2);
        std::atomic<bool> stop{false};
        SearchControl control;
        control.stop = &stop;
        const int wait_ms = after_ms;
        std::thread raise([&stop, wait_ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
            stop = true;
        });
        const FrontResult front = pareto_front(*model, r.goals[0], r.goals[1], r.problem, control);
        raise.join();
        EXPECT_TRUE(front.stopped) << request;
        EXPECT_EQ(std::count_if(front.points.begin(), front.points.end(),
                                [](const FoundDesign& p) { return p.parts.empty(); }),
                  1)
            << request;
        for (const FoundDesign& a : front.points) {
            expect_refits(*model, a, r.problem);
            for (const FoundDesign& b : front.points) {
                EXPECT_TRUE(&a == &b ||
                            score(r.goals[0], b.values) < score(r.goals[0], a.values) ||
                            score(r.goals[1], b.values) < score(r.goals[1], a.values))
                    << request;
            }
        }
    }
}

struct TableCase {
    Hull hull;
    const char* request;
};

void PrintTo(const TableCase& c, std::ostream* out) {
    *out << c.request;
}

class TableGrowth : public testing::TestWithParam<TableCase> {};

// Where a compartment's contents grow through a table of the masses, the search answers the
// same design, in the same fitting order, as when they grow layer by layer: of equal designs
// the one met first in the same order stays.
TEST_P(TableGrowth, AnswersAsTheLayerByLayerGrowth) {
    const TableCase& c = GetParam();
    auto model = model_with(c.hull);
    const Request r = parse(*model, c.request, 1);
    const OptimizeResult tables = optimize(*model, r.goals[0], r.problem);
    opt::grow_through_tables = false;
    const OptimizeResult layers = optimize(*model, r.goals[0], r.problem);
    opt::grow_through_tables = true;
    ASSERT_EQ(tables.found, layers.found);
    EXPECT_EQ(tables.design.parts, layers.design.parts);
    EXPECT_EQ(tables.design.values, layers.design.values);
}

// Each request takes the table where a compartment is read only through its mass, capacity and
// parts: the engines and the node compartment's most capacity of each mass (max mass), the
// lightest of each capacity (min capacity), the first of each mass and capacity (a capacity asked
// at most with mass wanted), the most attack or survivability of each mass, also where only a
// limit asks for it and more than it asks counts for nothing.
INSTANTIATE_TEST_SUITE_P(Optimize, TableGrowth,
                         testing::Values(TableCase{{Race::Humanoids, 8, 3, 10}, "max mass"},
                                         TableCase{{Race::Plasmoids, 8, 3, 10}, "min capacity"},
                                         TableCase{{Race::Humanoids, 8, 1, 10},
                                                   "max mass capacity<=500"},
                                         TableCase{{Race::Humanoids, 8, 1, 10},
                                                   "max attack capacity<=100"},
                                         TableCase{{Race::Humanoids, 8, 3, 10},
                                                   "max survivability mass>=20000"},
                                         TableCase{{Race::Humanoids, 8, 3, 10},
                                                   "max fuel.hyp attack>=0.5 cargo=1"},
                                         TableCase{{Race::Plasmoids, 8, 1, 10},
                                                   "max fuel.hyp attack>=3"},
                                         TableCase{{Race::Humanoids, 8, 3, 10},
                                                   "min speed.sys survivability>=100000"}));

struct FrontCase {
    Hull hull;
    const char* request;
    CompartmentKind kind;
};

void PrintTo(const FrontCase& c, std::ostream* out) {
    *out << c.request << " / " << static_cast<int>(c.kind);
}

class TableFront : public testing::TestWithParam<FrontCase> {};

// The same holds of a compartment's own front, where the answer alone may not tell: the contents
// kept through the table are those kept layer by layer, in the same order, of the same parts.
TEST_P(TableFront, KeepsTheContentsOfTheLayerByLayerGrowth) {
    const FrontCase& c = GetParam();
    auto model = model_with(c.hull);
    const Request r = parse(*model, c.request, 1);
    const opt::Task task = opt::make_task(*model, r.goals, r.problem);
    const auto build = [&](bool tables) {
        opt::PerCompartment<std::unique_ptr<opt::Compartment>> all;
        opt::Vec rest_lo{};
        opt::Vec rest_hi{};
        std::int64_t rest_hold = 0;
        for (CompartmentKind kind = EngineCompartment; kind <= NodeCompartment; ++kind) {
            all[opt::slot_of(kind)] = std::make_unique<opt::Compartment>(*model, task, kind);
            if (kind != c.kind) {
                rest_lo = opt::operator+(rest_lo, all[opt::slot_of(kind)]->loose_lo());
                rest_hi = opt::operator+(rest_hi, all[opt::slot_of(kind)]->loose_hi());
                rest_hold += all[opt::slot_of(kind)]->most_hold();
            }
        }
        std::unique_ptr<opt::Compartment> own = std::move(all[opt::slot_of(c.kind)]);
        own->set_rest_hold(task, rest_hold);
        opt::grow_through_tables = tables;
        EXPECT_TRUE(own->build(task, rest_lo, rest_hi, nullptr, 0, nullptr));
        opt::grow_through_tables = true;
        return own;
    };
    const auto tables = build(true);
    const auto layers = build(false);
    ASSERT_EQ(tables->front().size(), layers->front().size());
    EXPECT_GT(tables->front().size(), 1u);
    for (std::size_t i = 0; i < tables->front().size(); ++i) {
        const opt::Point& a = tables->front()[i];
        const opt::Point& b = layers->front()[i];
        ASSERT_EQ(a.v, b.v) << "content " << i;
        std::vector<FitPart> parts_a;
        std::vector<FitPart> parts_b;
        for (const opt::Option* o : tables->parts_of(a)) {
            parts_a.push_back(o->part);
        }
        for (const opt::Option* o : layers->parts_of(b)) {
            parts_b.push_back(o->part);
        }
        ASSERT_EQ(parts_a, parts_b) << "content " << i;
    }
}

// A limit that asks for some attack, survivability or cabins: past what it asks, more counts for
// nothing, so of one mass (and capacity) a content of fewer parts beats one of more however much
// more it holds. A limit that asks at most for a speed: of each mass and count of engines the sail
// boosts, the engine content of least power.
INSTANTIATE_TEST_SUITE_P(
    Optimize, TableFront,
    testing::Values(
        FrontCase{{Race::Humanoids, 8, 3, 10}, "max fuel.hyp attack>=0.5 cargo=1",
                  WeaponCompartment},
        FrontCase{{Race::Plasmoids, 8, 1, 10}, "max fuel.hyp attack>=3", WeaponCompartment},
        FrontCase{{Race::Humanoids, 8, 3, 10}, "max fuel.hyp attack>=60", WeaponCompartment},
        FrontCase{{Race::Humanoids, 8, 3, 10}, "min speed.sys survivability>=100000",
                  ArmourCompartment},
        FrontCase{{Race::Insectoids, 8, 3, 10}, "min capacity cabins>=100 speed.hyp<=1",
                  NodeCompartment},
        FrontCase{{Race::Humanoids, 8, 4, 6}, "min capacity cabins>=200 speed.hyp<=1",
                  NodeCompartment},
        FrontCase{{Race::Humanoids, 8, 4, 6}, "min capacity cabins>=200 speed.hyp<=1",
                  EngineCompartment},
        FrontCase{{Race::Plasmoids, 8, 3, 10}, "max attack speed.sys<=2", EngineCompartment}));

// A table of the fewest parts of each capacity holds, for every sum of holds and every capacity
// from the floor up, the fewest parts of one point of each front reaching it, whichever order
// it adds the fronts in (the cheapest: here the front of many holds goes last), and the same
// where it starts from the table of all its fronts but the one added last, or where the start's
// floor does not fit it, or where it is taken over from a table of a lower floor.
TEST(CapacityTable, HoldsTheFewestPartsOfEachCapacityFromTheFloorUp) {
    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> mass(0, 60);
    std::uniform_int_distribution<int> parts(0, 5);
    const auto front = [&](std::size_t size, int holds) {
        std::vector<opt::Point> points(size);
        for (opt::Point& p : points) {
            p.v[opt::CMass] = mass(random);
            p.v[opt::CCapacity] = 7 * (static_cast<int>(random() % static_cast<unsigned>(holds))) -
                                  p.v[opt::CMass];
            p.v[opt::CParts] = parts(random);
        }
        return points;
    };
    for (int round = 0; round < 20; ++round) {
        // The smallest front is added last where the table starts from the other two.
        const std::vector<opt::Point> first = front(4, 1);
        const std::vector<opt::Point> second = front(30, 4);
        const std::vector<opt::Point> third = front(12, 1);
        const std::int64_t floor = -120 + 6 * round;
        std::map<std::pair<std::int64_t, std::int64_t>, std::int32_t> fewest; // hold, capacity
        for (const opt::Point& a : first) {
            for (const opt::Point& b : second) {
                for (const opt::Point& c : third) {
                    const auto sum = [&](int k) { return a.v[k] + b.v[k] + c.v[k]; };
                    if (sum(opt::CCapacity) < floor) {
                        continue;
                    }
                    const auto key = std::make_pair(
                        std::int64_t{sum(opt::CCapacity)} + sum(opt::CMass), sum(opt::CCapacity));
                    const auto [at, fresh] = fewest.try_emplace(key, sum(opt::CParts));
                    at->second = std::min(at->second, sum(opt::CParts));
                }
            }
        }
        std::int32_t most = std::numeric_limits<std::int32_t>::min();
        for (const opt::Point& p : first) {
            most = std::max(most, p.v[opt::CCapacity]);
        }
        for (const std::int64_t start_floor : {floor - most, floor - most - 1}) {
            const opt::CapacityReach later({&second, &third}, true, start_floor);
            const opt::CapacityReach started({&first, &second, &third}, true, floor, &later);
            const opt::CapacityReach whole({&third, &first, &second}, true, floor);
            // Taken over from a table of a lower floor over fronts that read the same.
            const std::vector<opt::Point> first_again = first;
            const opt::CapacityReach lower({&second, &first_again, &third}, true, floor - 9);
            opt::CapacityReach taken;
            ASSERT_TRUE(opt::CapacityReach::take(lower, {&first, &second, &third}, floor, taken));
            for (const opt::CapacityReach* table :
                 std::initializer_list<const opt::CapacityReach*>{&started, &whole, &taken}) {
                ASSERT_TRUE(table->counts_parts());
                std::size_t reached = 0;
                for (std::size_t l = 0; l < table->layer_count(); ++l) {
                    for (std::int64_t c = floor; c < table->base() + table->width(); ++c) {
                        const auto it = fewest.find({table->hold(l), c});
                        ASSERT_EQ(table->reachable(l, c), it != fewest.end()) << round << " " << c;
                        if (it != fewest.end()) {
                            ASSERT_EQ(table->parts(l, c), it->second) << round << " " << c;
                            ++reached;
                        }
                    }
                }
                EXPECT_EQ(reached, fewest.size()) << round;
            }
        }
    }
}

// Fronts of a weapon or armour knapsack hold nearly every capacity over a wide range, the
// fewest parts rising in long stretches, and the loading modules' front the same over several
// holds: adding each front's runs of consecutive capacities at once builds the same table as
// adding each capacity alone, with stretches longer than a thousand capacities, gaps, contents
// of more parts than are counted, started from the table of all fronts but the last or not.
TEST(CapacityTable, AddsRunsOfCapacitiesAsEachAlone) {
    std::mt19937 random(20270102);
    const auto dense = [&](int span, int step, int flat_from, int flat_to, int holds) {
        std::vector<opt::Point> points;
        for (int hold = 0; hold < holds; ++hold) {
            for (int m = 0; m <= span; ++m) {
                if (random() % 10 == 0 && (m < flat_from || m > flat_to)) {
                    continue; // a mass no content weighs
                }
                opt::Point p;
                p.v[opt::CMass] = m;
                p.v[opt::CCapacity] = 500 * hold - m;
                p.v[opt::CParts] = hold + (m >= flat_from && m <= flat_to
                                               ? 6
                                               : m / step + static_cast<int>(random() % 4));
                points.push_back(p);
            }
        }
        std::shuffle(points.begin(), points.end(), random);
        return points;
    };
    for (int round = 0; round < 3; ++round) {
        const std::vector<opt::Point> first = dense(2000, 100 + 50 * round, 500, 1700, 1);
        const std::vector<opt::Point> second = dense(1500, 150, 200 + 100 * round, 300, 1);
        const std::vector<opt::Point> third = dense(600, 60, 100, 100, 3 + round);
        for (const std::int64_t floor : {std::int64_t{-4000}, std::int64_t{-1234}}) {
            const auto tables = [&] {
                const opt::CapacityReach later({&first, &second}, true, floor - 1500);
                return std::array{opt::CapacityReach({&first, &second, &third}, true, floor, &later),
                                  opt::CapacityReach({&third, &second, &first}, true, floor)};
            };
            const auto by_runs = tables();
            opt::parts_by_runs = false;
            const auto alone = tables();
            opt::parts_by_runs = true;
            for (std::size_t t = 0; t < by_runs.size(); ++t) {
                const opt::CapacityReach& a = by_runs[t];
                const opt::CapacityReach& b = alone[t];
                ASSERT_TRUE(a.counts_parts() && b.counts_parts());
                ASSERT_EQ(a.layer_count(), b.layer_count());
                ASSERT_EQ(a.base(), b.base());
                ASSERT_EQ(a.width(), b.width());
                for (std::size_t l = 0; l < a.layer_count(); ++l) {
                    ASSERT_EQ(a.hold(l), b.hold(l));
                    for (std::int64_t c = a.base(); c < a.base() + a.width(); ++c) {
                        ASSERT_EQ(a.reachable(l, c), b.reachable(l, c)) << round << " " << c;
                        if (a.reachable(l, c)) {
                            ASSERT_EQ(a.parts(l, c), b.parts(l, c)) << round << " " << c;
                        }
                    }
                }
            }
        }
    }
}

class AimedCompletion : public testing::TestWithParam<TableCase> {};

// Where a branch's best completion is known, the loop below looks only at the points that can
// complete it so: the design answered, its fitting order included, is the one found when every
// point is looked at. Each request narrows the loops below a known completion (the lightest of
// the capacities used, the heaviest, a Helium-3 use asked at least, the most attack at a mass).
TEST_P(AimedCompletion, AnswersAsTheWalkOverEveryPoint) {
    const TableCase& c = GetParam();
    auto model = model_with(c.hull);
    const Request r = parse(*model, c.request, 1);
    const OptimizeResult aimed = optimize(*model, r.goals[0], r.problem);
    opt::aim_completions = false;
    const OptimizeResult every = optimize(*model, r.goals[0], r.problem);
    opt::aim_completions = true;
    ASSERT_TRUE(aimed.found);
    ASSERT_EQ(aimed.found, every.found);
    EXPECT_EQ(aimed.design.parts, every.design.parts);
    EXPECT_EQ(aimed.design.values, every.design.values);
}

INSTANTIATE_TEST_SUITE_P(Optimize, AimedCompletion,
                         testing::Values(TableCase{{Race::Humanoids, 8, 3, 10}, "min capacity"},
                                         TableCase{{Race::Humanoids, 8, 3, 10}, "max mass"},
                                         TableCase{{Race::Humanoids, 8, 3, 10},
                                                   "max attack mass>=30000"},
                                         TableCase{{Race::Humanoids, 8, 1, 10},
                                                   "min mass fuel.hyp>=500"}));

struct FilterCase {
    const char* name;
    opt::Order order;
};

void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.name;
}

class SplitFilter : public testing::TestWithParam<FilterCase> {};

// A layer too large to hold is filtered piece by piece as it is made: the points kept, their
// order and which of equal points stays must be those of one filter over the whole. Sums drawn
// from a few values, each traded against the others, make wide fronts with many equal points.
TEST_P(SplitFilter, KeepsWhatOneFilterOverTheWholeKeeps) {
    const opt::Order& order = GetParam().order;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> small(0, 3);
    std::vector<opt::Point> points;
    for (int i = 0; i < 3000; ++i) {
        opt::Point p;
        const int mass = small(random) + small(random);
        const int attack = small(random) + small(random);
        p.v[opt::CMass] = mass;
        p.v[opt::CParts] = small(random) % 2;
        p.v[opt::CCapacity] = mass + small(random);
        p.v[opt::CAttack] = attack;
        p.v[opt::CPowerSys] = 6 + mass - attack + small(random) % 2;
        p.v[opt::CCabins] = small(random) % 2;
        p.step = i / 7;
        p.parent = i / 7;
        p.option = i % 7;
        p.boosted = small(random) % 2;
        p.plain = small(random) == 0;
        points.push_back(p);
    }
    std::vector<opt::Point> whole = points;
    opt::keep_undominated(whole, order);
    for (std::size_t piece : {1u, 97u, 1000u}) {
        std::vector<opt::Point> split;
        for (std::size_t at = 0; at < points.size(); at += piece) {
            const std::size_t end = std::min(points.size(), at + piece);
            split.insert(split.end(), points.begin() + static_cast<std::ptrdiff_t>(at),
                         points.begin() + static_cast<std::ptrdiff_t>(end));
            opt::keep_undominated(split, order);
        }
        ASSERT_EQ(split.size(), whole.size()) << piece;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(split[i].v, whole[i].v) << piece << " " << i;
            EXPECT_EQ(split[i].step, whole[i].step) << piece << " " << i;
            EXPECT_EQ(split[i].option, whole[i].option) << piece << " " << i;
        }
    }
}

opt::Order filter_order(std::vector<int> same, std::vector<std::pair<int, int>> better,
                        std::vector<std::int64_t> cap = {}, bool by_boost = false) {
    opt::Order o;
    o.same = std::move(same);
    o.better = std::move(better);
    o.cap = std::move(cap);
    o.by_boost = by_boost;
    return o;
}

constexpr std::int64_t Uncapped = std::numeric_limits<std::int64_t>::max();

// A floor under the system power, within the sums the filter cases draw: 5 for a content of
// nothing, less 2 for a place left (one place in all).
opt::Order speed_floored(opt::Order o) {
    o.floor.power = opt::CPowerSys;
    o.floor.speed = 12;
    o.floor.loaded = 20;
    o.floor.places = 1;
    o.floor.place_power = 2;
    return o;
}

// Below the floor less power is worth nothing: of contents of one mass and parts the one with
// more Helium-3 use beats one with less power where both are below it, not where one is above it,
// and a place left to fill lowers the floor by the most power it may add.
TEST(SpeedFloor, LessPowerBelowItTellsContentsNoFurtherApart) {
    struct Row {
        const char* name;
        int power; // the floor's sum, or -1 for none
        int places;
        std::vector<std::pair<int, int>> kept; // power and Helium-3 use, by power
    };
    const std::vector<opt::Point> points = [] {
        std::vector<opt::Point> all;
        for (const auto& [power, helium] :
             std::vector<std::pair<int, int>>{{200, 5}, {100, 4}, {300, 6}, {260, 4}, {250, 3}}) {
            opt::Point p;
            p.v[opt::CParts] = 1;
            p.v[opt::CPowerInt] = power;
            p.v[opt::CHeliumSys] = helium;
            all.push_back(p);
        }
        return all;
    }();
    // A content of one part with no place left may have 249, one with a place left 149.
    for (const Row& row :
         {Row{"no floor", -1, 1, {{100, 4}, {200, 5}, {300, 6}}},
          Row{"no place left", opt::CPowerInt, 1, {{200, 5}, {300, 6}}},
          Row{"a place left", opt::CPowerInt, 2, {{100, 4}, {200, 5}, {300, 6}}}}) {
        opt::Order order = filter_order(
            {opt::CMass}, {{opt::CParts, -1}, {opt::CPowerInt, -1}, {opt::CHeliumSys, 1}});
        order.floor.power = row.power;
        order.floor.speed = 10;
        order.floor.loaded = 1000;
        order.floor.places = row.places;
        order.floor.place_power = 100;
        std::vector<opt::Point> left = points;
        opt::keep_undominated(left, order);
        std::vector<std::pair<int, int>> kept;
        for (const opt::Point& p : left) {
            kept.push_back({p.v[opt::CPowerInt], p.v[opt::CHeliumSys]});
        }
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, row.kept) << row.name;
    }
}

// One to four sums compared (each held differently by the filter), capped or not, within blocks
// of equal sums and of engine counts.
INSTANTIATE_TEST_SUITE_P(
    Optimize, SplitFilter,
    testing::Values(
        FilterCase{"one", filter_order({opt::CCapacity}, {{opt::KeyMassParts, -1}})},
        FilterCase{"two", filter_order({}, {{opt::KeyMassParts, -1}, {opt::CCapacity, 1}})},
        FilterCase{"three_capped",
                   filter_order({opt::CCabins},
                                {{opt::KeyMassParts, -1}, {opt::CCapacity, 1}, {opt::CAttack, 1}},
                                {Uncapped, 2, Uncapped}, true)},
        FilterCase{"four", filter_order({},
                                        {{opt::KeyMassParts, -1},
                                         {opt::CCapacity, 1},
                                         {opt::CAttack, 1},
                                         {opt::CPowerSys, 1}},
                                        {}, true)},
        FilterCase{"speed_floor",
                   speed_floored(filter_order(
                       {opt::CMass}, {{opt::CParts, -1}, {opt::CPowerSys, -1}, {opt::CAttack, 1}},
                       {}, true))}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

struct DirectCase {
    Hull hull;
    const char* request;
};

void PrintTo(const DirectCase& c, std::ostream* out) {
    *out << c.request;
}

class DirectFront : public testing::TestWithParam<DirectCase> {};

// Where only the engines tell the contents apart in more than mass, capacity and parts, the front
// found directly is the branch and bound's: the same points, each with the same design in the
// same fitting order, whether the engine contents sharing a ray are read by ray or one by one,
// on one thread or on three.
TEST_P(DirectFront, AnswersAsTheBranchAndBound) {
    const DirectCase& c = GetParam();
    auto model = model_with(c.hull);
    const Request r = parse(*model, c.request, 2);
    const auto front = [&](int jobs) {
        SearchControl control;
        control.jobs = jobs;
        return pareto_front(*model, r.goals[0], r.goals[1], r.problem, control);
    };
    opt::fronts_directly = false;
    const FrontResult searched = front(1);
    opt::fronts_directly = true;
    const std::size_t large = opt::direct_front_points;
    opt::direct_front_points = 0;
    const std::size_t many = opt::many_on_ray;
    for (const std::size_t on_ray :
         {many, std::size_t{1}, std::numeric_limits<std::size_t>::max()}) {
        opt::many_on_ray = on_ray;
        const FrontResult direct = front(on_ray == many ? 3 : 1);
        EXPECT_EQ(direct.thinned, searched.thinned) << on_ray;
        ASSERT_EQ(direct.points.size(), searched.points.size()) << on_ray;
        for (std::size_t k = 0; k < direct.points.size(); ++k) {
            EXPECT_EQ(direct.points[k].parts, searched.points[k].parts) << on_ray << " " << k;
            EXPECT_EQ(direct.points[k].values, searched.points[k].values) << on_ray << " " << k;
        }
    }
    opt::many_on_ray = many;
    opt::direct_front_points = large;
}

INSTANTIATE_TEST_SUITE_P(
    ParetoFront, DirectFront,
    testing::Values(
        DirectCase{{Race::Humanoids, 0, 0, 1}, "min speed.sys max speed.int use=14,16,17,41,51"},
        DirectCase{{Race::Humanoids, 0, 0, 1}, "max speed.int min speed.sys use=14,16,17,30,41"},
        DirectCase{{Race::Humanoids, 0, 0, 1}, "min capacity max speed.int use=14,16,17,41,51"},
        DirectCase{{Race::Humanoids, 0, 0, 1},
                  "min speed.sys max speed.int mass<=900 use=14,16,17,30,41,51"},
        // An upper limit on the capacity that only some of the holds of the combinations keep
        // to at a mass.
        DirectCase{{Race::Humanoids, 0, 0, 1},
                  "min speed.sys max speed.int capacity<=150 use=14,16,17,41,51"},
        // Combinations of the other compartments of equal mass, capacity and parts, of which the
        // first in the loops' order completes each design.
        DirectCase{{Race::Humanoids, 0, 0, 1},
                  "min speed.sys max speed.int use=14,16,17,41,42,51"}));

class DistinctFirst : public testing::TestWithParam<TableCase> {};

// Where a front is walked with the compartments that tell their contents apart beyond mass,
// capacity and parts outermost, it answers the same points, each the same design in the same
// fitting order, as when it is walked in its own order: of equal designs the one met first in
// that order stays.
TEST_P(DistinctFirst, AnswersAsTheWalkInTheFrontsOwnOrder) {
    const TableCase& c = GetParam();
    auto model = model_with(c.hull);
    const Request r = parse(*model, c.request, 2);
    const FrontResult reordered = pareto_front(*model, r.goals[0], r.goals[1], r.problem);
    opt::fronts_distinct_first = false;
    const FrontResult own = pareto_front(*model, r.goals[0], r.goals[1], r.problem);
    opt::fronts_distinct_first = true;
    ASSERT_EQ(reordered.points.size(), own.points.size());
    for (std::size_t i = 0; i < own.points.size(); ++i) {
        EXPECT_EQ(reordered.points[i].parts, own.points[i].parts) << "point " << i;
        EXPECT_EQ(reordered.points[i].values, own.points[i].values) << "point " << i;
    }
}

// The cabins' compartment alone outermost; the engines alone, with the speed falling as the mass
// rises; the engines and the weapons both outermost.
INSTANTIATE_TEST_SUITE_P(ParetoFront, DistinctFirst,
                         testing::Values(TableCase{{Race::Humanoids, 8, 1, 10},
                                                   "max cabins max mass"},
                                         TableCase{{Race::Humanoids, 8, 3, 10},
                                                   "max mass min speed.sys"},
                                         TableCase{{Race::Plasmoids, 8, 2, 18},
                                                   "max attack max fuel.sys"}));

class TightenedFront : public testing::TestWithParam<TableCase> {};

// Where a second quick search tightens a front's bound and the points it beats leave the exact
// fronts, the front answers the same points, each the same design in the same fitting order, as
// without it: the loops keep their order, so of equal designs the same one is met first. The
// third request has such equal designs, which a bound that changed the loops' order would pick
// apart.
TEST_P(TightenedFront, AnswersAsTheWalkWithoutIt) {
    const TableCase& c = GetParam();
    auto model = model_with(c.hull);
    const Request r = parse(*model, c.request, 2);
    const std::size_t large = opt::tighten_front_points;
    opt::tighten_front_points = 0;
    const FrontResult tightened = pareto_front(*model, r.goals[0], r.goals[1], r.problem);
    opt::tighten_front_points = std::numeric_limits<std::size_t>::max();
    const FrontResult plain = pareto_front(*model, r.goals[0], r.goals[1], r.problem);
    opt::tighten_front_points = large;
    ASSERT_FALSE(plain.points.empty());
    ASSERT_EQ(tightened.points.size(), plain.points.size());
    for (std::size_t i = 0; i < plain.points.size(); ++i) {
        EXPECT_EQ(tightened.points[i].parts, plain.points[i].parts) << "point " << i;
        EXPECT_EQ(tightened.points[i].values, plain.points[i].values) << "point " << i;
    }
}

// The cabins against the mass, the attack against a Helium-3 use, and the mass against a speed.
INSTANTIATE_TEST_SUITE_P(ParetoFront, TightenedFront,
                         testing::Values(TableCase{{Race::Humanoids, 8, 1, 10},
                                                   "max cabins max mass"},
                                         TableCase{{Race::Plasmoids, 8, 2, 18},
                                                   "max attack max fuel.sys"},
                                         TableCase{{Race::Plasmoids, 8, 1, 10},
                                                   "max mass min speed.hyp"}));

// A front of more points than the cap keeps that many, spread along the first goal from its
// least to its most, and says it was thinned.
TEST(ParetoFront, LargerThanTheCapIsThinnedEvenly) {
    auto model = model_with({Race::Humanoids, 8, 4, 6});
    const Request r = parse(*model, "max attack max speed.int cargo=3000", 2);
    const FrontResult whole = pareto_front(*model, r.goals[0], r.goals[1], r.problem);
    ASSERT_GT(whole.points.size(), 10u);
    EXPECT_FALSE(whole.thinned);

    SearchControl control;
    control.front_cap = 5;
    const FrontResult thin = pareto_front(*model, r.goals[0], r.goals[1], r.problem, control);
    EXPECT_TRUE(thin.thinned);
    ASSERT_EQ(thin.points.size(), 5u);
    EXPECT_EQ(thin.points.front().parts, whole.points.front().parts);
    EXPECT_EQ(thin.points.back().parts, whole.points.back().parts);
    const std::size_t n = whole.points.size();
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(thin.points[k].parts, whole.points[k * (n - 1) / 4].parts) << k;
    }
}

struct BadWord {
    const char* name;
    const char* words; // a goal's two words, or one condition word
    const char* error; // a part of the message
};

void PrintTo(const BadWord& c, std::ostream* out) {
    *out << c.words;
}

class MalformedRequest : public testing::TestWithParam<BadWord> {};

// Two words are tried as a goal, anything else as a condition. The problem starts with cargo 7 and
// empty lists, and a refused word must leave it that way.
TEST_P(MalformedRequest, IsRefusedWithAReason) {
    const BadWord& c = GetParam();
    auto model = model_with({Race::Humanoids, 0, 0, 1});
    const std::vector<std::string> words = split_words(c.words);
    std::string error;
    if (words.size() == 2) {
        Goal goal;
        EXPECT_FALSE(parse_goal(words[0], words[1], goal, error));
    } else {
        FitProblem problem;
        problem.cargo = 7;
        EXPECT_FALSE(parse_condition(*model, words.empty() ? "" : words[0], problem, error));
        EXPECT_EQ(problem.cargo, 7);
        EXPECT_TRUE(problem.limits.empty());
        EXPECT_TRUE(problem.kinds.empty());
    }
    // Looks for a fragment only, so the wording around it may change without breaking the test.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
}

// Numbers are plain decimals with a point. Forms that the C library's strtod would read, such as
// "1e3" and "inf", are refused, and so are a decimal comma and a second point. Cargo must not be
// negative, and 99999999999 is beyond a 32-bit integer. For an unusable kind the message must
// contain its number.
INSTANTIATE_TEST_SUITE_P(
    Words, MalformedRequest,
    testing::Values(BadWord{"direction", "maximum attack", "ожидается max или min"},
                    BadWord{"goal_quantity", "max speed", "неизвестная величина \"speed\""},
                    BadWord{"strict_comparison", "attack>5", "условие не понято"},
                    BadWord{"reversed_comparison", "attack=>5", "условие не понято"},
                    BadWord{"no_comparison", "attack", "условие не понято"},
                    BadWord{"condition_quantity", "speed>=5", "неизвестная величина \"speed\""},
                    BadWord{"decimal_comma", "speed.int>=5,5", "число не понято"},
                    BadWord{"no_number", "speed.int>=", "число не понято"},
                    BadWord{"exponent", "mass<=1e3", "число не понято"},
                    BadWord{"infinity", "mass<=inf", "число не понято"},
                    BadWord{"two_points", "mass<=1.2.3", "число не понято"},
                    BadWord{"negative_cargo", "cargo=-1", "cargo"},
                    BadWord{"cargo_word", "cargo=full", "cargo"},
                    BadWord{"cargo_too_big", "cargo=99999999999", "cargo"},
                    BadWord{"no_kinds", "use=", "не указаны"},
                    BadWord{"empty_kind", "use=11,,12", "не понят"},
                    BadWord{"ammunition", "use=11,81", "81"},
                    BadWord{"unknown_kind", "use=18", "18"},
                    BadWord{"kind_separator", "use=11;12", "не понят"}),
    [](const testing::TestParamInfo<BadWord>& info) { return std::string(info.param.name); });

TEST(CheckFrontGoals, OneQuantityAgainstItselfIsRefused) {
    std::string error;
    EXPECT_TRUE(check_front_goals({Quantity::Attack, true}, {Quantity::Mass, false}, error));
    EXPECT_FALSE(check_front_goals({Quantity::Survivability, true},
                                   {Quantity::Survivability, false}, error));
    EXPECT_NE(error.find("\"survivability\""), std::string::npos) << error;
    EXPECT_FALSE(check_front_goals({Quantity::Attack, true}, {Quantity::Attack, true}, error));
}

// All words go into one problem, so this also shows how conditions add up: limits are kept in the
// order given, and a second use= extends the first.
TEST(ParseCondition, ReadsEachForm) {
    auto model = model_with({Race::Humanoids, 0, 0, 1});
    FitProblem problem;
    std::string error;
    for (const char* word : {"speed.int>=5", "mass<=1000.5", "fuel.hyp<=-0.25", "cargo=3000",
                             "use=11,12,11", "use=51"}) {
        EXPECT_TRUE(parse_condition(*model, word, problem, error)) << word << ": " << error;
    }
    ASSERT_EQ(problem.limits.size(), 3u);
    EXPECT_EQ(problem.limits[0].quantity, Quantity::SpeedInt);
    EXPECT_TRUE(problem.limits[0].at_least);
    EXPECT_EQ(problem.limits[0].value, 5.0);
    EXPECT_EQ(problem.limits[1].quantity, Quantity::Mass);
    EXPECT_FALSE(problem.limits[1].at_least);
    EXPECT_EQ(problem.limits[1].value, 1000.5);
    EXPECT_EQ(problem.limits[2].value, -0.25);
    EXPECT_EQ(problem.cargo, 3000);
    // The repeated 11 is stored once, and 51 from the second word joins the kinds of the first.
    EXPECT_EQ(problem.kinds, (std::vector<std::int32_t>{11, 12, 51}));
}

} // namespace
} // namespace kvz
