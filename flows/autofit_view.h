#pragma once
// What the auto-fitter shows of a design it found: its parts, a part fitted several times as one
// line with its count, and the twelve quantities of the search beside their difference from the
// design being edited, judged for the player. Both designs are taken at the request's cargo with
// both commander's settings 0, as the search takes them. The window's dialog and the command
// line's `autofit-view` share it.

#include "flows/compare_view.h"
#include "model/fit_goal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvz {

struct Catalogue;
struct Model;

// "Атака", "Скорость межзвёздная", ...: the quantities as the auto-fitter's form names them.
const char* quantity_caption(Quantity q);

// "Реактивный двигатель (ур.1)", or "Реактивный двигатель (ур.1) ×3" for a part fitted three
// times; lines in the order each part first comes. "пустой корпус" alone for no parts.
std::vector<std::string> grouped_part_lines(const Catalogue& catalogue,
                                            const std::vector<FitPart>& parts);

struct AutofitRow {
    Quantity quantity;
    std::string found;      // as the main window writes numbers
    std::string difference; // found - current with its sign; empty when they agree
    Verdict verdict = Verdict::Same;
};

struct AutofitView {
    bool fitted = false; // false when the rules refuse a part on this hull: nothing else is set
    std::vector<std::string> parts;
    std::vector<AutofitRow> rows; // one per quantity, in the order of Quantity
};

// model's selected hull is the one the parts are fitted on; model is only read.
AutofitView autofit_view(const Model& model, const std::vector<FitPart>& parts, std::int32_t cargo,
                         char decimal_point);

} // namespace kvz
