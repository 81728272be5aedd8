/*
 * Stores, replaces, renames, deletes and loads ship projects by calling the control handlers
 * directly, then checks the rows, summary lines and counter they leave in session.library. A test
 * plays the user by writing name_field and with_commander, or by calling ListBox5Click to pick a
 * row. Order matters there: picking a row overwrites name_field, so a name is typed after the
 * click. Refusals are judged by the handler's result and by the boxes collected in dialogs.shown.
 */
#include "flows/editing.h"
#include "flows/library_tab.h"
#include "flows/redraw.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/flows/session_fixture.h"

namespace kvz {
namespace {

using Rows = std::vector<std::string>;

class LibraryTabTest : public SessionTest {
protected:
    // The tick is written on each call, so one project stored with its commander does not leave it
    // set for the next. A failed ASSERT_TRUE leaves only this helper, and the calling test carries
    // on.
    void add(const std::string& name, bool with_commander = false) {
        session.library.name_field = name;
        session.library.with_commander = with_commander;
        ASSERT_TRUE(BitBtn2Click(session)) << name;
    }
};

TEST_F(LibraryTabTest, AddingSelectsTheNewProjectAndShowsItsSummary) {
    ComboBox2Change(session, 3); // a cruiser
    Button6Click(session);       // КБ 8
    add("Первый");
    add("Первый"); // names need not be unique
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces. With two equal names, only the index below tells which row is selected: 1, the later
    // one.
    EXPECT_EQ(session.library.list.rows, (Rows{"Первый", "Первый"}));
    EXPECT_EQ(session.library.list.selected, 1);
    EXPECT_EQ(session.library.name_field, "Первый");
    EXPECT_EQ(session.library.hull_line, "Корпус крейсера (ур. 1)");
    EXPECT_EQ(session.library.race_line, "КБ: Гуманойды (ур. 8)");
    EXPECT_EQ(session.library.commander_line, "Командир: не задан");
    EXPECT_EQ(session.library.counter, "2 / 50");
}

TEST_F(LibraryTabTest, TheCommanderIsStoredWhenTicked) {
    ScrollBar2Scroll(session, 25);
    ScrollBar3Scroll(session, 9);
    add("С командиром", true);
    EXPECT_EQ(session.library.commander_line, "Командир: Скорость (+ 25) / Расход (- 9)");
}

TEST_F(LibraryTabTest, TheFiftyFirstProjectIsRefused) {
    for (int i = 0; i < 50; ++i) {
        add("П" + std::to_string(i));
    }
    session.library.name_field.clear(); // a full library is reported before an empty name
    EXPECT_FALSE(BitBtn2Click(session));
    EXPECT_EQ(dialogs.shown, std::vector{Message("Можно хранить только 50 проектов", "Ошибка!")});
    EXPECT_EQ(session.library.counter, "50 / 50");
    EXPECT_EQ(session.library.list.rows.size(), 50u);
}

struct Refusal {
    const char* name;
    bool (*action)(Session&);
    const char* text;
    friend void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }
};

// BitBtn4Click returns a LoadOutcome rather than a bool, so this wrapper gives it the signature
// that Refusal::action needs.
bool load(Session& session) {
    return BitBtn4Click(session).loaded;
}

// LibraryTabTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NothingSelectedTest : public LibraryTabTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(NothingSelectedTest, ShowsItsMessageAndChangesNothing) {
    add("Один");
    // add leaves the new row selected, so the selection has to be taken away before the action is
    // tried.
    ListBox5Click(session, -1);
    const Rows rows = session.library.list.rows;
    EXPECT_FALSE(GetParam().action(session));
    EXPECT_EQ(dialogs.shown, std::vector{Message(GetParam().text, "Ошибка!")});
    EXPECT_EQ(session.library.list.rows, rows);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, NothingSelectedTest,
    ::testing::Values(Refusal{"Replace", Button7Click, "Выберите проект для замены"},
                      Refusal{"Rename", BitBtn1Click, "Выберите проект"},
                      Refusal{"Delete", BitBtn3Click, "Выберите удаляемый проект"},
                      Refusal{"Load", load, "Выберите загружаемый проект"}),
    [](const auto& info) { return info.param.name; });

TEST_F(LibraryTabTest, EmptyNamesAreRefused) {
    session.library.name_field.clear();
    EXPECT_FALSE(BitBtn2Click(session));
    // add also selects the project, so the rename below is refused for its empty name and not for
    // a missing selection.
    add("Один");
    session.library.name_field.clear();
    EXPECT_FALSE(BitBtn1Click(session));
    EXPECT_EQ(dialogs.shown,
              (std::vector{Message("Введите название сохраняемого проекта", "Ошибка!"),
                           Message("Введите название проекта", "Ошибка!")}));
    EXPECT_EQ(session.library.list.rows, Rows{"Один"});
}

