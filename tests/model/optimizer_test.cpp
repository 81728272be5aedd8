#include "model/catalogue.h"
#include "model/engine_power.h"
#include "model/fit_goal.h"
#include "model/fitting.h"
#include "model/model.h"
#include "model/optimizer.h"
#include "model/performance.h"
#include "model/ship.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace kvz {
namespace {

std::vector<std::string> split_words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// A request as the command line writes it: one goal (two for a front), then the conditions.
struct Request {
    std::vector<Goal> goals;
    FitProblem problem;
};

Request parse_request(const Model& model, const std::string& text, int goal_count) {
    Request r;
    const std::vector<std::string> words = split_words(text);
    std::string error;
    for (int g = 0; g < goal_count; ++g) {
        Goal goal;
        EXPECT_TRUE(parse_goal(words.at(2 * g), words.at(2 * g + 1), goal, error)) << error;
        r.goals.push_back(goal);
    }
    for (std::size_t i = 2 * static_cast<std::size_t>(goal_count); i < words.size(); ++i) {
        EXPECT_TRUE(parse_condition(model, words[i], r.problem, error)) << error;
    }
    return r;
}

struct Hull {
    Race race;
    int kb_level;
    int hull_class;
    int hull_level;
};

std::unique_ptr<Model> model_with(const Hull& hull) {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    select_hull(*model, hull.race, hull.kb_level, hull.hull_class, hull.hull_level);
    return model;
}

// A design the exhaustive search reached, with what breaks ties.
struct Reached {
    QuantityValues values;
    int mass;
    int parts;
};

// Every design of the allowed kinds, fitted through the model in every order of the engine
// compartment (the order decides which engines the sail boosts). The level-1 loading modules go
// first: they only add capacity, so no later fit is refused that an earlier place would allow.
class Exhaustive {
public:
    Exhaustive(Model& model, const FitProblem& problem) : model_(model), problem_(problem) {
        const HullClass* cls = find_hull_class(model.catalogue, model.ship.hull_class);
        places_ = {cls->engine_slots, cls->weapon_slots, cls->armour_slots, cls->node_slots};
        for (int id : problem.kinds) {
            const ComponentKind* kind = find_kind(model.catalogue, id);
            for (int level = 1; level <= kind->max_level; ++level) {
                const int c = compartment_of(id);
                if (!get_level_row(model.catalogue, id, level) ||
                    (c != 4 && std::abs(level - model.ship.hull_level) > 6)) {
                    continue;
                }
                (is_loading_module_one(id, level) ? loading_ : options_[c - 1])
                    .push_back({id, level});
            }
        }
    }

    std::vector<Reached> run() {
        loading(0);
        return reached_;
    }

private:
    struct Records {
        ShipState ship;
        FittedList fitted;
        SailState sail;
    };
    Records save() const { return {model_.ship, model_.fitted, model_.sail}; }
    void restore(const Records& r) {
        model_.ship = r.ship;
        model_.fitted = r.fitted;
        model_.sail = r.sail;
    }

    bool fit(const FitPart& part) {
        if (check_fit(model_, part.kind_id, part.level) != FitCheck::FitOk) {
            return false;
        }
        const int c = compartment_of(part.kind_id);
        fit_component(model_, part.kind_id, part.level, rows_[c - 1]++);
        ++parts_;
        return true;
    }

    template <class Next> void with(const FitPart& part, Next next) {
        const Records before = save();
        const auto rows = rows_;
        const int parts = parts_;
        if (fit(part)) {
            next();
        }
        restore(before);
        rows_ = rows;
        parts_ = parts;
    }

    void loading(int count) {
        engines(0);
        if (!loading_.empty() && count < places_[3]) {
            with(loading_[0], [&] { loading(count + 1); });
        }
    }

    void engines(int count) {
        multiset(1, 0, 0, [&] { multiset(2, 0, 0, [&] { multiset(3, 0, 0, [&] { leaf(); }); }); });
        if (count < places_[0]) {
            for (const FitPart& part : options_[0]) {
                with(part, [&] { engines(count + 1); });
            }
        }
    }

    // The contents of compartment index (1..3: weapons, armour, nodes) as multisets.
    template <class Next> void multiset(int index, std::size_t from, int count, Next next) {
        next();
        if (count >= places_[static_cast<std::size_t>(index)]) {
            return;
        }
        const auto& options = options_[static_cast<std::size_t>(index)];
        for (std::size_t i = from; i < options.size(); ++i) {
            with(options[i], [&] { multiset(index, i, count + 1, next); });
        }
    }

    void leaf() {
        const Records before = save();
        calc_dynamic(model_, problem_.cargo, 0, 0);
        reached_.push_back({quantities_of(model_.ship), model_.ship.mass, parts_});
        restore(before);
    }

