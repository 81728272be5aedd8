#include "model/optimizer.h"

#include "model/optimizer_search.h"

#include <algorithm>

namespace kvz {
namespace {

using namespace opt;

bool design_of(const Model& model, const Prepared& p, const Choice& choice, FoundDesign& out) {
    PerCompartment<std::vector<const Option*>> parts;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const auto& points = p.fronts.points[k];
        parts[k] = p.compartments[k]->parts_of(points[static_cast<std::size_t>(choice[k])]);
        std::reverse(parts[k].begin(), parts[k].end());
    }
    out.parts = fitting_order(parts);
    return refit_design(model, out.parts, p.task.cargo, out.values);
}

bool stop_requested(const SearchControl& control) {
    return control.stop && control.stop->load(std::memory_order_relaxed);
}

} // namespace

OptimizeResult optimize(const Model& model, const Goal& goal, const FitProblem& problem,
                        const SearchControl& control) {
    OptimizeResult result;
    Prepared p;
    Incumbent reached;
    search(model, {goal}, problem, control, p, reached);
    result.stopped = stop_requested(control);
    result.found = reached.found && design_of(model, p, reached.best.choice, result.design) &&
                   meets_problem(result.design.values, problem);
    return result;
}

FrontResult pareto_front(const Model& model, const Goal& first, const Goal& second,
                         const FitProblem& problem, const SearchControl& control) {
    FrontResult result;
    Prepared p;
    Incumbent reached;
    search(model, {first, second}, problem, control, p, reached);
    result.stopped = stop_requested(control);
    for (const auto& [score, f] : reached.front.points()) {
        FoundDesign design;
        if (design_of(model, p, f.choice, design) && meets_problem(design.values, problem)) {
            result.points.push_back(std::move(design));
        }
    }
    const auto q = static_cast<std::size_t>(first.quantity);
    std::stable_sort(
        result.points.begin(), result.points.end(),
        [q](const FoundDesign& a, const FoundDesign& b) { return a.values[q] < b.values[q]; });
    return result;
}

} // namespace kvz
