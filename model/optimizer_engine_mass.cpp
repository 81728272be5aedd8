#include "model/optimizer_compartment.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kvz::opt {

// grow keeps, of the contents of one size with the same mass and the same counts of boosted and
// plain engines, the one grown from the earliest content of the layer before, by the first option;
// one of fewer parts grown earlier beats them all. Where the request reads nothing of an engine
// but its mass and parts (the capacity it takes is its mass), whether a content may be completed
// depends on its mass and size alone, so the contents kept are those first reached in a table of
// the masses, walking the layer before in its order and the options in theirs: the same contents,
// in the same order, with the same steps, without sorting millions of candidates each layer.
bool Compartment::grow_by_mass(const Task& task, const Point& start, int boosts,
                               const Vec& rest_lo, const Vec& rest_hi, const Incumbent* bound,
                               const std::atomic<bool>* stop, Growth& g,
                               std::vector<Point>& all) const {
    if (kind_ != EngineCompartment || g.designs || !budgets_.empty() ||
        order_.same != std::vector<int>{CMass} || order_.better.size() != 1 ||
        order_.better[0] != std::pair<int, int>{CParts, -1} || boosts < 0 ||
        boosts > MaxSailLevel) {
        return false;
    }
    std::int64_t heaviest = 0;
    for (const Option& o : options_) {
        if (o.sail) {
            continue;
        }
        if (o.v[CMass] < 0 || o.v[CCapacity] != -o.v[CMass]) {
            return false;
        }
        for (int c = 0; c < CoordCount; ++c) {
            if (c != CMass && c != CCapacity && c != CParts && task.want[c] != 0 && o.v[c] != 0) {
                return false;
            }
        }
        heaviest = std::max<std::int64_t>(heaviest, o.v[CMass]);
    }
    const std::int32_t from = start.v[CParts];
    all.clear();
    if (from > places_ || !completable(task, start, boosts, rest_lo, rest_hi, bound, true)) {
        return true;
    }
    // Masses above the start's, for each count of boosted engines and whether a plain one is in.
    const std::int64_t span = heaviest * (places_ - from) + 1;
    const std::int64_t kinds = 2 * (std::int64_t{boosts} + 1);
    constexpr std::int64_t MostStates = std::int64_t{1} << 23;
    if (span * kinds > MostStates) {
        return false;
    }
    const auto mass_at = [&](const Point& p) {
        return static_cast<std::size_t>(p.v[CMass] - start.v[CMass]);
    };
    const auto state_of = [&](int boosted, bool plain, std::size_t mass) {
        return (static_cast<std::size_t>(boosted) * 2 + (plain ? 1 : 0)) *
                   static_cast<std::size_t>(span) +
               mass;
    };
    std::vector<std::uint8_t> reached(static_cast<std::size_t>(span * kinds), 0);
    // Whether a content of each mass may be completed, as judged for the layer judged[m].
    std::vector<std::int32_t> judged(static_cast<std::size_t>(span), -1);
    std::vector<std::uint8_t> passes(static_cast<std::size_t>(span), 0);
    std::vector<Point> layer{start};
    all = layer;
    reached[state_of(start.boosted, start.plain, mass_at(start))] = 1;
    std::vector<Point> made;
    std::vector<std::pair<std::size_t, std::size_t>> fresh; // state, index into made
    for (std::int32_t count = from; count < places_; ++count) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            all.clear();
            return true;
        }
        made.clear();
        fresh.clear();
        for (const Point& s : layer) {
            for (std::size_t i = 0; i < options_.size(); ++i) {
                const Option& o = options_[i];
                const bool boosted = o.boost == Boost::Boosted;
                if (o.sail || (boosted && s.boosted >= boosts)) {
                    continue;
                }
                const int now_boosted = s.boosted + (boosted ? 1 : 0);
                const bool now_plain = s.plain || o.boost == Boost::Plain;
                const std::size_t mass = mass_at(s) + static_cast<std::size_t>(o.v[CMass]);
                const std::size_t state = state_of(now_boosted, now_plain, mass);
                if (reached[state]) {
                    continue;
                }
                Point n = s;
                n.v = s.v + o.v;
                n.parent = s.step;
                n.option = static_cast<int>(i);
                n.boosted = now_boosted;
                n.plain = now_plain;
                if (judged[mass] != count) {
                    judged[mass] = count;
                    passes[mass] =
                        completable(task, n, boosts, rest_lo, rest_hi, bound, false) ? 1 : 0;
                }
                if (!passes[mass]) {
                    continue;
                }
                reached[state] = 1;
                fresh.push_back({state, made.size()});
                made.push_back(n);
            }
        }
        if (made.empty()) {
            break;
        }
        // A layer runs by the counts of boosted and plain engines, then by mass.
        std::sort(fresh.begin(), fresh.end());
        layer.clear();
        for (const auto& [state, at] : fresh) {
            Point n = made[at];
            n.step = static_cast<int>(g.steps.size());
            g.steps.push_back({n.parent, n.option});
            layer.push_back(n);
        }
        all.insert(all.end(), layer.begin(), layer.end());
    }
    // A sail leaves a jet or ion engine unboosted only when all its boosts are used.
    std::erase_if(all, [&](const Point& p) { return p.plain && p.boosted < boosts; });
    return true;
}

} // namespace kvz::opt
