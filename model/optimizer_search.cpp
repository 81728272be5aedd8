#include "model/optimizer_search.h"

#include "model/optimizer_mass_front.h"
#include "model/portable.h"
#include "model/search_stop.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <unordered_map>

namespace kvz::opt {
namespace {

// Where test(a) and test(b) differ and the test changes once between them, moves a to the last
// point that tests as a did and b to the first after it.
template <class Index, class Test> void split_run(Index& a, Index& b, Test test) {
    const bool first = test(a);
    while (b - a > 1) {
        const Index mid = a + (b - a) / 2;
        (test(mid) == first ? a : b) = mid;
    }
}

// The 64 bits of bits from bit at on (bit 0 of the answer is bit at); bits outside are clear.
std::uint64_t bits_from(const std::vector<std::uint64_t>& bits, std::int64_t at) {
    const std::int64_t w = at >= 0 ? at / 64 : -((63 - at) / 64);
    const auto r = static_cast<unsigned>(at - w * 64);
    const auto word = [&](std::int64_t k) {
        return k >= 0 && k < static_cast<std::int64_t>(bits.size())
                   ? bits[static_cast<std::size_t>(k)]
                   : std::uint64_t{0};
    };
    const std::uint64_t low = word(w) >> r;
    return r == 0 ? low : low | word(w + 1) << (64 - r);
}

// Narrows lo..hi, along which every quantity rises or falls, to the run within every limit of the
// task (each holds on a run from one end); false when no point holds all. at(k) gives the sums of
// point k; keep(low, a, b) takes in the halving of one limit: the limit holds up to a when low,
// from b otherwise, and keep moves lo or hi to a point within.
template <class Index, class At, class Keep>
bool within_limits(const Task& task, Index& lo, Index& hi, At at, Keep keep) {
    for (const Limit& limit : task.limits) {
        const auto holds = [&](Index k) {
            return keeps_to(limit, task.value(limit.quantity, at(k)));
        };
        const bool low = holds(lo);
        const bool high = holds(hi);
        if (!low && !high) {
            return false;
        }
        if (low && high) {
            continue;
        }
        Index a = lo;
        Index b = hi;
        split_run(a, b, holds);
        keep(low, a, b);
    }
    return true;
}

// v completed by the loops after a depth with capacity c in a layer of tables holding hold
// (capacity plus mass), on top of base, what the rest adds at least; its parts aside.
Vec completed_at(const Vec& base, const Vec& v, std::int64_t hold, std::int64_t c) {
    Vec w = base;
    w[CCapacity] = as_int32(v[CCapacity] + c);
    w[CMass] = as_int32(v[CMass] + hold - c);
    return w;
}

// Narrows the box lo..hi of the completions of v to the capacity the loops after depth d can
// really add within the conditions' bounds, and the mass that leaves them; false when none
// is within them.
bool narrow_to_reach(const Task& task, const Fronts& fronts, std::size_t d, const Vec& v, Vec& lo,
                     Vec& hi, const CapacityWindow& window) {
    const CapacityReach& reach = fronts.reach[d];
    if (!reach.known()) {
        return true;
    }
    // Within the capacity's bounds whatever the completion, the table would only narrow the
    // mass, which matters where more of it is wanted.
    if (!(task.want[CMass] & Up) && lo[CCapacity] >= window.least &&
        hi[CCapacity] <= window.most) {
        return true;
    }
    Completions r{};
    if (!reach.within(window.least - v[CCapacity], window.most - v[CCapacity], r)) {
        return false;
    }
    const auto tighten = [](std::int32_t& low, std::int32_t& high, std::int64_t from,
                            std::int64_t to) {
        if (from > low) {
            low = static_cast<std::int32_t>(std::min<std::int64_t>(from, high + std::int64_t{1}));
        }
        if (to < high) {
            high = static_cast<std::int32_t>(std::max<std::int64_t>(to, low - std::int64_t{1}));
        }
        return low <= high;
    };
    return tighten(lo[CCapacity], hi[CCapacity], v[CCapacity] + r.least_capacity,
                   v[CCapacity] + r.most_capacity) &&
           tighten(lo[CMass], hi[CMass], v[CMass] + r.least_mass, v[CMass] + r.most_mass);
}

bool narrow_to_reach(const Task& task, const Fronts& fronts, std::size_t d, const Vec& v, Vec& lo,
                     Vec& hi) {
    return narrow_to_reach(task, fronts, d, v, lo, hi, fronts.window);
}

// The capacity window narrowed, where the one goal is the capacity, to the sums whose design
// scores at least floor: a completion short of it cannot be taken, and what the others can
// reach then bounds the mass (a design that only ties must weigh no more than the one it ties).
CapacityWindow window_to_score(const Task& task, const Fronts& fronts, double floor) {
    CapacityWindow w = fronts.window;
    if (task.goals.size() != 1 || task.goals[0].quantity != Quantity::Capacity ||
        !std::isfinite(floor)) {
        return w;
    }
    // The capacity is the hull's free capacity plus the sum, a whole number.
    constexpr double Far = 1e15;
    const double free = task.hull.free_capacity;
    if (task.goals[0].maximize) {
        w.least = std::max(
            w.least, static_cast<std::int64_t>(std::clamp(std::ceil(floor - free), -Far, Far)));
    } else {
        w.most = std::min(
            w.most, static_cast<std::int64_t>(std::clamp(std::floor(-floor - free), -Far, Far)));
    }
    return w;
}

// One worker's branch and bound over the fronts: the outermost loop takes every jobs-th point
// from first. outer, when given, is what an earlier search reached: it only bounds.
class Search {
public:
    Search(const Task& task, const Fronts& fronts, const Incumbent* outer, int first, int jobs,
           const std::atomic<bool>* stop, std::function<void()> step_done)
        : task_(task), fronts_(fronts), outer_(outer), first_(first), jobs_(jobs), stop_(stop),
          step_done_(std::move(step_done)) {
        reached.two_goals = task.goals.size() == 2;
        if (!task.ceilings.empty()) {
            tie_ = tie_margin(task, task.ceilings[0]);
        }
        // No content of the loops after a depth weighs more for each of its parts than the
        // heaviest of them does.
        for (std::size_t d = CompartmentCount; d-- > 0;) {
            double most = d + 1 < CompartmentCount ? mass_per_part_[d + 1] : 0;
            if (d + 1 < CompartmentCount) {
                for (const Point& p : fronts.points[static_cast<std::size_t>(fronts.loop[d + 1])]) {
                    if (p.v[CParts] > 0) {
                        most = std::max(most, static_cast<double>(p.v[CMass]) / p.v[CParts]);
                    }
                }
            }
            mass_per_part_[d] = most;
        }
    }

    // Starts from a design already reached, in place of none.
    void seed(const Incumbent& from) { reached = from; }

    // Gives up once the loops have gone this many times a depth down: a search that only bounds
    // another one may stop short, every design it reached being a real one.
    void limit_work(std::uint64_t descents) { work_left_ = descents; }

    void run() {
        for (std::size_t f = 0; f < CompartmentCount; ++f) {
            const std::size_t size = fronts_.points[f].size();
            if (size > 0) {
                alive_lo_[f] = fronts_.suffix_lo[f][0];
                alive_hi_[f] = fronts_.suffix_hi[f][0];
            }
            alive_count_[f] = size;
            next_[f].resize(size + 1);
            for (std::size_t i = 0; i <= size; ++i) {
                next_[f][i] = i;
            }
            tried_[f].assign(size, 0);
        }
        rest_lo_ = fronts_.rest_lo;
        rest_hi_ = fronts_.rest_hi;
        descend(0, Vec{});
    }

    // The best completion of v by the loops after the outermost, where the fronts know it (see
    // Fronts::exact): false when they do not, or none meets the conditions and ties with or
    // beats what bounds the search.
    bool best_after_first(const Vec& v, Vec& out) {
        Vec lo = v + fronts_.rest_lo[0];
        Vec hi = v + fronts_.rest_hi[0];
        return fronts_.exact[0] && narrow(0, v, lo, hi) && promising(lo, hi) &&
               best_completion(0, v, out) && promising(out, out);
    }

    Incumbent reached;

private:
    bool promising(const Vec& lo, const Vec& hi) const {
        // Walked in another order, a design met later may still come first among equals: only
        // one whose visit is past what was reached can be dropped for a tie.
        if (!task_.may_meet(lo, hi)) {
            return false;
        }
        // Both incumbents read the box narrowed to the mass the limits leave, and its scores.
        Vec narrow_lo = lo;
        Vec narrow_hi = hi;
        if (!task_.mass_bounds.empty() && !task_.narrow_mass(narrow_lo, narrow_hi)) {
            return false;
        }
        const double first = task_.best_score(task_.goals[0], narrow_lo, narrow_hi);
        const double second = reached.two_goals || (outer_ && outer_->two_goals)
                                  ? task_.best_score(task_.goals[1], narrow_lo, narrow_hi)
                                  : 0;
        return (!outer_ ||
                outer_->allows_narrowed(task_, narrow_lo, narrow_hi, first, second, false)) &&
               reached.allows_narrowed(task_, narrow_lo, narrow_hi, first, second,
                                       !fronts_.reordered, fronts_.reordered ? &floor_ : nullptr);
    }

    bool narrow(std::size_t d, const Vec& v, Vec& lo, Vec& hi) const {
        if (!narrow_to_reach(task_, fronts_, d, v, lo, hi,
                             window_to_score(task_, fronts_, floor_score()))) {
            return false;
        }
        // The completions weigh at least what the box leaves them, so they hold at least that
        // many parts: where ties go to the design of fewer parts, a branch that can only tie
        // with more ends here.
        const double added = static_cast<double>(lo[CMass]) - v[CMass];
        if (added > 0 && mass_per_part_[d] > 0) {
            const double least = std::ceil(added / mass_per_part_[d] - 1e-9);
            lo[CParts] = static_cast<std::int32_t>(
                std::max<double>(lo[CParts], std::min<double>(v[CParts] + least, hi[CParts])));
        }
        return true;
    }

    // The least score a design may have and still be taken: what either search reached.
    double floor_score() const {
        double floor = -std::numeric_limits<double>::infinity();
        if (!reached.two_goals && reached.found) {
            floor = reached.best.score;
        }
        if (outer_ && !outer_->two_goals && outer_->found) {
            floor = std::max(floor, outer_->best.score);
        }
        return floor;
    }

    void leaf(const Vec& v) {
        if (!task_.may_meet(v, v)) {
            return;
        }
        Found f;
        f.score = task_.score(task_.goals[0], task_.value(task_.goals[0].quantity, v));
        if (reached.two_goals) {
            f.second = task_.score(task_.goals[1], task_.value(task_.goals[1].quantity, v));
        }
        f.mass = v[CMass];
        f.parts = v[CParts];
        f.choice = choice_;
        f.visit = visit_;
        reached.offer(f);
        ++reached_at_;
    }

    // The first point from i of front f not known to fail whatever the other loops hold.
    std::size_t alive(std::size_t f, std::size_t i) {
        std::vector<std::size_t>& next = next_[f];
        std::size_t first = i;
        while (next[first] != first) {
            first = next[first];
        }
        while (next[i] != first) {
            const std::size_t after = next[i];
            next[i] = first;
            i = after;
        }
        return first;
    }

