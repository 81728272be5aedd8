/*
 * Runs previews beside the actions they foretell. A fit or removal is previewed, the session is
 * compared with a picture taken beforehand, and only then is the real call made on that session,
 * whose verdict, last message and panel texts must match the preview. The order matters, because
 * the action changes the state the preview was worked out from. Further tests cover how the
 * browser and the lists become a preview source, how two sets of panel texts become marks and
 * tendencies, and which refusal stands for a whole component kind.
 */
#include "flows/editing.h"
#include "flows/preview.h"
#include "flows/redraw.h"
#include "model/performance.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/flows/session_fixture.h"
#include "tests/flows/session_picture.h"

namespace kvz {
namespace {

// Joins each control's name to its text, so comparing two results catches a text that moved to
// another control, and a failure prints readable lines. The views are copied into strings, so the
// result does not depend on the panel staying alive.
std::vector<std::string> texts_of(const PanelTexts& panel) {
    std::vector<std::string> texts;
    for_each_text(panel, [&](std::string_view control, std::string_view text) {
        texts.push_back(std::string(control) + " " + std::string(text));
    });
    return texts;
}

// A cruiser with a sail boosting the first jet engine, an engine it does not boost, a weapon,
// armour and the loading module, the cargo nearly at its end and both settings moved: a fit
// that takes capacity pulls the cargo down, and the settings show in the dynamic values.
class PreviewTest : public SessionTest {
protected:
    // The order of the adds fixes the rows the removal cases name: in the first list the level 3
    // jet engine is row 0, the sail row 1 and the level 4 jet engine row 2. Reordering them
    // changes what those cases test.
    PreviewTest() {
        select_ship(session, 0, 2, 3, 5);
        for (const auto& [id, level] :
             {std::pair{11, 3}, {15, 1}, {11, 4}, {22, 4}, {41, 2}, {51, 1}}) {
            // An ASSERT macro cannot be used in a constructor, so a refused component is only
            // reported here and the test still runs.
            EXPECT_EQ(add_component(session, id, level).fit, FitCheck::FitOk) << id;
        }
        // Set after the components, so that the position is measured from the maximum the finished
        // fit leaves and not from the bare hull's.
        ScrollBar1Scroll(session, false, session.sliders.cargo_max - 100);
        ScrollBar2Scroll(session, 20);
        ScrollBar3Scroll(session, 9);
    }

