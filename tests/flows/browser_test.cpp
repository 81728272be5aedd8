/*
 * Drives the component browser as a user would, by calling its event handlers on a BrowserState
 * and then reading the texts, rows and button flags they leave. Selecting a node or asking for a
 * level goes through the catalogue to the panel, and a level that is shown is also stored in the
 * state's memo, from which a later selection takes it. Refusals are collected as message boxes by
 * the recording dialogs. Separate tests cover the parsing of level texts and the memo on its own.
 */
#include "flows/browser.h"
#include "flows/component_tree.h"
#include "model/catalogue.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/flows/recording_dialogs.h"

namespace kvz {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// The rows 2 to 6 a user sees, caption and value.
Rows visible_rows(const BrowserState& state) {
    // Hidden rows are skipped, so a position in the result need not match the position in
    // state.rows, and text left in a hidden row does not count.
    Rows rows;
    for (const InfoRow& row : state.rows) {
        if (row.visible) {
            rows.emplace_back(row.caption, row.value.view());
        }
    }
    return rows;
}

// GoogleTest builds a new fixture for each test, so the memo and the recorded boxes start empty,
// while several selections inside one test share them.
class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override { build_catalogue(cat); }

    void select(int node) { TreeView1Change(state, cat, node); }
    // Types a level and presses the information button. The text passes through set_level_text and
    // is therefore cut to two characters first; the node must have been selected beforehand.
    void show_typed(std::string_view text) {
        set_level_text(state, text);
        Button3Click(state, cat, dialogs);
    }
    // After a level has been shown, the edit field and the label must agree. They may differ after
    // a refusal, so tests of refusals compare the two separately.
    void expect_level(std::string_view level) {
        EXPECT_EQ(state.level_text.view(), level);
        EXPECT_EQ(state.shown_level.view(), level);
    }
    // The edit field is left out on purpose of this check: callers that expect a certain text
    // there test it themselves.
    void expect_panel_cleared() {
        EXPECT_EQ(state.shown_level.view(), "0");
        EXPECT_EQ(visible_rows(state), Rows{});
        EXPECT_FALSE(state.steps_enabled);
    }

    Catalogue cat;
    BrowserState state;
    RecordingDialogs dialogs;
};

struct LevelTextCase {
    const char* name;
    std::string text;
    // An empty optional means the text is to be rejected.
    std::optional<int> level;

    friend void PrintTo(const LevelTextCase& c, std::ostream* os) { *os << c.name; }
};

class CheckLevelTextTest : public ::testing::TestWithParam<LevelTextCase> {};

TEST_P(CheckLevelTextTest, AcceptsOneOrTwoDigitsWithBlanks) {
    const LevelTextCase& c = GetParam();
    // No case in the table yields 77, so finding it afterwards proves that a rejected text wrote
    // nothing.
    int level = 77;
    bool accepted = CheckLevelText(c.text, level);
    EXPECT_EQ(accepted, c.level.has_value());
    EXPECT_EQ(level, c.level.value_or(77)) << "a rejected text leaves the level alone";
}

