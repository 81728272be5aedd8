/*
 * Compares the optimizer's answers with a brute force over small problems. Exhaustive fits the
 * arrangements the model accepts and records what each one reaches, check_request filters those
 * records by a request's conditions and holds the best of them, or the whole front, against what
 * optimize or pareto_front returned, and faults come back as text. ProblemSource draws hulls,
 * component kinds and requests from a seed; run_random and run_fixed turn them into checks and add
 * up an Outcome. A list of reached designs fits a request just when both name the same hull, kinds
 * and cargo, so these travel together in a Setting.
 */
#include "tests/model/optimizer_check.h"

#include "model/catalogue.h"
#include "model/engine_power.h"
#include "model/fitting.h"
#include "model/performance.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

namespace kvz::check {
namespace {

// The shortest decimal that reads back as the same number, as a condition writes it.
std::string number_text(double value) {
    // Fixed notation can be long: the largest double has 309 digits before the point, and the
    // smallest needs over 320 characters after it. 400 holds either with its sign, which is why
    // the conversion's error code is not looked at.
    std::array<char, 400> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the end comes from the pointer it returns.
    return std::string(text.data(), written.ptr);
}

// Gives two words, such as "max attack", the form in which parse_request takes a goal.
std::string goal_text(const Goal& goal) {
    return std::string(goal.maximize ? "max " : "min ") + quantity_name(goal.quantity);
}

// Every design of the allowed kinds, fitted through the model in every order of the engine
// compartment. The level-1 loading modules go first: they only add capacity, so no later fit is
// refused that an earlier place would allow.
class Exhaustive {
public:
    // Sorts the allowed kind and level pairs by compartment, with compartment c at index c - 1 in
    // options_, places_ and rows_. The model is used as scratch space and the problem is kept by
    // reference, so both must outlive the object.
    Exhaustive(Model& model, const FitProblem& problem, std::size_t most)
        : model_(model), problem_(problem), most_(most) {
        const HullClass* cls = find_hull_class(model.catalogue, model.ship.hull_class);
        places_ = {cls->engine_slots, cls->weapon_slots, cls->armour_slots, cls->node_slots};
        for (int id : problem.kinds) {
            const ComponentKind* kind = find_kind(model.catalogue, id);
            for (int level = 1; level <= kind->max_level; ++level) {
                const int c = compartment_of(id);
                // Levels without a catalogue row are dropped, and so are those too far from the
                // hull's level. Compartment 4 is exempt from the level gap.
                if (!get_level_row(model.catalogue, id, level) ||
                    (c != 4 && std::abs(level - model.ship.hull_level) > MaxLevelGap)) {
                    continue;
                }
                (is_loading_module_one(id, level) ? loading_ : options_[c - 1])
                    .push_back({id, level});
            }
        }
    }

    // Gives nothing when more than most_ designs exist; exactly most_ is still a full answer. The
    // bare ship is recorded too, so a list handed back has at least one design, which the drawing
    // functions rely on when they read its front. The list is moved out, so an object is good for
    // one run.
    std::optional<std::vector<Reached>> run() {
        loading(0);
        if (reached_.size() > most_) {
            return std::nullopt;
        }
        return std::move(reached_);
    }

private:
    // What a step of the search may change. A part is taken out again by copying these records
    // back, which also brings back the exact totals from before the fit.
    struct Records {
        ShipState ship;
        FittedList fitted;
        SailState sail;
    };
    Records save() const { return {model_.ship, model_.fitted, model_.sail}; }
    void restore(const Records& r) {
        model_.ship = r.ship;
        model_.fitted = r.fitted;
        model_.sail = r.sail;
    }
    // True once one design more than allowed is recorded. The recursion then unwinds without
    // adding any, so reached_ stays at most_ + 1 entries at the most, and that extra entry is how
    // run tells too many from just enough.
    bool full() const { return reached_.size() > most_; }