    // After point i of front f failed with a prefix, whether it fails with any: what the search
    // reached only grows, so it is skipped from then on. Tried once each time the search
    // reaches a design.
    void bury(std::size_t f, std::size_t i) {
        if (tried_[f][i] == reached_at_) {
            return;
        }
        tried_[f][i] = reached_at_;
        // Buried, the point is skipped whatever the other loops hold.
        const Choice held = floor_;
        if (fronts_.reordered) {
            floor_ = Choice{};
            floor_[static_cast<std::size_t>(fronts_.visit_at[depth_of(f)])] = static_cast<int>(i);
        }
        const auto restore = [&] { floor_ = held; };
        Vec lo = fronts_.points[f][i].v;
        Vec hi = lo;
        for (std::size_t g = 0; g < CompartmentCount; ++g) {
            if (g != f) {
                lo = lo + alive_lo_[g];
                hi = hi + alive_hi_[g];
            }
        }
        if (!promising(lo, hi)) {
            next_[f][i] = i + 1;
            --alive_count_[f];
            ++buried_[f];
        }
        restore();
    }

    // The loop of front f.
    std::size_t depth_of(std::size_t f) const {
        return static_cast<std::size_t>(
            std::find(fronts_.loop.begin(), fronts_.loop.end(), static_cast<int>(f)) -
            fronts_.loop.begin());
    }

    // The least visit of a design whose loops down to depth d are as chosen so far, with point i
    // at depth d: the loops after it may hold any point.
    void floor_at(std::size_t d, std::size_t i) {
        if (!fronts_.reordered) {
            return;
        }
        for (std::size_t e = d; e < CompartmentCount; ++e) {
            floor_[static_cast<std::size_t>(fronts_.visit_at[e])] = 0;
        }
        floor_[static_cast<std::size_t>(fronts_.visit_at[d])] = static_cast<int>(i);
    }

    // Narrows the boxes of the loops after depth d to the points still alive, where enough of
    // a front was buried since its box was last drawn; false where some front has none left.
    bool refresh(std::size_t d) {
        bool changed = false;
        for (std::size_t e = d + 1; e < CompartmentCount; ++e) {
            const auto f = static_cast<std::size_t>(fronts_.loop[e]);
            if (alive_count_[f] == 0) {
                return false;
            }
            // Drawn again once a sixteenth of the points left were buried.
            if (buried_[f] == 0 || buried_[f] * 16 < alive_count_[f]) {
                continue;
            }
            buried_[f] = 0;
            const auto& points = fronts_.points[f];
            bool first = true;
            for (std::size_t i = alive(f, 0); i < points.size(); i = alive(f, i + 1)) {
                if (first) {
                    alive_lo_[f] = alive_hi_[f] = points[i].v;
                    first = false;
                }
                widen(alive_lo_[f], alive_hi_[f], points[i].v);
            }
            changed = true;
        }
        if (changed) {
            for (std::size_t e = CompartmentCount - 1; e-- > 0;) {
                const auto after = static_cast<std::size_t>(fronts_.loop[e + 1]);
                rest_lo_[e] = rest_lo_[e + 1] + alive_lo_[after];
                rest_hi_[e] = rest_hi_[e + 1] + alive_hi_[after];
            }
        }
        return true;
    }

    // The least and the most capacity layer l of reach adds; false where it adds none.
    static bool layer_ends(const CapacityReach& reach, std::size_t l, std::int64_t& lo,
                           std::int64_t& hi) {
        constexpr std::int64_t Far = std::int64_t{1} << 40;
        return reach.lowest(l, -Far, Far, lo) && reach.highest(l, lo, Far, hi);
    }

    // Narrows lo..hi, capacities layer l of reach adds, to the run whose designs at(c) keep every
    // limit; false where none does. lo and hi are reachable, so a reachable capacity is found on
    // the side that holds.
    template <class At>
    bool layer_within_limits(const CapacityReach& reach, std::size_t l, At at, std::int64_t& lo,
                             std::int64_t& hi) const {
        const auto keep = [&](bool low, std::int64_t a, std::int64_t b) {
            if (low) {
                reach.highest(l, lo, a, hi);
            } else {
                reach.lowest(l, b, hi, lo);
            }
        };
        return within_limits(task_, lo, hi, at, keep);
    }

    // The best completion of v by the loops after depth d where the best is known (see
    // Fronts::exact): the highest score, then the least mass and the fewest parts. False when
    // none meets the conditions. A layer whose completions all score below floor is passed
    // over: it could only be the best where every layer scores below floor.
    bool best_completion(std::size_t d, const Vec& v, Vec& out,
                         double floor = -std::numeric_limits<double>::infinity()) {
        const CapacityReach& reach = fronts_.reach[d];
        const Goal& goal = task_.goals[0];
        const Vec base = v + fronts_.rest_lo[d];
        bool any = false;
        double best_score = 0;
        for (std::size_t l = 0; l < reach.layer_count(); ++l) {
            const std::int64_t hold = reach.hold(l);
            // The design completed with capacity c, its parts aside.
            const auto at = [&](std::int64_t c) { return completed_at(base, v, hold, c); };
            const auto score = [&](std::int64_t c) {
                return task_.score(goal, task_.value(goal.quantity, at(c)));
            };
            std::int64_t lo = 0;
            std::int64_t hi = 0;
            if (!layer_ends(reach, l, lo, hi)) {
                continue;
            }
            // The score rises or falls with the capacity, so the layer's best is at one end.
            if (std::max(score(lo), score(hi)) < floor) {
                continue;
            }
            if (!layer_within_limits(reach, l, at, lo, hi)) {
                continue;
            }
            // Of equal scores the largest capacity is the lightest.
            const double top = score(lo);
            std::int64_t k = hi;
            if (top > score(hi) && score(lo + 1) < top) {
                k = lo; // most often the score falls at once
            } else if (top > score(hi)) {
                std::int64_t a = lo + 1; // the last capacity scoring top: a, once split
                std::int64_t b = hi;
                split_run(a, b, [&](std::int64_t c) { return score(c) == top; });
                reach.highest(l, lo, a, k);
            }
            Vec w = at(k);
            w[CParts] = as_int32(v[CParts] + fewest_parts(d, l, k));
            const double s = score(k);
            if (!any || (s != best_score          ? s > best_score
                         : w[CMass] != out[CMass] ? w[CMass] < out[CMass]
                                                  : w[CParts] < out[CParts])) {
                any = true;
                best_score = s;
                out = w;
            }
        }
        return any;
    }

    // The fewest parts of the loops after depth d that reach capacity c in layer l.
    std::int64_t fewest_parts(std::size_t d, std::size_t l, std::int64_t c) {
        const CapacityReach& reach = fronts_.reach[d];
        if (!fronts_.through_next[d]) {
            return reach.parts(l, c);
        }
        const std::uint64_t key = (std::uint64_t{l} << 48) ^ static_cast<std::uint64_t>(c);
        auto& known = fewest_[d];
        if (const auto it = known.find(key); it != known.end()) {
            return it->second;
        }
        const CapacityReach& inner = fronts_.reach[d + 1];
        std::int64_t fewest = std::numeric_limits<std::int64_t>::max();
        for (const ViaGroup& g : via_groups(d, l)) {
            if (g.parts >= fewest) {
                break; // the rest have as many parts or more before the table's own
            }
            // Bit i of the group, the capacity g.least + i, leaves c - g.least - i to the table
            // after, which is bit shift + i of its layer read backwards; of its parts levels the
            // first that meets the group gives the group's fewest.
            const Mirror& mirror = mirrored(d + 1, g.layer);
            const std::vector<std::vector<std::uint64_t>>& levels = mirror.levels;
            const std::int64_t shift = inner.base() + inner.width() - 1 - c + g.least;
            if (!meets(g.bits, mirror.any, shift)) {
                continue; // no point of the group completes to c
            }
            for (std::size_t k = 0;
                 k < levels.size() && g.parts + static_cast<std::int64_t>(k) < fewest; ++k) {
                if (meets(g.bits, levels[k], shift)) {
                    fewest = g.parts + static_cast<std::int64_t>(k);
                }
            }
        }
        // Every capacity the conditions let through is reached through the table after; were
        // one not, no parts at all is a bound that drops nothing.
        if (fewest == std::numeric_limits<std::int64_t>::max()) {
            fewest = 0;
        }
        known.emplace(key, fewest);
        return fewest;
    }

    // The points of the loop after depth d with the layer of the table after it that completes
    // them to layer l of depth d's, fewest parts first: worked out once for each layer.
    struct Via {
        std::int64_t capacity;
        std::int64_t parts;
        std::size_t layer;
    };
    const std::vector<Via>& vias(std::size_t d, std::size_t l) {
        auto& known = vias_[d];
        if (known.size() != fronts_.reach[d].layer_count()) {
            known.assign(fronts_.reach[d].layer_count(), {});
            ready_vias_[d].assign(known.size(), false);
        }
        if (!ready_vias_[d][l]) {
            const CapacityReach& inner = fronts_.reach[d + 1];
            const auto& points = fronts_.points[static_cast<std::size_t>(fronts_.loop[d + 1])];
            for (const Point& p : points) {
                const std::int64_t hold = std::int64_t{p.v[CCapacity]} + p.v[CMass];
                const std::size_t at = inner.layer_of(fronts_.reach[d].hold(l) - hold);
                if (at < inner.layer_count()) {
                    known[l].push_back({p.v[CCapacity], p.v[CParts], at});
                }
            }
            std::stable_sort(known[l].begin(), known[l].end(),
                             [](const Via& a, const Via& b) { return a.parts < b.parts; });
            ready_vias_[d][l] = true;
        }
        return known[l];
    }

    // The points of vias(d, l) by their parts and the layer of the table after, fewest parts
    // first, each group a set of capacities from its least: a look for the capacities that
    // complete one to c is then a few word operations where it was a test for each point.
    struct ViaGroup {
        std::int64_t parts;
        std::size_t layer;
        std::int64_t least;
        std::vector<std::uint64_t> bits; // bit i: the capacity least + i
    };
    const std::vector<ViaGroup>& via_groups(std::size_t d, std::size_t l) {
        auto& known = via_groups_[d];
        if (known.size() != fronts_.reach[d].layer_count()) {
            known.assign(fronts_.reach[d].layer_count(), {});
            ready_groups_[d].assign(known.size(), false);
        }
        if (!ready_groups_[d][l]) {
            std::map<std::pair<std::int64_t, std::size_t>, std::pair<std::int64_t, std::int64_t>>
                spans;
            for (const Via& p : vias(d, l)) {
                const auto at = spans.try_emplace({p.parts, p.layer}, p.capacity, p.capacity).first;
                at->second.first = std::min(at->second.first, p.capacity);
                at->second.second = std::max(at->second.second, p.capacity);
            }
            std::map<std::pair<std::int64_t, std::size_t>, std::size_t> index;
            for (const auto& [group, span] : spans) {
                index[group] = known[l].size();
                known[l].push_back(
                    {group.first, group.second, span.first,
                     std::vector<std::uint64_t>(
                         static_cast<std::size_t>((span.second - span.first) / 64 + 1), 0)});
            }
            for (const Via& p : vias(d, l)) {
                ViaGroup& g = known[l][index[{p.parts, p.layer}]];
                const auto i = static_cast<std::size_t>(p.capacity - g.least);
                g.bits[i / 64] |= std::uint64_t{1} << (i % 64);
            }
            ready_groups_[d][l] = true;
        }
        return known[l];
    }