// Blanks are not treated alike on both sides: one may precede the digit, two may not, yet several
// may follow, so "15   " passes with five characters. The full-width digit shows that only ASCII
// digits count.
INSTANTIATE_TEST_SUITE_P(Texts, CheckLevelTextTest,
                         ::testing::Values(LevelTextCase{"Digit", "5", 5},
                                           LevelTextCase{"TwoDigits", "12", 12},
                                           LevelTextCase{"LeadingZero", "05", 5},
                                           LevelTextCase{"Zero", "0", 0},
                                           LevelTextCase{"BlankThenDigit", " 5", 5},
                                           LevelTextCase{"DigitThenBlank", "5 ", 5},
                                           LevelTextCase{"DigitsThenBlanks", "15   ", 15},
                                           LevelTextCase{"Empty", "", std::nullopt},
                                           LevelTextCase{"TwoBlanks", "  ", std::nullopt},
                                           LevelTextCase{"TwoBlanksThenDigit", "  5", std::nullopt},
                                           LevelTextCase{"BlankBetween", "1 2", std::nullopt},
                                           LevelTextCase{"Minus", "-1", std::nullopt},
                                           LevelTextCase{"Plus", "+5", std::nullopt},
                                           LevelTextCase{"Letter", "a", std::nullopt},
                                           LevelTextCase{"DigitThenLetter", "5a", std::nullopt},
                                           LevelTextCase{"Tab", "\t5", std::nullopt},
                                           LevelTextCase{"ThreeDigits", "123", std::nullopt},
                                           LevelTextCase{"FullWidthDigit", "５", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelMemo, KeepsOneLevelPerComponentInOrderOfFirstUse) {
    LevelMemo memo;
    EXPECT_EQ(recall_level(memo, 11), std::nullopt);
    RememberLevel(memo, 11, 5);
    RememberLevel(memo, 22, 3);
    // The second level for 11 must overwrite its entry instead of taking a new one, which is why
    // entry 2 is still free below.
    RememberLevel(memo, 11, 7);
    EXPECT_EQ(recall_level(memo, 11), 7);
    EXPECT_EQ(recall_level(memo, 22), 3);
    EXPECT_EQ(recall_level(memo, 60), std::nullopt);
    EXPECT_EQ(memo.entries[0].componentId, 11);
    EXPECT_EQ(memo.entries[1].componentId, 22);
    EXPECT_EQ(memo.entries[2].componentId, -1);
    EXPECT_EQ(memo.entries[2].level, -1);
}

TEST(LevelMemo, FullMemoStillUpdatesButTakesNoNewComponent) {
    LevelMemo memo;
    // Fills the memo to its last entry. The ids only have to differ from one another, since the
    // memo is used here without a catalogue.
    for (int id = 1000; id < 1000 + LevelMemoSize; ++id) {
        RememberLevel(memo, id, 1);
    }
    // With no entry free the new component is dropped without an error, while the next call still
    // finds and updates the last entry.
    RememberLevel(memo, 5000, 2);
    RememberLevel(memo, 1000 + LevelMemoSize - 1, 9);
    EXPECT_EQ(recall_level(memo, 5000), std::nullopt);
    EXPECT_EQ(recall_level(memo, 1000 + LevelMemoSize - 1), 9);
}

TEST(LevelEntry, KeepsTwoCharacters) {
    // The limit counts characters, not bytes: the two Cyrillic letters kept take four bytes in
    // UTF-8. A blank counts as a character too, so " 5 " loses its last one.
    const std::pair<std::string, std::string> cases[] = {
        {"9", "9"}, {"123", "12"}, {"абв", "аб"}, {" 5 ", " 5"}, {"", ""}};
    for (const auto& [typed, kept] : cases) {
        BrowserState state;
        set_level_text(state, typed);
        EXPECT_EQ(state.level_text.view(), kept) << typed;
    }
}

TEST_F(BrowserTest, StartsWithNothingOnDisplay) {
    expect_level("0");
    EXPECT_EQ(state.node, NoNode);
    EXPECT_EQ(visible_rows(state), Rows{});
    EXPECT_FALSE(state.info_enabled);
    EXPECT_FALSE(state.add_enabled);
    EXPECT_FALSE(state.steps_enabled);
    EXPECT_EQ(state.picture, nullptr);
}

// This kind starts at level 8, so a first selection cannot simply show level 1. Selecting is
// enough to store the level in the memo; no button has to be pressed.
TEST_F(BrowserTest, MaskingFirstShowsItsLowestLevel) {
    select(60);
    expect_level("8");
    EXPECT_EQ(visible_rows(state), (Rows{{"Масса :", "281"}}));
    EXPECT_STREQ(state.picture, "Mask.bmp");
    EXPECT_TRUE(state.info_enabled);
    EXPECT_TRUE(state.add_enabled);
    EXPECT_TRUE(state.steps_enabled);
    EXPECT_EQ(recall_level(state.memo, 60), 8);
}

TEST_F(BrowserTest, ArrowsStepThroughTheLevelsThatExist) {
    select(60);
    struct Press {
        ArrowPress press;
        int level;
    };
    // The kind has levels 8, 10, 12 and 15, so an arrow moves to the next existing level and not
    // by one. Pressing past either end, or between the arrows, leaves the level as it is.
    const Press presses[] = {
        {ArrowPress::Lower, 8},   {ArrowPress::Upper, 10}, {ArrowPress::Upper, 12},
        {ArrowPress::Middle, 12}, {ArrowPress::Upper, 15}, {ArrowPress::Upper, 15},
        {ArrowPress::Lower, 12},  {ArrowPress::Lower, 10}, {ArrowPress::Lower, 8},
        {ArrowPress::Lower, 8},   {ArrowPress::Middle, 8},
    };
    int step = 0;
    for (const Press& press : presses) {
        // Names the press in a failure message, since the same level occurs several times in the
        // sequence.
        SCOPED_TRACE(testing::Message() << "press " << ++step);
        UpDown1MouseDown(state, cat, press.press);
        expect_level(std::to_string(press.level));
        // The expected mass is read from the catalogue for the level reached, which catches a
        // panel that keeps the row of the level before.
        EXPECT_EQ(visible_rows(state),
                  (Rows{{"Масса :", std::to_string(get_level_row(cat, 60, press.level)->mass)}}));
        EXPECT_EQ(recall_level(state.memo, 60), press.level);
    }
}

TEST_F(BrowserTest, ArrowsStopAtAnEngineEnds) {
    select(11);
    UpDown1MouseDown(state, cat, ArrowPress::Lower);
    expect_level("1");
    // Jumps to the highest level so that the upper end can be tested without stepping through all
    // 25.
    Button1Click(state, cat);
    expect_level("25");
    UpDown1MouseDown(state, cat, ArrowPress::Upper);
    expect_level("25");
    EXPECT_EQ(visible_rows(state),
              (Rows{{"Масса :", "48"}, {"Мощность :", "1589"}, {"Расход Гелия-3 :", "78"}}));
}

TEST_F(BrowserTest, MaxAndMinReachTheKindsEnds) {
    const struct {
        // Kind 52 has a single level, so both buttons must give 1; kind 87 is ammunition, which
        // can be browsed like the rest.
        int node, max, min;
    } cases[] = {{56, 5, 1}, {60, 15, 8}, {62, 14, 5}, {52, 1, 1}, {87, 5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        select(c.node);
        Button1Click(state, cat);
        expect_level(std::to_string(c.max));
        EXPECT_EQ(recall_level(state.memo, c.node), c.max);
        Button2Click(state, cat);
        expect_level(std::to_string(c.min));
        EXPECT_EQ(recall_level(state.memo, c.node), c.min);
    }
}

TEST_F(BrowserTest, LevelControlsOnACategoryNodeDoNothing) {
    // A component is put on display first, so the checks below also prove that moving to the
    // category removed it and that no button brings it back.
    select(11);
    select(10);
    Button1Click(state, cat);
    Button2Click(state, cat);
    UpDown1MouseDown(state, cat, ArrowPress::Upper);
    EXPECT_EQ(state.level_text.view(), "0");
    expect_panel_cleared();
    EXPECT_EQ(recall_level(state.memo, 10), std::nullopt);
}

// An empty list of boxes marks a case that succeeds; the test derives the state of the arrows, the
// first row and the memo from that.
struct TypedLevelCase {
    const char* name;
    int node;
    std::string typed;
    std::string level_text; // Edit2 afterwards
    std::string shown;      // Label3 afterwards
    std::vector<ShownBox> boxes;

    friend void PrintTo(const TypedLevelCase& c, std::ostream* os) { *os << c.name; }
};

class TypedLevelTest : public BrowserTest, public ::testing::WithParamInterface<TypedLevelCase> {};

TEST_P(TypedLevelTest, InformationShowsTheTypedLevelOrExplains) {
    const TypedLevelCase& c = GetParam();
    select(c.node);
    show_typed(c.typed);
    EXPECT_EQ(dialogs.shown, c.boxes);
    EXPECT_EQ(state.level_text.view(), c.level_text);
    EXPECT_EQ(state.shown_level.view(), c.shown);
    bool shown = c.boxes.empty();
    EXPECT_EQ(state.steps_enabled, shown);
    EXPECT_EQ(state.rows[0].visible, shown);
    if (shown) {
        // The memo takes the level shown, not the one typed: typing 9 for kind 60 stores 10.
        EXPECT_EQ(recall_level(state.memo, c.node), std::stoi(c.shown));
    }
    // Failing or not, the action leaves the buttons the selection enabled.
    EXPECT_TRUE(state.info_enabled);
    EXPECT_TRUE(state.add_enabled);
}

// The two refusals treat the edit field differently. A text that is no number is replaced by 1,
// while a number out of range stays as typed, 26 for example; the label shows 0 in both. A level
// inside a gap is no refusal but moves up, 9 to 10 for kind 60, and one below the lowest moves up
// to it, 2 to 8.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedLevelTest,
    ::testing::Values(
        TypedLevelCase{"BlankThenDigit", 11, " 5", "5", "5", {}},
        TypedLevelCase{"DigitThenBlank", 11, "5 ", "5", "5", {}},
        TypedLevelCase{"HighestLevel", 11, "25", "25", "25", {}},
        TypedLevelCase{"GapGivesTheNextLevelUp", 60, "9", "10", "10", {}},
        TypedLevelCase{"BelowTheLowestLevel", 60, "2", "8", "8", {}},
        TypedLevelCase{"Empty", 11, "", "1", "0", {Message("Введите цифрами", "Ошибка!")}},
        TypedLevelCase{"Minus", 11, "-1", "1", "0", {Message("Введите цифрами", "Ошибка!")}},
        TypedLevelCase{"Letter", 11, "a", "1", "0", {Message("Введите цифрами", "Ошибка!")}},
        TypedLevelCase{
            "Zero", 11, "0", "0", "0", {Message("такой уровень не предусмотрен", "Ошибка!")}},
        TypedLevelCase{"AboveTheHighest",
                       11,
                       "26",
                       "26",
                       "0",
                       {Message("такой уровень не предусмотрен", "Ошибка!")}},
        TypedLevelCase{"AboveMaskingsHighest",
                       60,
                       "16",
                       "16",
                       "0",
                       {Message("такой уровень не предусмотрен", "Ошибка!")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrowserTest, FailedInformationKeepsTheRememberedLevel) {
    select(60);
    show_typed("12");
    show_typed("16");
    // Leaving for another kind and returning forces the level to come from the memo; the refused
    // 16 must not have replaced the 12 stored before it.
    select(11);
    select(60);
    expect_level("12");
}

TEST_F(BrowserTest, EachComponentKeepsItsOwnLevel) {
    select(11);
    show_typed("5");
    select(22);
    // The 5 typed for kind 11 must not carry over to kind 22, which is met for the first time and
    // starts at its own lowest level.
    expect_level("1");
    Button1Click(state, cat);
    select(11);
    expect_level("5");
    // Passing through a category sets the level text to 0, so the 20 expected next can come only
    // from the memo.
    select(20);
    select(22);
    expect_level("20");
    EXPECT_TRUE(dialogs.shown.empty());
}

struct PanelCase {
    const char* name;
    int node;
    std::string level;
    Rows rows;

    friend void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }
};

class PanelTest : public BrowserTest, public ::testing::WithParamInterface<PanelCase> {};

// Comparing the full list of visible rows checks their order and captions as well as the values,
// and fails if an extra row is left showing.
TEST_P(PanelTest, ShowsTheStatsOfTheKindsCategory) {
    const PanelCase& c = GetParam();
    select(c.node);
    show_typed(c.level);
    EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{});
    EXPECT_EQ(visible_rows(state), c.rows);
}

// A value of zero does not hide its row: the launcher still shows range, attack and helium as 0.
// Ammunition, by contrast, has no helium row at all, although its other rows match those of a
// weapon.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PanelTest,
    ::testing::Values(
        PanelCase{"JetEngine",
                  11,
                  "25",
                  {{"Масса :", "48"}, {"Мощность :", "1589"}, {"Расход Гелия-3 :", "78"}}},
        PanelCase{"LightLaser",
                  22,
                  "1",
                  {{"Масса :", "15"},
                   {"Точность (%) :", "90"},
                   {"Дальность :", "9"},
                   {"Атака :", "50"},
                   {"Гелий-3", "1"}}},
        PanelCase{"LauncherWithoutRangeShowsZero",
                  27,
                  "15",
                  {{"Масса :", "237"},
                   {"Точность (%) :", "75"},
                   {"Дальность :", "0"},
                   {"Атака :", "0"},
                   {"Гелий-3", "0"}}},
        PanelCase{
            "AmmunitionHasNoHelium",
            81,
            "1",
            {{"Масса :", "2"}, {"Точность (%) :", "80"}, {"Дальность :", "6"}, {"Атака :", "300"}}},
        PanelCase{"Armour", 41, "24", {{"Масса :", "153"}, {"Живучесть :", "19377"}}},
        PanelCase{"ExtraNode", 52, "1", {{"Масса :", "290"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks the whole tree in display order as a user would with the arrow keys, so a row left
// over from the kind before would show.
TEST_F(BrowserTest, EveryNodeOfTheTreeSetsUpTheBrowser) {
    for (const TreeCategory& category : component_tree()) {
        // From the second category on, a component of the category before is still on display at
        // this point, so the checks below test clearing as well as the empty state.
        select(category.node.id);
        SCOPED_TRACE(category.node.caption);
        EXPECT_EQ(state.level_text.view(), "0");
        expect_panel_cleared();
        EXPECT_FALSE(state.info_enabled);
        EXPECT_FALSE(state.add_enabled);
        EXPECT_EQ(state.picture, nullptr);

        for (const TreeNode& node : category.components) {
            select(node.id);
            SCOPED_TRACE(node.caption);
            ComponentLevelRow lowest;
            ASSERT_TRUE(find_min_level_row(cat, node.id, lowest));
            // The memo holds nothing for a kind met for the first time, so the lowest level is
            // expected here.
            expect_level(std::to_string(lowest.level));
            EXPECT_EQ(state.rows[0].value.view(), std::to_string(lowest.mass));
            std::vector<std::string> captions;
            for (const auto& row : visible_rows(state)) {
                captions.push_back(row.first);
            }
            using Captions = std::vector<std::string>;
            // The category alone decides which captions appear. Going from weapons, with five
            // rows, to kinds with fewer is where a row left visible would be noticed.
            switch (*category_of(node.id)) {
            case ComponentCategory::Engine:
                EXPECT_EQ(captions, (Captions{"Масса :", "Мощность :", "Расход Гелия-3 :"}));
                break;
            case ComponentCategory::Weapon:
                EXPECT_EQ(
                    captions,
                    (Captions{"Масса :", "Точность (%) :", "Дальность :", "Атака :", "Гелий-3"}));
                break;
            case ComponentCategory::Armour:
                EXPECT_EQ(captions, (Captions{"Масса :", "Живучесть :"}));
                break;
            case ComponentCategory::ExtraNode:
                EXPECT_EQ(captions, (Captions{"Масса :"}));
                break;
            case ComponentCategory::Ammunition:
                EXPECT_EQ(captions,
                          (Captions{"Масса :", "Точность (%) :", "Дальность :", "Атака :"}));
                break;
            }
            EXPECT_STREQ(state.picture, find_kind_picture(cat, node.id));
            EXPECT_TRUE(state.info_enabled);
            EXPECT_TRUE(state.steps_enabled);
            EXPECT_EQ(state.add_enabled, node.id < 80) << "ammunition is never fitted";
        }
    }
    // Checked once after the walk, because the boxes add up: a single message from any selection
    // would fail here.
    EXPECT_EQ(dialogs.shown, std::vector<ShownBox>{});
}

// Tries the button with nothing selected, on a category and on an id outside the tree. The first
// gets a message of its own, the other two share one, and the recorded order tells them apart.
TEST_F(BrowserTest, InformationNeedsAComponentNode) {
    show_typed("1");
    select(40);
    show_typed("1");
    select(999);
    show_typed("1");
    EXPECT_EQ(dialogs.shown,
              (std::vector<ShownBox>{Message("Выбери элемент списка", "Внимание!"),
                                     Message("Выберите комплектующее(окно слева)", "Ошибка!"),
                                     Message("Выберите комплектующее(окно слева)", "Ошибка!")}));
    expect_panel_cleared();
}

TEST_F(BrowserTest, CategoryNodeClearsAComponentOnDisplay) {
    select(21);
    // Raises the level to the highest, 12, so that the last check cannot be met by a level stored
    // on selection alone.
    Button1Click(state, cat);
    select(20);
    EXPECT_EQ(state.level_text.view(), "0");
    expect_panel_cleared();
    EXPECT_FALSE(state.info_enabled);
    EXPECT_FALSE(state.add_enabled);
    EXPECT_EQ(state.picture, nullptr);
    EXPECT_EQ(recall_level(state.memo, 21), 12) << "the memory outlives the selection";
}

} // namespace
} // namespace kvz
