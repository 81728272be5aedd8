#pragma once

// The game catalogue: the seven hull classes with their levels and pictures, and the 42
// component kinds with their per-level stats. Every table has a fixed number of places; a place
// that holds no row is all -1 (texts null) and matches no lookup. The tables are filled once by
// build_catalogue and only read afterwards. Names and file names are UTF-8 string literals.

#include <array>
#include <cstdint>
#include <optional>

namespace kvz {

inline constexpr int HullClassCount = 7;
inline constexpr int HullPictureCount = 28;
inline constexpr int HullLevelPlaces = 75;
inline constexpr int KindPlaces = 80;
inline constexpr int LevelRowPlaces = 550;

struct HullClass {
    std::int32_t id = -1;
    std::int32_t max_level = -1;
    std::int32_t engine_slots = -1;
    std::int32_t weapon_slots = -1;
    std::int32_t armour_slots = -1;
    std::int32_t node_slots = -1; // the extra-node compartment
    std::int32_t combat_speed_factor = -1;
    const char* name = nullptr;
};

struct HullLevelRow {
    std::int32_t hull_class = -1;
    std::int32_t level = -1;
    std::int32_t mass = -1;
    std::int32_t capacity = -1;
    std::int32_t survivability = -1;
    std::int32_t cabins = -1; // -1 for every class but the transport
};

struct HullPicture {
    std::int32_t hull_class = -1;
    std::int32_t race = -1;
    const char* file_name = nullptr;
};

enum class ComponentCategory { Engine, Weapon, Armour, ExtraNode, Ammunition };

struct ComponentKind {
    std::int32_t id = -1;
    std::int32_t max_level = -1;
    const char* name = nullptr;
    const char* picture = nullptr;
};

// A stat the kind does not have holds -1; the info panel picks its captions by those -1s.
struct ComponentLevelRow {
    std::int32_t kind_id = -1;
    std::int32_t level = -1;
    std::int32_t power = -1;
    std::int32_t attack = -1;
    std::int32_t survivability = -1;
    std::int32_t accuracy = -1; // per cent
    std::int32_t helium_use = -1;
    std::int32_t mass = -1;
    std::int32_t range = -1;
};

struct Catalogue {
    std::array<HullClass, HullClassCount> hull_classes;
    std::array<HullPicture, HullPictureCount> hull_pictures;
    std::array<HullLevelRow, HullLevelPlaces> hull_levels;
    std::array<ComponentKind, KindPlaces> kinds;
    std::array<ComponentLevelRow, LevelRowPlaces> level_rows;
};

// Empties every place, then fills the hull tables class by class and the component tables kind
// by kind.
void build_catalogue(Catalogue& catalogue);

const HullClass* find_hull_class(const Catalogue& catalogue, int id);
const HullLevelRow* find_hull_level(const Catalogue& catalogue, int hull_class, int level);
const char* find_hull_picture(const Catalogue& catalogue, int race, int hull_class);

std::optional<ComponentCategory> category_of(int id);
bool kind_exists(const Catalogue& catalogue, int id);
const ComponentKind* find_kind(const Catalogue& catalogue, int id);
const char* find_kind_picture(const Catalogue& catalogue, int id);
const char* kind_name(const Catalogue& catalogue, int id);
const ComponentLevelRow* get_level_row(const Catalogue& catalogue, int id, int level);

// Finds the row at level, or the nearest existing one stepping up (or down) without leaving
// 1..max_level. On success copies the row into out and sets level to the level found. On failure
// out is unchanged and level stays where the stepping stopped (0 or max_level + 1), or untouched
// when it was out of range to begin with.
bool find_level_row(const Catalogue& catalogue, int id, int& level, bool upward,
                    ComponentLevelRow& out);
bool find_min_level_row(const Catalogue& catalogue, int id, ComponentLevelRow& out);
bool find_max_level_row(const Catalogue& catalogue, int id, ComponentLevelRow& out);

} // namespace kvz
