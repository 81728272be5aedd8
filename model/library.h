#pragma once

// The project library: 50 slots, each a verbatim copy of the ship records (ShipState, SailState,
// FittedList) with a name, the project's row in the library list and whether the commander's
// speed and economy settings belong to the project. Storing copies the ship as it is and loading
// copies it back; nothing is recomputed.
//
// Slots are found by list_row, never by their index: a new project takes the lowest free slot
// whatever its row, so after deletions the slots are out of row order. The occupied slots carry
// the rows 0..n-1 once each, in step with the window's list; the operations refuse anything that
// would break that, so the command line may pass any row safely.
//
// A slot read from a file may not fit the catalogue (see project_damaged). Such a project stays
// in the library and is written back unchanged, is described with "?" for what has no name, and
// is never loaded into the ship.
//
// Names are UTF-8 at this interface and Windows-1251 inside the slot.

#include "model/fixed_text.h"
#include "model/ship.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kvz {

struct Catalogue;

inline constexpr int LibraryCapacity = 50;
inline constexpr int MaxNameLength = 15; // characters, as the name field allows
inline constexpr int NameBytes = 20;     // the stored name with its NUL; up to 19 characters fit

struct ProjectSlot {
    ShipState ship;
    SailState sail;
    FittedList fitted;
    std::uint8_t with_commander;      // 1: ship's speed_percent and economy_percent belong here
    std::int32_t list_row;            // -1: a free slot
    std::array<char, NameBytes> name; // Windows-1251, NUL-terminated, zero-padded
};

struct ProjectLibrary {
    std::array<ProjectSlot, LibraryCapacity> slots;
};

enum class NameCheck { NameOk, NameEmpty, NameTooLong, NameNotCp1251 };

// Any text of 1 to 15 characters that Windows-1251 can hold is a name, blanks only included;
// an embedded NUL cannot be stored and counts as NameNotCp1251.
NameCheck check_project_name(std::string_view utf8_name);

// The stored name's Windows-1251 bytes up to its NUL; a name without one (only a slot written by
// hand holds such) is its first 19 bytes.
std::string_view project_name_bytes(const ProjectSlot& slot);

int project_count(const Model& model);
// The slot carrying row, or null when no slot does (negative rows included).
const ProjectSlot* find_project(const Model& model, int row);

void clear_library(Model& model);

// Stores the current ship as a new project in the lowest free slot. False, with nothing changed,
// when the library is full, when row is not the next row (the number of projects) or when the
// name is refused by check_project_name.
bool add_project(Model& model, int row, std::string_view utf8_name, bool with_commander);

// Overwrites the project at row with the current ship; its name and row stay. Without the
// commander the project keeps the flag and the settings it had.
bool replace_project(Model& model, int row, bool with_commander);

bool rename_project(Model& model, int row, std::string_view utf8_name);

// Frees the slot at row and moves the projects below it up by one row.
bool delete_project(Model& model, int row);

enum class LoadResult { Loaded, NoSuchRow, Damaged };

// Copies the project at row into the ship records. With the commander the stored settings become
// the ship's and are returned in speed and economy; without it the ship keeps its settings and
// both are -1. NoSuchRow and Damaged change nothing, speed and economy included.
LoadResult load_project(Model& model, int row, int& speed, int& economy);

// False also when no project has this row.
bool project_damaged(const Model& model, int row);

// The project's name and its three summary lines, in UTF-8: "Корпус крейсера (ур. 5)",
// "Плазмойды (ур. 3)" (the design-bureau level), and "не задан" or
// "Скорость (+ 25) / Расход (- 9)". A race or hull class without a name shows as "?".
struct ProjectDescription {
    FixedText<64> name;
    FixedText<200> hull_text, race_text, commander_text;
};
bool describe_project(const Model& model, int row, ProjectDescription& out);

// The list text of the ship's fitted component at row of compartment 1..4, from the catalogue's
// names: "ПРМ (ур.1)". False when the compartment holds no component at that row.
bool fitted_entry_text(const Model& model, CompartmentKind compartment, int row,
                       FixedText<128>& out);

} // namespace kvz
