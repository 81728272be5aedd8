#include "cli/page_answers.h"

#include "cli/json.h"
#include "flows/component_tree.h"
#include "flows/editing.h"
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

} // namespace kvz::cli
