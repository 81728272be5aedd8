#pragma once
// Two designs side by side. A design is taken out of the session as the three ship records the
// ship panel would hold for it: the ship being designed as it stands, or a library project as a
// load of it would leave the ship. Taking one works on copies, so comparing changes nothing in
// the session, its model or its library.
//
// With the same hull (race, КБ level, hull class and hull level), turning design A into design
// B means removing what A has beyond B and fitting what B has beyond A: a component counts as
// kept when the other design has one of the same kind and level in the same compartment that
// is not already matched. With different hulls, B is built anew: all of A comes off and all of
// B goes on.

#include "model/fit_part.h"
#include "model/ship.h"

#include <array>
#include <string>
#include <vector>

namespace kvz {

struct Catalogue;
struct Model;
struct Session;

// The design being edited, as opposed to a library project's row.
inline constexpr int CurrentDesign = -1;

inline constexpr const char* NoProjectToCompareMessage = "Выберите проект для сравнения";

struct Design {
    ShipState ship;
    SailState sail;
    FittedList fitted;
};

Design current_design(const Model& model);
// Puts the design's records into model's ship records.
void put_design(Model& model, const Design& design);

struct Comparison {
    Design a;
    Design b;
    bool same_hull = false;
    // Compartment by compartment (engines, weapons, armour, extra nodes), each in list order.
    std::vector<FitPart> to_remove;
    std::vector<FitPart> to_fit;
    // By fitted entry: a used entry without a counterpart in the other design.
    std::array<bool, FittedEntryCount> only_a{};
    std::array<bool, FittedEntryCount> only_b{};
};

Comparison compare_designs(const Design& a, const Design& b);

// Takes both designs and compares them; false when either could not be taken.
bool compare(Session& session, int choice_a, int choice_b, Comparison& out);

// "Реактивный двигатель (ур.1)", the library's names for a fitted component; "?" for a kind the
// catalogue does not have.
std::string part_text(const Catalogue& catalogue, FitPart part);

} // namespace kvz
