/*
 * Connects each command name to the handler the window runs for the same action, and answers with
 * the state after it. The Commands table gives the form of the arguments; a handler then finds its
 * numbers in call.n or its word in call.text, refuses what is out of range, runs the flow and
 * passes the result to a builder in cli/page_answers.cpp. All handlers work on the session behind
 * the Call, so the order of the lines counts: browse and browse-level set up what browse-add and
 * marks-browser then use. Handlers that change the ship set call.label before they act.
 */
#include "cli/page_commands.h"

#include "cli/answers.h"
#include "cli/page_answers.h"
#include "flows/browser.h"
#include "flows/component_tree.h"
#include "flows/editing.h"
#include "flows/library_tab.h"
#include "flows/preview.h"
#include "flows/redraw.h"
#include "flows/step_labels.h"
#include "model/catalogue.h"
#include "model/ship.h"

#include <array>
#include <charconv>
#include <optional>

namespace kvz::cli {
namespace {

// "up", "down" and, where the control has it, "max" or "same" ("middle" of an up-down).
enum class Press { Up, Down, Max, Same };

// Matches whole words exactly; anything else, the empty word included, gives no press. It accepts
// all four words, and each caller refuses the one its control lacks: level_arrows refuses "same",
// browse_step refuses "max".
std::optional<Press> parse_press(std::string_view word) {
    if (word == "up") {
        return Press::Up;
    }
    if (word == "down") {
        return Press::Down;
    }
    if (word == "max") {
        return Press::Max;
    }
    if (word == "same") {
        return Press::Same;
    }
    return std::nullopt;
}

// Tells only Up from the rest: Max and Same would both come out as Lower, so callers must deal
// with them first.
ArrowPress arrow(Press press) {
    return press == Press::Up ? ArrowPress::Upper : ArrowPress::Lower;
}

std::string tree(Call& call) {
    return tree_answer(call.session);
}

std::string search(Call& call) {
    return search_answer(find_in_tree(call.text));
}

std::string selection(Call& call) {
    return selection_answer(call.session);
}

// A combo box's choice: one outside 0..count-1 is malformed.
std::string choose(Call& call, int count, std::string_view label, void (*change)(Session&, int)) {
    // Tested before the label and the handler, so a refused choice leaves the session as it was.
    // With a count of 3, numbers 0 to 2 pass, and 3 is refused with the range 0..2.
    if (call.n[0] < 0 || call.n[0] >= count) {
        return call.bad("значение вне пределов 0.." + std::to_string(count - 1));
    }
    call.label = label;
    change(call.session, call.n[0]);
    return ok_answer();
}

std::string race(Call& call) {
    return choose(call, RaceCount, StepRace, ComboBox1Change);
}

std::string hull_class(Call& call) {
    return choose(call, HullClassCount, StepHullClass, ComboBox2Change);
}

// A level's arrows (up, down) and its "Макс" (max).
std::string level_arrows(Call& call, std::string_view label, void (*step)(Session&, ArrowPress),
                         void (*max)(Session&)) {
    const std::optional<Press> press = parse_press(call.text);
    // These arrows have no middle, so "same" is refused like an unknown word, before anything is
    // set.
    if (!press || press == Press::Same) {
        return call.bad_arguments();
    }
    call.label = label;
    // Max has its own handler and must be taken out here, because arrow() would turn it into a
    // press on the lower arrow.
    if (press == Press::Max) {
        max(call.session);
    } else {
        step(call.session, arrow(*press));
    }
    return ok_answer();
}

std::string kb(Call& call) {
    return level_arrows(call, StepKbLevel, UpDown2MouseDown, Button6Click);
}

std::string hull_level(Call& call) {
    return level_arrows(call, StepHullLevel, UpDown3MouseDown, Button5Click);
}

// The browser's handlers answer what the browser shows after them, with the message the action
// showed, if any.
std::string browser(Call& call) {
    // Has to run after the handler: both the browser state and the last message are read at this
    // moment.
    return browser_answer(call.session.browser, call.dialogs.last_message);
}

std::string browse(Call& call) {
    // The tree holds no other node to select.
    if (tree_caption(call.n[0]) == nullptr) {
        return call.bad("нет такого элемента дерева");
    }
    TreeView1Change(call.session.browser, call.model.catalogue, call.n[0]);
    return browser(call);
}

// Passes the text on without testing that it is a number, so this handler has no usage error of
// its own.
std::string browse_level(Call& call) {
    set_level_text(call.session.browser, call.text);
    return browser(call);
}

// Of the handlers answered through browser(), this is the only one handed the dialogs; what it
// shows there comes back as the answer's message.
std::string browse_info(Call& call) {
    Button3Click(call.session.browser, call.model.catalogue, call.dialogs);
    return browser(call);
}

std::string browse_step(Call& call) {
    const std::optional<Press> press = parse_press(call.text);
    // "max" is refused here because the browser's largest level has a command of its own,
    // browse-max.
    if (!press || press == Press::Max) {
        return call.bad_arguments();
    }
    // Same is mapped to Middle here, since arrow() knows only the two outer presses.
    UpDown1MouseDown(call.session.browser, call.model.catalogue,
                     press == Press::Same ? ArrowPress::Middle : arrow(*press));
    return browser(call);
}

std::string browse_max(Call& call) {
    Button1Click(call.session.browser, call.model.catalogue);
    return browser(call);
}

std::string browse_min(Call& call) {
    Button2Click(call.session.browser, call.model.catalogue);
    return browser(call);
}

// "Добавить в проект ": the browser's component at its typed level, answered as "fit" is.
std::string browse_add(Call& call) {
    // The label is made from the session as it stands before the component is added, so it must
    // come before Button4Click.
    call.label = add_step_label(call.session);
    const AddResult result = Button4Click(call.session);
    // Without a completed check there is no fit result to name, so the command fails. A check that
    // refuses the component is still a normal answer, carrying the name of the refusal.
    if (!result.checked) {
        return call.failed();
    }
    return member_answer("fit", fit_check_name(result.fit));
}

// "picture": the hull's; "picture ID": the component kind's.
std::string picture(Call& call) {
    if (call.text.empty()) {
        return picture_answer(call.session.selection.picture);
    }
    int id = 0;
    const auto [end, error] =
        std::from_chars(call.text.data(), call.text.data() + call.text.size(), id);
    // from_chars stops at the first character it cannot use without reporting an error, so the end
    // is compared too: "12x" reads as 12 but stops at "x" and is refused. A number too large for
    // an int sets the error.
    if (error != std::errc() || end != call.text.data() + call.text.size()) {
        return call.bad_arguments();
    }
    // The result is not tested for null, because picture_answer turns null into an empty string.
    return picture_answer(find_kind_picture(call.model.catalogue, id));
}

std::string history(Call& call) {
    return history_answer(call.session.history);
}

// The marks of a fit, of a removal, and of the fit the browser shows: nothing changes.
std::string marks(Call& call) {
    PreviewMarks shown;
    preview_marks(call.session, PreviewSource::fit(call.n[0], call.n[1]), shown);
    return marks_answer(shown);
}

std::string marks_remove(Call& call) {
    // The compartment is tested here, counting from 1; the row goes on to row_preview_source as
    // given.
    if (call.n[0] < 1 || call.n[0] > CompartmentCount) {
        return call.bad_arguments();
    }
    PreviewMarks shown;
    preview_marks(call.session, row_preview_source(call.session, call.n[0], call.n[1]), shown);
    return marks_answer(shown);
}

std::string marks_browser(Call& call) {
    // The source is taken from the browser's present state, so the marks follow the latest browse
    // commands and need no arguments.
    PreviewMarks shown;
    preview_marks(call.session, browser_preview_source(call.session), shown);
    return marks_answer(shown);
}

std::string library(Call& call) {
    return library_answer(call.session.library);
}

// A click on row of the project list (none for a row it does not have) shows its summary.
std::string select_project(Call& call) {
    // The click comes first, so the library answer already describes the row just picked.
    ListBox5Click(call.session, call.n[0]);
    return library(call);
}

std::string sliders(Call& call) {
    return sliders_answer(call.session.sliders);
}

// The bars while the cargo thumb is dragged to a position: only the two texts beside the cargo
// bar follow. Nothing changes: "cargo" (the thumb released) loads it.
std::string cargo_drag(Call& call) {
    const int position = call.n[0];
    // The upper limit belongs to the present ship and is itself allowed: with cargo_max 40,
    // position 40 passes and 41 is refused, unlike choose(), where the count is already out of
    // range.
    if (position < 0 || position > call.session.sliders.cargo_max) {
        return call.bad("значение вне пределов 0.." +
                        std::to_string(call.session.sliders.cargo_max));
    }
    // The dragged position lives only in the view returned here; the session's own sliders are not
    // assigned.
    return sliders_answer(dragged_sliders(call.session, position));
}

std::string compartments(Call& call) {
    return compartments_answer(call.session);
}

// Needs nothing from the call, but keeps the parameter so that it fits the table's handler type.
std::string texts(Call&) {
    return texts_answer();
}

// The message box the line before showed, with its caption.
std::string message(Call& call) {
    // Reads the previous message, not the last one as browser() does, because the last one belongs
    // to the line now running.
    return message_answer(call.dialogs.previous_message, call.dialogs.previous_caption);
}

constexpr std::string_view UpDownMax = "ожидается up, down или max";

// Each row holds the name, the form of the arguments, how many integers are expected, the usage
// text and the handler. The count must cover each call.n a handler reads: marks uses n[0] and
// n[1], so it asks for 2. The usage text is empty for search and browse-level, whose handlers
// report no bad arguments.
constexpr std::array Commands{
    Command{"tree", Arguments::None, 0, ExtraArguments, tree},
    Command{"search", Arguments::Name, 0, {}, search},
    Command{"selection", Arguments::None, 0, ExtraArguments, selection},
    Command{"race", Arguments::Ints, 1, "ожидается номер расы", race},
    Command{"kb", Arguments::Name, 0, UpDownMax, kb},
    Command{"hull-class", Arguments::Ints, 1, "ожидается номер класса корпуса", hull_class},
    Command{"hull-level", Arguments::Name, 0, UpDownMax, hull_level},
    Command{"browser", Arguments::None, 0, ExtraArguments, browser},
    Command{"browse", Arguments::Ints, 1, "ожидается номер элемента дерева", browse},
    Command{"browse-level", Arguments::Name, 0, {}, browse_level},
    Command{"browse-info", Arguments::None, 0, ExtraArguments, browse_info},
    Command{"browse-step", Arguments::Name, 0, "ожидается up, down или same", browse_step},
    Command{"browse-max", Arguments::None, 0, ExtraArguments, browse_max},
    Command{"browse-min", Arguments::None, 0, ExtraArguments, browse_min},
    Command{"browse-add", Arguments::None, 0, ExtraArguments, browse_add},
    Command{"history", Arguments::None, 0, ExtraArguments, history},
    Command{"marks", Arguments::Ints, 2, KindAndLevel, marks},
    Command{"marks-remove", Arguments::Ints, 2, CompartmentAndRow, marks_remove},
    Command{"marks-browser", Arguments::None, 0, ExtraArguments, marks_browser},
    Command{"library", Arguments::None, 0, ExtraArguments, library},
    Command{"select-project", Arguments::Ints, 1, OneRow, select_project},
    Command{"sliders", Arguments::None, 0, ExtraArguments, sliders},
    Command{"cargo-drag", Arguments::Ints, 1, OneInteger, cargo_drag},
    Command{"compartments", Arguments::None, 0, ExtraArguments, compartments},
    Command{"message", Arguments::None, 0, ExtraArguments, message},
    Command{"texts", Arguments::None, 0, ExtraArguments, texts},
    Command{"picture", Arguments::Name, 0, "ожидается номер комплектующего или ничего", picture},
};

} // namespace

// The span refers to a table that lasts as long as the program, so the caller may keep it.
std::span<const Command> page_commands() {
    return Commands;
}

} // namespace kvz::cli
