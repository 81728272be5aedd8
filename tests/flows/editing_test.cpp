/*
 * Drives the editor's event handlers on a scripted session and checks the ship, the list rows, the
 * panel texts and the dialogs together. A handler changes the model and redraws the session's
 * views, so the tests compare both sides to catch one being updated without the other. Replies to
 * questions are queued in dialogs.answers before the handler runs, and what was asked or told is
 * read back from dialogs.shown. Tests that need a filled ship fit parts first, because that
 * decides whether a reselection asks for confirmation.
 */
#include "flows/editing.h"
#include "flows/redraw.h"
#include "model/catalogue.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/flows/session_fixture.h"
#include "tests/flows/session_picture.h"

namespace kvz {
namespace {

using Rows = std::vector<std::string>;
constexpr const char* ReselectQuestion =
    "Это приведёт к очистке содержимого всех отсеков корабля.\n Продолжить?";

class EditingTest : public SessionTest {
protected:
    // ASSERT_EQ leaves only this helper when it fails, so the calling test runs on; the id and
    // level in the message tell which fit went wrong.
    void fit(int id, int level) {
        ASSERT_EQ(add_component(session, id, level).fit, FitCheck::FitOk) << id << " " << level;
    }
    // Sets up only what the parts browser holds. Nothing is added until Button4Click reads the
    // chosen node and the level text.
    void select_node(int id, std::string_view level_text) {
        TreeView1Change(session.browser, model().catalogue, id);
        set_level_text(session.browser, level_text);
    }
};

TEST_F(EditingTest, StartsWithTheDefaultShipDrawn) {
    EXPECT_EQ(session.selection.race, 0);
    EXPECT_EQ(session.selection.kb_level, 0);
    EXPECT_EQ(session.selection.hull_class, 0);
    EXPECT_EQ(session.selection.hull_level, 1);
    EXPECT_STREQ(session.selection.picture, "nk9_1.bmp");
    EXPECT_EQ(session.maxHullLevel, 16);
    EXPECT_EQ(session.sliders.cargo_max, 1200);
    EXPECT_EQ(panel("StaticText22"), "4");
    EXPECT_EQ(panel("StaticText23"), "1");
    EXPECT_EQ(panel("StaticText24"), "2");
    EXPECT_EQ(panel("StaticText25"), "3");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(EditingTest, AddingAJetEngineAppendsItsRowAndRedraws) {
    select_node(11, "1");
    const AddResult result = Button4Click(session);
    EXPECT_TRUE(result.checked);
    EXPECT_EQ(result.fit, FitCheck::FitOk);
    EXPECT_EQ(session.lists[0].rows, Rows{"Реактивный двигатель (ур.1)"});
    EXPECT_EQ(panel("StaticText18"), "75  /  1185");
    EXPECT_EQ(panel("StaticText20"), "20  /  20  /  0");
    EXPECT_EQ(panel("StaticText22"), "3");
    // The figure equals 20 / 75, the numbers at the front of the two panels above, written with a
    // decimal comma and fifteen significant digits.
    EXPECT_EQ(panel("Edit1"), "0,266666666666667");
    EXPECT_TRUE(session.browser.steps_enabled);
    EXPECT_TRUE(dialogs.shown.empty());
}

struct RefusedAdd {
    const char* name;
    int node;
    const char* level_text;
    const char* text;
    const char* caption;
    // GoogleTest finds this by argument-dependent lookup. Without it a failing parameter would be
    // printed as raw bytes.
    friend void PrintTo(const RefusedAdd& c, std::ostream* os) {
        *os << "node " << c.node << " level \"" << c.level_text << '"';
    }
};

class AddRefusalTest : public EditingTest, public ::testing::WithParamInterface<RefusedAdd> {};

TEST_P(AddRefusalTest, ShowsItsMessageAndChangesNothing) {
    const RefusedAdd& c = GetParam();
    // With this place taken, the NoSlot case can ask for the same weapon again and be refused for
    // lack of room. It also gives each case one existing row that must survive.
    fit(22, 1); // the default hull's only weapon place
    select_node(c.node, c.level_text);
    const ShipState before = model().ship;

    Button4Click(session);

    EXPECT_EQ(dialogs.shown, std::vector{Message(c.text, c.caption)});
    // The row counts of the four lists are summed, so a part that landed in a wrong list would be
    // noticed too. The single row is the weapon fitted above.
    EXPECT_EQ(session.lists[0].rows.size() + session.lists[1].rows.size() +
                  session.lists[2].rows.size() + session.lists[3].rows.size(),
              1u);
    EXPECT_EQ(model().ship.mass, before.mass);
}

// LevelGap works at the first refused distance: a level 8 part on the level 1 hull is 7 apart,
// where 6 is the most permitted. The messages are compared in full, so their blanks and line
// breaks count.
INSTANTIATE_TEST_SUITE_P(
    Refusals, AddRefusalTest,
    ::testing::Values(RefusedAdd{"CategoryNode", 10, "1", "Выбери комплектарь", "Ошибка!"},
                      RefusedAdd{"Letters", 12, "a", "Введите цифрами", "Ошибка!"},
                      RefusedAdd{"MissingLevel", 60, "2", "такой уровень не предусмотрен",
                                 "Ошибка!"},
                      RefusedAdd{"LevelGap", 12, "8",
                                 "Причина:\n- разница уровней, между корпусом и "
                                 "комплектующими \n не должна превышать 6 ",
                                 "Добавить невозможно."},
                      RefusedAdd{"NoSlot", 22, "1", "Причина:\n- нет свободных мест в проекте ",
                                 "Добавить невозможно."},
                      RefusedAdd{"NoCapacity", 45, "1", "Причина:\n- нехватает грузоподъёмности. ",
                                 "Добавить невозможно."}),
    [](const auto& info) { return info.param.name; });

TEST_F(EditingTest, LettersInTheLevelFieldAreReplacedByOne) {
    // The press itself is refused, as the Letters case shows. The field is then left holding a
    // usable level, which takes effect only with the next press.
    select_node(12, "a");
    Button4Click(session);
    EXPECT_EQ(session.browser.level_text, "1");
}

TEST_F(EditingTest, ASecondSailIsRefused) {
    select_ship(session, 0, 8, 0, 8);
    // Level 5 lies within six of the hull's level 8, so the first sail goes in and the second is
    // refused for being a second one, not for its level.
    fit(15, 5);
    const AddResult second = add_component(session, 15, 5);
    EXPECT_EQ(second.fit, FitCheck::FitSailMounted);
    EXPECT_EQ(dialogs.shown,
              std::vector{Message("Причина:\n- парус уже монтирован ", "Добавить невозможно.")});
}

TEST_F(EditingTest, ReselectingAnEmptyShipAsksNothing) {
    // An empty question text means that nothing would be lost, so ComboBox1Change goes ahead
    // without a dialog and no answer has to be queued.
    EXPECT_TRUE(reselect_question(session).empty());
    ComboBox1Change(session, 2);
    EXPECT_EQ(model().ship.race, Race::Silicoids);
    EXPECT_STREQ(session.selection.picture, find_hull_picture(model().catalogue, 2, 0));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(EditingTest, CancellingTheQuestionPutsTheRaceBack) {
    fit(11, 1);
    EXPECT_EQ(reselect_question(session), ReselectQuestion);
    // Declining has to restore the selector as well as leave the ship alone, otherwise the window
    // would show race 3 over a ship of race 0.
    dialogs.answers = {false};
    ComboBox1Change(session, 3);
    EXPECT_EQ(dialogs.shown, std::vector{Question(ReselectQuestion, "Внимание!")});
    EXPECT_EQ(session.selection.race, 0);
    EXPECT_EQ(model().ship.race, Race::Humanoids);
    EXPECT_EQ(session.lists[0].rows.size(), 1u);
}

TEST_F(EditingTest, ConfirmingTheQuestionEmptiesEveryList) {
    // The two parts land in the first and the last list, so clearing is checked at both ends.
    fit(11, 1);
    fit(51, 1);
    dialogs.answers = {true};
    ComboBox2Change(session, 5); // Планетарник
    EXPECT_EQ(session.selection.hull_class, 5);
    EXPECT_EQ(session.selection.hull_level, 1);
    EXPECT_EQ(session.maxHullLevel, 3);
    EXPECT_TRUE(session.lists[0].rows.empty());
    EXPECT_TRUE(session.lists[3].rows.empty());
    // Compares the panel with the ship instead of a fixed number, which fails if the new hull's
    // free places were set but not redrawn.
    EXPECT_EQ(model().ship.free_slots[0], std::stoi(std::string(panel("StaticText22"))));
}

struct SelectionCase {
    const char* name;
    int race, kb_level, hull_class, hull_level;
    SelectionFault fault;
};

class SelectionFaultTest : public EditingTest,
                           public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionFaultTest, NamesTheFirstLackingPart) {
    const SelectionCase& c = GetParam();
    EXPECT_EQ(selection_fault(model().catalogue, c.race, c.kb_level, c.hull_class, c.hull_level),
              c.fault);
}

// Each failing case puts one value just outside its range and keeps the others valid, so the
// expected fault can come from one check only. MaxKbLevel is itself allowed, whereas RaceCount and
// HullClassCount are already one too far. Hull class 5 has levels 1 to 3, hence 0 and 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionFaultTest,
    ::testing::Values(
        SelectionCase{"Whole", 3, MaxKbLevel, 5, 3, SelectionFault::None},
        SelectionCase{"NegativeRace", -1, 0, 0, 1, SelectionFault::Race},
        SelectionCase{"RacePastTheLast", RaceCount, 0, 0, 1, SelectionFault::Race},
        SelectionCase{"NegativeKb", 0, -1, 0, 1, SelectionFault::KbLevel},
        SelectionCase{"KbPastTheHighest", 0, MaxKbLevel + 1, 0, 1, SelectionFault::KbLevel},
        SelectionCase{"NoHullClass", 0, 0, HullClassCount, 1, SelectionFault::HullClass},
        SelectionCase{"HullLevelZero", 0, 0, 5, 0, SelectionFault::HullLevel},
        SelectionCase{"HullLevelPastTheLast", 0, 0, 5, 4, SelectionFault::HullLevel}),
    [](const auto& info) { return std::string(info.param.name); });

// Even with the compartments full, a race or a hull class the game lacks changes nothing and asks
// nothing.
TEST_F(EditingTest, AReselectionTheGameLacksChangesNothing) {
    // A filled compartment would normally bring up the question, so the silence below shows that
    // the index is rejected before asking.
    fit(11, 1);
    const SessionPicture before = picture_of(session);
    ComboBox1Change(session, RaceCount);
    ComboBox1Change(session, -1);
    ComboBox2Change(session, HullClassCount);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(picture_of(session), before);
}

TEST_F(EditingTest, TheAddsUndoStepNamesTheRowItAppends) {
    select_node(22, "3 ");
    // The label has to be taken before the click, as it is for a real undo step. The blank after
    // the 3 in the level text must not upset either the label or the add.
    const std::string label = add_step_label(session);
    ASSERT_EQ(Button4Click(session).fit, FitCheck::FitOk);
    ASSERT_EQ(session.lists[1].rows.size(), 1u);
    EXPECT_EQ(label, "добавление «" + session.lists[1].rows[0] + "»");
}

TEST_F(EditingTest, UpDownsAndMaxButtonsStopAtTheirLimits) {
    UpDown2MouseDown(session, ArrowPress::Lower);  // КБ 0: nothing below
    UpDown3MouseDown(session, ArrowPress::Lower);  // hull level 1: nothing below
    UpDown2MouseDown(session, ArrowPress::Middle); // the middle line is neither half
    EXPECT_EQ(model().ship.kb_level, 0);
    EXPECT_EQ(model().ship.hull_level, 1);

    Button6Click(session);
    Button5Click(session);
    EXPECT_EQ(model().ship.kb_level, 8);
    EXPECT_EQ(model().ship.hull_level, 16);

    // Level 10 is exactly six below hull level 16, the widest gap permitted. With a part aboard, a
    // real change of hull or KB level would ask, so the four presses that follow prove that a
    // press at a limit stops before the question.
    fit(11, 10);
    UpDown2MouseDown(session, ArrowPress::Upper);
    UpDown3MouseDown(session, ArrowPress::Upper);
    Button6Click(session);
    Button5Click(session);
    EXPECT_TRUE(dialogs.shown.empty()) << "at the limits nothing is asked";

    // One answer is enough: stepping down from 16 to 15 is the first press here that changes
    // anything while a part is aboard.
    dialogs.answers = {true};
    UpDown3MouseDown(session, ArrowPress::Lower);
    EXPECT_EQ(model().ship.hull_level, 15);
    EXPECT_EQ(session.selection.hull_level, 15);
}

struct FailedRemoval {
    const char* name;
    // Compartments count from 1 while session.lists counts from 0, so compartment 4 is lists[3].
    CompartmentKind compartment;
    const char* text;
    friend void PrintTo(const FailedRemoval& c, std::ostream* os) {
        *os << "compartment " << c.compartment;
    }
};

class RemovalRefusalTest : public EditingTest,
                           public ::testing::WithParamInterface<FailedRemoval> {};

TEST_P(RemovalRefusalTest, NothingSelectedShowsTheListsMessage) {
    // The engine list has a row but no selected one, so even there the removal has to fail and
    // keep the row.
    fit(11, 1);
    EXPECT_FALSE(ListBoxDblClick(session, GetParam().compartment));
    EXPECT_EQ(dialogs.shown, std::vector{Message(GetParam().text, "Ошибка.")});
    EXPECT_EQ(session.lists[0].rows.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Lists, RemovalRefusalTest,
                         ::testing::Values(FailedRemoval{"Engines", 1, "Не удалось удалить!"},
                                           FailedRemoval{"Weapons", 2, "Не удалось удалить!"},
                                           FailedRemoval{"Armour", 3, "Не удалось удалить!"},
                                           FailedRemoval{
                                               "Nodes", 4,
                                               "Не удалось удалить модуль, возможно это связано с "
                                               "удалением ПРМ1.\nНеобходимо высвободить 3000 "
                                               "грузоподъёмности"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EditingTest, RemovingTheSelectedRowMovesTheRowsBelowUp) {
    fit(11, 1);
    fit(12, 1);
    fit(11, 2);
    session.lists[0].selected = 1;
    EXPECT_TRUE(ListBoxDblClick(session, 1));
    EXPECT_EQ(session.lists[0].rows,
              (Rows{"Реактивный двигатель (ур.1)", "Реактивный двигатель (ур.2)"}));
    EXPECT_EQ(session.lists[0].selected, -1);
    // Three of the four places were taken and one came back, leaving two free.
    EXPECT_EQ(panel("StaticText22"), "2");
    // The level 2 engine moves from index 2 to 1, and its list_row must drop with it. If the two
    // drifted apart, a later double click would remove a different part from the one shown.
    EXPECT_EQ(model().fitted.entries[1].kind_id, 11);
    EXPECT_EQ(model().fitted.entries[1].list_row, 1);
}

TEST_F(EditingTest, DraggingTheCargoMovesOnlyItsLabels) {
    // The flag is true while the thumb is still held: the labels follow (1200 - 500 = 700) but the
    // ship keeps its old load until the call with false.
    ScrollBar1Scroll(session, true, 500);
    EXPECT_EQ(session.sliders.cargo_loaded, "500");
    EXPECT_EQ(session.sliders.space_left, "700");
    EXPECT_EQ(model().ship.cargo_load, 0);
    const double empty_speed = model().ship.speed_dynamic[0];

    ScrollBar1Scroll(session, false, 500);
    EXPECT_EQ(model().ship.cargo_load, 500);
    EXPECT_EQ(model().ship.speed_dynamic[0], empty_speed) << "no engine, no speed";
}

// The bars a drag would show are worked out on a copy, the thumb kept within the bar.
TEST_F(EditingTest, TheDraggedBarsLeaveTheSessionAlone) {
    const SessionPicture before = picture_of(session);
    const SliderView dragged = dragged_sliders(session, 500);
    EXPECT_EQ(dragged.cargo_position, 500);
    EXPECT_EQ(dragged.cargo_loaded, "500");
    EXPECT_EQ(dragged.space_left, "700");
    EXPECT_EQ(picture_of(session), before);
    // One position below the bar and one far above it must come back as its two ends, 0 and 1200.
    for (const auto& [position, shown] : {std::pair{-5, 0}, {99999, 1200}}) {
        EXPECT_EQ(dragged_sliders(session, position).cargo_position, shown) << position;
    }
}

TEST_F(EditingTest, TheSmallBarsSetTheCommandersSettings) {
    fit(11, 1);
    ScrollBar2Scroll(session, 150);
    ScrollBar3Scroll(session, 9);
    EXPECT_EQ(session.sliders.speed_setting, 150);
    EXPECT_EQ(session.sliders.economy_setting, 9);
    EXPECT_EQ(model().ship.speed_percent, 150);
    EXPECT_EQ(model().ship.economy_percent, 9);
    // The setting is a percentage on top of the empty speed: 150 gives 1 + 150 / 100 = 2.5 times.
    // The hold is empty, so no load enters the figure.
    EXPECT_DOUBLE_EQ(model().ship.speed_dynamic[0], 2.5 * model().ship.speed_empty[0]);

    ScrollBar2Scroll(session, 400);
    ScrollBar3Scroll(session, -5);
    EXPECT_EQ(model().ship.speed_percent, 150) << "beyond the bar: its nearest end";
    EXPECT_EQ(model().ship.economy_percent, 0);
}

TEST_F(EditingTest, TheCargoFollowsTheCapacityDown) {
    fit(51, 1);
    // The position asked for is far above the bare hull's 1200 and needs the module. Removing the
    // module must cut the load in the ship too, not just the slider, or the hull would carry more
    // than it can hold.
    ScrollBar1Scroll(session, false, 4200);
    session.lists[3].selected = 0;
    ASSERT_TRUE(ListBoxDblClick(session, 4));
    EXPECT_EQ(session.sliders.cargo_max, 1200);
    EXPECT_EQ(session.sliders.cargo_position, 1200);
    EXPECT_EQ(model().ship.cargo_load, 1200);
    EXPECT_EQ(session.sliders.cargo_loaded, "1200");
    EXPECT_EQ(session.sliders.space_left, "0");
}

} // namespace
} // namespace kvz
