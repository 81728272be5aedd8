#pragma once
// One row of kvarzon-cli's command table and the call its handler answers. The interpreter reads
// a line's arguments as the row asks and runs its handler as one undo step; the command tables
// of cli/ (the interpreter's own and the page's, cli/page_commands.h) share these.

#include "cli/autofit_commands.h"
#include "cli/interpreter.h"
#include "cli/json.h"
#include "flows/session.h"
#include "model/model.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kvz::cli {

// A whole number that is the whole word, or nothing.
std::optional<int> parse_int(std::string_view word);

// One command line being answered: the session it acts on and its parsed arguments.
struct Call {
    Session& session;
    Model& model;
    ScriptDialogs& dialogs;
    std::string_view command;
    std::string_view usage;
    std::array<int, 4> n{};
    std::string_view text;
    bool malformed = false;
    SearchSettings search; // how the auto-fitter searches
    int given = 0;         // how many integers an OneOrTwoInts line gave
    // The undo step's name, as the window names the same action; the command line itself when
    // the handler leaves it empty.
    std::string label;
    const std::function<void(double)>* progress = nullptr; // hears a search's share done

    std::string bad(std::string_view why) {
        malformed = true;
        return json_error(std::string(command) + ": " + std::string(why));
    }
    std::string bad_arguments() { return bad(usage); }
    // The message the flow showed, as the answer's error.
    std::string failed() const { return json_error(dialogs.last_message); }
};

// How a command's arguments are read: a fixed count of integers, one or two integers, an integer
// and the text after it, the rest of the line as a file name (never empty) or as a name (may be
// empty), or nothing.
enum class Arguments { Ints, OneOrTwoInts, IntAndText, FileName, Name, None };

// The usage texts several commands share.
inline constexpr std::string_view OneInteger = "ожидается одно целое число";
inline constexpr std::string_view OneRow = "ожидается номер строки";
inline constexpr std::string_view ExtraArguments = "лишние аргументы";
inline constexpr std::string_view NoFile = "не указан файл";
inline constexpr std::string_view KindAndLevel = "ожидаются номер комплектующего и уровень";
inline constexpr std::string_view CompartmentAndRow = "ожидаются отсек 1..4 и строка";

struct Command {
    std::string_view name;
    Arguments arguments;
    int int_count;
    std::string_view usage; // the error after "name: " when the arguments do not parse
    std::string (*handler)(Call&);
};

} // namespace kvz::cli
