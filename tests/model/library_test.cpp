/*
 * Tests the library of ship projects kept inside a Model: an array of slots, where a used slot
 * carries the list row its project is shown at. The tests store the model's current ship in a row,
 * change the model, then compare what a load, a description or the slot itself gives back. Refused
 * calls must leave the library, the current ship and the caller's output variables as they were,
 * so several tests take a ShipRecords snapshot first. A parameterised test spoils a stored project
 * in many ways and checks that it can still be described but not loaded.
 */
#include "model/library.h"
#include "model/model.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "tests/model/library_support.h"

namespace kvz {
namespace {

using testing::fit_sample_ship;
using testing::ShipRecords;

// Each test gets its own Model with a hull already chosen, because add_project stores whatever
// ship the model holds at that moment.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        init_catalogue(model);
        select_hull(model, Race::Humanoids, 0, 0, 1);
    }

    // Appends at the row equal to the project count, the one row add_project accepts. ASSERT_TRUE
    // leaves only this helper when it fails, so the calling test is marked as failed but runs on.
    void add(const char* name, bool with_commander = false) {
        ASSERT_TRUE(add_project(model, project_count(model), name, with_commander)) << name;
    }
    // The row is the position in the list, the result is the index in the slot array; the two
    // differ once something has been deleted. Returns -1 when no project has the row.
    int slot_of(int row) const {
        const ProjectSlot* slot = find_project(model, row);
        return slot ? static_cast<int>(slot - model.library.slots.data()) : -1;
    }
    // Uses EXPECT_TRUE because GoogleTest's ASSERT macros work only in functions returning void.
    // After a failure the caller still receives the description, whatever it then holds.
    ProjectDescription describe(int row) const {
        ProjectDescription description;
        EXPECT_TRUE(describe_project(model, row, description)) << "row " << row;
        return description;
    }

    Model model;
};

// A blank slot is not a zeroed one. Rows, kinds and the sail level use -1 for "none", since 0 is a
// real row, and the highest hull level starts at 1. A deleted slot must match this as exactly as
// one never used.
void expect_blank(const ProjectSlot& slot) {
    EXPECT_EQ(slot.list_row, -1);
    EXPECT_EQ(slot.name[0], '\0');
    EXPECT_EQ(slot.with_commander, 0);
    EXPECT_EQ(slot.ship.hull_max_level, 1);
    EXPECT_EQ(slot.ship.mass, 0);
    EXPECT_EQ(slot.ship.speed_percent, 0);
    EXPECT_EQ(slot.ship.combat_speed_empty, 0.0);
    EXPECT_EQ(slot.sail.sail_level, -1);
    EXPECT_EQ(slot.sail.boosted_rows[4], -1);
    for (const FittedComponent& entry : slot.fitted.entries) {
        EXPECT_EQ(entry.kind_id, -1);
        EXPECT_EQ(entry.list_row, -1);
    }
}

// SetUp has already filled the catalogue and chosen a hull, so this also shows that neither step
// writes to the library.
TEST_F(LibraryTest, StartsEmptyWithEverySlotBlank) {
    EXPECT_EQ(project_count(model), 0);
    for (const ProjectSlot& slot : model.library.slots) {
        expect_blank(slot);
    }
}

// Rows and slots are followed separately. Three projects fill slots 0, 1 and 2; deleting row 0
// blanks slot 0 and moves slots 1 and 2 up to rows 0 and 1. The next project then goes into slot 0
// but is shown at row 2, so the list order is 1, 2, 0 in slot numbers.
TEST_F(LibraryTest, ANewProjectTakesTheLowestFreeSlotAndRowsCloseUpAfterADeletion) {
    add("Первый");
    add("Второй");
    add("Третий");
    EXPECT_EQ(slot_of(0), 0);
    EXPECT_EQ(slot_of(1), 1);
    EXPECT_EQ(slot_of(2), 2);

    ASSERT_TRUE(delete_project(model, 0));
    expect_blank(model.library.slots[0]);
    EXPECT_EQ(slot_of(0), 1);
    EXPECT_EQ(slot_of(1), 2);

    add("Четвёртый");
    EXPECT_EQ(slot_of(2), 0) << "the freed slot is reused for the new last row";
    EXPECT_EQ(describe(0).name, "Второй");
    EXPECT_EQ(describe(1).name, "Третий");
    EXPECT_EQ(describe(2).name, "Четвёртый");

    // Row 1 is slot 2 at this point, so the project in slot 0 has to move from row 2 to row 1.
    // Closing up must go by row numbers, not by the order of the slots.
    ASSERT_TRUE(delete_project(model, 1));
    EXPECT_EQ(project_count(model), 2);
    EXPECT_EQ(describe(0).name, "Второй");
    EXPECT_EQ(describe(1).name, "Четвёртый");
}