    // Asks the model's own rules first, then puts the part in the next free row of its
    // compartment. rows_ holds the next row per compartment: after two engines rows_[0] is 2, and
    // a third goes to row 2.
    bool fit(const FitPart& part) {
        if (check_fit(model_, part.kind_id, part.level) != FitCheck::FitOk) {
            return false;
        }
        const int c = compartment_of(part.kind_id);
        fit_component(model_, part.kind_id, part.level, rows_[c - 1]++);
        ++parts_;
        return true;
    }

    // Tries one part, runs next on the ship that has it, and puts everything back. When the part
    // is refused, next does not run, so all the designs that build on it are passed over at once.
    // rows_ and parts_ must go back together with the model, or the following sibling would be
    // fitted into the wrong row and counted wrongly.
    template <class Next> void with(const FitPart& part, Next next) {
        const Records before = save();
        const auto rows = rows_;
        const int parts = parts_;
        if (fit(part)) {
            next();
        }
        restore(before);
        rows_ = rows;
        parts_ = parts;
    }

    // Runs the rest of the search with 0 loading modules, then with 1, and so on up to the node
    // places. With three places and no refusal the engines are gone through four times.
    void loading(int count) {
        engines(0);
        if (!loading_.empty() && count < places_[3] && !full()) {
            with(loading_[0], [&] { loading(count + 1); });
        }
    }

    // Engines are tried in sequence, since their order is part of the design here: with two
    // options and two slots there are 1 + 2 + 4 = 7 arrangements, AB and BA being separate. For
    // each of them the other three compartments are filled in all ways, nested so that leaf sees a
    // complete ship.
    void engines(int count) {
        multiset(1, 0, 0, [&] { multiset(2, 0, 0, [&] { multiset(3, 0, 0, [&] { leaf(); }); }); });
        if (count < places_[0]) {
            for (const FitPart& part : options_[0]) {
                if (full()) {
                    return;
                }
                with(part, [&] { engines(count + 1); });
            }
        }
    }

    // The contents of compartment index (1..3: weapons, armour, nodes) as multisets.
    template <class Next> void multiset(int index, std::size_t from, int count, Next next) {
        // The contents so far count as a complete choice, so the next compartment is handled
        // before anything is added. That is how empty and partly filled compartments are covered.
        next();
        // The count starts at 0 for the nodes too, whatever number of loading modules is already
        // aboard, so there check_fit has to refuse a part that no longer finds a place.
        if (count >= places_[static_cast<std::size_t>(index)]) {
            return;
        }
        const auto& options = options_[static_cast<std::size_t>(index)];
        // Starting at from, not at 0, keeps the chosen indices from falling, so each multiset
        // comes up once. Options A and B in two places give nothing, A, AA, AB, B and BB; BA is
        // not tried.
        for (std::size_t i = from; i < options.size() && !full(); ++i) {
            with(options[i], [&] { multiset(index, i, count + 1, next); });
        }
    }

    void leaf() {
        if (full()) {
            return;
        }
        // calc_dynamic works on the model itself with the cargo aboard. The records go back
        // afterwards so that the next fit builds on the ship as it was fitted, not on figures
        // worked out for this design.
        const Records before = save();
        calc_dynamic(model_, problem_.cargo, 0, 0);
        reached_.push_back({quantities_of(model_.ship), model_.ship.mass, parts_});
        restore(before);
    }