    Model& model_;
    const FitProblem& problem_;
    std::array<int, 4> places_{};
    std::array<std::vector<FitPart>, 4> options_;
    std::vector<FitPart> loading_;
    std::array<int, 4> rows_{};
    int parts_ = 0;
    std::vector<Reached> reached_;
};

double value_of(const QuantityValues& values, Quantity q) {
    return values[static_cast<std::size_t>(q)];
}

// Larger is better.
double score(const Goal& goal, const QuantityValues& values) {
    const double v = value_of(values, goal.quantity);
    return goal.maximize ? v : -v;
}

// The design refits to the values reported and meets the conditions.
void expect_refits(const Model& model, const FoundDesign& design, const FitProblem& problem) {
    QuantityValues values{};
    ASSERT_TRUE(refit_design(model, design.parts, problem.cargo, values));
    EXPECT_EQ(values, design.values);
    EXPECT_TRUE(meets_problem(values, problem));
}

struct SmallCase {
    const char* name;
    Hull hull;
    const char* request; // a goal (two for a front) and conditions, use= always among them
    int goals;
};

void PrintTo(const SmallCase& c, std::ostream* out) {
    *out << c.request;
}

class AgainstExhaustive : public testing::TestWithParam<SmallCase> {};

TEST_P(AgainstExhaustive, FindsTheBestValueAndTheLightestDesignReachingIt) {
    const SmallCase& c = GetParam();
    auto model = model_with(c.hull);
    const Request r = parse_request(*model, c.request, c.goals);
    auto scratch = model_with(c.hull);
    const std::vector<Reached> all = Exhaustive(*scratch, r.problem).run();
    std::vector<Reached> feasible;
    for (const Reached& d : all) {
        if (meets_problem(d.values, r.problem)) {
            feasible.push_back(d);
        }
    }

    if (c.goals == 1) {
        const Goal& goal = r.goals[0];
        const OptimizeResult result = optimize(*model, goal, r.problem);
        ASSERT_EQ(result.found, !feasible.empty());
        if (!result.found) {
            return;
        }
        const Reached* best = &feasible[0];
        for (const Reached& d : feasible) {
            const double a = score(goal, d.values);
            const double b = score(goal, best->values);
            if (a > b || (a == b && (d.mass < best->mass ||
                                     (d.mass == best->mass && d.parts < best->parts)))) {
                best = &d;
            }
        }
        EXPECT_EQ(value_of(result.design.values, goal.quantity),
                  value_of(best->values, goal.quantity));
        EXPECT_EQ(value_of(result.design.values, Quantity::Mass), best->mass);
        EXPECT_EQ(static_cast<int>(result.design.parts.size()), best->parts);
        expect_refits(*model, result.design, r.problem);
        return;
    }

    const FrontResult front = pareto_front(*model, r.goals[0], r.goals[1], r.problem);
    // The front: every pair no feasible design beats, and for each the lightest design. Sorted
    // best first in the first goal, a design is on it when no earlier one is as good in the second.
    std::sort(feasible.begin(), feasible.end(), [&](const Reached& a, const Reached& b) {
        const double a1 = score(r.goals[0], a.values), b1 = score(r.goals[0], b.values);
        const double a2 = score(r.goals[1], a.values), b2 = score(r.goals[1], b.values);
        if (a1 != b1) {
            return a1 > b1;
        }
        return a2 != b2 ? a2 > b2 : a.mass < b.mass;
    });
    std::vector<const Reached*> expected;
    for (const Reached& d : feasible) {
        if (expected.empty() ||
            score(r.goals[1], d.values) > score(r.goals[1], expected.back()->values)) {
            expected.push_back(&d);
        }
    }
    ASSERT_EQ(front.points.size(), expected.size());
    for (const FoundDesign& point : front.points) {
        expect_refits(*model, point, r.problem);
        bool matched = false;
        for (const Reached* e : expected) {
            if (value_of(e->values, r.goals[0].quantity) ==
                    value_of(point.values, r.goals[0].quantity) &&
                value_of(e->values, r.goals[1].quantity) ==
                    value_of(point.values, r.goals[1].quantity)) {
                matched = true;
                EXPECT_EQ(value_of(point.values, Quantity::Mass), e->mass);
            }
        }
        EXPECT_TRUE(matched) << "a front point the exhaustive search beats";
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
    const Request r = parse_request(*model, c.request, 2);
    const FrontResult front = pareto_front(*model, r.goals[0], r.goals[1], r.problem);
    ASSERT_FALSE(front.points.empty());
    for (std::size_t i = 0; i < front.points.size(); ++i) {
        const FoundDesign& a = front.points[i];
        expect_refits(*model, a, r.problem);
        if (i > 0) {
            EXPECT_LT(value_of(front.points[i - 1].values, r.goals[0].quantity),
                      value_of(a.values, r.goals[0].quantity));
        }
        for (const FoundDesign& b : front.points) {
            const bool as_good = score(r.goals[0], b.values) >= score(r.goals[0], a.values) &&
                                 score(r.goals[1], b.values) >= score(r.goals[1], a.values);
            EXPECT_TRUE(&a == &b || !as_good) << "one point of the front beats another";
        }
    }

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
                                                   "max capacity max speed.sys attack>=300"}),
                         [](const testing::TestParamInfo<LargeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Optimize, GivesUpAtOnceWhenStopped) {
    auto model = model_with({Race::Humanoids, 8, 4, 6});
    std::atomic<bool> stop{true};
    SearchControl control;
    control.stop = &stop;
    const OptimizeResult result = optimize(*model, {Quantity::Attack, true}, {}, control);
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.found);
}

// Stopped once the exact search has begun, the search still answers the best it has reached:
// a design that refits and meets the conditions, or a front of such designs none of which beats
// another.
TEST(Optimize, StoppedDuringTheExactSearchAnswersWhatItReached) {
    auto model = model_with({Race::Humanoids, 8, 4, 6});
    const Request r = parse_request(*model, "max attack max speed.int cargo=3000", 2);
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

// A front of more points than the cap keeps that many, spread along the first goal from its
// least to its most, and says it was thinned.
TEST(ParetoFront, LargerThanTheCapIsThinnedEvenly) {
    auto model = model_with({Race::Humanoids, 8, 4, 6});
    const Request r = parse_request(*model, "max attack max speed.int cargo=3000", 2);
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
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
}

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
    EXPECT_EQ(problem.kinds, (std::vector<std::int32_t>{11, 12, 51}));
}

} // namespace
} // namespace kvz
