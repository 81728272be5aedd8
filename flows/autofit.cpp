#include "flows/autofit.h"

#include "flows/editing.h"

namespace kvz {

bool apply_design(Session& session, const std::vector<FitPart>& parts) {
    const ShipState& ship = session.model.ship;
    select_ship(session, static_cast<int>(ship.race), ship.kb_level, ship.hull_class,
                ship.hull_level);
    for (const FitPart& part : parts) {
        const AddResult added = add_component(session, part.kind_id, part.level);
        if (!added.checked || added.fit != FitCheck::FitOk) {
            return false;
        }
    }
    return true;
}

} // namespace kvz
