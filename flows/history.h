#pragma once
// Undo and redo. The history keeps whole states of the session: the ship's records, what the
// selection column, the compartment lists, the sliders and the ship panel show, the library's
// projects and its list. A step is the state before one user action together with its name;
// nothing is recomputed on the way back, so an undo brings back every digit and row exactly.
//
// Any flow becomes one step by running it through run_step:
//
//     run_step(session, "вставка кода проекта", [&] { paste_design_code(session, text); });
//
// The step is recorded only when the state differs afterwards from the state after the last
// step (or the start), so a refused action, a question answered "no" or a setting moved back
// makes none. Changes made outside run_step (a thumb being dragged) belong to the next step, so
// a drag is one step when its release runs as one. What the
// user merely points at (the selected rows, the name field, the library tab's summary) is
// carried along with each step but never makes one by itself. The catalogue is never copied:
// states hold the records only, and a state shares every library project it has in common with
// the one before, so a long history of ship edits costs a few kilobytes a step.
//
// The browser and the files on disk are no part of a step.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace kvz {

struct Session;
struct SessionState;
struct PointedView;

class History {
public:
    // The steps an undo can reach; older ones fall away.
    static constexpr std::size_t Depth = 100;

    History();
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    bool can_undo() const { return !undo_.empty(); }
    bool can_redo() const { return !redo_.empty(); }
    std::size_t undo_count() const { return undo_.size(); }
    // The name of the step an undo (a redo) would take back (bring back); empty when none.
    std::string_view undo_label() const;
    std::string_view redo_label() const;

    // The memory the kept states hold, each shared project counted once.
    std::size_t bytes() const;

    struct Step {
        std::string label;
        std::shared_ptr<const SessionState> state;
    };

private:
    friend void reset_history(Session& session);
    friend std::shared_ptr<const PointedView> begin_step(Session& session);
    friend bool finish_step(Session& session, std::string label,
                            const std::shared_ptr<const PointedView>& pointed_before);
    friend bool undo(Session& session);
    friend bool redo(Session& session);

    std::deque<Step> undo_;
    std::deque<Step> redo_;
    // The state after the last step, or at the start: what the next step is compared with.
    std::shared_ptr<const SessionState> current_;
};

// Forgets every step; the session's present state is where undo stops. The window calls it
// once the start-up has read the library.
void reset_history(Session& session);

// The two halves of run_step. begin_step notes what the user points at right before the flow;
// finish_step records the step when the state changed since the last one, and then empties the
// redo history.
std::shared_ptr<const PointedView> begin_step(Session& session);
bool finish_step(Session& session, std::string label,
                 const std::shared_ptr<const PointedView>& pointed_before);

// Runs flow as one step named label; true when it made one.
template <class Flow> bool run_step(Session& session, std::string label, Flow&& flow) {
    const std::shared_ptr<const PointedView> before = begin_step(session);
    std::forward<Flow>(flow)();
    return finish_step(session, std::move(label), before);
}

// Puts back the state before the last step (after the last undone step); false when there is
// nothing to undo (redo).
bool undo(Session& session);
bool redo(Session& session);

// A step's name as the menu shows it after "Отменить: ": the action and, when there is one,
// the name of what it acted on in guillemets ("добавление «Ионный двигатель (ур.6)»").
std::string step_label(std::string_view action, std::string_view name = {});

} // namespace kvz
