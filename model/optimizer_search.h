#pragma once

// The search over the compartments' fronts. A branch and bound combines one content of each
// compartment, the smallest front outermost, each front sorted best first for the first goal, so
// that a branch whose box of sums cannot beat what was already reached ends its loop. What was
// reached is the Incumbent: one best design with its tie-breaks for a single goal, or the
// Staircase of undominated designs for two. A quick search on narrowed fronts runs first and
// only bounds the exact one.

#include "model/optimizer.h"
#include "model/optimizer_compartment.h"
#include "model/optimizer_reach.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace kvz {

struct Model;

namespace opt {

using Choice = PerCompartment<int>; // a point of each compartment's front

// Whether a branch whose best completion is known looks only at the next loop's points that can
// complete it so. Off, it looks at every point: tests hold the two against each other, which
// answer the same designs.
inline std::atomic<bool> aim_completions{true};

// A combination found, with what breaks ties.
struct Found {
    double score = 0;
    double second = 0; // the second goal's score on a front
    std::int64_t mass = 0;
    std::int64_t parts = 0;
    Choice choice{}; // by compartment
    Choice visit{};  // by loop, outermost first: the order the search meets combinations in

    bool tie_before(const Found& o) const {
        if (mass != o.mass) {
            return mass < o.mass;
        }
        if (parts != o.parts) {
            return parts < o.parts;
        }
        return visit < o.visit;
    }
    bool before(const Found& o) const { return score != o.score ? score > o.score : tie_before(o); }
};

// The front of two goals found so far: by the first score rising, the second strictly falling.
class Staircase {
public:
    // Whether a found point beats every design whose scores are at most (first, second) and
    // whose mass and parts are at least the given ones; met later, a design equal in all of
    // them is beaten too, as it is where every such design comes after the point in the visit,
    // none before floor.
    bool beats(double first, double second, std::int64_t mass, std::int64_t parts, bool later,
               const Choice* floor = nullptr) const {
        if (!stale_) {
            const auto at = std::lower_bound(
                index_.begin(), index_.end(), first,
                [](const Entry& e, double score) { return e.score < score; });
            if (at == index_.end() || at->second < second) {
                return false;
            }
            if (at->score > first || at->second > second) {
                return true;
            }
            if (at->mass != mass || at->parts != parts) {
                return at->mass != mass ? at->mass < mass : at->parts < parts;
            }
            return later || (floor && !(*floor < points_.lower_bound(first)->second.visit));
        }
        const auto it = points_.lower_bound(first);
        if (it == points_.end() || it->second.second < second) {
            return false;
        }
        const Found& p = it->second;
        if (p.score > first || p.second > second) {
            return true;
        }
        if (p.mass != mass || p.parts != parts) {
            return p.mass != mass ? p.mass < mass : p.parts < parts;
        }
        return later || (floor && !(*floor < p.visit));
    }

    void insert(const Found& f) {
        auto it = points_.lower_bound(f.score);
        if (it != points_.end() && it->second.second >= f.second) {
            if (it->second.score > f.score || it->second.second > f.second ||
                !f.tie_before(it->second)) {
                return;
            }
            it->second = f;
            stale_ = true;
            return;
        }
        auto up = points_.upper_bound(f.score);
        while (up != points_.begin()) {
            const auto prev = std::prev(up);
            if (prev->second.second > f.second) {
                break;
            }
            up = points_.erase(prev);
        }
        points_.emplace(f.score, f);
        stale_ = true;
    }

    const std::map<double, Found>& points() const { return points_; }

    // Writes the points out side by side for beats to read, until the next insert: worth it
    // where many look before the next insert.
    void index() {
        index_.clear();
        for (const auto& [score, f] : points_) {
            index_.push_back({f.score, f.second, f.mass, f.parts});
        }
        stale_ = false;
    }

private:
    struct Entry {
        double score;
        double second;
        std::int64_t mass;
        std::int64_t parts;
    };
    std::map<double, Found> points_;
    std::vector<Entry> index_;
    bool stale_ = true;
};

// What a search has already reached: a branch whose box of sums cannot do strictly better is
// dropped. Of designs equal in score, mass and parts the first the search meets is the answer,
// so a branch met later is dropped too when its designs can only tie (later); the quick
// search's designs only bound, and ties with them are kept.
struct Incumbent {
    bool two_goals = false;
    bool found = false;
    Found best;
    Staircase front;

    // For a front, floor (when given) is the least visit of any design of the box.
    bool allows(const Task& task, const Vec& box_lo, const Vec& box_hi, bool later,
                const Choice* floor = nullptr) const {
        // The mass a design of the box can have within the limits bounds the goals.
        Vec lo = box_lo;
        Vec hi = box_hi;
        if (!task.mass_bounds.empty() && !task.narrow_mass(lo, hi)) {
            return false;
        }
        const double first = task.best_score(task.goals[0], lo, hi);
        const double second = two_goals ? task.best_score(task.goals[1], lo, hi) : 0;
        return allows_narrowed(task, lo, hi, first, second, later, floor);
    }

