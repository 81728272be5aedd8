#include "model/optimizer.h"

#include "model/optimizer_search.h"
#include "model/optimizer_threads.h"
#include "model/search_stop.h"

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
    return kvz::stop_requested(control.stop);
}

// Larger is better.
double score_of(const Goal& goal, const QuantityValues& values) {
    const double v = values[static_cast<std::size_t>(goal.quantity)];
    return goal.maximize ? v : -v;
}

// Stopped early, a front may lack the bare hull, a design in hand where it meets the conditions
// (and before either search reached one, the only one). It joins the points unless one of them
// scores at least as well in both goals and better in one; as no design is lighter or has fewer
// parts, it takes the place of those it scores at least as well as in both. A front already at
// the cap keeps what it has unless the bare hull takes a place.
void add_bare_hull(const Model& model, const Goal& first, const Goal& second,
                   const FitProblem& problem, std::size_t cap, std::vector<FoundDesign>& points) {
    FoundDesign bare;
    if (!refit_design(model, bare.parts, problem.cargo, bare.values) ||
        !meets_problem(bare.values, problem)) {
        return;
    }
    const double s1 = score_of(first, bare.values);
    const double s2 = score_of(second, bare.values);
    const auto beaten = [&](const FoundDesign& p) {
        return s1 >= score_of(first, p.values) && s2 >= score_of(second, p.values);
    };
    for (const FoundDesign& p : points) {
        if (!beaten(p) && score_of(first, p.values) >= s1 && score_of(second, p.values) >= s2) {
            return;
        }
    }
    const auto from = std::remove_if(points.begin(), points.end(), beaten);
    if (from == points.end() && points.size() >= cap) {
        return;
    }
    points.erase(from, points.end());
    points.push_back(std::move(bare));
}

} // namespace

OptimizeResult optimize(const Model& model, const Goal& goal, const FitProblem& problem,
                        const SearchControl& control) {
    OptimizeResult result;
    Outcome out;
    search(model, {goal}, problem, control, out);
    // An exact search that would need more memory than it may take gives up as a stopped one.
    result.out_of_memory = out.exact.out_of_memory;
    result.stopped = stop_requested(control) || result.out_of_memory;
    const auto take = [&](const Prepared& p, const Incumbent& reached) {
        return reached.found && design_of(model, p, reached.best.choice, result.design) &&
               meets_problem(result.design.values, problem);
    };
    result.found = take(out.exact, out.reached) || (result.stopped && take(out.quick, out.first));
    if (!result.found && result.stopped) {
        // Stopped before either search reached a design: the bare hull is one in hand, where it
        // meets the conditions.
        result.design = {};
        result.found =
            refit_design(model, result.design.parts, problem.cargo, result.design.values) &&
            meets_problem(result.design.values, problem);
    }
    if (result.stopped) {
        free_beside(std::move(out));
    }
    return result;
}

FrontResult pareto_front(const Model& model, const Goal& first, const Goal& second,
                         const FitProblem& problem, const SearchControl& control) {
    FrontResult result;
    Outcome out;
    search(model, {first, second}, problem, control, out);
    result.out_of_memory = out.exact.out_of_memory;
    result.stopped = stop_requested(control) || result.out_of_memory;
    // Stopped early, the exact search may not yet have beaten every point the quick one found:
    // both go in, and a point another beats in both goals is dropped.
    Staircase front;
    std::vector<std::pair<const Prepared*, Found>> found;
    const auto gather = [&](const Prepared& p, const Incumbent& reached) {
        for (const auto& [score, f] : reached.front.points()) {
            Found mark = f;
            mark.choice[0] = static_cast<int>(found.size());
            found.push_back({&p, f});
            front.insert(mark);
        }
    };
    std::vector<const std::pair<const Prepared*, Found>*> kept;
    const bool quick_too = result.stopped && !out.first.front.points().empty();
    if (quick_too && !out.reached.front.points().empty()) {
        gather(out.exact, out.reached);
        gather(out.quick, out.first);
        for (const auto& [score, mark] : front.points()) {
            kept.push_back(&found[static_cast<std::size_t>(mark.choice[0])]);
        }
    } else {
        // One front alone is already undominated, in the staircase's order.
        const auto& [p, reached] =
            quick_too ? std::pair{&out.quick, &out.first} : std::pair{&out.exact, &out.reached};
        found.reserve(reached->front.points().size());
        for (const auto& [score, f] : reached->front.points()) {
            found.push_back({p, f});
            kept.push_back(&found.back());
        }
    }
    // The staircase runs by the first goal's score; a front too large to hand over keeps points
    // evenly spaced along it, both ends included.
    const std::size_t cap = std::max<std::size_t>(control.front_cap, 2);
    if (kept.size() > cap) {
        std::vector<const std::pair<const Prepared*, Found>*> thinned;
        for (std::size_t k = 0; k < cap; ++k) {
            thinned.push_back(kept[k * (kept.size() - 1) / (cap - 1)]);
        }
        kept = std::move(thinned);
        result.thinned = true;
    }
    for (const auto* k : kept) {
        FoundDesign design;
        if (design_of(model, *k->first, k->second.choice, design) &&
            meets_problem(design.values, problem)) {
            result.points.push_back(std::move(design));
        }
    }
    if (result.stopped) {
        add_bare_hull(model, first, second, problem, cap, result.points);
    }
    const auto q = static_cast<std::size_t>(first.quantity);
    std::stable_sort(
        result.points.begin(), result.points.end(),
        [q](const FoundDesign& a, const FoundDesign& b) { return a.values[q] < b.values[q]; });
    if (result.stopped) {
        found.clear();
        kept.clear();
        free_beside(std::move(front), std::move(out));
    }
    return result;
}

} // namespace kvz
