#pragma once
// The auto-fitter's searches under a time budget. A search that finishes proves its answer: no
// design of the hull beats it. One stopped early, because its time ran out or because the caller
// set its stop flag ("Стоп"), answers the best it had reached, which is not proven best. Every
// front end runs its searches through here: kvarzon-cli with a budget of its own, the window with
// none but its "Стоп". A thread beside the search watches the clock; in a build without threads
// (the WebAssembly one) the search looks at it whenever it reads its stop flag, after any poll the
// caller left for its own flag (model/search_stop.h).

#include "model/fit_goal.h"
#include "model/optimizer.h"

#include <string>

namespace kvz {

// kvarzon-cli's budget for one request when no other is given, in seconds.
inline constexpr double DefaultTimeLimit = 30;

struct SearchBudget {
    // Seconds from the start of the search; none when not above 0.
    double time_limit = 0;
};

// How a search ended.
struct SearchEnd {
    bool proven = false;      // it finished: nothing beats the answer
    bool out_of_time = false; // not proven because the time limit passed
    bool out_of_memory = false; // not proven because the exact search would need more memory
};

struct BudgetedDesign {
    OptimizeResult result;
    SearchEnd end;
};

struct BudgetedFront {
    FrontResult result;
    SearchEnd end;
};

// As optimize and pareto_front, control's stop flag and progress included, stopped once the
// budget has passed.
BudgetedDesign optimize_within(const Model& model, const Goal& goal, const FitProblem& problem,
                               const SearchControl& control, SearchBudget budget);
BudgetedFront front_within(const Model& model, const Goal& first, const Goal& second,
                           const FitProblem& problem, const SearchControl& control,
                           SearchBudget budget);

// What to show beside an answer that is not proven best; empty for a proven one.
std::string search_end_note(SearchEnd end);

} // namespace kvz