    // Layer l of the table at depth d read backwards, all its capacities and one set of bits for
    // each count of parts: bit y of levels[k] tells whether the capacity
    // base() + width() - 1 - y is reached with k parts at fewest.
    struct Mirror {
        std::vector<std::uint64_t> any;
        std::vector<std::vector<std::uint64_t>> levels;
    };
    const Mirror& mirrored(std::size_t d, std::size_t l) {
        const CapacityReach& reach = fronts_.reach[d];
        auto& known = mirrors_[d];
        if (known.size() != reach.layer_count()) {
            known.assign(reach.layer_count(), {});
        }
        Mirror& mirror = known[l];
        if (mirror.any.empty()) {
            const std::int64_t width = reach.width();
            const auto words = static_cast<std::size_t>(width / 64 + 1);
            mirror.any.assign(words, 0);
            for (std::int64_t y = 0; y < width; ++y) {
                const std::int64_t capacity = reach.base() + width - 1 - y;
                if (!reach.reachable(l, capacity)) {
                    continue;
                }
                const auto k = static_cast<std::size_t>(reach.parts(l, capacity));
                if (mirror.levels.size() <= k) {
                    mirror.levels.resize(k + 1, std::vector<std::uint64_t>(words, 0));
                }
                const std::uint64_t bit = std::uint64_t{1} << (y % 64);
                mirror.levels[k][static_cast<std::size_t>(y / 64)] |= bit;
                mirror.any[static_cast<std::size_t>(y / 64)] |= bit;
            }
        }
        return mirror;
    }

    // Whether some bit i of group is set where bit shift + i of level is.
    static bool meets(const std::vector<std::uint64_t>& group,
                      const std::vector<std::uint64_t>& level, std::int64_t shift) {
        const auto words = static_cast<std::int64_t>(level.size());
        const auto count = static_cast<std::int64_t>(group.size());
        const std::int64_t w0 = shift >= 0 ? shift / 64 : -((63 - shift) / 64);
        const auto r = static_cast<unsigned>(shift - w0 * 64);
        // Word w of the group meets words w0 + w and w0 + w + 1 of the level: where both lie
        // inside it, without a test; the one or two words at its ends, with.
        const std::int64_t begin = std::clamp<std::int64_t>(-w0, 0, count);
        const std::int64_t end = std::clamp<std::int64_t>(words - 1 - w0, begin, count);
        for (std::int64_t w = begin; w < end; ++w) {
            const std::uint64_t low = level[static_cast<std::size_t>(w0 + w)];
            const std::uint64_t high = level[static_cast<std::size_t>(w0 + w + 1)];
            // (high << 1) << (63 - r) is high << (64 - r), and nothing where r is 0.
            if ((group[static_cast<std::size_t>(w)] & (low >> r | (high << 1) << (63 - r))) != 0) {
                return true;
            }
        }
        for (const std::int64_t w : {begin - 1, end}) {
            if (w >= 0 && w < count &&
                (group[static_cast<std::size_t>(w)] & bits_from(level, shift + w * 64)) != 0) {
                return true;
            }
        }
        return false;
    }

    // Whether the best completion of v by the loops after depth d, where it is known, could
    // beat what was reached.
    bool completes(std::size_t d, const Vec& v) {
        aims_[d + 1].clear();
        if (!fronts_.exact[d]) {
            return true;
        }
        if (reached.two_goals) {
            return front_completes(d, v);
        }
        // A completion scoring below what either search reached cannot pass.
        Vec best{};
        if (!best_completion(d, v, best, floor_score()) || !promising(best, best)) {
            return false;
        }
        aim(d, v, best);
        return true;
    }

    // The branch of v at depth d was let through because its best completion, best, beats
    // what was reached: the walk below then ends with the first design that reaches it, and
    // every design it reaches before is beaten by that one. So of the next loop's points only
    // those through which the loops after can complete v at best's mass with no more parts
    // than best's are worth a look: each such completion lies in a layer of the table after d
    // at the one capacity of that mass. Where the table's parts are only a bound (a content of
    // more parts than it counts), or where it keeps none, every point is looked at.
    void aim(std::size_t d, const Vec& v, const Vec& best) {
        if (d + 2 > CompartmentCount || !fronts_.reach[d].counts_parts() ||
            !fronts_.reach[d + 1].counts_parts() || !parts_counted(d)) {
            return;
        }
        const CapacityReach& reach = fronts_.reach[d];
        std::vector<Aim>& aims = aims_[d + 1];
        const std::int64_t parts = std::int64_t{best[CParts]} - v[CParts];
        for (std::size_t l = 0; l < reach.layer_count(); ++l) {
            const std::int64_t c = std::int64_t{v[CMass]} + reach.hold(l) - best[CMass];
            if (reach.reachable(l, c) && reach.parts(l, c) <= parts) {
                aims.push_back({reach.hold(l), c, parts});
            }
        }
        // best lies in one of the layers, so some aim is always found; were none, every point
        // would be looked at.
        if (aims.empty()) {
            aims.push_back({0, 0, std::numeric_limits<std::int64_t>::max()});
        }
    }

    // Whether point p of the loop at depth d can complete the branch above it as aim asks.
    bool on_aim(std::size_t d, const Vec& p) const {
        const std::vector<Aim>& aims = aims_[d];
        if (aims.empty() || aims[0].parts == std::numeric_limits<std::int64_t>::max() ||
            !aim_completions.load(std::memory_order_relaxed)) {
            return true;
        }
        const CapacityReach& reach = fronts_.reach[d];
        const std::int64_t hold = std::int64_t{p[CCapacity]} + p[CMass];
        for (const Aim& a : aims) {
            const std::size_t l = reach.layer_of(a.hold - hold);
            const std::int64_t c = a.capacity - p[CCapacity];
            if (l < reach.layer_count() && reach.reachable(l, c) &&
                p[CParts] + std::int64_t{reach.parts(l, c)} <= a.parts) {
                return true;
            }
        }
        return false;
    }

    // Whether the table after depth d counts every content's parts as they are: it counts at
    // most PartsCounted of each.
    bool parts_counted(std::size_t d) {
        if (parts_counted_[d] == 0) {
            parts_counted_[d] = 1;
            for (std::size_t e = d + 1; e < CompartmentCount; ++e) {
                for (const Point& q : fronts_.points[static_cast<std::size_t>(fronts_.loop[e])]) {
                    if (q.v[CParts] < 0 || q.v[CParts] > PartsCounted) {
                        parts_counted_[d] = -1;
                    }
                }
            }
        }
        return parts_counted_[d] > 0;
    }

    // For a front, where both goals gain on the same side of the capacity a completion adds
    // (see Fronts::exact): whether the best completion of v in some layer of the loops after
    // depth d could still join the front. Within a layer both scores rise or fall together with
    // the capacity, so one end of the run within the conditions scores at least as well in both
    // as every other completion, and of those scoring as it does the one of most capacity is the
    // lightest.
    bool front_completes(std::size_t d, const Vec& v) {
        const CapacityReach& reach = fronts_.reach[d];
        const Vec base = v + fronts_.rest_lo[d];
        for (std::size_t l = 0; l < reach.layer_count(); ++l) {
            const std::int64_t hold = reach.hold(l);
            const auto at = [&](std::int64_t c) { return completed_at(base, v, hold, c); };
            const auto scores = [&](std::int64_t c) {
                const Vec w = at(c);
                return std::pair{
                    task_.score(task_.goals[0], task_.value(task_.goals[0].quantity, w)),
                    task_.score(task_.goals[1], task_.value(task_.goals[1].quantity, w))};
            };
            std::int64_t lo = 0;
            std::int64_t hi = 0;
            if (!layer_ends(reach, l, lo, hi)) {
                continue;
            }
            if (!layer_within_limits(reach, l, at, lo, hi)) {
                continue;
            }
            const auto top = scores(lo);
            const auto end = scores(hi);
            std::int64_t k = hi;
            if (top.first > end.first || top.second > end.second) {
                std::int64_t a = lo; // the last capacity scoring top: a, once split
                std::int64_t b = hi;
                split_run(a, b, [&](std::int64_t c) { return scores(c) == top; });
                reach.highest(l, lo, a, k);
            }
            Vec w = at(k);
            w[CParts] = as_int32(v[CParts] + fewest_parts(d, l, k));
            if (promising(w, w)) {
                return true;
            }
        }
        return false;
    }

    // The best completion of prefix by the innermost front, as the walk over it would find it:
    // the highest score, then the least mass, the fewest parts and the first in the front.
    void complete(const Vec& prefix) {
        const std::size_t d = CompartmentCount - 1;
        const auto f = static_cast<std::size_t>(fronts_.loop[d]);
        const auto& points = fronts_.points[f];
        const Goal& goal = task_.goals[0];
        bool any = false;
        double best_score = 0;
        std::int64_t best_mass = 0;
        std::int64_t best_parts = 0;
        int best_index = 0;
        for (const Innermost::Layer& layer : fronts_.last.layers) {
            const std::vector<Innermost::Entry>& entries = layer.entries;
            const auto at = [&](std::size_t k) {
                return prefix + points[static_cast<std::size_t>(entries[k].index)].v;
            };
            // The run of the layer within every limit.
            std::size_t lo = 0;
            std::size_t hi = entries.size() - 1;
            const auto keep = [&](bool low, std::size_t a, std::size_t b) {
                if (low) {
                    hi = a; // the last k that holds
                } else {
                    lo = b; // the first k that holds
                }
            };
            if (!within_limits(task_, lo, hi, at, keep)) {
                continue;
            }
            // The score rises or falls along the run; of equal scores the largest capacity is
            // the lightest.
            const auto score = [&](std::size_t k) {
                return task_.score(goal, task_.value(goal.quantity, at(k)));
            };
            const double top = score(lo);
            std::size_t k = hi;
            if (top > score(hi)) {
                std::size_t a = lo; // the last k scoring top: a, once split
                std::size_t b = hi;
                split_run(a, b, [&](std::size_t j) { return score(j) == top; });
                k = a;
            }
            const Vec v = at(k);
            const double s = score(k);
            const int index = entries[k].index;
            const bool better = !any || (s != best_score           ? s > best_score
                                         : v[CMass] != best_mass   ? v[CMass] < best_mass
                                         : v[CParts] != best_parts ? v[CParts] < best_parts
                                                                   : index < best_index);
            if (better) {
                any = true;
                best_score = s;
                best_mass = v[CMass];
                best_parts = v[CParts];
                best_index = index;
            }
        }
        if (!any) {
            return;
        }
        const Vec v = prefix + points[static_cast<std::size_t>(best_index)].v;
        if (promising(v, v)) {
            choice_[f] = best_index;
            visit_[d] = best_index;
            leaf(v);
        }
    }

