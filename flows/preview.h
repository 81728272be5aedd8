#pragma once
// "What if", before anything is done: the ship panel as it would read after one fit or one
// removal, and the kinds the ship has no room for at all. A preview copies the ship's three
// records, runs the model's own fitting or removal and the same redraw on the copies, and
// writes the panel texts from them; the session, the catalogue and the library are only read.
// Nothing here allocates, so the window can preview every node the arrow keys pass.
//
// The changes are read from the texts themselves, value by value, so that whatever the panel
// shows and a preview can compare come from one place: the panel's own formatting.

#include "model/catalogue.h"
#include "model/fitting.h"
#include "model/fixed_text.h"
#include "model/panel_text.h"
#include "model/ship.h"

#include <array>
#include <string_view>

namespace kvz {

struct Session;

// The answer of a fit or a removal that was only tried. checked: the action was judged (a fit as
// the add button's AddResult, a removal always); fit: the rules' answer to a fit; removed: whether
// a removal's row would go; refusal: the message the action would show (empty when it goes
// through); panel: the panel after it, or the current one when refused.
struct Preview {
    bool checked = false;
    FitCheck fit = FitCheck::FitOk;
    bool removed = false;
    std::string_view refusal;
    PanelTexts panel;
};

// Tries component id at exactly level, as add_component would fit it.
void preview_fit(const Session& session, int id, int level, Preview& out);

// Tries to remove row of compartment 1..4, as the double click on its list would.
void preview_removal(const Session& session, int compartment, int row, Preview& out);

// What a preview tries: kind id at exactly level, or row of compartment 1..4.
struct PreviewSource {
    enum class Action { None, Fit, Removal };
    Action action = Action::None;
    int id = 0;
    int level = 0;
    CompartmentKind compartment = 0;
    int row = -1;

    static PreviewSource fit(int id, int level) { return {Action::Fit, id, level, 0, -1}; }
    static PreviewSource removal(CompartmentKind compartment, int row) {
        return {Action::Removal, 0, 0, compartment, row};
    }
};

// The window's sources: the browser's node at the level typed into it (nothing while the text is
// no level), and the selected row of compartment 1..4 (nothing without one, or for another
// compartment).
PreviewSource browser_preview_source(const Session& session);
PreviewSource list_preview_source(const Session& session, CompartmentKind compartment);

// The preview of source; nothing checked for no source.
void preview_source(const Session& session, const PreviewSource& source, Preview& out);

// How a value would change for the player. A control with several values is Better or Worse
// only when every value that moves agrees; values whose direction means neither (free places,
// levels, the cargo loaded) move Neutral.
enum class Tendency { Same, Neutral, Better, Worse, Mixed };

// A control's change: "+12" per integer ("+120  /  -120" for a pair, "0" for a value that
// stays), or "→ 223,5" for a decimal value. Empty when the text stays.
struct PanelChange {
    Tendency tendency = Tendency::Same;
    FixedText<96> mark;
};
using PanelChanges = std::array<PanelChange, PanelControlCount>;

void panel_changes(const PanelTexts& now, const PanelTexts& after, char decimal_point,
                   PanelChanges& out);

// For every kind id, FitOk when some level of it could be fitted now, otherwise the reason none
// can: no free place first, then the mounted sail, then the carrying capacity, then the level
// gap. Ids that are no component kind read FitOk.
using KindBlocks = std::array<FitCheck, KindPlaces>;
void blocked_kinds(const Session& session, KindBlocks& out);

} // namespace kvz
