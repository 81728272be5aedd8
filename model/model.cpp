/*
 * Resets the ship, fittings, report and project library, then builds the catalogue.
 */
#include "model/model.h"

namespace kvz {

void init_catalogue(Model& model) {
    model.ship = initial_ship_state();
    clear_fittings(model);
    clear_report_lines(model.report);
    clear_library(model);
    build_catalogue(model.catalogue);
}

} // namespace kvz
