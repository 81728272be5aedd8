#include "cli/interpreter.h"

#include "cli/json.h"
#include "flows/editing.h"
#include "flows/file_commands.h"
#include "flows/library_tab.h"
#include "flows/redraw.h"
#include "model/catalogue.h"
#include "model/fitting.h"
#include "model/library.h"
#include "model/performance.h"

#include <charconv>
#include <vector>

namespace kvz::cli {

void ScriptDialogs::message(std::string_view text, std::string_view) {
    last_message = text;
}

bool ScriptDialogs::confirm(std::string_view, std::string_view) {
    return true;
}

namespace {

// A command line split into its first word and the rest.
struct Words {
    std::string_view command;
    std::string_view rest;
};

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
    for (Words w = split_first(text); !w.command.empty(); w = split_first(w.rest)) {
        words.push_back(w.command);
    }
    return words;
}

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
    const Words words = split_first(text);
    const auto value = parse_int(words.command);
    if (!value) {
        return false;
    }
    number = *value;
    rest = words.rest;
    return true;
}

std::string ok() {
    return "{\"ok\": true}";
}

template <std::size_t N>
void int_array(JsonLine& json, std::string_view name, const std::array<std::int32_t, N>& values) {
    json.key(name).begin_array();
    for (const std::int32_t v : values) {
        json.value(static_cast<int>(v));
    }
    json.end_array();
}

template <std::size_t N>
void double_array(JsonLine& json, std::string_view name, const std::array<double, N>& values) {
    json.key(name).begin_array();
    for (const double v : values) {
        json.value(v);
    }
    json.end_array();
}

std::string state_answer(const Model& model) {
    const ShipState& s = model.ship;
    JsonLine json;
    json.begin_object().key("ship").begin_object();
    json.key("race").value(static_cast<int>(s.race));
    json.key("kb_level").value(s.kb_level);
    json.key("hull_class").value(s.hull_class);
    json.key("hull_level").value(s.hull_level);
    json.key("hull_max_level").value(s.hull_max_level);
    json.key("mass").value(s.mass);
    json.key("free_capacity").value(s.free_capacity);
    json.key("attack").value(s.attack);
    json.key("survivability").value(s.survivability);
    int_array(json, "power", s.power);
    int_array(json, "helium_use", s.helium_use);
    int_array(json, "free_slots", s.free_slots);
    json.key("cabins").value(s.cabins);
    json.key("cargo_space_left").value(s.cargo_space_left);
    json.key("cargo_load").value(s.cargo_load);
    json.key("combat_speed_empty").value(s.combat_speed_empty);
    json.key("combat_speed_full").value(s.combat_speed_full);
    json.key("combat_speed").value(s.combat_speed);
    double_array(json, "speed_empty", s.speed_empty);
    double_array(json, "fuel_empty", s.fuel_empty);
    double_array(json, "speed_full", s.speed_full);
    double_array(json, "fuel_full", s.fuel_full);
    double_array(json, "speed_dynamic", s.speed_dynamic);
    double_array(json, "fuel_dynamic", s.fuel_dynamic);
    json.key("speed_percent").value(s.speed_percent);
    json.key("economy_percent").value(s.economy_percent);
    json.end_object();

    json.key("sail").begin_object();
    json.key("sail_level").value(model.sail.sail_level);
    json.key("boosts_left").value(model.sail.boosts_left);
    int_array(json, "boosted_rows", model.sail.boosted_rows);
    json.end_object();

    json.key("fitted").begin_array();
    for (const FittedComponent& entry : model.fitted.entries) {
        json.begin_array()
            .value(entry.kind_id)
            .value(entry.level)
            .value(entry.list_row)
            .end_array();
    }
    json.end_array().end_object();
    return json.text();
}

std::string panel_answer(const Session& session) {
    JsonLine json;
    json.begin_object();
    for_each_text(session.panel, [&](std::string_view control, std::string_view text) {
        json.key(control).value(text);
    });
    json.end_object();
    return json.text();
}

std::string lists_answer(const Session& session) {
    JsonLine json;
    json.begin_object();
    for (int compartment = 1; compartment <= CompartmentCount; ++compartment) {
        json.key(compartment_list_name(compartment)).begin_array();
        for (const std::string& row : session.lists[static_cast<std::size_t>(compartment - 1)].rows) {
            json.value(row);
        }
        json.end_array();
    }
    json.end_object();
    return json.text();
}

std::string projects_answer(const Session& session) {
    JsonLine json;
    json.begin_object().key("count").value(static_cast<int>(session.library.list.rows.size()));
    json.key("names").begin_array();
    for (const std::string& name : session.library.list.rows) {
        json.value(name);
    }
    json.end_array().end_object();
    return json.text();
}

} // namespace

Interpreter::Interpreter(char decimal_point)
    : model_(std::make_unique<Model>()), session_(*model_, dialogs_, decimal_point) {
    start_session(session_);
}

