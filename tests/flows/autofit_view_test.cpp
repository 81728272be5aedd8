/*
 * Checks how a list of parts becomes display lines and how a candidate set of parts is compared
 * with the design in the session. The grouping cases need only the catalogue, while the comparison
 * cases first build a ship through the editing calls and then read the rows by their Quantity
 * index. A refused candidate must give an empty result.
 */
#include "flows/autofit_view.h"
#include "flows/editing.h"

#include <gtest/gtest.h>

#include "tests/flows/session_fixture.h"

namespace kvz {
namespace {

struct GroupCase {
    const char* name;
    std::vector<FitPart> parts;
    std::vector<std::string> lines;
};

class GroupedPartsTest : public SessionTest, public testing::WithParamInterface<GroupCase> {};

TEST_P(GroupedPartsTest, RepeatedPartsShareOneLineInTheOrderTheyFirstCome) {
    EXPECT_EQ(grouped_part_lines(model().catalogue, GetParam().parts), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, GroupedPartsTest,
    testing::Values(GroupCase{"None", {}, {"пустой корпус"}},
                    GroupCase{"Apart",
                              {{11, 1}, {41, 2}, {11, 1}, {11, 1}},
                              {"Реактивный двигатель (ур.1) ×3", "Кремнесталь (ур.2)"}},
                    // Another level is another line.
                    GroupCase{"Levels",
                              {{11, 1}, {11, 2}},
                              {"Реактивный двигатель (ур.1)", "Реактивный двигатель (ур.2)"}},
                    GroupCase{"UnknownKind", {{999, 1}, {999, 1}}, {"? (ур.1) ×2"}}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

using AutofitViewTest = SessionTest;

// The differences are judged for the player: a lighter ship is better, less Helium-3 too.
TEST_F(AutofitViewTest, DifferencesAreTakenAtTheCargoAndJudgedForThePlayer) {
    select_ship(session, 0, 0, 0, 1);
    ASSERT_TRUE(add_component(session, 11, 1).checked);
    ASSERT_TRUE(add_component(session, 11, 1).checked);
    // The candidate has one engine against the two just fitted, so mass, fuel and speed drop while
    // attack stays equal. The same minus is good for mass and bad for speed, so the verdict cannot
    // come from the sign alone.
    const AutofitView view = autofit_view(model(), {{11, 1}}, 100, ',');
    ASSERT_TRUE(view.fitted);
    ASSERT_EQ(view.rows.size(), static_cast<std::size_t>(QuantityCount));
    const AutofitRow& mass = view.rows[static_cast<int>(Quantity::Mass)];
    EXPECT_EQ(mass.verdict, Verdict::Better);
    EXPECT_EQ(mass.difference.front(), '-');
    const AutofitRow& fuel = view.rows[static_cast<int>(Quantity::FuelSys)];
    EXPECT_EQ(fuel.verdict, Verdict::Better);
    const AutofitRow& speed = view.rows[static_cast<int>(Quantity::SpeedSys)];
    EXPECT_EQ(speed.verdict, Verdict::Worse);
    EXPECT_NE(speed.found.find(','), std::string::npos); // the window's decimal point
    const AutofitRow& attack = view.rows[static_cast<int>(Quantity::Attack)];
    EXPECT_EQ(attack.verdict, Verdict::Same);
    EXPECT_TRUE(attack.difference.empty());
    // Index 1 is the second engine, which a one-engine candidate fitted in place would have lost.
    EXPECT_EQ(model().fitted.entries[1].kind_id, 11); // the design being edited is untouched
}

TEST_F(AutofitViewTest, APartTheHullRefusesShowsNothing) {
    select_ship(session, 0, 0, 2, 1);
    // Level 10 is nine above the level 1 hull. One refused part empties the whole view, including
    // the other part.
    const AutofitView view = autofit_view(model(), {{11, 1}, {12, 10}}, 0, ',');
    EXPECT_FALSE(view.fitted);
    EXPECT_TRUE(view.parts.empty());
    EXPECT_TRUE(view.rows.empty());
}

} // namespace
} // namespace kvz
