/*
 * Builds ships through the editing handlers, saves them as library projects and checks what
 * compare and cargo_curve report about them. CurrentDesign stands for the ship being edited, while
 * 0 and up index the saved projects. Saving takes the ship as it is at that moment, so a test that
 * needs two designs stores B first and then edits A. Both functions must leave the session
 * untouched, which the tests check by comparing ship records byte for byte before and after.
 */
#include "flows/compare.h"
#include "flows/curve.h"
#include "flows/editing.h"
#include "flows/library_tab.h"
#include "flows/redraw.h"

#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "tests/flows/session_fixture.h"

namespace kvz {

// gtest finds this by argument-dependent lookup, so it has to stay in kvz beside FitPart; inside
// the unnamed namespace below it would not be found and failures would not print kind and level.
void PrintTo(const FitPart& part, std::ostream* os) {
    *os << '[' << part.kind_id << ", " << part.level << ']';
}

namespace {

using Parts = std::vector<FitPart>;

bool same_records(const ShipState& a, const ShipState& b) {
    // Compares padding bytes too and tells 0.0 from -0.0, so it is stricter than comparing field
    // by field and covers fields added later.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class CompareTest : public SessionTest {
protected:
    void fit(int id, int level) {
        // A failed ASSERT returns from this helper, not from the test that called it, so the test
        // carries on with the part missing.
        ASSERT_EQ(add_component(session, id, level).fit, FitCheck::FitOk) << id << " " << level;
    }
    void store(const std::string& name, bool with_commander = false) {
        // The save button takes its name and commander choice from these fields, so they are set
        // before the click. The first project stored becomes index 0, the next one index 1.
        session.library.name_field = name;
        session.library.with_commander = with_commander;
        ASSERT_TRUE(BitBtn2Click(session)) << name;
    }
    Comparison compared(int a, int b) {
        // EXPECT is used because ASSERT needs a void function. The dialog check covers everything
        // shown since the test began, not just by compare.
        Comparison c;
        EXPECT_TRUE(compare(session, a, b, c));
        EXPECT_TRUE(dialogs.shown.empty());
        return c;
    }
};

TEST_F(CompareTest, TheSameHullListsWhatToSwapCompartmentByCompartment) {
    // B: jet 1, ion 1, armour 1, loading module; A: jet 1 twice, jet 2, armour 2.
    fit(11, 1);
    fit(12, 1);
    fit(41, 1);
    fit(51, 1);
    store("Б");
    // Selecting the hull again drops B's parts, so A starts bare; B is already saved as project 0.
    select_ship(session, 0, 0, 0, 1);
    fit(11, 1);
    fit(11, 1);
    fit(11, 2);
    fit(41, 2);

    const Comparison c = compared(CurrentDesign, 0);
    EXPECT_TRUE(c.same_hull);
    // One jet 1 is kept; the second has no counterpart, nor has the jet of level 2.
    EXPECT_EQ(c.to_remove, (Parts{{11, 1}, {11, 2}, {41, 2}}));
    // A change of level is a removal plus a fitting: armour 41 goes off at level 2 and on at level
    // 1.
    EXPECT_EQ(c.to_fit, (Parts{{12, 1}, {41, 1}, {51, 1}}));
    // Flags are indexed by place in the fitted list: here engines start at 0, weapons at 20,
    // armour at 40 and extras at 60. A's place 0 pairs with B's jet 1, so neither side is flagged
    // there.
    EXPECT_FALSE(c.only_a[0]);
    EXPECT_TRUE(c.only_a[1]);
    EXPECT_TRUE(c.only_a[2]);
    EXPECT_TRUE(c.only_a[40]);
    EXPECT_FALSE(c.only_b[0]);
    EXPECT_TRUE(c.only_b[1]);
    EXPECT_TRUE(c.only_b[60]);
    EXPECT_FALSE(c.only_b[61]); // a free entry is nobody's
}

TEST_F(CompareTest, AnotherHullTakesAllOfAOffAndPutsAllOfBOn) {
    fit(11, 1);
    fit(41, 1);
    store("КБ 0");
    select_ship(session, 0, 8, 0, 1); // the same class and level, another КБ level
    fit(11, 1);
    fit(21, 1);

    const Comparison c = compared(CurrentDesign, 0);
    EXPECT_FALSE(c.same_hull);
    // Jet 11 of level 1 is in both designs yet stands in both lists, since nothing carries over to
    // another hull.
    EXPECT_EQ(c.to_remove, (Parts{{11, 1}, {21, 1}}));
    EXPECT_EQ(c.to_fit, (Parts{{11, 1}, {41, 1}}));
    EXPECT_FALSE(c.only_a[0]); // the jet engines still pair up for the parts lists
    EXPECT_TRUE(c.only_a[20]);
}

TEST_F(CompareTest, ADesignAgainstItselfDiffersInNothing) {
    fit(11, 2);
    fit(51, 1);
    store("Сам");
    // Covers the edited ship twice, one project twice, and a project against the ship it was saved
    // from. The last pair matches because no setting has moved since the save.
    for (const auto& [a, b] :
         {std::pair{CurrentDesign, CurrentDesign}, std::pair{0, 0}, std::pair{CurrentDesign, 0}}) {
        const Comparison c = compared(a, b);
        EXPECT_TRUE(c.same_hull) << a << " " << b;
        EXPECT_TRUE(c.to_remove.empty()) << a << " " << b;
        EXPECT_TRUE(c.to_fit.empty()) << a << " " << b;
        EXPECT_TRUE(same_records(c.a.ship, c.b.ship)) << a << " " << b;
    }
}

// A project is compared as a load leaves it: its own commander's settings or the session's,
// the cargo as far as its hold takes it. Comparing changes nothing, so the real load after it
// must arrive at the very same records.
class TakenAsLoadedTest : public CompareTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TakenAsLoadedTest, AndChangesNothing) {
    const bool with_commander = GetParam();
    fit(11, 1);
    ScrollBar2Scroll(session, 25);
    ScrollBar3Scroll(session, 9);
    store("Б", with_commander);
    fit(51, 1); // the ship being edited takes 3000 more
    // Comes after the loading module, whose extra room lets the edited ship carry more than the
    // project can.
    ScrollBar1Scroll(session, false, 2500);
    ScrollBar2Scroll(session, 40);
    ScrollBar3Scroll(session, 30);

