#include "model/optimizer_mass_front.h"

#include "model/optimizer_reach.h"
#include "model/optimizer_threads.h"
#include "model/search_stop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace kvz::opt {
namespace {

// A combination of the compartments other than the engines: its sums and the point of each.
struct Rest {
    Vec v{};
    Choice at{};
};

// Whether a comes before b among combinations of equal mass and capacity: fewer parts, then
// the first in the loops' order.
bool rest_before(const Fronts& fronts, std::size_t engines, const Rest& a, const Rest& b) {
    if (a.v[CParts] != b.v[CParts]) {
        return a.v[CParts] < b.v[CParts];
    }
    for (const int f : fronts.loop) {
        const auto k = static_cast<std::size_t>(f);
        if (k != engines && a.at[k] != b.at[k]) {
            return a.at[k] < b.at[k];
        }
    }
    return false;
}

std::uint64_t key_of(const Vec& v) {
    return std::uint64_t{static_cast<std::uint32_t>(v[CMass])} << 32 |
           static_cast<std::uint32_t>(v[CCapacity]);
}

// Of the points of each mass and capacity, the first of fewest parts: their indices, in the order
// their sums first appear. seen is the caller's, to keep its room from one call to the next.
std::vector<std::size_t> fewest_parts_of_each(const std::vector<Point>& points,
                                              std::unordered_map<std::uint64_t, std::size_t>& seen) {
    std::vector<std::size_t> distinct;
    seen.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto [at, fresh] = seen.try_emplace(key_of(points[i].v), distinct.size());
        if (fresh) {
            distinct.push_back(i);
        } else if (points[i].v[CParts] < points[distinct[at->second]].v[CParts]) {
            distinct[at->second] = i;
        }
    }
    return distinct;
}

// Every sum of mass and capacity the compartments other than the engines reach, each with the
// combination that comes first: one of the same sums so far is completed as it is, so the one
// with fewer parts, or else met first, stays first whatever follows. A combination whose
// capacity no contents of the compartments still to add could bring within what the conditions
// let the capacity be is dropped.
std::vector<Rest> rests_of(const Task& task, const Fronts& fronts, std::size_t engines,
                           const std::atomic<bool>* stop) {
    const CapacityWindow window = capacity_window(task);
    // The least and the most capacity each compartment's contents add.
    PerCompartment<std::pair<std::int64_t, std::int64_t>> adds{};
    for (std::size_t k = 0; k < CompartmentCount; ++k) {
        const auto& points = fronts.points[k];
        adds[k] = {points.front().v[CCapacity], points.front().v[CCapacity]};
        for (const Point& p : points) {
            adds[k].first = std::min<std::int64_t>(adds[k].first, p.v[CCapacity]);
            adds[k].second = std::max<std::int64_t>(adds[k].second, p.v[CCapacity]);
        }
    }
    std::vector<Rest> rests(1);
    std::unordered_map<std::uint64_t, std::size_t> seen;
    for (std::size_t d = 0; d < CompartmentCount; ++d) {
        const auto k = static_cast<std::size_t>(fronts.loop[d]);
        if (k == engines) {
            continue;
        }
        // What the compartments after this one, and the engines, can add.
        std::int64_t least = 0;
        std::int64_t most = 0;
        for (std::size_t e = 0; e < CompartmentCount; ++e) {
            const auto j = static_cast<std::size_t>(fronts.loop[e]);
            if (e > d || j == engines) {
                if (j != k) {
                    least += adds[j].first;
                    most += adds[j].second;
                }
            }
        }
        // Of the contents of one mass and capacity only the one of fewest parts, the first of
        // those, can come first: the others are completed as it is.
        const auto& points = fronts.points[k];
        const std::vector<std::size_t> distinct = fewest_parts_of_each(points, seen);
        std::vector<Rest> next;
        seen.clear();
        seen.reserve(rests.size() * 4);
        for (const Rest& r : rests) {
            if (stop_requested(stop)) {
                return {};
            }
            for (const std::size_t i : distinct) {
                Rest grown{r.v + points[i].v, r.at};
                grown.at[k] = static_cast<int>(i);
                if (grown.v[CCapacity] + most < window.least ||
                    grown.v[CCapacity] + least > window.most) {
                    continue;
                }
                const auto [at, fresh] = seen.try_emplace(key_of(grown.v), next.size());
                if (fresh) {
                    next.push_back(grown);
                } else if (rest_before(fronts, engines, grown, next[at->second])) {
                    next[at->second] = grown;
                }
            }
        }
        if (!(task.want[CCapacity] & Down)) {
            // Where more capacity never does worse, a combination that another of the same mass
            // with at least its capacity comes before is completed as that one is, and loses.
            std::sort(next.begin(), next.end(), [](const Rest& a, const Rest& b) {
                return a.v[CMass] != b.v[CMass] ? a.v[CMass] < b.v[CMass]
                                                : a.v[CCapacity] > b.v[CCapacity];
            });
            std::size_t kept = 0;
            for (std::size_t i = 0; i < next.size(); ++i) {
                // The last kept of the same mass comes before every other kept of it.
                if (kept > 0 && next[kept - 1].v[CMass] == next[i].v[CMass] &&
                    !rest_before(fronts, engines, next[i], next[kept - 1])) {
                    continue;
                }
                next[kept++] = next[i];
            }
            next.resize(kept);
        }
        rests = std::move(next);
    }
    std::sort(rests.begin(), rests.end(), [](const Rest& a, const Rest& b) {
        return a.v[CMass] != b.v[CMass] ? a.v[CMass] < b.v[CMass] : a.v[CCapacity] < b.v[CCapacity];
    });
    return rests;
}

