/*
 * Compares the built catalogue with expected values written out here by hand: hull classes and
 * levels, hull pictures, component kinds and their level rows. Tests on the fixture get their own
 * freshly built catalogue, so none depends on what another did. Some checks go from the expected
 * lists to the lookups, others walk the raw arrays and count filled places, and together they
 * catch missing, doubled and surplus rows. In the tables -1 marks an empty place or a stat that a
 * row does not have, which is different from a real 0. A deliberate change to the game data
 * therefore has to be made in these lists and totals too.
 */
#include "model/catalogue.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace kvz {
namespace {

class CatalogueTest : public ::testing::Test {
protected:
    // Runs before each test body on a new fixture object, so a test may rely on cat being complete
    // from its first line.
    void SetUp() override { build_catalogue(cat); }
    Catalogue cat;
};

// The cases are filled by position, so the field order must match the rows below: {0, 16, 4, 1, 2,
// 3, 2, ...} means 16 levels, 4 engine, 1 weapon, 2 armour and 3 node slots, and speed factor 2.
// The name is a std::string so that comparisons look at the text and not at pointers.
struct HullClassCase {
    int id, max_level, engines, weapons, armour, nodes, factor;
    std::string name;
};

TEST_F(CatalogueTest, HullClassesHoldTheGameTable) {
    const HullClassCase cases[] = {
        {0, 16, 4, 1, 2, 3, 2, "Корпус транспортного корабля"},
        {1, 10, 5, 2, 3, 5, 1, "Корпус большого транспортника"},
        {2, 18, 2, 3, 1, 3, 4, "Корпус истребителя"},
        {3, 10, 3, 5, 4, 5, 3, "Корпус крейсера"},
        {4, 6, 6, 8, 5, 8, 2, "Корпус линкора"},
        {5, 3, 8, 12, 8, 14, 1, "Корпус планетарного разрушителя"},
        {6, 8, 5, 2, 5, 5, 3, "Корпус авианосца"},
    };
    for (const HullClassCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HullClass* row = find_hull_class(cat, c.id);
        ASSERT_NE(row, nullptr);
        // Compares addresses, not contents. Code that indexes hull_classes directly with a class
        // id, as the allocation test does, depends on this.
        EXPECT_EQ(row, &cat.hull_classes[c.id]) << "the row number is the id";
        EXPECT_EQ(row->max_level, c.max_level);
        EXPECT_EQ(row->engine_slots, c.engines);
        EXPECT_EQ(row->weapon_slots, c.weapons);
        EXPECT_EQ(row->armour_slots, c.armour);
        EXPECT_EQ(row->node_slots, c.nodes);
        EXPECT_EQ(row->combat_speed_factor, c.factor);
        EXPECT_EQ(row->name, c.name);
    }
    // 7 and -1 lie just outside the valid ids 0 to 6 and must give null, not a neighbouring row.
    EXPECT_EQ(find_hull_class(cat, 7), nullptr);
    EXPECT_EQ(find_hull_class(cat, -1), nullptr);
}

struct HullSeriesCase {
    int hull_class;
    const char* field;
    std::vector<int> values; // levels 1..max_level
};

// Any name other than "mass" or "capacity" reads cabins, so a series for another field needs its
// own branch here first.
int hull_field(const HullLevelRow& row, const std::string& field) {
    if (field == "mass") {
        return row.mass;
    }
    if (field == "capacity") {
        return row.capacity;
    }
    return row.cabins;
}

TEST_F(CatalogueTest, HullLevelsHoldEveryListedValue) {
    const HullSeriesCase cases[] = {
        {0, "mass", {60, 72, 86, 103, 124, 149, 179, 214, 257, 309, 371, 445, 534, 641, 770, 924}},
        {0,
         "capacity",
         {1200, 1440, 1728, 2073, 2488, 2985, 3583, 4299, 5159, 6191, 7430, 8916, 10699, 12839,
          15407, 18488}},
        {0, "cabins", {5, 6, 7, 8, 10, 12, 14, 17, 21, 25, 30, 37, 44, 53, 64, 77}},
        {1, "mass", {300, 360, 432, 518, 622, 746, 895, 1074, 1289, 1547}},
        {1, "capacity", {10000, 12000, 14400, 17297, 20736, 24883, 29859, 35831, 42998, 51597}},
        {2,
         "mass",
         {30, 36, 43, 51, 62, 74, 89, 107, 128, 154, 185, 222, 267, 320, 385, 462, 554, 665}},
        {2,
         "capacity",
         {150, 180, 216, 259, 311, 373, 447, 537, 644, 773, 928, 1114, 1337, 1604, 1925, 2311, 2773,
          3327}},
        {3, "mass", {900, 1080, 1296, 1554, 1866, 2239, 2687, 3224, 3869, 4643}},
        {3, "capacity", {3000, 3600, 4320, 5183, 6220, 7464, 8957, 10749, 12899, 15479}},
        {4, "mass", {6000, 7200, 8640, 10367, 12441, 14929}},
        {4, "capacity", {15000, 18000, 21600, 25919, 31104, 37324}},
        {5, "mass", {30000, 36000, 43200}},
        {5, "capacity", {60000, 72000, 86400}},
        {6, "mass", {800, 960, 1152, 1382, 1658, 1990, 2388, 2866}},
        {6, "capacity", {8000, 9600, 11520, 13823, 16588, 19906, 23887, 28665}},
    };
    for (const HullSeriesCase& c : cases) {
        // The list length has to equal the class's max_level, so a list that is too short cannot
        // leave the top levels unchecked. A mismatch ends the whole test.
        ASSERT_EQ(static_cast<int>(c.values.size()), find_hull_class(cat, c.hull_class)->max_level);
        // Levels count from 1 and the list from 0: the capacity of class 1 at level 4 is compared
        // with values[3], which is 17297.
        for (int level = 1; level <= static_cast<int>(c.values.size()); ++level) {
            const HullLevelRow* row = find_hull_level(cat, c.hull_class, level);
            ASSERT_NE(row, nullptr) << "class " << c.hull_class << " level " << level;
            EXPECT_EQ(hull_field(*row, c.field), c.values[level - 1])
                << "class " << c.hull_class << " level " << level << " " << c.field;
        }
    }
}

TEST_F(CatalogueTest, EveryHullLevelExistsOnceWithSurvivabilityElevenTimesMass) {
    int filled = 0;
    for (const HullLevelRow& row : cat.hull_levels) {
        // An unused place must be blank in its level and mass as well, so that a half-filled row
        // does not pass as empty.
        if (row.hull_class == -1) {
            EXPECT_EQ(row.level, -1);
            EXPECT_EQ(row.mass, -1);
            continue;
        }
        ++filled;
        // Checked on each filled row, including those off their series: 11 * 924 = 10164 for the
        // top transport.
        EXPECT_EQ(row.survivability, 11 * row.mass) << row.hull_class << "/" << row.level;
        if (row.hull_class != 0) {
            EXPECT_EQ(row.cabins, -1) << "only transports have cabins";
        }
    }
    // The sum of the max levels: 16 + 10 + 18 + 10 + 6 + 3 + 8 = 71. With the loop below finding
    // each of these class and level pairs exactly once, no room is left for a stray or doubled
    // row.
    EXPECT_EQ(filled, 71);
    for (const HullClass& cls : cat.hull_classes) {
        for (int level = 1; level <= cls.max_level; ++level) {
            int matches = 0;
            for (const HullLevelRow& row : cat.hull_levels) {
                matches += row.hull_class == cls.id && row.level == level;
            }
            EXPECT_EQ(matches, 1) << cls.id << "/" << level;
        }
    }
}

TEST_F(CatalogueTest, HullLevelLookups) {
    const HullLevelRow* top = find_hull_level(cat, 0, 16);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->mass, 924);
    EXPECT_EQ(top->capacity, 18488);
    EXPECT_EQ(top->survivability, 10164);
    EXPECT_EQ(top->cabins, 77);