    Model& model_;
    const FitProblem& problem_;
    std::size_t most_;
    std::array<int, 4> places_{};
    std::array<std::vector<FitPart>, 4> options_;
    std::vector<FitPart> loading_;
    std::array<int, 4> rows_{};
    int parts_ = 0;
    std::vector<Reached> reached_;
};

double value_of(const QuantityValues& values, Quantity q) {
    return values[static_cast<std::size_t>(q)];
}

// Larger is better.
double score(const Goal& goal, const QuantityValues& values) {
    // Negating a minimized value lets one comparison serve both directions: for a minimum, mass
    // 1200 scores -1200 and beats 1300 at -1300.
    const double v = value_of(values, goal.quantity);
    return goal.maximize ? v : -v;
}

// Sets stop once the budget has passed, unless the search finished first.
class Watchdog {
public:
    // The thread keeps a reference to stop, which must therefore outlive the watchdog. The callers
    // declare stop outside the scope that holds it.
    Watchdog(std::atomic<bool>& stop, double seconds)
        : thread_([this, &stop, seconds] {
              std::unique_lock lock(mutex_);
              // The condition is tested before waiting as well as on waking, so a search that ends
              // before this thread gets here is not missed, and a spurious wake does not end the
              // wait. The result is false when the time ran out with done_ still unset.
              if (!finished_.wait_for(lock, std::chrono::duration<double>(seconds),
                                      [this] { return done_; })) {
                  stop = true;
              }
          }) {}
    // Ends the wait early and joins, so once the scope is left nothing writes to stop any more.
    // done_ is set under the mutex; otherwise the notice could fall between the thread's test and
    // its sleep, and the join would last the whole budget.
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        finished_.notify_all();
        thread_.join();
    }
    // The thread holds the address of this object, so a copy could not take it over.
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread thread_; // last: it starts once the rest is ready
};

// The design refits to the values reported and meets the conditions.
void check_refits(const Model& model, const FoundDesign& design, const FitProblem& problem,
                  const std::string& what, std::vector<std::string>& faults) {
    QuantityValues values{};
    // Rebuilds the design from its parts alone, so the reported values are held against the rules
    // and not against the search's own bookkeeping.
    if (!refit_design(model, design.parts, problem.cargo, values)) {
        faults.push_back(what + ": the rules refuse its design");
        return;
    }
    // An exact comparison without a tolerance: the last bit of a value counts.
    if (values != design.values) {
        faults.push_back(what + ": its design refits to other values");
    }
    if (!meets_problem(values, problem)) {
        faults.push_back(what + ": its design breaks the conditions");
    }
}

// The brute force has the final word, first on whether a design exists at all, then on the goal's
// value, then on how ties are broken.
void check_optimum(const Model& model, const Request& r, const std::vector<Reached>& feasible,
                   const OptimizeResult& result, std::vector<std::string>& faults) {
    const Goal& goal = r.goals[0];
    if (result.found != !feasible.empty()) {
        faults.push_back(result.found ? "found a design where none meets the conditions"
                                      : "found none where a design meets the conditions");
        return;
    }
    if (!result.found) {
        return;
    }
    // feasible has an entry here, because result.found was just shown to agree with it. Among
    // equal scores the smaller mass wins, then fewer parts: with 5 reached at mass 1200 by 3 parts
    // and by 4, the one with 3 is expected.
    const Reached* best = &feasible[0];
    for (const Reached& d : feasible) {
        const double a = score(goal, d.values);
        const double b = score(goal, best->values);
        if (a > b ||
            (a == b && (d.mass < best->mass || (d.mass == best->mass && d.parts < best->parts)))) {
            best = &d;
        }
    }
    const double found = value_of(result.design.values, goal.quantity);
    const double want = value_of(best->values, goal.quantity);
    if (found != want) {
        faults.push_back("value " + number_text(found) + ", the best is " + number_text(want));
    } else if (value_of(result.design.values, Quantity::Mass) != best->mass ||
               static_cast<int>(result.design.parts.size()) != best->parts) {
        faults.push_back("a design of mass " +
                         number_text(value_of(result.design.values, Quantity::Mass)) + " with " +
                         std::to_string(result.design.parts.size()) +
                         " parts, the lightest with fewest parts has mass " +
                         std::to_string(best->mass) + " and " + std::to_string(best->parts));
    }
    check_refits(model, result.design, r.problem, "the design", faults);
}

// Takes its own copy of feasible because it sorts it. expected then points into that copy, which
// must not be reordered or resized afterwards.
void check_front(const Model& model, const Request& r, std::vector<Reached> feasible,
                 const FrontResult& front, std::vector<std::string>& faults) {
    const Goal& first = r.goals[0];
    const Goal& second = r.goals[1];
    // Sorted best first in the first goal, a design is on the front when no earlier one is as
    // good in the second; of equal pairs the lightest, then the one with fewest parts, comes first.
    std::sort(feasible.begin(), feasible.end(), [&](const Reached& a, const Reached& b) {
        const double a1 = score(first, a.values), b1 = score(first, b.values);
        const double a2 = score(second, a.values), b2 = score(second, b.values);
        if (a1 != b1) {
            return a1 > b1;
        }
        if (a2 != b2) {
            return a2 > b2;
        }
        return a.mass != b.mass ? a.mass < b.mass : a.parts < b.parts;
    });
    // With both goals maximized, the pairs (9,1), (9,0), (7,3), (5,2) leave (9,1) and (7,3): (9,0)
    // does not better the 1 before it, nor (5,2) the 3. One entry at most remains for each value
    // of the first goal.
    std::vector<const Reached*> expected;
    for (const Reached& d : feasible) {
        if (expected.empty() || score(second, d.values) > score(second, expected.back()->values)) {
            expected.push_back(&d);
        }
    }
    // A front past the cap hands over that many of its points, its two ends among them.
    const bool thin = expected.size() > FrontCap;
    if (front.thinned != thin) {
        faults.push_back(front.thinned ? "thinned below the cap" : "not thinned past the cap");
    }
    if (front.points.size() != std::min(expected.size(), FrontCap)) {
        faults.push_back(std::to_string(front.points.size()) + " points, the front has " +
                         std::to_string(expected.size()));
    }
    const auto same_pair = [&](const FoundDesign& point, const Reached* e) {
        return value_of(e->values, first.quantity) == value_of(point.values, first.quantity) &&
               value_of(e->values, second.quantity) == value_of(point.values, second.quantity);
    };
    // expected runs from best to worst in the first goal while the points rise in its plain value,
    // so the two run the same way for a minimum and opposite ways for a maximum. Both pairings of
    // the ends are accepted.
    if (thin && !front.points.empty() &&
        !((same_pair(front.points.front(), expected.front()) &&
           same_pair(front.points.back(), expected.back())) ||
          (same_pair(front.points.front(), expected.back()) &&
           same_pair(front.points.back(), expected.front())))) {
        faults.push_back("the thinned front lacks an end of the front");
    }
    for (std::size_t i = 0; i < front.points.size(); ++i) {
        const FoundDesign& point = front.points[i];
        const double v1 = value_of(point.values, first.quantity);
        const double v2 = value_of(point.values, second.quantity);
        const std::string what = "point (" + number_text(v1) + ", " + number_text(v2) + ")";
        // Values must rise strictly, whichever way the goal points, so a repeated point is a fault
        // as well. Together with the count above and the search in expected below, this shows an
        // unthinned front to be complete: as many different points as expected, each one of the
        // expected.
        if (i > 0 && !(value_of(front.points[i - 1].values, first.quantity) < v1)) {
            faults.push_back(what + ": not after the one before in the first goal");
        }
        const auto match = std::find_if(expected.begin(), expected.end(),
                                        [&](const Reached* e) { return same_pair(point, e); });
        if (match == expected.end()) {
            faults.push_back(what + ": a design off the front");
        } else if (value_of(point.values, Quantity::Mass) != (*match)->mass ||
                   static_cast<int>(point.parts.size()) != (*match)->parts) {
            faults.push_back(what + ": not the lightest design with fewest parts");
        }
        check_refits(model, point, r.problem, what, faults);
    }
}

// Without a brute force: rising in the first goal's value, no point as good as another in both
// goals, and every design refitting.
void check_front_alone(const Model& model, const Request& r, const FrontResult& front,
                       std::vector<std::string>& faults) {
    const Goal& first = r.goals[0];
    const Goal& second = r.goals[1];
    for (std::size_t i = 0; i < front.points.size(); ++i) {
        const FoundDesign& a = front.points[i];
        const std::string what = "point " + std::to_string(i);
        if (i > 0 && !(value_of(front.points[i - 1].values, first.quantity) <
                       value_of(a.values, first.quantity))) {
            faults.push_back(what + ": not after the one before in the first goal");
        }
        // Equality in both goals is enough for a fault, so a point must not be compared with
        // itself. With both goals maximized, (5,2) is reported beside (5,3). The first such rival
        // ends the search, giving one fault of this kind per point.
        for (const FoundDesign& b : front.points) {
            if (&a != &b && score(first, b.values) >= score(first, a.values) &&
                score(second, b.values) >= score(second, a.values)) {
                faults.push_back(what + ": another point is as good in both goals");
                break;
            }
        }
        check_refits(model, a, r.problem, what, faults);
    }
}

} // namespace

