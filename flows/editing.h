#pragma once
// Changing the ship from the window: the six handlers of the selection column, the add button
// of the component browser and the double click that removes a fitted component. Each turns
// into one operation of the model, keeps the compartment lists in step with it, and redraws.

#include "flows/arrow_press.h"
#include "model/fitting.h"
#include "model/ship.h"

#include <optional>
#include <string>
#include <string_view>

namespace kvz {

struct Catalogue;
struct Model;
struct Session;

// The message under "Добавить невозможно." when the rules refuse a fit; empty for FitOk.
const char* fit_refusal_message(FitCheck check);
// The message under "Ошибка." when the row of compartment 1..4 could not be removed.
const char* removal_refusal_message(CompartmentKind compartment);
// The message under "Ошибка!" when id is no component kind or level is none of its levels;
// null when both exist.
const char* unknown_fit_message(const Catalogue& catalogue, int id, int level);

// The first part of a whole selection that the game lacks, in this order; None when the race,
// the КБ level, the hull class and its level all exist.
enum class SelectionFault { None, Race, KbLevel, HullClass, HullLevel };
SelectionFault selection_fault(const Catalogue& catalogue, int race, int kb_level, int hull_class,
                               int hull_level);

// The race combo box now shows race; a declined question puts the old race back.
void ComboBox1Change(Session& session, int race);
void UpDown2MouseDown(Session& session, ArrowPress press);
void Button6Click(Session& session);
void ComboBox2Change(Session& session, int hull_class);
void UpDown3MouseDown(Session& session, ArrowPress press);
void Button5Click(Session& session);

// Selects a whole new ship at once without asking (the command line's "hull"). The caller
// has checked the values with selection_fault.
void select_ship(Session& session, int race, int kb_level, int hull_class, int hull_level);

// What became of an add: refused before the rules were asked (the message was shown), or the
// rules' answer (FitOk: fitted).
struct AddResult {
    bool checked = false;
    FitCheck fit = FitCheck::FitOk;
};

// The add button's checks in its order, on the ship as it stands, changing nothing: a kind that
// can be fitted, a level that exists exactly, then the fitting rules. For a refusal, message and
// caption are what the button shows.
struct AddCheck {
    enum class Refusal { None, NoKind, NoLevel, Rules };
    Refusal refusal = Refusal::None;
    FitCheck fit = FitCheck::FitOk;
    std::string_view message;
    std::string_view caption;
};
AddCheck check_add(const Model& model, int id, int level);

// A compartment list's row for a component: the tree's caption and " (ур.N)".
std::string fitted_row_text(int id, int level);

// The add button's undo step: "добавление" and the row it puts in its compartment's list.
std::string add_step_label(const Session& session);

// "Добавить в проект " for the selected tree node and the level typed into the browser.
AddResult Button4Click(Session& session);

// Fits component id at exactly level when it exists and the rules allow it, appending its row
// to its compartment's list; the messages are the add button's.
AddResult add_component(Session& session, int id, int level);

// Double click on the list of compartment 1..4: removes its selected row.
bool ListBoxDblClick(Session& session, CompartmentKind compartment);

} // namespace kvz
