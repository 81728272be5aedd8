/*
 * Carries changes to the ship from the window into the model and keeps what is shown in step with
 * it. A selection handler works out one new value and hands it to a common reselect, which checks
 * the whole selection, asks before fitted compartments are emptied, selects the hull, clears the
 * lists and redraws. An add passes a check that changes nothing, then appends a row and fits the
 * component under that row's index. A removal goes to the model first and touches the list only on
 * success. The row index ties each list to the model, so both must change together.
 */
#include "flows/editing.h"

#include "flows/browser.h"
#include "flows/component_tree.h"
#include "flows/history.h"
#include "flows/redraw.h"
#include "flows/session.h"
#include "model/catalogue.h"
#include "model/removal.h"

#include <string>

namespace kvz {

namespace {

constexpr const char* ReselectQuestion =
    "Это приведёт к очистке содержимого всех отсеков корабля.\n Продолжить?";

// Clears only what the window shows; the callers run select_hull on the model first.
void empty_lists(Session& session) {
    for (ListView& list : session.lists) {
        list.rows.clear();
        list.selected = -1;
    }
}

} // namespace

const char* fit_refusal_message(FitCheck check) {
    switch (check) {
    case FitCheck::FitNoCapacity:
        return "Причина:\n- нехватает грузоподъёмности. ";
    case FitCheck::FitLevelGap:
        return "Причина:\n- разница уровней, между корпусом и комплектующими \n"
               " не должна превышать 6 ";
    case FitCheck::FitNoSlot:
        return "Причина:\n- нет свободных мест в проекте ";
    case FitCheck::FitSailMounted:
        return "Причина:\n- парус уже монтирован ";
    case FitCheck::FitOk:
        break;
    }
    return "";
}

// The text depends on the compartment alone, because remove_component reports a plain failure
// without a reason.
const char* removal_refusal_message(CompartmentKind compartment) {
    return compartment == NodeCompartment
               ? "Не удалось удалить модуль, возможно это связано с удалением ПРМ1.\n"
                 "Необходимо высвободить 3000 грузоподъёмности"
               : "Не удалось удалить!";
}

const char* unknown_fit_message(const Catalogue& catalogue, int id, int level) {
    if (id >= 80 || !kind_exists(catalogue, id)) {
        return TextChooseKind.data();
    }
    // The lookup gets its own copy of the level, and a row counts only while found still equals
    // level, so a row of another level is refused rather than fitted in its place.
    int found = level;
    ComponentLevelRow stats;
    if (!find_level_row(catalogue, id, found, true, stats) || found != level) {
        return TextNoSuchLevel.data();
    }
    return nullptr;
}

// The tests stop at the first fault, so a bad race hides a bad hull. The КБ level may equal
// MaxKbLevel, while race must stay below RaceCount.
SelectionFault selection_fault(const Catalogue& catalogue, int race, int kb_level, int hull_class,
                               int hull_level) {
    if (race < 0 || race >= RaceCount) {
        return SelectionFault::Race;
    }
    if (kb_level < 0 || kb_level > MaxKbLevel) {
        return SelectionFault::KbLevel;
    }
    if (find_hull_class(catalogue, hull_class) == nullptr) {
        return SelectionFault::HullClass;
    }
    if (find_hull_level(catalogue, hull_class, hull_level) == nullptr) {
        return SelectionFault::HullLevel;
    }
    return SelectionFault::None;
}

namespace {

enum class Reselect { Race, KbLevel, HullClass, HullLevel };

// The common flow of the selection handlers: asks before it empties fitted compartments,
// then selects the hull with value in place of what changed. False when the user declined, or
// when the selection with value is one the game lacks (nothing is asked then).
bool ReselectShip(Session& session, Reselect what, int value) {
    SelectionView& shown = session.selection;
    int race = shown.race;
    int kb_level = shown.kb_level;
    int hull_class = shown.hull_class;
    int hull_level = shown.hull_level;
    switch (what) {
    case Reselect::Race:
        race = value;
        break;
    case Reselect::KbLevel:
        kb_level = value;
        break;
    // A new class starts at level 1, since the level shown belongs to the old class and may not
    // exist in the new one.
    case Reselect::HullClass:
        hull_class = value;
        hull_level = 1;
        break;
    case Reselect::HullLevel:
        hull_level = value;
        break;
    }
    // Checks the proposed values, not the shown ones. A lacking selection short-circuits the
    // condition below, so the question appears only for a change that could be carried out.
    const bool lacking = selection_fault(session.model.catalogue, race, kb_level, hull_class,
                                         hull_level) != SelectionFault::None;
    if (lacking || (fitted_row_count(session) > 0 &&
                    !session.dialogs.confirm(ReselectQuestion, CaptionAttention))) {
        ShipState snapshot{};
        take_snapshot(session.model, snapshot);
        // The combo box handlers have already written the new race or class into the view, so it
        // is put back from the model. The two levels were never written and need no restoring.
        if (what == Reselect::Race) {
            shown.race = static_cast<int>(snapshot.race);
        } else if (what == Reselect::HullClass) {
            shown.hull_class = snapshot.hull_class;
        }
        return false;
    }

    select_hull(session.model, static_cast<Race>(race), kb_level, hull_class, hull_level);

    shown.race = race;
    shown.kb_level = kb_level;
    shown.hull_class = hull_class;
    shown.hull_level = hull_level;
    // The top level depends on the class alone. The snapshot has to follow select_hull, or it
    // would still give the old class's maximum.
    if (what == Reselect::HullClass) {
        ShipState snapshot{};
        take_snapshot(session.model, snapshot);
        session.maxHullLevel = snapshot.hull_max_level;
    }
    if (what == Reselect::Race || what == Reselect::HullClass) {
        shown.picture = find_hull_picture(session.model.catalogue, race, hull_class);
    }
    empty_lists(session);
    ShouInfoPro(session, false);
    return true;
}

} // namespace

// Compares with the model's race rather than the shown one, which is overwritten first. Picking
// the same race again therefore asks nothing and empties nothing.
void ComboBox1Change(Session& session, int race) {
    ShipState snapshot{};
    take_snapshot(session.model, snapshot);
    session.selection.race = race;
    if (race != static_cast<int>(snapshot.race)) {
        ReselectShip(session, Reselect::Race, race);
    }
}

// At either end of 0..MaxKbLevel next stays equal to level, so a press there does not reselect and
// the fitted components stay.
void UpDown2MouseDown(Session& session, ArrowPress press) {
    const int level = session.selection.kb_level;
    int next = level;
    if (press == ArrowPress::Upper && level < MaxKbLevel) {
        next = level + 1;
    } else if (press == ArrowPress::Lower && level > 0) {
        next = level - 1;
    }
    if (next != level) {
        ReselectShip(session, Reselect::KbLevel, next);
    }
}

void Button6Click(Session& session) {
    if (session.selection.kb_level != MaxKbLevel) {
        ReselectShip(session, Reselect::KbLevel, MaxKbLevel);
    }
}

void ComboBox2Change(Session& session, int hull_class) {
    ShipState snapshot{};
    take_snapshot(session.model, snapshot);
    session.selection.hull_class = hull_class;
    if (hull_class != snapshot.hull_class) {
        ReselectShip(session, Reselect::HullClass, hull_class);
    }
}

// Works like the КБ arrows, but within 1..maxHullLevel, a limit ReselectShip refreshes when the
// class changes.
void UpDown3MouseDown(Session& session, ArrowPress press) {
    const int level = session.selection.hull_level;
    int next = level;
    if (press == ArrowPress::Upper && level < session.maxHullLevel) {
        next = level + 1;
    } else if (press == ArrowPress::Lower && level > 1) {
        next = level - 1;
    }
    if (next != level) {
        ReselectShip(session, Reselect::HullLevel, next);
    }
}

void Button5Click(Session& session) {
    if (session.selection.hull_level != session.maxHullLevel) {
        ReselectShip(session, Reselect::HullLevel, session.maxHullLevel);
    }
}

// Leaves session.selection alone and passes true to the redraw, whereas ReselectShip updates those
// fields itself and passes false.
void select_ship(Session& session, int race, int kb_level, int hull_class, int hull_level) {
    select_hull(session.model, static_cast<Race>(race), kb_level, hull_class, hull_level);
    empty_lists(session);
    ShouInfoPro(session, true);
}

AddCheck check_add(const Model& model, int id, int level) {
    if (const char* unknown = unknown_fit_message(model.catalogue, id, level)) {
        // Compares addresses, not text: unknown_fit_message must return TextChooseKind's own
        // pointer, or a missing kind would be reported as NoLevel.
        const bool no_kind = unknown == TextChooseKind.data();
        return {no_kind ? AddCheck::Refusal::NoKind : AddCheck::Refusal::NoLevel, FitCheck::FitOk,
                unknown, CaptionError};
    }
    const FitCheck check = check_fit(model, id, level);
    if (check != FitCheck::FitOk) {
        return {AddCheck::Refusal::Rules, check, fit_refusal_message(check), CaptionCannotAdd};
    }
    return {};
}

std::string fitted_row_text(int id, int level) {
    return std::string(tree_caption(id)) + " (ур." + std::to_string(level) + ")";
}

std::string add_step_label(const Session& session) {
    int level = 0;
    CheckLevelText(session.browser.level_text.view(), level);
    return step_label("добавление", fitted_row_text(session.browser.node, level));
}

AddResult add_component(Session& session, int id, int level) {
    const AddCheck check = check_add(session.model, id, level);
    if (check.refusal != AddCheck::Refusal::None) {
        session.dialogs.message(check.message, check.caption);
        // checked is true only when the fitting rules refused; a missing kind or level gives
        // false, with fit left at FitOk.
        return {check.refusal == AddCheck::Refusal::Rules, check.fit};
    }
    // Compartments count from 1 and lists from 0. The row is appended first, so its index is size
    // - 1: with three rows already there, the new component is fitted as row 3.
    ListView& list = session.lists[compartment_of(id) - 1];
    list.rows.push_back(fitted_row_text(id, level));
    fit_component(session.model, id, level, static_cast<int>(list.rows.size()) - 1);
    ShouInfoPro(session, false);
    return {true, FitCheck::FitOk};
}

bool ListBoxDblClick(Session& session, CompartmentKind compartment) {
    ListView& list = session.lists[compartment - 1];
    const int row = list.selected;
    if (!remove_component(session.model, compartment, row)) {
        session.dialogs.message(removal_refusal_message(compartment), CaptionFailed);
        return false;
    }
    // The model removed the entry at row, so the row exists in the list kept in step with it.
    list.rows.erase(list.rows.begin() + row);
    // Keeping the old index would select the entry that moved up: after removing row 1 of 0, 1, 2,
    // the former row 2 sits at 1, and another double click would aim at it.
    list.selected = -1;
    ShouInfoPro(session, false);
    return true;
}

} // namespace kvz

namespace kvz {

AddResult Button4Click(Session& session) {
    BrowserState& browser = session.browser;
    const int id = browser.node;
    // The kind is tested before the level text, so without a valid kind the typed level is left as
    // it is.
    if (!kind_exists(session.model.catalogue, id)) {
        session.dialogs.message(TextChooseKind, CaptionError);
        return {};
    }
    int level = 0;
    if (!CheckLevelText(browser.level_text.view(), level)) {
        set_level_text(browser, "1");
        session.dialogs.message(TextTypeDigits, CaptionError);
        return {};
    }
    const AddResult result = add_component(session, id, level);
    // Both tests are needed: a refusal for a missing level also carries FitOk, and only checked
    // tells it from a success. A refused level is thus never remembered.
    if (result.checked && result.fit == FitCheck::FitOk) {
        RememberLevel(browser.memo, id, level);
        browser.steps_enabled = true;
        ComponentLevelRow stats;
        int found = level;
        if (find_level_row(session.model.catalogue, id, found, true, stats)) {
            ShowComponentStats(browser, stats);
        }
    }
    return result;
}

} // namespace kvz