// Splits at any run of white space, so doubled or leading blanks yield no empty words.
std::vector<std::string> split_words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

std::unique_ptr<Model> model_with(const Hull& hull) {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    select_hull(*model, hull.race, hull.kb_level, hull.hull_class, hull.hull_level);
    return model;
}

// The first two words per goal are its direction and quantity, and the rest are conditions. "max
// attack min mass capacity<=0" with goal_count 2 gives two goals and one condition. On failure
// error says why, and request may be left half filled.
bool parse_request(const Model& model, const std::string& text, int goal_count, Request& request,
                   std::string& error) {
    request = {};
    const std::vector<std::string> words = split_words(text);
    const std::size_t goal_words = 2 * static_cast<std::size_t>(goal_count);
    if (words.size() < goal_words) {
        error = "too few words";
        return false;
    }
    for (std::size_t g = 0; g < goal_words; g += 2) {
        Goal goal;
        if (!parse_goal(words[g], words[g + 1], goal, error)) {
            return false;
        }
        request.goals.push_back(goal);
    }
    for (std::size_t i = goal_words; i < words.size(); ++i) {
        if (!parse_condition(model, words[i], request.problem, error)) {
            return false;
        }
    }
    return true;
}

// Of the problem only the kinds and the cargo matter here; its limits are not applied. One list
// can therefore serve many requests, each filtering it afterwards.
std::optional<std::vector<Reached>> reach_all(const Hull& hull, const FitProblem& problem,
                                              std::size_t most) {
    auto scratch = model_with(hull);
    return Exhaustive(*scratch, problem, most).run();
}