    const HullLevelRow* planetary = find_hull_level(cat, 5, 3);
    ASSERT_NE(planetary, nullptr);
    EXPECT_EQ(planetary->survivability, 475200);
    EXPECT_EQ(planetary->cabins, -1);

    // The two rows that stand off their series.
    EXPECT_EQ(find_hull_level(cat, 1, 4)->capacity, 17297);
    // Levels grow by a fifth, so 1296 * 1.2 = 1555.2 would give 1555, but the table holds 1554.
    // The capacity above differs likewise: 14400 * 1.2 = 17280 against 17297. Survivability
    // follows the mass actually stored, 11 * 1554 = 17094. Recomputing the series by formula would
    // lose both values.
    EXPECT_EQ(find_hull_level(cat, 3, 4)->mass, 1554);
    EXPECT_EQ(find_hull_level(cat, 3, 4)->survivability, 17094);

    // One past the top level of class 2 (18) and of class 5 (3), then level 0, which lies below
    // the first level.
    EXPECT_EQ(find_hull_level(cat, 2, 19), nullptr);
    EXPECT_EQ(find_hull_level(cat, 5, 4), nullptr);
    EXPECT_EQ(find_hull_level(cat, 0, 0), nullptr);
    // Unused rows hold -1 in both hull_class and level, so a bare comparison of the two fields
    // would match one of them.
    EXPECT_EQ(find_hull_level(cat, -1, -1), nullptr) << "empty places match no lookup";
}

