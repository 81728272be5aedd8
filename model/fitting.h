#pragma once

// Fitting one component into the current ship, in two calls: check_fit applies the game's rules
// in a fixed order and names the first that refuses; fit_component, called after FitOk, records
// the component in the first free entry of its compartment, adds its contribution to the totals
// and recomputes the combat speeds and the static performance.
//
// Rules, tried in this order for engines, weapons and armour: at most 6 levels between the
// component and the hull; at least 1 unit of carrying capacity left free afterwards; a free
// place in the compartment; one sail at most. Extra nodes of any level fit any hull, and the
// level-1 loading module needs no capacity since it adds 3000.

#include "model/ship.h"

#include <cstdint>

namespace kvz {

enum class FitCheck : std::int32_t {
    FitOk = 0,
    FitNoCapacity = 1,
    FitLevelGap = 2,
    FitNoSlot = 3,
    FitSailMounted = 4,
};

// Engines, weapons and armour stand at most this many levels from the hull's.
inline constexpr std::int64_t MaxLevelGap = 6;

// The compartment's places on the ship's hull; none when the hull class is unknown.
std::int32_t hull_places(const Catalogue& catalogue, const ShipState& ship,
                         CompartmentKind compartment);

// "FitOk", "FitNoCapacity", ...; "FitUnknown" for a value outside the five.
const char* fit_check_name(FitCheck check);

// Ids outside the four compartments (ammunition included) pass: fit_component refuses them.
FitCheck check_fit(const Catalogue& catalogue, const ShipState& ship, const FittedList& fitted,
                   int kind_id, int level);
FitCheck check_fit(const Model& model, int kind_id, int level);
FitCheck check_fit(const ShipModel& model, int kind_id, int level);

// Records (kind_id, level, list_row) and adds the component's contribution. False, with nothing
// changed, for an id outside the four compartments, a level the catalogue lacks or a full
// compartment. A second sail must have been refused by check_fit.
bool fit_component(ShipModel model, int kind_id, int level, int list_row);

// Mounts a sail of the given level and boosts the jet and ion engines already fitted, in list
// order, as many as the level allows.
void mount_sail(ShipModel model, int level);

// The contribution of a jet or ion engine fitted while a sail is mounted: boosted while the sail
// has boosts left (true), plain otherwise (false).
bool boost_new_engine(ShipModel model, int kind_id, int level, int list_row);

} // namespace kvz
