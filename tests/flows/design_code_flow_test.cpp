/*
 * Tests turning a design into a text code and pasting it back into a session. The usual path is to
 * build a design, take a Shown snapshot, get the code, change the session, paste and compare with
 * the snapshot. Pasting over a design with parts asks a question, so its answer must be queued in
 * dialogs.answers beforehand; the dialogs themselves collect in dialogs.shown. Cargo is not
 * carried by the code and has to be set by hand where a test compares it. Refused codes must leave
 * the whole snapshot unchanged.
 */
#include "flows/design_code_flow.h"
#include "flows/editing.h"
#include "flows/library_tab.h"
#include "flows/redraw.h"
#include "model/catalogue.h"
#include "model/design_code.h"
#include "model/performance.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "tests/flows/session_fixture.h"
#include "tests/model/design_code_support.h"

namespace kvz {
namespace {

using Rows = std::vector<std::string>;
using Parts = std::vector<FitPart>;
// Compared exactly, including the space after the line break.
constexpr const char* ReplaceQuestion =
    "Текущий проект будет заменён проектом из кода.\n Продолжить?";

// Everything a paste may change, to compare before and after.
struct Shown {
    // Model records and the view's lists, selection and sliders are both kept, because a paste has
    // to bring the two into step.
    ShipState ship;
    FittedList fitted;
    SailState sail;
    std::array<Rows, CompartmentCount> lists;
    SelectionView selection;
    int cargo, speed, economy;
    std::string name_field;