TEST_F(CatalogueTest, HullPicturesFollowTheRaceNumbering) {
    const char* prefixes[] = {"nk9", "nk24", "nk11", "nk12", "nk13", "nk14", "nk44"};
    // Indexed by race, and not in ascending order: race 1 takes picture number 4, race 2 takes 2
    // and race 3 takes 3. Race 2 with class 3 therefore gives "nk12_2.bmp".
    const char* numbers[] = {"1", "4", "2", "3"}; // race 0..3
    for (int cls = 0; cls < 7; ++cls) {
        for (int race = 0; race < 4; ++race) {
            const char* name = find_hull_picture(cat, race, cls);
            // Has to stop the test on null, because the lines below build a std::string from the
            // pointer.
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(std::string(name), std::string(prefixes[cls]) + "_" + numbers[race] + ".bmp");
            // The longest names, such as "nk24_1.bmp", reach exactly 10 characters.
            EXPECT_LE(std::string(name).size(), 10u);
        }
    }
    EXPECT_STREQ(find_hull_picture(cat, 1, 0), "nk9_4.bmp");
    EXPECT_STREQ(find_hull_picture(cat, 3, 6), "nk44_3.bmp");
    EXPECT_EQ(find_hull_picture(cat, 4, 0), nullptr);
    EXPECT_EQ(find_hull_picture(cat, 0, 7), nullptr);
    EXPECT_EQ(find_hull_picture(cat, -1, -1), nullptr);
}

struct KindCase {
    int id;
    std::string name;
    int max_level;
    std::string picture;
};

TEST_F(CatalogueTest, KindsHoldTheGameTableInTreeOrder) {
    // The order of these rows is itself under test and is not the order of the ids: 22 stands
    // before 21, and 26 after 28. Sorting the list by id would break the comparison with
    // cat.kinds.
    const KindCase cases[] = {
        {11, "Реактивный двигатель", 25, "RD.bmp"},
        {12, "Ионный двигатель", 16, "ID.bmp"},
        {13, "Гипер. двигатель", 6, "GiperD.bmp"},
        {14, "Гипер Галактический двигатель", 10, "GGd.bmp"},
        {15, "Электромагнитный парус", 5, "Parus.bmp"},
        {16, "Фотонный двигатель", 12, "FotonD.bmp"},
        {17, "Гравитационный двигатель", 12, "GravD.bmp"},
        {22, "Легкий лазер", 20, "LL.bmp"},
        {21, "Тяжелый лазер", 12, "TL.bmp"},
        {25, "Кинетическая пушка", 15, "Kinetik.bmp"},
        {23, "Мобильная плазма", 10, "Plasm.bmp"},
        {24, "Излучатель протонов", 10, "Proton.bmp"},
        {27, "РПУ-А6", 15, "A6.bmp"},
        {28, "РПУ-П2", 10, "P2.bmp"},
        {26, "Излучатель плазмы-Z3", 10, "Z3.bmp"},
        {29, "Планетарный разрушитель", 3, "PRazrush.bmp"},
        {30, "Устройство бомбометания-B3", 5, "B-3.bmp"},
        {41, "Кремнесталь", 24, "Kremnes.bmp"},
        {42, "Тетанитовая броня", 15, "Tetanit.bmp"},
        {43, "Магнитный Щит", 20, "mShit.bmp"},
        {44, "Гравитационный Щит", 20, "gShit.bmp"},
        {45, "Фибробетон", 6, "Fibra.bmp"},
        {51, "ПРМ", 14, "PRM.bmp"},
        {52, "Модуль дозаправки", 1, "ModDoz.bmp"},
        {53, "Переработчик астероидов", 10, "Pererab.bmp"},
        {54, "Корабельный радар", 16, "Radar.bmp"},
        {55, "Абордажный Модуль", 3, "Abordaj.bmp"},
        {56, "Сборщик обломков", 5, "Sborshik.bmp"},
        {57, "Баллистический вычислитель", 6, "BV.bmp"},
        {58, "Археологический модуль", 10, "ArhiModul.bmp"},
        {59, "Противоракетная система", 20, "PRS.bmp"},
        {60, "Радио-оптическая маскировка", 15, "Mask.bmp"},
        {61, "Антирадиационное покрытие", 8, "Antiradiac.bmp"},
        {62, "Антилазерное покрытие", 14, "Antilaz.bmp"},
        {63, "Жилой отсек", 8, "JilOtsek.bmp"},
        {81, "Стрела-А6", 21, "Strela.bmp"},
        {82, "Шило-А6", 20, "Shilo.bmp"},
        {83, "Оса-А6", 20, "Osa.bmp"},
        {84, "Молния-П2", 15, "Mol.bmp"},
        {85, "Тюлень-П2", 10, "Tul.bmp"},
        {86, "Заряд плазмы-Z3", 15, "ZarZ3.bmp"},
        {87, "Нейтронная бомба-B3", 5, "nB3.bmp"},
    };
    int place = 0;
    for (const KindCase& c : cases) {
        // Takes the kinds by position and not through a lookup, so two swapped kinds fail even
        // when both are otherwise right.
        const ComponentKind& kind = cat.kinds[place++];
        EXPECT_EQ(kind.id, c.id);
        EXPECT_EQ(kind.name, c.name);
        EXPECT_EQ(kind.max_level, c.max_level) << c.name;
        EXPECT_EQ(kind.picture, c.picture) << c.name;
        EXPECT_TRUE(kind_exists(cat, c.id));
    }
    // place carries on from the end of the list, so whatever follows the last expected kind has to
    // be empty, with a null name.
    for (; place < KindPlaces; ++place) {
        EXPECT_EQ(cat.kinds[place].id, -1);
        EXPECT_EQ(cat.kinds[place].name, nullptr);
    }
    // Cyrillic А and П in the launcher and ammunition names, Latin Z and B.
    EXPECT_STREQ(kind_name(cat, 27), "\xD0\xA0\xD0\x9F\xD0\xA3-\xD0\x90"
                                     "6");
    // The literal is split because a hex escape takes in all the hex digits that follow it: "\x42"
    // directly followed by 3 would be read as one escape, \x423. The same holds for the 6 after
    // \x90 above.
    EXPECT_STREQ(kind_name(cat, 30), "Устройство бомбометания-\x42"
                                     "3");
    // The hyphen sits elsewhere than in the kind's name, B-3 against -B3, so the file name cannot
    // be derived from the name.
    EXPECT_STREQ(find_kind_picture(cat, 30), "B-3.bmp");
    EXPECT_STREQ(kind_name(cat, 51), "ПРМ");
}

