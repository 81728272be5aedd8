#pragma once
// Applying a design the auto-fitter found: the current design is replaced in one action, so
// that the window can undo it as one step. And what the "Автоподбор" dialog remembers between
// runs, kept as the words of the command line, so that what comes back passes the same checks
// as a typed request.

#include "flows/session.h"
#include "model/fit_goal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvz {

// Empties the selected hull and fits the parts in their order, each as "Добавить в проект "
// fits it, then redraws the ship. False, with the parts before the refused one fitted, when the
// rules refuse one (a design found for another hull).
bool apply_design(Session& session, const std::vector<FitPart>& parts);

// The hull a search is for, as the dialog names it: "Корпус линкора, уровень 6 (Гуманойды, КБ 8)".
std::string searched_hull(const Model& model);

// A found design's parts as the dialog lists them: equal parts (one kind at one level) in one
// row with their number, in the order each first appears.
struct PartRow {
    FitPart part;
    int count = 1;
};
std::vector<PartRow> part_rows(const std::vector<FitPart>& parts);
// "Магнитный Щит (ур.10) ×8"; the number only when there are several.
std::string part_row_text(const PartRow& row);

// The dialog's request as the player left it.
struct AutofitChoices {
    Goal goal{Quantity::Attack, true};
    Goal second{Quantity::SpeedInt, true}; // the other goal of a front
    std::vector<Limit> limits;
    std::int32_t cargo = 0;
    // The kinds the player has not ticked; a kind the catalogue gains later is ticked.
    std::vector<std::int32_t> unused_kinds;
    friend bool operator==(const AutofitChoices&, const AutofitChoices&) = default;
};

// The choices as words: "max attack", "speed.int>=5 attack<=1000", "3000", "13,14".
struct AutofitWords {
    std::string goal;
    std::string second;
    std::string limits;
    std::string cargo;
    std::string unused_kinds;
};

AutofitWords autofit_words(const AutofitChoices& choices);
// Whatever is not understood, or names a kind the catalogue lacks, is left at its default:
// remembered words may come from an older program or a hand-edited file.
AutofitChoices autofit_choices(const Model& model, const AutofitWords& words);

} // namespace kvz