TEST_F(LibraryTest, DeletingTheOnlyProjectLeavesAnEmptyLibrary) {
    add("Один");
    ASSERT_TRUE(delete_project(model, 0));
    EXPECT_EQ(project_count(model), 0);
    expect_blank(model.library.slots[0]);
}

TEST_F(LibraryTest, StoringCopiesTheShipVerbatimAndTheSettingsOnlyWithTheCommander) {
    fit_sample_ship(model);
    // Set after the ship is fitted and before either project is added, so both projects are stored
    // from the same state and differ only in the commander flag.
    model.ship.speed_percent = 25;
    model.ship.economy_percent = 9;
    add("Без командира");
    add("С командиром", true);

    const ProjectSlot& plain = *find_project(model, 0);
    EXPECT_EQ(plain.with_commander, 0);
    // The model still holds 25 and 9 here; without the commander the slot gets zeros in their
    // place, while the rest of the ship is copied as it stands.
    EXPECT_EQ(plain.ship.speed_percent, 0);
    EXPECT_EQ(plain.ship.economy_percent, 0);
    EXPECT_EQ(plain.ship.mass, 1175);
    EXPECT_EQ(plain.ship.speed_empty[1], 1e300);
    EXPECT_EQ(plain.sail.boosted_rows[1], 1);
    EXPECT_EQ(plain.fitted.entries[2].kind_id, 15);
    EXPECT_EQ(describe(0).commander_text, "не задан");

    const ProjectSlot& commanded = *find_project(model, 1);
    EXPECT_EQ(commanded.with_commander, 1);
    EXPECT_EQ(commanded.ship.speed_percent, 25);
    EXPECT_EQ(describe(1).commander_text, "Скорость (+ 25) / Расход (- 9)");
}

// The stored project has two parts that are replaced by different rules: the ship is always
// overwritten, the commander's settings only when asked for. The name and the row stay in both
// cases.
TEST_F(LibraryTest, ReplacingWithoutTheCommanderKeepsTheOldSettings) {
    model.ship.speed_percent = 25;
    model.ship.economy_percent = 9;
    add("Крейсер", true);

    // The numbers after the race are the design bureau level, the hull class and the hull level,
    // which is why the race text below shows 3 and the hull text 5.
    select_hull(model, Race::Plasmoids, 3, 3, 5);
    model.ship.speed_percent = 100;
    model.ship.economy_percent = 50;
    ASSERT_TRUE(replace_project(model, 0, false));

    ProjectDescription description = describe(0);
    EXPECT_EQ(description.name, "Крейсер");
    EXPECT_EQ(description.hull_text, "Корпус крейсера (ур. 5)");
    EXPECT_EQ(description.race_text, "Плазмойды (ур. 3)");
    EXPECT_EQ(description.commander_text, "Скорость (+ 25) / Расход (- 9)");

    ASSERT_TRUE(replace_project(model, 0, true));
    EXPECT_EQ(describe(0).commander_text, "Скорость (+ 100) / Расход (- 50)");
}

TEST_F(LibraryTest, LoadingRestoresTheStoredShipAndTheCommandersSettingsOnlyIfStored) {
    fit_sample_ship(model);
    model.ship.speed_percent = 25;
    model.ship.economy_percent = 9;
    // Taken while the settings are 25 and 9, the state in which both projects are stored, so one
    // snapshot serves for both loads.
    ShipRecords stored(model);
    add("Без командира");
    add("С командиром", true);

    select_hull(model, Race::Insectoids, 8, 6, 8);
    model.ship.speed_percent = 40;
    model.ship.economy_percent = 30;
    // Started at 0 so that both possible answers can be told from an untouched variable: -1 when
    // no commander was stored, otherwise the stored percentage.
    int speed = 0;
    int economy = 0;
    ASSERT_EQ(load_project(model, 0, speed, economy), LoadResult::Loaded);
    EXPECT_EQ(speed, -1);
    EXPECT_EQ(economy, -1);
    EXPECT_EQ(model.ship.speed_percent, 40) << "the current settings stay";
    EXPECT_EQ(model.ship.economy_percent, 30);
    // The load has rightly left 40 and 30 in the model, but the snapshot holds 25 and 9. They are
    // put back by hand so that the comparison judges the rest of the ship.
    model.ship.speed_percent = 25;
    model.ship.economy_percent = 9;
    EXPECT_TRUE(stored.same_as(model)) << "the stored totals come back, not recomputed ones";

    // Moves the speed setting away from the stored 25 again; the comparison after this load then
    // shows that a project with a commander writes its settings into the model as well.
    model.ship.speed_percent = 40;
    ASSERT_EQ(load_project(model, 1, speed, economy), LoadResult::Loaded);
    EXPECT_EQ(speed, 25);
    EXPECT_EQ(economy, 9);
    EXPECT_TRUE(stored.same_as(model));
}