// Without a reached list the answer is checked against itself only: it must refit, meet the
// conditions and, for a front, be in order with no point beaten. A request with any number of
// goals other than one is treated as having two.
std::vector<std::string> check_request(const Hull& hull, const Request& request,
                                       const std::vector<Reached>* reached, double budget_seconds,
                                       int jobs) {
    auto model = model_with(hull);
    std::vector<Reached> feasible;
    if (reached) {
        std::copy_if(reached->begin(), reached->end(), std::back_inserter(feasible),
                     [&](const Reached& d) { return meets_problem(d.values, request.problem); });
    }
    std::atomic<bool> stop{false};
    SearchControl control;
    control.jobs = jobs;
    control.stop = &stop;
    std::vector<std::string> faults;
    const std::string slow = "no answer within " + number_text(budget_seconds) + " s";
    if (request.goals.size() == 1) {
        OptimizeResult result;
        {
            // The inner scope ends the watchdog before the result is looked at. Whether time ran
            // out is read from the result, not from stop, which may still be set just after the
            // search has finished.
            const Watchdog watchdog(stop, budget_seconds);
            result = optimize(*model, request.goals[0], request.problem, control);
        }
        if (result.stopped) {
            return {slow};
        }
        if (reached) {
            check_optimum(*model, request, feasible, result, faults);
        } else if (result.found) {
            check_refits(*model, result.design, request.problem, "the design", faults);
        }
    } else {
        FrontResult front;
        {
            const Watchdog watchdog(stop, budget_seconds);
            front =
                pareto_front(*model, request.goals[0], request.goals[1], request.problem, control);
        }
        if (front.stopped) {
            return {slow};
        }
        if (reached) {
            check_front(*model, request, std::move(feasible), front, faults);
        } else {
            check_front_alone(*model, request, front, faults);
        }
    }
    return faults;
}

// Names the hull by its numbers and then the request in the words parse_request reads, so that a
// fault can be run again from its text.
std::string describe(const Hull& hull, const std::string& request, int goal_count) {
    return "hull " + std::to_string(static_cast<int>(hull.race)) + " " +
           std::to_string(hull.kb_level) + " " + std::to_string(hull.hull_class) + " " +
           std::to_string(hull.hull_level) + " / " + (goal_count == 1 ? "optimize " : "pareto ") +
           request;
}

