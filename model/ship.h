#pragma once

// The one ship being designed: its selections and running totals (ShipState), the components in
// its four compartments (FittedList) and the mounted electromagnetic sail (SailState). The three
// records keep the byte layout of the library file's project record, which the static_asserts
// below pin down; the library copies them verbatim.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvz {

struct Catalogue;
struct Model;

enum class Race : std::int32_t { Humanoids = 0, Plasmoids = 1, Silicoids = 2, Insectoids = 3 };
inline constexpr int RaceCount = 4;
// The races' names in the selection column and the library's descriptions, by Race value.
inline constexpr std::array<const char*, RaceCount> RaceNames{"Гуманойды", "Плазмойды", "Силикойды",
                                                              "Инсектойды"};

// The design bureau's levels run 0..MaxKbLevel.
inline constexpr int MaxKbLevel = 8;

enum TravelMode : int { SystemMode = 0, InterstarMode = 1, HyperMode = 2 };
inline constexpr int TravelModeCount = 3;

// A compartment by its number 1..4, as the fitted list, the window's lists and the library file
// number them; 0 names none.
using CompartmentKind = int;
inline constexpr CompartmentKind EngineCompartment = 1;
inline constexpr CompartmentKind WeaponCompartment = 2;
inline constexpr CompartmentKind ArmourCompartment = 3;
inline constexpr CompartmentKind NodeCompartment = 4;
inline constexpr int CompartmentCount = 4;
inline constexpr int EntriesPerCompartment = 20;
inline constexpr int FittedEntryCount = CompartmentCount * EntriesPerCompartment;

struct ShipState {
    Race race;
    std::int32_t kb_level;   // design-bureau level 0..MaxKbLevel
    std::int32_t hull_class; // 0..6
    std::int32_t hull_level;
    std::int32_t hull_max_level;
    std::int32_t mass;
    std::int32_t free_capacity;
    std::int32_t attack;
    std::int32_t survivability;
    std::array<std::int32_t, TravelModeCount> power;
    std::array<std::int32_t, TravelModeCount> helium_use;
    std::array<std::int32_t, CompartmentCount> free_slots; // engines, weapons, armour, extra nodes
    std::int32_t cabins;
    std::int32_t cargo_space_left;
    std::int32_t cargo_load;
    double combat_speed_empty;
    double combat_speed_full;
    double combat_speed;
    std::array<double, TravelModeCount> speed_empty; // сл/ч
    std::array<double, TravelModeCount> fuel_empty;  // 1пе/сл
    std::array<double, TravelModeCount> speed_full;
    std::array<double, TravelModeCount> fuel_full;
    std::array<double, TravelModeCount> speed_dynamic;
    std::array<double, TravelModeCount> fuel_dynamic;
    std::int32_t speed_percent;   // commander's speed setting 0..150
    std::int32_t economy_percent; // commander's economy setting 0..90
};

// A free entry has kind_id -1; its other fields are never read.
struct FittedComponent {
    std::int32_t kind_id;
    std::int32_t level;
    std::int32_t list_row;
};

// Compartment c (1..4) owns the 20 entries from 20 * (c - 1); its used entries are packed from
// the first, entry k carrying list_row k.
struct FittedList {
    std::array<FittedComponent, FittedEntryCount> entries;
};

// While a sail is mounted, sail_level - boosts_left equals the number of used boosted_rows, and
// each of them is the list_row of a fitted jet or ion engine.
struct SailState {
    std::int32_t sail_level;  // -1: no sail
    std::int32_t boosts_left; // -1: no sail
    std::array<std::int32_t, 5> boosted_rows;
};

static_assert(sizeof(ShipState) == 264);
static_assert(offsetof(ShipState, race) == 0);
static_assert(offsetof(ShipState, hull_max_level) == 16);
static_assert(offsetof(ShipState, survivability) == 32);
static_assert(offsetof(ShipState, power) == 36);
static_assert(offsetof(ShipState, helium_use) == 48);
static_assert(offsetof(ShipState, free_slots) == 60);
static_assert(offsetof(ShipState, cabins) == 76);
static_assert(offsetof(ShipState, cargo_load) == 84);
static_assert(offsetof(ShipState, combat_speed_empty) == 88);
static_assert(offsetof(ShipState, combat_speed) == 104);
static_assert(offsetof(ShipState, speed_empty) == 112);
static_assert(offsetof(ShipState, fuel_empty) == 136);
static_assert(offsetof(ShipState, speed_full) == 160);
static_assert(offsetof(ShipState, fuel_full) == 184);
static_assert(offsetof(ShipState, speed_dynamic) == 208);
static_assert(offsetof(ShipState, fuel_dynamic) == 232);
static_assert(offsetof(ShipState, speed_percent) == 256);
static_assert(offsetof(ShipState, economy_percent) == 260);
static_assert(sizeof(FittedComponent) == 12);
static_assert(sizeof(FittedList) == 960);
static_assert(sizeof(SailState) == 28);

// The three records of one ship and the catalogue they are read against: what fitting, removal
// and the performance calculation work on. A Model converts to the view of its own records; a
// preview builds one over copies of them, so that the same rules answer "what if" without
// touching the ship being designed.
struct ShipModel {
    ShipModel(Model& model); // NOLINT(google-explicit-constructor): every Model is one
    ShipModel(const Catalogue& catalogue, ShipState& ship, FittedList& fitted, SailState& sail)
        : catalogue(catalogue), ship(ship), fitted(fitted), sail(sail) {}

    const Catalogue& catalogue;
    ShipState& ship;
    FittedList& fitted;
    SailState& sail;
};

// The start state of the records before any hull is chosen: every field 0 but hull_max_level 1.
ShipState initial_ship_state();
FittedComponent free_entry();
// The sail state while no sail is mounted.
SailState no_sail();

// The compartment a component id is fitted into (ids 11..19, 21..39, 41..49, 51..79), or 0 for
// ids that belong to none, ammunition included.
CompartmentKind compartment_of(int kind_id);
// Index of the first of the 20 entries of compartment 1..4.
constexpr int first_entry_of(CompartmentKind compartment) {
    return EntriesPerCompartment * (compartment - 1);
}

// How many entries of the compartment are used, counted from its first up to its first free
// one: in a packed compartment, the list row the next fitted component takes.
int used_entries(const FittedList& fitted, CompartmentKind compartment);

// Resets the ship to the bare hull of the given class and level with the race's design-bureau
// bonus and empties every compartment; the commander's settings survive.
void select_hull(ShipModel model, Race race, int kb_level, int hull_class, int hull_level);
void clear_fittings(ShipModel model);
// Copies the ship into out, all but out's speed_percent and economy_percent.
void take_snapshot(const Model& model, ShipState& out);

} // namespace kvz
