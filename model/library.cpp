/*
 * Keeps saved ship projects in a fixed array of slots and moves ships between them and the model.
 * A project is addressed by its list row, not by its place in the array, and list_row -1 marks a
 * free slot. Adding only at the end and closing the gap on deletion keep the used rows running
 * from 0 without holes, provided they did so before. Names are checked as UTF-8 and stored as
 * Windows-1251 bytes. Loading first checks the slot against the catalogue, because later code
 * looks up its kinds, levels and places there.
 */
#include "model/library.h"

#include "model/catalogue.h"
#include "model/cp1251.h"
#include "model/engine_power.h"
#include "model/model.h"

#include <charconv>
#include <optional>
#include <string>
#include <tuple>

namespace kvz {
namespace {

// Shares the search with the const version. Casting const away is allowed because the caller's
// model is itself not const.
ProjectSlot* find_slot(Model& model, int row) {
    return const_cast<ProjectSlot*>(find_project(model, row));
}

ProjectSlot* first_free_slot(Model& model) {
    for (ProjectSlot& slot : model.library.slots) {
        if (slot.list_row == -1) {
            return &slot;
        }
    }
    return nullptr;
}

// The Windows-1251 bytes of an accepted name, zero-padded to the slot's 20 bytes.
std::optional<std::array<char, NameBytes>> stored_name(std::string_view utf8_name) {
    if (check_project_name(utf8_name) != NameCheck::NameOk) {
        return std::nullopt;
    }
    // The optional can be read without a test, since check_project_name already refused names that
    // do not convert. Each character becomes one byte, so the length limit checked there bounds
    // the loop too.
    std::optional<std::string> bytes = to_cp1251(utf8_name);
    std::array<char, NameBytes> name{};
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        name[i] = (*bytes)[i];
    }
    return name;
}

// Copies the ship into the slot. Without the commander the slot keeps the settings it held;
// with it the ship's settings are stored too and the slot is marked as holding them. The sail
// and the fitted list are copied as they are.
void copy_ship_into(const Model& model, ProjectSlot& slot, bool with_commander) {
    // The whole ship record is overwritten next, so the slot's own two settings are set aside and
    // put back. Without the commander, with_commander is not cleared either: a slot that was
    // marked stays marked, together with its old settings.
    std::int32_t speed = slot.ship.speed_percent;
    std::int32_t economy = slot.ship.economy_percent;
    slot.ship = model.ship;
    slot.ship.speed_percent = speed;
    slot.ship.economy_percent = economy;
    if (with_commander) {
        slot.with_commander = 1;
        slot.ship.speed_percent = model.ship.speed_percent;
        slot.ship.economy_percent = model.ship.economy_percent;
    }
    slot.sail = model.sail;
    slot.fitted = model.fitted;
}

template <std::size_t Capacity> void append_number(FixedText<Capacity>& text, std::int32_t value) {
    // The longest value, "-2147483648", takes 11 characters, so to_chars cannot run out of room
    // and its error code needs no test.
    char digits[16];
    std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

bool fitted_entries_fit(const Catalogue& catalogue, const FittedList& fitted) {
    for (CompartmentKind compartment = 1; compartment <= CompartmentCount; ++compartment) {
        // Once a free entry is seen, a used one after it makes the list unsound: used, free, used
        // fails at the third entry. sail_fits depends on this packing when it stops at the first
        // free entry.
        bool ended = false;
        for (int k = 0; k < EntriesPerCompartment; ++k) {
            const FittedComponent& entry = fitted.entries[first_entry_of(compartment) + k];
            if (entry.kind_id == -1) {
                ended = true;
                continue;
            }
            // The compartment test guards against an id that is known but stored in another
            // compartment's part of the list.
            if (ended || entry.list_row != k || compartment_of(entry.kind_id) != compartment ||
                !find_kind(catalogue, entry.kind_id) ||
                !get_level_row(catalogue, entry.kind_id, entry.level)) {
                return false;
            }
        }
    }
    return true;
}

// Assumes the fitted entries are sound. Without a sail every sail word is -1; with one, exactly
// one sail is fitted at the sail level, and sail_level - boosts_left distinct places name fitted
// jet or ion engines.
bool sail_fits(const ProjectSlot& slot) {
    const SailState& sail = slot.sail;
    int sails = 0;
    int fitted_sail_level = -1;
    int engines = 0;
    for (int k = 0; k < EntriesPerCompartment; ++k) {
        const FittedComponent& entry = slot.fitted.entries[first_entry_of(EngineCompartment) + k];
        if (entry.kind_id == -1) {
            break;
        }
        ++engines;
        if (entry.kind_id == Sail) {
            ++sails;
            fitted_sail_level = entry.level;
        }
    }
    if (sail.sail_level == -1) {
        if (sails != 0 || sail.boosts_left != -1) {
            return false;
        }
        for (std::int32_t place : sail.boosted_rows) {
            if (place != -1) {
                return false;
            }
        }
        return true;
    }
    // The sail level may not exceed the number of places recorded, as each boost used takes one
    // element of boosted_rows.
    constexpr int places = static_cast<int>(std::tuple_size_v<decltype(sail.boosted_rows)>);
    if (sails != 1 || fitted_sail_level != sail.sail_level || sail.sail_level < 1 ||
        sail.sail_level > places || sail.boosts_left < 0 || sail.boosts_left > sail.sail_level) {
        return false;
    }
    int boosted = 0;
    for (int i = 0; i < places; ++i) {
        // A boosted place is a position among the fitted engines, which equals list_row once the
        // entries are known to be packed. Unused elements hold -1 and may stand between used ones.
        std::int32_t place = sail.boosted_rows[i];
        if (place == -1) {
            continue;
        }
        if (place < 0 || place >= engines) {
            return false;
        }
        std::int32_t kind = slot.fitted.entries[first_entry_of(EngineCompartment) + place].kind_id;
        if (!sail_boosts(kind)) {
            return false;
        }
        // Comparing with the earlier elements is enough to find a duplicate; their -1 values
        // cannot match, since place is at least 0 here.
        for (int j = 0; j < i; ++j) {
            if (sail.boosted_rows[j] == place) {
                return false;
            }
        }
        ++boosted;
    }
    // Each boost used must have its engine: a level 3 sail with boosts_left 1 needs exactly 2
    // boosted places.
    return boosted == sail.sail_level - sail.boosts_left;
}

// Whether a slot's content does not fit the catalogue: race outside 0..3, an unknown hull class,
// a hull level outside 1..the class's highest, a used fitted entry of an unknown kind, of a kind
// from another compartment or at a level without a row, used entries not packed from the first
// entry of their compartment with list_row equal to their position, or a sail state that does
// not match the fitted sail and the jet and ion engines it boosts.
bool slot_damaged(const Catalogue& catalogue, const ProjectSlot& slot) {
    const ShipState& ship = slot.ship;
    // The race is compared as a number because a stored value may lie outside the enum's names.
    std::int32_t race = static_cast<std::int32_t>(ship.race);
    if (race < 0 || race >= RaceCount) {
        return true;
    }
    const HullClass* hull = find_hull_class(catalogue, ship.hull_class);
    if (!hull || ship.hull_level < 1 || ship.hull_level > hull->max_level) {
        return true;
    }
    // The order matters: sail_fits runs only when the entries proved sound, which it assumes.
    return !fitted_entries_fit(catalogue, slot.fitted) || !sail_fits(slot);
}

} // namespace

// Stops at the first zero byte or after NameBytes - 1 bytes, so a name stored without a terminator
// is still bounded. The view points into the slot and changes meaning once the slot is rewritten.
std::string_view project_name_bytes(const ProjectSlot& slot) {
    std::size_t length = 0;
    while (length < NameBytes - 1 && slot.name[length] != '\0') {
        ++length;
    }
    return {slot.name.data(), length};
}

NameCheck check_project_name(std::string_view utf8_name) {
    if (utf8_name.empty()) {
        return NameCheck::NameEmpty;
    }
    if (utf8_length(utf8_name) > static_cast<std::size_t>(MaxNameLength)) {
        return NameCheck::NameTooLong;
    }
    // A zero byte is refused because it ends a stored name: "ab", zero, "cd" would read back as
    // "ab".
    if (utf8_name.find('\0') != std::string_view::npos || !to_cp1251(utf8_name)) {
        return NameCheck::NameNotCp1251;
    }
    return NameCheck::NameOk;
}

namespace {

// The content of a free slot: list_row -1, an empty name, no commander, a zeroed ship (but
// hull_max_level 1) and every sail and fitted word -1.
ProjectSlot blank_slot() {
    ProjectSlot slot;
    slot.ship = initial_ship_state();
    slot.sail = no_sail();
    slot.fitted.entries.fill(free_entry());
    slot.with_commander = 0;
    slot.list_row = -1;
    slot.name.fill('\0');
    return slot;
}

} // namespace

int project_count(const Model& model) {
    int count = 0;
    for (const ProjectSlot& slot : model.library.slots) {
        count += slot.list_row != -1;
    }
    return count;
}

const ProjectSlot* find_project(const Model& model, int row) {
    // Free slots hold -1, so without this test asking for row -1 would return one of them as a
    // project.
    if (row < 0) {
        return nullptr;
    }
    for (const ProjectSlot& slot : model.library.slots) {
        if (slot.list_row == row) {
            return &slot;
        }
    }
    return nullptr;
}

void clear_library(Model& model) {
    model.library.slots.fill(blank_slot());
}

// A new project can only go at the end of the list: with rows 0, 1 and 2 taken, row must be 3. The
// slot used is the first free one, which after deletions may lie before those of earlier rows.
bool add_project(Model& model, int row, std::string_view utf8_name, bool with_commander) {
    if (row != project_count(model)) {
        return false;
    }
    ProjectSlot* slot = first_free_slot(model);
    std::optional<std::array<char, NameBytes>> name = stored_name(utf8_name);
    // Both the slot and the name are settled before the first write, so a refusal leaves the
    // library unchanged.
    if (!slot || !name) {
        return false;
    }
    slot->list_row = row;
    copy_ship_into(model, *slot, with_commander);
    slot->name = *name;
    return true;
}

// Overwrites the ship, sail and fitted list but keeps the project's name and row.
bool replace_project(Model& model, int row, bool with_commander) {
    ProjectSlot* slot = find_slot(model, row);
    if (!slot) {
        return false;
    }
    copy_ship_into(model, *slot, with_commander);
    return true;
}

bool rename_project(Model& model, int row, std::string_view utf8_name) {
    ProjectSlot* slot = find_slot(model, row);
    std::optional<std::array<char, NameBytes>> name = stored_name(utf8_name);
    if (!slot || !name) {
        return false;
    }
    slot->name = *name;
    return true;
}

bool delete_project(Model& model, int row) {
    ProjectSlot* slot = find_slot(model, row);
    if (!slot) {
        return false;
    }
    *slot = blank_slot();
    // Closes the gap in the rows: after deleting row 1 of 0 to 3, rows 2 and 3 become 1 and 2.
    // Free slots, the one just blanked included, hold -1 and are not touched, since row is at
    // least 0.
    for (ProjectSlot& other : model.library.slots) {
        if (other.list_row > row) {
            --other.list_row;
        }
    }
    return true;
}

// On NoSuchRow or Damaged neither the model nor speed and economy are changed. On success the
// stored totals are copied as they are, with nothing recomputed here.
LoadResult load_project(Model& model, int row, int& speed, int& economy) {
    const ProjectSlot* slot = find_project(model, row);
    if (!slot) {
        return LoadResult::NoSuchRow;
    }
    if (slot_damaged(model.catalogue, *slot)) {
        return LoadResult::Damaged;
    }
    // Saved because the next assignment replaces the whole ship, and a project without the
    // commander must leave the current settings in force. The caller then gets -1 for both, which
    // tells it that the project brought none.
    std::int32_t current_speed = model.ship.speed_percent;
    std::int32_t current_economy = model.ship.economy_percent;
    model.ship = slot->ship;
    if (slot->with_commander == 1) {
        speed = slot->ship.speed_percent;
        economy = slot->ship.economy_percent;
    } else {
        model.ship.speed_percent = current_speed;
        model.ship.economy_percent = current_economy;
        speed = -1;
        economy = -1;
    }
    model.sail = slot->sail;
    model.fitted = slot->fitted;
    return LoadResult::Loaded;
}

// A row without a project also gives false, so this does not tell whether the row exists.
bool project_damaged(const Model& model, int row) {
    const ProjectSlot* slot = find_project(model, row);
    return slot && slot_damaged(model.catalogue, *slot);
}

// Works for damaged slots too: an unknown hull class or a race outside the table is shown as "?",
// and the race is checked before it indexes RaceNames. Text beyond a field's capacity is cut by
// FixedText.
bool describe_project(const Model& model, int row, ProjectDescription& out) {
    const ProjectSlot* slot = find_project(model, row);
    if (!slot) {
        return false;
    }
    const ShipState& ship = slot->ship;
    out.name.assign(from_cp1251(project_name_bytes(*slot)));

    const HullClass* hull = find_hull_class(model.catalogue, ship.hull_class);
    out.hull_text.assign(hull ? hull->name : "?");
    out.hull_text.append(" (ур. ");
    append_number(out.hull_text, ship.hull_level);
    out.hull_text.append(")");

    std::int32_t race = static_cast<std::int32_t>(ship.race);
    out.race_text.assign(race >= 0 && race < RaceCount ? RaceNames[static_cast<std::size_t>(race)]
                                                       : "?");
    out.race_text.append(" (ур. ");
    append_number(out.race_text, ship.kb_level);
    out.race_text.append(")");

    if (slot->with_commander == 1) {
        out.commander_text.assign("Скорость (+ ");
        append_number(out.commander_text, ship.speed_percent);
        out.commander_text.append(") / Расход (- ");
        append_number(out.commander_text, ship.economy_percent);
        out.commander_text.append(")");
    } else {
        out.commander_text.assign("не задан");
    }
    return true;
}

bool fitted_entry_text(const Model& model, CompartmentKind compartment, int row,
                       FixedText<128>& out) {
    if (compartment < 1 || compartment > CompartmentCount) {
        return false;
    }
    // The entry is found by its list_row, not by its position k, and free entries are skipped
    // whatever row they hold. When none matches, out keeps its old text.
    for (int k = 0; k < EntriesPerCompartment; ++k) {
        const FittedComponent& entry = model.fitted.entries[first_entry_of(compartment) + k];
        if (entry.kind_id == -1 || entry.list_row != row) {
            continue;
        }
        const char* name = kind_name(model.catalogue, entry.kind_id);
        out.assign(name ? name : "?");
        out.append(" (ур.");
        append_number(out, entry.level);
        out.append(")");
        return true;
    }
    return false;
}

} // namespace kvz
