/*
 * Implements undo and redo with snapshots of the session instead of inverse operations. begin_step
 * notes what the user points at before an action; finish_step takes a new snapshot, compares it
 * with current_, which stands for the present, and pushes the old one onto undo_ when they differ.
 * undo and redo exchange current_ for the last entry of one stack and write that entry into the
 * session. Neighbouring snapshots share unchanged projects and project rows through shared_ptr.
 * reset_history sets the starting point, and begin_step calls it if there is none yet.
 */
#include "flows/history.h"

#include "flows/session.h"

#include <cstring>
#include <set>
#include <vector>

namespace kvz {

// What the user points at: taken along with a step, never a step by itself.
struct PointedView {
    std::array<int, CompartmentCount> list_selected{};
    int project_selected = -1;
    std::string name_field;
    bool with_commander = false;
    std::string hull_line, race_line, commander_line;
};

using ProjectRows = std::vector<std::string>;

// A field added here has to be handled in take_state and put_back, in same_state if a change of it
// should count as a step, and in History::bytes if it owns memory elsewhere.
struct SessionState {
    ShipState ship;
    FittedList fitted;
    SailState sail;
    SelectionView selection;
    int maxHullLevel = 1;
    int shownCapacity = 0;
    std::array<std::vector<std::string>, CompartmentCount> list_rows;
    SliderView sliders;
    PanelTexts panel;
    // Shared with the neighbouring states wherever the project is the same.
    std::array<std::shared_ptr<const ProjectSlot>, LibraryCapacity> projects;
    std::shared_ptr<const ProjectRows> project_rows;
    std::string counter;
    PointedView pointed;
};

namespace {

// Compares raw memory, so it suits types whose equal values have equal bytes. Padding may hold
// anything, and with it an unchanged state could pass for a new one.
template <class T> bool same_bytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Field by field: a slot has padding between its fields.
bool same_slot(const ProjectSlot& a, const ProjectSlot& b) {
    return same_bytes(a.ship, b.ship) && same_bytes(a.sail, b.sail) &&
           same_bytes(a.fitted, b.fitted) && a.with_commander == b.with_commander &&
           a.list_row == b.list_row && a.name == b.name;
}

bool same_sliders(const SliderView& a, const SliderView& b) {
    return a.cargo_position == b.cargo_position && a.cargo_max == b.cargo_max &&
           a.speed_setting == b.speed_setting && a.economy_setting == b.economy_setting &&
           a.cargo_loaded == b.cargo_loaded && a.space_left == b.space_left;
}

bool same_selection(const SelectionView& a, const SelectionView& b) {
    return a.race == b.race && a.kb_level == b.kb_level && a.hull_class == b.hull_class &&
           a.hull_level == b.hull_level && a.picture == b.picture;
}

bool same_panel(const PanelTexts& a, const PanelTexts& b) {
    for (int i = 0; i < PanelControlCount; ++i) {
        if (a.texts[static_cast<std::size_t>(i)].view() !=
            b.texts[static_cast<std::size_t>(i)].view()) {
            return false;
        }
    }
    return true;
}

// Everything but what the user points at. The projects of b were taken with a as the
// neighbour, so a project that stayed is the very same pointer.
bool same_state(const SessionState& a, const SessionState& b) {
    // projects compares addresses, not contents: two snapshots taken without sharing would differ
    // here even if their slots were equal. project_rows is compared by content, so there sharing
    // just saves memory.
    return same_bytes(a.ship, b.ship) && same_bytes(a.fitted, b.fitted) &&
           same_bytes(a.sail, b.sail) && same_selection(a.selection, b.selection) &&
           a.maxHullLevel == b.maxHullLevel && a.shownCapacity == b.shownCapacity &&
           a.list_rows == b.list_rows && same_sliders(a.sliders, b.sliders) &&
           same_panel(a.panel, b.panel) && a.projects == b.projects &&
           *a.project_rows == *b.project_rows && a.counter == b.counter;
}

PointedView take_pointed(const Session& session) {
    PointedView pointed;
    for (int c = 0; c < CompartmentCount; ++c) {
        pointed.list_selected[static_cast<std::size_t>(c)] =
            session.lists[static_cast<std::size_t>(c)].selected;
    }
    const LibraryView& tab = session.library;
    pointed.project_selected = tab.list.selected;
    pointed.name_field = tab.name_field;
    pointed.with_commander = tab.with_commander;
    pointed.hull_line = tab.hull_line;
    pointed.race_line = tab.race_line;
    pointed.commander_line = tab.commander_line;
    return pointed;
}

// The session's state, sharing the projects and the project list with neighbour wherever they
// are the same.
std::shared_ptr<SessionState> take_state(const Session& session, const SessionState* neighbour) {
    auto state = std::make_shared<SessionState>();
    const Model& model = session.model;
    state->ship = model.ship;
    state->fitted = model.fitted;
    state->sail = model.sail;
    state->selection = session.selection;
    state->maxHullLevel = session.maxHullLevel;
    state->shownCapacity = session.shownCapacity;
    for (int c = 0; c < CompartmentCount; ++c) {
        state->list_rows[static_cast<std::size_t>(c)] =
            session.lists[static_cast<std::size_t>(c)].rows;
    }
    state->sliders = session.sliders;
    state->panel = session.panel;
    for (int i = 0; i < LibraryCapacity; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const ProjectSlot& slot = model.library.slots[k];
        // A slot that has not changed costs one pointer: renaming one project makes one new
        // ProjectSlot and shares the other LibraryCapacity - 1. Without a neighbour, as in
        // reset_history, each slot is copied.
        if (neighbour != nullptr && same_slot(*neighbour->projects[k], slot)) {
            state->projects[k] = neighbour->projects[k];
        } else {
            state->projects[k] = std::make_shared<const ProjectSlot>(slot);
        }
    }
    const ProjectRows& rows = session.library.list.rows;
    if (neighbour != nullptr && *neighbour->project_rows == rows) {
        state->project_rows = neighbour->project_rows;
    } else {
        state->project_rows = std::make_shared<const ProjectRows>(rows);
    }
    state->counter = session.library.counter;
    state->pointed = take_pointed(session);
    return state;
}

// The counterpart of take_state. Values are copied out, so the snapshot itself stays as it was and
// can go on being shared. Selections go back together with the rows they index, so they fit their
// lists.
void put_back(Session& session, const SessionState& state) {
    Model& model = session.model;
    model.ship = state.ship;
    model.fitted = state.fitted;
    model.sail = state.sail;
    session.selection = state.selection;
    session.maxHullLevel = state.maxHullLevel;
    session.shownCapacity = state.shownCapacity;
    for (int c = 0; c < CompartmentCount; ++c) {
        const auto k = static_cast<std::size_t>(c);
        session.lists[k].rows = state.list_rows[k];
        session.lists[k].selected = state.pointed.list_selected[k];
    }
    session.sliders = state.sliders;
    session.panel = state.panel;
    for (int i = 0; i < LibraryCapacity; ++i) {
        model.library.slots[static_cast<std::size_t>(i)] =
            *state.projects[static_cast<std::size_t>(i)];
    }
    LibraryView& tab = session.library;
    tab.list.rows = *state.project_rows;
    tab.list.selected = state.pointed.project_selected;
    tab.counter = state.counter;
    tab.name_field = state.pointed.name_field;
    tab.with_commander = state.pointed.with_commander;
    tab.hull_line = state.pointed.hull_line;
    tab.race_line = state.pointed.race_line;
    tab.commander_line = state.pointed.commander_line;
}

// Counts what a string holds outside itself: capacity 30 gives 31 bytes with the terminator, while
// capacity 15 gives 0, since sizeof of the owner already covers it.
std::size_t string_bytes(const std::string& text) {
    // A short text lives inside the string itself.
    return text.capacity() > 15 ? text.capacity() + 1 : 0;
}

std::size_t rows_bytes(const std::vector<std::string>& rows) {
    std::size_t bytes = rows.capacity() * sizeof(std::string);
    for (const std::string& row : rows) {
        bytes += string_bytes(row);
    }
    return bytes;
}

} // namespace

History::History() = default;
History::~History() = default;

// The view points into the last step's label, so use it before the stack changes again. With no
// step to undo it is empty.
std::string_view History::undo_label() const {
    return undo_.empty() ? std::string_view() : std::string_view(undo_.back().label);
}

std::string_view History::redo_label() const {
    return redo_.empty() ? std::string_view() : std::string_view(redo_.back().label);
}

// An estimate that counts each shared object once, by its address. Two neighbouring states that
// differ in one project add LibraryCapacity + 1 slots, not twice LibraryCapacity. The bookkeeping
// of shared_ptr and deque is left out.
std::size_t History::bytes() const {
    std::set<const void*> counted;
    std::size_t bytes = 0;
    const auto count_state = [&](const SessionState* state) {
        if (state == nullptr || !counted.insert(state).second) {
            return;
        }
        bytes += sizeof(SessionState);
        for (const auto& rows : state->list_rows) {
            bytes += rows_bytes(rows);
        }
        bytes +=
            string_bytes(state->sliders.cargo_loaded) + string_bytes(state->sliders.space_left);
        bytes += string_bytes(state->counter) + string_bytes(state->pointed.name_field) +
                 string_bytes(state->pointed.hull_line) + string_bytes(state->pointed.race_line) +
                 string_bytes(state->pointed.commander_line);
        for (const auto& project : state->projects) {
            if (counted.insert(project.get()).second) {
                bytes += sizeof(ProjectSlot);
            }
        }
        if (counted.insert(state->project_rows.get()).second) {
            bytes += sizeof(ProjectRows) + rows_bytes(*state->project_rows);
        }
    };
    for (const std::deque<Step>* steps : {&undo_, &redo_}) {
        for (const Step& step : *steps) {
            bytes += sizeof(Step) + string_bytes(step.label);
            count_state(step.state.get());
        }
    }
    count_state(current_.get());
    return bytes;
}

void reset_history(Session& session) {
    History& history = session.history;
    history.undo_.clear();
    history.redo_.clear();
    // Passing no neighbour makes a full copy, the baseline for the next finish_step.
    history.current_ = take_state(session, nullptr);
}

// Call it before the action touches the session: a missing baseline is taken here and must not
// contain the action. An existing current_ is not taken again, so a change made outside a step
// joins the next step and is undone with it.
std::shared_ptr<const PointedView> begin_step(Session& session) {
    if (!session.history.current_) {
        reset_history(session);
    }
    return std::make_shared<const PointedView>(take_pointed(session));
}

bool finish_step(Session& session, std::string label,
                 const std::shared_ptr<const PointedView>& pointed_before) {
    History& history = session.history;
    std::shared_ptr<SessionState> after = take_state(session, history.current_.get());
    // An action that changed nothing but what the user points at leaves both stacks and current_
    // alone, so redo stays available after it.
    if (same_state(*after, *history.current_)) {
        return false;
    }
    // The selection stored in current_ may date from well before the action, so a copy receives
    // the one begin_step noted. The copy shares its projects with the original.
    auto before = std::make_shared<SessionState>(*history.current_);
    before->pointed = *pointed_before;
    history.undo_.push_back({std::move(label), std::move(before)});
    // With Depth steps stored, one more pushes out the oldest, and that action can no longer be
    // undone.
    if (history.undo_.size() > History::Depth) {
        history.undo_.pop_front();
    }
    // The undone steps led on from a state that this action has now replaced.
    history.redo_.clear();
    history.current_ = std::move(after);
    return true;
}

namespace {

// Moves the last step of from to to, with the session's present state in its place.
bool step_over(Session& session, std::deque<History::Step>& from, std::deque<History::Step>& to,
               std::shared_ptr<const SessionState>& current) {
    if (from.empty()) {
        return false;
    }
    // Example: with states A, B and C in turn, undo_ holds A and B, and current_ is C. Undo takes
    // B out, puts C on redo_, writes B into the session and makes it current_; redo brings C back
    // the same way. The label travels with the step, so one action has the same text in both
    // directions.
    History::Step step = std::move(from.back());
    from.pop_back();
    // The state the step leads back from is the one recorded when it was made (or undone),
    // not what the user points at now: a redo brings back exactly the state after the action.
    to.push_back({step.label, current});
    put_back(session, *step.state);
    current = std::move(step.state);
    return true;
}

} // namespace

// False when there is nothing to undo; the session is then untouched.
bool undo(Session& session) {
    History& history = session.history;
    return step_over(session, history.undo_, history.redo_, history.current_);
}

bool redo(Session& session) {
    History& history = session.history;
    return step_over(session, history.redo_, history.undo_, history.current_);
}

// The action "Удалить" with the name "Звезда" gives Удалить «Звезда»; with an empty name the
// action stands alone, without empty quotes.
std::string step_label(std::string_view action, std::string_view name) {
    std::string label(action);
    if (!name.empty()) {
        label.append(" «").append(name).append("»");
    }
    return label;
}

} // namespace kvz