// Bureau level 0 and hull level 7 differ, so a text built from the wrong one would be noticed. The
// name has exactly fifteen characters, the longest that check_project_name accepts, and must come
// back uncut.
TEST_F(LibraryTest, DescribesTheRaceByItsDesignBureauLevelAndAFullLengthName) {
    select_hull(model, Race::Silicoids, 0, 2, 7);
    add("Пятнадцать букв");
    ProjectDescription description = describe(0);
    EXPECT_EQ(description.name, "Пятнадцать букв");
    EXPECT_EQ(description.race_text, "Силикойды (ур. 0)");
    EXPECT_EQ(description.hull_text, "Корпус истребителя (ур. 7)");
}

TEST_F(LibraryTest, RenamingKeepsTheRowAndTheShip) {
    add("Старое длинное");
    add("Другой");
    ASSERT_TRUE(rename_project(model, 0, "Новое"));
    EXPECT_EQ(describe(0).name, "Новое");
    EXPECT_EQ(describe(1).name, "Другой");
    const ProjectSlot& slot = *find_project(model, 0);
    // The name is stored with one byte per character, so the five letters end at index 5. The old
    // name had a letter at index 10, which must be cleared too: a terminator alone would leave the
    // old tail in the slot.
    EXPECT_EQ(slot.name[5], '\0') << "no trace of the old name after the new one";
    EXPECT_EQ(slot.name[10], '\0');
}

TEST_F(LibraryTest, FittedEntryTextUsesTheCatalogueNames) {
    fit_sample_ship(model);
    FixedText<128> text;
    // The arguments are the compartment, counted from 1, and the row within it. The sample ship
    // has one part in compartment 4, its sail at row 2 of compartment 1 and nothing in compartment
    // 2, so the two refusals ask for empty rows.
    ASSERT_TRUE(fitted_entry_text(model, 4, 0, text));
    EXPECT_EQ(text, "ПРМ (ур.1)");
    EXPECT_FALSE(fitted_entry_text(model, 4, 1, text));
    ASSERT_TRUE(fitted_entry_text(model, 1, 2, text));
    EXPECT_EQ(text, "Электромагнитный парус (ур.2)");
    EXPECT_FALSE(fitted_entry_text(model, 2, 0, text));
}

TEST_F(LibraryTest, FittedEntryTextNeverTakesAFreeEntryOrLeavesTheList) {
    fit_sample_ship(model);
    // Its row, 3, is the very one asked for below, so a search that compared rows alone would find
    // it. The kind of -1 has to rule it out.
    model.fitted.entries[3] = {-1, 7, 3}; // a free entry with leftovers from an older project
    FixedText<128> text;
    EXPECT_FALSE(fitted_entry_text(model, 1, 3, text));
    EXPECT_FALSE(fitted_entry_text(model, 2, -1, text)) << "free entries carry row -1";
    EXPECT_FALSE(fitted_entry_text(model, 0, 0, text));
    EXPECT_FALSE(fitted_entry_text(model, 5, 0, text));
    // Compartment 2 is empty, so its first entry can be overwritten. Kind 99 has no catalogue name
    // and gives "?", while the level is printed as it is, even when negative.
    model.fitted.entries[first_entry_of(2)] = {99, -4, 0};
    ASSERT_TRUE(fitted_entry_text(model, 2, 0, text));
    EXPECT_EQ(text, "? (ур.-4)");
}

struct NameCase {
    const char* label;
    // A std::string rather than a char pointer, because one case holds a zero byte in the middle
    // and a pointer would end the name there.
    std::string name;
    NameCheck expected;
};

