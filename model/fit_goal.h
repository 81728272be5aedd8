#pragma once

// What the auto-fitter is asked and how a design is judged. A goal is one quantity to raise or
// lower; conditions bound quantities from below or above, name the cargo the ship must carry and
// may limit the component kinds to those the player has. Every quantity is read off the model
// after fitting the design on the selected hull: the speeds, Helium-3 uses and the combat speed
// at the cargo with both commander's settings 0, exactly as the ship panel shows them.

#include "model/fit_part.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvz {

struct Model;
struct ShipState;

enum class Quantity : int {
    Attack,
    Survivability,
    Cabins,
    Capacity, // free carrying capacity after fitting, before any cargo
    Mass,
    SpeedSys,
    SpeedInt,
    SpeedHyp,
    FuelSys,
    FuelInt,
    FuelHyp,
    Combat,
};
inline constexpr int QuantityCount = 12;

using QuantityValues = std::array<double, QuantityCount>;

// "attack", "speed.int", ...: the words of the command line.
const char* quantity_name(Quantity q);
// Attack, survivability, cabins, capacity and mass are whole numbers.
bool quantity_is_integer(Quantity q);
// Less is better for the mass and the Helium-3 uses; more for everything else.
bool quantity_lower_is_better(Quantity q);

struct Goal {
    Quantity quantity = Quantity::Attack;
    bool maximize = true;
    friend bool operator==(const Goal&, const Goal&) = default;
};

// Q >= value (at_least) or Q <= value.
struct Limit {
    Quantity quantity = Quantity::Attack;
    bool at_least = true;
    double value = 0;
    friend bool operator==(const Limit&, const Limit&) = default;
};

// Whether a value keeps to the limit; NaN never does.
inline bool keeps_to(const Limit& limit, double value) {
    return limit.at_least ? value >= limit.value : value <= limit.value;
}

struct FitProblem {
    std::vector<Limit> limits;
    std::int32_t cargo = 0;          // also asks for at least this much free capacity
    std::vector<std::int32_t> kinds; // the kinds a design may use; empty: every kind
};

// "max" or "min" and a quantity name. On failure error says why.
bool parse_goal(std::string_view direction, std::string_view quantity, Goal& goal,
                std::string& error);
// The two goals of a front must be on different quantities: one quantity against itself is no
// trade-off, and its front would hold every value it reaches.
bool check_front_goals(const Goal& first, const Goal& second, std::string& error);
// One condition word: "Q>=X", "Q<=X" (X a decimal number with '.'), "cargo=N" or
// "use=ID,ID,...". Adds it to problem; on failure error says why and problem is unchanged.
bool parse_condition(const Model& model, std::string_view word, FitProblem& problem,
                     std::string& error);

// The quantities of a ship whose dynamic values were computed for the cargo with both
// settings 0.
QuantityValues quantities_of(const ShipState& ship);

// The free capacity a design must leave: room for the cargo, and at least 1.
Limit capacity_limit(const FitProblem& problem);
// Whether the values meet every limit and leave room for the cargo.
bool meets_problem(const QuantityValues& values, const FitProblem& problem);

// Fits the parts in the given order on a fresh copy of the model's selected hull, as the add
// button does (each one checked first), then loads the cargo with both settings 0. False when a
// part is refused, values then unset.
bool refit_design(const Model& model, const std::vector<FitPart>& parts, std::int32_t cargo,
                  QuantityValues& values);

} // namespace kvz
