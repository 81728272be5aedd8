#pragma once
// The auto-fitter's benchmark table: goals and conditions as kvarzon-cli's optimize and pareto take
// them, each searched on the highest level of every hull class for every race at design-bureau
// level 8. optimizer_bench and the side-by-side benchmark of the WebAssembly build share it.

#include "model/catalogue.h"
#include "model/fit_goal.h"
#include "model/model.h"
#include "model/ship.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kvz::bench {

constexpr const char* OptimizeRequests[] = {
    "max attack speed.int>=5 cargo=3000",
    "max speed.int cargo=3000",
    "max survivability speed.sys>=10",
    "min fuel.int speed.int>=3 attack>=1000",
    "max combat attack>=2000",
    "max capacity speed.hyp>=1",
    "min mass attack>=5000 speed.sys>=5",
};

constexpr const char* ParetoRequests[] = {
    "max attack max speed.int cargo=3000",
    "max speed.sys min fuel.sys",
    "max survivability max attack speed.int>=2",
};

struct Parsed {
    std::vector<Goal> goals;
    FitProblem problem;
};

inline Parsed parse(const Model& model, const char* text, int goals) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    Parsed p;
    std::string error;
    for (int g = 0; g < goals; ++g) {
        Goal goal;
        parse_goal(words[2 * g], words[2 * g + 1], goal, error);
        p.goals.push_back(goal);
    }
    for (std::size_t i = 2 * static_cast<std::size_t>(goals); i < words.size(); ++i) {
        parse_condition(model, words[i], p.problem, error);
    }
    return p;
}

inline std::unique_ptr<Model> top_hull(int hull_class, int race) {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    const HullClass* cls = find_hull_class(model->catalogue, hull_class);
    select_hull(*model, static_cast<Race>(race), 8, hull_class, cls->max_level);
    return model;
}

} // namespace kvz::bench
