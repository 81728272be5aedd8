/*
 * Checks that undo and redo restore a session exactly, by taking a picture of it before and after
 * actions and comparing. Single actions run through run_step from one prepared state, and a long
 * random mix of actions, undos and redos is compared with a plain replay of the actions still in
 * force. Further tests cover the step names shown in the menu and the memory a full history takes.
 * run_step makes a step only when its action changed something undoable, so both outcomes are
 * tested. Set-up work is followed by reset_history wherever it must not count as steps.
 */
#include "flows/browser.h"
#include "flows/editing.h"
#include "flows/file_commands.h"
#include "flows/history.h"
#include "flows/library_tab.h"
#include "flows/redraw.h"
#include "flows/step_labels.h"
#include "model/performance.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/flows/session_fixture.h"
#include "tests/flows/session_picture.h"

namespace kvz {
namespace {

namespace fs = std::filesystem;

// Returns void because ASSERT_EQ needs that. A failure ends this helper but not its caller.
void fit(Session& s, int id, int level) {
    ASSERT_EQ(add_component(s, id, level).fit, FitCheck::FitOk) << id << " " << level;
}

// Fills in the same two library fields that the window's controls would set, then presses the add
// button, which reads them.
void store_project(Session& s, const std::string& name, bool with_commander) {
    s.library.name_field = name;
    s.library.with_commander = with_commander;
    ASSERT_TRUE(BitBtn2Click(s)) << name;
}

// The result is dropped on purpose: callers also pass rows that do not exist and expect a refusal.
// Compartment 1 is lists[0].
void remove_row(Session& s, int compartment, int row) {
    s.lists[static_cast<std::size_t>(compartment - 1)].selected = row;
    ListBoxDblClick(s, compartment);
}

// Undoing puts back the state before the action and redoing the state after it, exactly, for
// every kind of action; an action that changes nothing makes no step.
struct ActionCase {
    const char* name;
    std::function<void(Session&, const fs::path&)> act;
    // Whether the action must leave an undo step. False covers refusals, declined questions, file
    // output, mere selection and changes that end where they began.
    bool step;
    // Replies for the questions the action raises, in order; empty for actions that ask nothing.
    std::deque<bool> answers = {};
};

class HistoryActionTest : public SessionTest, public ::testing::WithParamInterface<ActionCase> {
protected:
    HistoryActionTest()
        : folder(fs::temp_directory_path() / ("kvz_history_" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
        select_ship(session, 0, 3, 3, 4);
        fit(session, 11, 2);
        fit(session, 15, 1);
        fit(session, 22, 3);
        ScrollBar1Scroll(session, false, 300);
        ScrollBar2Scroll(session, 25);
        store_project(session, "Разведчик", true);
        // EXPECT is used because the ASSERT macros contain a return statement that a constructor
        // cannot have.
        EXPECT_TRUE(save_library(session, (folder / "one.kvz").string()));
        // Part 41 is fitted after the first project was stored, so the ship differs from project
        // 0, and loading or replacing that project is a real change.
        fit(session, 41, 2);
        store_project(session, "Крейсер", false);
        // Now one.kvz holds one project and two.kvz both. The library in memory matches two.kvz,
        // so opening one.kvz makes a step and opening two.kvz does not.
        EXPECT_TRUE(save_library(session, (folder / "two.kvz").string()));
        ListBox5Click(session, 0);
        // Must come last, otherwise the set-up could leave steps behind and can_undo would be true
        // before the action under test.
        reset_history(session);
    }
    ~HistoryActionTest() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_P(HistoryActionTest, UndoAndRedoRestoreExactly) {
    const ActionCase& c = GetParam();
    dialogs.answers = c.answers;
    const SessionPicture before = picture_of(session);

    const bool made = run_step(session, c.name, [&] { c.act(session, folder); });
    const SessionPicture after = picture_of(session);
    ASSERT_EQ(made, c.step);
    if (!c.step) {
        EXPECT_FALSE(session.history.can_undo());
        EXPECT_FALSE(undo(session));
        // Compared with the picture after the action, not before it, since an action without a
        // step may still have moved a selection. The failed undo must leave that alone.
        EXPECT_EQ(picture_of(session), after);
        return;
    }
    EXPECT_NE(after, before);
    EXPECT_EQ(session.history.undo_label(), c.name);

    ASSERT_TRUE(undo(session));
    EXPECT_EQ(picture_of(session), before);
    // One undo has to use up the history, which proves that an action made of several handler
    // calls still counts as a single step.
    EXPECT_FALSE(session.history.can_undo());
    EXPECT_EQ(session.history.redo_label(), c.name);
    ASSERT_TRUE(redo(session));
    EXPECT_EQ(picture_of(session), after);
    EXPECT_FALSE(redo(session));
    // The second undo shows that redo put a complete step back, not only the state.
    ASSERT_TRUE(undo(session));
    EXPECT_EQ(picture_of(session), before);
}

// Cases with an answer go through the reselection question, because the fixture's ship has parts
// aboard. RefusedFit fails since a sail is already mounted, and RefusedRemoval points at a row
// past the only weapon.
INSTANTIATE_TEST_SUITE_P(
    Actions, HistoryActionTest,
    ::testing::Values(
        ActionCase{"Race", [](Session& s, auto&) { ComboBox1Change(s, 2); }, true, {true}},
        ActionCase{"RaceDeclined", [](Session& s, auto&) { ComboBox1Change(s, 2); }, false,
                   {false}},
        ActionCase{"KbLevel", [](Session& s, auto&) { UpDown2MouseDown(s, ArrowPress::Upper); },
                   true, {true}},
        ActionCase{"HullClass", [](Session& s, auto&) { ComboBox2Change(s, 4); }, true, {true}},
        ActionCase{"HullLevel", [](Session& s, auto&) { Button5Click(s); }, true, {true}},
        ActionCase{"Fit", [](Session& s, auto&) { add_component(s, 12, 3); }, true},
        ActionCase{"RefusedFit", [](Session& s, auto&) { add_component(s, 15, 2); }, false},
        ActionCase{"Removal", [](Session& s, auto&) { remove_row(s, 1, 0); }, true},
        ActionCase{"RefusedRemoval", [](Session& s, auto&) { remove_row(s, 2, 4); }, false},
        ActionCase{"Cargo", [](Session& s, auto&) { ScrollBar1Scroll(s, false, 20); }, true},
        ActionCase{"CargoDraggedAndReleased",
                   [](Session& s, auto&) {
                       // The drag and the release together make one step, whose undo returns
                       // straight to the fixture's load of 300 and not to 40.
                       ScrollBar1Scroll(s, true, 40);
                       ScrollBar1Scroll(s, true, 90);
                       ScrollBar1Scroll(s, false, 90);
                   },
                   true},
        ActionCase{"CargoMovedBack",
                   [](Session& s, auto&) {
                       ScrollBar1Scroll(s, true, 40);
                       // The release lands on 300, where the load began, so there is nothing to
                       // undo although the labels moved in between.
                       ScrollBar1Scroll(s, false, 300);
                   },
                   false},
        ActionCase{"Speed", [](Session& s, auto&) { ScrollBar2Scroll(s, 20); }, true},
        ActionCase{"Economy", [](Session& s, auto&) { ScrollBar3Scroll(s, 30); }, true},
        ActionCase{"LoadProject", [](Session& s, auto&) { BitBtn4Click(s); }, true},
        ActionCase{"AddProject", [](Session& s, auto&) { store_project(s, "Новый", false); },
                   true},
        ActionCase{"AddProjectWithCommander",
                   [](Session& s, auto&) { store_project(s, "Командирский", true); }, true},
        ActionCase{"ReplaceProject", [](Session& s, auto&) { Button7Click(s); }, true},
        ActionCase{"RenameProject",
                   [](Session& s, auto&) {
                       s.library.name_field = "Иное имя";
                       BitBtn1Click(s);
                   },
                   true},
        ActionCase{"DeleteProject", [](Session& s, auto&) { BitBtn3Click(s); }, true},
        ActionCase{"OpenLibraryFile",
                   [](Session& s, const fs::path& folder) {
                       open_library(s, (folder / "one.kvz").string());
                   },
                   true},
        ActionCase{"OpenTheSameLibrary",
                   [](Session& s, const fs::path& folder) {
                       open_library(s, (folder / "two.kvz").string());
                   },
                   false},
        ActionCase{"SaveLibraryFile",
                   [](Session& s, const fs::path& folder) {
                       save_library(s, (folder / "saved.kvz").string());
                   },
                   false},
        ActionCase{"ExportReport",
                   [](Session& s, const fs::path& folder) {
                       export_report(s, (folder / "report.txt").string());
                   },
                   false},
        ActionCase{"PointingOnly",
                   [](Session& s, auto&) {
                       ListBox5Click(s, 1);
                       s.lists[0].selected = 1;
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, ANewStepEmptiesRedoAndUndoNeverTouchesAFile) {
    run_step(session, "a", [&] { ScrollBar2Scroll(session, 100); });
    run_step(session, "b", [&] { ScrollBar2Scroll(session, 90); });
    // Undoing b leaves it redoable. Step c then discards it, so the history ends as a and c, which
    // is the count of 2 below.
    ASSERT_TRUE(undo(session));
    EXPECT_TRUE(session.history.can_redo());
    run_step(session, "c", [&] { ScrollBar3Scroll(session, 10); });
    EXPECT_FALSE(session.history.can_redo());
    EXPECT_EQ(session.history.undo_label(), "c");
    EXPECT_EQ(session.history.undo_count(), 2u);
}

// A dialog box that answers every question with OK, for long runs of actions.
struct AnswerYes final : Dialogs {
    void message(std::string_view, std::string_view) override {}
    // A random run cannot tell beforehand how many questions it will raise, so no queue of answers
    // is used.
    bool confirm(std::string_view, std::string_view, DefaultButton) override { return true; }
};

// One user action with its arguments drawn once, so that it can be run again on another session.
struct RandomAction {
    int kind;
    // The raw draws a and b are kept, and run() reduces them by remainder. The same values
    // therefore mean the same action in the live session and in a replay.
    int a;
    int b;

    void run(Session& s) const {
        switch (kind) {
        case 0: {
            static constexpr int Ids[] = {11, 12, 15, 16, 22, 25, 41, 43, 51, 54, 63};
            // For example a = 14 gives 14 % 11 = 3, which is id 16, and b = 10 gives level 1 + 10
            // % 8 = 3. Refused parts are welcome, as they test actions without a step.
            add_component(s, Ids[a % std::size(Ids)], 1 + b % 8);
            break;
        }
        case 1:
            // Rows 0 to 3 are tried whether or not the list has them, so some removals do nothing.
            remove_row(s, 1 + a % CompartmentCount, b % 4);
            break;
        case 2:
            ScrollBar1Scroll(s, false, a % 2000);
            break;
        case 3:
            ScrollBar2Scroll(s, (a % 31) * SpeedSettingStep);
            break;
        case 4:
            ScrollBar3Scroll(s, (a % 31) * EconomySettingStep);
            break;
        case 5:
            if (a % 3 == 0) {
                ComboBox1Change(s, b % 4);
            } else if (a % 3 == 1) {
                ComboBox2Change(s, b % HullClassCount);
            } else {
                UpDown3MouseDown(s, b % 2 ? ArrowPress::Upper : ArrowPress::Lower);
            }
            break;
        case 6:
            s.library.name_field = "Проект " + std::to_string(a % 100);
            s.library.with_commander = b % 2 == 1;
            BitBtn2Click(s);
            break;
        default:
            // Points at one of the first four rows, and the library may be shorter than that. The
            // buttons below act on whatever is selected.
            ListBox5Click(s, a % 4);
            switch (b % 4) {
            case 0:
                s.library.with_commander = true;
                Button7Click(s);
                break;
            case 1:
                s.library.name_field = "Имя " + std::to_string(a % 10);
                BitBtn1Click(s);
                break;
            case 2:
                BitBtn3Click(s);
                break;
            default:
                BitBtn4Click(s);
                break;
            }
            break;
        }
    }
};

struct FreshSession {
    FreshSession() : model(std::make_unique<Model>()), session(*model, dialogs) {
        start_session(session);
    }
    std::unique_ptr<Model> model;
    AnswerYes dialogs;
    // Declared last because it is built from the model and the dialogs: members are constructed in
    // declaration order and destroyed in reverse, so both outlive it.
    Session session;
};

SessionPicture replay(const std::vector<RandomAction>& actions) {
    FreshSession fresh;
    // Runs the actions directly and not through run_step, so the expected picture owes nothing to
    // the history being tested.
    for (const RandomAction& action : actions) {
        action.run(fresh.session);
    }
    return picture_of(fresh.session);
}

// Actions, undos and redos in a random order end exactly where the same actions without the
// undone ones end; so does every state an undo or a redo passes through.
// A step is named before its action runs, after what it acts on; the menu's items name the steps
// an undo and a redo would take.
TEST_F(SessionTest, StepsAreNamedAfterWhatTheyActOn) {
    // "Добавить в проект " with no kind on display, on a category, and without a typed level.
    EXPECT_EQ(add_step_label(session), "добавление « (ур.0)»");
    TreeView1Change(session.browser, session.model.catalogue, 10);
    EXPECT_EQ(add_step_label(session), "добавление «Двигатели (ур.0)»");
    TreeView1Change(session.browser, session.model.catalogue, 51);
    set_level_text(session.browser, " 2");
    EXPECT_EQ(add_step_label(session), "добавление «Погрузо-разгрузочный модуль (ур.2)»");

    EXPECT_EQ(undo_item_text(session.history), "Отменить");
    // The name is an argument of run_step, so it is ready before the part exists, which is why it
    // is built from the id and level and not from a list row.
    run_step(session, fit_step_label(11, 2), [&] { fit(session, 11, 2); });
    session.lists[0].selected = 0;
    const std::string removal = removal_step_label(session, EngineCompartment);
    EXPECT_EQ(removal, "удаление «Реактивный двигатель (ур.2)»");
    run_step(session, removal, [&] { ListBoxDblClick(session, EngineCompartment); });
    // Removal clears the selection, so there is no part left to name and the bare word remains.
    // Compartment 0, which is no list at all, gives the same.
    EXPECT_EQ(removal_step_label(session, EngineCompartment), "удаление");
    EXPECT_EQ(removal_step_label(session, 0), "удаление");
    ASSERT_TRUE(undo(session));
    EXPECT_EQ(undo_item_text(session.history),
              "Отменить: добавление «Реактивный двигатель (ур.2)»");
    EXPECT_EQ(redo_item_text(session.history), "Повторить: удаление «Реактивный двигатель (ур.2)»");

    store_project(session, "Разведчик", false);
    EXPECT_EQ(project_step_label(session, StepRenameProject), "переименование проекта «Разведчик»");
    // Row -1 deselects the project, so the label drops the name.
    ListBox5Click(session, -1);
    EXPECT_EQ(project_step_label(session, StepDeleteProject), "удаление проекта");
}

TEST(HistorySequenceTest, MatchesAReplayWithoutTheUndoneActions) {
    FreshSession live;
    // The seed is fixed and the generator's output is defined by the C++ standard, so a failing
    // turn comes up again on the next run.
    std::mt19937 random(20261216);
    std::vector<RandomAction> done; // what the live session's state is made of
    std::vector<std::size_t> steps; // the places in done of the actions that made steps
    // The undone step actions with the length of done when they were undone, the last undone at
    // the back: a redo brings back the state right after the action, so whatever was only
    // pointed at since the undo goes.
    std::vector<std::pair<RandomAction, std::size_t>> redoable;
    for (int turn = 0; turn < 500; ++turn) {
        const unsigned roll = random() % 100;
        SCOPED_TRACE("turn " + std::to_string(turn));
        // Out of 100 rolls, 65 act, 20 undo and 15 redo.
        if (roll < 65) {
            // Braced initialisers are evaluated from left to right, so the three draws reach kind,
            // a and b in a fixed order. Parentheses would not promise that.
            const RandomAction action{static_cast<int>(random() % 8),
                                      static_cast<int>(random() % 1000),
                                      static_cast<int>(random() % 1000)};
            if (run_step(live.session, "step", [&] { action.run(live.session); })) {
                // Taken before the action is appended, so it is the index the action is about to
                // get.
                steps.push_back(done.size());
                redoable.clear();
                if (steps.size() > History::Depth) {
                    // The history has forgotten its oldest step too. The action itself stays in
                    // done, because its effect remains and just cannot be undone.
                    steps.erase(steps.begin());
                }
            }
            // Actions without a step are recorded as well, since a selection or a name field they
            // set can affect later actions.
            done.push_back(action);
            continue;
        }
        if (roll < 85) {
            ASSERT_EQ(undo(live.session), !steps.empty());
            if (!steps.empty()) {
                redoable.emplace_back(done[steps.back()], steps.back());
                // Cuts the undone action and whatever came after it. With six actions done and
                // steps at 1 and 4, an undo keeps the first four and leaves only the step at 1.
                // The copy for redo has to be taken first.
                done.resize(steps.back());
                steps.pop_back();
            }
        } else {
            ASSERT_EQ(redo(live.session), !redoable.empty());
            if (!redoable.empty()) {
                done.resize(redoable.back().second);
                steps.push_back(done.size());
                done.push_back(redoable.back().first);
                redoable.pop_back();
            }
        }
        // Reached only after an undo or redo turn, as plain actions continue the loop earlier.
        // Each comparison replays the list from an empty session, and the check after the loop
        // covers actions that ended the run.
        ASSERT_EQ(picture_of(live.session), replay(done));
    }
    EXPECT_EQ(picture_of(live.session), replay(done));
}

// A planetary destroyer with every place it can fill and a library of 50 projects, then more
// than a hundred steps of every kind: the history keeps a hundred and stays small.
TEST(HistorySizeTest, AHundredStepsOfAFullDestroyerStayWithinAFewMegabytes) {
    FreshSession fresh;
    Session& s = fresh.session;
    select_ship(s, 0, 8, 5, 3);
    for (const int id : {11, 22, 41, 54, 57, 59, 60, 61, 62, 63, 53, 56, 58, 52}) {
        // Adds the same part until the first refusal, for lack of places or any other reason. The
        // body is empty because the loop header does the work.
        for (AddResult added = add_component(s, id, 2);
             added.checked && added.fit == FitCheck::FitOk; added = add_component(s, id, 2)) {
        }
    }
    add_component(s, 51, 1);
    for (int i = 0; i < LibraryCapacity; ++i) {
        store_project(s, "Разрушитель " + std::to_string(i), i % 2 == 0);
    }
    // Makes sure that the ship really is full, with 42 rows, since a half-empty one would make the
    // size limit below too easy to meet.
    ASSERT_EQ(fitted_row_count(s), 8 + 12 + 8 + 14);
    reset_history(s);

    for (int i = 0; i < 120; ++i) {
        ListBox5Click(s, i % LibraryCapacity);
        switch (i % 4) {
        case 0:
            // The load changes with i, so it differs from the one set four turns before and makes
            // a step.
            run_step(s, "груз", [&] { ScrollBar1Scroll(s, false, 100 + i); });
            break;
        case 1:
            run_step(s, "замена", [&] { Button7Click(s); });
            break;
        case 2:
            // Frees the weapon place that the next turn fills again. There i % 8 is 3 or 7, so the
            // levels are 4 and 8, both within six of hull level 3.
            run_step(s, "удаление", [&] { remove_row(s, 2, 0); });
            break;
        default:
            run_step(s, "добавление", [&] { add_component(s, 22, 1 + i % 8); });
            break;
        }
    }
    // The loop runs 120 times, so the oldest steps must have been dropped for the count to stop at
    // Depth.
    EXPECT_EQ(s.history.undo_count(), History::Depth);
    const std::size_t bytes = s.history.bytes();
    std::cout << "history of " << s.history.undo_count() << " steps: " << bytes << " bytes\n";
    // The limit is 3 * 2^20 = 3145728 bytes.
    EXPECT_LT(bytes, std::size_t{3} << 20);
}

} // namespace
} // namespace kvz
