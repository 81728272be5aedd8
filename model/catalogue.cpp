/*
 * Builds the catalogue of hull classes, hull levels, hull pictures, component kinds and their
 * level rows from short seed tables, and answers lookups in it. build_catalogue expands each seed
 * level by level through the growth formula, then overwrites the few values that don't follow it.
 * The find and get functions scan the finished tables in order and report a miss as null or false,
 * so the catalogue must be built before they are used. Pointers to rows lead into the caller's
 * Catalogue and shouldn't be kept past its lifetime or a rebuild.
 */
#include "model/catalogue.h"

#include "model/ship.h"

#include <cmath>
#include <initializer_list>

namespace kvz {
namespace {

// A stat grows from its level-1 value by a fixed ratio per level. The power and the product are
// formed in double precision and truncated, which leaves some whole-number products one below
// the exact value (3000 * 1.2^3 gives 5183); the game's tables carry exactly those values.
std::int32_t series(std::int32_t base, double ratio, int level) {
    // Level 1 gives the base itself, since the exponent is 0. The cast drops the fraction: a base
    // of 20 with ratio 1.2 at level 4 is 34.56 and becomes 34. Rounding, or multiplying up from
    // the previous level's integer, would give other tables.
    return static_cast<std::int32_t>(base * std::pow(ratio, level - 1));
}

constexpr double PowerRatio = 1.2;
constexpr double AttackRatio = 1.15;
constexpr double SurvivabilityRatio = 1.22;
constexpr double HeliumRatio = 1.1;
constexpr double MassRatio = 1.05;
// Used for a hull's mass, capacity and cabins alike; a component's mass grows by MassRatio
// instead.
constexpr double HullRatio = 1.2;

// The row is copied into the catalogue unchanged; the other three fields are level-1 values.
// Cabins of -1 mark a class without a cabin figure.
struct HullClassSeed {
    HullClass row;
    std::int32_t mass;
    std::int32_t capacity;
    std::int32_t cabins;
};

// The ids have to stay within 0..HullClassCount-1 without repeats, because build_catalogue uses
// them as indexes into both hull_classes and HullPictureNames.
constexpr HullClassSeed HullSeeds[HullClassCount] = {
    {{0, 16, 4, 1, 2, 3, 2, "Корпус транспортного корабля"}, 60, 1200, 5},
    {{1, 10, 5, 2, 3, 5, 1, "Корпус большого транспортника"}, 300, 10000, -1},
    {{2, 18, 2, 3, 1, 3, 4, "Корпус истребителя"}, 30, 150, -1},
    {{3, 10, 3, 5, 4, 5, 3, "Корпус крейсера"}, 900, 3000, -1},
    {{4, 6, 6, 8, 5, 8, 2, "Корпус линкора"}, 6000, 15000, -1},
    {{5, 3, 8, 12, 8, 14, 1, "Корпус планетарного разрушителя"}, 30000, 60000, -1},
    {{6, 8, 5, 2, 5, 5, 3, "Корпус авианосца"}, 800, 8000, -1},
};

// Class prefixes of the picture files; the picture number of race 0..3 is 1, 4, 2, 3.
constexpr const char* HullPictureNames[HullClassCount][4] = {
    {"nk9_1.bmp", "nk9_4.bmp", "nk9_2.bmp", "nk9_3.bmp"},
    {"nk24_1.bmp", "nk24_4.bmp", "nk24_2.bmp", "nk24_3.bmp"},
    {"nk11_1.bmp", "nk11_4.bmp", "nk11_2.bmp", "nk11_3.bmp"},
    {"nk12_1.bmp", "nk12_4.bmp", "nk12_2.bmp", "nk12_3.bmp"},
    {"nk13_1.bmp", "nk13_4.bmp", "nk13_2.bmp", "nk13_3.bmp"},
    {"nk14_1.bmp", "nk14_4.bmp", "nk14_2.bmp", "nk14_3.bmp"},
    {"nk44_1.bmp", "nk44_4.bmp", "nk44_2.bmp", "nk44_3.bmp"},
};

HullLevelRow hull_level_row(const HullClassSeed& seed, int level) {
    HullLevelRow row;
    row.hull_class = seed.row.id;
    row.level = level;
    row.mass = series(seed.mass, HullRatio, level);
    row.capacity = series(seed.capacity, HullRatio, level);
    // The marker -1 has to bypass the series, which would turn it into -2 by level 5. A real count
    // grows: 5 cabins become 7 at level 3 (7.2 truncated).
    row.cabins = seed.cabins < 0 ? -1 : series(seed.cabins, HullRatio, level);
    // Two rows of the game's tables stand off their series.
    if (row.hull_class == 1 && level == 4) {
        // The series comes to about 17280 here.
        row.capacity = 17297;
    }
    if (row.hull_class == 3 && level == 4) {
        // The series would give 1555 (900 * 1.728 = 1555.2).
        row.mass = 1554;
    }
    // Computed last, so that it follows a corrected mass: class 3 at level 4 gets 11 * 1554 =
    // 17094, not 11 * 1555.
    row.survivability = 11 * row.mass;
    return row;
}

// How a kind's stats grow: every growing stat is given by its level-1 value (-1: the kind lacks
// the stat); accuracy and range are constant.
struct KindSeed {
    // Copied whole into the catalogue; its max_level also sets how many levels build_catalogue
    // tries.
    ComponentKind kind;
    std::int32_t power;
    std::int32_t attack;
    std::int32_t survivability;
    std::int32_t accuracy;
    std::int32_t helium_use;
    std::int32_t mass;
    std::int32_t range;
    bool launcher; // attack 0, accuracy 5 per level, Helium-3 0, no range
};

// This helper and the five after it let each KindSeeds row state only the stats its kind has, and
// fill in -1 for the rest. The arguments are mostly plain ints, so a swapped pair would compile
// unnoticed.
constexpr KindSeed engine(int id, int max, const char* name, const char* pic, int power, int helium,
                          int mass) {
    return {{id, max, name, pic}, power, -1, -1, -1, helium, mass, -1, false};
}
constexpr KindSeed weapon(int id, int max, const char* name, const char* pic, int attack,
                          int accuracy, int helium, int mass, int range) {
    return {{id, max, name, pic}, -1, attack, -1, accuracy, helium, mass, range, false};
}
// Only the mass is a real seed value. The zeros for attack, accuracy and helium are not read,
// because component_row sets those three itself when the launcher flag is true.
constexpr KindSeed launcher(int id, int max, const char* name, const char* pic, int mass) {
    return {{id, max, name, pic}, -1, 0, -1, 0, 0, mass, -1, true};
}
constexpr KindSeed armour(int id, int max, const char* name, const char* pic, int surv, int mass) {
    return {{id, max, name, pic}, -1, -1, surv, -1, -1, mass, -1, false};
}
constexpr KindSeed node(int id, int max, const char* name, const char* pic, int mass) {
    return {{id, max, name, pic}, -1, -1, -1, -1, -1, mass, -1, false};
}
// Differs from weapon in having no helium use: that stat is -1 at every level, not 0.
constexpr KindSeed ammo(int id, int max, const char* name, const char* pic, int attack,
                        int accuracy, int mass, int range) {
    return {{id, max, name, pic}, -1, attack, -1, accuracy, -1, mass, range, false};
}

// In the order of the component tree.
constexpr KindSeed KindSeeds[] = {
    engine(11, 25, "Реактивный двигатель", "RD.bmp", 20, 8, 15),
    engine(12, 16, "Ионный двигатель", "ID.bmp", 45, 10, 70),
    engine(13, 6, "Гипер. двигатель", "GiperD.bmp", 5000, 40, 300),
    engine(14, 10, "Гипер Галактический двигатель", "GGd.bmp", 20000, 30, 2500),
    engine(15, 5, "Электромагнитный парус", "Parus.bmp", 10, 2, 600),
    engine(16, 12, "Фотонный двигатель", "FotonD.bmp", 1000, 55, 180),
    engine(17, 12, "Гравитационный двигатель", "GravD.bmp", 700, 55, 160),
    weapon(22, 20, "Легкий лазер", "LL.bmp", 50, 90, 1, 15, 9),
    weapon(21, 12, "Тяжелый лазер", "TL.bmp", 130, 70, 3, 250, 8),
    weapon(25, 15, "Кинетическая пушка", "Kinetik.bmp", 160, 60, 5, 320, 6),
    weapon(23, 10, "Мобильная плазма", "Plasm.bmp", 400, 50, 10, 400, 5),
    weapon(24, 10, "Излучатель протонов", "Proton.bmp", 8000, 60, 80, 400, 3),
    launcher(27, 15, "РПУ-А6", "A6.bmp", 120),
    launcher(28, 10, "РПУ-П2", "P2.bmp", 900),
    launcher(26, 10, "Излучатель плазмы-Z3", "Z3.bmp", 500),
    weapon(29, 3, "Планетарный разрушитель", "PRazrush.bmp", 8000, 20, 100, 40000, 7),
    launcher(30, 5, "Устройство бомбометания-B3", "B-3.bmp", 1300),
    armour(41, 24, "Кремнесталь", "Kremnes.bmp", 200, 50),
    armour(42, 15, "Тетанитовая броня", "Tetanit.bmp", 3000, 900),
    armour(43, 20, "Магнитный Щит", "mShit.bmp", 600, 250),
    armour(44, 20, "Гравитационный Щит", "gShit.bmp", 300, 200),
    armour(45, 6, "Фибробетон", "Fibra.bmp", 35000, 10000),
    node(51, 14, "ПРМ", "PRM.bmp", 500),
    node(52, 1, "Модуль дозаправки", "ModDoz.bmp", 290),
    node(53, 10, "Переработчик астероидов", "Pererab.bmp", 350),
    node(54, 16, "Корабельный радар", "Radar.bmp", 15),
    node(55, 3, "Абордажный Модуль", "Abordaj.bmp", 450),
    node(56, 5, "Сборщик обломков", "Sborshik.bmp", 30),
    node(57, 6, "Баллистический вычислитель", "BV.bmp", 40),
    node(58, 10, "Археологический модуль", "ArhiModul.bmp", 500),
    node(59, 20, "Противоракетная система", "PRS.bmp", 280),
    node(60, 15, "Радио-оптическая маскировка", "Mask.bmp", 200),
    node(61, 8, "Антирадиационное покрытие", "Antiradiac.bmp", 150),
    node(62, 14, "Антилазерное покрытие", "Antilaz.bmp", 100),
    node(63, 8, "Жилой отсек", "JilOtsek.bmp", 100),
    ammo(81, 21, "Стрела-А6", "Strela.bmp", 300, 80, 2, 6),
    ammo(82, 20, "Шило-А6", "Shilo.bmp", 400, 70, 10, 6),
    ammo(83, 20, "Оса-А6", "Osa.bmp", 2000, 60, 20, 6),
    ammo(84, 15, "Молния-П2", "Mol.bmp", 10000, 50, 30, 4),
    ammo(85, 10, "Тюлень-П2", "Tul.bmp", 90000, 40, 2500, 5),
    ammo(86, 15, "Заряд плазмы-Z3", "ZarZ3.bmp", 6000, 70, 50, 3),
    ammo(87, 5, "Нейтронная бомба-B3", "nB3.bmp", 1000, 100, 2000, 1),
};

// The extra nodes exist only at some of their levels; every other kind at all of 1..max_level.
struct LevelGaps {
    int id;
    // An initializer_list only refers to its elements. Those written in NodeLevels live as long as
    // that table.
    std::initializer_list<int> levels;
};

// Each list ends with its kind's max_level. Keep it so: find_max_level_row looks at that one level
// and fails if it has no row.
const LevelGaps NodeLevels[] = {
    {51, {1, 10, 14}},
    {52, {1}},
    {53, {1, 2, 3, 4, 5, 10}},
    {54, {1, 2, 3, 4, 5, 6, 7, 8, 15, 16}},
    {55, {1, 2, 3}},
    {56, {1, 2, 5}},
    {57, {1, 2, 3, 4, 5, 6}},
    {58, {1, 2, 3, 4, 5, 10}},
    {59, {1, 2, 3, 4, 5, 12, 15, 20}},
    {60, {8, 10, 12, 15}},
    {61, {1, 2, 3, 5, 6, 8}},
    {62, {5, 14}},
    {63, {2, 8}},
};

// A kind without an entry in NodeLevels gets true for whatever level is asked, even one past its
// maximum, so the caller has to keep the level within range.
bool level_exists(int id, int level) {
    for (const LevelGaps& gaps : NodeLevels) {
        if (gaps.id == id) {
            for (int l : gaps.levels) {
                if (l == level) {
                    return true;
                }
            }
            return false;
        }
    }
    return true;
}

// Keeps -1 as the mark of a missing stat instead of growing it, while a base of 0 stays 0.
std::int32_t grown(std::int32_t base, double ratio, int level) {
    return base < 0 ? -1 : series(base, ratio, level);
}

// Gives the pure formula values; build_catalogue applies the exceptions afterwards. For kind 22 at
// level 4 the attack is 76 (50 * 1.15^3 = 76.04), the accuracy stays 90 and the mass is 17.
ComponentLevelRow component_row(const KindSeed& seed, int level) {
    ComponentLevelRow row;
    row.kind_id = seed.kind.id;
    row.level = level;
    row.power = grown(seed.power, PowerRatio, level);
    row.survivability = grown(seed.survivability, SurvivabilityRatio, level);
    row.mass = grown(seed.mass, MassRatio, level);
    row.range = seed.range;
    if (seed.launcher) {
        row.attack = 0;
        // Linear, unlike the other growing stats: level 1 gives 5 and level 15 gives 75.
        row.accuracy = 5 * level;
        row.helium_use = 0;
    } else {
        row.attack = grown(seed.attack, AttackRatio, level);
        row.accuracy = seed.accuracy;
        row.helium_use = grown(seed.helium_use, HeliumRatio, level);
    }
    return row;
}

// The four rows of the game's tables that stand off their series.
void apply_row_exceptions(ComponentLevelRow& row) {
    if (row.kind_id == 22 && row.level == 4) {
        // The series gives 17, so here the mass is back at its level-1 value.
        row.mass = 15;
    } else if (row.kind_id == 25 && row.level == 11) {
        // The series would go on to attack 647, helium use 12 and mass 521.
        row.attack = 562; // the kinetic cannon repeats its level-10 stats at level 11
        row.helium_use = 11;
        row.mass = 496;
    } else if (row.kind_id == 61 && row.level == 5) {
        // The series gives 182. 173 is what it gives for level 4, a level this kind doesn't have.
        row.mass = 173;
    } else if (row.kind_id == 83 && row.level == 11) {
        // The series gives 8091.
        row.attack = 8112;
    }
}

} // namespace

void build_catalogue(Catalogue& catalogue) {
    // Clears whatever an earlier build left, so calling this again starts from a fresh catalogue.
    catalogue = Catalogue{};

    // Both places run on across all classes, packing the rows of every class into shared tables.
    // The catalogue's tables therefore need a slot for each row the seeds produce.
    int picture = 0;
    int level_place = 0;
    for (const HullClassSeed& seed : HullSeeds) {
        int id = seed.row.id;
        catalogue.hull_classes[id] = seed.row;
        for (int race = 0; race < RaceCount; ++race) {
            catalogue.hull_pictures[picture++] = {id, race, HullPictureNames[id][race]};
        }
        for (int level = 1; level <= seed.row.max_level; ++level) {
            catalogue.hull_levels[level_place++] = hull_level_row(seed, level);
        }
    }

    int kind_place = 0;
    int row_place = 0;
    for (const KindSeed& seed : KindSeeds) {
        catalogue.kinds[kind_place++] = seed.kind;
        for (int level = 1; level <= seed.kind.max_level; ++level) {
            // A skipped level doesn't advance row_place, so the rows stay packed. Kind 60 fills
            // four places, for levels 8, 10, 12 and 15.
            if (!level_exists(seed.kind.id, level)) {
                continue;
            }
            ComponentLevelRow row = component_row(seed, level);
            // Has to come after component_row, which would otherwise write the series values over
            // the exceptions.
            apply_row_exceptions(row);
            catalogue.level_rows[row_place++] = row;
        }
    }
}

const HullClass* find_hull_class(const Catalogue& catalogue, int id) {
    // The id -1 means no class and is answered before any row is compared, so it can't match a row
    // that carries -1 itself.
    if (id == -1) {
        return nullptr;
    }
    for (const HullClass& row : catalogue.hull_classes) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

// Both values must match exactly; a level outside the class's range gives null, not the nearest
// row.
const HullLevelRow* find_hull_level(const Catalogue& catalogue, int hull_class, int level) {
    if (hull_class == -1) {
        return nullptr;
    }
    for (const HullLevelRow& row : catalogue.hull_levels) {
        if (row.hull_class == hull_class && row.level == level) {
            return &row;
        }
    }
    return nullptr;
}

// The race comes before the class here, the reverse of their order in a HullPicture row, and both
// are ints. Rows without a file name are passed over.
const char* find_hull_picture(const Catalogue& catalogue, int race, int hull_class) {
    for (const HullPicture& row : catalogue.hull_pictures) {
        if (row.file_name && row.hull_class == hull_class && row.race == race) {
            return row.file_name;
        }
    }
    return nullptr;
}

// Judges by number range alone and doesn't ask whether the kind exists: 18 counts as an engine
// although no seed has that id. Ids between the ranges, such as 20, 40 and 50, and those below 11
// give nullopt, while everything from 80 up is ammunition.
std::optional<ComponentCategory> category_of(int id) {
    if (id >= 11 && id <= 19) {
        return ComponentCategory::Engine;
    }
    if (id >= 21 && id <= 39) {
        return ComponentCategory::Weapon;
    }
    if (id >= 41 && id <= 49) {
        return ComponentCategory::Armour;
    }
    if (id >= 51 && id <= 79) {
        return ComponentCategory::ExtraNode;
    }
    if (id >= 80) {
        return ComponentCategory::Ammunition;
    }
    return std::nullopt;
}

// The other kind lookups go through here, so an unknown id, -1 included, gives them null, and they
// pass it on as null or false.
const ComponentKind* find_kind(const Catalogue& catalogue, int id) {
    if (id == -1) {
        return nullptr;
    }
    for (const ComponentKind& kind : catalogue.kinds) {
        if (kind.id == id) {
            return &kind;
        }
    }
    return nullptr;
}

bool kind_exists(const Catalogue& catalogue, int id) {
    return find_kind(catalogue, id) != nullptr;
}

const char* find_kind_picture(const Catalogue& catalogue, int id) {
    const ComponentKind* kind = find_kind(catalogue, id);
    return kind ? kind->picture : nullptr;
}

const char* kind_name(const Catalogue& catalogue, int id) {
    const ComponentKind* kind = find_kind(catalogue, id);
    return kind ? kind->name : nullptr;
}

// Null has several causes: an unknown kind, a level out of range, or a gap in the kind's levels,
// such as level 9 of kind 60.
const ComponentLevelRow* get_level_row(const Catalogue& catalogue, int id, int level) {
    if (id == -1) {
        return nullptr;
    }
    for (const ComponentLevelRow& row : catalogue.level_rows) {
        if (row.kind_id == id && row.level == level) {
            return &row;
        }
    }
    return nullptr;
}

// Searches from the given level in one direction for the first level that has a row. The level is
// both input and result: kind 60 from level 9 ends at 10 going upward and at 8 going downward.
bool find_level_row(const Catalogue& catalogue, int id, int& level, bool upward,
                    ComponentLevelRow& out) {
    if (level < 1) {
        return false;
    }
    const ComponentKind* kind = find_kind(catalogue, id);
    // A start outside 1..max_level is refused, not clamped, and leaves the level as it was.
    if (!kind || level > kind->max_level) {
        return false;
    }
    while (level >= 1 && level <= kind->max_level) {
        if (const ComponentLevelRow* row = get_level_row(catalogue, id, level)) {
            out = *row;
            return true;
        }
        level += upward ? 1 : -1;
    }
    // Reached when the search runs off the end. The level has then moved out of range, for
    // instance to 0 for kind 60 searched downward from 7, while out is untouched; use the level
    // only after true.
    return false;
}

// Climbs from level 1 because a kind may lack its lowest levels: for kind 62 the first row found
// is level 5.
bool find_min_level_row(const Catalogue& catalogue, int id, ComponentLevelRow& out) {
    const ComponentKind* kind = find_kind(catalogue, id);
    if (!kind) {
        return false;
    }
    for (int level = 1; level <= kind->max_level; ++level) {
        if (const ComponentLevelRow* row = get_level_row(catalogue, id, level)) {
            out = *row;
            return true;
        }
    }
    return false;
}

bool find_max_level_row(const Catalogue& catalogue, int id, ComponentLevelRow& out) {
    const ComponentKind* kind = find_kind(catalogue, id);
    if (!kind) {
        return false;
    }
    // Tries max_level only and doesn't step down to a lower level.
    const ComponentLevelRow* row = get_level_row(catalogue, id, kind->max_level);
    if (!row) {
        return false;
    }
    out = *row;
    return true;
}

} // namespace kvz
