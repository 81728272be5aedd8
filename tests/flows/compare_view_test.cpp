/*
 * Checks what the player sees of a comparison: judged rows, captions of parts to swap, the list of
 * choices and the cargo curves. Most tests open a CompareView on a session, then change the
 * library or the mode and look at what followed. Choice 0 is the design being edited and choice n
 * is library project n - 1, so opening with 1 compares against the first project.
 */
#include "flows/compare_view.h"
#include "flows/editing.h"
#include "flows/library_tab.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "tests/flows/session_fixture.h"

namespace kvz {
namespace {

class CompareViewTest : public SessionTest {
protected:
    void store(const std::string& name) {
        session.library.name_field = name;
        ASSERT_TRUE(BitBtn2Click(session)) << name;
    }
};

// Returns a reference into rows, so the vector must outlive it. A missing caption is reported and
// the first row returned to let the test go on, which needs at least one row.
const CompareRow& row(const std::vector<CompareRow>& rows, const std::string& caption) {
    for (const CompareRow& r : rows) {
        if (r.caption == caption) {
            return r;
        }
    }
    ADD_FAILURE() << "no row " << caption;
    return rows.front();
}

TEST_F(CompareViewTest, RowsJudgeBAgainstAForThePlayer) {
    ASSERT_EQ(add_component(session, 11, 1).fit, FitCheck::FitOk);
    Comparison c;
    c.a = current_design(model());
    // B starts as a copy of A, so a row differs just where a field is changed below.
    c.b = c.a;
    c.b.ship.mass += 10;
    c.b.ship.attack += 5;
    c.b.ship.speed_empty[SystemMode] -= 0.5;
    c.b.ship.fuel_dynamic[HyperMode] -= 0.25;
    c.b.ship.cargo_load += 7;
    // No expectation looks at this row; it puts a value that is not finite through the row
    // building.
    c.b.ship.speed_full[HyperMode] = std::numeric_limits<double>::infinity();
    const std::vector<CompareRow> rows = compare_rows(c, ',');

    struct Case {
        const char* caption;
        Verdict verdict;
        const char* difference;
    };
    // The sign alone does not decide: more mass is worse and less fuel use is better, while cargo
    // has no good direction. Equal values leave the difference empty, not "+0".
    for (const Case& k :
         {Case{"Масса", Verdict::Worse, "+10"}, Case{"Атака", Verdict::Better, "+5"},
          Case{"Макс. скорость (сл/ч), системная", Verdict::Worse, "-0,5"},
          Case{"Расход Г-3 с грузом (1пе/сл), гипер", Verdict::Better, "-0,25"},
          Case{"Загружено", Verdict::Differs, "+7"}, Case{"Живучесть", Verdict::Same, ""}}) {
        const CompareRow& r = row(rows, k.caption);
        EXPECT_EQ(r.verdict, k.verdict) << k.caption;
        EXPECT_EQ(r.difference, k.difference) << k.caption;
    }
    EXPECT_EQ(row(rows, "Масса").a, "75");
    EXPECT_EQ(row(rows, "Масса").b, "85");
}

TEST_F(CompareViewTest, ARefreshAfterTheLibraryChangedFallsBackToTheDesignBeingEdited) {
    store("Первый");
    ASSERT_EQ(add_component(session, 11, 1).fit, FitCheck::FitOk);
    CompareView view;
    ASSERT_TRUE(open_comparison(session, view, 1));
    EXPECT_FALSE(view.curves[1].cargo.empty()); // two designs, two curves
    // The project was saved before the jet was added, so turning A into B means taking the jet
    // off.
    EXPECT_EQ(view.to_remove, std::vector<std::string>{"Реактивный двигатель (ур.1)"});

    ListBox5Click(session, 0);
    // Deletes the selected project while the view still holds choice 1, which then names nothing.
    // The refresh must fall back to 0 without a message.
    ASSERT_TRUE(BitBtn3Click(session));
    refresh_comparison(session, view);
    EXPECT_EQ(view.choices, std::vector<std::string>{CurrentDesignChoice});
    EXPECT_EQ(view.choice_b, 0);
    EXPECT_TRUE(view.curves[1].cargo.empty()); // one design, one curve
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CompareViewTest, AModePickRedrawsTheCurvesOfTheDesignsShown) {
    store("Первый");
    ASSERT_EQ(add_component(session, 11, 1).fit, FitCheck::FitOk);
    CompareView view;
    ASSERT_TRUE(open_comparison(session, view, 1));
    // A copy, because the mode change replaces the curve.
    const std::vector<double> system_speeds = view.curves[0].speed;

    pick_mode(session, view, HyperMode);
    EXPECT_EQ(view.mode, HyperMode);
    EXPECT_NE(view.curves[0].speed, system_speeds);
    for (int side = 0; side < 2; ++side) {
        const Design& design = side == 0 ? view.comparison.a : view.comparison.b;
        // Side 0 is A and side 1 is B. Recomputing from the designs held in the view shows that
        // the curves follow the new mode without mixing up the sides.
        EXPECT_EQ(view.curves[side].speed,
                  cargo_curve(session.model, design, HyperMode, ChartSteps).speed);
    }

    // A mode out of range is ignored and the last valid one stays.
    pick_mode(session, view, static_cast<TravelMode>(7));
    EXPECT_EQ(view.mode, HyperMode);
}

TEST_F(CompareViewTest, ARefusedPickLeavesTheViewAsItWas) {
    store("Битый");
    model().library.slots[0].ship.hull_class = 40;
    CompareView view;
    EXPECT_FALSE(open_comparison(session, view, 1));
    EXPECT_EQ(dialogs.shown,
              std::vector{Message("Проект повреждён и не может быть загружен", "Ошибка!")});
    // The view had its initial choice 0, and the refused choice 1 must not replace it.
    EXPECT_EQ(view.choice_b, 0);
}

} // namespace
} // namespace kvz
