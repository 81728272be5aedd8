#pragma once

// Removing one fitted component, named by its row in the compartment's list. The contribution
// that fitting added is taken back exactly, and the compartment's remaining entries move up one
// place with their rows renumbered, as the list does when its row is deleted.
//
// The sail's bookkeeping follows the engines by list row: removing the sail returns every engine
// it boosted to its plain contribution first; removing a boosted jet or ion engine passes its
// boost on to the first unboosted one; removing any other engine renumbers the boosted rows.

#include "model/ship.h"

namespace kvz {

// compartment is 1..4. False, with nothing changed, when no fitted entry
// of the compartment has list_row (no selection, an empty list, any row out of range), and for
// the level-1 loading module while less than 3000 capacity is free: its 3000 go with it.
bool remove_component(ShipModel model, CompartmentKind compartment, int list_row);

// Lowers by one every boosted row after the removed engine's row, while any engine is boosted.
void shift_boosted_rows(ShipModel model, int list_row);

} // namespace kvz
