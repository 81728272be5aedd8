#pragma once
// Applying a design the auto-fitter found: the current design is replaced in one action, so
// that the window can undo it as one step.

#include "flows/session.h"
#include "model/fit_goal.h"

#include <vector>

namespace kvz {

// Empties the selected hull and fits the parts in their order, each as "Добавить в проект "
// fits it, then redraws the ship. False, with the parts before the refused one fitted, when the
// rules refuse one (a design found for another hull).
bool apply_design(Session& session, const std::vector<FitPart>& parts);

} // namespace kvz
