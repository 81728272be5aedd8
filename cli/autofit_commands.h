#pragma once
// The auto-fitter's commands: `optimize GOAL CONDITION...` and `pareto GOAL GOAL CONDITION...`,
// a goal being two words ("max attack"), given the command's words after its name. They search
// the selected hull and change nothing.

#include "model/model.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvz::cli {

// {"found": true, "value": V, "fit": [[ID, LEVEL], ...]} or {"found": false}; an error answer
// with malformed set for a goal or condition that is not understood.
// progress, when set, hears the share of the search done (0..1) as it goes.
std::string optimize_command(const Model& model, const std::vector<std::string_view>& words,
                             int jobs, bool& malformed,
                             const std::function<void(double)>& progress = {});
// {"front": [{"values": [V1, V2], "fit": [...]}, ...]} ordered by the first value.
std::string pareto_command(const Model& model, const std::vector<std::string_view>& words, int jobs,
                           bool& malformed, const std::function<void(double)>& progress = {});

} // namespace kvz::cli