    // Where the innermost loop holds the engines and a design can only tie at a speed held at
    // a limit (see tie_margin), the prefix's one completion that could: the lightest engine
    // content with the margin it lacks, of equal ones the one of fewest parts and then the
    // first. False where this does not apply.
    bool complete_by_margin(const Vec& prefix) {
        const std::size_t d = CompartmentCount - 1;
        const auto f = static_cast<std::size_t>(fronts_.loop[d]);
        if (f != slot_of(EngineCompartment) || reached.two_goals || !reached.found || !tie_) {
            return false;
        }
        if (reached.best.score != task_.ceilings[0]) {
            return false;
        }
        const auto& points = fronts_.points[f];
        if (by_margin_.empty()) {
            for (std::size_t i = 0; i < points.size(); ++i) {
                const auto [at, fresh] =
                    by_margin_.try_emplace(tie_->of(points[i].v), static_cast<int>(i));
                const Vec& held = points[static_cast<std::size_t>(at->second)].v;
                const Vec& v = points[i].v;
                if (!fresh &&
                    (v[CMass] != held[CMass] ? v[CMass] < held[CMass] : v[CParts] < held[CParts])) {
                    at->second = static_cast<int>(i);
                }
            }
        }
        const std::int64_t base = tie_->per_mass * (std::int64_t{task_.hull.mass} + task_.cargo);
        const auto it = by_margin_.find(base - tie_->of(prefix));
        if (it == by_margin_.end()) {
            return true;
        }
        const Vec v = prefix + points[static_cast<std::size_t>(it->second)].v;
        if (promising(v, v)) {
            choice_[f] = it->second;
            visit_[d] = it->second;
            leaf(v);
        }
        return true;
    }

    void descend(int depth, const Vec& prefix) {
        if (work_left_ == 0) {
            return;
        }
        --work_left_;
        if (depth == CompartmentCount) {
            leaf(prefix);
            return;
        }
        if (depth + 1 == CompartmentCount && fronts_.last.known && !reached.two_goals) {
            complete(prefix);
            return;
        }
        if (depth + 1 == CompartmentCount && complete_by_margin(prefix)) {
            return;
        }
        const auto d = static_cast<std::size_t>(depth);
        if (!refresh(d)) {
            return;
        }
        const auto f = static_cast<std::size_t>(fronts_.loop[d]);
        const auto& points = fronts_.points[f];
        const std::size_t start = depth == 0 ? static_cast<std::size_t>(first_) : 0;
        const std::size_t stride = depth == 0 ? static_cast<std::size_t>(jobs_) : 1;
        // Points that fail come in runs: after one fails, whole aligned blocks are tried, twice
        // as long after each one that fails too. The search only grows stronger, so a point of a
        // block that fails would fail on its own turn as well.
        std::size_t level = 0;
        std::size_t walked = 0;
        for (std::size_t i = start; i < points.size(); i += stride) {
            if (depth > 0 && (i = alive(f, i)) >= points.size()) {
                break;
            }
            if (stop_requested(stop_)) {
                return;
            }
            floor_at(d, i);
            // The points are sorted best first, so once all that are left fail, stop. Where that
            // seldom ends the loop at this depth, it is asked at every eighth point only: each
            // point is tried on its own anyway, and the few walked past an end fail there.
            if (walked++ % SuffixEvery == 0 || suffix_ended_[d] * SuffixRare >= suffix_asked_[d]) {
                ++suffix_asked_[d];
                if (!promising(prefix + fronts_.suffix_lo[f][i] + rest_lo_[d],
                               prefix + fronts_.suffix_hi[f][i] + rest_hi_[d])) {
                    ++suffix_ended_[d];
                    break;
                }
            }
            if (level > 0 && skip_blocks(d, f, prefix, i, level)) {
                continue;
            }
            if (!on_aim(d, points[i].v)) {
                continue;
            }
            const Vec v = prefix + points[i].v;
            Vec lo = v + rest_lo_[d];
            Vec hi = v + rest_hi_[d];
            if (narrow(d, v, lo, hi) && promising(lo, hi) && completes(d, v) &&
                fresh(depth + 1, v)) {
                choice_[f] = static_cast<int>(i);
                visit_[fronts_.reordered ? static_cast<std::size_t>(fronts_.visit_at[d]) : d] =
                    static_cast<int>(i);
                descend(depth + 1, v);
                level = 0;
            } else if (depth > 0) {
                level = 1;
                bury(f, i);
            }
            if (depth == 0 && step_done_) {
                step_done_();
            }
        }
    }

    // Skips the largest aligned block from point i, of at most 2^level points, whose box of sums
    // fails, leaving i on its last point; false when none fails. level becomes the next block
    // size worth a try.
    bool skip_blocks(std::size_t d, std::size_t f, const Vec& prefix, std::size_t& i,
                     std::size_t& level) const {
        const auto& block_lo = fronts_.block_lo[f];
        const auto& block_hi = fronts_.block_hi[f];
        std::size_t l = std::min(level, block_lo.size() - 1);
        while (l > 0 && i % (std::size_t{1} << l) != 0) {
            --l;
        }
        for (; l > 0; --l) {
            const std::size_t b = i >> l;
            if (!promising(prefix + block_lo[l][b] + rest_lo_[d],
                           prefix + block_hi[l][b] + rest_hi_[d])) {
                i = std::min(fronts_.points[f].size(), (b + 1) << l) - 1;
                level = l + 1;
                return true;
            }
        }
        return false;
    }

    // Whether no combination of the loops down to depth came before with the same sums in
    // everything the request reads: one that did has the same completions, met earlier, and
    // this one can then only tie with what they reached, or do worse, for one goal as for a
    // front. The first loop's points differ anyway, and only so many combinations are
    // remembered.
    bool fresh(int depth, const Vec& v) {
        if (depth < 2 || depth >= CompartmentCount) {
            return true;
        }
        // One with more parts than the earlier one does worse still: the parts are kept apart,
        // the fewest met with the same other sums.
        Vec key{};
        for (int c = 0; c < CoordCount; ++c) {
            if (task_.want[c] != 0 || c == CMass || c == CCapacity) {
                key[c] = v[c];
            }
        }
        constexpr std::size_t MostSeen = std::size_t{1} << 18;
        const auto at = static_cast<std::size_t>(depth);
        auto& seen = seen_[at];
        // Where few combinations repeat, looking them up costs more than it saves: once a run
        // of lookups finds fewer than one in eight met before, this depth stops looking.
        constexpr long Run = long{1} << 14;
        if (looked_[at] < 0) {
            return true;
        }
        if (++looked_[at] == Run) {
            looked_[at] = repeats_[at] * 8 < Run ? -1 : 0;
            repeats_[at] = 0;
            if (looked_[at] < 0) {
                seen = {}; // its memory too
                return true;
            }
        }
        if (const auto it = seen.find(key); it != seen.end()) {
            if (fronts_.reordered ? it->second < v[CParts] : it->second <= v[CParts]) {
                ++repeats_[at];
                return false;
            }
            it->second = v[CParts];
            return true;
        }
        if (seen.size() < MostSeen) {
            seen.emplace(key, v[CParts]);
        }
        return true;
    }

    struct VecHash {
        std::size_t operator()(const Vec& v) const {
            std::uint64_t h = 1469598103934665603ull;
            for (const std::int32_t x : v) {
                h = (h ^ static_cast<std::uint32_t>(x)) * 1099511628211ull;
            }
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };

