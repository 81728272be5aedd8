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
    // This engine is fitted first so that the row count below would show it if applying added to
    // the old design instead of replacing it.
    ASSERT_TRUE(add_component(session, 11, 1).checked);
    FitProblem problem;
    // The flag true makes the limit a minimum: interstar speed of at least 5.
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
    // The optimizer's predicted totals must equal those the session reaches by really fitting the
    // parts.
    EXPECT_EQ(model().ship.attack, found.design.values[static_cast<int>(Quantity::Attack)]);
    EXPECT_EQ(model().ship.mass, found.design.values[static_cast<int>(Quantity::Mass)]);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AutofitTest, ADesignTheHullRefusesStopsAtTheRefusedPart) {
    select_ship(session, 0, 0, 2, 1); // a level-1 fighter: no level-10 ion engine
    // Parts are pairs of kind and level, taken in order: 11 is fitted, 12 is refused, and 22 is
    // not tried although it comes from another compartment. What was fitted before the refusal
    // stays.
    EXPECT_FALSE(apply_design(session, {{11, 1}, {12, 10}, {22, 1}}));
    EXPECT_EQ(session.lists[0].rows.size(), 1u);
    EXPECT_TRUE(session.lists[1].rows.empty());
    ASSERT_EQ(dialogs.shown.size(), 1u); // the refusal is shown as the add button shows it
}

// A found design lists equal parts once with their number, in the order each first appears;
// the same kind at another level is a part of its own.
TEST_F(AutofitTest, EqualPartsShowAsOneRowWithTheirNumber) {
    const std::vector<PartRow> rows =
        part_rows({{43, 10}, {11, 3}, {43, 10}, {43, 9}, {11, 3}, {43, 10}});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(part_row_text(rows[0]), "Магнитный Щит (ур.10) ×3");
    EXPECT_EQ(part_row_text(rows[1]), "Реактивный двигатель (ур.3) ×2");
    EXPECT_EQ(part_row_text(rows[2]), "Магнитный Щит (ур.9)");
    EXPECT_TRUE(part_rows({}).empty());
}

TEST_F(AutofitTest, TheSearchedHullIsNamedInFull) {
    select_ship(session, 3, 8, 4, 6);
    EXPECT_EQ(searched_hull(model()), "Корпус линкора, уровень 6 (Инсектойды, КБ 8)");
}

// What the dialog remembers comes back as it was left, however odd the numbers.
TEST_F(AutofitTest, ChoicesComeBackFromTheirWords) {
    AutofitChoices choices;
    choices.goal = {Quantity::FuelInt, false};
    choices.second = {Quantity::Combat, true};
    choices.limits = {{Quantity::SpeedInt, true, 5},
                      {Quantity::Mass, false, 12345.678},
                      {Quantity::FuelSys, false, 0.1 + 0.2}, // no short decimal: every digit kept
                      {Quantity::Attack, true, -1e9}};
    choices.cargo = 3000;
    choices.unused_kinds = {13, 14, 63};
    const AutofitWords words = autofit_words(choices);
    EXPECT_EQ(words.goal, "min fuel.int");
    // The first 29 characters end with the blank after the mass limit, so the long decimal of the
    // next limit is not spelled out here; the round trip below covers it by exact comparison.
    EXPECT_EQ(words.limits.substr(0, 29), "speed.int>=5 mass<=12345.678 ");
    EXPECT_EQ(autofit_choices(model(), words), choices);
    EXPECT_EQ(autofit_choices(model(), autofit_words({})), AutofitChoices{});
}

struct StaleWords {
    const char* name;
    AutofitWords words;
    AutofitChoices expected;
};

void PrintTo(const StaleWords& c, std::ostream* out) {
    *out << c.name;
}

// The session fixture is needed as well as the parameter, because reading the words back takes the
// model.
class StaleChoices : public SessionTest, public testing::WithParamInterface<StaleWords> {};

// Words from an older program or a hand-edited file: what is understood stays, the rest is
// left at its default.
TEST_P(StaleChoices, FallBackPartByPart) {
    EXPECT_EQ(autofit_choices(model(), GetParam().words), GetParam().expected);
}

AutofitChoices with_limits(std::vector<Limit> limits) {
    AutofitChoices c;
    c.limits = std::move(limits);
    return c;
}

AutofitChoices with_unused(std::vector<std::int32_t> kinds) {
    AutofitChoices c;
    c.unused_kinds = std::move(kinds);
    return c;
}

// Bad items are dropped one at a time without spoiling their neighbours: of the six limits two
// survive, and the decimal comma is enough to lose the speed limit. In the list of kinds the
// repeated 13 is kept once. A negative cargo, or one too large for 32 bits, falls back to the
// default.
INSTANTIATE_TEST_SUITE_P(
    Autofit, StaleChoices,
    testing::Values(
        StaleWords{"nothing", {}, {}},
        StaleWords{"garbage_goals", {"max", "sideways attack", "", "", ""}, {}},
        StaleWords{"unknown_quantity", {"max warp", "min speed.sys extra", "", "", ""}, {}},
        StaleWords{"some_limits_understood",
                   {"", "", "  speed.sys>=1,5 attack>=10 cargo=5 use=11 warp<=3 mass<=7  ", "", ""},
                   with_limits({{Quantity::Attack, true, 10}, {Quantity::Mass, false, 7}})},
        StaleWords{"cargo_not_a_count", {"", "", "", "-5", ""}, {}},
        StaleWords{"cargo_too_large", {"", "", "", "99999999999", ""}, {}},
        StaleWords{"unknown_kinds_dropped",
                   {"", "", "", "", "999,13,,abc,-1,14,13,2"},
                   with_unused({13, 14})}),
    [](const testing::TestParamInfo<StaleWords>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kvz
