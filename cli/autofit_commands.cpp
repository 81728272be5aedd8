/*
 * Answers the two auto-fitter commands by parsing the words, running a time-limited search and
 * writing its result as JSON. Both commands share one parser, which fills the goals and the
 * problem or gives an error text; on an error no search is started. The model is only read, so a
 * found design is reported as parts and not fitted. The time limit travels apart from the other
 * search settings, as the budget argument of the search call.
 */
#include "cli/autofit_commands.h"

#include "cli/json.h"
#include "model/fit_goal.h"
#include "model/optimizer.h"

#include <string>
#include <vector>

namespace kvz::cli {
namespace {

// Reads goal_count goals, then the conditions.
bool parse_request(const Model& model, const std::vector<std::string_view>& words, int goal_count,
                   std::vector<Goal>& goals, FitProblem& problem, std::string& error) {
    // A goal takes two words, so a front's goals fill words 0 to 3 and its conditions start at
    // word 4.
    const std::size_t goal_words = static_cast<std::size_t>(goal_count) * 2;
    // Must come before the loop, which reads words[i + 1] unchecked. A count exactly equal passes
    // and means a request without conditions.
    if (words.size() < goal_words) {
        error = goal_count == 1 ? "ожидается цель: max или min и величина"
                                : "ожидаются две цели: max или min и величина";
        return false;
    }
    for (std::size_t i = 0; i < goal_words; i += 2) {
        Goal goal;
        if (!parse_goal(words[i], words[i + 1], goal, error)) {
            return false;
        }
        goals.push_back(goal);
    }
    // The count is tested first because goals[1] does not exist for a single goal.
    if (goal_count == 2 && !check_front_goals(goals[0], goals[1], error)) {
        return false;
    }
    for (std::size_t i = goal_words; i < words.size(); ++i) {
        // Conditions gather in the one problem, and the first that fails ends the reading. Goals
        // and problem may then be partly filled, so callers drop them on false.
        if (!parse_condition(model, words[i], problem, error)) {
            return false;
        }
    }
    return true;
}

SearchControl control_of(const SearchSettings& search) {
    SearchControl control;
    control.jobs = search.jobs;
    control.front_cap = search.front_cap;
    control.stop = search.stop;
    return control;
}

void write_value(JsonLine& json, Quantity q, double value) {
    if (quantity_is_integer(q)) {
        // The cast drops any fraction, so 120.0 is written as 120; other quantities keep theirs.
        json.value(static_cast<int>(value));
    } else {
        json.value(value);
    }
}

} // namespace

std::string optimize_command(const Model& model, const std::vector<std::string_view>& words,
                             const SearchSettings& search, bool& malformed,
                             const std::function<void(double)>& progress) {
    std::vector<Goal> goals;
    FitProblem problem;
    std::string error;
    if (!parse_request(model, words, 1, goals, problem, error)) {
        // Set on failure but not cleared on success, so the caller must pass it in as false.
        malformed = true;
        return json_error("optimize: " + error);
    }
    SearchControl control = control_of(search);
    control.progress = progress;
    const BudgetedDesign answer =
        optimize_within(model, goals[0], problem, control, {search.time_limit});
    const OptimizeResult& result = answer.result;
    JsonLine json;
    json.begin_object().key("found").value(result.found);
    if (result.found) {
        const Quantity q = goals[0].quantity;
        json.key("value");
        // The design's values are indexed by quantity; only the one the goal asked for is shown.
        write_value(json, q, result.design.values[static_cast<std::size_t>(q)]);
        parts_array(json, "fit", result.design.parts);
    }
    // Written for both outcomes: "found" false with "proven" false means the search ended before
    // it could rule a design out.
    return json.key("proven").value(answer.end.proven).end_object().text();
}

std::string pareto_command(const Model& model, const std::vector<std::string_view>& words,
                           const SearchSettings& search, bool& malformed,
                           const std::function<void(double)>& progress) {
    std::vector<Goal> goals;
    FitProblem problem;
    std::string error;
    if (!parse_request(model, words, 2, goals, problem, error)) {
        malformed = true;
        return json_error("pareto: " + error);
    }
    SearchControl control = control_of(search);
    control.progress = progress;
    const BudgetedFront answer =
        front_within(model, goals[0], goals[1], problem, control, {search.time_limit});
    const FrontResult& result = answer.result;
    JsonLine json;
    json.begin_object().key("front").begin_array();
    for (const FoundDesign& point : result.points) {
        json.begin_object().key("values").begin_array();
        // Follows the order of the goals on the command line, so the first value belongs to the
        // first goal.
        for (const Goal& goal : goals) {
            write_value(json, goal.quantity, point.values[static_cast<std::size_t>(goal.quantity)]);
        }
        json.end_array();
        parts_array(json, "fit", point.parts);
        json.end_object();
    }
    json.end_array();
    // The key appears only when points were left out; its absence means the front is shown as
    // found.
    if (result.thinned) {
        json.key("thinned").value(true);
    }
    return json.key("proven").value(answer.end.proven).end_object().text();
}

} // namespace kvz::cli