    const Task& task_;
    const Fronts& fronts_;
    const Incumbent* outer_;
    int first_;
    int jobs_;
    const std::atomic<bool>* stop_;
    std::function<void()> step_done_;
    Choice choice_{}; // the combination being looked at
    Choice visit_{};
    Choice floor_{}; // where the walk is reordered, the least visit of the branch looked at
    // At each depth, how often the box of the points left was asked about and ended the loop;
    // where it ends fewer than one in SuffixRare asks, it is asked at every SuffixEvery-th point.
    static constexpr long SuffixEvery = 8;
    static constexpr long SuffixRare = 64;
    std::array<long, CompartmentCount> suffix_asked_{};
    std::array<long, CompartmentCount> suffix_ended_{};
    std::array<std::unordered_map<Vec, std::int32_t, VecHash>, CompartmentCount> seen_;
    std::array<long, CompartmentCount> looked_{};  // lookups in the run so far, -1 when stopped
    std::array<long, CompartmentCount> repeats_{}; // of which found a combination met before
    std::array<std::unordered_map<std::uint64_t, std::int64_t>, CompartmentCount> fewest_;
    std::array<std::vector<std::vector<Via>>, CompartmentCount> vias_;
    std::array<std::vector<bool>, CompartmentCount> ready_vias_;
    std::array<std::vector<std::vector<ViaGroup>>, CompartmentCount> via_groups_;
    std::array<std::vector<bool>, CompartmentCount> ready_groups_;
    std::array<std::vector<Mirror>, CompartmentCount> mirrors_;
    // For the loop at each depth, what its points must reach (see aim): a completion of the
    // branch above in the layer of hold at capacity, of parts at most.
    struct Aim {
        std::int64_t hold;
        std::int64_t capacity;
        std::int64_t parts;
    };
    std::array<std::vector<Aim>, CompartmentCount + 1> aims_;
    std::array<int, CompartmentCount> parts_counted_{}; // 0 not yet known, 1 yes, -1 no
    // Of each front, the box of the points still alive (drawn anew now and then), their count,
    // and how many were buried since the box was drawn; the boxes of the loops after each
    // depth, from those.
    PerCompartment<Vec> alive_lo_{};
    PerCompartment<Vec> alive_hi_{};
    PerCompartment<std::size_t> alive_count_{};
    PerCompartment<std::size_t> buried_{};
    std::array<Vec, CompartmentCount + 1> rest_lo_{};
    std::array<Vec, CompartmentCount + 1> rest_hi_{};
    // Of each front, the next point from each not known to fail (itself where none is known),
    // and the design count at which each point was last held against the others' boxes.
    PerCompartment<std::vector<std::size_t>> next_;
    // Where designs can only tie at a speed held at its limit: the margin, and of the engine
    // contents the lightest of each margin, then the one of fewest parts, then the first.
    std::optional<TieMargin> tie_;
    std::array<double, CompartmentCount> mass_per_part_{}; // of the loops after each depth
    std::unordered_map<std::int64_t, int> by_margin_;
    PerCompartment<std::vector<std::uint32_t>> tried_;
    std::uint32_t reached_at_ = 1; // designs offered so far, from 1
    std::uint64_t work_left_ = std::numeric_limits<std::uint64_t>::max();
};

// The smallest box holding every point; an empty set gives the zero box.
std::pair<Vec, Vec> box_of(const std::vector<Point>& points) {
    std::pair<Vec, Vec> box{};
    if (!points.empty()) {
        box = {points.front().v, points.front().v};
    }
    for (const Point& p : points) {
        widen(box.first, box.second, p.v);
    }
    return box;
}

// Whether only the mass, the capacity and the parts of a front's contents tell them apart in
// what the request reads. Given the least the other fronts add to each sum, a sum that only
// conditions ask at least of tells them apart in nothing either where every content holds
// enough of it, whatever the others add.
bool by_mass_only(const Task& task, const std::vector<Point>& points,
                  const Vec* others_least = nullptr) {
    for (int c = 0; c < CoordCount; ++c) {
        if (c == CMass || c == CCapacity || c == CParts || task.want[c] == 0) {
            continue;
        }
        if (others_least && (c == CAttack || c == CSurvivability || c == CCabins)) {
            if (const std::optional<std::int64_t> need = task.enough(c)) {
                if (std::all_of(points.begin(), points.end(), [&](const Point& p) {
                        return std::int64_t{p.v[c]} + (*others_least)[c] >= *need;
                    })) {
                    continue;
                }
            }
        }
        for (const Point& p : points) {
            if (p.v[c] != points.front().v[c]) {
                return false;
            }
        }
    }
    return !points.empty();
}

// The least each front adds to each sum, for least_but: one pass over the points of each, where
// the fronts other than each in turn are asked about.
PerCompartment<Vec> least_of_each(const Fronts& fronts) {
    PerCompartment<Vec> least{};
    for (std::size_t j = 0; j < CompartmentCount; ++j) {
        if (!fronts.points[j].empty()) {
            Vec& lo = least[j];
            lo = fronts.points[j].front().v;
            for (const Point& p : fronts.points[j]) {
                for (int c = 0; c < CoordCount; ++c) {
                    lo[c] = std::min(lo[c], p.v[c]);
                }
            }
        }
    }
    return least;
}

// The least the fronts other than k add to each sum, from least_of_each.
Vec least_but(const Fronts& fronts, const PerCompartment<Vec>& each, std::size_t k) {
    Vec least{};
    for (std::size_t j = 0; j < CompartmentCount; ++j) {
        if (j != k && !fronts.points[j].empty()) {
            least = least + each[j];
        }
    }
    return least;
}

// The innermost front by layer where only the mass, the capacity and the parts of its contents
// tell them apart in what the request reads; left unknown elsewhere.
Innermost innermost_of(const Task& task, const std::vector<Point>& points,
                       const Vec* others_least = nullptr) {
    Innermost last;
    if (!by_mass_only(task, points, others_least)) {
        return last;
    }
    std::map<std::int64_t, std::vector<Innermost::Entry>> by_hold;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec& v = points[i].v;
        by_hold[std::int64_t{v[CCapacity]} + v[CMass]].push_back(
            {v[CCapacity], v[CParts], static_cast<int>(i)});
    }
    for (auto& [hold, entries] : by_hold) {
        std::sort(entries.begin(), entries.end(),
                  [](const Innermost::Entry& a, const Innermost::Entry& b) {
                      return std::tie(a.capacity, a.parts, a.index) <
                             std::tie(b.capacity, b.parts, b.index);
                  });
        entries.erase(std::unique(entries.begin(), entries.end(),
                                  [](const Innermost::Entry& a, const Innermost::Entry& b) {
                                      return a.capacity == b.capacity;
                                  }),
                      entries.end());
        last.layers.push_back({hold, std::move(entries)});
    }
    last.known = true;
    return last;
}

// Whether the engines had best be the outermost loop of a quick search: for one goal that more
// mass serves, where the other compartments differ in nothing the request reads but mass,
// capacity and parts and the engines do. Each engine content then has its best completion known
// from the capacity tables, instead of every combination of the others being walked for the few
// engine contents that could finish it.
bool engines_outermost(const Task& task, const Fronts& fronts) {
    if (task.goals.size() != 1 || !(task.want[CMass] & Up)) {
        return false;
    }
    const PerCompartment<Vec> each = least_of_each(fronts);
    for (std::size_t k = 0; k < CompartmentCount; ++k) {
        const Vec others = least_but(fronts, each, k);
        if ((k == slot_of(EngineCompartment)) == by_mass_only(task, fronts.points[k], &others)) {
            return false;
        }
    }
    return true;
}

// The compartment that alone tells its contents apart in more than mass, capacity and parts, for
// one goal where the capacity tables are built (more mass or less capacity wanted), when it is
// not the engines (engines_outermost has those): with it outermost every branch's best completion
// is known from the tables. CompartmentCount for none.
std::size_t alone_outermost(const Task& task, const Fronts& fronts) {
    if (task.goals.size() != 1 || !((task.want[CMass] & Up) || (task.want[CCapacity] & Down))) {
        return CompartmentCount;
    }
    std::size_t alone = CompartmentCount;
    const PerCompartment<Vec> each = least_of_each(fronts);
    for (std::size_t k = 0; k < CompartmentCount; ++k) {
        const Vec others = least_but(fronts, each, k);
        if (!by_mass_only(task, fronts.points[k], &others)) {
            if (alone != CompartmentCount) {
                return CompartmentCount;
            }
            alone = k;
        }
    }
    return alone == slot_of(EngineCompartment) ? CompartmentCount : alone;
}

// Whether the exact search of one goal walks the fronts with another compartment outermost
// than their own loop order has (search_engines_first): the table after their own outermost loop
// is then read only where that walk cannot know each branch's best completion.
// Told as engines_outermost and alone_outermost tell, from the boxes of the fronts already at
// hand rather than from their points.
bool walked_another_outermost(const Task& task, const Fronts& fronts) {
    if (task.goals.size() != 1 || !((task.want[CMass] & Up) || (task.want[CCapacity] & Down))) {
        return false;
    }
    std::size_t outer = CompartmentCount;
    for (std::size_t k = 0; k < CompartmentCount; ++k) {
        Vec others{};
        for (std::size_t j = 0; j < CompartmentCount; ++j) {
            if (j != k && !fronts.points[j].empty()) {
                others = others + fronts.suffix_lo[j].front();
            }
        }
        if (!by_mass_only(task, fronts.points[k], &others)) {
            if (outer != CompartmentCount) {
                return false;
            }
            outer = k;
        }
    }
    if (outer == slot_of(EngineCompartment) && !(task.want[CMass] & Up)) {
        return false;
    }
    return outer != CompartmentCount && fronts.loop[0] != static_cast<int>(outer);
}

// The boxes of the points of front k from each point on, and of its aligned blocks.
void box_front(Fronts& fronts, std::size_t k) {
    const std::vector<Point>& sorted = fronts.points[k];
    fronts.suffix_lo[k].resize(sorted.size());
    fronts.suffix_hi[k].resize(sorted.size());
    for (std::size_t i = sorted.size(); i-- > 0;) {
        Vec& suffix_lo = fronts.suffix_lo[k][i];
        Vec& suffix_hi = fronts.suffix_hi[k][i];
        suffix_lo = i + 1 == sorted.size() ? sorted[i].v : fronts.suffix_lo[k][i + 1];
        suffix_hi = i + 1 == sorted.size() ? sorted[i].v : fronts.suffix_hi[k][i + 1];
        widen(suffix_lo, suffix_hi, sorted[i].v);
    }
    auto& block_lo = fronts.block_lo[k];
    auto& block_hi = fronts.block_hi[k];
    block_lo.clear();
    block_hi.clear();
    for (std::size_t size = 1; size == 1 || size / 2 < sorted.size(); size *= 2) {
        std::vector<Vec> level_lo;
        std::vector<Vec> level_hi;
        for (std::size_t b = 0; b * size < sorted.size(); ++b) {
            if (size == 1) {
                level_lo.push_back(sorted[b].v);
                level_hi.push_back(sorted[b].v);
                continue;
            }
            Vec lo = block_lo.back()[2 * b];
            Vec hi = block_hi.back()[2 * b];
            if (2 * b + 1 < block_lo.back().size()) {
                widen(lo, hi, block_lo.back()[2 * b + 1]);
                widen(lo, hi, block_hi.back()[2 * b + 1]);
            }
            level_lo.push_back(lo);
            level_hi.push_back(hi);
        }
        block_lo.push_back(std::move(level_lo));
        block_hi.push_back(std::move(level_hi));
    }
}

// Whether, for a front, both goals gain on the same side as a completion trades mass for
// capacity one for one (what every part but the loading module does), or one of them not at all.
bool gain_together(const Task& task) {
    if (task.goals.size() != 2) {
        return false;
    }
    const auto gain = [](const Goal& goal) {
        const int s = slope(goal.quantity, CCapacity) - slope(goal.quantity, CMass);
        return goal.maximize ? s : -s;
    };
    return gain(task.goals[0]) * gain(task.goals[1]) >= 0;
}

// What the bounds read of the fronts in their loop order: the capacity tables, where each
// branch's best completion is known, the innermost front by layer and the boxes of the loops
// after each depth. Without outer, the table after the outermost loop is left to finish_outer.
// Given earlier, the tables taken over are looked for there in place of among the fronts' own.
void finish_fronts(const Task& task, Fronts& fronts, bool outer = true,
                   const std::array<CapacityReach, CompartmentCount>* earlier = nullptr) {
    fronts.window = capacity_window(task);
    fronts.outer_pending = !outer;
    std::array<bool, CompartmentCount> plains{};
    // The tables made before for these fronts, or for those they were copied from: one over
    // fronts that read the same is taken over.
    std::array<CapacityReach, CompartmentCount> own;
    std::swap(own, fronts.reach);
    const std::array<CapacityReach, CompartmentCount>& before = earlier ? *earlier : own;
    // Each front is read once, whatever the depths that ask about it.
    const PerCompartment<Vec> each = least_of_each(fronts);
    PerCompartment<int> mass_only_of{};
    PerCompartment<std::int64_t> most_capacity_of{};
    for (std::size_t k = 0; k < CompartmentCount; ++k) {
        mass_only_of[k] = -1; // not yet asked
        most_capacity_of[k] = std::numeric_limits<std::int32_t>::min();
        for (const Point& p : fronts.points[k]) {
            most_capacity_of[k] = std::max<std::int64_t>(most_capacity_of[k], p.v[CCapacity]);
        }
    }
    const auto mass_only = [&](std::size_t k) {
        if (mass_only_of[k] < 0) {
            const Vec others = least_but(fronts, each, k);
            mass_only_of[k] = by_mass_only(task, fronts.points[k], &others) ? 1 : 0;
        }
        return mass_only_of[k] == 1;
    };
    // From the innermost depth out: each table of fewest parts starts from the one after it.
    for (std::size_t d = CompartmentCount; d-- > (outer ? 0 : 1);) {
        std::vector<const std::vector<Point>*> after;
        bool plain = task.goals.size() == 1 || gain_together(task);
        for (std::size_t e = d + 1; e < CompartmentCount; ++e) {
            const auto& points = fronts.points[static_cast<std::size_t>(fronts.loop[e])];
            after.push_back(&points);
            plain = plain && mass_only(static_cast<std::size_t>(fronts.loop[e]));
        }
        // Only where more mass or less capacity is wanted do the designs crowd against the
        // capacity's bounds; elsewhere the box of capacity bounds them well enough.
        if ((task.want[CMass] & Up) || (task.want[CCapacity] & Down)) {
            // Less capacity than the loops down to d can leave at most meets no condition.
            std::int64_t floor = fronts.window.least;
            for (std::size_t e = 0; e <= d; ++e) {
                floor -= most_capacity_of[static_cast<std::size_t>(fronts.loop[e])];
            }
            const auto taken = [&] {
                return plain && !after.empty() &&
                       std::any_of(before.begin(), before.end(), [&](const CapacityReach& had) {
                           return CapacityReach::take(had, after, floor, fronts.reach[d]);
                       });
            };
            if (!taken()) {
                fronts.reach[d] =
                    CapacityReach(after, plain && !after.empty(), floor,
                                  d + 1 < CompartmentCount ? &fronts.reach[d + 1] : nullptr);
            }
            fronts.exact[d] = fronts.reach[d].counts_parts();
            plains[d] = plain && !after.empty();
        }
    }
    for (std::size_t d = outer ? 0 : 1; d + 2 < CompartmentCount; ++d) {
        if (plains[d] && fronts.reach[d].known() && !fronts.exact[d] &&
            fronts.reach[d + 1].counts_parts()) {
            fronts.exact[d] = true;
            fronts.through_next[d] = true;
        }
    }
    if (task.goals.size() == 1) {
        const auto last = static_cast<std::size_t>(fronts.loop[CompartmentCount - 1]);
        const Vec others = least_but(fronts, each, last);
        fronts.last = innermost_of(task, fronts.points[last], &others);
    }
    for (std::size_t d = CompartmentCount; d-- > 0;) {
        if (d + 1 == CompartmentCount) {
            continue; // nothing after the innermost loop
        }
        const auto after = static_cast<std::size_t>(fronts.loop[d + 1]);
        const auto [lo, hi] = box_of(fronts.points[after]);
        fronts.rest_lo[d] = fronts.rest_lo[d + 1] + lo;
        fronts.rest_hi[d] = fronts.rest_hi[d + 1] + hi;
    }
}

// The table after the outermost loop where finish_fronts left it out, before the fronts are
// walked in their own loop order: the tables after the other depths are taken over as they are.
void finish_outer(const Task& task, Fronts& fronts) {
    if (fronts.outer_pending) {
        finish_fronts(task, fronts);
    }
}

// Loops over the smallest fronts outermost, or, where engines_outermost tells and quick asks,
// over the engines first.
void order_loops(const Task& task, Fronts& fronts, bool quick) {
    for (std::size_t k = 0; k < CompartmentCount; ++k) {
        fronts.loop[k] = static_cast<int>(k);
    }
    std::stable_sort(fronts.loop.begin(), fronts.loop.end(), [&](int a, int b) {
        return fronts.points[static_cast<std::size_t>(a)].size() <
               fronts.points[static_cast<std::size_t>(b)].size();
    });
    if (quick && engines_outermost(task, fronts)) {
        const auto engines = std::find(fronts.loop.begin(), fronts.loop.end(),
                                       static_cast<int>(slot_of(EngineCompartment)));
        std::rotate(fronts.loop.begin(), engines, engines + 1);
    }
}

// Orders each front best first for the first goal, loops over the smallest fronts outermost
// (or, where engines_outermost tells and quick asks, over the engines first) and precomputes
// the boxes the bounds add up.
Fronts arrange(const Task& task, PerCompartment<std::unique_ptr<Compartment>>& compartments,
               bool quick = false) {
    Fronts fronts;
    PerCompartment<Vec> lo{};
    PerCompartment<Vec> hi{};
    for (std::size_t k = 0; k < CompartmentCount; ++k) {
        std::tie(lo[k], hi[k]) = box_of(compartments[k]->front());
    }
    for (std::size_t k = 0; k < CompartmentCount; ++k) {
        Vec others_lo{};
        Vec others_hi{};
        for (std::size_t j = 0; j < CompartmentCount; ++j) {
            if (j != k) {
                others_lo = others_lo + lo[j];
                others_hi = others_hi + hi[j];
            }
        }
        std::vector<Point>& points = compartments[k]->front();
        // Best first for the first goal; for a front, of equal ones best first for the second, so
        // that a compartment adding only to the second goal ends its loop as early.
        struct Rank {
            double first;
            double second;
            std::size_t at;
        };
        std::vector<Rank> scores;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec rank_lo = points[i].v + others_lo;
            const Vec rank_hi = points[i].v + others_hi;
            scores.push_back(
                {task.best_score(task.goals[0], rank_lo, rank_hi),
                 task.goals.size() == 2 ? task.best_score(task.goals[1], rank_lo, rank_hi) : 0, i});
        }
        std::stable_sort(scores.begin(), scores.end(), [&](const Rank& a, const Rank& b) {
            if (a.first != b.first) {
                return a.first > b.first;
            }
            if (a.second != b.second) {
                return a.second > b.second;
            }
            return key(points[a.at], KeyMassParts) < key(points[b.at], KeyMassParts);
        });
        std::vector<Point> sorted;
        for (const Rank& s : scores) {
            sorted.push_back(points[s.at]);
        }
        points = sorted;
        fronts.points[k] = sorted;
        box_front(fronts, k);
    }
    order_loops(task, fronts, quick);
    finish_fronts(task, fronts, quick || !walked_another_outermost(task, fronts));
    return fronts;
}

// How many contents of each size the first, quick search keeps growing. The quick search only
// has to find designs good enough to bound the exact one: on the benchmark's hulls 200 contents
// a size find designs at or near the best while taking a small share of the whole time; a
// narrower beam bounds the exact search too loosely, a wider one costs more than it saves.
constexpr std::size_t QuickBeam = 200;
constexpr std::size_t EngineBeamFactor = 5;

// Whether the bare hull meets the conditions and scores at least what any design within the
// boxes lo..hi of the compartments' contents could, with no content lighter than nothing; into
// bare, as what was reached.
bool bare_is_best(const Task& task, const PerCompartment<Vec>& lo, const PerCompartment<Vec>& hi,
                  Incumbent& bare) {
    if (task.goals.size() != 1) {
        return false;
    }
    Vec all_lo{};
    Vec all_hi{};
    for (std::size_t k = 0; k < CompartmentCount; ++k) {
        all_lo = all_lo + lo[k];
        all_hi = all_hi + hi[k];
    }
    const Vec none{};
    const Goal& goal = task.goals[0];
    const double score = task.score(goal, task.value(goal.quantity, none));
    if (all_lo[CMass] < 0 || all_lo[CParts] < 0 || !task.may_meet(none, none) ||
        score < std::min(task.best_score(goal, all_lo, all_hi), task.ceilings[0])) {
        return false;
    }
    Found f;
    f.score = score;
    bare.offer(f);
    return true;
}

// The limits of problem that some design of the hull could break: one that even the box of every
// content of every compartment, however poor, keeps to is met by every design, and searched with
// it would only tell contents apart in a sum it never binds (an upper limit on a speed far above
// what the engines reach keeps every content's power apart from every other's of its mass).
std::vector<Limit> limits_that_bind(const Model& model, const std::vector<Goal>& goals,
                                    const FitProblem& problem) {
    const Task task = make_task(model, goals, problem);
    std::vector<Compartment> compartments;
    Vec lo{};
    Vec hi{};
    for (CompartmentKind kind = EngineCompartment; kind <= NodeCompartment; ++kind) {
        compartments.emplace_back(model, task, kind);
        lo = lo + compartments.back().loose_lo();
        hi = hi + compartments.back().loose_hi();
    }
    // Where no part weighs below nothing, a design within the conditions on the capacity weighs
    // at least what they leave.
    if (lo[CMass] >= 0) {
        lo[CMass] = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(least_mass(task), lo[CMass], std::max(lo[CMass], hi[CMass])));
    }
    // A speed of at most v holds where 40 power is at most v times the loaded mass: where no
    // design's margin of power over mass can reach what the bare hull and the cargo leave, the
    // rounding of the quotient included.
    const auto speed_held = [&](const Limit& limit) {
        const int mode = static_cast<int>(limit.quantity) - static_cast<int>(Quantity::SpeedSys);
        if (limit.at_least || mode < 0 || mode > 2 || !(limit.value > 0) ||
            !std::isfinite(limit.value)) {
            return false;
        }
        const int power = CPowerSys + mode;
        // Within this much power the power times the speed factor stays inside 32 bits.
        if (std::int64_t{hi[power]} * SpeedFactor > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        double most = 0;
        for (const Compartment& c : compartments) {
            most += c.most_margin(power, SpeedFactor, limit.value);
        }
        const double bare = static_cast<double>(task.hull.mass) + task.cargo;
        const double heaviest = bare + std::max(0, hi[CMass]);
        return bare > 0 && most <= limit.value * (bare - 1e-9 * heaviest);
    };
    std::vector<Limit> bind;
    for (const Limit& limit : problem.limits) {
        if (!keeps_to(limit, task.extreme(limit.quantity, !limit.at_least, lo, hi)) &&
            !speed_held(limit)) {
            bind.push_back(limit);
        }
    }
    return bind;
}

// Builds the compartments' fronts: the small ones first, so that the engines, which interact
// most, are bounded by what the others can really add.
void prepare(const Model& model, Prepared& p, const Incumbent* bound, std::size_t beam,
             const std::atomic<bool>* stop, int jobs, bool limits_only = false,
             bool trade_offs = false) {
    for (CompartmentKind kind = EngineCompartment; kind <= NodeCompartment; ++kind) {
        p.compartments[slot_of(kind)] = std::make_unique<Compartment>(model, p.task, kind);
        p.compartments[slot_of(kind)]->set_jobs(jobs);
        p.compartments[slot_of(kind)]->set_limits_only(limits_only);
        p.compartments[slot_of(kind)]->set_trade_offs(trade_offs);
    }
    PerCompartment<Vec> lo{};
    PerCompartment<Vec> hi{};
    for (std::size_t k = 0; k < CompartmentCount; ++k) {
        lo[k] = p.compartments[k]->loose_lo();
        hi[k] = p.compartments[k]->loose_hi();
    }
    // Where nothing fitted scores as well as any design could, the bare hull is the answer:
    // every other design has parts and weighs no less. It then bounds the quick search too.
    Incumbent bare;
    if (!bound && bare_is_best(p.task, lo, hi, bare)) {
        bound = &bare;
    }
    // Where no part weighs below nothing, a design within the conditions on the capacity weighs
    // at least what they leave.
    std::optional<std::int64_t> least;
    if (std::all_of(lo.begin(), lo.end(), [](const Vec& v) { return v[CMass] >= 0; })) {
        least = least_mass(p.task);
    }
    for (const CompartmentKind kind :
         {WeaponCompartment, ArmourCompartment, NodeCompartment, EngineCompartment}) {
        const std::size_t k = slot_of(kind);
        Vec rest_lo{};
        Vec rest_hi{};
        for (std::size_t j = 0; j < CompartmentCount; ++j) {
            if (j != k) {
                rest_lo = rest_lo + lo[j];
                rest_hi = rest_hi + hi[j];
            }
        }
        Compartment& c = *p.compartments[k];
        std::int64_t rest_hold = 0;
        for (std::size_t j = 0; j < CompartmentCount; ++j) {
            if (j != k) {
                rest_hold += p.compartments[j]->most_hold();
            }
        }
        c.set_rest_hold(p.task, rest_hold);
        c.set_least_mass(least);
        // For a front, the engines, whose contents trade power against mass and Helium-3, get a
        // wider beam: the quick front then bounds the exact one much more closely.
        const std::size_t width =
            kind == EngineCompartment && p.task.goals.size() == 2 ? beam * EngineBeamFactor : beam;
        if (!c.build(p.task, rest_lo, rest_hi, bound, width, stop,
                     kind == EngineCompartment ? &p.made : nullptr)) {
            p.stopped = true;
            p.out_of_memory = c.out_of_memory();
            return;
        }
        if (c.front().empty()) {
            p.empty = true;
            return;
        }
        std::tie(lo[k], hi[k]) = box_of(c.front());
    }
    p.fronts = arrange(p.task, p.compartments, beam > 0);
}

// A design that meets the conditions, looked for before the goal is: each front in the order of
// how much room its contents leave the tightest condition, as long as a fixed number of tries
// lasts. Where the goal's order meets the conditions late, it gives the search a bound at once.
Incumbent first_feasible(const Prepared& p, const std::atomic<bool>* stop) {
    const Task& task = p.task;
    const Fronts& fronts = p.fronts;
    Incumbent found;
    found.two_goals = task.goals.size() == 2;
    PerCompartment<std::vector<std::size_t>> order;
    for (std::size_t d = 0; d < CompartmentCount; ++d) {
        const auto f = static_cast<std::size_t>(fronts.loop[d]);
        Vec others_lo{};
        Vec others_hi{};
        for (std::size_t g = 0; g < CompartmentCount; ++g) {
            if (g != f && !fronts.points[g].empty()) {
                others_lo = others_lo + fronts.suffix_lo[g][0];
                others_hi = others_hi + fronts.suffix_hi[g][0];
            }
        }
        std::vector<std::pair<double, std::size_t>> room;
        for (std::size_t i = 0; i < fronts.points[f].size(); ++i) {
            const Vec& v = fronts.points[f][i].v;
            room.push_back({slack(task, v + others_lo, v + others_hi), i});
        }
        std::stable_sort(room.begin(), room.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [r, i] : room) {
            order[d].push_back(i);
        }
    }
    constexpr long Tries = 200000; // a few milliseconds
    long tries = 0;
    Choice choice{};
    Choice visit{};
    const auto dive = [&](auto& self, std::size_t d, const Vec& prefix) -> bool {
        const auto f = static_cast<std::size_t>(fronts.loop[d]);
        for (const std::size_t i : order[d]) {
            if (++tries > Tries || stop_requested(stop)) {
                return false;
            }
            const Vec v = prefix + fronts.points[f][i].v;
            Vec lo = v + fronts.rest_lo[d];
            Vec hi = v + fronts.rest_hi[d];
            if (!narrow_to_reach(task, fronts, d, v, lo, hi) || !task.may_meet(lo, hi)) {
                continue;
            }
            choice[f] = static_cast<int>(i);
            visit[d] = static_cast<int>(i);
            if (d + 1 == CompartmentCount) {
                Found design;
                design.score = task.score(task.goals[0], task.value(task.goals[0].quantity, v));
                if (found.two_goals) {
                    design.second =
                        task.score(task.goals[1], task.value(task.goals[1].quantity, v));
                }
                design.mass = v[CMass];
                design.parts = v[CParts];
                design.choice = choice;
                design.visit = visit;
                found.offer(design);
                return true;
            }
            if (self(self, d + 1, v) || tries > Tries) {
                return true;
            }
        }
        return false;
    };
    dive(dive, 0, Vec{});
    return found;
}

// The smallest box holding every combination of the points of the fronts other than k.
std::pair<Vec, Vec> box_of_others(const Fronts& fronts, std::size_t k) {
    Vec others_lo{};
    Vec others_hi{};
    for (std::size_t j = 0; j < CompartmentCount; ++j) {
        if (j != k) {
            const auto [lo, hi] = box_of(fronts.points[j]);
            others_lo = others_lo + lo;
            others_hi = others_hi + hi;
        }
    }
    return {others_lo, others_hi};
}

// Drops from the quick search's fronts, for one goal, every point whose box with the other fronts
// cannot beat or tie design, a combination of them, front by front in the order they were
// built, each against the others as they are by then, and renumbers design for what is left.
// The best combination beats or ties design and keeps every one of its points, so the quick
// search still reaches the same value, mass and parts; where design is already that good, the
// walk over the points that could only tie it, often all but a few, is saved.
void narrow_to_design(Prepared& p, Incumbent& design) {
    if (!design.found || design.two_goals) {
        return;
    }
    Fronts& fronts = p.fronts;
    const Task& task = p.task;
    PerCompartment<std::vector<int>> index;
    for (std::size_t k = 0; k < CompartmentCount; ++k) {
        index[k].resize(fronts.points[k].size());
        for (std::size_t i = 0; i < index[k].size(); ++i) {
            index[k][i] = static_cast<int>(i);
        }
    }
    bool dropped = false;
    for (const CompartmentKind kind :
         {WeaponCompartment, ArmourCompartment, NodeCompartment, EngineCompartment}) {
        const std::size_t k = slot_of(kind);
        const auto [others_lo, others_hi] = box_of_others(fronts, k);
        std::vector<Point>& points = fronts.points[k];
        std::size_t kept = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec lo = points[i].v + others_lo;
            const Vec hi = points[i].v + others_hi;
            if (task.may_meet(lo, hi) && design.allows(task, lo, hi, false)) {
                index[k][kept] = index[k][i];
                points[kept++] = points[i];
            }
        }
        if (kept < points.size()) {
            dropped = true;
            points.resize(kept);
            index[k].resize(kept);
            box_front(fronts, k);
        }
    }
    if (!dropped) {
        return;
    }
    // The design's own points are kept: its sums lie in every box it is tried by.
    for (std::size_t k = 0; k < CompartmentCount; ++k) {
        const auto at = std::lower_bound(index[k].begin(), index[k].end(), design.best.choice[k]);
        design.best.choice[k] = static_cast<int>(at - index[k].begin());
    }
    order_loops(task, fronts, true);
    finish_fronts(task, fronts);
    for (std::size_t d = 0; d < CompartmentCount; ++d) {
        design.best.visit[d] = design.best.choice[static_cast<std::size_t>(fronts.loop[d])];
    }
}

