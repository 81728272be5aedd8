#pragma once
// Checking the auto-fitter against a brute force. Every design of a small hull whose kinds are
// limited is fitted through the model (every order of the engine compartment included, since the
// order decides which engines the sail boosts); an answer is right when its value is the best of
// the designs that meet the conditions, its design refits to the values it reports, and a front
// holds exactly the pairs no such design beats, each with the lightest design reaching it (past
// the cap, that many of them, both ends included).
//
// Random problems are drawn from a seed: a hull of the three small classes at a low level, a few
// kinds, sometimes a cargo, and goals and limits placed on values the designs reach, at their
// extremes and one step past them. Every search runs under a time budget: one that does not
// finish within it is a fault like a wrong answer.

#include "model/fit_goal.h"
#include "model/model.h"
#include "model/optimizer.h"
#include "model/ship.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kvz::check {

struct Hull {
    Race race;
    int kb_level;
    int hull_class;
    int hull_level;
};

std::unique_ptr<Model> model_with(const Hull& hull);

// A request as the command line writes it: one goal (two for a front), then the conditions.
struct Request {
    std::vector<Goal> goals;
    FitProblem problem;
};

// False, with the reason in error, for words the command line would refuse.
bool parse_request(const Model& model, const std::string& text, int goal_count, Request& request,
                   std::string& error);

// A design the brute force reached, with what breaks ties.
struct Reached {
    QuantityValues values;
    int mass;
    int parts;
};

// Every design of the problem's kinds (all must be named) at the problem's cargo. Nothing when
// there are more than most of them.
std::optional<std::vector<Reached>> reach_all(const Hull& hull, const FitProblem& problem,
                                              std::size_t most);

// The request's answer compared with the designs reached; each fault found is one line. The
// search is stopped after budget_seconds, which is a fault too. Without the designs reached (a
// hull too big for the brute force) only what holds of any answer is checked: a design refits to
// its values and meets the conditions, and no point of a front is as good as another in both
// goals.
std::vector<std::string> check_request(const Hull& hull, const Request& request,
                                       const std::vector<Reached>* reached, double budget_seconds,
                                       int jobs = 1);

// The words of a line, as kvarzon-cli splits them.
std::vector<std::string> split_words(const std::string& text);

// The lines to type into kvarzon-cli: "hull 2 5 1 3" and the request.
std::string describe(const Hull& hull, const std::string& request, int goal_count);

// A hull, the kinds and the cargo of a random problem; its requests come from draw_requests.
struct Setting {
    Hull hull;
    std::vector<std::int32_t> kinds;
    std::int32_t cargo = 0;
};

// A request's text and its number of goals.
struct DrawnRequest {
    std::string text;
    int goals;
};

class ProblemSource {
public:
    explicit ProblemSource(std::uint64_t seed) : random_(seed) {}
    Setting draw_setting();
    // count requests on what the setting's designs reach; the conditions name the setting's
    // cargo and kinds.
    std::vector<DrawnRequest> draw_requests(const Setting& setting,
                                            const std::vector<Reached>& reached, int count);

private:
    Quantity draw_quantity(const std::vector<Reached>& reached);
    std::string draw_limit(const std::vector<Reached>& reached);
    int below(int n); // 0..n-1
    bool chance(int percent);

    std::mt19937_64 random_;
};

// The conditions of a setting as words: " cargo=N use=ID,..." (no cargo word for none).
std::string setting_words(const Setting& setting);

// What a run of problems found.
struct Outcome {
    int problems = 0;                // settings drawn
    int requests = 0;                // searches checked
    int skipped = 0;                 // settings with more designs than the brute force takes
    std::vector<std::string> faults; // each names its problem
};

// Draws settings from the seed until requests searches were checked (or faults reach
// fault_cap), each under budget_seconds.
Outcome run_random(std::uint64_t seed, int requests, double budget_seconds, int fault_cap = 20,
                   int jobs = 1);

// Each fixed request (goals and conditions, a cargo perhaps, no use=) on settings_each settings
// drawn from the seed, at the request's cargo.
Outcome run_fixed(std::uint64_t seed, const std::vector<DrawnRequest>& fixed, int settings_each,
                  double budget_seconds, int fault_cap = 20);

// The requests that once hung the search or missed its optimum, as shapes for run_fixed.
const std::vector<DrawnRequest>& hard_requests();

} // namespace kvz::check