// The same combinations, found by tables of bits instead of one combination at a time. Every
// part but the loading module takes from the capacity what it weighs, so a combination's capacity
// is what its parts hold less its mass, and the contents hold only a few amounts: a sum of mass
// and capacity is a mass within a hold. For the compartments from each one in the loops' order
// to the last, a table of bits of each count of parts and hold tells the masses they reach
// (each compartment's contents one for each mass and capacity, of fewest parts, the first),
// and beside each mass the first content of the outermost of them that reaches it: the loops'
// contents are met in their order, so the first to reach a mass is the one the ties pick. A sum
// reached takes its fewest parts, then the first of the outermost compartment's contents that
// reaches it with them, then the first of the next one's, and so on. false, with nothing made,
// where the holds or the masses are too many for the tables.
bool rests_by_bits(const Task& task, const Fronts& fronts, std::size_t engines,
                   const std::atomic<bool>* stop, std::vector<Rest>& out) {
    out.clear();
    // The compartments other than the engines, in the loops' order.
    std::vector<std::size_t> order;
    for (std::size_t d = 0; d < CompartmentCount; ++d) {
        const auto k = static_cast<std::size_t>(fronts.loop[d]);
        if (k != engines) {
            order.push_back(k);
        }
    }
    const std::size_t n = order.size();
    if (n == 0) {
        return false;
    }
    // Each compartment's contents one for each mass and capacity: the one of fewest parts, the
    // first of those, by their place in the compartment's front.
    struct Content {
        std::int64_t mass;
        std::int64_t hold;
        int parts;
        int index;
    };
    std::vector<std::vector<Content>> contents(n);
    std::vector<std::int64_t> least_mass(n);
    std::vector<std::int64_t> most_mass(n);
    std::unordered_map<std::uint64_t, std::size_t> seen;
    for (std::size_t j = 0; j < n; ++j) {
        const auto& points = fronts.points[order[j]];
        std::vector<std::size_t> distinct = fewest_parts_of_each(points, seen);
        std::sort(distinct.begin(), distinct.end());
        least_mass[j] = std::numeric_limits<std::int64_t>::max();
        most_mass[j] = std::numeric_limits<std::int64_t>::min();
        for (const std::size_t i : distinct) {
            const Vec& v = points[i].v;
            if (v[CParts] < 0) {
                return false;
            }
            contents[j].push_back(
                {v[CMass], std::int64_t{v[CMass]} + v[CCapacity], v[CParts], static_cast<int>(i)});
            least_mass[j] = std::min<std::int64_t>(least_mass[j], v[CMass]);
            most_mass[j] = std::max<std::int64_t>(most_mass[j], v[CMass]);
        }
    }
    // The tables, from the last compartment out: for the compartments j.. the holds they reach,
    // rising, the least mass, the words of masses and the counts of parts; bits[(q * holds + h)
    // * words + w], and first, beside each bit, the content of compartment j that first reaches it.
    struct Table {
        std::vector<std::int64_t> holds;
        std::int64_t mass_lo = 0;
        std::size_t words = 0;
        int counts = 0;
        std::vector<std::uint64_t> bits;
        std::vector<std::int32_t> first;
        std::size_t at(int q, std::size_t h) const {
            return (static_cast<std::size_t>(q) * holds.size() + h) * words;
        }
    };
    constexpr std::size_t MostHolds = 64;
    // The most entries of first over all the tables: 256 MB.
    constexpr std::size_t MostEntries = std::size_t{1} << 26;
    std::size_t entries_held = 0;
    std::vector<Table> tables(n + 1);
    // Past the last compartment: nothing, of no parts and no hold.
    tables[n].holds = {0};
    tables[n].words = 1;
    tables[n].counts = 1;
    tables[n].bits = {1};
    for (std::size_t j = n; j-- > 0;) {
        const Table& in = tables[j + 1];
        Table& t = tables[j];
        int most_parts = 0;
        std::vector<std::int64_t> own_holds;
        for (const Content& c : contents[j]) {
            most_parts = std::max(most_parts, c.parts);
            own_holds.push_back(c.hold);
        }
        std::sort(own_holds.begin(), own_holds.end());
        own_holds.erase(std::unique(own_holds.begin(), own_holds.end()), own_holds.end());
        for (const std::int64_t a : own_holds) {
            for (const std::int64_t b : in.holds) {
                t.holds.push_back(a + b);
            }
        }
        std::sort(t.holds.begin(), t.holds.end());
        t.holds.erase(std::unique(t.holds.begin(), t.holds.end()), t.holds.end());
        const std::int64_t span = most_mass[j] - least_mass[j];
        t.mass_lo = in.mass_lo + least_mass[j];
        t.words = static_cast<std::size_t>(span / 64) + in.words + 1;
        t.counts = in.counts + most_parts;
        if (t.holds.size() > MostHolds || span > std::int64_t{1} << 26 ||
            std::uint64_t{static_cast<std::uint32_t>(t.counts)} * t.holds.size() * t.words * 64 >
                MostEntries - entries_held) {
            return false;
        }
        const std::size_t entries =
            static_cast<std::size_t>(t.counts) * t.holds.size() * t.words * 64;
        entries_held += entries;
        t.bits.assign(static_cast<std::size_t>(t.counts) * t.holds.size() * t.words, 0);
        t.first.assign(entries, -1);
        // Where each hold of the table within meets each of this compartment's holds.
        std::unordered_map<std::int64_t, std::vector<std::size_t>> hold_to;
        for (const std::int64_t a : own_holds) {
            std::vector<std::size_t>& to = hold_to[a];
            for (const std::int64_t b : in.holds) {
                to.push_back(static_cast<std::size_t>(
                    std::lower_bound(t.holds.begin(), t.holds.end(), a + b) - t.holds.begin()));
            }
        }
        for (const Content& c : contents[j]) {
            if (stop_requested(stop)) {
                return false;
            }
            const auto shift = static_cast<std::size_t>(c.mass - least_mass[j]);
            const std::size_t w0 = shift / 64;
            const auto r = static_cast<unsigned>(shift % 64);
            const std::vector<std::size_t>& to = hold_to[c.hold];
            for (int q = 0; q < in.counts; ++q) {
                for (std::size_t h = 0; h < in.holds.size(); ++h) {
                    const std::uint64_t* src = &in.bits[in.at(q, h)];
                    const std::size_t base = t.at(q + c.parts, to[h]);
                    std::uint64_t* dst = &t.bits[base];
                    std::int32_t* first = &t.first[base * 64];
                    const auto claim = [&](std::size_t w, std::uint64_t part) {
                        std::uint64_t fresh = part & ~dst[w];
                        dst[w] |= fresh;
                        for (; fresh != 0; fresh &= fresh - 1) {
                            first[w * 64 + static_cast<std::size_t>(__builtin_ctzll(fresh))] =
                                c.index;
                        }
                    };
                    for (std::size_t w = 0; w < in.words; ++w) {
                        const std::uint64_t word = src[w];
                        if (word == 0) {
                            continue;
                        }
                        claim(w0 + w, word << r);
                        if (r != 0) {
                            claim(w0 + w + 1, word >> (64 - r));
                        }
                    }
                }
            }
        }
    }
    // Every sum reached, by mass rising and of one mass by capacity rising, each of its fewest
    // parts, within what the conditions let the capacity be once the engines add theirs.
    const CapacityWindow window = capacity_window(task);
    const auto& engine_points = fronts.points[engines];
    std::int64_t engines_least = engine_points.front().v[CCapacity];
    std::int64_t engines_most = engines_least;
    for (const Point& p : engine_points) {
        engines_least = std::min<std::int64_t>(engines_least, p.v[CCapacity]);
        engines_most = std::max<std::int64_t>(engines_most, p.v[CCapacity]);
    }
    const Table& top = tables[0];
    const bool prune = !(task.want[CCapacity] & Down);
    std::vector<Rest> of_mass;
    for (std::size_t bit = 0; bit < top.words * 64; ++bit) {
        if ((bit & 0xffff) == 0 && stop_requested(stop)) {
            out.clear();
            return false;
        }
        const std::int64_t mass = top.mass_lo + static_cast<std::int64_t>(bit);
        of_mass.clear();
        for (std::size_t h = 0; h < top.holds.size(); ++h) {
            const std::int64_t capacity = top.holds[h] - mass;
            if (capacity + engines_most < window.least || capacity + engines_least > window.most) {
                continue;
            }
            int q = 0;
            while (q < top.counts && !((top.bits[top.at(q, h) + bit / 64] >> (bit % 64)) & 1)) {
                ++q;
            }
            if (q == top.counts) {
                continue;
            }
            // The first content of each compartment in turn that reaches what is left.
            Rest r;
            std::int64_t left_mass = mass;
            std::int64_t left_hold = top.holds[h];
            int left_parts = q;
            for (std::size_t j = 0; j < n; ++j) {
                const Table& t = tables[j];
                const auto hj = static_cast<std::size_t>(
                    std::lower_bound(t.holds.begin(), t.holds.end(), left_hold) - t.holds.begin());
                const auto b = static_cast<std::size_t>(left_mass - t.mass_lo);
                const std::int32_t i = t.first[t.at(left_parts, hj) * 64 + b];
                const Vec& v = fronts.points[order[j]][static_cast<std::size_t>(i)].v;
                r.v = r.v + v;
                r.at[order[j]] = i;
                left_mass -= v[CMass];
                left_hold -= std::int64_t{v[CMass]} + v[CCapacity];
                left_parts -= v[CParts];
            }
            of_mass.push_back(r);
        }
        if (prune) {
            // Where more capacity never does worse, a combination that another of the same mass
            // with more capacity comes before is completed as that one is, and loses.
            std::size_t kept = of_mass.size();
            for (std::size_t i = of_mass.size(); i-- > 0;) {
                if (kept < of_mass.size() &&
                    !rest_before(fronts, engines, of_mass[i], of_mass[kept])) {
                    continue;
                }
                of_mass[--kept] = of_mass[i];
            }
            of_mass.erase(of_mass.begin(), of_mass.begin() + static_cast<std::ptrdiff_t>(kept));
        }
        out.insert(out.end(), of_mass.begin(), of_mass.end());
    }
    return true;
}

