/*
 * Turns a model, a session or a flow's outcome into JSON text. An answer builds its own JsonLine,
 * opens the outer object, writes the members in a fixed order, closes the object and returns the
 * text, so nothing is shared between calls. Nested ship and panel objects come from two local
 * helpers that write into the caller's JsonLine right after the caller has written their key.
 * Values are taken as they stand: nothing here recalculates a ship, so the caller must have done
 * that first.
 */
#include "cli/answers.h"

#include "model/fitting.h"

namespace kvz::cli {
namespace {

// The "ship" object of the state and comparison answers.
void write_ship(JsonLine& json, const ShipState& s) {
    // Opens and closes its own object only; the key before it and the object around it belong to
    // the caller, which lets a comparison write two ships into one answer.
    json.begin_object();
    // The selection.
    json.key("race").value(static_cast<int>(s.race));
    json.key("kb_level").value(s.kb_level);
    json.key("hull_class").value(s.hull_class).key("hull_level").value(s.hull_level);
    json.key("hull_max_level").value(s.hull_max_level);
    // The static values, then the places left.
    json.key("mass").value(s.mass).key("free_capacity").value(s.free_capacity);
    json.key("attack").value(s.attack).key("survivability").value(s.survivability);
    values_array(json, "power", s.power);
    values_array(json, "helium_use", s.helium_use);
    values_array(json, "free_slots", s.free_slots);
    json.key("cabins").value(s.cabins);
    // The cargo and the combat speeds.
    json.key("cargo_space_left").value(s.cargo_space_left).key("cargo_load").value(s.cargo_load);
    json.key("combat_speed_empty").value(s.combat_speed_empty);
    json.key("combat_speed_full").value(s.combat_speed_full);
    json.key("combat_speed").value(s.combat_speed);
    // Speed and Helium-3 use per travel mode: with an empty hold, a full one, and the cargo
    // loaded under the commander's settings.
    values_array(json, "speed_empty", s.speed_empty);
    values_array(json, "fuel_empty", s.fuel_empty);
    values_array(json, "speed_full", s.speed_full);
    values_array(json, "fuel_full", s.fuel_full);
    values_array(json, "speed_dynamic", s.speed_dynamic);
    values_array(json, "fuel_dynamic", s.fuel_dynamic);
    // The commander's settings.
    json.key("speed_percent").value(s.speed_percent);
    json.key("economy_percent").value(s.economy_percent);
    json.end_object();
}

// The control names of the panel texts become the keys. Only the panel's own object is closed
// here; the JsonLine is handed back so that a caller with an outer object can chain its closing
// call.
JsonLine& panel_object(JsonLine& json, const PanelTexts& panel) {
    json.begin_object();
    for_each_text(panel, [&](std::string_view control, std::string_view text) {
        json.key(control).value(text);
    });
    return json.end_object();
}

} // namespace

std::string ok_answer() {
    return member_answer("ok", true);
}

std::string state_answer(const Model& model) {
    JsonLine json;
    // The key is left without a value on purpose: write_ship supplies it as its object.
    json.begin_object().key("ship");
    write_ship(json, model.ship);

    json.key("sail").begin_object();
    json.key("sail_level").value(model.sail.sail_level);
    json.key("boosts_left").value(model.sail.boosts_left);
    values_array(json, "boosted_rows", model.sail.boosted_rows);
    json.end_object();

    json.key("fitted").begin_array();
    // No entry is skipped, unused ones included, so a position in this array equals the index in
    // model.fitted.entries.
    for (const FittedComponent& entry : model.fitted.entries) {
        json.begin_array()
            .value(entry.kind_id)
            .value(entry.level)
            .value(entry.list_row)
            .end_array();
    }
    // Closes the array and then the outer object opened before the ship.
    json.end_array().end_object();
    return json.text();
}

std::string panel_answer(const PanelTexts& panel) {
    JsonLine json;
    return panel_object(json, panel).text();
}

std::string lists_answer(const Session& session) {
    JsonLine json;
    json.begin_object();
    // Compartments count from 1 but session.lists from 0, hence the subtraction: compartment 1
    // reads lists[0].
    for (CompartmentKind compartment = 1; compartment <= CompartmentCount; ++compartment) {
        values_array(json, compartment_list_name(compartment),
                     session.lists[static_cast<std::size_t>(compartment - 1)].rows);
    }
    json.end_object();
    return json.text();
}

std::string projects_answer(const Session& session) {
    JsonLine json;
    // The count is taken from the same rows as the names, so the two agree.
    json.begin_object().key("count").value(static_cast<int>(session.library.list.rows.size()));
    values_array(json, "names", session.library.list.rows);
    return json.end_object().text();
}

std::string library_count_answer(const Session& session, std::string_view notice) {
    JsonLine json;
    json.begin_object().key("count").value(static_cast<int>(session.library.list.rows.size()));
    // The warning key is absent, not empty, when there is no notice; a reader tests for the key.
    if (!notice.empty()) {
        json.key("warning").value(notice);
    }
    return json.end_object().text();
}

std::string load_answer(const LoadOutcome& outcome, std::string_view error) {
    JsonLine json;
    json.begin_object().key("loaded").value(outcome.loaded);
    // The settings and the error exclude each other: on success the error argument is ignored, on
    // failure speed and economy are left out.
    if (outcome.loaded) {
        json.key("speed").value(outcome.speed).key("economy").value(outcome.economy);
    } else {
        json.key("error").value(error);
    }
    return json.end_object().text();
}

std::string description_answer(const ProjectDescription& description) {
    JsonLine json;
    json.begin_object()
        .key("name")
        .value(description.name.view())
        .key("hull")
        .value(description.hull_text.view())
        .key("race")
        .value(description.race_text.view())
        .key("commander")
        .value(description.commander_text.view())
        .end_object();
    return json.text();
}

std::string paste_answer(const PasteOutcome& outcome) {
    JsonLine json;
    // The name is written whether or not the paste succeeded, so a reader must look at "pasted"
    // first.
    json.begin_object().key("pasted").value(outcome.pasted).key("name").value(outcome.name);
    return json.end_object().text();
}

std::string fit_preview_answer(const Preview& preview) {
    JsonLine json;
    json.begin_object().key("fit").value(fit_check_name(preview.fit)).key("panel");
    // The helper ends the panel object, and the end_object here ends the answer around it.
    return panel_object(json, preview.panel).end_object().text();
}

std::string removal_preview_answer(const Preview& preview) {
    JsonLine json;
    json.begin_object().key("removed").value(preview.removed).key("panel");
    return panel_object(json, preview.panel).end_object().text();
}

std::string comparison_answer(const Comparison& comparison) {
    JsonLine json;
    json.begin_object().key("a");
    write_ship(json, comparison.a.ship);
    json.key("b");
    write_ship(json, comparison.b.ship);
    // Both part lists follow whatever this flag says, so the answer has the same keys for equal
    // and different hulls.
    json.key("same_hull").value(comparison.same_hull);
    parts_array(json, "to_remove", comparison.to_remove);
    parts_array(json, "to_fit", comparison.to_fit);
    return json.end_object().text();
}

std::string curve_answer(const CargoCurve& curve) {
    JsonLine json;
    json.begin_object();
    // The curve goes out by column, not as a list of points: one array per quantity.
    values_array(json, "cargo", curve.cargo);
    values_array(json, "speed", curve.speed);
    values_array(json, "fuel", curve.fuel);
    values_array(json, "combat", curve.combat);
    return json.end_object().text();
}

} // namespace kvz::cli
