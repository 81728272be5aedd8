/*
 * Turns the words of a request into goals and conditions, and measures a design against them. Each
 * quantity is an index into both the name table and the value array, so a condition parsed from
 * text can be checked by a plain lookup. Parsing writes to the caller's goal or problem only after
 * the whole word is accepted; otherwise it fills the error text. For judging, refit_design
 * rebuilds the parts on a scratch ship and hands out its quantities, which meets_problem compares
 * with the limits.
 */
#include "model/fit_goal.h"

#include "model/catalogue.h"
#include "model/fitting.h"
#include "model/model.h"
#include "model/performance.h"
#include "model/portable.h"
#include "model/ship.h"

#include <algorithm>
#include <charconv>

namespace kvz {
namespace {

// The order must follow enum Quantity, because names are looked up by its numeric value and turned
// back into it by position. quantities_of keeps the same order.
constexpr const char* QuantityNames[QuantityCount] = {
    "attack",    "survivability", "cabins",   "capacity", "mass",     "speed.sys",
    "speed.int", "speed.hyp",     "fuel.sys", "fuel.int", "fuel.hyp", "combat",
};

std::string known_quantities() {
    std::string list;
    for (const char* name : QuantityNames) {
        list += list.empty() ? "" : ", ";
        list += name;
    }
    return list;
}

// Digits with an optional sign and an optional fraction after '.'; nothing else (no exponent,
// no "inf").
std::optional<double> parse_decimal(std::string_view text) {
    // This scan settles the syntax before any conversion: "+.5" and "5." pass it, while "1e3",
    // "1.2.3" and a lone "-" do not.
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    std::size_t digits = 0;
    bool point = false;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] >= '0' && text[k] <= '9') {
            ++digits;
        } else if (text[k] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    // Reading text[0] is valid here since at least one digit was found. The plus goes, so the
    // conversion sees just an optional minus, digits and a point.
    if (text[0] == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = parse_double(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// from_chars accepts a minus but no plus or spaces, so negatives need the check of their own. Text
// left over after the number, as in "12x", and values beyond 32 bits give nullopt.
std::optional<std::int32_t> parse_count(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// Appends to kinds as it goes, so a failure at a later number leaves the earlier ones in it;
// parse_condition therefore passes a copy.
bool parse_kinds(const Model& model, std::string_view list, std::vector<std::int32_t>& kinds,
                 std::string& error) {
    if (list.empty()) {
        error = "use: не указаны номера комплектующих";
        return false;
    }
    while (true) {
        // Without a comma, find gives npos and substr takes the whole rest. A trailing comma, as
        // in "3,5,", leaves an empty last word, which parse_count refuses.
        const std::size_t comma = list.find(',');
        const std::string_view word = list.substr(0, comma);
        const auto id = parse_count(word);
        if (!id) {
            error = "use: номер комплектующего не понят: \"" + std::string(word) + "\"";
            return false;
        }
        if (!kind_exists(model.catalogue, *id) || compartment_of(*id) == 0) {
            error = "use: нет такого устанавливаемого комплектующего: " + std::to_string(*id);
            return false;
        }
        // A number given twice is kept once, also when it came from an earlier "use=" word.
        if (std::find(kinds.begin(), kinds.end(), *id) == kinds.end()) {
            kinds.push_back(*id);
        }
        if (comma == std::string_view::npos) {
            return true;
        }
        list.remove_prefix(comma + 1);
    }
}

} // namespace

const char* quantity_name(Quantity q) {
    const int i = static_cast<int>(q);
    return i >= 0 && i < QuantityCount ? QuantityNames[i] : "?";
}

namespace {

std::optional<Quantity> quantity_by_name(std::string_view name) {
    for (int i = 0; i < QuantityCount; ++i) {
        if (name == QuantityNames[i]) {
            return static_cast<Quantity>(i);
        }
    }
    return std::nullopt;
}

} // namespace

// Relies on the enum order: the whole-number quantities are the first five, Attack (0) to Mass
// (4). A new quantity must be placed with that in mind.
bool quantity_is_integer(Quantity q) {
    return static_cast<int>(q) <= static_cast<int>(Quantity::Mass);
}

bool quantity_lower_is_better(Quantity q) {
    return q == Quantity::Mass || q == Quantity::FuelSys || q == Quantity::FuelInt ||
           q == Quantity::FuelHyp;
}

bool parse_goal(std::string_view direction, std::string_view quantity, Goal& goal,
                std::string& error) {
    if (direction != "max" && direction != "min") {
        error = "цель: ожидается max или min, а не \"" + std::string(direction) + "\"";
        return false;
    }
    const auto q = quantity_by_name(quantity);
    if (!q) {
        error = "цель: неизвестная величина \"" + std::string(quantity) +
                "\"; известны: " + known_quantities();
        return false;
    }
    goal = {*q, direction == "max"};
    return true;
}

// The directions are not compared, so "max mass" against "min mass" is refused as well.
bool check_front_goals(const Goal& first, const Goal& second, std::string& error) {
    if (first.quantity != second.quantity) {
        return true;
    }
    error = "цели: обе о величине \"" + std::string(quantity_name(first.quantity)) +
            "\"; фронт строится между двумя разными величинами";
    return false;
}

bool parse_condition(const Model& model, std::string_view word, FitProblem& problem,
                     std::string& error) {
    if (word.starts_with("cargo=")) {
        const auto n = parse_count(word.substr(6));
        if (!n) {
            error =
                "cargo: ожидается целое число от 0, а не \"" + std::string(word.substr(6)) + "\"";
            return false;
        }
        // A later "cargo=" replaces the earlier one, whereas "use=" lists add up and limits
        // accumulate.
        problem.cargo = *n;
        return true;
    }
    if (word.starts_with("use=")) {
        std::vector<std::int32_t> kinds = problem.kinds;
        if (!parse_kinds(model, word.substr(4), kinds, error)) {
            return false;
        }
        problem.kinds = std::move(kinds);
        return true;
    }
    // For "mass<=500", at is 4, the '=' is expected at 5 and the number starts at 6. The size test
    // comes before word[at + 1] is read, so "mass<" is refused; "mass<500" is refused for want of
    // '='.
    const std::size_t at = word.find_first_of("<>");
    if (at == std::string_view::npos || at + 1 >= word.size() || word[at + 1] != '=') {
        error = "условие не понято: \"" + std::string(word) +
                "\"; ожидается Q>=X, Q<=X, cargo=N или use=ID,ID,...";
        return false;
    }
    const auto q = quantity_by_name(word.substr(0, at));
    if (!q) {
        error = "условие: неизвестная величина \"" + std::string(word.substr(0, at)) +
                "\"; известны: " + known_quantities();
        return false;
    }
    const auto value = parse_decimal(word.substr(at + 2));
    if (!value) {
        error = "условие: число не понято: \"" + std::string(word.substr(at + 2)) +
                "\" (десятичная дробь пишется через точку)";
        return false;
    }
    problem.limits.push_back({*q, word[at] == '>', *value});
    return true;
}

// The values stand in the order of enum Quantity, since limits index this array by it. The casts
// are needed because braces do not allow an integer variable to narrow to double.
QuantityValues quantities_of(const ShipState& s) {
    return {static_cast<double>(s.attack),  static_cast<double>(s.survivability),
            static_cast<double>(s.cabins),  static_cast<double>(s.free_capacity),
            static_cast<double>(s.mass),    s.speed_dynamic[SystemMode],
            s.speed_dynamic[InterstarMode], s.speed_dynamic[HyperMode],
            s.fuel_dynamic[SystemMode],     s.fuel_dynamic[InterstarMode],
            s.fuel_dynamic[HyperMode],      s.combat_speed};
}

// With cargo 0 the limit is capacity >= 1, with cargo 500 it is capacity >= 500.
Limit capacity_limit(const FitProblem& problem) {
    return {Quantity::Capacity, true,
            static_cast<double>(std::max<std::int32_t>(problem.cargo, 1))};
}

bool meets_problem(const QuantityValues& values, const FitProblem& problem) {
    const auto keeps = [&values](const Limit& limit) {
        return keeps_to(limit, values[static_cast<int>(limit.quantity)]);
    };
    return keeps(capacity_limit(problem)) &&
           std::all_of(problem.limits.begin(), problem.limits.end(), keeps);
}

bool refit_design(const Model& model, const std::vector<FitPart>& parts, std::int32_t cargo,
                  QuantityValues& values) {
    // The bare hull in records of its own; the catalogue is the model's.
    ShipState ship = model.ship;
    FittedList fitted{};
    SailState sail{};
    const ShipModel scratch{model.catalogue, ship, fitted, sail};
    const ShipState& hull = model.ship;
    select_hull(scratch, hull.race, hull.kb_level, hull.hull_class, hull.hull_level);
    // Counts the parts placed in each compartment, which gives the next list row there. Parts for
    // compartments 2, 1, 2 get rows 0, 0 and 1.
    std::array<int, CompartmentCount> rows{};
    for (const FitPart& part : parts) {
        const int compartment = compartment_of(part.kind_id);
        // The order matters: compartment 0 must be ruled out before it is used as an index below,
        // and check_fit lets such ids pass. These tests also cover the cases in which
        // fit_component would refuse, so its result is not looked at.
        if (compartment == 0 || !get_level_row(model.catalogue, part.kind_id, part.level) ||
            check_fit(scratch, part.kind_id, part.level) != FitCheck::FitOk) {
            return false;
        }
        fit_component(scratch, part.kind_id, part.level, rows[compartment - 1]++);
    }
    calc_dynamic(scratch, cargo, 0, 0);
    values = quantities_of(ship);
    return true;
}

} // namespace kvz
