#pragma once
// The auto-fitter's commands: `optimize GOAL CONDITION...` and `pareto GOAL GOAL CONDITION...`,
// a goal being two words ("max attack"), given the command's words after its name. They search
// the selected hull and change nothing. Each search has a time budget; an answer the search did
// not finish says "proven": false.

#include "flows/autofit_search.h"
#include "model/model.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvz::cli {

// How the commands search: worker threads, seconds for each search (none when not above 0), the
// most points a front shows, and a flag of the caller's that ends a search early while it is set
// (none: only the time limit does).
struct SearchSettings {
    int jobs = 1;
    double time_limit = DefaultTimeLimit;
    std::size_t front_cap = FrontCap;
    const std::atomic<bool>* stop = nullptr;
};

// {"found": true, "value": V, "fit": [[ID, LEVEL], ...], "proven": true} or
// {"found": false, "proven": true}; an error answer with malformed set for a goal or condition
// that is not understood. progress, when set, hears the share of the search done (0..1) as it
// goes.
std::string optimize_command(const Model& model, const std::vector<std::string_view>& words,
                             const SearchSettings& search, bool& malformed,
                             const std::function<void(double)>& progress = {});
// {"front": [{"values": [V1, V2], "fit": [...]}, ...], "proven": true} ordered by the first
// value, with "thinned": true before "proven" when the front had more points than it shows. Two
// goals on one quantity are malformed.
std::string pareto_command(const Model& model, const std::vector<std::string_view>& words,
                           const SearchSettings& search, bool& malformed,
                           const std::function<void(double)>& progress = {});

} // namespace kvz::cli