TEST_F(LibraryTabTest, NamesTheLibraryCannotHoldAreRefused) {
    // The first name has 12 characters, fewer than the 15 accepted below, so its characters rule
    // it out and not its length. The second is one character too long, at 16.
    for (const char* name : {"Корабль №1 ✓", "Шестнадцатьбукв!"}) {
        session.library.name_field = name;
        EXPECT_FALSE(BitBtn2Click(session)) << name;
    }
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(session.library.list.rows.empty());
    add("Пятнадцатьбукв!"); // 15 characters are fine
}

TEST_F(LibraryTabTest, DeletingTheMiddleProjectResetsTheSummary) {
    add("А");
    add("Б");
    add("В");
    ListBox5Click(session, 1);
    EXPECT_TRUE(BitBtn3Click(session));
    EXPECT_EQ(session.library.list.rows, (Rows{"А", "В"}));
    EXPECT_EQ(session.library.list.selected, -1);
    EXPECT_EQ(session.library.hull_line, "Корпус:");
    EXPECT_EQ(session.library.race_line, "КБ:");
    EXPECT_EQ(session.library.commander_line, "Командир:");
    EXPECT_EQ(session.library.name_field, "");
    EXPECT_EQ(session.library.counter, "2 / 50");
    // Row 1 was Б before the deletion, so finding В there shows that rows still lead to the right
    // projects after they move up.
    ListBox5Click(session, 1);
    EXPECT_EQ(session.library.name_field, "В");
}

TEST_F(LibraryTabTest, RenamingKeepsTheRowAndClearsTheSelection) {
    add("А");
    add("Б");
    ListBox5Click(session, 0);
    session.library.name_field = "Новое";
    EXPECT_TRUE(BitBtn1Click(session));
    EXPECT_EQ(session.library.list.rows, (Rows{"Новое", "Б"}));
    EXPECT_EQ(session.library.list.selected, -1);
    ListBox5Click(session, 0);
    EXPECT_EQ(session.library.name_field, "Новое");
}

TEST_F(LibraryTabTest, ReplacingKeepsTheNameAndShowsTheNewShip) {
    add("А");
    ComboBox2Change(session, 2);
    ListBox5Click(session, 0);
    // Typed after the click, which would overwrite it. Replacing must ignore this text and put the
    // stored name back.
    session.library.name_field = "набрано";
    EXPECT_TRUE(Button7Click(session));
    EXPECT_EQ(session.library.name_field, "А");
    EXPECT_EQ(session.library.list.rows, Rows{"А"});
    EXPECT_NE(session.library.hull_line.find("(ур. 1)"), std::string::npos);
}

TEST_F(LibraryTabTest, LoadingWithTheCommanderMovesTheSliders) {
    add_component(session, 51, 1);
    add_component(session, 11, 1);
    ScrollBar2Scroll(session, 25);
    ScrollBar3Scroll(session, 9);
    add("Грузовик", true);

    // One OK is queued for the steps below. A second question would find the queue empty, fail the
    // test and be answered Cancel.
    dialogs.answers = {true};
    // The race and both sliders are moved away from what was stored, so the values checked later
    // can only come from the load.
    ComboBox1Change(session, 2);
    ScrollBar2Scroll(session, 0);
    ScrollBar3Scroll(session, 0);
    ListBox5Click(session, 0);
    const LoadOutcome outcome = BitBtn4Click(session);

    EXPECT_TRUE(outcome.loaded);
    EXPECT_EQ(outcome.speed, 25);
    EXPECT_EQ(outcome.economy, 9);
    EXPECT_EQ(session.sliders.speed_setting, 25);
    EXPECT_EQ(session.sliders.economy_setting, 9);
    EXPECT_EQ(session.selection.race, 0);
    EXPECT_EQ(session.lists[3].rows, Rows{"ПРМ (ур.1)"}) << "catalogue names after a load";
    EXPECT_EQ(session.lists[0].rows, Rows{"Реактивный двигатель (ур.1)"});
    EXPECT_EQ(session.library.list.selected, 0);
}

TEST_F(LibraryTabTest, LoadingWithoutTheCommanderKeepsTheCurrentSettings) {
    add_component(session, 11, 1);
    add("Без командира");
    ScrollBar2Scroll(session, 150);
    ListBox5Click(session, 0);
    const LoadOutcome outcome = BitBtn4Click(session);
    // -1 stands for a setting the project does not hold, so the slider keeps the 150 set after
    // saving.
    EXPECT_EQ(outcome.speed, -1);
    EXPECT_EQ(outcome.economy, -1);
    EXPECT_EQ(session.sliders.speed_setting, 150);
    EXPECT_EQ(model().ship.speed_percent, 150);
    // The 150 percent comes on top of the empty speed: 1 + 150 / 100 = 2.5.
    EXPECT_DOUBLE_EQ(model().ship.speed_dynamic[0], 2.5 * model().ship.speed_empty[0]);
}

} // namespace
} // namespace kvz