// Runs the search on jobs threads and merges what they reached.
Incumbent search_all(const Prepared& p, const Incumbent* outer, const SearchControl& control,
                     bool report, const Incumbent* seed = nullptr,
                     std::uint64_t work = std::numeric_limits<std::uint64_t>::max()) {
    const int jobs = std::max(1, control.jobs);
    const std::size_t total = p.fronts.points[static_cast<std::size_t>(p.fronts.loop[0])].size();
    std::mutex progress_lock;
    std::size_t done = 0;
    const auto step_done = [&] {
        if (!report || !control.progress) {
            return;
        }
        const std::lock_guard<std::mutex> guard(progress_lock);
        ++done;
        control.progress(total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total));
    };
    std::vector<std::unique_ptr<Search>> searches;
    for (int j = 0; j < jobs; ++j) {
        searches.push_back(
            std::make_unique<Search>(p.task, p.fronts, outer, j, jobs, control.stop, step_done));
        if (seed) {
            searches.back()->seed(*seed);
        }
        searches.back()->limit_work(work);
    }
    if (jobs == 1 || !ThreadsAvailable) {
        for (auto& s : searches) {
            s->run();
        }
    } else {
        std::vector<std::thread> threads;
        for (auto& s : searches) {
            threads.emplace_back([&s] { s->run(); });
        }
        for (std::thread& t : threads) {
            t.join();
        }
    }
    if (searches.size() == 1) {
        // Offered one by one, what it reached would come out the same.
        return std::move(searches.front()->reached);
    }
    Incumbent merged;
    merged.two_goals = p.task.goals.size() == 2;
    for (const auto& s : searches) {
        if (s->reached.found) {
            merged.offer(s->reached.best);
        }
        for (const auto& [score, f] : s->reached.front.points()) {
            merged.offer(f);
        }
    }
    return merged;
}

