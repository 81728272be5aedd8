/*
 * Builds the names of undo steps and the two menu items that show them. The names are put together
 * from the session as it stands at the call, so a caller has to ask before the action changes the
 * selection or the name field.
 */
#include "flows/step_labels.h"

#include "flows/editing.h"
#include "flows/session.h"

namespace kvz {
namespace {

// The row a list points at, or "" when it points at none.
std::string_view selected_text(const ListView& list) {
    // Covers both -1 and an index past the last row. The view points into the list's own string,
    // so it must be used before the rows change.
    const bool has = list.selected >= 0 && list.selected < static_cast<int>(list.rows.size());
    return has ? std::string_view(list.rows[static_cast<std::size_t>(list.selected)])
               : std::string_view();
}

// The label is evaluated by the caller even when can is false, and is then ignored. With can true,
// "Отменить" and "груз" give "Отменить: груз".
std::string item_text(std::string_view item, bool can, std::string_view label) {
    std::string text(item);
    if (can) {
        text.append(": ").append(label);
    }
    return text;
}

} // namespace

std::string fit_step_label(int id, int level) {
    return step_label("добавление", fitted_row_text(id, level));
}

std::string removal_step_label(const Session& session, CompartmentKind compartment) {
    // Keeps the index below in range: 1..4 become 0..3, and any other number gets the bare action.
    if (compartment < 1 || compartment > CompartmentCount) {
        return step_label("удаление");
    }
    return step_label("удаление",
                      selected_text(session.lists[static_cast<std::size_t>(compartment - 1)]));
}

std::string save_project_label(const Session& session) {
    return step_label("сохранение проекта", session.library.name_field);
}

std::string project_step_label(const Session& session, std::string_view action) {
    return step_label(action, selected_text(session.library.list));
}

std::string undo_item_text(const History& history) {
    return item_text("Отменить", history.can_undo(), history.undo_label());
}

std::string redo_item_text(const History& history) {
    return item_text("Повторить", history.can_redo(), history.redo_label());
}

} // namespace kvz
