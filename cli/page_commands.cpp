#include "cli/page_commands.h"

#include "cli/answers.h"
#include "cli/page_answers.h"
#include "flows/component_tree.h"
#include "flows/editing.h"
#include "model/ship.h"

#include <array>
#include <optional>

namespace kvz::cli {
namespace {

// "up", "down" and, where the control has it, "max" or "same" ("middle" of an up-down).
enum class Press { Up, Down, Max, Same };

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

// A combo box's choice outside 0..count-1 is malformed.
bool chosen(Call& call, int count) {
    return call.n[0] >= 0 && call.n[0] < count;
}

std::string race(Call& call) {
    if (!chosen(call, RaceCount)) {
        return call.bad("значение вне пределов 0.." + std::to_string(RaceCount - 1));
    }
    call.label = step_label("выбор расы");
    ComboBox1Change(call.session, call.n[0]);
    return ok_answer();
}

std::string hull_class(Call& call) {
    if (!chosen(call, HullClassCount)) {
        return call.bad("значение вне пределов 0.." + std::to_string(HullClassCount - 1));
    }
    call.label = step_label("выбор корпуса");
    ComboBox2Change(call.session, call.n[0]);
    return ok_answer();
}

std::string kb(Call& call) {
    const std::optional<Press> press = parse_press(call.text);
    if (!press || press == Press::Same) {
        return call.bad_arguments();
    }
    call.label = step_label("уровень КБ");
    if (press == Press::Max) {
        Button6Click(call.session);
    } else {
        UpDown2MouseDown(call.session, arrow(*press));
    }
    return ok_answer();
}

std::string hull_level(Call& call) {
    const std::optional<Press> press = parse_press(call.text);
    if (!press || press == Press::Same) {
        return call.bad_arguments();
    }
    call.label = step_label("уровень корпуса");
    if (press == Press::Max) {
        Button5Click(call.session);
    } else {
        UpDown3MouseDown(call.session, arrow(*press));
    }
    return ok_answer();
}

constexpr std::string_view None = "лишние аргументы";
constexpr std::string_view UpDownMax = "ожидается up, down или max";

constexpr std::array Commands{
    Command{"tree", Arguments::None, 0, None, tree},
    Command{"search", Arguments::Name, 0, {}, search},
    Command{"selection", Arguments::None, 0, None, selection},
    Command{"race", Arguments::Ints, 1, "ожидается номер расы", race},
    Command{"kb", Arguments::Name, 0, UpDownMax, kb},
    Command{"hull-class", Arguments::Ints, 1, "ожидается номер класса корпуса", hull_class},
    Command{"hull-level", Arguments::Name, 0, UpDownMax, hull_level},
};

} // namespace

std::span<const Command> page_commands() {
    return Commands;
}

} // namespace kvz::cli