// For a front where both goals gain together (see gain_together): the fronts looped over with
// the compartments that tell their contents apart in more than mass, capacity and parts
// outermost, where every branch past them has its best completion known from the tables and
// their combinations are few enough to walk; false where this does not apply or they already
// are. Walked so for the exact search, ties still go to the first design in the fronts' own
// order, which the visit keeps.
bool loop_distinct_first(const Task& task, const Fronts& fronts, bool exact, Fronts& looped) {
    if (!fronts_distinct_first || !gain_together(task)) {
        return false;
    }
    PerCompartment<bool> distinct{};
    std::size_t count = 0;
    double walked = 1;
    const PerCompartment<Vec> each = least_of_each(fronts);
    for (std::size_t k = 0; k < CompartmentCount; ++k) {
        const Vec others = least_but(fronts, each, k);
        distinct[k] = !by_mass_only(task, fronts.points[k], &others);
        if (distinct[k]) {
            ++count;
            walked *= static_cast<double>(fronts.points[k].size());
        }
    }
    if (count == 0 || count == CompartmentCount) {
        return false;
    }
    // Their combinations against the prefixes of as many loops in the fronts' own order.
    double prefixes = 1;
    bool already = true;
    for (std::size_t d = 0; d < count; ++d) {
        const auto f = static_cast<std::size_t>(fronts.loop[d]);
        prefixes *= static_cast<double>(fronts.points[f].size());
        already = already && distinct[f];
    }
    constexpr double FewCombinations = 1 << 26;
    if (already || walked > std::max(prefixes, FewCombinations)) {
        return false;
    }
    looped = fronts;
    std::stable_partition(looped.loop.begin(), looped.loop.end(),
                          [&](int f) { return distinct[static_cast<std::size_t>(f)]; });
    finish_fronts(task, looped);
    if (!looped.exact[count - 1]) {
        return false;
    }
    if (exact) {
        looped.reordered = true;
        for (std::size_t d = 0; d < CompartmentCount; ++d) {
            looped.visit_at[d] = static_cast<int>(
                std::find(fronts.loop.begin(), fronts.loop.end(), looped.loop[d]) -
                fronts.loop.begin());
        }
    }
    return true;
}

// The exact search of a front over the fronts looped as loop_distinct_first tells; false where it
// does not apply.
bool search_front_distinct_first(const Prepared& p, const Incumbent& bound,
                                 const SearchControl& control, Incumbent& out) {
    Prepared walked;
    walked.task = p.task;
    if (!loop_distinct_first(p.task, p.fronts, true, walked.fronts)) {
        return false;
    }
    out = search_all(walked, &bound, control, true);
    return true;
}

// A copy of the fronts but for their capacity tables, tens of megabytes on the largest hulls,
// which the copy builds or takes over on its own.
Fronts without_tables(Fronts& fronts) {
    std::array<CapacityReach, CompartmentCount> tables;
    std::swap(tables, fronts.reach);
    Fronts copy = fronts;
    std::swap(tables, fronts.reach);
    return copy;
}

