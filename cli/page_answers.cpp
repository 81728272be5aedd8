#include "cli/page_answers.h"

#include "cli/json.h"
#include "flows/component_tree.h"
#include "flows/editing.h"
#include "flows/step_labels.h"
#include "model/ship.h"

namespace kvz::cli {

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
            const std::string_view reason = blocked_reason(blocked[static_cast<std::size_t>(node.id)]);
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
    json.key("picture").value(shown.picture != nullptr ? shown.picture : "");
    json.key("question").value(reselect_question(session));
    return json.end_object().text();
}

std::string browser_answer(const BrowserState& browser, std::string_view message) {
    JsonLine json;
    json.begin_object();
    json.key("node").value(browser.node);
    json.key("level_entry").value(browser.level_text.view());
    json.key("level").value(browser.shown_level.view());
    json.key("rows").begin_array();
    for (const InfoRow& row : browser.rows) {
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

std::string picture_answer(const char* picture) {
    JsonLine json;
    return json.begin_object()
        .key("picture")
        .value(picture != nullptr ? picture : "")
        .end_object()
        .text();
}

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

} // namespace kvz::cli
