#pragma once

// The model's state: the catalogue and the records of the one ship being designed. The program
// keeps exactly one Model and hands it by reference to every operation; a test makes its own.
//
// Pipeline: init_catalogue builds the tables and empties the records; select_hull picks a bare
// hull; fitting and removing keep the totals and the static performance current; calc_dynamic
// adds the cargo and the commander's settings.

#include "model/catalogue.h"
#include "model/library.h"
#include "model/report.h"
#include "model/ship.h"

namespace kvz {

struct Model {
    Catalogue catalogue;
    ShipState ship;
    FittedList fitted;
    SailState sail;
    ReportLines report;
    ProjectLibrary library;
};

// Builds every catalogue table, puts the ship records in their start state and empties the
// project library. Runs before any other operation of the model.
void init_catalogue(Model& model);

} // namespace kvz