// The power sum a speed reads, or -1 for a quantity that is not a speed.
int power_of(Quantity q) {
    switch (q) {
    case Quantity::SpeedSys:
        return CPowerSys;
    case Quantity::SpeedInt:
        return CPowerInt;
    case Quantity::SpeedHyp:
        return CPowerHyp;
    default:
        return -1;
    }
}

// Where one goal asks the least of one speed and the other the most of another, each design is
// a point (u, w) = 40 (power_u, power_w) / loaded mass: the designs of one engine content lie on
// a ray, and those of every content whose powers share a ratio (a, b) on the same one, at
// loaded masses k z for powers k (a, b). A design found with speeds (uq, wq) beats, strictly in
// both, every point of the ray whose z lies within (40 b / wq, 40 a / uq): over a run of the
// found designs the union of those spans is worked out once for a ray, and only the masses
// outside it are tried, for each of its contents.
struct Ray {
    std::int64_t a = 0;
    std::int64_t b = 0;
    bool operator<(const Ray& o) const { return a != o.a ? a < o.a : b < o.b; }
};

// Far enough from the spans' ends that the quotients, rounded, keep to the same side.
constexpr double Margin = 1e-9;

// The spans of z that the designs found, (u, w) by w falling, beat on the ray, merged, by z
// rising.
std::vector<std::pair<double, double>>
beaten_spans(const Ray& ray, const std::vector<std::pair<double, double>>& found) {
    std::vector<std::pair<double, double>> spans;
    for (const auto& [u, w] : found) {
        if (!(u > 0) || !(w > 0)) {
            continue;
        }
        const double lo = 40.0 * static_cast<double>(ray.b) / w * (1 + Margin);
        const double hi = 40.0 * static_cast<double>(ray.a) / u * (1 - Margin);
        if (lo < hi) {
            spans.push_back({lo, hi});
        }
    }
    std::vector<std::pair<double, double>> merged; // spans starts by z rising
    for (const auto& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, span.second);
        } else {
            merged.push_back(span);
        }
    }
    return merged;
}