// The leading blank lets the words be put straight after a request. Cargo 200 with kinds 51 and 11
// gives " cargo=200 use=51,11"; a cargo of 0 is left out.
std::string setting_words(const Setting& setting) {
    std::string words;
    if (setting.cargo != 0) {
        words += " cargo=" + std::to_string(setting.cargo);
    }
    words += " use=";
    for (std::size_t i = 0; i < setting.kinds.size(); ++i) {
        words += (i == 0 ? "" : ",") + std::to_string(setting.kinds[i]);
    }
    return words;
}

// Gives 0 to n - 1, so n must be at least 1. All draws share random_, so adding, dropping or
// reordering one changes everything drawn after it from the same seed. The standard does not fix
// how the distribution maps its numbers, so another library may draw differently.
int ProblemSource::below(int n) {
    return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random_));
}

bool ProblemSource::chance(int percent) {
    return below(100) < percent;
}

// Draws a hull and two to four different kinds; few kinds keep the number of arrangements within
// reach of the brute force.
Setting ProblemSource::draw_setting() {
    static constexpr std::array<std::int32_t, 7> Engines{11, 12, 13, 14, 15, 16, 17};
    static constexpr std::array<std::int32_t, 9> Weapons{21, 22, 23, 24, 25, 26, 27, 28, 30};
    static constexpr std::array<std::int32_t, 5> Armour{41, 42, 43, 44, 45};
    // Of the nodes but the loading module, only the living quarters add something (cabins); the
    // others are mass alone.
    static constexpr std::array<std::int32_t, 11> DeadWeight{52, 53, 54, 55, 56, 57,
                                                             58, 59, 60, 61, 62};
    const auto any = [this](const auto& kinds) {
        return kinds[static_cast<std::size_t>(below(static_cast<int>(kinds.size())))];
    };
    Setting s;
    s.hull.race = static_cast<Race>(below(RaceCount));
    s.hull.kb_level = below(9);
    s.hull.hull_class = below(3);
    s.hull.hull_level = 1 + below(4);
    const int count = chance(50) ? 2 : 3 + below(2);
    const auto add = [&s](std::int32_t id) {
        // A kind already present is ignored, so the loop below goes by the size of the list and
        // simply draws again.
        if (std::find(s.kinds.begin(), s.kinds.end(), id) == s.kinds.end()) {
            s.kinds.push_back(id);
        }
    };
    if (chance(50)) {
        add(51); // the loading module
    }
    if (chance(70)) {
        add(any(Engines));
    }
    while (static_cast<int>(s.kinds.size()) < count) {
        switch (below(4)) {
        case 0:
            add(any(Engines));
            break;
        case 1:
            add(any(Weapons));
            break;
        case 2:
            add(any(Armour));
            break;
        default:
            add(chance(60) ? 63 : any(DeadWeight));
            break;
        }
    }
    if (chance(30)) {
        // Up to about what the hull and three loading modules hold.
        auto model = model_with(s.hull);
        // The added 1 keeps the cargo above 0, the value that stands for no cargo.
        s.cargo = 1 + below(model->ship.free_capacity + 9000);
    }
    return s;
}

// Needs at least one design, as the first serves as the yardstick: a quantity varies if another
// design differs from it.
Quantity ProblemSource::draw_quantity(const std::vector<Reached>& reached) {
    // Mostly one that differs between the designs: a constant one decides nothing.
    std::vector<Quantity> varying;
    for (int i = 0; i < QuantityCount; ++i) {
        const auto q = static_cast<Quantity>(i);
        const double first = value_of(reached.front().values, q);
        if (std::any_of(reached.begin(), reached.end(),
                        [&](const Reached& d) { return value_of(d.values, q) != first; })) {
            varying.push_back(q);
        }
    }
    if (varying.empty() || chance(20)) {
        return static_cast<Quantity>(below(QuantityCount));
    }
    return varying[static_cast<std::size_t>(below(static_cast<int>(varying.size())))];
}

