#include "model/optimizer_mass_front.h"

#include <algorithm>
#include <cstdint>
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

// Every sum of mass and capacity the compartments other than the engines reach, each with the
// combination that comes first: one of the same sums so far is completed as it is, so the one
// with fewer parts, or else met first, stays first whatever follows.
std::vector<Rest> rests_of(const Fronts& fronts, std::size_t engines,
                           const std::atomic<bool>* stop) {
    std::vector<Rest> rests(1);
    std::unordered_map<std::uint64_t, std::size_t> seen;
    for (const int f : fronts.loop) {
        const auto k = static_cast<std::size_t>(f);
        if (k == engines) {
            continue;
        }
        std::vector<Rest> next;
        seen.clear();
        const auto& points = fronts.points[k];
        for (const Rest& r : rests) {
            if (stop && stop->load(std::memory_order_relaxed)) {
                return {};
            }
            for (std::size_t i = 0; i < points.size(); ++i) {
                Rest grown{r.v + points[i].v, r.at};
                grown.at[k] = static_cast<int>(i);
                const auto [at, fresh] = seen.try_emplace(key_of(grown.v), next.size());
                if (fresh) {
                    next.push_back(grown);
                } else if (rest_before(fronts, engines, grown, next[at->second])) {
                    next[at->second] = grown;
                }
            }
        }
        rests = std::move(next);
    }
    std::sort(rests.begin(), rests.end(), [](const Rest& a, const Rest& b) {
        return a.v[CMass] != b.v[CMass] ? a.v[CMass] < b.v[CMass]
                                        : a.v[CCapacity] < b.v[CCapacity];
    });
    return rests;
}

} // namespace

bool mass_front_applies(const Task& task, const Fronts& fronts) {
    if (task.goals.size() != 2) {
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
                Incumbent& reached) {
    reached.two_goals = true;
    const std::size_t engines = slot_of(EngineCompartment);
    const std::vector<Rest> rests = rests_of(fronts, engines, stop);
    if (rests.empty()) {
        return false;
    }
    // The boxes of aligned blocks of the combinations, by mass: level l holds blocks of 2^l.
    std::vector<std::vector<std::pair<Vec, Vec>>> blocks(1);
    for (const Rest& r : rests) {
        blocks[0].push_back({r.v, r.v});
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
    long leaves = 0;
    bool stopped = false;
    for (std::size_t i = 0; i < all.size() && !stopped; ++i) {
        const Vec& e = all[i].v;
        const auto walk = [&](auto& self, std::size_t l, std::size_t b) -> void {
            const Vec lo = e + blocks[l][b].first;
            const Vec hi = e + blocks[l][b].second;
            if (!task.may_meet(lo, hi) || (outer && !outer->allows(task, lo, hi, false)) ||
                !reached.allows(task, lo, hi, false)) {
                return;
            }
            if (l > 0) {
                self(self, l - 1, 2 * b);
                if (2 * b + 1 < blocks[l - 1].size()) {
                    self(self, l - 1, 2 * b + 1);
                }
                return;
            }
            if ((++leaves & 0xfff) == 0 && stop && stop->load(std::memory_order_relaxed)) {
                stopped = true;
            }
            if (stopped) {
                return;
            }
            const Rest& r = rests[b];
            Found f;
            f.score = task.score(task.goals[0], task.value(task.goals[0].quantity, lo));
            f.second = task.score(task.goals[1], task.value(task.goals[1].quantity, lo));
            f.mass = lo[CMass];
            f.parts = lo[CParts];
            f.choice = r.at;
            f.choice[engines] = static_cast<int>(i);
            for (std::size_t d = 0; d < CompartmentCount; ++d) {
                f.visit[d] = f.choice[static_cast<std::size_t>(fronts.loop[d])];
            }
            reached.offer(f);
        };
        walk(walk, blocks.size() - 1, 0);
        if (progress) {
            progress(static_cast<double>(i + 1) / static_cast<double>(all.size()));
        }
        if (stop && stop->load(std::memory_order_relaxed)) {
            stopped = true;
        }
    }
    return !stopped;
}

} // namespace kvz::opt
