/*
 * Turns one line of text into at most one JSON answer by running a flow on the interpreter's own
 * session. Interpreter::run cuts off the first word, finds it in Commands or else in
 * page_commands(), has parse_arguments fill a Call and hands that Call to the handler. Handlers
 * check their values, name the undo step in call.label, drive the session and build the answer
 * from what the flow returned. ScriptDialogs takes the place of message boxes, so what a flow
 * shows or asks is kept in fields read afterwards. The old message must be moved aside before the
 * handler runs, and begin_step and finish_step must enclose it.
 */
#include "cli/interpreter.h"

#include "cli/answers.h"
#include "cli/autofit_commands.h"
#include "cli/command.h"
#include "cli/json.h"
#include "cli/page_answers.h"
#include "cli/page_commands.h"
#include "flows/compare.h"
#include "flows/curve.h"
#include "flows/design_code_flow.h"
#include "flows/editing.h"
#include "flows/file_commands.h"
#include "flows/history.h"
#include "flows/library_tab.h"
#include "flows/preview.h"
#include "flows/redraw.h"
#include "flows/step_labels.h"
#include "model/catalogue.h"
#include "model/fitting.h"
#include "model/library.h"
#include "model/performance.h"

#include <array>
#include <charconv>
#include <span>
#include <utility>
#include <vector>

