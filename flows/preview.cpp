/*
 * Works out what adding or removing a component would do to the ship panel, leaving the session as
 * it is. A source taken from the browser or a list row names the change, which is applied to
 * copies of the ship's records and recomputed as a real redraw would. The resulting panel texts
 * are then compared with the shown ones, giving each control a mark and a tendency, or a refusal
 * takes the place of all marks. A separate pass asks for each component kind whether some level of
 * it fits now and, if none does, which rule blocks it.
 */
#include "flows/preview.h"

#include "flows/browser.h"
#include "flows/editing.h"
#include "flows/redraw.h"
#include "flows/session.h"
#include "model/performance.h"
#include "model/portable.h"
#include "model/removal.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

namespace kvz {

namespace {

// Copies of the ship's records for one hypothetical change.
struct Trial {
    explicit Trial(const Model& model) : ship(model.ship), fitted(model.fitted), sail(model.sail) {}

    // The model operations must reach this Trial's own members through the result: fit_component
    // changes them, and redraw_trial afterwards reads trial.ship. The Trial therefore has to
    // outlive what this returns.
    ShipModel on(const Catalogue& catalogue) { return {catalogue, ship, fitted, sail}; }

    ShipState ship;
    FittedList fitted;
    SailState sail;
};

// The redraw that follows a fit or a removal, on the trial: the cargo bar follows the new
// capacity, the dynamic values are recomputed with it, and the panel shows the commander's
// settings from the bars. A ship without mass draws nothing, so the panel stays.
void redraw_trial(const Session& session, Trial& trial, PanelTexts& out) {
    if (trial.ship.mass == 0) {
        out = session.panel;
        return;
    }
    // Must run after the fit or removal, because the cargo is derived from the trial's new free
    // capacity.
    calc_dynamic(trial.on(session.model.catalogue),
                 cargo_after_redraw(session.sliders, trial.ship.free_capacity), -1, -1);
    // Copied after calc_dynamic so that the panel gets the recomputed values; only the two
    // percentages are then replaced.
    ShipState snapshot = trial.ship;
    snapshot.speed_percent = session.sliders.speed_setting;
    snapshot.economy_percent = session.sliders.economy_setting;
    panel_texts(snapshot, session.decimal_point, out);
}

// Which way a value is better for the player.
enum class Better { More, Less, Neither };

// part is the position within a text holding several values and matters only for StaticText18:
// there a growing first value is worse and a growing second one better. Controls not named here
// end as Neutral.
Better better_way(PanelControl control, int part) {
    switch (control) {
    case PanelControl::StaticText18: // mass / free capacity
        return part == 0 ? Better::Less : Better::More;
    case PanelControl::StaticText19: // attack / survivability
    case PanelControl::StaticText20: // power
    case PanelControl::StaticText27: // cabins
    case PanelControl::StaticText39: // cargo space left
    case PanelControl::Edit1:
    case PanelControl::Edit3:
    case PanelControl::Edit4:
    case PanelControl::Edit5:
    case PanelControl::Edit9:
    case PanelControl::Edit10:
    case PanelControl::Edit11:
    case PanelControl::Edit15:
    case PanelControl::Edit16:
    case PanelControl::Edit17:
    case PanelControl::Edit18:
    case PanelControl::Edit22:
        return Better::More;
    case PanelControl::StaticText21: // Helium-3 use
    case PanelControl::Edit6:
    case PanelControl::Edit7:
    case PanelControl::Edit8:
    case PanelControl::Edit12:
    case PanelControl::Edit13:
    case PanelControl::Edit14:
    case PanelControl::Edit19:
    case PanelControl::Edit20:
    case PanelControl::Edit21:
        return Better::Less;
    default:
        return Better::Neither;
    }
}

Tendency tendency_of(Better way, bool rose) {
    if (way == Better::Neither) {
        return Tendency::Neutral;
    }
    // True when the wish and the movement agree. For Less and a falling value both sides are
    // false, which are equal, so the result is Better.
    return (way == Better::More) == rose ? Tendency::Better : Tendency::Worse;
}

// Adds one moved value's tendency to the control's.
Tendency combine(Tendency sum, Tendency part) {
    // A neutral part only lifts Same to Neutral; it never weakens a Better or Worse already found.
    if (part == Tendency::Neutral) {
        return sum == Tendency::Same ? Tendency::Neutral : sum;
    }
    if (sum == Tendency::Same || sum == Tendency::Neutral) {
        return part;
    }
    // Better with Worse gives Mixed, and Mixed stays so, because no later part equals it.
    return sum == part ? sum : Tendency::Mixed;
}

// The values of one text, split at the panel's separator; at most three on any control.
struct Parts {
    // Views into the panel text that was split, valid only as long as that text is.
    std::array<std::string_view, 3> text;
    int count = 0;
};

bool split_parts(std::string_view text, Parts& out) {
    const std::string_view separator = NumberListSeparator;
    out.count = 0;
    while (true) {
        // Tested before storing, so a fourth value makes the split fail instead of writing past
        // the array. A text without a separator yields one part, possibly empty.
        if (out.count == static_cast<int>(out.text.size())) {
            return false;
        }
        const std::size_t end = text.find(separator);
        out.text[static_cast<std::size_t>(out.count++)] = text.substr(0, end);
        if (end == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(end + separator.size());
    }
}

bool parse_integer(std::string_view text, std::int64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "12.5" stops at the point and is refused, as is a number
    // too large for 64 bits.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool parse_decimal(std::string_view text, char decimal_point, double& value) {
    std::array<char, 64> plain{};
    if (text.empty() || text.size() > plain.size()) {
        return false;
    }
    // Swaps the panel's decimal point for '.', so with a comma "12,5" is read as "12.5". The
    // buffer has no terminator at full length; last marks the end.
    for (std::size_t i = 0; i < text.size(); ++i) {
        plain[i] = text[i] == decimal_point ? '.' : text[i];
    }
    const char* last = plain.data() + text.size();
    const auto [end, error] = parse_double(plain.data(), last, value);
    return error == std::errc() && end == last;
}

// "+12  /  -3" when every value of both texts is an integer; false otherwise.
bool integer_change(PanelControl control, const Parts& now, const Parts& after, PanelChange& out) {
    if (now.count != after.count) {
        return false;
    }
    // Every value of both texts is parsed before out is touched, so a false return leaves the
    // caller's cleared change as it was.
    std::array<std::int64_t, 3> was{}, will{};
    for (int i = 0; i < now.count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!parse_integer(now.text[k], was[k]) || !parse_integer(after.text[k], will[k])) {
            return false;
        }
    }
    out.tendency = Tendency::Same;
    out.mark.clear();
    for (int i = 0; i < now.count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::int64_t delta = will[k] - was[k];
        if (i > 0) {
            out.mark.append(NumberListSeparator);
        }
        std::array<char, 24> digits{};
        // Writes the magnitude only, as the sign is added separately and to_chars never writes a
        // plus. From "10  /  5" to "22  /  2" the mark is "+12  /  -3"; an unchanged value shows
        // as a bare 0.
        const auto [end, error] =
            std::to_chars(digits.data(), digits.data() + digits.size(), delta > 0 ? delta : -delta);
        (void)error;
        out.mark.append(delta > 0 ? "+" : delta < 0 ? "-" : "");
        out.mark.append(
            std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
        // Unmoved values have no say: when only the mass in StaticText18 rises, the control is
        // Worse, not Mixed.
        if (delta != 0) {
            out.tendency = combine(out.tendency, tendency_of(better_way(control, i), delta > 0));
        }
    }
    return true;
}

} // namespace

void preview_fit(const Session& session, int id, int level, Preview& out) {
    const Model& model = session.model;
    const AddCheck check = check_add(model, id, level);
    // A kind or level that doesn't exist is refused before the fitting rules are asked.
    out.checked =
        check.refusal == AddCheck::Refusal::None || check.refusal == AddCheck::Refusal::Rules;
    out.fit = check.fit;
    out.removed = false;
    out.refusal = check.message;
    // The panel is filled with the present texts on a refusal, so comparing it shows no change.
    if (check.refusal != AddCheck::Refusal::None) {
        out.panel = session.panel;
        return;
    }
    Trial trial(model);
    const auto& rows = session.lists[static_cast<std::size_t>(compartment_of(id) - 1)].rows;
    // Here no row is appended, so the size itself is the index add_component would use after its
    // push: 3 for a list of three rows.
    fit_component(trial.on(model.catalogue), id, level, static_cast<int>(rows.size()));
    redraw_trial(session, trial, out.panel);
}

void preview_removal(const Session& session, int compartment, int row, Preview& out) {
    const Model& model = session.model;
    out.checked = true;
    out.fit = FitCheck::FitOk;
    Trial trial(model);
    // There is no check beforehand: the removal is simply tried on the copies, which are dropped
    // if it fails.
    out.removed = remove_component(trial.on(model.catalogue), compartment, row);
    if (!out.removed) {
        out.refusal = removal_refusal_message(compartment);
        out.panel = session.panel;
        return;
    }
    out.refusal = {};
    redraw_trial(session, trial, out.panel);
}

// Only the level text is tested here; whether the kind and level exist is left to check_add in
// preview_fit.
PreviewSource browser_preview_source(const Session& session) {
    int level = 0;
    if (!CheckLevelText(session.browser.level_text.view(), level)) {
        return {};
    }
    return PreviewSource::fit(session.browser.node, level);
}

PreviewSource list_preview_source(const Session& session, CompartmentKind compartment) {
    // Needed here although row_preview_source repeats it, since the list is indexed before that
    // call. A selected row of -1 is turned away there.
    if (compartment < 1 || compartment > CompartmentCount) {
        return {};
    }
    return row_preview_source(session, compartment,
                              session.lists[static_cast<std::size_t>(compartment - 1)].selected);
}

PreviewSource row_preview_source(const Session& session, CompartmentKind compartment, int row) {
    if (compartment < 1 || compartment > CompartmentCount) {
        return {};
    }
    const ListView& list = session.lists[static_cast<std::size_t>(compartment - 1)];
    if (row < 0 || row >= static_cast<int>(list.rows.size())) {
        return {};
    }
    return PreviewSource::removal(compartment, row);
}

void preview_source(const Session& session, const PreviewSource& source, Preview& out) {
    switch (source.action) {
    case PreviewSource::Action::Fit:
        preview_fit(session, source.id, source.level, out);
        return;
    case PreviewSource::Action::Removal:
        preview_removal(session, source.compartment, source.row, out);
        return;
    case PreviewSource::Action::None:
        break;
    }
    // With checked false, preview_marks shows neither marks nor a refusal.
    out.checked = false;
    out.refusal = {};
    out.panel = session.panel;
}

void panel_changes(const PanelTexts& now, const PanelTexts& after, char decimal_point,
                   PanelChanges& out) {
    for (int i = 0; i < PanelControlCount; ++i) {
        const auto control = static_cast<PanelControl>(i);
        PanelChange& change = out[static_cast<std::size_t>(i)];
        const std::string_view was = now[control].view();
        const std::string_view will = after[control].view();
        change.tendency = Tendency::Same;
        change.mark.clear();
        if (was == will) {
            continue;
        }
        Parts was_parts, will_parts;
        // If the first split fails the second is not run, so the parts may be used only when split
        // is true.
        const bool split = split_parts(was, was_parts) && split_parts(will, will_parts);
        if (split && integer_change(control, was_parts, will_parts, change)) {
            continue;
        }
        change.mark.assign("→ ");
        change.mark.append(will);
        double before = 0;
        double then = 0;
        // Ranks single decimal values only; lists that are not all integers stay Neutral. Texts
        // that differ but mean the same number, such as "1,50" and "1,5", are Neutral too.
        const bool numbers = split && was_parts.count == 1 && will_parts.count == 1 &&
                             parse_decimal(was, decimal_point, before) &&
                             parse_decimal(will, decimal_point, then) && std::isfinite(before) &&
                             std::isfinite(then) && before != then;
        change.tendency =
            numbers ? tendency_of(better_way(control, 0), then > before) : Tendency::Neutral;
    }
}

void blocked_kinds(const Session& session, KindBlocks& out) {
    const Model& model = session.model;
    for (int id = 0; id < KindPlaces; ++id) {
        FitCheck& blocked = out[static_cast<std::size_t>(id)];
        // FitOk is also the final answer for a place without a kind or compartment.
        blocked = FitCheck::FitOk;
        const ComponentKind* kind = find_kind(model.catalogue, id);
        if (kind == nullptr || compartment_of(id) == 0) {
            continue;
        }
        // The place and the sail rules hold whatever the level: asked with the level gap and
        // the capacity out of the way, they answer for every level at once.
        ShipState roomy = model.ship;
        roomy.free_capacity = INT32_MAX;
        bool fits = false;
        bool heavy = false;
        for (int level = 1; level <= kind->max_level && !fits; ++level) {
            if (get_level_row(model.catalogue, id, level) == nullptr) {
                continue;
            }
            // Giving the hull the component's own level makes the gap zero.
            roomy.hull_level = level;
            const FitCheck always = check_fit(model.catalogue, roomy, model.fitted, id, level);
            if (always != FitCheck::FitOk) {
                blocked = always;
                break;
            }
            // Now the real ship is asked. One fitting level is enough to leave the kind unblocked,
            // and the loop ends there.
            const FitCheck check = check_fit(model, id, level);
            fits = check == FitCheck::FitOk;
            heavy = heavy || check == FitCheck::FitNoCapacity;
        }
        // Capacity wins over the level gap: if level 1 is refused for capacity and level 12 for
        // the gap, the kind reports FitNoCapacity, since some level is within reach of the hull.
        if (blocked == FitCheck::FitOk && !fits) {
            blocked = heavy ? FitCheck::FitNoCapacity : FitCheck::FitLevelGap;
        }
    }
}

// Trims both ends, as some messages end in a blank. For "  ab " first is 2 and the last kept
// position 3, so 3 - 2 + 1 = 2 characters remain. The result points into message and copies
// nothing.
std::string_view shown_refusal(std::string_view message) {
    constexpr std::string_view blanks = " \t\n\r\v\f";
    const std::size_t first = message.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return message.substr(first, message.find_last_not_of(blanks) - first + 1);
}

std::string_view blocked_reason(FitCheck check) {
    return shown_refusal(fit_refusal_message(check));
}

// Neutral, Mixed and Same share one tone, as none of them says clearly better or worse.
MarkTone mark_tone(Tendency tendency) {
    switch (tendency) {
    case Tendency::Better:
        return MarkTone::Better;
    case Tendency::Worse:
        return MarkTone::Worse;
    default:
        return MarkTone::Neither;
    }
}

bool shows_change_mark(PanelControl control) {
    const int i = static_cast<int>(control);
    // Leaves out StaticText22 to StaticText25 inclusive by comparing enumerator positions, so
    // reordering PanelControl changes which controls carry marks.
    return panel_redraw(control) != PanelRedraw::Selection &&
           (i < static_cast<int>(PanelControl::StaticText22) ||
            i > static_cast<int>(PanelControl::StaticText25));
}

namespace {

void clear_marks(PreviewMarks& out) {
    out.refusal = {};
    for (PanelChange& change : out.changes) {
        change = PanelChange{};
    }
}

// The marks of a preview's panel, or its refusal in their place.
void show_marks(const Session& session, std::string_view refusal, const PanelTexts& after,
                PreviewMarks& out) {
    out.refusal = shown_refusal(refusal);
    // The changes stay blank beside a refusal because preview_marks cleared them beforehand.
    if (!out.refusal.empty()) {
        return;
    }
    panel_changes(session.panel, after, session.decimal_point, out.changes);
    for (int i = 0; i < PanelControlCount; ++i) {
        // panel_changes fills every control, so the ones that carry no mark are blanked
        // afterwards.
        if (!shows_change_mark(static_cast<PanelControl>(i))) {
            out.changes[static_cast<std::size_t>(i)] = PanelChange{};
        }
    }
}

} // namespace

void preview_marks(const Session& session, const PreviewSource& source, PreviewMarks& out) {
    // Clearing comes first because out may hold the marks of an earlier preview, and an unchecked
    // source writes nothing more.
    clear_marks(out);
    Preview preview;
    preview_source(session, source, preview);
    if (preview.checked) {
        show_marks(session, preview.refusal, preview.panel, out);
    }
}

} // namespace kvz