class ProjectNameTest : public ::testing::TestWithParam<NameCase> {};

// Runs one name through the check, through adding and through renaming, which must all agree. A
// refused name has to leave the library empty after the add and the earlier name in place after
// the rename.
TEST_P(ProjectNameTest, IsCheckedAndOnlyAnAcceptedNameIsStored) {
    const NameCase& c = GetParam();
    EXPECT_EQ(check_project_name(c.name), c.expected);

    Model model;
    init_catalogue(model);
    select_hull(model, Race::Humanoids, 0, 0, 1);
    bool ok = c.expected == NameCheck::NameOk;
    EXPECT_EQ(add_project(model, 0, c.name, false), ok);
    EXPECT_EQ(project_count(model), ok ? 1 : 0);
    // Renaming needs a project at row 0. An accepted name has just created one, and the short
    // circuit skips the second add; after a refused name a project with a known good name is put
    // there.
    ASSERT_TRUE(ok || add_project(model, 0, "Прежнее", false));
    EXPECT_EQ(rename_project(model, 0, c.name), ok);
    ProjectDescription description;
    ASSERT_TRUE(describe_project(model, 0, description));
    EXPECT_EQ(description.name.view(), ok ? c.name : "Прежнее");
}

// The limit counts characters, not bytes: the fifteen-character Cyrillic name takes 29 bytes in
// UTF-8 and passes, while sixteen characters are too long. Characters must exist in code page
// 1251, which has both Ё and №, but neither Chinese characters nor emoji. A cut-off UTF-8 sequence
// and a zero byte are reported in the same way. The zero byte case needs the explicit length of 4,
// or the string would end after "ab".
INSTANTIATE_TEST_SUITE_P(
    Names, ProjectNameTest,
    ::testing::Values(NameCase{"Latin", "Cruiser-7", NameCheck::NameOk},
                      NameCase{"FifteenCyrillic", "Пятнадцать букв", NameCheck::NameOk},
                      NameCase{"BlanksOnly", "   ", NameCheck::NameOk},
                      NameCase{"YoAndNumero", "Ёж №1", NameCheck::NameOk},
                      NameCase{"Empty", "", NameCheck::NameEmpty},
                      NameCase{"SixteenCharacters", "Шестнадцать букв", NameCheck::NameTooLong},
                      NameCase{"NineteenLatin", "abcdefghijklmnopqrs", NameCheck::NameTooLong},
                      NameCase{"Chinese", "日本", NameCheck::NameNotCp1251},
                      NameCase{"Emoji", "Ship \xF0\x9F\x9A\x80", NameCheck::NameNotCp1251},
                      NameCase{"BrokenUtf8", "a\xD0", NameCheck::NameNotCp1251},
                      NameCase{"EmbeddedNul", std::string("ab\0c", 4), NameCheck::NameNotCp1251}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.label; });

TEST_F(LibraryTest, RowsThatDoNotExistAreRefusedWithoutTouchingAnything) {
    add("Один", true);
    // Fitted after the project was stored, so the current ship and the stored one differ and a
    // copy in either direction would show.
    fit_sample_ship(model);
    ShipRecords ship(model);
    // With one project stored, row 1 is the first unused one. Row 49 exists in a full library but
    // not in this one, so a check against the array size alone would let it through.
    for (int row : {-1, 1, 49, 50, 1000}) {
        SCOPED_TRACE(row);
        ProjectDescription description;
        int speed = 7;
        int economy = 7;
        EXPECT_FALSE(replace_project(model, row, true));
        EXPECT_FALSE(rename_project(model, row, "Другое"));
        EXPECT_FALSE(delete_project(model, row));
        EXPECT_EQ(load_project(model, row, speed, economy), LoadResult::NoSuchRow);
        // A refused load must not write its outputs, not even the -1 that stands for "no
        // commander".
        EXPECT_EQ(speed, 7);
        EXPECT_FALSE(describe_project(model, row, description));
        EXPECT_FALSE(project_damaged(model, row));
    }
    // With one project in the library only row 1 could be added.
    EXPECT_FALSE(add_project(model, 0, "Занято", false)) << "row 0 is taken";
    EXPECT_FALSE(add_project(model, 2, "Пропуск", false)) << "rows must stay gapless";
    EXPECT_FALSE(add_project(model, -1, "Минус", false));
    EXPECT_EQ(project_count(model), 1);
    EXPECT_EQ(describe(0).name, "Один");
    // Settings stored as 0 and 0 are still shown as numbers; "не задан" is kept for projects
    // stored without a commander.
    EXPECT_EQ(describe(0).commander_text, "Скорость (+ 0) / Расход (- 0)");
    EXPECT_TRUE(ship.same_as(model));
}

