#pragma once
// The comparison's and the auto-fitter's views as the window shows them, for a front end that
// draws them without holding their rules: `compare-view`, `autofit-form`, `autofit-view` and
// `apply`, given the command's words after its name.

#include "cli/interpreter.h"

#include <string>
#include <string_view>
#include <vector>

namespace kvz::cli {

// compare-view MODE A B: the comparison window for its two picks (0 the design being edited, N the
// project at row N - 1): its rows, parts, swap lists and both curves for the travel mode.
// Changes nothing.
std::string compare_view_command(Session& session, const ScriptDialogs& dialogs,
                                 const std::vector<std::string_view>& words, bool& malformed);
// autofit-form: the quantities and the kinds the auto-fitter's request is made of.
std::string autofit_form_command(const Model& model);
// autofit-view CARGO ID LEVEL [ID LEVEL]...: a found design against the design being edited.
std::string autofit_view_command(const Session& session, const std::vector<std::string_view>& words,
                                 bool& malformed);
// apply ID LEVEL [ID LEVEL]...: the design replaces the current one, "Применить" of the dialog.
std::string apply_command(Session& session, const std::vector<std::string_view>& words,
                          bool& malformed);

} // namespace kvz::cli