// Places a limit where errors would show: at the extreme in four draws of ten, at the loose end in
// one, and at a random design's value in the other five.
std::string ProblemSource::draw_limit(const std::vector<Reached>& reached) {
    const Quantity q = draw_quantity(reached);
    double low = INFINITY;
    double high = -INFINITY;
    for (const Reached& d : reached) {
        const double v = value_of(d.values, q);
        // Infinite values are kept out of the range. If no design has a finite value, low stays
        // infinite and the limit is put at 0.
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    const bool at_least = chance(50);
    double value = 0;
    if (std::isfinite(low)) {
        const int pick = below(10);
        if (pick < 4) {
            value = at_least ? high : low; // only the designs at the extreme
        } else if (pick < 5) {
            value = at_least ? low : high; // every design
        } else {
            value = value_of(
                reached[static_cast<std::size_t>(below(static_cast<int>(reached.size())))].values,
                q);
            if (!std::isfinite(value)) {
                value = high;
            }
        }
        // The step goes to the stricter side. With whole values 3, 5 and 9 and a lower limit at
        // the extreme, >=9 becomes >=10, which none of them meets. A step of 0 stands for the
        // neighbouring double.
        if (pick >= 7 || (pick < 4 && chance(25))) {
            // One step past: a whole unit, or the next number, or a thousandth.
            const double step =
                quantity_is_integer(q) ? 1 : (chance(50) ? 0 : 0.001 * (1 + below(1000)));
            const double toward = at_least ? INFINITY : -INFINITY;
            value = step == 0 ? std::nextafter(value, toward) : value + (at_least ? step : -step);
        }
    }
    // The value is written so that it reads back exactly; a rounded one could shut out the very
    // design it was taken from.
    return std::string(quantity_name(q)) + (at_least ? ">=" : "<=") + number_text(value);
}

std::vector<DrawnRequest> ProblemSource::draw_requests(const Setting& setting,
                                                       const std::vector<Reached>& reached,
                                                       int count) {
    std::vector<DrawnRequest> requests;
    for (int i = 0; i < count; ++i) {
        DrawnRequest r{"", chance(30) ? 2 : 1};
        const Quantity first = draw_quantity(reached);
        Quantity second = draw_quantity(reached);
        // This ends even when a single quantity varies, because draw_quantity chooses among all of
        // them in a fifth of its draws.
        while (second == first) { // two goals on one quantity are refused
            second = draw_quantity(reached);
        }
        for (int g = 0; g < r.goals; ++g) {
            const Goal goal{g == 0 ? first : second, chance(50)};
            r.text += (g == 0 ? "" : " ") + goal_text(goal);
        }
        const int limits = below(3);
        for (int l = 0; l < limits; ++l) {
            r.text += " " + draw_limit(reached);
        }
        // The kinds and the cargo must be those reached was built from, or the comparison would be
        // between two different problems.
        r.text += setting_words(setting);
        requests.push_back(std::move(r));
    }
    return requests;
}

namespace {

// The brute force takes settings of at most this many designs.
constexpr std::size_t MostDesigns = 50000;

void check_drawn(const Setting& setting, const std::vector<Reached>& reached,
                 const DrawnRequest& drawn, double budget_seconds, int jobs, Outcome& outcome) {
    const auto model = model_with(setting.hull);
    Request request;
    std::string error;
    const std::string name = describe(setting.hull, drawn.text, drawn.goals);
    // Counted before parsing, so a request that is not understood still counts towards the number
    // run_random is waiting for.
    ++outcome.requests;
    if (!parse_request(*model, drawn.text, drawn.goals, request, error)) {
        outcome.faults.push_back(name + ": not understood: " + error);
        return;
    }
    for (const std::string& fault :
         check_request(setting.hull, request, &reached, budget_seconds, jobs)) {
        outcome.faults.push_back(name + ": " + fault);
    }
}

// The designs of a setting, counted in the outcome; nothing when the brute force takes too many.
std::optional<std::vector<Reached>> reach_setting(const Setting& setting, Outcome& outcome) {
    ++outcome.problems;
    FitProblem kinds;
    kinds.kinds = setting.kinds;
    kinds.cargo = setting.cargo;
    auto reached = reach_all(setting.hull, kinds, MostDesigns);
    if (!reached) {
        ++outcome.skipped;
    }
    return reached;
}

} // namespace

// Both limits are looked at between settings, and a setting brings ten requests: asking for 25
// runs 30, and the faults may pass fault_cap. Settings too large for the brute force add to
// problems and skipped, but not to requests.
Outcome run_random(std::uint64_t seed, int requests, double budget_seconds, int fault_cap,
                   int jobs) {
    ProblemSource source(seed);
    Outcome outcome;
    while (outcome.requests < requests && static_cast<int>(outcome.faults.size()) < fault_cap) {
        const Setting setting = source.draw_setting();
        const auto reached = reach_setting(setting, outcome);
        if (!reached) {
            continue;
        }
        for (const DrawnRequest& drawn : source.draw_requests(setting, *reached, 10)) {
            check_drawn(setting, *reached, drawn, budget_seconds, jobs, outcome);
        }
    }
    return outcome;
}

// Runs each given request on settings_each drawn settings. The request keeps its own cargo and
// limits, while the hull and the kinds come from the draw.
Outcome run_fixed(std::uint64_t seed, const std::vector<DrawnRequest>& fixed, int settings_each,
                  double budget_seconds, int fault_cap) {
    ProblemSource source(seed);
    Outcome outcome;
    for (const DrawnRequest& shape : fixed) {
        // The request's own cargo, read from its words.
        const auto plain = model_with({Race::Humanoids, 0, 0, 1});
        Request parsed;
        std::string error;
        if (!parse_request(*plain, shape.text, shape.goals, parsed, error)) {
            outcome.faults.push_back(shape.text + ": not understood: " + error);
            continue;
        }
        for (int n = 0; n < settings_each; ++n) {
            if (static_cast<int>(outcome.faults.size()) >= fault_cap) {
                return outcome;
            }
            Setting setting = source.draw_setting();
            // The drawn cargo is replaced before the brute force runs, so that its designs carry
            // the cargo the request names.
            setting.cargo = parsed.problem.cargo;
            const auto reached = reach_setting(setting, outcome);
            if (!reached) {
                // A setting the brute force gave up on does not use up a turn; another is drawn in
                // its place.
                --n;
                continue;
            }
            Setting kinds_only = setting;
            // The request's text already names its cargo where it has one, so setting_words must
            // add the kinds alone and not a second cargo.
            kinds_only.cargo = 0;
            check_drawn(setting, *reached, {shape.text + setting_words(kinds_only), shape.goals},
                        budget_seconds, 1, outcome);
        }
    }
    return outcome;
}

// The number beside each text says how many goals it opens with and must match, since
// parse_request splits goals from conditions by it. The texts name no kinds, as run_fixed appends
// them. The list is built on the first call and lives as long as the program, so the reference
// stays valid.
const std::vector<DrawnRequest>& hard_requests() {
    static const std::vector<DrawnRequest> requests{
        {"max mass", 1},
        {"max attack capacity<=0", 1},
        {"max attack mass>=0.9", 1},
        {"min mass capacity<=0", 1},
        {"max attack min mass capacity<=0", 2},
        {"min speed.int speed.sys>=3.25 fuel.int<=1 cargo=1000", 1},
        {"max fuel.sys speed.int<=1000 capacity<=10", 1},
        {"min capacity cabins>=100 speed.hyp<=1", 1},
        {"max fuel.hyp attack>=0.5 cargo=1", 1},
        {"min combat fuel.sys>=0.5 speed.sys<=2 cargo=10", 1},
        {"max speed.hyp mass>=0.5 speed.sys<=1", 1},
        {"max fuel.int fuel.int<=1 combat>=5", 1},
        {"min speed.sys max speed.int", 2},
        {"min speed.sys speed.sys>=0.5", 1},
        {"max speed.int speed.int<=2", 1},
        {"max attack speed.hyp<=0", 1},
        {"max cabins capacity>=1500", 1},
        {"max cabins capacity>=1449", 1},
    };
    return requests;
}

} // namespace kvz::check