std::optional<std::string> Interpreter::run(std::string_view line, bool& malformed) {
    malformed = false;
    const Words words = split_first(line);
    if (words.command.empty() || words.command.front() == '#') {
        return std::nullopt;
    }
    const auto bad = [&](std::string_view why) {
        malformed = true;
        return json_error(why);
    };
    const std::string_view command = words.command;
    const std::string_view rest = words.rest;
    Session& session = session_;
    Model& model = *model_;
    dialogs_.last_message.clear();
    const auto failed = [&] { return json_error(dialogs_.last_message); };

    if (command == "hull") {
        int v[4];
        if (!parse_ints(rest, 4, v)) {
            return bad("hull: ожидаются четыре целых числа: раса, КБ, корпус, уровень");
        }
        const HullClass* hull = find_hull_class(model.catalogue, v[2]);
        if (v[0] < 0 || v[0] > 3 || v[1] < 0 || v[1] > 8 || hull == nullptr || v[3] < 1 ||
            v[3] > hull->max_level) {
            return bad("hull: значение вне допустимых пределов");
        }
        select_ship(session, v[0], v[1], v[2], v[3]);
        return ok();
    }
    if (command == "fit") {
        int v[2];
        if (!parse_ints(rest, 2, v)) {
            return bad("fit: ожидаются номер комплектующего и уровень");
        }
        const AddResult result = add_component(session, v[0], v[1]);
        if (!result.checked) {
            return failed();
        }
        JsonLine json;
        json.begin_object().key("fit").value(fit_check_name(result.fit)).end_object();
        return json.text();
    }
    if (command == "remove") {
        int v[2];
        if (!parse_ints(rest, 2, v) || v[0] < 1 || v[0] > CompartmentCount) {
            return bad("remove: ожидаются отсек 1..4 и строка");
        }
        session.lists[static_cast<std::size_t>(v[0] - 1)].selected = v[1];
        const bool removed = ListBoxDblClick(session, v[0]);
        return removed ? "{\"removed\": true}" : "{\"removed\": false}";
    }
    if (command == "cargo" || command == "speed" || command == "economy") {
        int n = 0;
        if (!parse_ints(rest, 1, &n)) {
            return bad(std::string(command) + ": ожидается одно целое число");
        }
        const int most = command == "cargo"   ? session.sliders.cargo_max
                         : command == "speed" ? MaxSpeedSetting
                                              : MaxEconomySetting;
        if (n < 0 || n > most) {
            return bad(std::string(command) + ": значение вне пределов 0.." +
                       std::to_string(most));
        }
        if (command == "cargo") {
            ScrollBar1Scroll(session, false, n);
        } else if (command == "speed") {
            ScrollBar2Scroll(session, MaxSpeedSetting - n);
        } else {
            ScrollBar3Scroll(session, MaxEconomySetting - n);
        }
        return ok();
    }
    if (command == "state" || command == "panel" || command == "lists" ||
        command == "projects") {
        if (!rest.empty()) {
            return bad(std::string(command) + ": лишние аргументы");
        }
        if (command == "state") {
            return state_answer(model);
        }
        if (command == "panel") {
            return panel_answer(session);
        }
        return command == "lists" ? lists_answer(session) : projects_answer(session);
    }
    if (command == "report" || command == "save" || command == "open") {
        if (rest.empty()) {
            return bad(std::string(command) + ": не указан файл");
        }
        const std::string path(rest);
        if (command == "report") {
            return export_report(session, path) ? "{\"written\": true}" : failed();
        }
        if (command == "save") {
            return save_library(session, path) ? "{\"written\": true}" : failed();
        }
        if (!open_library(session, path)) {
            return failed();
        }
        JsonLine json;
        json.begin_object()
            .key("count")
            .value(static_cast<int>(session.library.list.rows.size()))
            .end_object();
        return json.text();
    }
    if (command == "add" || command == "add+") {
        session.library.name_field = std::string(rest);
        session.library.with_commander = command == "add+";
        if (!BitBtn2Click(session)) {
            return failed();
        }
        JsonLine json;
        json.begin_object().key("row").value(session.library.list.selected).end_object();
        return json.text();
    }
    if (command == "rename") {
        int row = 0;
        std::string_view name;
        if (!parse_int_and_text(rest, row, name)) {
            return bad("rename: ожидаются строка и название");
        }
        ListBox5Click(session, row);
        session.library.name_field = std::string(name);
        return BitBtn1Click(session) ? ok() : failed();
    }
    if (command == "replace" || command == "replace+" || command == "delete" ||
        command == "load" || command == "describe") {
        int row = 0;
        if (!parse_ints(rest, 1, &row)) {
            return bad(std::string(command) + ": ожидается номер строки");
        }
        ListBox5Click(session, row);
        if (command == "replace" || command == "replace+") {
            session.library.with_commander = command == "replace+";
            return Button7Click(session) ? ok() : failed();
        }
        if (command == "delete") {
            return BitBtn3Click(session) ? ok() : failed();
        }
        if (command == "load") {
            const LoadOutcome outcome = BitBtn4Click(session);
            JsonLine json;
            json.begin_object().key("loaded").value(outcome.loaded);
            if (outcome.loaded) {
                json.key("speed").value(outcome.speed).key("economy").value(outcome.economy);
            } else {
                json.key("error").value(dialogs_.last_message);
            }
            return json.end_object().text();
        }
        ProjectDescription description;
        if (session.library.list.selected < 0 ||
            !describe_project(model, row, description)) {
            return json_error("Выберите проект");
        }
        JsonLine json;
        json.begin_object()
            .key("name")
            .value(description.name.view())
            .key("hull")
            .value(description.hull_text.view())
            .key("race")
            .value(description.race_text.view())
            .key("commander")
            .value(description.commander_text.view())
            .end_object();
        return json.text();
    }
    return bad("неизвестная команда: " + std::string(command));
}

} // namespace kvz::cli