    const ShipState before = model().ship;
    const SliderView sliders = session.sliders;
    const auto lists = session.lists;
    const Comparison c = compared(CurrentDesign, 0);
    EXPECT_TRUE(same_records(model().ship, before));
    EXPECT_TRUE(same_records(c.a.ship, before));
    EXPECT_EQ(session.sliders.cargo_position, sliders.cargo_position);
    EXPECT_EQ(session.lists[0].rows, lists[0].rows);
    // The session's 2500 is cut to the project's own hold of 1185. Speed and economy come from the
    // project (25 and 9) if it was saved with its commander, otherwise from the session (40 and
    // 30).
    EXPECT_EQ(c.b.ship.cargo_load, 1185);
    EXPECT_EQ(c.b.ship.speed_percent, with_commander ? 25 : 40);
    EXPECT_EQ(c.b.ship.economy_percent, with_commander ? 9 : 30);

    // The load comes last because it replaces the edited ship, which the checks above still need.
    ListBox5Click(session, 0);
    ASSERT_TRUE(BitBtn4Click(session).loaded);
    EXPECT_TRUE(same_records(c.b.ship, model().ship));
}

INSTANTIATE_TEST_SUITE_P(Commander, TakenAsLoadedTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "WithCommander" : "WithoutCommander";
});

TEST_F(CompareTest, ADamagedOrMissingProjectIsRefusedWithItsMessage) {
    store("Цел");
    store("Битый");
    // The record is spoilt after saving, so the save itself works on a valid ship.
    model().library.slots[1].ship.race = static_cast<Race>(9);
    const ShipState before = model().ship;
    struct Case {
        int a, b;
        const char* text;
    };
    // Damage is refused on either side. Index 2 lies past the two saved projects and gets the
    // request to choose one instead.
    for (const Case& k : {Case{CurrentDesign, 1, "Проект повреждён и не может быть загружен"},
                          Case{1, 0, "Проект повреждён и не может быть загружен"},
                          Case{0, 2, "Выберите проект для сравнения"}}) {
        dialogs.shown.clear();
        Comparison c;
        EXPECT_FALSE(compare(session, k.a, k.b, c)) << k.a << " " << k.b;
        EXPECT_EQ(dialogs.shown, std::vector{Message(k.text, "Ошибка!")}) << k.a << " " << k.b;
    }
    EXPECT_TRUE(same_records(model().ship, before));
}