TEST_F(LibraryTest, AFullLibraryRefusesAnotherProject) {
    for (int row = 0; row < LibraryCapacity; ++row) {
        ASSERT_TRUE(add_project(model, row, "п" + std::to_string(row), false));
    }
    EXPECT_FALSE(add_project(model, LibraryCapacity, "лишний", false));
    EXPECT_EQ(project_count(model), LibraryCapacity);
    EXPECT_EQ(describe(49).name, "п49");
}

// A project from a damaged file: each case spoils one thing in a sound project.
struct DamageCase {
    const char* label;
    // Changes the slot after the sample ship has been stored in it.
    std::function<void(ProjectSlot&)> spoil;
    // False marks a change the check has to tolerate, which keeps it from growing too strict.
    bool damaged;
};

// Takes the parameter through WithParamInterface because LibraryTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class DamagedProjectTest : public LibraryTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedProjectTest, IsKeptAndDescribedButNeverLoaded) {
    fit_sample_ship(model);
    add("Проект", true);
    ProjectSlot& slot = model.library.slots[0];
    GetParam().spoil(slot);
    EXPECT_EQ(project_damaged(model, 0), GetParam().damaged);

    // Puts another ship in the model, so that a refused load which had copied part of the project
    // would differ from the snapshot.
    select_hull(model, Race::Plasmoids, 1, 1, 2);
    ShipRecords before(model);
    int speed = 3;
    int economy = 3;
    LoadResult result = load_project(model, 0, speed, economy);
    if (GetParam().damaged) {
        EXPECT_EQ(result, LoadResult::Damaged);
        EXPECT_TRUE(before.same_as(model));
        EXPECT_EQ(speed, 3);
    } else {
        EXPECT_EQ(result, LoadResult::Loaded);
    }
    ProjectDescription description;
    EXPECT_TRUE(describe_project(model, 0, description));
    EXPECT_EQ(description.name, "Проект");
}

