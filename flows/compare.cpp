#include "flows/compare.h"

#include "flows/library_tab.h"
#include "flows/session.h"
#include "model/catalogue.h"
#include "model/model.h"

#include <memory>
#include <string>
#include <string_view>

namespace kvz {
namespace {

// The boxes of a session run on copies: the one message it shows is kept for the real session.
class KeptMessage final : public Dialogs {
public:
    void message(std::string_view message_text, std::string_view message_caption) override {
        text = message_text;
        caption = message_caption;
    }
    bool confirm(std::string_view, std::string_view, DefaultButton) override { return false; }

    std::string text;
    std::string caption;
};

bool same_hull(const ShipState& a, const ShipState& b) {
    return a.race == b.race && a.kb_level == b.kb_level && a.hull_class == b.hull_class &&
           a.hull_level == b.hull_level;
}

bool used(const FittedComponent& entry) {
    return entry.kind_id != -1;
}

FitPart part_of(const FittedComponent& entry) {
    return {entry.kind_id, entry.level};
}

// Pairs every used entry of a with the first unpaired entry of b of the same kind and level in
// the same compartment; what stays unpaired is marked in only_a and only_b.
void pair_entries(Comparison& c) {
    const auto& a = c.a.fitted.entries;
    const auto& b = c.b.fitted.entries;
    std::array<bool, FittedEntryCount> paired_b{};
    for (CompartmentKind compartment = 1; compartment <= CompartmentCount; ++compartment) {
        const int first = first_entry_of(compartment);
        const int end = first + EntriesPerCompartment;
        for (int i = first; i < end; ++i) {
            if (!used(a[i])) {
                continue;
            }
            bool paired = false;
            for (int j = first; j < end && !paired; ++j) {
                if (used(b[j]) && !paired_b[j] && part_of(a[i]) == part_of(b[j])) {
                    paired_b[j] = true;
                    paired = true;
                }
            }
            c.only_a[i] = !paired;
        }
        for (int j = first; j < end; ++j) {
            c.only_b[j] = used(b[j]) && !paired_b[j];
        }
    }
}

// The used entries of a design that are marked (or all of them), in entry order: compartment by
// compartment, and inside one in list order.
std::vector<FitPart> parts(const FittedList& fitted,
                           const std::array<bool, FittedEntryCount>& marked, bool all) {
    std::vector<FitPart> out;
    for (int i = 0; i < FittedEntryCount; ++i) {
        if (used(fitted.entries[i]) && (all || marked[i])) {
            out.push_back(part_of(fitted.entries[i]));
        }
    }
    return out;
}

} // namespace

Design current_design(const Model& model) {
    return {model.ship, model.sail, model.fitted};
}

void put_design(Model& model, const Design& design) {
    model.ship = design.ship;
    model.sail = design.sail;
    model.fitted = design.fitted;
}

namespace {

// The design of choice: CurrentDesign, or the project at that row of the library list right
// after a load of it: the stored ship with its commander's settings (or, without a commander,
// the session's), the cargo bar's load as far as the hold takes it and the dynamic values
// recomputed. False, with the message shown, for a row the list does not have and for a damaged
// project (the library's message).
bool take_design(Session& session, int choice, Design& out) {
    if (choice == CurrentDesign) {
        out = current_design(session.model);
        return true;
    }
    const auto& rows = session.library.list.rows;
    if (choice < 0 || choice >= static_cast<int>(rows.size())) {
        session.dialogs.message(NoProjectToCompareMessage, CaptionError);
        return false;
    }
    // The window's own load, run on a copy of the model and of what the window shows, gives the
    // ship exactly as a load would leave it.
    const auto model = std::make_unique<Model>(session.model);
    KeptMessage kept;
    Session copy(*model, kept, session.decimal_point);
    copy.sliders = session.sliders;
    copy.library.list.rows = rows;
    copy.library.list.selected = choice;
    if (!BitBtn4Click(copy).loaded) {
        session.dialogs.message(kept.text, kept.caption);
        return false;
    }
    out = current_design(*model);
    return true;
}

} // namespace

Comparison compare_designs(const Design& a, const Design& b) {
    Comparison c;
    c.a = a;
    c.b = b;
    c.same_hull = same_hull(a.ship, b.ship);
    pair_entries(c);
    c.to_remove = parts(a.fitted, c.only_a, !c.same_hull);
    c.to_fit = parts(b.fitted, c.only_b, !c.same_hull);
    return c;
}

bool compare(Session& session, int choice_a, int choice_b, Comparison& out) {
    Design a;
    Design b;
    if (!take_design(session, choice_a, a) || !take_design(session, choice_b, b)) {
        return false;
    }
    out = compare_designs(a, b);
    return true;
}

std::string part_text(const Catalogue& catalogue, FitPart part) {
    const char* name = kind_name(catalogue, part.kind_id);
    return std::string(name ? name : "?") + " (ур." + std::to_string(part.level) + ")";
}

} // namespace kvz