TEST_F(CatalogueTest, KindLookupsIgnoreGroupNodesAndGaps) {
    // Besides the group nodes these are ids just past the last kind of each group, such as 18
    // after 17 and 88 after 87. Having a category is not enough to exist: 18 falls in the engine
    // range of category_of and still has no kind.
    for (int id : {10, 20, 40, 50, 80, -1, 0, 18, 31, 46, 64, 88}) {
        EXPECT_FALSE(kind_exists(cat, id)) << id;
        EXPECT_EQ(kind_name(cat, id), nullptr) << id;
        EXPECT_EQ(find_kind_picture(cat, id), nullptr) << id;
    }
    // Empty level rows carry kind id -1, so the lookup must refuse that id and not hand out an
    // unused place.
    EXPECT_EQ(get_level_row(cat, -1, -1), nullptr);
}

TEST(CategoryOf, FollowsTheIdRanges) {
    struct Case {
        int id;
        std::optional<ComponentCategory> category;
    };
    // Both edges of the ranges are covered. 10, 20, 40 and 50 belong to no category, but 80
    // already counts as ammunition although no kind has that id, and ammunition has no upper end
    // within the tested ids.
    const Case cases[] = {
        {10, std::nullopt},
        {11, ComponentCategory::Engine},
        {19, ComponentCategory::Engine},
        {20, std::nullopt},
        {21, ComponentCategory::Weapon},
        {30, ComponentCategory::Weapon},
        {39, ComponentCategory::Weapon},
        {40, std::nullopt},
        {41, ComponentCategory::Armour},
        {49, ComponentCategory::Armour},
        {50, std::nullopt},
        {51, ComponentCategory::ExtraNode},
        {63, ComponentCategory::ExtraNode},
        {79, ComponentCategory::ExtraNode},
        {80, ComponentCategory::Ammunition},
        {81, ComponentCategory::Ammunition},
        {200, ComponentCategory::Ammunition},
        {0, std::nullopt},
        {-1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(category_of(c.id), c.category) << c.id;
    }
}

// The rows a kind has and its stats at its lowest and highest level; -1 for a stat it lacks.
struct KindRange {
    // Filled by position, with lowest and highest values side by side. The row for kind 11 reads:
    // power 20 to 1589, no attack, survivability or accuracy, helium use 8 to 78, mass 15 to 48,
    // no range. A given levels list must be ascending, since its first and last entries are taken
    // as the lowest and highest level.
    int id;
    std::vector<int> levels; // empty: every level 1..max_level
    int power_lo, power_hi;
    int attack_lo, attack_hi;
    int surv_lo, surv_hi;
    int accuracy; // -2: the launchers' 5 per level
    int helium_lo, helium_hi;
    int mass_lo, mass_hi;
    int range;
};

TEST_F(CatalogueTest, EveryKindSpansItsListedValues) {
    const KindRange cases[] = {
        // engines
        {11, {}, 20, 1589, -1, -1, -1, -1, -1, 8, 78, 15, 48, -1},
        {12, {}, 45, 693, -1, -1, -1, -1, -1, 10, 41, 70, 145, -1},
        {13, {}, 5000, 12441, -1, -1, -1, -1, -1, 40, 64, 300, 382, -1},
        {14, {}, 20000, 103195, -1, -1, -1, -1, -1, 30, 70, 2500, 3878, -1},
        {15, {}, 10, 20, -1, -1, -1, -1, -1, 2, 2, 600, 729, -1},
        {16, {}, 1000, 7430, -1, -1, -1, -1, -1, 55, 156, 180, 307, -1},
        {17, {}, 700, 5201, -1, -1, -1, -1, -1, 55, 156, 160, 273, -1},
        // weapons and launchers
        {22, {}, -1, -1, 50, 711, -1, -1, 90, 1, 6, 15, 37, 9},
        {21, {}, -1, -1, 130, 604, -1, -1, 70, 3, 8, 250, 427, 8},
        {25, {}, -1, -1, 160, 1132, -1, -1, 60, 5, 18, 320, 633, 6},
        {23, {}, -1, -1, 400, 1407, -1, -1, 50, 10, 23, 400, 620, 5},
        {24, {}, -1, -1, 8000, 28143, -1, -1, 60, 80, 188, 400, 620, 3},
        {29, {}, -1, -1, 8000, 10579, -1, -1, 20, 100, 121, 40000, 44100, 7},
        {27, {}, -1, -1, 0, 0, -1, -1, -2, 0, 0, 120, 237, -1},
        {28, {}, -1, -1, 0, 0, -1, -1, -2, 0, 0, 900, 1396, -1},
        {26, {}, -1, -1, 0, 0, -1, -1, -2, 0, 0, 500, 775, -1},
        {30, {}, -1, -1, 0, 0, -1, -1, -2, 0, 0, 1300, 1580, -1},
        // armour
        {41, {}, -1, -1, -1, -1, 200, 19377, -1, -1, -1, 50, 153, -1},
        {42, {}, -1, -1, -1, -1, 3000, 48546, -1, -1, -1, 900, 1781, -1},
        {43, {}, -1, -1, -1, -1, 600, 26241, -1, -1, -1, 250, 631, -1},
        {44, {}, -1, -1, -1, -1, 300, 13120, -1, -1, -1, 200, 505, -1},
        {45, {}, -1, -1, -1, -1, 35000, 94594, -1, -1, -1, 10000, 12762, -1},
        // extra nodes
        {51, {1, 10, 14}, -1, -1, -1, -1, -1, -1, -1, -1, -1, 500, 942, -1},
        {52, {1}, -1, -1, -1, -1, -1, -1, -1, -1, -1, 290, 290, -1},
        {53, {1, 2, 3, 4, 5, 10}, -1, -1, -1, -1, -1, -1, -1, -1, -1, 350, 542, -1},
        {54, {1, 2, 3, 4, 5, 6, 7, 8, 15, 16}, -1, -1, -1, -1, -1, -1, -1, -1, -1, 15, 31, -1},
        {55, {1, 2, 3}, -1, -1, -1, -1, -1, -1, -1, -1, -1, 450, 496, -1},
        {56, {1, 2, 5}, -1, -1, -1, -1, -1, -1, -1, -1, -1, 30, 36, -1},
        {57, {1, 2, 3, 4, 5, 6}, -1, -1, -1, -1, -1, -1, -1, -1, -1, 40, 51, -1},
        {58, {1, 2, 3, 4, 5, 10}, -1, -1, -1, -1, -1, -1, -1, -1, -1, 500, 775, -1},
        {59, {1, 2, 3, 4, 5, 12, 15, 20}, -1, -1, -1, -1, -1, -1, -1, -1, -1, 280, 707, -1},
        {60, {8, 10, 12, 15}, -1, -1, -1, -1, -1, -1, -1, -1, -1, 281, 395, -1},
        {61, {1, 2, 3, 5, 6, 8}, -1, -1, -1, -1, -1, -1, -1, -1, -1, 150, 211, -1},
        {62, {5, 14}, -1, -1, -1, -1, -1, -1, -1, -1, -1, 121, 188, -1},
        {63, {2, 8}, -1, -1, -1, -1, -1, -1, -1, -1, -1, 105, 140, -1},
        // ammunition
        {81, {}, -1, -1, 300, 4909, -1, -1, 80, -1, -1, 2, 5, 6},
        {82, {}, -1, -1, 400, 5692, -1, -1, 70, -1, -1, 10, 25, 6},
        {83, {}, -1, -1, 2000, 28463, -1, -1, 60, -1, -1, 20, 50, 6},
        {84, {}, -1, -1, 10000, 70757, -1, -1, 50, -1, -1, 30, 59, 4},
        {85, {}, -1, -1, 90000, 316608, -1, -1, 40, -1, -1, 2500, 3878, 5},
        {86, {}, -1, -1, 6000, 42454, -1, -1, 70, -1, -1, 50, 98, 3},
        {87, {}, -1, -1, 1000, 1749, -1, -1, 100, -1, -1, 2000, 2431, 1},
    };
    int total_rows = 0;
    for (const KindRange& c : cases) {
        SCOPED_TRACE(c.id);
        const ComponentKind* kind = find_kind(cat, c.id);
        ASSERT_NE(kind, nullptr);
        std::vector<int> levels = c.levels;
        // Kinds without gaps leave the list empty and get 1 to max_level here. Those with gaps,
        // among them most extra nodes, name their levels.
        if (levels.empty()) {
            for (int l = 1; l <= kind->max_level; ++l) {
                levels.push_back(l);
            }
        }
        // Runs one level past each end, so rows at level 0 or above the maximum are caught as well
        // as rows in the gaps. Kind 60 is asked for levels 0 to 16 and may answer at 8, 10, 12 and
        // 15 alone.
        for (int level = 0; level <= kind->max_level + 1; ++level) {
            bool listed = std::find(levels.begin(), levels.end(), level) != levels.end();
            EXPECT_EQ(get_level_row(cat, c.id, level) != nullptr, listed) << "level " << level;
        }
        total_rows += static_cast<int>(levels.size());
        const ComponentLevelRow& lo = *get_level_row(cat, c.id, levels.front());
        const ComponentLevelRow& hi = *get_level_row(cat, c.id, levels.back());
        // Holds for kinds with gaps too: max_level is a level that can be fitted, not just an
        // upper bound.
        EXPECT_EQ(hi.level, kind->max_level) << "every kind has its row at max_level";
        EXPECT_EQ(lo.power, c.power_lo);
        EXPECT_EQ(hi.power, c.power_hi);
        EXPECT_EQ(lo.attack, c.attack_lo);
        EXPECT_EQ(hi.attack, c.attack_hi);
        EXPECT_EQ(lo.survivability, c.surv_lo);
        EXPECT_EQ(hi.survivability, c.surv_hi);
        EXPECT_EQ(lo.helium_use, c.helium_lo);
        EXPECT_EQ(hi.helium_use, c.helium_hi);
        EXPECT_EQ(lo.mass, c.mass_lo);
        EXPECT_EQ(hi.mass, c.mass_hi);
        for (int level : levels) {
            const ComponentLevelRow& row = *get_level_row(cat, c.id, level);
            // Accuracy and range are compared on each listed level, not just at the ends. With -2
            // the expected accuracy grows with the level, so level 15 gives 5 * 15 = 75; otherwise
            // it is constant for the kind.
            EXPECT_EQ(row.accuracy, c.accuracy == -2 ? 5 * level : c.accuracy) << level;
            EXPECT_EQ(row.range, c.range) << level;
        }
    }
    EXPECT_EQ(total_rows, 447);

    // Counts from the table's side. The loop above asks only for listed kinds, so a row with an
    // unknown kind id, or a second copy of a row, would show up here alone.
    int filled = 0;
    for (const ComponentLevelRow& row : cat.level_rows) {
        filled += row.kind_id != -1;
    }
    EXPECT_EQ(filled, 447) << "no rows beyond the listed ones";
}

struct StatCase {
    int id, level;
    const char* field;
    int value;
};

// Any name not tested for reads mass. There is no branch for survivability, so a case for it needs
// one added first.
int stat(const ComponentLevelRow& row, const std::string& field) {
    if (field == "power") {
        return row.power;
    }
    if (field == "attack") {
        return row.attack;
    }
    if (field == "helium_use") {
        return row.helium_use;
    }
    if (field == "accuracy") {
        return row.accuracy;
    }
    if (field == "range") {
        return row.range;
    }
    return row.mass;
}

TEST_F(CatalogueTest, RowsOfNoteHoldTheirValues) {
    // The lowered values come from cutting a product to a whole number: 5000 * 1.2 * 1.2 * 1.2 is
    // 8640 on paper, but the result held is 8639. Rounding to nearest, or multiplying in another
    // order or precision, can shift these rows. Kind 25 at level 11 repeats attack, helium use and
    // mass of level 10, and level 12 continues as if the step had been taken.
    const StatCase cases[] = {
        // the double-precision product leaves these one below the exact whole number
        {13, 4, "power", 8639},
        {14, 4, "power", 34559},
        {16, 4, "power", 1727},
        {23, 2, "attack", 459},
        {23, 3, "attack", 528},
        {82, 2, "attack", 459},
        {82, 3, "attack", 528},
        {24, 3, "attack", 10579},
        {29, 3, "attack", 10579},
        {24, 4, "attack", 12166},
        {83, 3, "attack", 2644},
        {84, 3, "attack", 13224},
        {85, 2, "attack", 103499},
        {85, 3, "attack", 119024},
        {86, 2, "attack", 6899},
        {86, 3, "attack", 7934},
        // exact whole-number products are kept
        {84, 2, "attack", 11500},
        // the four rows that stand off their series
        {22, 4, "mass", 15},
        {25, 11, "attack", 562},
        {25, 11, "helium_use", 11},
        {25, 11, "mass", 496},
        {25, 11, "accuracy", 60},
        {25, 11, "range", 6},
        {61, 5, "mass", 173},
        {83, 11, "attack", 8112},
        // and their neighbours, which follow the series
        {25, 10, "attack", 562},
        {25, 10, "helium_use", 11},
        {25, 10, "mass", 496},
        {25, 12, "attack", 744},
        {25, 12, "helium_use", 14},
        {25, 12, "mass", 547},
        {22, 3, "mass", 16},
        {22, 5, "mass", 18},
        // engines at level 4
        {16, 4, "helium_use", 73},
        {16, 4, "mass", 208},
        {17, 4, "power", 1209},
        {17, 4, "helium_use", 73},
        {17, 4, "mass", 185},
        {27, 15, "attack", 0},
        {27, 15, "accuracy", 75},
        {27, 15, "helium_use", 0},
        {27, 15, "mass", 237},
        {27, 15, "range", -1},
    };
    for (const StatCase& c : cases) {
        const ComponentLevelRow* row = get_level_row(cat, c.id, c.level);
        ASSERT_NE(row, nullptr) << c.id << "/" << c.level;
        EXPECT_EQ(stat(*row, c.field), c.value) << c.id << "/" << c.level << " " << c.field;
    }
}

TEST_F(CatalogueTest, EachCategoryHasExactlyItsStats) {
    for (const ComponentLevelRow& row : cat.level_rows) {
        if (row.kind_id == -1) {
            continue;
        }
        SCOPED_TRACE(std::to_string(row.kind_id) + "/" + std::to_string(row.level));
        // Dereferencing the optional needs each filled row to have a kind id inside one of the
        // category ranges, so empty rows must be skipped first.
        switch (*category_of(row.kind_id)) {
        case ComponentCategory::Engine:
            EXPECT_GE(row.power, 0);
            EXPECT_GE(row.helium_use, 0);
            EXPECT_EQ(row.attack, -1);
            EXPECT_EQ(row.survivability, -1);
            EXPECT_EQ(row.accuracy, -1);
            EXPECT_EQ(row.range, -1);
            break;
        // Range is left unchecked because it differs within the category: guns have one, while the
        // launchers 26, 27, 28 and 30 hold -1. Launchers do have attack and helium use, but with
        // the value 0, which passes here where -1 would not.
        case ComponentCategory::Weapon:
            EXPECT_EQ(row.power, -1);
            EXPECT_EQ(row.survivability, -1);
            EXPECT_GE(row.attack, 0);
            EXPECT_GE(row.accuracy, 0);
            EXPECT_GE(row.helium_use, 0);
            break;
        case ComponentCategory::Armour:
            EXPECT_GE(row.survivability, 0);
            EXPECT_EQ(row.power, -1);
            EXPECT_EQ(row.attack, -1);
            EXPECT_EQ(row.accuracy, -1);
            EXPECT_EQ(row.helium_use, -1);
            EXPECT_EQ(row.range, -1);
            break;
        case ComponentCategory::ExtraNode:
            EXPECT_EQ(row.power, -1);
            EXPECT_EQ(row.attack, -1);
            EXPECT_EQ(row.survivability, -1);
            EXPECT_EQ(row.accuracy, -1);
            EXPECT_EQ(row.helium_use, -1);
            EXPECT_EQ(row.range, -1);
            break;
        // Attack and accuracy are not looked at here; EveryKindSpansItsListedValues holds their
        // expected values.
        case ComponentCategory::Ammunition:
            EXPECT_EQ(row.helium_use, -1);
            EXPECT_EQ(row.power, -1);
            EXPECT_EQ(row.survivability, -1);
            EXPECT_GE(row.range, 0);
            break;
        }
        // Applies to all five categories: mass is the one stat that no component may lack.
        EXPECT_GT(row.mass, 0);
    }
}

// level is the value passed in and level_after what the call leaves in that same variable, on
// failure as well. A mass of -2 means the row's mass is not compared.
struct FindLevelCase {
    const char* name;
    int id;
    int level;
    bool upward;
    bool found;
    int level_after;
    int mass; // when found
};

TEST_F(CatalogueTest, FindLevelRowStepsToTheNearestLevel) {
    // Kind 60 has rows at 8, 10, 12 and 15, so 9 steps up to 10 or down to 8. A level that has a
    // row is returned as it is, as with jet 25. A start outside 1 to max_level is refused at once
    // and left unchanged, even if stepping down from 16 would reach 15. A failed search inside the
    // range does change it: 7 downward finds nothing and ends at 0.
    const FindLevelCase cases[] = {
        {"mask from 1 up", 60, 1, true, true, 8, 281},
        {"mask 9 up", 60, 9, true, true, 10, -2},
        {"mask 9 down", 60, 9, false, true, 8, 281},
        {"mask 7 down", 60, 7, false, false, 0, 0},
        {"mask 16 up", 60, 16, true, false, 16, 0},
        {"mask 16 down", 60, 16, false, false, 16, 0},
        {"mask 0", 60, 0, true, false, 0, 0},
        {"loading module 2 up", 51, 2, true, true, 10, 775},
        {"loading module 11 down", 51, 11, false, true, 10, 775},
        {"loading module 13 up", 51, 13, true, true, 14, 942},
        {"jet 26", 11, 26, true, false, 26, 0},
        {"jet 25", 11, 25, true, true, 25, 48},
        {"living quarters 9", 63, 9, true, false, 9, 0},
        {"living quarters 3 up", 63, 3, true, true, 8, 140},
        {"group node", 10, 1, true, false, 1, 0},
        {"negative level", 11, -1, false, false, -1, 0},
    };
    for (const FindLevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        int level = c.level;
        ComponentLevelRow out;
        // A marker that no row holds, since filled rows have a mass above 0. If it survives a
        // failed call, the output was not written.
        out.mass = -7;
        EXPECT_EQ(find_level_row(cat, c.id, level, c.upward, out), c.found);
        EXPECT_EQ(level, c.level_after);
        if (c.found) {
            EXPECT_EQ(out.level, c.level_after);
            if (c.mass != -2) {
                EXPECT_EQ(out.mass, c.mass);
            }
        } else {
            EXPECT_EQ(out.mass, -7) << "a failed lookup leaves the stats unchanged";
        }
    }
    // The call changes its level argument, so it needs a variable and not a literal. This checks a
    // full row, including -1 for the stats an engine lacks, where the cases above compare just
    // level and mass.
    int level = 25;
    ComponentLevelRow jet;
    ASSERT_TRUE(find_level_row(cat, 11, level, true, jet));
    EXPECT_EQ(jet.power, 1589);
    EXPECT_EQ(jet.helium_use, 78);
    EXPECT_EQ(jet.attack, -1);
    EXPECT_EQ(jet.survivability, -1);
    EXPECT_EQ(jet.accuracy, -1);
    EXPECT_EQ(jet.range, -1);
}

TEST_F(CatalogueTest, MinAndMaxLevelRows) {
    for (const ComponentKind& kind : cat.kinds) {
        if (kind.id == -1) {
            continue;
        }
        ComponentLevelRow min, max;
        ASSERT_TRUE(find_min_level_row(cat, kind.id, min));
        ASSERT_TRUE(find_max_level_row(cat, kind.id, max));
        EXPECT_EQ(max.level, kind.max_level);
        // Kinds 60, 62 and 63 have no row at level 1, so the lowest row has to be searched for and
        // cannot be assumed. The three values match the first entries of their level lists in
        // EveryKindSpansItsListedValues.
        int expected_min = 1;
        if (kind.id == 62) {
            expected_min = 5;
        } else if (kind.id == 63) {
            expected_min = 2;
        } else if (kind.id == 60) {
            expected_min = 8;
        }
        EXPECT_EQ(min.level, expected_min) << kind.id;
    }
    // out is reused throughout, so each successful call must overwrite what the previous one left.
    // Kind 52 has a single level, making its highest row also its lowest.
    ComponentLevelRow out;
    ASSERT_TRUE(find_max_level_row(cat, 54, out));
    EXPECT_EQ(out.level, 16);
    EXPECT_EQ(out.mass, 31);
    ASSERT_TRUE(find_max_level_row(cat, 52, out));
    EXPECT_EQ(out.level, 1);
    EXPECT_EQ(out.mass, 290);
    ASSERT_TRUE(find_min_level_row(cat, 56, out));
    EXPECT_EQ(out.level, 1);
    ASSERT_TRUE(find_max_level_row(cat, 56, out));
    EXPECT_EQ(out.level, 5);
    // One marker serves both failed calls, as neither may write to out. Id 80 falls in the
    // ammunition range but has no rows.
    out.mass = -7;
    EXPECT_FALSE(find_min_level_row(cat, 80, out));
    EXPECT_FALSE(find_max_level_row(cat, 80, out));
    EXPECT_EQ(out.mass, -7);
}

} // namespace
} // namespace kvz