    // As allows, over a box whose mass the limits already narrowed (Task::narrow_mass), given
    // the best score of the first goal over it, and for a front of the second: a walk that asks
    // two incumbents about one box reads these once.
    bool allows_narrowed(const Task& task, const Vec& lo, const Vec& hi, double first,
                         double second, bool later, const Choice* floor = nullptr) const {
        if (two_goals) {
            return !front.beats(first, second, lo[CMass], lo[CParts], later, floor);
        }
        if (!found) {
            return true;
        }
        // No design within the limits scores above what they let the goal reach.
        const double reachable = std::min(first, task.ceilings[0]);
        if (reachable != best.score) {
            return reachable > best.score;
        }
        // A design that only ties in a goal on the mass has the same mass.
        const Goal& goal = task.goals[0];
        const std::int64_t mass =
            goal.quantity == Quantity::Mass ? best.mass : std::int64_t{lo[CMass]};
        if (mass != best.mass ? mass > best.mass
                              : !(later ? lo[CParts] < best.parts : lo[CParts] <= best.parts)) {
            return false;
        }
        return goal.quantity == Quantity::Mass || ties_within(task, lo, hi);
    }

    // Whether a design of the box no heavier than the best could still tie with it: its score
    // and the limits read over the box cut down to that mass.
    bool ties_within(const Task& task, const Vec& lo, const Vec& hi) const {
        if (hi[CMass] <= best.mass) {
            return true;
        }
        Vec top = hi;
        top[CMass] = static_cast<std::int32_t>(best.mass);
        return task.best_score(task.goals[0], lo, top) >= best.score && task.may_meet(lo, top);
    }

    void offer(const Found& f) {
        if (two_goals) {
            front.insert(f);
        } else if (!found || f.before(best)) {
            found = true;
            best = f;
        }
    }
};

// The innermost loop's front where its contents differ in nothing the request reads but their
// mass, their capacity and their parts. The capacity they hold less their mass (what only the
// loading modules add) splits them into layers; within a layer a larger capacity is a smaller
// mass, and every quantity rises or falls with it, so the contents that complete a combination
// within the conditions lie in one run of each layer sorted by capacity, and the best of them at
// one end of the run: found by halving instead of by a walk over the front.
struct Innermost {
    struct Entry {
        std::int32_t capacity;
        std::int32_t parts; // the fewest of the contents with this capacity
        int index;          // the first of those in the front's order
    };
    struct Layer {
        std::int64_t hold;
        std::vector<Entry> entries; // by capacity, rising, each capacity once
    };
    bool known = false;
    std::vector<Layer> layers;
};

struct Fronts {
    PerCompartment<std::vector<Point>> points;
    PerCompartment<std::vector<Vec>> suffix_lo; // the box of points i.. of each front
    PerCompartment<std::vector<Vec>> suffix_hi;
    // The box of each aligned block of points of each front: level l holds the blocks of 2^l
    // points, the last one perhaps shorter.
    PerCompartment<std::vector<std::vector<Vec>>> block_lo;
    PerCompartment<std::vector<std::vector<Vec>>> block_hi;
    PerCompartment<int> loop{};                      // compartments from the outermost loop in
    std::array<Vec, CompartmentCount + 1> rest_lo{}; // the box of the loops after each depth
    std::array<Vec, CompartmentCount + 1> rest_hi{};
    // The capacity the loops after each depth can add.
    std::array<CapacityReach, CompartmentCount> reach;
    CapacityWindow window{};
    Innermost last;
    // Whether the loops after each depth differ in nothing the request reads but mass,
    // capacity and parts, and reach counts their parts: the best completion is then known.
    std::array<bool, CompartmentCount> exact{};
    // Where reach after a depth keeps no parts, whether those after the next depth do: the
    // fewest parts of a capacity are then the least over the next loop's points.
    std::array<bool, CompartmentCount> through_next{};
    // Where the loops run in another order than the one ties are broken in: the place of each
    // loop's point in a combination's visit.
    bool reordered = false;
    PerCompartment<int> visit_at{};
    // Whether reach after the outermost loop is left unknown until a walk in this loop order
    // needs it (finish_outer).
    bool outer_pending = false;
};

struct Prepared {
    Task task;
    PerCompartment<std::unique_ptr<Compartment>> compartments;
    Fronts fronts;
    bool stopped = false;
    // Stopped because a compartment's contents would have held more memory than a search may.
    bool out_of_memory = false;
    bool empty = false; // some compartment has no content that could meet the conditions
    // The designs the engine contents made on their own while they grew, where the other
    // compartments could add only one content each: they bound the exact search too.
    Incumbent made;
};

// What both searches reached, each over its own fronts. The exact search only takes designs at
// least as good as the quick one's, and finished it has every design that could do as well; a
// search stopped early may leave the quick one's designs the best found.
struct Outcome {
    Prepared quick;
    Incumbent first;
    Prepared exact;
    Incumbent reached;
};

// Whether a front may be walked with the compartments that tell their contents apart in more
// than mass, capacity and parts outermost, where that applies. Off, every front is walked in its
// own order: tests hold the two against each other, which give the same designs.
inline std::atomic<bool> fronts_distinct_first{true};

// Where some exact front of a front holds at least this many points, a second quick search whose
// beam also keeps the trade-offs between the goals tightens the exact walk's bound, and the
// points it beats leave the fronts first. Tests set it to none, and to every front, to hold the
// fronts so walked against the walk without it on small hulls.
inline std::atomic<std::size_t> tighten_front_points{std::size_t{1} << 16};

// A quick search on narrowed fronts finds designs whose values bound the exact search that
// follows; the exact search then finds every design that could do at least as well.
void search(const Model& model, const std::vector<Goal>& goals, const FitProblem& problem,
            const SearchControl& control, Outcome& out);

} // namespace opt
} // namespace kvz
