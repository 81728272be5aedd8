/*
 * Turns a session into an ordered list of named texts that can be compared with ==. picture_of
 * only reads the session: it takes the model's structs as raw bytes through hex_bytes, lists
 * through joined, and the rest as plain text. Entries are matched by position, so the order of the
 * steps is part of the result. The undo history is not included.
 */
#pragma once
// Everything the window shows and the library as it would be written, as named texts, so that
// two sessions compare exactly and a failure names the part that differs. The browser is left
// out: it shows the catalogue, not the design.

#include "flows/session.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace kvz {

using SessionPicture = std::vector<std::pair<std::string, std::string>>;

// Dumps the object as it lies in memory, two hex digits a byte. Padding counts, pointers would
// compare by address, and doubles compare by their bits, so 0.0 and -0.0 differ.
template <class T> std::string hex_bytes(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    std::string text;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        // Two digits and the terminating zero.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

// Rows А and В with nothing selected give "selected -1: |А |В".
inline std::string joined(const std::vector<std::string>& rows, int selected) {
    std::string text = "selected " + std::to_string(selected) + ":";
    for (const std::string& row : rows) {
        text += " |" + row;
    }
    return text;
}

inline SessionPicture picture_of(const Session& session) {
    const Model& model = session.model;
    SessionPicture picture;
    picture.emplace_back("ship", hex_bytes(model.ship));
    picture.emplace_back("fitted", hex_bytes(model.fitted));
    picture.emplace_back("sail", hex_bytes(model.sail));
    const SelectionView& s = session.selection;
    // The picture pointer may be null, and adding a null pointer to a string is undefined, so a
    // dash takes its place.
    picture.emplace_back("selection", std::to_string(s.race) + " " + std::to_string(s.kb_level) +
                                          " " + std::to_string(s.hull_class) + " " +
                                          std::to_string(s.hull_level) + " " +
                                          (s.picture ? s.picture : "-") + " max " +
                                          std::to_string(session.maxHullLevel) + " capacity " +
                                          std::to_string(session.shownCapacity));
    for (int c = 0; c < CompartmentCount; ++c) {
        const ListView& list = session.lists[static_cast<std::size_t>(c)];
        picture.emplace_back(compartment_list_name(c + 1), joined(list.rows, list.selected));
    }
    const SliderView& b = session.sliders;
    picture.emplace_back(
        "sliders", std::to_string(b.cargo_position) + "/" + std::to_string(b.cargo_max) + " " +
                       std::to_string(b.speed_setting) + " " + std::to_string(b.economy_setting) +
                       " " + b.cargo_loaded + " " + b.space_left);
    for_each_text(session.panel, [&](std::string_view control, std::string_view text) {
        picture.emplace_back(std::string(control), std::string(text));
    });
    // All slots go in, used or not, so bytes left behind in a free slot count as a difference.
    // They share one name, and only their position tells which slot differs.
    for (const ProjectSlot& slot : model.library.slots) {
        picture.emplace_back("slot",
                             hex_bytes(slot.ship) + hex_bytes(slot.sail) + hex_bytes(slot.fitted) +
                                 " " + std::to_string(slot.with_commander) + " " +
                                 std::to_string(slot.list_row) + " " + hex_bytes(slot.name));
    }
    const LibraryView& tab = session.library;
    picture.emplace_back("projects", joined(tab.list.rows, tab.list.selected));
    picture.emplace_back("library tab", tab.name_field + (tab.with_commander ? " +" : " -") +
                                            " | " + tab.hull_line + " | " + tab.race_line + " | " +
                                            tab.commander_line + " | " + tab.counter);
    return picture;
}

} // namespace kvz