// The cases rely on the sample ship: engines at rows 0 and 1 of compartment 1, both boosted, a
// level 2 sail (kind 15) at row 2, and one part in compartment 4. Each case should break a single
// rule, otherwise it no longer shows which rule the check keeps. Bounds are tried from both sides,
// as with hull level 16, which passes, and 17, which does not.
INSTANTIATE_TEST_SUITE_P(
    Slots, DamagedProjectTest,
    ::testing::Values(
        DamageCase{"Sound", [](ProjectSlot&) {}, false},
        DamageCase{"RaceMinusOne", [](ProjectSlot& s) { s.ship.race = Race{-1}; }, true},
        DamageCase{"RaceFour", [](ProjectSlot& s) { s.ship.race = Race{4}; }, true},
        DamageCase{"HullClassSeven", [](ProjectSlot& s) { s.ship.hull_class = 7; }, true},
        DamageCase{"HullClassMinusOne", [](ProjectSlot& s) { s.ship.hull_class = -1; }, true},
        DamageCase{"HullLevelZero", [](ProjectSlot& s) { s.ship.hull_level = 0; }, true},
        DamageCase{"HullLevelAboveTheClass", [](ProjectSlot& s) { s.ship.hull_level = 17; }, true},
        DamageCase{"HullLevelAtTheTop", [](ProjectSlot& s) { s.ship.hull_level = 16; }, false},
        DamageCase{"UnknownKind", [](ProjectSlot& s) { s.fitted.entries[0].kind_id = 18; }, true},
        DamageCase{"AmmunitionFitted",
                   [](ProjectSlot& s) { s.fitted.entries[first_entry_of(4)].kind_id = 81; }, true},
        DamageCase{"WeaponAmongEngines",
                   [](ProjectSlot& s) {
                       // Level and row are in order here; the kind belongs to another compartment
                       // than the engines.
                       s.fitted.entries[1] = {21, 1, 1};
                   },
                   true},
        DamageCase{"LevelWithoutRow",
                   [](ProjectSlot& s) {
                       s.fitted.entries[first_entry_of(4)] = {63, 3, 0};
                   },
                   true},
        DamageCase{"LevelAboveTheKind", [](ProjectSlot& s) { s.fitted.entries[0].level = 26; },
                   true},
        DamageCase{"GapBeforeAUsedEntry",
                   [](ProjectSlot& s) {
                       // Row 2 agrees with its position, but the entry before it is free, and the
                       // used entries of a compartment must follow each other from its start.
                       s.fitted.entries[first_entry_of(4) + 2] = {54, 1, 2};
                   },
                   true},
        DamageCase{"RowNotItsPosition",
                   [](ProjectSlot& s) { s.fitted.entries[first_entry_of(4)].list_row = 1; }, true},
        DamageCase{"LeftoversInFreeEntries",
                   [](ProjectSlot& s) {
                       // A kind of -1 makes the entry free, and its level and row are then not
                       // judged.
                       s.fitted.entries[5] = {-1, 99, 5};
                   },
                   false},
        DamageCase{"SailStateWithoutSail",
                   [](ProjectSlot& s) {
                       // The sail is the last engine entry, so freeing it leaves no gap; what is
                       // wrong is the sail record, which still describes a sail.
                       s.fitted.entries[2] = {-1, -1, -1};
                   },
                   true},
        DamageCase{"SailWithoutSailState",
                   [](ProjectSlot& s) {
                       s.sail = {-1, -1, {-1, -1, -1, -1, -1}};
                   },
                   true},
        DamageCase{"NoSailButABoostLeft",
                   [](ProjectSlot& s) {
                       s.fitted.entries[2] = {-1, -1, -1};
                       s.sail = {-1, -1, {0, -1, -1, -1, -1}};
                   },
                   true},
        DamageCase{"NoSailAtAll",
                   [](ProjectSlot& s) {
                       s.fitted.entries[2] = {-1, -1, -1};
                       s.sail = {-1, -1, {-1, -1, -1, -1, -1}};
                   },
                   false},
        DamageCase{"SailLevelOtherThanTheFittedSail", [](ProjectSlot& s) { s.sail.sail_level = 3; },
                   true},
        DamageCase{"TwoSails",
                   [](ProjectSlot& s) {
                       // A second sail that is valid by itself, with an existing level and the
                       // right row; a ship may carry only one.
                       s.fitted.entries[3] = {15, 2, 3};
                   },
                   true},
        DamageCase{"BoostsLeftBeyondTheLevel", [](ProjectSlot& s) { s.sail.boosts_left = 3; },
                   true},
        DamageCase{"BoostCountDisagrees", [](ProjectSlot& s) { s.sail.boosted_rows[1] = -1; },
                   true},
        DamageCase{"BoostCountAgrees",
                   [](ProjectSlot& s) {
                       // Engines already boosted and boosts left must add up to the sail level: 1
                       // + 1 = 2 here. The boosted row may stand at a later position with free
                       // places before it.
                       s.sail.boosted_rows = {-1, -1, 1, -1, -1};
                       s.sail.boosts_left = 1;
                   },
                   false},
        DamageCase{"BoostOnTheSailItself", [](ProjectSlot& s) { s.sail.boosted_rows[1] = 2; },
                   true},
        DamageCase{"BoostBeyondTheEngines", [](ProjectSlot& s) { s.sail.boosted_rows[1] = 3; },
                   true},
        DamageCase{"BoostOnANegativeRow", [](ProjectSlot& s) { s.sail.boosted_rows[1] = -2; },
                   true},
        DamageCase{"SameEngineBoostedTwice", [](ProjectSlot& s) { s.sail.boosted_rows[1] = 0; },
                   true}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.label; });

// Describing must cope with values that no catalogue lookup can answer, since damaged projects
// stay in the list. Each name falls back to "?" by itself, and the levels are printed unchanged up
// to the largest 32-bit integer.
TEST_F(LibraryTest, ADamagedProjectShowsAQuestionMarkForWhatHasNoName) {
    add("Чужой");
    ProjectSlot& slot = model.library.slots[0];
    slot.ship.race = Race{-7};
    slot.ship.hull_class = 1000;
    slot.ship.hull_level = -3;
    slot.ship.kb_level = 2147483647;
    ProjectDescription description = describe(0);
    EXPECT_EQ(description.hull_text, "? (ур. -3)");
    EXPECT_EQ(description.race_text, "? (ур. 2147483647)");
    EXPECT_EQ(description.commander_text, "не задан");
}

} // namespace
} // namespace kvz