    // Empty when no box was shown, which is what an accepted action must match in
    // Preview::refusal. This relies on the constructor opening no box of its own.
    std::string last_message() const {
        return dialogs.shown.empty() ? std::string() : dialogs.shown.back().text;
    }
};

// The removal flag decides how a and b are read: {false, 11, 5} tries component 11 at level 5,
// while {true, 1, 2} removes row 2 of compartment 1.
struct TryCase {
    const char* name;
    bool removal;
    int a; // component id, or compartment
    int b; // level, or row
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one PreviewTest already has.
class PreviewMatchesTheActionTest : public PreviewTest,
                                    public ::testing::WithParamInterface<TryCase> {};

// The preview answers exactly what the action then does, and changes nothing before it.
TEST_P(PreviewMatchesTheActionTest, AndChangesNothing) {
    const TryCase& c = GetParam();
    const SessionPicture before = picture_of(session);
    // Checked besides the picture, so that a preview leaving an undo step behind fails by that
    // count alone.
    const std::size_t steps = session.history.undo_count();

    if (c.removal) {
        Preview preview;
        preview_removal(session, c.a, c.b, preview);
        EXPECT_EQ(picture_of(session), before);
        EXPECT_EQ(session.history.undo_count(), steps);

        // Compartments count from 1 and lists from 0, so compartment 4 is lists[3]. The row is
        // selected only after the picture is compared, since selecting is itself a change to the
        // session; ListBoxDblClick is passed just the compartment.
        session.lists[static_cast<std::size_t>(c.a - 1)].selected = c.b;
        EXPECT_EQ(preview.removed, ListBoxDblClick(session, c.a));
        EXPECT_EQ(preview.refusal, last_message());
        EXPECT_EQ(texts_of(preview.panel), texts_of(session.panel));
        return;
    }
    Preview preview;
    preview_fit(session, c.a, c.b, preview);
    EXPECT_EQ(picture_of(session), before);
    EXPECT_EQ(session.history.undo_count(), steps);

    const AddResult result = add_component(session, c.a, c.b);
    EXPECT_EQ(preview.checked, result.checked);
    EXPECT_EQ(preview.fit, result.fit);
    EXPECT_EQ(preview.refusal, last_message());
    EXPECT_EQ(texts_of(preview.panel), texts_of(session.panel));
}

// Accepted and refused tries are mixed so that the preview is held to the action on both paths.
// The constructor puts one component in compartment 3, so row 5 there is past the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewMatchesTheActionTest,
    ::testing::Values(TryCase{"JetEngineThePassedSailDoesNotBoost", false, 11, 5},
                      TryCase{"IonEngine", false, 12, 2}, TryCase{"Weapon", false, 25, 3},
                      TryCase{"Armour", false, 43, 4}, TryCase{"LivingQuarters", false, 63, 2},
                      TryCase{"SecondSail", false, 15, 2}, TryCase{"TooHeavy", false, 45, 1},
                      TryCase{"LevelGap", false, 22, 20}, TryCase{"NoSuchKind", false, 10, 1},
                      TryCase{"NoSuchLevel", false, 11, 99},
                      TryCase{"BoostedJetEngine", true, 1, 0}, TryCase{"TheSail", true, 1, 1},
                      TryCase{"UnboostedJetEngine", true, 1, 2},
                      TryCase{"LoadingModuleWithItsCapacityInUse", true, 4, 0},
                      TryCase{"Weapon", true, 2, 0}, TryCase{"RowPastTheEnd", true, 3, 5},
                      TryCase{"NodeRowPastTheEnd", true, 4, 7}),
    [](const auto& info) {
        // "Weapon" occurs as a fit and as a removal. The prefix turns them into FitWeapon and
        // RemoveWeapon, as names within one suite must be unique.
        return std::string(info.param.removal ? "Remove" : "Fit") + info.param.name;
    });

// The window previews the browser's node at the level typed into it, or a list's selected row;
// a text that is no level, no selected row or a row past the list's end previews nothing.
TEST_F(PreviewTest, WindowSourcesComeFromTheBrowserAndTheLists) {
    using Action = PreviewSource::Action;
    session.browser.node = 25;
    session.browser.level_text.assign("3");
    PreviewSource source = browser_preview_source(session);
    EXPECT_EQ(source.action, Action::Fit);
    EXPECT_EQ(source.id, 25);
    EXPECT_EQ(source.level, 3);
    // A digit followed by a letter: the whole text must be a level, so a reader that stopped after
    // the 3 would fail here.
    session.browser.level_text.assign("3а");
    EXPECT_EQ(browser_preview_source(session).action, Action::None);

    // The constructor mounted one weapon, so row 0 is the only valid row. Below, -1 is no
    // selection and 1 is the first row past the end.
    session.lists[1].selected = 0;
    source = list_preview_source(session, WeaponCompartment);
    EXPECT_EQ(source.action, Action::Removal);
    EXPECT_EQ(source.compartment, WeaponCompartment);
    EXPECT_EQ(source.row, 0);
    for (const int selected : {-1, 1}) {
        session.lists[1].selected = selected;
        EXPECT_EQ(list_preview_source(session, WeaponCompartment).action, Action::None) << selected;
    }
    // The values just outside 1 to CompartmentCount, for which compartment - 1 names no list.
    for (const CompartmentKind compartment : {0, CompartmentCount + 1}) {
        EXPECT_EQ(list_preview_source(session, compartment).action, Action::None) << compartment;
    }

    // The same Preview is used twice on purpose: the empty source must clear what the fit left in
    // it and put the session's own panel texts back.
    Preview preview;
    preview_source(session, PreviewSource::fit(25, 3), preview);
    EXPECT_TRUE(preview.checked);
    preview_source(session, {}, preview);
    EXPECT_FALSE(preview.checked);
    EXPECT_TRUE(preview.refusal.empty());
    EXPECT_EQ(texts_of(preview.panel), texts_of(session.panel));
}

struct ChangeCase {
    const char* name;
    PanelControl control;
    const char* was;
    const char* after;
    const char* mark;
    Tendency tendency;
};

class PanelChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PanelChangeTest, MarksAndColours) {
    const ChangeCase& c = GetParam();
    PanelTexts now, after;
    now[c.control].assign(c.was);
    after[c.control].assign(c.after);
    PanelChanges changes;
    // The comma is the decimal separator the cases are written with, as in "10,5".
    panel_changes(now, after, ',', changes);
    const PanelChange& change = changes[static_cast<std::size_t>(c.control)];
    EXPECT_EQ(change.mark.view(), c.mark);
    EXPECT_EQ(change.tendency, c.tendency);
}

// Slash-separated counts are marked part by part with signed differences: 75 to 150 gives +75,
// 1185 to 1110 gives -75, and an unchanged part gives a bare 0. The Edit fields show an arrow and
// the new text instead. Which direction is better depends on the control and the part, so a rise
// in both parts of StaticText18 is Mixed. Exponents count too: 7,5E-5 is 0,000075, so going to
// 0,0015 is a rise, which is Worse for Edit19.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelChangeTest,
    ::testing::Values(
        ChangeCase{"Unchanged", PanelControl::Edit3, "10,5", "10,5", "", Tendency::Same},
        ChangeCase{"HeavierWithLessRoom", PanelControl::StaticText18, "75  /  1185", "150  /  1110",
                   "+75  /  -75", Tendency::Worse},
        ChangeCase{"LighterWithMoreRoom", PanelControl::StaticText18, "150  /  1110", "75  /  1185",
                   "-75  /  +75", Tendency::Better},
        ChangeCase{"HeavierWithMoreRoom", PanelControl::StaticText18, "900  /  500",
                   "1400  /  3000", "+500  /  +2500", Tendency::Mixed},
        ChangeCase{"AttackOnly", PanelControl::StaticText19, "0  /  30", "9  /  30", "+9  /  0",
                   Tendency::Better},
        ChangeCase{"MoreHelium", PanelControl::StaticText21, "8  /  8  /  0", "18  /  18  /  0",
                   "+10  /  +10  /  0", Tendency::Worse},
        ChangeCase{"FewerFreePlaces", PanelControl::StaticText22, "4", "3", "-1",
                   Tendency::Neutral},
        ChangeCase{"FasterDecimal", PanelControl::Edit3, "10,6666666666667", "12,5", "→ 12,5",
                   Tendency::Better},
        ChangeCase{"SlowerCombat", PanelControl::Edit22, "2,5", "0", "→ 0", Tendency::Worse},
        ChangeCase{"HeliumUseDown", PanelControl::Edit19, "7,5E-5", "0,0015", "→ 0,0015",
                   Tendency::Worse},
        ChangeCase{"NotANumber", PanelControl::Edit3, "12", "NAN", "→ NAN", Tendency::Neutral}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, BlockedKindsNameWhyNoLevelFits) {
    // The default transport: one weapon place, four engine places, 1200 capacity.
    ASSERT_EQ(add_component(session, 22, 1).fit, FitCheck::FitOk);
    ASSERT_EQ(add_component(session, 15, 1).fit, FitCheck::FitOk);
    KindBlocks blocked;
    blocked_kinds(session, blocked);
    // Component 22 fills the only weapon place, so 21 and 29 both lack a slot, while 11 still
    // finds an engine place beside the sail. Id 10 is the one the NoSuchKind case uses; it stays
    // FitOk, so it is not reported as blocked.
    const std::vector<std::pair<int, FitCheck>> expected = {
        {11, FitCheck::FitOk},     {15, FitCheck::FitSailMounted}, {21, FitCheck::FitNoSlot},
        {29, FitCheck::FitNoSlot}, {41, FitCheck::FitOk},          {45, FitCheck::FitNoCapacity},
        {51, FitCheck::FitOk},     {10, FitCheck::FitOk},
    };
    for (const auto& [id, reason] : expected) {
        EXPECT_EQ(blocked[static_cast<std::size_t>(id)], reason) << "kind " << id;
    }
}

} // namespace
} // namespace kvz
