/*
 * Puts a session into its start state and answers small lookups about the four compartments.
 * start_session clears the views first, then selects a hull and only then draws, because the
 * redraw reads both the sliders and the model. The constructor keeps references, so the model and
 * the dialogs must outlive the session.
 */
#include "flows/session.h"

#include "flows/history.h"
#include "flows/redraw.h"
#include "flows/window_texts.h"
#include "model/catalogue.h"

namespace kvz {

Session::Session(Model& model_, Dialogs& dialogs_, char decimal_point_)
    : model(model_), dialogs(dialogs_), decimal_point(decimal_point_) {}

const char* compartment_list_name(CompartmentKind compartment) {
    // The list box numbers do not follow the compartment numbers (2 gives ListBox3, 4 gives
    // ListBox2), so the name cannot be computed from the compartment.
    switch (compartment) {
    case 1:
        return "ListBox1";
    case 2:
        return "ListBox3";
    case 3:
        return "ListBox4";
    case 4:
        return "ListBox2";
    default:
        return "";
    }
}

const char* compartment_caption(CompartmentKind compartment) {
    switch (compartment) {
    case EngineCompartment:
        return compartment_text::EngineCaption;
    case WeaponCompartment:
        return compartment_text::WeaponCaption;
    case ArmourCompartment:
        return compartment_text::ArmourCaption;
    case NodeCompartment:
        return compartment_text::NodeCaption;
    default:
        return "";
    }
}

void start_session(Session& session) {
    session.browser = BrowserState{};
    init_catalogue(session.model);

    session.selection = SelectionView{};
    for (ListView& list : session.lists) {
        list = ListView{};
    }
    // Must come before the redraw below: from position 0 and range 0, a free capacity of 40 gives
    // min(0, 40) = 0, so the ship starts without cargo.
    session.sliders = SliderView{};
    session.library = LibraryView{};
    DefaultLibrary& file = session.default_library;
    file.lock.release();
    file.backup_at_exit = false;
    file.stamp = FileStamp{};
    file.read_only = false;
    file.folder.clear();
    file.keep_recovery = false;
    file.changed = false;

    select_hull(session.model, Race::Humanoids, 0, 0, 1);
    ShipState snapshot{};
    take_snapshot(session.model, snapshot);
    // A redraw that is not full leaves maxHullLevel and the picture alone, so both are set here.
    session.maxHullLevel = snapshot.hull_max_level;
    session.selection.picture = find_hull_picture(session.model.catalogue, 0, 0);
    ShouInfoPro(session, false);
    reset_history(session);
}

int fitted_row_count(const Session& session) {
    int count = 0;
    for (const ListView& list : session.lists) {
        count += static_cast<int>(list.rows.size());
    }
    return count;
}

} // namespace kvz