std::int64_t gcd(std::int64_t a, std::int64_t b) {
    while (b != 0) {
        a %= b;
        std::swap(a, b);
    }
    return a;
}

} // namespace

bool mass_front_applies(const Task& task, const Fronts& fronts) {
    if (!fronts_directly || task.goals.size() != 2) {
        return false;
    }
    // Only where one goal wants more mass and the other less (less capacity counting as more
    // mass: every part but the loading module takes what it weighs) does nearly every mass
    // reached add a point; elsewhere the front is small and the branch and bound bounds well.
    const auto heavier = [](const Goal& goal) {
        const int way = slope(goal.quantity, CMass) - slope(goal.quantity, CCapacity);
        return goal.maximize ? way : -way;
    };
    if (heavier(task.goals[0]) * heavier(task.goals[1]) >= 0) {
        return false;
    }
    const std::size_t engines = slot_of(EngineCompartment);
    for (std::size_t k = 0; k < CompartmentCount; ++k) {
        const auto& points = fronts.points[k];
        if (points.empty()) {
            return false;
        }
        if (k == engines) {
            continue;
        }
        for (int c = 0; c < CoordCount; ++c) {
            if (c == CMass || c == CCapacity || c == CParts || task.want[c] == 0) {
                continue;
            }
            for (const Point& p : points) {
                if (p.v[c] != points.front().v[c]) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool mass_front(const Task& task, const Fronts& fronts, const Incumbent* outer,
                const std::atomic<bool>* stop, const std::function<void(double)>& progress,
                int jobs, Incumbent& reached) {
    reached.two_goals = true;
    const std::size_t engines = slot_of(EngineCompartment);
    std::vector<Rest> rests;
    if (!rests_by_bits(task, fronts, engines, stop, rests)) {
        rests = rests_of(task, fronts, engines, stop);
    }
    if (rests.empty()) {
        return !stop_requested(stop); // or no design meets them
    }
    // The combinations in the order their blocks are walked: by mass, or where a goal reads
    // the capacity by what they hold and then by mass, so that a block's capacity and mass move
    // together and its box keeps close to its designs.
    std::vector<std::size_t> walked(rests.size());
    for (std::size_t b = 0; b < walked.size(); ++b) {
        walked[b] = b;
    }
    if (slope(task.goals[0].quantity, CCapacity) != 0 ||
        slope(task.goals[1].quantity, CCapacity) != 0) {
        std::stable_sort(walked.begin(), walked.end(), [&](std::size_t x, std::size_t y) {
            return std::int64_t{rests[x].v[CMass]} + rests[x].v[CCapacity] <
                   std::int64_t{rests[y].v[CMass]} + rests[y].v[CCapacity];
        });
    }
    // The boxes of aligned blocks of the combinations in that order: level l holds blocks of
    // 2^l.
    std::vector<std::vector<std::pair<Vec, Vec>>> blocks(1);
    for (const std::size_t b : walked) {
        blocks[0].push_back({rests[b].v, rests[b].v});
    }
    while (blocks.back().size() > 1) {
        const auto& below = blocks.back();
        std::vector<std::pair<Vec, Vec>> level;
        for (std::size_t b = 0; b < below.size(); b += 2) {
            auto box = below[b];
            if (b + 1 < below.size()) {
                widen(box.first, box.second, below[b + 1].first);
                widen(box.first, box.second, below[b + 1].second);
            }
            level.push_back(box);
        }
        blocks.push_back(std::move(level));
    }
    const auto& all = fronts.points[engines];
    // The design of engine content i completed by combination b, offered to reached where it
    // could be on the front.
    const auto offer_to = [&](Incumbent& reached, std::size_t i, std::size_t b) {
        const Vec v = all[i].v + rests[b].v;
        if (!task.may_meet(v, v) || (outer && !outer->allows(task, v, v, false)) ||
            !reached.allows(task, v, v, false)) {
            return;
        }
        const Rest& r = rests[b];
        Found f;
        f.score = task.score(task.goals[0], task.value(task.goals[0].quantity, v));
        f.second = task.score(task.goals[1], task.value(task.goals[1].quantity, v));
        f.mass = v[CMass];
        f.parts = v[CParts];
        f.choice = r.at;
        f.choice[engines] = static_cast<int>(i);
        for (std::size_t d = 0; d < CompartmentCount; ++d) {
            f.visit[d] = f.choice[static_cast<std::size_t>(fronts.loop[d])];
        }
        reached.offer(f);
    };
    // A few designs of each engine content first, spread over the masses, bound the walk over
    // all of them much more closely than the first contents' designs alone: the points offered
    // are the same, in another order, and the front does not depend on the order.
    constexpr std::size_t Samples = 16;
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t s = 0; s <= Samples; ++s) {
            offer_to(reached, i, s * (rests.size() - 1) / Samples);
        }
        if (stop_requested(stop)) {
            return false;
        }
    }
    // The engine contents on a ray shared by many, where both goals are speeds pulling apart.
    const int pu = power_of(task.goals[0].quantity);
    const int pw = power_of(task.goals[1].quantity);
    std::map<Ray, std::vector<std::size_t>> rays;
    std::vector<bool> on_ray(all.size(), false);
    if (pu >= 0 && pw >= 0 && pu != pw && task.goals[0].maximize != task.goals[1].maximize) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Vec v = all[i].v + rests.front().v;
            std::int64_t a = v[pu];
            std::int64_t b = v[pw];
            if (task.goals[0].maximize) {
                std::swap(a, b);
            }
            if (a > 0 && b > 0) {
                const std::int64_t g = gcd(a, b);
                rays[{a / g, b / g}].push_back(i);
            }
        }
        const std::size_t enough = many_on_ray;
        for (auto it = rays.begin(); it != rays.end();) {
            if (it->second.size() < enough) {
                it = rays.erase(it);
                continue;
            }
            for (const std::size_t i : it->second) {
                on_ray[i] = true;
            }
            ++it;
        }
    }
    const std::int64_t base = std::int64_t{task.hull.mass} + task.cargo;
    // The combinations by mass, and of one mass by fewest parts, then first in the loops' order.
    std::vector<std::size_t> ranked(rays.empty() ? 0 : rests.size());
    for (std::size_t b = 0; b < ranked.size(); ++b) {
        ranked[b] = b;
    }
    std::sort(ranked.begin(), ranked.end(), [&](std::size_t x, std::size_t y) {
        const Rest& a = rests[x];
        const Rest& b = rests[y];
        return a.v[CMass] != b.v[CMass] ? a.v[CMass] < b.v[CMass]
                                        : rest_before(fronts, engines, a, b);
    });
    const std::int64_t rest_least = rests.front().v[CMass];
    const std::int64_t rest_span = rests.back().v[CMass] - rest_least + 1;
    // Where the combinations of each mass from the lightest start among ranked.
    std::vector<std::size_t> mass_at(static_cast<std::size_t>(rest_span + 1), 0);
    for (std::size_t b = 0, m = 0; m <= static_cast<std::size_t>(rest_span); ++m) {
        while (b < ranked.size() &&
               rests[ranked[b]].v[CMass] - rest_least < static_cast<std::int64_t>(m)) {
            ++b;
        }
        mass_at[m] = b;
    }
    std::vector<std::uint64_t> rest_bits(static_cast<std::size_t>(rest_span / 64 + 1), 0);
    std::int64_t rest_fewest = rests.front().v[CParts];
    for (const Rest& r : rests) {
        const std::int64_t at = r.v[CMass] - rest_least;
        rest_bits[static_cast<std::size_t>(at / 64)] |= std::uint64_t{1} << (at % 64);
        rest_fewest = std::min<std::int64_t>(rest_fewest, r.v[CParts]);
    }
    // The combinations' parts and capacities in the order of ranked.
    std::vector<std::int32_t> ranked_parts(ranked.size());
    std::vector<std::int32_t> ranked_capacity(ranked.size());
    for (std::size_t at = 0; at < ranked.size(); ++at) {
        ranked_parts[at] = rests[ranked[at]].v[CParts];
        ranked_capacity[at] = rests[ranked[at]].v[CCapacity];
    }
    // Where the conditions read only the capacity: the amounts the combinations hold (capacity
    // plus mass), and for each of them and each count of parts t, the lightest mass from each
    // mass on that a combination of that hold and at most t parts weighs: next_within[(h *
    // (most_rest_parts + 1) + t) * rest_span + m], rest_span where none does.
    std::int32_t most_rest_parts = 0;
    for (const Rest& r : rests) {
        most_rest_parts = std::max(most_rest_parts, r.v[CParts]);
    }
    const auto span_size = static_cast<std::size_t>(rest_span);
    const auto hold_of = [](const Vec& v) { return std::int64_t{v[CMass]} + v[CCapacity]; };
    std::vector<std::int64_t> rest_holds;
    for (const Rest& r : rests) {
        rest_holds.push_back(hold_of(r.v));
    }
    std::sort(rest_holds.begin(), rest_holds.end());
    rest_holds.erase(std::unique(rest_holds.begin(), rest_holds.end()), rest_holds.end());
    const auto levels = static_cast<std::size_t>(most_rest_parts) + 1;
    std::vector<std::int32_t> next_within;
    if (!ranked.empty() && rest_fewest >= 0 && rest_holds.size() <= 64 &&
        rest_holds.size() * levels * span_size <= (std::size_t{1} << 24)) {
        next_within.assign(rest_holds.size() * levels * span_size,
                           static_cast<std::int32_t>(rest_span));
        for (const Rest& r : rests) {
            const auto h = static_cast<std::size_t>(
                std::lower_bound(rest_holds.begin(), rest_holds.end(), hold_of(r.v)) -
                rest_holds.begin());
            const auto m = static_cast<std::size_t>(r.v[CMass] - rest_least);
            for (auto t = static_cast<std::size_t>(r.v[CParts]); t < levels; ++t) {
                next_within[(h * levels + t) * span_size + m] = static_cast<std::int32_t>(m);
            }
        }
        for (std::size_t row = 0; row < rest_holds.size() * levels; ++row) {
            std::int32_t* next = &next_within[row * span_size];
            for (std::size_t m = span_size - 1; m-- > 0;) {
                next[m] = std::min(next[m], next[m + 1]);
            }
        }
    }
    // Whether engine content i completed by the combination at place at of ranked meets the
    // conditions: where they read only the capacity, without adding up the rest.
    const bool capacity_only =
        std::all_of(task.limits.begin(), task.limits.end(),
                    [](const Limit& limit) { return limit.quantity == Quantity::Capacity; });
    const auto meets_ranked = [&](std::size_t i, std::size_t at) {
        if (!capacity_only) {
            const Vec v = all[i].v + rests[ranked[at]].v;
            return task.may_meet(v, v);
        }
        Vec v{};
        v[CCapacity] = all[i].v[CCapacity] + ranked_capacity[at];
        const double capacity = task.value(Quantity::Capacity, v);
        return std::all_of(task.limits.begin(), task.limits.end(),
                           [&](const Limit& limit) { return keeps_to(limit, capacity); });
    };
    // The contents are cut into chunks, each task (a content read alone, or the contents of one
    // power on a ray) going to one chunk in turn, and each chunk offers to a front of its own
    // that starts from what the first designs made: the front joined from them is the same
    // whatever the chunks, since it does not depend on the order its points come in.
    const std::size_t chunks = chunk_count(jobs, static_cast<std::size_t>(std::max(jobs, 1)), 2);
    std::vector<Incumbent> parts(chunks, reached);
    std::vector<char> halted(chunks, 0);
    std::mutex progress_lock;
    std::size_t done = 0;
    const auto part = [&](std::size_t chunk, Incumbent& mine, bool& stopped) {
        long leaves = 0;
        std::size_t tasks = 0; // met so far, of every chunk
        const auto offer = [&](std::size_t i, std::size_t b) { offer_to(mine, i, b); };
        // Another count of engine contents done: the share is reported and a stop looked for.
        const auto step = [&](std::size_t count) {
            if (progress) {
                const std::lock_guard<std::mutex> guard(progress_lock);
                done += count;
                progress(static_cast<double>(done) / static_cast<double>(all.size()));
            }
            if (stop_requested(stop)) {
                stopped = true;
            }
        };
        for (std::size_t i = 0; i < all.size() && !stopped; ++i) {
            if (on_ray[i] || tasks++ % chunks != chunk) {
                continue;
            }
            const Vec& e = all[i].v;
            const auto walk = [&](auto& self, std::size_t l, std::size_t b) -> void {
                const Vec lo = e + blocks[l][b].first;
                const Vec hi = e + blocks[l][b].second;
                if (!task.may_meet(lo, hi) || (outer && !outer->allows(task, lo, hi, false)) ||
                    !mine.allows(task, lo, hi, false)) {
                    return;
                }
                if (l > 0) {
                    self(self, l - 1, 2 * b);
                    if (2 * b + 1 < blocks[l - 1].size()) {
                        self(self, l - 1, 2 * b + 1);
                    }
                    return;
                }
                if ((++leaves & 0xfff) == 0 && stop_requested(stop)) {
                    stopped = true;
                }
                if (!stopped) {
                    offer(i, walked[b]);
                }
            };
            walk(walk, blocks.size() - 1, 0);
            step(1);
        }
        // The contents on a shared ray, by their powers k (a, b): all of one k completed to one
        // loaded mass are one point, where the lightest design wins a tie, then the one of fewest
        // parts, then the first; so each loaded mass of each k is tried once, and only where no
        // design found beats it are its designs looked through. The smallest k first: a point
        // reached at a smaller k beats the same point reached heavier.
        // The speeds (u, w) of the designs found, by w falling: taken anew once the front has grown
        // by a quarter since.
        std::vector<std::pair<double, double>> found;
        std::size_t found_from = 0;
        const auto gather = [&] {
            found.clear();
            const auto add = [&](const Incumbent& from) {
                for (const auto& [score, f] : from.front.points()) {
                    found.push_back({-(task.goals[0].maximize ? f.second : f.score),
                                     task.goals[0].maximize ? f.score : f.second});
                }
            };
            add(mine);
            if (outer) {
                add(*outer);
            }
            std::sort(found.begin(), found.end(),
                      [](const auto& x, const auto& y) { return x.second > y.second; });
            found_from = mine.front.points().size();
        };
        gather();
        for (const auto& [ray, members] : rays) {
            if (stopped) {
                break;
            }
            if (mine.front.points().size() > found_from + found_from / 4) {
                gather();
            }
            const std::vector<std::pair<double, double>> spans = beaten_spans(ray, found);
            std::map<std::int64_t, std::vector<std::size_t>> by_k;
            for (const std::size_t i : members) {
                const Vec v = all[i].v + rests.front().v;
                by_k[(task.goals[0].maximize ? v[pw] : v[pu]) / ray.a].push_back(i);
            }
            // Each group by its parts, and of the same parts from the heaviest: the lighter a
            // content, the heavier the combination that completes it to a mass, and the more
            // parts that asks at least.
            for (auto& [k, group] : by_k) {
                std::sort(group.begin(), group.end(), [&](std::size_t x, std::size_t y) {
                    const Vec& a = all[x].v;
                    const Vec& b = all[y].v;
                    if (a[CParts] != b[CParts]) {
                        return a[CParts] < b[CParts];
                    }
                    return a[CMass] != b[CMass] ? a[CMass] > b[CMass] : x < y;
                });
            }
            for (const auto& entry : by_k) {
                const std::int64_t k = entry.first;
                const std::vector<std::size_t>& group = entry.second; // a lambda below reads it
                // The masses of the group's contents, and where the contents of each one's
                // parts end.
                std::vector<std::int32_t> group_mass(group.size());
                std::vector<std::size_t> level_end(group.size());
                for (std::size_t g = group.size(); g-- > 0;) {
                    group_mass[g] = all[group[g]].v[CMass];
                    level_end[g] = g + 1 < group.size() &&
                                           all[group[g + 1]].v[CParts] == all[group[g]].v[CParts]
                                       ? level_end[g + 1]
                                       : g + 1;
                }
                // Which holds of the combinations meet the conditions for a content of a hold,
                // at the mass being read: held for the last such hold asked.
                std::vector<char> holds_meet(rest_holds.size(), 0);
                std::int64_t holds_for = std::numeric_limits<std::int64_t>::min();
                std::int64_t holds_at = std::numeric_limits<std::int64_t>::min();
                if (stopped) {
                    break;
                }
                if (tasks++ % chunks != chunk) {
                    continue;
                }
                // The masses the group's contents reach with some combination, from the lightest.
                std::int64_t least = std::numeric_limits<std::int64_t>::max();
                std::int64_t most = std::numeric_limits<std::int64_t>::min();
                std::int64_t fewest = std::numeric_limits<std::int64_t>::max();
                for (const std::size_t i : group) {
                    least = std::min<std::int64_t>(least, all[i].v[CMass]);
                    most = std::max<std::int64_t>(most, all[i].v[CMass]);
                    fewest = std::min<std::int64_t>(fewest, all[i].v[CParts]);
                }
                const auto words = static_cast<std::size_t>((most - least + rest_span) / 64 + 2);
                std::vector<std::uint64_t> reach(words, 0);
                for (const std::size_t i : group) {
                    const std::int64_t shift = all[i].v[CMass] - least;
                    const auto w0 = static_cast<std::size_t>(shift / 64);
                    const auto r = static_cast<unsigned>(shift % 64);
                    for (std::size_t w = 0; w < rest_bits.size(); ++w) {
                        reach[w0 + w] |= rest_bits[w] << r;
                        if (r != 0) {
                            reach[w0 + w + 1] |= rest_bits[w] >> (64 - r);
                        }
                    }
                }
                Vec probe = all[group.front()].v + rests.front().v;
                const auto kd = static_cast<double>(k);
                auto span = spans.begin();
                // The loaded mass of bit 0 of reach.
                const std::int64_t origin = base + least + rest_least;
                const auto each_mass = [&](const std::int64_t mass) {
                    const double z = static_cast<double>(base + mass) / kd;
                    while (span != spans.end() && span->second < z) {
                        ++span;
                    }
                    if (span != spans.end() && span->first <= z) {
                        return; // beaten for certain
                    }
                    if ((++leaves & 0xfff) == 0 && stop_requested(stop)) {
                        stopped = true;
                        return;
                    }
                    probe[CMass] = as_int32(mass);
                    const double first =
                        task.score(task.goals[0], task.value(task.goals[0].quantity, probe));
                    const double second =
                        task.score(task.goals[1], task.value(task.goals[1].quantity, probe));
                    const std::int64_t parts = fewest + rest_fewest;
                    if ((outer && outer->front.beats(first, second, mass, parts, false)) ||
                        mine.front.beats(first, second, mass, parts, false)) {
                        return;
                    }
                    // Of the group's designs of this mass, the one a tie prefers: the fewest
                    // parts, then the first in the loops' order.
                    bool any = false;
                    std::int64_t best_parts = 0;
                    std::size_t best_i = 0;
                    std::size_t best_b = 0;
                    const auto visit_before = [&](std::size_t i, std::size_t b) {
                        for (std::size_t d = 0; d < CompartmentCount; ++d) {
                            const auto f = static_cast<std::size_t>(fronts.loop[d]);
                            const int x = f == engines ? static_cast<int>(i) : rests[b].at[f];
                            const int y =
                                f == engines ? static_cast<int>(best_i) : rests[best_b].at[f];
                            if (x != y) {
                                return x < y;
                            }
                        }
                        return false;
                    };
                    for (std::size_t g = 0; g < group.size(); ++g) {
                        const std::size_t i = group[g];
                        const std::int64_t engine_parts = all[i].v[CParts];
                        if (any && engine_parts + rest_fewest > best_parts) {
                            break; // the rest of the group has as many parts or more
                        }
                        const std::int64_t from = mass - all[i].v[CMass] - rest_least;
                        if (from < 0) {
                            continue;
                        }
                        // The contents after it of the same parts are no heavier: they leave the
                        // combinations as much mass or more. Where a combination of a hold that
                        // meets the conditions and parts few enough weighs at least from only
                        // from some heavier mass on, the next content that leaves it is read.
                        std::int64_t reach_from = from;
                        if (from < rest_span && capacity_only && !next_within.empty()) {
                            const std::int64_t within =
                                any ? best_parts - engine_parts : most_rest_parts;
                            const std::int64_t own = hold_of(all[i].v);
                            if (own != holds_for || mass != holds_at) {
                                holds_for = own;
                                holds_at = mass;
                                for (std::size_t h = 0; h < rest_holds.size(); ++h) {
                                    Vec v{};
                                    v[CCapacity] = as_int32(own + rest_holds[h] - mass);
                                    const double capacity = task.value(Quantity::Capacity, v);
                                    holds_meet[h] = std::all_of(
                                        task.limits.begin(), task.limits.end(),
                                        [&](const Limit& l) { return keeps_to(l, capacity); });
                                }
                            }
                            reach_from = rest_span;
                            if (within >= 0) {
                                const auto t = static_cast<std::size_t>(
                                    std::min<std::int64_t>(within, most_rest_parts));
                                for (std::size_t h = 0; h < rest_holds.size(); ++h) {
                                    if (holds_meet[h]) {
                                        reach_from = std::min<std::int64_t>(
                                            reach_from,
                                            next_within[(h * levels + t) * span_size +
                                                        static_cast<std::size_t>(from)]);
                                    }
                                }
                            }
                        }
                        if (from >= rest_span || reach_from >= rest_span) {
                            g = level_end[g] - 1;
                            continue;
                        }
                        if (reach_from > from) {
                            // The first content of the same parts after it no heavier than the
                            // mass that leaves reach_from.
                            const std::int64_t heaviest = mass - rest_least - reach_from;
                            const auto next = std::lower_bound(
                                group_mass.begin() + static_cast<std::ptrdiff_t>(g + 1),
                                group_mass.begin() + static_cast<std::ptrdiff_t>(level_end[g]),
                                heaviest, [](std::int32_t a, std::int64_t b) { return a > b; });
                            g = static_cast<std::size_t>(next - group_mass.begin()) - 1;
                            continue;
                        }
                        const auto m = static_cast<std::size_t>(from);
                        for (std::size_t at = mass_at[m]; at < mass_at[m + 1]; ++at) {
                            const std::int64_t parts = engine_parts + ranked_parts[at];
                            if (any && parts > best_parts) {
                                break;
                            }
                            if (!meets_ranked(i, at)) {
                                continue;
                            }
                            const std::size_t b = ranked[at];
                            if (!any || parts < best_parts || visit_before(i, b)) {
                                any = true;
                                best_parts = parts;
                                best_i = i;
                                best_b = b;
                            }
                            break; // the first that meets the conditions is this content's best
                        }
                    }
                    if (any) {
                        offer(best_i, best_b);
                    }
                };
                // Only the masses in the gaps between the spans beaten are read bit by bit.
                const auto last = static_cast<std::int64_t>(words * 64) - 1;
                for (std::int64_t p = 0; p <= last && !stopped;) {
                    const double z = static_cast<double>(origin + p) / kd;
                    while (span != spans.end() && span->second < z) {
                        ++span;
                    }
                    // The bit of a loaded mass z k, held within reach before it is made whole.
                    const auto bit = [&](double z_end) {
                        return std::clamp(z_end * kd - static_cast<double>(origin), -1.0,
                                          static_cast<double>(last) + 1);
                    };
                    std::int64_t gap_end = last;
                    if (span != spans.end()) {
                        if (span->first <= z) {
                            const auto past =
                                static_cast<std::int64_t>(std::floor(bit(span->second)));
                            p = std::max(p + 1, past + 1);
                            continue;
                        }
                        gap_end = std::clamp(static_cast<std::int64_t>(std::ceil(bit(span->first))),
                                             p, last);
                    }
                    for (std::int64_t w = p / 64; w <= gap_end / 64 && !stopped; ++w) {
                        std::uint64_t bits = reach[static_cast<std::size_t>(w)];
                        if (w == p / 64) {
                            bits &= ~std::uint64_t{0} << (p % 64);
                        }
                        if (w == gap_end / 64 && gap_end % 64 != 63) {
                            bits &= (std::uint64_t{1} << (gap_end % 64 + 1)) - 1;
                        }
                        for (; bits != 0 && !stopped; bits &= bits - 1) {
                            each_mass(origin - base + w * 64 + __builtin_ctzll(bits));
                        }
                    }
                    p = gap_end + 1;
                }
                step(group.size());
            }
        }
    };
    in_chunks(
        static_cast<int>(chunks), chunks,
        [&](std::size_t chunk, std::size_t, std::size_t) {
            bool stopped = false;
            part(chunk, parts[chunk], stopped);
            halted[chunk] = stopped ? 1 : 0;
        },
        2);
    for (const Incumbent& p : parts) {
        for (const auto& [score, f] : p.front.points()) {
            reached.offer(f);
        }
    }
    return std::find(halted.begin(), halted.end(), 1) == halted.end();
}

} // namespace kvz::opt