namespace kvz::cli {

// A later message overwrites an earlier one, so a handler reads last_message after its flow
// returns.
void ScriptDialogs::message(std::string_view text, std::string_view caption) {
    last_message = text;
    last_caption = caption;
}

bool ScriptDialogs::confirm(std::string_view text, std::string_view caption, DefaultButton) {
    // An empty question means nothing has been asked yet, so a flow that asks twice keeps the
    // first text. ask clears the field beforehand.
    if (declining && question.empty()) {
        question = text;
        question_caption = caption;
    }
    // True stands for OK. The default button is ignored: the reply depends on declining alone.
    return !declining;
}

namespace {

// A command line split into its first word and the rest.
struct Words {
    std::string_view command;
    // Trimmed by split_first; empty when the line has a single word.
    std::string_view rest;
};

// The result is a view into the caller's characters, not a copy. '\r' counts as blank, so a script
// line ending in CR LF leaves no stray byte on its last argument.
std::string_view trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// "  fit  3 2 " gives command "fit" and rest "3 2": runs of blanks around the first word vanish,
// while those inside the rest stay, which names with spaces rely on.
Words split_first(std::string_view line) {
    line = trim(line);
    const std::size_t end = line.find_first_of(" \t");
    if (end == std::string_view::npos) {
        return {line, {}};
    }
    return {line.substr(0, end), trim(line.substr(end))};
}

std::vector<std::string_view> split_all(std::string_view text) {
    std::vector<std::string_view> words;
    // An empty command means the text is used up, since split_first trims before it looks for a
    // word. Blank text therefore gives an empty vector.
    for (Words w = split_first(text); !w.command.empty(); w = split_first(w.rest)) {
        words.push_back(w.command);
    }
    return words;
}

// The whole word must be a number that fits an int: "12a" stops early, "+5" and an empty word do
// not start a number, and an overflowing value reports an error. "-5" is accepted, so handlers
// check ranges themselves.
std::optional<int> parse_int(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

// Parses exactly count integers.
bool parse_ints(std::string_view text, int count, int* out) {
    const std::vector<std::string_view> words = split_all(text);
    // The count is checked before anything is stored, so out needs room for count values and a
    // wrong count leaves it untouched. A bad word later on does not: "1 x" with count 2 sets
    // out[0] and then fails.
    if (static_cast<int>(words.size()) != count) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const auto value = parse_int(words[static_cast<std::size_t>(i)]);
        if (!value) {
            return false;
        }
        out[i] = *value;
    }
    return true;
}

// An integer and the text after it (a row and a name).
bool parse_int_and_text(std::string_view text, int& number, std::string_view& rest) {
    // "3 Old ship" gives 3 and "Old ship". A lone "3" parses too, with empty text.
    const Words words = split_first(text);
    const auto value = parse_int(words.command);
    if (!value) {
        return false;
    }
    number = *value;
    rest = words.rest;
    return true;
}

// The flow has already run when this is entered, so call.failed() comes after any message it
// showed.
std::string written(bool done, const Call& call) {
    return done ? member_answer("written", true) : call.failed();
}

std::string hull(Call& call) {
    const int race = call.n[0];
    const int kb_level = call.n[1];
    const int hull_class = call.n[2];
    const int hull_level = call.n[3];
    // The four numbers are checked together against the catalogue before the session is touched,
    // so a refused selection leaves the ship as it was.
    if (selection_fault(call.model.catalogue, race, kb_level, hull_class, hull_level) !=
        SelectionFault::None) {
        return call.bad("значение вне допустимых пределов");
    }
    call.label = StepHullClass;
    select_ship(call.session, race, kb_level, hull_class, hull_level);
    return ok_answer();
}

std::string fit(Call& call) {
    const int kind_id = call.n[0];
    const int level = call.n[1];
    call.label = fit_step_label(kind_id, level);
    const AddResult result = add_component(call.session, kind_id, level);
    // checked only tells whether the fit check gave a result. Once it did, that result is answered
    // by name, whatever it is.
    if (!result.checked) {
        return call.failed();
    }
    return member_answer("fit", fit_check_name(result.fit));
}

std::string remove(Call& call) {
    const CompartmentKind compartment = call.n[0];
    const int row = call.n[1];
    // Must come before the indexing below: compartments count from 1 and lists from 0, so
    // compartment 1 is lists[0] and a 0 would wrap to a huge index.
    if (compartment < 1 || compartment > CompartmentCount) {
        return call.bad_arguments();
    }
    // The row reaches both the label and the double click only through this selection, so it has
    // to be set before either call.
    call.session.lists[static_cast<std::size_t>(compartment - 1)].selected = row;
    call.label = removal_step_label(call.session, compartment);
    return member_answer("removed", ListBoxDblClick(call.session, compartment));
}

// A setting's value outside 0..most is malformed.
std::optional<std::string> out_of_range(Call& call, int value, int most) {
    if (value < 0 || value > most) {
        return call.bad("значение вне пределов 0.." + std::to_string(most));
    }
    // Empty means the value is fine; callers return early only when there is an error text. With
    // most 5, both 0 and 5 pass and 6 is refused.
    return std::nullopt;
}

std::string cargo(Call& call) {
    const int load = call.n[0];
    // The upper limit is read from the session's slider, not a constant, so the same load may pass
    // for one design and be refused for another.
    if (auto error = out_of_range(call, load, call.session.sliders.cargo_max)) {
        return *error;
    }
    call.label = StepCargo;
    ScrollBar1Scroll(call.session, false, load);
    return ok_answer();
}

std::string speed(Call& call) {
    const int setting = call.n[0];
    if (auto error = out_of_range(call, setting, MaxSpeedSetting)) {
        return *error;
    }
    call.label = StepSpeed;
    ScrollBar2Scroll(call.session, setting);
    return ok_answer();
}

std::string economy(Call& call) {
    const int setting = call.n[0];
    if (auto error = out_of_range(call, setting, MaxEconomySetting)) {
        return *error;
    }
    call.label = StepEconomy;
    ScrollBar3Scroll(call.session, setting);
    return ok_answer();
}

std::string state(Call& call) {
    return state_answer(call.model);
}

std::string panel(Call& call) {
    return panel_answer(call.session.panel);
}

std::string lists(Call& call) {
    return lists_answer(call.session);
}

std::string projects(Call& call) {
    return projects_answer(call.session);
}

std::string report(Call& call) {
    return written(export_report(call.session, std::string(call.text)), call);
}

std::string save(Call& call) {
    return written(save_library(call.session, std::string(call.text)), call);
}

std::string open(Call& call) {
    call.label = StepOpenLibrary;
    if (!open_library(call.session, std::string(call.text))) {
        return call.failed();
    }
    // The message is read after the library has been opened, so a notice shown on a successful
    // open still reaches the answer.
    return library_count_answer(call.session, call.dialogs.last_message);
}

template <bool WithCommander> std::string add(Call& call) {
    // call.text is a view into the input line, so the session gets its own copy. Both fields are
    // set before the label and the click, which take nothing but the session.
    call.session.library.name_field = std::string(call.text);
    call.session.library.with_commander = WithCommander;
    call.label = save_project_label(call.session);
    if (!BitBtn2Click(call.session)) {
        return call.failed();
    }
    // Read after the click, so it is the row selected once the save has succeeded.
    return member_answer("row", call.session.library.list.selected);
}

std::string rename(Call& call) {
    const int row = call.n[0];
    // The flows below take no row: they act on the list's selection, so the row must be clicked
    // first. replace, delete and load follow the same order.
    ListBox5Click(call.session, row);
    call.label = project_step_label(call.session, StepRenameProject);
    // Set after the row's click and the label, so that neither runs with the new name already in
    // place.
    call.session.library.name_field = std::string(call.text);
    return BitBtn1Click(call.session) ? ok_answer() : call.failed();
}

template <bool WithCommander> std::string replace(Call& call) {
    const int row = call.n[0];
    ListBox5Click(call.session, row);
    // Fixed by the table row: "replace" passes false and "replace+" true, just as "add" and "add+"
    // do.
    call.session.library.with_commander = WithCommander;
    call.label = project_step_label(call.session, StepReplaceProject);
    return Button7Click(call.session) ? ok_answer() : call.failed();
}

// "delete" is the command's name; the word itself is taken.
std::string delete_(Call& call) {
    const int row = call.n[0];
    ListBox5Click(call.session, row);
    // The label is made while the project is still in the list; after the click the selection
    // could no longer name it.
    call.label = project_step_label(call.session, StepDeleteProject);
    return BitBtn3Click(call.session) ? ok_answer() : call.failed();
}

std::string load(Call& call) {
    const int row = call.n[0];
    ListBox5Click(call.session, row);
    call.label = project_step_label(call.session, StepLoadProject);
    const LoadOutcome outcome = BitBtn4Click(call.session);
    // A failed load does not go through call.failed() here: load_answer receives the outcome
    // together with the message and covers each case.
    return load_answer(outcome, call.dialogs.last_message);
}

std::string describe(Call& call) {
    const int row = call.n[0];
    ListBox5Click(call.session, row);
    ProjectDescription description;
    // Testing the selection first means describe_project is not called when the click left no row
    // selected.
    if (call.session.library.list.selected < 0 || !describe_project(call.model, row, description)) {
        return json_error("Выберите проект");
    }
    return description_answer(description);
}

std::string optimize(Call& call) {
    // The words are parsed by the command itself, which reports bad ones through call.malformed;
    // parse_arguments accepts any text for it.
    return optimize_command(call.model, split_all(call.text), call.search, call.malformed);
}

std::string pareto(Call& call) {
    return pareto_command(call.model, split_all(call.text), call.search, call.malformed);
}

// code [ROW]: the code of the current design, or of the library project at ROW.
std::string code(Call& call) {
    std::string text;
    bool made = false;
    int row = 0;
    // "code" takes the current design and "code 3" the project at row 3, while "code 3 4" or "code
    // x" is answered as bad arguments.
    if (call.text.empty()) {
        made = copy_design_code(call.session, text);
    } else if (parse_ints(call.text, 1, &row)) {
        made = copy_project_code(call.session, row, text);
    } else {
        return call.bad_arguments();
    }
    if (!made) {
        return call.failed();
    }
    return member_answer("code", text);
}

// paste TEXT...: the rest of the line is the pasted text.
std::string paste(Call& call) {
    call.label = StepPaste;
    const PasteOutcome outcome = paste_design_code(call.session, call.text);
    if (!outcome.pasted) {
        return call.failed();
    }
    return paste_answer(outcome);
}

std::string preview(Call& call) {
    const int kind_id = call.n[0];
    const int level = call.n[1];
    Preview preview;
    preview_source(call.session, PreviewSource::fit(kind_id, level), preview);
    // The refusal text comes from the preview itself, not from the last message shown.
    if (!preview.checked) {
        return json_error(preview.refusal);
    }
    return fit_preview_answer(preview);
}

std::string preview_remove(Call& call) {
    const CompartmentKind compartment = call.n[0];
    const int row = call.n[1];
    // Same bounds as in remove, but the row travels inside the PreviewSource, so this handler
    // leaves the list's selection alone.
    if (compartment < 1 || compartment > CompartmentCount) {
        return call.bad_arguments();
    }
    Preview preview;
    preview_source(call.session, PreviewSource::removal(compartment, row), preview);
    return removal_preview_answer(preview);
}

std::string undo(Call& call) {
    // The qualifier picks the flow, which shares its name with this handler.
    return member_answer("undone", kvz::undo(call.session));
}

std::string redo(Call& call) {
    return member_answer("redone", kvz::redo(call.session));
}

// "compare ROW": the design being edited (A) against project ROW (B); "compare ROW1 ROW2": two
// projects. Nothing changes.
std::string compare(Call& call) {
    // "compare 4" sets A to the current design and B to 4; "compare 2 4" sets A to 2 and B to 4.
    // With one number, n[1] is not read.
    const bool against_current = call.given == 1;
    const int a_row = against_current ? CurrentDesign : call.n[0];
    const int b_row = against_current ? call.n[0] : call.n[1];
    // A negative row is no project (and must not read as the design being edited).
    if (b_row < 0 || (!against_current && a_row < 0)) {
        return json_error(NoProjectToCompareMessage);
    }
    Comparison comparison;
    if (!kvz::compare(call.session, a_row, b_row, comparison)) {
        return call.failed();
    }
    return comparison_answer(comparison);
}

// "curve MODE STEPS": speed, Helium-3 use and combat speed of the design being edited against
// the cargo. Nothing changes.
std::string curve(Call& call) {
    const int mode = call.n[0];
    const int steps = call.n[1];
    // The mode must be checked before the cast to TravelMode below, and steps below 1 or above
    // MaxCurveSteps are refused before any curve is computed.
    if (mode < SystemMode || mode > HyperMode || steps < 1 || steps > MaxCurveSteps) {
        return call.bad_arguments();
    }
    return curve_answer(
        cargo_curve(call.model, current_design(call.model), static_cast<TravelMode>(mode), steps));
}

constexpr std::string_view NoFile = "не указан файл";

// Each row holds the name, the argument form, the integer count, the usage text and the handler.
// The count is read only for Arguments::Ints. Arguments::Name always parses, so its usage matters
// only where the handler itself refuses, as code does. "ask" has no row because run deals with it
// before the lookup.
constexpr std::array Commands{
    Command{"hull", Arguments::Ints, 4, "ожидаются четыре целых числа: раса, КБ, корпус, уровень",
            hull},
    Command{"fit", Arguments::Ints, 2, KindAndLevel, fit},
    Command{"remove", Arguments::Ints, 2, CompartmentAndRow, remove},
    Command{"cargo", Arguments::Ints, 1, OneInteger, cargo},
    Command{"speed", Arguments::Ints, 1, OneInteger, speed},
    Command{"economy", Arguments::Ints, 1, OneInteger, economy},
    Command{"state", Arguments::None, 0, ExtraArguments, state},
    Command{"panel", Arguments::None, 0, ExtraArguments, panel},
    Command{"lists", Arguments::None, 0, ExtraArguments, lists},
    Command{"projects", Arguments::None, 0, ExtraArguments, projects},
    Command{"report", Arguments::FileName, 0, NoFile, report},
    Command{"save", Arguments::FileName, 0, NoFile, save},
    Command{"open", Arguments::FileName, 0, NoFile, open},
    Command{"add", Arguments::Name, 0, {}, add<false>},
    Command{"add+", Arguments::Name, 0, {}, add<true>},
    Command{"rename", Arguments::IntAndText, 0, "ожидаются строка и название", rename},
    Command{"replace", Arguments::Ints, 1, OneRow, replace<false>},
    Command{"replace+", Arguments::Ints, 1, OneRow, replace<true>},
    Command{"delete", Arguments::Ints, 1, OneRow, delete_},
    Command{"load", Arguments::Ints, 1, OneRow, load},
    Command{"describe", Arguments::Ints, 1, OneRow, describe},
    Command{"optimize", Arguments::Name, 0, {}, optimize},
    Command{"pareto", Arguments::Name, 0, {}, pareto},
    Command{"code", Arguments::Name, 0, "ожидается номер строки или ничего", code},
    Command{"paste", Arguments::Name, 0, {}, paste},
    Command{"preview", Arguments::Ints, 2, KindAndLevel, preview},
    Command{"preview-remove", Arguments::Ints, 2, CompartmentAndRow, preview_remove},
    Command{"undo", Arguments::None, 0, ExtraArguments, undo},
    Command{"redo", Arguments::None, 0, ExtraArguments, redo},
    Command{"compare", Arguments::OneOrTwoInts, 2, "ожидаются одна или две строки списка проектов",
            compare},
    Command{"curve", Arguments::Ints, 2, "ожидаются режим 0..2 и число шагов 1..1000", curve},
};

// Exact, case-sensitive match; the first row with the name wins. The pointer refers into the
// table, so the table must outlive its use.
const Command* find_command(std::span<const Command> table, std::string_view name) {
    for (const Command& command : table) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

// Reads the arguments the command's row asks for into call; false when they do not parse.
bool parse_arguments(const Command& command, std::string_view rest, Call& call) {
    switch (command.arguments) {
    case Arguments::Ints:
        // int_count must not exceed the size of call.n, since parse_ints writes that many values.
        return parse_ints(rest, command.int_count, call.n.data());
    case Arguments::OneOrTwoInts:
        // For "2 4" the first try fails on the word count without storing anything, and the second
        // reads both. given tells the handler which form it got.
        call.given = parse_ints(rest, 1, call.n.data()) ? 1 : 2;
        return call.given == 1 || parse_ints(rest, 2, call.n.data());
    case Arguments::IntAndText:
        return parse_int_and_text(rest, call.n[0], call.text);
    case Arguments::FileName:
        // The whole rest is the file name, so spaces inside it need no quotes. The view stays
        // valid only as long as the input line.
        call.text = rest;
        return !rest.empty();
    case Arguments::Name:
        call.text = rest;
        return true;
    case Arguments::None:
        return rest.empty();
    }
    return false;
}

} // namespace

bool is_decimal_point(std::string_view text) {
    // The size test comes first, so an empty text is refused without reading text[0]. Bytes from
    // 0x80 up fail the range whether char is signed or not.
    return text.size() == 1 && text[0] >= 0x20 && text[0] <= 0x7E;
}

// session_ is built from *model_ and dialogs_, so the class must declare it after them: members
// are initialised in declaration order, not in the order written here.
Interpreter::Interpreter(char decimal_point)
    : model_(std::make_unique<Model>()), session_(*model_, dialogs_, decimal_point) {
    start_session(session_);
}

std::optional<std::string> Interpreter::run(std::string_view line, bool& malformed) {
    malformed = false;
    const Words words = split_first(line);
    // Blank lines and comments return before the messages are moved, so they do not push out the
    // message of the last real command.
    if (words.command.empty() || words.command.front() == '#') {
        return std::nullopt;
    }
    // ask calls run again for the inner line, and that call moves the messages, so they are not
    // moved twice.
    if (words.command == "ask") {
        return ask(words.rest, malformed);
    }
    // Emptying last_message keeps an old text from turning up as the error of this line, while
    // previous_message still offers it.
    dialogs_.previous_message = std::exchange(dialogs_.last_message, {});
    dialogs_.previous_caption = std::exchange(dialogs_.last_caption, {});
    const Command* command = find_command(Commands, words.command);
    if (command == nullptr) {
        // Searched second, so a name present in both tables runs the handler from Commands.
        command = find_command(page_commands(), words.command);
    }
    if (command != nullptr) {
        Call call{session_, *model_, dialogs_, command->name, command->usage, {}, {}, false,
                  search_,  0,       {}};
        // Every command is one undo step, recorded when it changed the session: an undo or a
        // redo leaves the session at a state the history already holds, a preview changes
        // nothing. The handler names the step once it knows what it acts on.
        const std::shared_ptr<const PointedView> before = begin_step(session_);
        // When the arguments do not parse, the handler is not run and the session stays untouched.
        std::string answer = parse_arguments(*command, words.rest, call) ? command->handler(call)
                                                                         : call.bad_arguments();
        // A handler that set no label leaves the command line itself as the step's name. Under
        // ask, that is the inner line without the word "ask".
        finish_step(session_, call.label.empty() ? std::string(trim(line)) : std::move(call.label),
                    before);
        // Copied only now because the handler may set it as well as the parsing.
        malformed = call.malformed;
        return answer;
    }
    malformed = true;
    return json_error("неизвестная команда: " + std::string(words.command));
}

std::string Interpreter::ask(std::string_view line, bool& malformed) {
    if (trim(line).empty()) {
        malformed = true;
        return json_error("ask: не указана команда");
    }
    // Both must be set before run: confirm refuses only while declining, and records a question
    // only when the field is empty.
    dialogs_.declining = true;
    dialogs_.question.clear();
    std::optional<std::string> answer = run(line, malformed);
    // Reset before any return below, so later lines get OK again.
    dialogs_.declining = false;
    // The inner line was a comment, such as "ask # note", which run leaves unanswered; ask needs a
    // command.
    if (!answer) {
        malformed = true;
        return json_error("ask: не указана команда");
    }
    // No question came up, so the command ran as usual and its own answer stands. Otherwise the
    // question replaces it, while malformed keeps what run set.
    if (dialogs_.question.empty()) {
        return *answer;
    }
    return question_answer(dialogs_.question, dialogs_.question_caption);
}

} // namespace kvz::cli
