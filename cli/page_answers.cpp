/*
 * Turns state the flows have already worked out into the JSON line of each command. Every function
 * takes what it shows as an argument, writes keys and values into a JsonLine of its own and
 * returns the text, so nothing carries over from one answer to the next. Keys come out in the
 * order of the calls, and each object or array opened has to be closed before text() is taken.
 * Names, captions and limits are asked of the flows and the model, so that the front end needs no
 * table of its own.
 */
#include "cli/page_answers.h"

#include "cli/json.h"
#include "flows/component_tree.h"
#include "flows/editing.h"
#include "flows/step_labels.h"
#include "flows/window_texts.h"
#include "model/performance.h"
#include "model/ship.h"

namespace kvz::cli {

// Fills the table of fit checks once for the whole tree, then looks up each node in it by id while
// walking the branches.
std::string tree_answer(const Session& session) {
    KindBlocks blocked;
    blocked_kinds(session, blocked);
    JsonLine json;
    json.begin_object().key("branches").begin_array();
    for (const TreeCategory& category : component_tree()) {
        json.begin_object()
            .key("id")
            .value(category.node.id)
            .key("caption")
            .value(category.node.caption)
            .key("kinds")
            .begin_array();
        for (const TreeNode& node : category.components) {
            // Ammunition lies past the kinds that can be fitted: it is never greyed.
            const bool fittable = node.id >= 0 && node.id < KindPlaces;
            // The id is cast to an index only after the range test: a negative id would become a
            // huge index, and one at or past KindPlaces would read beyond the table. Such nodes
            // are given FitOk instead.
            const std::string_view reason = blocked_reason(
                fittable ? blocked[static_cast<std::size_t>(node.id)] : FitCheck::FitOk);
            // The greyed flag is derived from the reason, so the two cannot disagree: an empty
            // reason means the kind can be picked.
            json.begin_object()
                .key("id")
                .value(node.id)
                .key("caption")
                .value(node.caption)
                .key("greyed")
                .value(!reason.empty())
                .key("reason")
                .value(reason)
                .end_object();
        }
        json.end_array().end_object();
    }
    return json.end_array().end_object().text();
}

std::string search_answer(const std::vector<int>& kinds) {
    JsonLine json;
    json.begin_object();
    values_array(json, "kinds", kinds);
    return json.end_object().text();
}

// Gathers the choices from the selection view, but the limits from elsewhere: kb_max is a
// constant, while hull_max_level is read from the session and has to be read anew with each
// answer.
std::string selection_answer(const Session& session) {
    const SelectionView& shown = session.selection;
    JsonLine json;
    json.begin_object();
    values_array(json, "races", RaceNames);
    json.key("race").value(shown.race);
    json.key("kb_level").value(shown.kb_level);
    json.key("kb_max").value(MaxKbLevel);
    values_array(json, "hull_classes", HullClassChoices);
    json.key("hull_class").value(shown.hull_class);
    json.key("hull_level").value(shown.hull_level);
    json.key("hull_max_level").value(session.maxHullLevel);
    // A null picture becomes an empty string, so the key is present and holds a string in both
    // cases.
    json.key("picture").value(shown.picture != nullptr ? shown.picture : "");
    json.key("question").value(reselect_question(session));
    return json.end_object().text();
}

// The message comes from the caller and not from the browser state. The typed entry and the level
// shown are separate fields and are sent under separate keys.
std::string browser_answer(const BrowserState& browser, std::string_view message) {
    JsonLine json;
    json.begin_object();
    json.key("node").value(browser.node);
    json.key("level_entry").value(browser.level_text.view());
    json.key("level").value(browser.shown_level.view());
    json.key("rows").begin_array();
    for (const InfoRow& row : browser.rows) {
        // Hidden rows are left out, so a row's place in the answer is not its index in
        // browser.rows: with only rows 0 and 2 visible, row 2 comes second.
        if (row.visible) {
            json.begin_array().value(row.caption).value(row.value.view()).end_array();
        }
    }
    json.end_array();
    json.key("info_enabled").value(browser.info_enabled);
    json.key("add_enabled").value(browser.add_enabled);
    json.key("steps_enabled").value(browser.steps_enabled);
    json.key("picture").value(browser.picture != nullptr ? browser.picture : "");
    json.key("message").value(message);
    return json.end_object().text();
}

// Serves both the hull's picture and a component kind's. Null is an ordinary argument here, so
// callers pass on what they found without a test.
std::string picture_answer(const char* picture) {
    JsonLine json;
    return json.begin_object()
        .key("picture")
        .value(picture != nullptr ? picture : "")
        .end_object()
        .text();
}

// An item can have a text while there is nothing to undo or redo, so a front end enables it by the
// can_ flag and not by the text.
std::string history_answer(const History& history) {
    JsonLine json;
    return json.begin_object()
        .key("undo")
        .value(undo_item_text(history))
        .key("can_undo")
        .value(history.can_undo())
        .key("redo")
        .value(redo_item_text(history))
        .key("can_redo")
        .value(history.can_redo())
        .end_object()
        .text();
}

namespace {

// Neither leaves the switch for the shared return, which also gives a value outside the
// enumeration a defined name.
const char* tone_name(MarkTone tone) {
    switch (tone) {
    case MarkTone::Better:
        return "better";
    case MarkTone::Worse:
        return "worse";
    case MarkTone::Neither:
        break;
    }
    return "neither";
}

} // namespace

// Writes the refusal even when it is empty, then one member for each control that has a mark. With
// no marks at all, "marks" is an empty object.
std::string marks_answer(const PreviewMarks& marks) {
    JsonLine json;
    json.begin_object().key("refusal").value(marks.refusal).key("marks").begin_object();
    for (int i = 0; i < PanelControlCount; ++i) {
        const PanelChange& change = marks.changes[static_cast<std::size_t>(i)];
        if (change.mark.empty()) {
            continue;
        }
        // The index into changes is cast back to a PanelControl, so both must keep the same order,
        // or a mark would appear under another control's name.
        json.key(panel_control_name(static_cast<PanelControl>(i)))
            .begin_object()
            .key("mark")
            .value(change.mark.view())
            .key("tone")
            .value(tone_name(mark_tone(change.tendency)))
            .end_object();
    }
    return json.end_object().end_object().text();
}

std::string library_answer(const LibraryView& library) {
    JsonLine json;
    json.begin_object();
    values_array(json, "names", library.list.rows);
    json.key("selected").value(library.list.selected);
    json.key("name").value(library.name_field);
    json.key("with_commander").value(library.with_commander);
    json.key("hull").value(library.hull_line);
    json.key("race").value(library.race_line);
    json.key("commander").value(library.commander_line);
    json.key("counter").value(library.counter);
    return json.end_object().text();
}

// Reads only the view it is given, never the session, which lets cargo_drag pass a view for a
// thumb position that has not been loaded.
std::string sliders_answer(const SliderView& sliders) {
    JsonLine json;
    return json.begin_object()
        .key("cargo")
        .value(sliders.cargo_position)
        .key("cargo_max")
        .value(sliders.cargo_max)
        .key("cargo_step")
        .value(CargoStep)
        .key("cargo_page")
        .value(CargoPage)
        .key("cargo_loaded")
        .value(sliders.cargo_loaded)
        .key("space_left")
        .value(sliders.space_left)
        .key("speed")
        .value(sliders.speed_setting)
        .key("speed_max")
        .value(MaxSpeedSetting)
        .key("speed_step")
        .value(SpeedSettingStep)
        .key("economy")
        .value(sliders.economy_setting)
        .key("economy_max")
        .value(MaxEconomySetting)
        .key("economy_step")
        .value(EconomySettingStep)
        .end_object()
        .text();
}

std::string compartments_answer(const Session& session) {
    JsonLine json;
    json.begin_object().key("compartments").begin_array();
    for (CompartmentKind compartment = 1; compartment <= CompartmentCount; ++compartment) {
        // The counters of free places are consecutive controls: compartment 1 uses StaticText22
        // itself, compartment 3 the one two places later. A control inserted into that run would
        // put a wrong text under "free".
        const auto counter = static_cast<PanelControl>(
            static_cast<int>(PanelControl::StaticText22) + compartment - 1);
        json.begin_object()
            .key("compartment")
            .value(compartment)
            .key("list")
            .value(compartment_list_name(compartment))
            .key("caption")
            .value(compartment_caption(compartment))
            .key("free")
            .value(session.panel[counter].view());
        // Compartments count from 1 and the lists from 0, so compartment 4 reads lists[3]. The
        // object is still open here and is closed only after its rows.
        values_array(json, "rows", session.lists[static_cast<std::size_t>(compartment - 1)].rows);
        json.end_object();
    }
    return json.end_array().end_object().text();
}

namespace {

// {"KEY": TEXT, "caption": CAPTION}
std::string with_caption(std::string_view key, std::string_view text, std::string_view caption) {
    JsonLine json;
    return json.begin_object()
        .key(key)
        .value(text)
        .key("caption")
        .value(caption)
        .end_object()
        .text();
}

} // namespace

// Shares its form with message_answer; only the first key tells a reader whether a reply is wanted
// or a box was shown.
std::string question_answer(std::string_view question, std::string_view caption) {
    return with_caption("question", question, caption);
}

std::string message_answer(std::string_view message, std::string_view caption) {
    return with_caption("message", message, caption);
}

// Region names and keys both come from the table, so a text added there appears here without a
// change. A key must be unique within its region, or the object would hold it twice.
std::string texts_answer() {
    JsonLine json;
    json.begin_object();
    for (const WindowRegionTexts& region : window_texts()) {
        json.key(region.region).begin_object();
        for (const WindowText& text : region.texts) {
            json.key(text.key).value(text.text);
        }
        json.end_object();
    }
    return json.end_object().text();
}

} // namespace kvz::cli