class CurveTest : public CompareTest, public ::testing::WithParamInterface<TravelMode> {
protected:
    // A jet engine for system and interstar travel, a hyper engine for hyper travel.
    void SetUp() override {
        // Both engines are fitted for each mode, so the one fixture serves all three parameters.
        fit(11, 1);
        fit(13, 1);
    }
    CargoCurve curve(int steps) {
        return cargo_curve(model(), current_design(model()), GetParam(), steps);
    }
};

TEST_P(CurveTest, ItsEndsAreTheStaticEmptyAndFullHoldWithoutSettings) {
    const TravelMode m = GetParam();
    const ShipState& s = model().ship;
    // With no speed in this mode the checks below could pass by comparing zeros.
    ASSERT_GT(s.speed_empty[m], 0);
    const CargoCurve c = curve(7);
    ASSERT_EQ(c.cargo.size(), 8u);
    for (int k = 0; k <= 7; ++k) {
        // Multiplying before dividing keeps the last point exact. For a hold of 1185, k = 4 gives
        // 677 and k = 7 gives 1185, while adding steps of 169 would end at 1183.
        EXPECT_EQ(c.cargo[static_cast<std::size_t>(k)], k * s.free_capacity / 7) << k;
    }
    EXPECT_EQ(c.speed.front(), s.speed_empty[m]);
    EXPECT_EQ(c.fuel.front(), s.fuel_empty[m]);
    EXPECT_EQ(c.combat.front(), s.combat_speed_empty);
    EXPECT_EQ(c.speed.back(), s.speed_full[m]);
    EXPECT_EQ(c.fuel.back(), s.fuel_full[m]);
    EXPECT_EQ(c.combat.back(), s.combat_speed_full);
}

TEST_P(CurveTest, ShowsWhatDynamikaShowsWithThatCargoAndChangesNothing) {
    const TravelMode m = GetParam();
    ScrollBar2Scroll(session, 35);
    ScrollBar3Scroll(session, 12);
    const ShipState before = model().ship;
    const CargoCurve c = curve(3);
    EXPECT_TRUE(same_records(model().ship, before));

    ScrollBar1Scroll(session, false, c.cargo[2]);
    const ShipState& s = model().ship;
    // Exact equality of doubles is intended: the curve has to reach the same result as the live
    // calculation at that cargo.
    EXPECT_EQ(c.speed[2], s.speed_dynamic[m]);
    EXPECT_EQ(c.fuel[2], s.fuel_dynamic[m]);
    EXPECT_EQ(c.combat[2], s.combat_speed);
}

INSTANTIATE_TEST_SUITE_P(Modes, CurveTest, ::testing::Values(SystemMode, InterstarMode, HyperMode));

TEST_F(CompareTest, ACurveOutsideItsLimitsIsEmpty) {
    const Design d = current_design(model());
    // Steps from 1 to 1000 are accepted and give one point more than steps; 0, 1001 and a mode
    // past the three known ones give an empty curve.
    EXPECT_EQ(cargo_curve(model(), d, SystemMode, 1000).cargo.size(), 1001u);
    EXPECT_TRUE(cargo_curve(model(), d, SystemMode, 0).cargo.empty());
    EXPECT_TRUE(cargo_curve(model(), d, SystemMode, 1001).cargo.empty());
    EXPECT_TRUE(cargo_curve(model(), d, static_cast<TravelMode>(3), 10).cargo.empty());
}

TEST_F(CompareTest, ANegativeHoldGivesACurveAtNoCargo) {
    Design d = current_design(model());
    // Changes a copy, so the model keeps its real hold. Four steps still give five points, each at
    // cargo 0 and none negative.
    d.ship.free_capacity = -50;
    const CargoCurve c = cargo_curve(model(), d, SystemMode, 4);
    EXPECT_EQ(c.cargo, (std::vector<int>(5, 0)));
}

} // namespace
} // namespace kvz
