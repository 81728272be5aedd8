/*
 * Puts a found design on the ship, and gives the auto-fitter's dialog its texts. apply_design goes
 * through the same selection and adding flows as editing by hand, so each part passes the usual
 * checks. autofit_words and autofit_choices are a pair: the first writes the choices as words, the
 * second reads them back with the parsers for goals and conditions. A change to the form of a word
 * therefore has to be made on both sides. Words that cannot be read do not stop the reading: they
 * are skipped or leave the default.
 */
#include "flows/autofit.h"

#include "flows/component_tree.h"
#include "flows/editing.h"
#include "model/portable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace kvz {

// Selects the ship's own race, KB level and hull again before adding, so that the design takes the
// place of the old one. Parts are added in the order given, and the first that is not checked or
// does not fit ends the work with false.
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

std::string searched_hull(const Model& model) {
    const ShipState& ship = model.ship;
    std::string name = "?";
    // The name stays "?" when no class has the ship's id or the class found has no name.
    for (const HullClass& cls : model.catalogue.hull_classes) {
        if (cls.id == ship.hull_class && cls.name != nullptr) {
            name = cls.name;
        }
    }
    // As an unsigned number a negative race would be huge, so the single comparison below covers
    // both ends of RaceNames.
    const auto race = static_cast<std::size_t>(ship.race);
    return name + ", уровень " + std::to_string(ship.hull_level) + " (" +
           (race < RaceNames.size() ? RaceNames[race] : "?") + ", КБ " +
           std::to_string(ship.kb_level) + ")";
}

// Folds equal parts into one row with a count, in order of first appearance. Kind and level must
// both match: (7, 2), (9, 1), (7, 2) gives 7 at level 2 twice, then 9 at level 1 once.
std::vector<PartRow> part_rows(const std::vector<FitPart>& parts) {
    std::vector<PartRow> rows;
    for (const FitPart& part : parts) {
        auto same = std::find_if(rows.begin(), rows.end(), [&](const PartRow& row) {
            return row.part.kind_id == part.kind_id && row.part.level == part.level;
        });
        if (same != rows.end()) {
            ++same->count;
        } else {
            rows.push_back({part, 1});
        }
    }
    return rows;
}

std::string part_row_text(const PartRow& row) {
    const char* caption = tree_caption(row.part.kind_id);
    std::string text = std::string(caption != nullptr ? caption : "?") + " (ур." +
                       std::to_string(row.part.level) + ")";
    // A single part gets no count; three of them end in " ×3".
    if (row.count > 1) {
        text += " ×" + std::to_string(row.count);
    }
    return text;
}

namespace {

// Writes the direction, one blank and the name, the form goal_of splits at its first blank.
std::string goal_words(const Goal& goal) {
    return std::string(goal.maximize ? "max " : "min ") + quantity_name(goal.quantity);
}

Goal goal_of(std::string_view words, Goal fallback) {
    const std::size_t blank = words.find(' ');
    Goal goal;
    std::string error;
    // On a missing blank or a failed parse the whole fallback is returned, so a half-filled goal
    // never gets out.
    if (blank == std::string_view::npos ||
        !parse_goal(words.substr(0, blank), words.substr(blank + 1), goal, error)) {
        return fallback;
    }
    return goal;
}

// The words of a list split at the separator, empty ones skipped.
std::vector<std::string_view> split(std::string_view text, char separator) {
    // The words are views into the caller's text, which must outlive them.
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t at = text.find(separator);
        // A separator at position 0 means an empty word, so "a,,b" gives "a" and "b". When none is
        // left, the rest of the text is the last word.
        if (at != 0) {
            words.push_back(text.substr(0, at));
        }
        if (at == std::string_view::npos) {
            break;
        }
        text.remove_prefix(at + 1);
    }
    return words;
}

} // namespace

AutofitWords autofit_words(const AutofitChoices& choices) {
    AutofitWords words;
    words.goal = goal_words(choices.goal);
    words.second = goal_words(choices.second);
    for (const Limit& limit : choices.limits) {
        // The shortest decimal that reads back as the same number, never with an exponent.
        std::array<char, 400> number{};
        // Without an exponent a double can take more than 300 characters, hence the large buffer.
        // The text ends at written.ptr.
        const auto written = format_double(number.data(), number.data() + number.size(),
                                           limit.value, std::chars_format::fixed);
        if (!words.limits.empty()) {
            words.limits += ' ';
        }
        // A limit holds no blank of its own, because blanks separate the limits when they are read
        // back.
        words.limits += std::string(quantity_name(limit.quantity)) +
                        (limit.at_least ? ">=" : "<=") + std::string(number.data(), written.ptr);
    }
    words.cargo = std::to_string(choices.cargo);
    for (const std::int32_t id : choices.unused_kinds) {
        if (!words.unused_kinds.empty()) {
            words.unused_kinds += ',';
        }
        words.unused_kinds += std::to_string(id);
    }
    return words;
}

AutofitChoices autofit_choices(const Model& model, const AutofitWords& words) {
    AutofitChoices choices;
    choices.goal = goal_of(words.goal, choices.goal);
    choices.second = goal_of(words.second, choices.second);
    std::string error;
    for (const std::string_view word : split(words.limits, ' ')) {
        FitProblem problem;
        // Each word gets a fresh problem, so a size of 1 shows that this very word gave one limit;
        // a word that parses as another kind of condition is passed over.
        if (parse_condition(model, word, problem, error) && problem.limits.size() == 1) {
            choices.limits.push_back(problem.limits.front());
        }
    }
    FitProblem cargo;
    // The prefix makes the bare number a condition the parser knows; if it fails, the default
    // cargo stays.
    if (parse_condition(model, "cargo=" + words.cargo, cargo, error)) {
        choices.cargo = cargo.cargo;
    }
    FitProblem kinds;
    for (const std::string_view id : split(words.unused_kinds, ',')) {
        // One problem is shared by all the ids, so its kinds add up over the loop. The result is
        // not looked at: an id that fails to parse does not stop the ones after it.
        parse_condition(model, "use=" + std::string(id), kinds, error);
    }
    choices.unused_kinds = kinds.kinds;
    return choices;
}

} // namespace kvz