    // Takes copies, so later edits of the session do not reach the snapshot.
    explicit Shown(const Session& s)
        : ship(s.model.ship), fitted(s.model.fitted), sail(s.model.sail), selection(s.selection),
          cargo(s.sliders.cargo_position), speed(s.sliders.speed_setting),
          economy(s.sliders.economy_setting), name_field(s.library.name_field) {
        for (int c = 0; c < CompartmentCount; ++c) {
            lists[static_cast<std::size_t>(c)] = s.lists[static_cast<std::size_t>(c)].rows;
        }
    }
    // The name field is left out: a paste sets it on purpose.
    bool same_design(const Shown& o) const {
        // The fitted list is compared place by place, free places included, so the same parts in
        // other places count as a different design. The sail record must match as well, not just
        // the parts.
        return std::memcmp(&ship, &o.ship, sizeof ship) == 0 &&
               std::memcmp(&fitted, &o.fitted, sizeof fitted) == 0 &&
               std::memcmp(&sail, &o.sail, sizeof sail) == 0 && lists == o.lists &&
               selection.race == o.selection.race && selection.kb_level == o.selection.kb_level &&
               selection.hull_class == o.selection.hull_class &&
               selection.hull_level == o.selection.hull_level &&
               selection.picture == o.selection.picture && cargo == o.cargo && speed == o.speed &&
               economy == o.economy;
    }
    // Adds the name to the comparison, for tests where the name field has to end as it began.
    friend bool operator==(const Shown& a, const Shown& b) {
        return a.same_design(b) && a.name_field == b.name_field;
    }
    // Prints a selection of the state. Fitted places, sail and selection are left out, so two
    // snapshots that differ can print alike.
    friend void PrintTo(const Shown& s, std::ostream* os) {
        *os << "hull " << s.ship.hull_class << "/" << s.ship.hull_level << ", mass " << s.ship.mass
            << ", capacity " << s.ship.free_capacity << ", rows";
        for (const Rows& rows : s.lists) {
            *os << " [";
            for (const std::string& row : rows) {
                *os << row << ";";
            }
            *os << "]";
        }
        *os << ", cargo " << s.cargo << ", settings " << s.speed << "/" << s.economy << ", name \""
            << s.name_field << '"';
    }
};

struct Design {
    const char* name;
    int race, kb, hull_class, hull_level;
    // Added in the order listed, which is the order a paste has to reproduce.
    Parts parts;
    int speed = 0, economy = 0, cargo = 0;
    friend void PrintTo(const Design& d, std::ostream* os) { *os << d.name; }
};

class DesignCodeFlowTest : public SessionTest {
protected:
    void build(const Design& d) {
        // The hull comes first because selecting it clears the parts, and cargo last because the
        // parts decide how much the hold takes.
        select_ship(session, d.race, d.kb, d.hull_class, d.hull_level);
        for (const FitPart& part : d.parts) {
            ASSERT_EQ(add_component(session, part.kind_id, part.level).fit, FitCheck::FitOk)
                << part.kind_id << " " << part.level;
        }
        set_settings(d.speed, d.economy);
        ScrollBar1Scroll(session, false, d.cargo);
        // Besides proving the build went through quietly, this leaves the record empty for tests
        // that expect an exact list of dialogs.
        ASSERT_TRUE(dialogs.shown.empty());
    }
    void set_settings(int speed, int economy) {
        ScrollBar2Scroll(session, speed);
        ScrollBar3Scroll(session, economy);
    }
    std::string code() {
        std::string text;
        // EXPECT, since ASSERT cannot be used in a function that returns a value. On failure the
        // caller goes on with whatever text holds.
        EXPECT_TRUE(copy_design_code(session, text));
        return text;
    }
    // A different design in the session: another hull, a component, other settings.
    void change_everything() {
        select_ship(session, 2, 4, 6, 3);
        // The fitted part matters: a design without parts is replaced without a question, and the
        // tests that follow expect one or have queued its answer.
        add_component(session, 44, 5);
        set_settings(75, 30);
    }
    // Writes a code straight from the numbers without going through the session, so it can hold
    // values the editor would refuse. The name is given in Windows-1251 bytes.
    std::string code_of(int race, int kb, int hull_class, int hull_level, const Parts& parts,
                        std::string_view name = {}, int speed = 0, int economy = 0) {
        const DesignCode design =
            testing::make_design(race, kb, hull_class, hull_level, parts, name, speed, economy);
        DesignCodeText text;
        EXPECT_TRUE(write_design_code(design, text));
        // Copies the characters out, because text ends with this function.
        return std::string(text.view());
    }
};

class RoundTripTest : public DesignCodeFlowTest, public ::testing::WithParamInterface<Design> {};

TEST_P(RoundTripTest, PastingItsCodeGivesTheSameDesign) {
    build(GetParam());
    const Shown before(session);
    const std::string text = code();
    EXPECT_LE(text.size(), static_cast<std::size_t>(MaxDesignCodeLength));

    change_everything();
    // The code has no cargo, so it is set to the design's value after the hull change. Without
    // this the snapshots would differ in load even after a correct paste.
    ScrollBar1Scroll(session, false, GetParam().cargo);
    dialogs.answers.push_back(true);
    // The code stands amid other words, as in a chat message, and must be found there.
    const PasteOutcome outcome = paste_design_code(session, "Вот: " + text + " — держи");

    EXPECT_TRUE(outcome.pasted);
    EXPECT_EQ(outcome.name, "");
    EXPECT_EQ(Shown(session), before);
    // Exactly one dialog: the question, with no message after success.
    EXPECT_EQ(dialogs.shown, std::vector{Question(ReplaceQuestion, "Внимание!")});
}

// The two sail designs put the sail at different points: after two of the three engines in one,
// before both in the other. The paste must restore the sail state each order leaves. The last
// design fits 42 parts, the largest number here, with both settings at their limits.
const Design RoundTrips[] = {
    {"bare_transport", 0, 0, 0, 1, {}},
    {"sail_boosting_two_jets_of_three",
     0,
     3,
     0,
     2,
     {{11, 1}, {11, 2}, {15, 2}, {12, 1}},
     40,
     12,
     100},
    {"weapon_carried_by_the_loading_module", 0, 0, 0, 1, {{51, 1}, {30, 1}}},
    {"sail_first_then_jets", 0, 8, 0, 4, {{15, 1}, {12, 3}, {11, 4}}},
    {"big_transport_loading_module_and_cabins",
     2,
     8,
     1,
     10,
     {{51, 1}, {63, 2}, {63, 8}, {51, 10}, {54, 16}},
     150,
     90,
     3000},
    {"fighter", 3, 5, 2, 18, {{11, 24}, {22, 20}, {22, 12}, {41, 24}}},
    {"cruiser_photon_gravity_hyper",
     0,
     8,
     3,
     10,
     {{16, 12}, {17, 12}, {13, 6}, {25, 15}, {24, 10}, {42, 15}, {43, 16}},
     5,
     3},
    {"battleship", 1, 1, 4, 6, {{14, 10}, {12, 12}, {15, 5}, {11, 12}, {21, 12}, {45, 6}}},
    {"carrier", 0, 0, 6, 8, {{59, 20}, {60, 15}, {44, 14}, {26, 10}, {27, 14}}},
    {"full_planet_destroyer",
     2,
     8,
     5,
     3,
     {{11, 9},  {11, 9},  {12, 9}, {12, 9},  {13, 6},  {14, 9}, {16, 9}, {17, 9}, {22, 9},
      {22, 9},  {22, 9},  {22, 9}, {21, 9},  {21, 9},  {25, 9}, {25, 9}, {23, 9}, {23, 9},
      {30, 5},  {28, 9},  {41, 9}, {41, 9},  {42, 9},  {42, 9}, {43, 9}, {43, 9}, {44, 9},
      {45, 6},  {51, 1},  {52, 1}, {53, 10}, {54, 16}, {55, 3}, {56, 5}, {57, 6}, {58, 10},
      {59, 20}, {60, 15}, {61, 8}, {62, 14}, {63, 8},  {63, 2}},
     150,
     90},
};
// gtest accepts letters, digits and underscores in these names and needs them unique, which also
// holds for any design added to the table.
INSTANTIATE_TEST_SUITE_P(Designs, RoundTripTest, ::testing::ValuesIn(RoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignCodeFlowTest, RandomDesignsRoundTrip) {
    // The fixed seed makes each run of a build draw the same designs, so the round printed on
    // failure can be repeated.
    std::mt19937 random(20261216);
    std::vector<FitPart> rows;
    for (const ComponentLevelRow& row : model().catalogue.level_rows) {
        // Collects the part and level pairs that can be fitted: rows marked -1 are dropped before
        // their kind is looked up, then kinds with no compartment.
        if (row.kind_id != -1 && compartment_of(row.kind_id) != 0) {
            rows.push_back({row.kind_id, row.level});
        }
    }
    for (int round = 0; round < 150; ++round) {
        const int hull_class = static_cast<int>(random() % HullClassCount);
        const int max_level =
            model().catalogue.hull_classes[static_cast<std::size_t>(hull_class)].max_level;
        // Levels run from 1 to the highest of the class: with a maximum of 10 the remainder is 0
        // to 9, and adding 1 gives 1 to 10.
        select_ship(session, static_cast<int>(random() % 4), static_cast<int>(random() % 9),
                    hull_class, 1 + static_cast<int>(random() % static_cast<unsigned>(max_level)));
        for (int tries = static_cast<int>(random() % 60); tries > 0; --tries) {
            const FitPart part = rows[random() % rows.size()];
            // Refusals are ignored on purpose. Whatever fits makes up the design, so full
            // compartments and rejected parts come up without special cases.
            add_component(session, part.kind_id, part.level);
        }
        // Gives 0 to 150 and 0 to 90, the full ranges a code may carry.
        set_settings(static_cast<int>(random() % 151), static_cast<int>(random() % 91));
        ScrollBar1Scroll(session, false, static_cast<int>(random() % 500));
        const Shown before(session);
        const std::string text = code();

        change_everything();
        // Uses the cargo the ship really took, not the number drawn, which may have been more than
        // its hold.
        ScrollBar1Scroll(session, false, before.cargo);
        dialogs.answers.push_back(true);
        // The streamed text is evaluated only on failure, and back() then gives the last dialog,
        // normally the reason for the refusal.
        ASSERT_TRUE(paste_design_code(session, text).pasted)
            << "round " << round << ": " << text << " " << dialogs.shown.back().text;
        ASSERT_EQ(Shown(session), before) << "round " << round << ": " << text;
        dialogs.shown.clear();
    }
}

TEST_F(DesignCodeFlowTest, ALibraryProjectCarriesItsNameAndItsCommander) {
    build({"scout", 1, 2, 2, 5, {{11, 5}, {22, 5}}, 25, 9});
    // Taken before the name is set; the comparison below uses same_design, which leaves the name
    // out.
    const Shown design(session);
    session.library.name_field = "Разведчик";
    session.library.with_commander = true;
    ASSERT_TRUE(BitBtn2Click(session));
    std::string text;
    ASSERT_TRUE(copy_project_code(session, 0, text));

    change_everything();
    // A different name, so the check below shows that the paste replaced it and not that it was
    // still there.
    session.library.name_field = "Другое";
    dialogs.answers.push_back(true);
    const PasteOutcome outcome = paste_design_code(session, text);

    EXPECT_TRUE(outcome.pasted);
    EXPECT_EQ(outcome.name, "Разведчик");
    EXPECT_EQ(session.library.name_field, "Разведчик");
    EXPECT_TRUE(Shown(session).same_design(design));
    EXPECT_EQ(session.library.list.rows, Rows{"Разведчик"}); // the library is not touched
}

TEST_F(DesignCodeFlowTest, AProjectWithoutTheCommanderTakesTheCurrentSettings) {
    build({"plain", 0, 0, 0, 1, {{11, 1}}, 10, 3});
    session.library.name_field = "Без командира";
    ASSERT_TRUE(BitBtn2Click(session));
    // The project was saved at 10 and 3 without its commander. Moving the session to 50 and 30
    // before copying shows which pair goes into the code.
    set_settings(50, 30);
    std::string text;
    ASSERT_TRUE(copy_project_code(session, 0, text));

    // Reset once more before the paste: getting 50 and 30 back proves the settings were fixed when
    // the code was copied, not read when it was pasted.
    set_settings(0, 0);
    dialogs.answers.push_back(true);
    ASSERT_TRUE(paste_design_code(session, text).pasted);
    EXPECT_EQ(session.sliders.speed_setting, 50);
    EXPECT_EQ(session.sliders.economy_setting, 30);
    EXPECT_EQ(model().ship.speed_percent, 50);
}

TEST_F(DesignCodeFlowTest, CopyingRefusesWhatNoCodeCanCarry) {
    session.library.name_field = "Проект";
    ASSERT_TRUE(BitBtn2Click(session));
    std::string text = "old";

    // The single project is at 0, so index 1 selects nothing. The two cases after it spoil first
    // the saved record and then the edited ship, and each has its own message.
    EXPECT_FALSE(copy_project_code(session, 1, text));
    model().library.slots[0].ship.hull_class = 9;
    EXPECT_FALSE(copy_project_code(session, 0, text));
    model().ship.kb_level = 99; // only a hand-made library file brings such a ship in
    EXPECT_FALSE(copy_design_code(session, text));

    // A refused copy leaves the caller's text as it was instead of clearing it.
    EXPECT_EQ(text, "old");
    EXPECT_EQ(
        dialogs.shown,
        (std::vector{Message("Выберите проект", "Ошибка!"),
                     Message("Проект повреждён, его код не может быть составлен", "Ошибка!"),
                     Message("Проект содержит значения вне пределов игры, его код не может быть "
                             "составлен",
                             "Ошибка!")}));
}

TEST_F(DesignCodeFlowTest, AnEmptyDesignIsReplacedWithoutAQuestion) {
    // The two bytes of the name are Windows-1251 and must come back as "Кр" in the UTF-8 used by
    // the session.
    const std::string text = code_of(0, 0, 3, 2, {{11, 2}}, "\xCA\xF0");
    session.library.name_field = "Старое";
    const PasteOutcome outcome = paste_design_code(session, text);
    EXPECT_TRUE(outcome.pasted);
    EXPECT_EQ(outcome.name, "Кр");
    EXPECT_EQ(session.lists[0].rows, Rows{"Реактивный двигатель (ур.2)"});
    EXPECT_EQ(session.selection.hull_class, 3);
    // The highest level offered must follow the pasted hull class, not the one selected before.
    EXPECT_EQ(session.maxHullLevel, 10);
    EXPECT_TRUE(dialogs.shown.empty());

    // A code without a name empties the field: the old name belonged to another design.
    dialogs.answers.push_back(true);
    EXPECT_TRUE(paste_design_code(session, code_of(0, 0, 0, 1, {})).pasted);
    EXPECT_EQ(session.library.name_field, "");
}

TEST_F(DesignCodeFlowTest, DecliningTheQuestionChangesNothing) {
    build({"one_jet", 0, 0, 0, 1, {{11, 1}}});
    const Shown before(session);
    dialogs.answers.push_back(false);
    EXPECT_FALSE(paste_design_code(session, code_of(1, 1, 2, 2, {{22, 2}}, "\xC0")).pasted);
    // The code carries a name, yet the name field must stay too, so the name may be set only after
    // the player agrees.
    EXPECT_EQ(Shown(session), before);
    EXPECT_EQ(dialogs.shown, std::vector{Question(ReplaceQuestion, "Внимание!")});
}

TEST_F(DesignCodeFlowTest, TheCargoStaysAsFarAsTheNewDesignCarriesIt) {
    // No parts are fitted, so the paste needs no answer although cargo is aboard.
    build({"loaded", 0, 0, 1, 5, {}, 0, 0, 15000});
    paste_design_code(session, code_of(0, 0, 0, 1, {{11, 1}}));
    // The new ship holds 1185, so the larger load is cut to that in the slider's range, its
    // position and the ship record alike.
    EXPECT_EQ(session.sliders.cargo_max, 1185);
    EXPECT_EQ(session.sliders.cargo_position, 1185);
    EXPECT_EQ(model().ship.cargo_load, 1185);
}

struct Hostile {
    const char* name;
    std::string text;
    std::string message;
    // The default suits refusals of the code as such; cases where a part cannot be added give the
    // caption used by the editor.
    std::string caption = "Ошибка!";
    friend void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }
};

TEST_F(DesignCodeFlowTest, HostileCodesAreRefusedWithTheFirstFailingPartAndChangeNothing) {
    const std::string refused = "Код проекта не принят: ";
    // The space at the end belongs to the editor's text and is compared as well.
    const std::string no_place = "Причина:\n- нет свободных мест в проекте ";
    // The first cases are well-formed codes with contents the game refuses, the last ones texts
    // that are no complete, readable code. In the first case jet and laser fit, the second laser
    // fails and the armour after it is never reported, so the first failing part is the one named.
    // Part level 8 on hull level 1 is a gap of 7, one above the permitted 6.
    const Hostile cases[] = {
        {"a second weapon on a transport",
         code_of(0, 0, 0, 1, {{11, 1}, {22, 1}, {22, 2}, {41, 1}}),
         refused + "не удалось добавить \"Легкий лазер (ур.2)\".\n" + no_place,
         "Добавить невозможно."},
        {"too far above the hull", code_of(0, 0, 0, 1, {{11, 8}}),
         refused + "не удалось добавить \"Реактивный двигатель (ур.8)\".\nПричина:\n- разница "
                   "уровней, между корпусом и комплектующими \n не должна превышать 6 ",
         "Добавить невозможно."},
        {"a second sail", code_of(0, 0, 0, 3, {{15, 1}, {15, 1}}),
         refused + "не удалось добавить \"Электромагнитный парус (ур.1)\".\nПричина:\n- парус "
                   "уже монтирован ",
         "Добавить невозможно."},
        {"an unknown id", code_of(0, 0, 0, 1, {{11, 1}, {18, 1}}),
         refused + "комплектующего с номером 18 (ур.1) нет"},
        {"a level without a row", code_of(0, 0, 0, 1, {{51, 5}}),
         refused + "не удалось добавить \"Погрузо-разгрузочный модуль (ур.5)\".\nтакой уровень "
                   "не предусмотрен"},
        {"level 0", code_of(0, 0, 0, 1, {{11, 0}}),
         refused + "не удалось добавить \"Реактивный двигатель (ур.0)\".\nтакой уровень не "
                   "предусмотрен"},
        {"a hull level past the class's highest", code_of(0, 0, 5, 4, {}),
         refused + "у корпуса \"Корпус планетарного разрушителя\" нет уровня 4"},
        {"hull level 0", code_of(0, 0, 2, 0, {}),
         refused + "у корпуса \"Корпус истребителя\" нет уровня 0"},
        {"no hull class 7", code_of(0, 0, 7, 1, {}), refused + "корпуса 7 нет"},
        {"КБ 9", code_of(0, 9, 0, 1, {}), refused + "уровня КБ 9 нет"},
        {"speed 151", code_of(0, 0, 0, 1, {}, {}, 151), refused + "скорость 151 выше 150"},
        {"economy 91", code_of(0, 0, 0, 1, {}, {}, 0, 91), refused + "экономия 91 выше 90"},
        {"a name Windows-1251 cannot hold", code_of(0, 0, 0, 1, {}, "\xC0\x98"),
         "Код проекта повреждён: в названии проекта недопустимый знак"},
        {"10 KB of junk", std::string(10240, '#'), "В тексте нет кода проекта"},
        {"a later version", "KVZ2AAAAAAAAAAAAAAAAAAAAAAAAAA",
         "Код проекта записан более новой версией программы, эта версия его не читает"},
        {"cut short", code_of(0, 0, 0, 1, {}).substr(0, 12),
         "Код проекта обрезан: скопируйте его целиком"},
        {"damaged", "KVZ1" + std::string(40, 'A'), "Код проекта повреждён"},
    };
    // The session holds parts and no answer is queued, so the single message expected for each
    // case also shows that a bad code is refused before the player is asked about replacing the
    // design.
    build({"two_jets", 0, 0, 0, 1, {{11, 1}, {11, 1}}, 10, 3, 50});
    session.library.name_field = "Моё";
    const Shown before(session);
    for (const Hostile& h : cases) {
        dialogs.shown.clear();
        EXPECT_FALSE(paste_design_code(session, h.text).pasted) << h.name;
        EXPECT_EQ(dialogs.shown, std::vector{Message(h.message, h.caption)}) << h.name;
        // All cases run against the same session and snapshot, so a partly applied paste would
        // show up here at once, even where some parts of the code could be fitted.
        EXPECT_EQ(Shown(session), before) << h.name;
    }
}

} // namespace
} // namespace kvz
