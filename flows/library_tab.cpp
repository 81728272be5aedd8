/*
 * Carries out the library tab's actions on the session: selecting, adding, replacing, renaming,
 * deleting and loading a project. A handler checks its row or name first, then calls one model
 * operation and brings the list and the texts of the tab into line with it. The same row number
 * addresses list.rows and the model's library, so both must change together. Actions that alter
 * the library finish with library_changed; loading alters the ship instead, so it redraws the
 * panel and the compartment lists.
 */
#include "flows/library_tab.h"

#include "flows/file_commands.h"
#include "flows/redraw.h"
#include "flows/session.h"
#include "model/library.h"
#include "model/performance.h"

#include <string>

namespace kvz {

namespace {

bool has_row(const Session& session, int row) {
    return row >= 0 && row < static_cast<int>(session.library.list.rows.size());
}

// Checks the stored selection again before a handler uses it as an index. With 3 rows, 0 to 2
// pass, and 3 or -1 comes back as -1.
int selected_row(const Session& session) {
    const int row = session.library.list.selected;
    return has_row(session, row) ? row : -1;
}

// Refuses what the library could not store, with the window's own words; the empty name has
// its own message in each handler.
bool name_acceptable(Session& session, const std::string& name) {
    switch (check_project_name(name)) {
    case NameCheck::NameTooLong:
        session.dialogs.message("Название проекта не может быть длиннее 15 символов", CaptionError);
        return false;
    case NameCheck::NameNotCp1251:
        session.dialogs.message("Название проекта может содержать только русские и латинские "
                                "буквы, цифры и знаки",
                                CaptionError);
        return false;
    // An empty name passes here because the callers have already refused it with their own
    // message.
    case NameCheck::NameEmpty:
    case NameCheck::NameOk:
        break;
    }
    return true;
}

// Reads the texts back from the model rather than from the tab, so the name field ends up with the
// name as stored. When the model can't describe the row, the old texts stay.
void show_summary(Session& session, int row) {
    ProjectDescription description;
    if (!describe_project(session.model, row, description)) {
        return;
    }
    LibraryView& tab = session.library;
    tab.name_field = std::string(description.name.view());
    tab.hull_line = std::string(description.hull_text.view());
    tab.race_line = "КБ: " + std::string(description.race_text.view());
    tab.commander_line = "Командир: " + std::string(description.commander_text.view());
}

} // namespace

void reset_summary(Session& session) {
    LibraryView& tab = session.library;
    tab.hull_line = "Корпус:";
    tab.race_line = "КБ:";
    tab.commander_line = "Командир:";
    tab.name_field.clear();
}

void show_project_counter(Session& session) {
    session.library.counter = std::to_string(session.library.list.rows.size()) + " / 50";
}

void ListBox5Click(Session& session, int row) {
    // A row outside the list clears the selection but leaves the name field and summary as they
    // were.
    session.library.list.selected = has_row(session, row) ? row : -1;
    if (session.library.list.selected >= 0) {
        show_summary(session, row);
    }
}

bool BitBtn2Click(Session& session) {
    LibraryView& tab = session.library;
    if (tab.list.rows.size() >= static_cast<std::size_t>(LibraryCapacity)) {
        session.dialogs.message("Можно хранить только 50 проектов", CaptionError);
        return false;
    }
    if (tab.name_field.empty()) {
        session.dialogs.message("Введите название сохраняемого проекта", CaptionError);
        return false;
    }
    if (!name_acceptable(session, tab.name_field)) {
        return false;
    }
    // The new project goes at the end: with 4 rows it gets row 4. The number has to be taken
    // before push_back makes the list longer.
    const int row = static_cast<int>(tab.list.rows.size());
    if (!add_project(session.model, row, tab.name_field, tab.with_commander)) {
        return false;
    }
    // Reached only after the model has accepted the project, so a failed add leaves no row without
    // a project behind it.
    tab.list.rows.push_back(tab.name_field);
    tab.list.selected = row;
    show_summary(session, row);
    show_project_counter(session);
    library_changed(session);
    return true;
}

bool Button7Click(Session& session) {
    const int row = selected_row(session);
    if (row < 0) {
        session.dialogs.message("Выберите проект для замены", CaptionError);
        return false;
    }
    // The row keeps its name in the list; only the project behind it and the summary are renewed,
    // so neither rows nor counter is touched.
    replace_project(session.model, row, session.library.with_commander);
    show_summary(session, row);
    library_changed(session);
    return true;
}

bool BitBtn1Click(Session& session) {
    LibraryView& tab = session.library;
    const int row = selected_row(session);
    if (row < 0) {
        session.dialogs.message("Выберите проект", CaptionError);
        return false;
    }
    if (tab.name_field.empty()) {
        session.dialogs.message("Введите название проекта", CaptionError);
        return false;
    }
    // The order matters: the model is asked to rename only when the name has passed the check, and
    // the row's text changes only when both succeed.
    if (!name_acceptable(session, tab.name_field) ||
        !rename_project(session.model, row, tab.name_field)) {
        return false;
    }
    tab.list.rows[static_cast<std::size_t>(row)] = tab.name_field;
    // Clears the selection but not the summary, so another rename, replacement or removal needs a
    // row to be picked again.
    tab.list.selected = -1;
    library_changed(session);
    return true;
}

bool BitBtn3Click(Session& session) {
    LibraryView& tab = session.library;
    const int row = selected_row(session);
    if (row < 0) {
        session.dialogs.message("Выберите удаляемый проект", CaptionError);
        return false;
    }
    tab.list.rows.erase(tab.list.rows.begin() + row);
    // The local row still holds the number that delete_project needs below, after the selection is
    // gone.
    tab.list.selected = -1;
    reset_summary(session);
    delete_project(session.model, row);
    show_project_counter(session);
    library_changed(session);
    return true;
}

LoadOutcome BitBtn4Click(Session& session) {
    const int row = selected_row(session);
    if (row < 0) {
        session.dialogs.message("Выберите загружаемый проект", CaptionError);
        return {};
    }
    LoadOutcome outcome;
    if (load_project(session.model, row, outcome.speed, outcome.economy) != LoadResult::Loaded) {
        session.dialogs.message("Проект повреждён и не может быть загружен", CaptionError);
        return {};
    }
    outcome.loaded = true;

    SliderView& sliders = session.sliders;
    // Both settings must be present for the bars to take them; 0 counts as a stored value.
    // Otherwise the bars stay where they are and their settings are applied to the loaded ship.
    if (outcome.speed > -1 && outcome.economy > -1) {
        sliders.speed_setting = outcome.speed;
        sliders.economy_setting = outcome.economy;
    } else {
        apply_speed_setting(session.model, sliders.speed_setting);
        apply_economy_setting(session.model, sliders.economy_setting);
    }
    // Has to follow the choice of settings above, because the redraw reads the speed and economy
    // from the bars. The full form also moves the selection column to the loaded hull.
    ShouInfoPro(session, true);

    // Compartments count from 1 and the lists from 0. Each list is rebuilt from the model until
    // fitted_entry_text reports no further entry, and its old selection is dropped, since it
    // pointed into the previous ship.
    for (CompartmentKind compartment = 1; compartment <= CompartmentCount; ++compartment) {
        ListView& list = session.lists[static_cast<std::size_t>(compartment - 1)];
        list.rows.clear();
        list.selected = -1;
        FixedText<128> text;
        for (int entry = 0; fitted_entry_text(session.model, compartment, entry, text); ++entry) {
            list.rows.emplace_back(text.view());
        }
    }
    return outcome;
}

} // namespace kvz