// The exact search where engines_outermost tells (outer the engines) or alone_outermost (outer
// the one compartment the others do not match): the best value, mass and parts first, over the
// same fronts with outer outermost, where each of its contents' best completion is known; then,
// of the designs that reach it, the first in the fronts' own order, which the walk in that order
// finds among the contents of outer whose best completion reaches it alone. Those differ in
// nothing the request reads but mass, capacity and parts (engines use the same Helium-3 at the
// same mass, weapons of one score the same attack), so every branch of that walk has its best
// completion known too, or else is walked as ever.
Incumbent search_engines_first(Prepared& p, const Incumbent& bound, const SearchControl& control,
                               std::size_t outer = slot_of(EngineCompartment)) {
    const Task& task = p.task;
    const std::size_t engines = outer;
    if (p.fronts.loop[0] == static_cast<int>(engines)) {
        finish_outer(task, p.fronts);
        return search_all(p, &bound, control, true);
    }
    Prepared first;
    first.task = task;
    first.fronts = without_tables(p.fronts);
    Fronts& looped = first.fronts;
    const auto at = std::find(looped.loop.begin(), looped.loop.end(), static_cast<int>(engines));
    std::rotate(looped.loop.begin(), at, at + 1);
    finish_fronts(task, looped, true, &p.fronts.reach);
    if (!looped.exact[0]) {
        finish_outer(task, p.fronts);
        return search_all(p, &bound, control, true);
    }
    const Incumbent best = search_all(first, &bound, control, false);
    if (!best.found || stop_requested(control.stop)) {
        return best; // its choice reads the same fronts
    }
    Incumbent tight = bound;
    tight.offer(best.best);
    Search probe(task, looped, &tight, 0, 1, nullptr, {});
    Prepared last;
    last.task = task;
    last.fronts = without_tables(p.fronts);
    std::vector<Point>& kept = last.fronts.points[engines];
    kept.clear();
    std::vector<int> index; // of each engine content kept, in the fronts' own order
    const auto& all = p.fronts.points[engines];
    for (std::size_t i = 0; i < all.size(); ++i) {
        Vec done{};
        if (probe.best_after_first(all[i].v, done) &&
            task.score(task.goals[0], task.value(task.goals[0].quantity, done)) ==
                best.best.score &&
            done[CMass] == best.best.mass && done[CParts] == best.best.parts) {
            kept.push_back(all[i]);
            index.push_back(static_cast<int>(i));
        }
    }
    box_front(last.fronts, engines);
    // Past here only the fronts' points are read of p: its tables go to the last walk.
    last.fronts.reach = std::move(p.fronts.reach);
    p.fronts.reach = {};
    finish_fronts(task, last.fronts);
    Incumbent reached = search_all(last, &tight, control, true);
    if (reached.found) {
        const auto depth = static_cast<std::size_t>(
            std::find(last.fronts.loop.begin(), last.fronts.loop.end(), static_cast<int>(engines)) -
            last.fronts.loop.begin());
        const auto k = static_cast<std::size_t>(reached.best.choice[engines]);
        reached.best.choice[engines] = index[k];
        reached.best.visit[depth] = index[k];
        return reached;
    }
    return best; // stopped before it met the first
}

bool reached_any(const Incumbent& reached) {
    return reached.found || !reached.front.points().empty();
}

// Where the quick search's beam kept for the goal lost every content that meets tight limits, it
// runs again keeping only the contents nearest to meeting them: a design in hand that bounds the
// exact search and is the answer should that be stopped before it reaches one. The quick
// search's designs made on their own go on bounding.
void search_limits_only(const Model& model, const SearchControl& control, Outcome& out) {
    if (out.quick.task.limits.empty() || stop_requested(control.stop)) {
        return;
    }
    Prepared near;
    near.task = out.quick.task;
    prepare(model, near, nullptr, QuickBeam, control.stop, control.jobs, true);
    if (near.stopped || near.empty) {
        return;
    }
    Incumbent feasible = first_feasible(near, control.stop);
    narrow_to_design(near, feasible);
    Incumbent reached = search_all(near, nullptr, control, false, &feasible);
    if (!reached_any(reached)) {
        return;
    }
    for (const auto& [score, f] : out.quick.made.front.points()) {
        near.made.offer(f);
    }
    if (out.quick.made.found) {
        near.made.offer(out.quick.made.best);
    }
    out.quick = std::move(near);
    out.first = std::move(reached);
}

// How many times the second quick search's loops go a depth down before it gives up: a few
// tenths of a second at most on the largest hulls.
constexpr std::uint64_t TradeOffWork = std::uint64_t{1} << 20;

// Drops from the fronts of a front every point that the other fronts' boxes cannot complete to
// beat or tie what bound holds (judged as the growth judges it), front by front, each against
// the others as they are by then, and draws their boxes again; true where some front lost
// points, whose tables must then be drawn again too. The loops keep their order and each front
// the order of the points left, so the walk meets the designs left in the order it met them
// before: their ties go as they did.
bool drop_beaten(Prepared& p, const Incumbent& bound) {
    Fronts& fronts = p.fronts;
    const Task& task = p.task;
    bool dropped = false;
    for (const CompartmentKind kind :
         {WeaponCompartment, ArmourCompartment, NodeCompartment, EngineCompartment}) {
        const std::size_t k = slot_of(kind);
        // Named apart: a lambda cannot capture a structured binding in every compiler.
        const std::pair<Vec, Vec> others = box_of_others(fronts, k);
        std::vector<Point>& points = fronts.points[k];
        const std::size_t before = points.size();
        const Compartment& compartment = *p.compartments[k];
        std::erase_if(points, [&](const Point& point) {
            return !compartment.may_complete(task, point, others.first, others.second, bound);
        });
        if (points.size() < before) {
            dropped = true;
            box_front(fronts, k);
        }
    }
    return dropped;
}

// For a front whose exact fronts are large: a second quick search whose beam also keeps the
// contents between the goals' extremes (see Compartment::set_trade_offs), cut short after a fixed
// amount of work. What it reaches are real designs, and they join bound for the exact walk. The
// exact fronts were built against bound as it was, and the order their loops are walked in, which
// breaks ties, stays as it is; they then lose the points that bound beats (see drop_beaten).
// True where they did: their tables are then to be drawn again, unless a walk in another order
// draws its own.
bool tighten_front_bound(const Model& model, Outcome& out, const SearchControl& control,
                         Incumbent& bound) {
    const auto& points = out.exact.fronts.points;
    // Where the exact fronts are small the walk over them is short, and a second quick search
    // would not repay itself; where the quick front is one design, no trade-off lies between its
    // ends. A front the engines alone tell apart is left to be found directly.
    const std::size_t large = tighten_front_points;
    if (out.exact.task.goals.size() != 2 || out.first.front.points().size() < 2 ||
        std::none_of(points.begin(), points.end(),
                     [large](const std::vector<Point>& front) { return front.size() >= large; }) ||
        mass_front_applies(out.exact.task, out.exact.fronts)) {
        return false;
    }
    Prepared wide;
    wide.task = out.quick.task;
    prepare(model, wide, &bound, QuickBeam, control.stop, control.jobs, false, true);
    if (wide.stopped || wide.empty || stop_requested(control.stop)) {
        return false;
    }
    if (Fronts looped; loop_distinct_first(wide.task, wide.fronts, false, looped)) {
        wide.fronts = std::move(looped);
    }
    const Incumbent reached = search_all(wide, &bound, control, false, nullptr, TradeOffWork);
    for (const auto& [score, f] : reached.front.points()) {
        bound.offer(f);
    }
    bound.front.index();
    return !stop_requested(control.stop) && drop_beaten(out.exact, bound);
}

} // namespace

void search(const Model& model, const std::vector<Goal>& goals, const FitProblem& problem,
            const SearchControl& control, Outcome& out) {
    out.first.two_goals = goals.size() == 2;
    out.reached.two_goals = goals.size() == 2;
    // The design always keeps at least a unit of free capacity: with at most none asked, as with
    // any limits no value keeps to at once, there is no design to look for.
    std::vector<Limit> asked = problem.limits;
    asked.push_back(capacity_limit(problem));
    if (limits_exclude_every_value(asked)) {
        out.quick.task = make_task(model, goals, problem);
        out.exact.task = out.quick.task;
        out.quick.empty = true;
        out.exact.empty = true;
        return;
    }
    FitProblem binding = problem;
    binding.limits = limits_that_bind(model, goals, problem);
    out.quick.task = make_task(model, goals, binding);
    prepare(model, out.quick, nullptr, QuickBeam, control.stop, control.jobs);
    out.first.two_goals = goals.size() == 2;
    if (!out.quick.stopped && !out.quick.empty) {
        // The quick search only bounds the exact one, which keeps ties with it: a design found
        // first in another order does no harm there.
        // Only a bound: its ties may go either way.
        if (Fronts looped; loop_distinct_first(out.quick.task, out.quick.fronts, false, looped)) {
            out.quick.fronts = std::move(looped);
        }
        Incumbent feasible = first_feasible(out.quick, control.stop);
        narrow_to_design(out.quick, feasible);
        if (mass_front_applies(out.quick.task, out.quick.fronts)) {
            out.first = feasible;
            mass_front(out.quick.task, out.quick.fronts, nullptr, control.stop, {}, control.jobs,
                       out.first);
        } else {
            out.first = search_all(out.quick, nullptr, control, false, &feasible);
        }
        if (!reached_any(out.first)) {
            search_limits_only(model, control, out);
        }
    }
    out.exact.task = out.quick.task;
    out.reached.two_goals = goals.size() == 2;
    // Stopped, building the exact search's bound and fronts only to give up on them would delay
    // the answer.
    if (stop_requested(control.stop)) {
        return;
    }
    // The exact search only reads it, very often. The designs the quick search's engine
    // contents made on their own bound it as well; a stopped search answers only those it
    // reached through its fronts.
    Incumbent bound = out.first;
    bound.two_goals = goals.size() == 2;
    for (const auto& [score, f] : out.quick.made.front.points()) {
        bound.offer(f);
    }
    if (out.quick.made.found) {
        bound.offer(out.quick.made.best);
    }
    bound.front.index();
    prepare(model, out.exact, &bound, 0, control.stop, control.jobs);
    if (!out.exact.stopped && !out.exact.empty) {
        const std::size_t alone = alone_outermost(out.exact.task, out.exact.fronts);
        // Found directly only where the quick search's front is large: a small one is found
        // sooner by the branch and bound, which its points bound closely.
        if (out.first.front.points().size() >= direct_front_points &&
            mass_front_applies(out.exact.task, out.exact.fronts)) {
            mass_front(out.exact.task, out.exact.fronts, &bound, control.stop, control.progress,
                       control.jobs, out.reached);
            return;
        }
        const bool narrowed = tighten_front_bound(model, out, control, bound);
        // Stopped meanwhile, the walk would only draw its tables to give up on them.
        if (stop_requested(control.stop)) {
            return;
        }
        if (search_front_distinct_first(out.exact, bound, control, out.reached)) {
            return;
        }
        if (narrowed) {
            finish_fronts(out.exact.task, out.exact.fronts);
        }
        out.reached = engines_outermost(out.exact.task, out.exact.fronts)
                          ? search_engines_first(out.exact, bound, control)
                      : alone != CompartmentCount
                          ? search_engines_first(out.exact, bound, control, alone)
                          : search_all(out.exact, &bound, control, true);
    }
}

} // namespace kvz::opt
