#pragma once
// The JSON answers of kvarzon-cli's commands, each written from what a flow returned. Their keys,
// their order and their number forms are a contract other tools read: change none of them.

#include "cli/json.h"
#include "flows/compare.h"
#include "flows/curve.h"
#include "flows/design_code_flow.h"
#include "flows/library_tab.h"
#include "flows/preview.h"
#include "flows/session.h"
#include "model/library.h"
#include "model/model.h"

#include <string>
#include <string_view>

namespace kvz::cli {

// {"ok": true}
std::string ok_answer();

// An object of one member, {"KEY": VALUE}.
template <class Value> std::string member_answer(std::string_view key, const Value& value) {
    JsonLine json;
    return json.begin_object().key(key).value(value).end_object().text();
}

// {"ship": {...}, "sail": {...}, "fitted": [[ID, LEVEL, ROW], ...]}
std::string state_answer(const Model& model);
// The panel's texts, one member per control.
std::string panel_answer(const PanelTexts& panel);
// The four compartment lists' rows, one member per list.
std::string lists_answer(const Session& session);
// {"count": N, "names": [...]}
std::string projects_answer(const Session& session);
// The projects a read left in the library, with the notice of what it left out, if any.
std::string library_count_answer(const Session& session, std::string_view notice);
// {"loaded": true, "speed": S, "economy": E}, or {"loaded": false, "error": ...}.
std::string load_answer(const LoadOutcome& outcome, std::string_view error);
std::string description_answer(const ProjectDescription& description);
std::string paste_answer(const PasteOutcome& outcome);
// {"fit": CHECK, "panel": {...}} for a previewed fit; {"removed": ..., "panel": {...}} for a
// previewed removal.
std::string fit_preview_answer(const Preview& preview);
std::string removal_preview_answer(const Preview& preview);
// Both ships, whether they share a hull, and the parts that turn A into B.
std::string comparison_answer(const Comparison& comparison);
std::string curve_answer(const CargoCurve& curve);

} // namespace kvz::cli
