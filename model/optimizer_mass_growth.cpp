#include "model/optimizer_compartment.h"

#include "model/search_stop.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace kvz::opt {
namespace {

// Puts fresh (state, index into made) in order. The indices rise as fresh was filled, so an
// order by the states that keeps equal ones as they came is the order of the pairs: a large
// layer is put in it by the digits of its states, twelve bits at a time.
void order_fresh(std::vector<std::pair<std::size_t, std::size_t>>& fresh) {
    constexpr std::size_t Sorted = 2048; // fewer go through the sort
    if (fresh.size() < Sorted) {
        std::sort(fresh.begin(), fresh.end());
        return;
    }
    std::size_t highest = 0;
    for (const auto& f : fresh) {
        highest = std::max(highest, f.first);
    }
    constexpr unsigned Bits = 12;
    constexpr std::size_t Digits = std::size_t{1} << Bits;
    std::vector<std::pair<std::size_t, std::size_t>> other(fresh.size());
    std::vector<std::size_t> start(Digits);
    for (unsigned shift = 0; shift == 0 || (highest >> shift) != 0; shift += Bits) {
        std::fill(start.begin(), start.end(), 0);
        for (const auto& f : fresh) {
            ++start[(f.first >> shift) & (Digits - 1)];
        }
        std::size_t at = 0;
        for (std::size_t& d : start) {
            at += std::exchange(d, at);
        }
        for (const auto& f : fresh) {
            other[start[(f.first >> shift) & (Digits - 1)]++] = f;
        }
        fresh.swap(other);
    }
}

// Lays out a layer as grow does, by the states of its contents (fresh: state, index into made),
// numbering their steps on from those before; each content is shown to kept, and all gets them.
template <class Kept>
void lay_out(std::vector<std::pair<std::size_t, std::size_t>>& fresh,
             const std::vector<Point>& made, std::vector<Step>& steps, std::vector<Point>& layer,
             std::vector<Point>& all, Kept kept) {
    order_fresh(fresh);
    layer.clear();
    for (const auto& [state, at] : fresh) {
        Point n = made[at];
        n.step = static_cast<int>(steps.size());
        steps.push_back({n.parent, n.option});
        kept(n, state);
        layer.push_back(n);
    }
    all.insert(all.end(), layer.begin(), layer.end());
}

} // namespace

// grow keeps, of the contents of one size with the same sums in all that must be equal (the
// mass, and the counts of boosted and plain engines, or the mass and the capacity), the one grown
// from the earliest content of the layer before, by the first option; one of fewer parts grown
// earlier beats them all. Where the capacity is better larger instead, with a cap that keeps the
// layers apart, it keeps of each mass the content of the most capacity, of equal ones again the
// earliest; where a weapon or armour content's attack or survivability is better larger, it keeps
// of each mass the content of the most, if it has more than every content of fewer parts of that
// mass. Where the request reads nothing of a content but its mass, capacity and parts (and that
// one sum), and
// the capacity is the mass less what the loading modules hold, whether a content may be completed
// depends on its mass, its loading modules and its size alone: the contents kept are found in a
// table of the masses, walking the layer before in its order and the options in theirs. The same
// contents, in the same order, with the same steps, without sorting millions of candidates a
// layer.
bool Compartment::grow_by_mass(const Task& task, const Point& start, int boosts,
                               const Vec& rest_lo, const Vec& rest_hi, const Incumbent* bound,
                               const std::atomic<bool>* stop, Growth& g,
                               std::vector<Point>& all) const {
    if (g.designs || !budgets_.empty() || boosts < 0 || boosts > MaxSailLevel ||
        order_.better.empty()) {
        return false;
    }
    if (boosts == 0 && order_.same == std::vector<int>{CCapacity} && order_.better.size() == 1 &&
        order_.better[0] == std::pair<int, int>{KeyMassParts, -1}) {
        return grow_lightest(task, start, rest_lo, rest_hi, bound, stop, g, all);
    }
    if (order_.better[0] != std::pair<int, int>{CParts, -1}) {
        return false;
    }
    // Of equal mass the first reached stays (by counts of boosted and plain engines, or also by
    // capacity), or the one of most capacity in each layer.
    // Or, of equal mass and capacity, the one of most cabins where only a limit asks for them:
    // each layer against the contents of earlier layers too, as for a weapon's attack.
    const bool most_cabins = order_.same == std::vector<int>{CMass, CCapacity} &&
                             order_.better.size() == 2 &&
                             order_.better[1] == std::pair<int, int>{CCabins, 1} &&
                             order_.cap.size() == 2 &&
                             order_.cap[1] != std::numeric_limits<std::int64_t>::max() &&
                             unit_lo_[CCabins] >= 0;
    const bool by_capacity = order_.same == std::vector<int>{CMass, CCapacity} && !most_cabins;
    // Or of each mass the one of most of one sum: the capacity, with a cap that keeps the
    // layers apart, or what a weapon or armour content adds, held against the contents of
    // earlier layers too.
    // Or, of each mass and count of boosted and plain engines, the engine content of least of
    // one power or Helium-3 use, held against the earlier layers too.
    const bool least_engine =
        kind_ == EngineCompartment && order_.same == std::vector<int>{CMass} &&
        order_.better.size() == 2 && order_.better[1].second == -1 &&
        order_.better[1].first >= CPowerSys && order_.better[1].first <= CHeliumHyp &&
        order_.cap.size() == 2 && order_.cap[1] == std::numeric_limits<std::int64_t>::max();
    const int most = most_cabins     ? CCabins
                     : least_engine ? order_.better[1].first
                     : order_.same == std::vector<int>{CMass} && order_.better.size() == 2 &&
                             order_.better[1].second == 1 && order_.cap.size() == 2
                         ? order_.better[1].first
                         : -1;
    const bool uncapped = order_.cap.size() == 2 &&
                          order_.cap[1] == std::numeric_limits<std::int64_t>::max();
    const bool most_capacity = most == CCapacity && !uncapped;
    // A cap on what a weapon or armour content adds holds for every count of places left (no
    // part takes any of it away): past it, a content of fewer parts beats one of more whatever
    // more they hold, and within a layer the one of most still comes first.
    const bool own_sum = most == CAttack || most == CSurvivability;
    const bool most_own =
        own_sum && (uncapped || unit_lo_[static_cast<std::size_t>(most)] >= 0);
    // Held against the earlier layers: the most of the sum at each mass (and capacity).
    const bool held_sum = most_own || most_cabins || least_engine;
    const std::int64_t own_cap = held_sum ? order_.cap[1] : 0;
    // Whether a sum now is better than one kept: the least for an engine content, else the most.
    const auto beats = [least_engine](std::int64_t now, std::int64_t kept) {
        return least_engine ? now < kept : now > kept;
    };
    const bool by_mass = order_.same == std::vector<int>{CMass} && order_.better.size() == 1;
    if (!by_mass && !by_capacity && !most_capacity && !held_sum) {
        return false;
    }
    // What the loading modules hold beyond their mass, the same for each; every other part's
    // capacity is what it weighs.
    std::int64_t hold = 0;
    std::int64_t heaviest = 0;
    for (const Option& o : options_) {
        if (o.sail) {
            continue;
        }
        const std::int64_t own = std::int64_t{o.v[CCapacity]} + o.v[CMass];
        if (o.v[CMass] < 0 || own < 0 || (own > 0 && hold > 0 && own != hold) ||
            ((most_capacity || most_own || most_cabins) && o.boost != Boost::None)) {
            return false;
        }
        hold = std::max(hold, own);
        for (int c = 0; c < CoordCount; ++c) {
            if (c != CMass && c != CCapacity && c != CParts && c != most && task.want[c] != 0 &&
                o.v[c] != 0) {
                return false;
            }
        }
        heaviest = std::max<std::int64_t>(heaviest, o.v[CMass]);
    }
    if ((by_mass || most_own) && hold > 0) {
        return false;
    }
    const bool keep_most = most_capacity || held_sum;
    const std::int32_t from = start.v[CParts];
    all.clear();
    if (from > places_ || !completable(task, start, boosts, rest_lo, rest_hi, bound, true)) {
        return true;
    }
    // Masses above the start's, for each count of boosted engines and whether a plain one is in,
    // and for each count of loading modules.
    const std::int64_t span = heaviest * (places_ - from) + 1;
    const std::int64_t kinds = 2 * (std::int64_t{boosts} + 1);
    const std::int64_t holds = hold > 0 ? places_ - from + 1 : 1;
    constexpr std::int64_t MostStates = std::int64_t{1} << 23;
    if (span * kinds * holds > MostStates) {
        return false;
    }
    const auto loaded = [&](const Point& p) {
        const std::int64_t own = std::int64_t{p.v[CCapacity]} + p.v[CMass] -
                                 (std::int64_t{start.v[CCapacity]} + start.v[CMass]);
        return static_cast<std::size_t>(hold > 0 ? own / hold : 0);
    };
    const auto mass_at = [&](const Point& p) {
        return static_cast<std::size_t>(p.v[CMass] - start.v[CMass]);
    };
    // A layer runs by the counts of boosted and plain engines, then by mass, then by capacity.
    const auto state_of = [&](int boosted, bool plain, std::size_t mass, std::size_t modules) {
        return ((static_cast<std::size_t>(boosted) * 2 + (plain ? 1 : 0)) *
                    static_cast<std::size_t>(span) +
                mass) *
                   static_cast<std::size_t>(holds) +
               modules;
    };
    const auto states = static_cast<std::size_t>(span * kinds * holds);
    std::vector<std::uint8_t> reached(keep_most ? 0 : states, 0);
    // Where the most of a sum stays: the content of each mass kept so far in the layer, as an
    // index into made, valid where its layer is this one; and the most of the sum the earlier
    // layers hold at each mass, which a content must pass.
    // Whether a content of each mass and count of loading modules may be completed, as judged
    // for the layer judged[] holds.
    const auto looks = static_cast<std::size_t>(span * holds);
    const std::size_t slots = least_engine ? states
                              : most_cabins ? looks
                                            : static_cast<std::size_t>(span);
    const auto slot_of_content = [&](std::size_t mass, std::size_t modules) {
        return most_cabins ? mass * static_cast<std::size_t>(holds) + modules : mass;
    };
    // What a candidate reads of its slot side by side: the layer of the content kept there and
    // its sum; beside them the index into made of that content, the most (or least) of the sum
    // the earlier layers hold, and the layer and sum of the last content that could not be
    // completed.
    struct Slot {
        std::int32_t layer;
        std::int32_t sum;
    };
    std::vector<Slot> slot(keep_most ? slots : 0, Slot{-1, 0});
    std::vector<std::size_t> best(slot.size(), 0);
    std::vector<std::int64_t> held(held_sum ? slot.size() : 0,
                                   least_engine ? std::numeric_limits<std::int64_t>::max()
                                                : std::numeric_limits<std::int64_t>::min());
    std::vector<Slot> failed(held.size(), Slot{-1, 0});
    std::vector<std::int32_t> judged(looks, -1);
    std::vector<std::uint8_t> passes(looks, 0);
    std::vector<Point> layer{start};
    all = layer;
    if (!keep_most) {
        reached[state_of(start.boosted, start.plain, mass_at(start), 0)] = 1;
    }
    if (held_sum) {
        held[least_engine ? state_of(start.boosted, start.plain, mass_at(start), 0)
                          : slot_of_content(mass_at(start), 0)] =
            start.v[static_cast<std::size_t>(most)];
    }
    // Each option moves a content's state alike: by its mass and loading module, and a boosted
    // engine by one count of boosted ones; a plain one only where none is in yet. Where the sum
    // is held against the earlier layers the slot is the state; where only the layer's most
    // counts, the slot is the mass, which each option moves by its own.
    struct Move {
        std::size_t slot;
        std::size_t mass;
        std::int64_t sum;
        std::size_t option;
        bool boosted;
        bool plain;
    };
    std::vector<Move> moves;
    const auto kind_step = static_cast<std::size_t>(span * holds);
    for (std::size_t i = 0; i < options_.size(); ++i) {
        const Option& o = options_[i];
        if (o.sail) {
            continue;
        }
        const std::int64_t own = std::int64_t{o.v[CCapacity]} + o.v[CMass];
        const bool boosted = o.boost == Boost::Boosted;
        moves.push_back(
            {(boosted ? 2 * kind_step : 0) +
                 static_cast<std::size_t>(o.v[CMass]) * static_cast<std::size_t>(holds) +
                 (own > 0 ? 1 : 0),
             static_cast<std::size_t>(o.v[CMass]),
             most >= 0 ? o.v[static_cast<std::size_t>(most)] : 0, i,
             boosted, o.boost == Boost::Plain});
    }
    std::vector<Point> made;
    std::vector<std::pair<std::size_t, std::size_t>> fresh; // state, index into made
    std::vector<std::size_t> layer_mass;    // of each content of the layer, above the start's
    std::vector<std::size_t> layer_modules; // and its count of loading modules
    const auto bytes = [&] {
        return reached.capacity() + passes.capacity() +
               (slot.capacity() + failed.capacity()) * sizeof(Slot) +
               (best.capacity() + layer_mass.capacity() + layer_modules.capacity()) *
                   sizeof(std::size_t) +
               held.capacity() * sizeof(std::int64_t) + judged.capacity() * sizeof(std::int32_t) +
               (made.capacity() + layer.capacity() + all.capacity()) * sizeof(Point) +
               fresh.capacity() * sizeof(fresh[0]) + g.steps.capacity() * sizeof(Step);
    };
    for (std::int32_t count = from; count <= places_; ++count) {
        if (!Compartment::hold(g.budget, g.charged, bytes()) || stop_requested(stop)) {
            all.clear();
            return true;
        }
        if (count == places_) {
            break;
        }
        made.clear();
        fresh.clear();
        layer_mass.clear();
        layer_modules.clear();
        for (const Point& s : layer) {
            layer_mass.push_back(mass_at(s));
            layer_modules.push_back(loaded(s));
        }
        // A candidate: the content at from_at in the layer grown by option i. Of equal sums the
        // one kept first stays.
        const auto offer = [&](std::size_t from_at, std::size_t i) {
            const Point& s = layer[from_at];
            const Option& o = options_[i];
            const bool boosted = o.boost == Boost::Boosted;
            if (o.sail || (boosted && s.boosted >= boosts)) {
                return;
            }
            const int now_boosted = s.boosted + (boosted ? 1 : 0);
            const bool now_plain = s.plain || o.boost == Boost::Plain;
            const std::size_t mass = layer_mass[from_at] + static_cast<std::size_t>(o.v[CMass]);
            const std::int64_t own = std::int64_t{o.v[CCapacity]} + o.v[CMass];
            const std::size_t modules = layer_modules[from_at] + (own > 0 ? 1 : 0);
            const std::size_t state = state_of(now_boosted, now_plain, mass, modules);
            const std::size_t at = least_engine ? state
                                   : keep_most  ? slot_of_content(mass, modules)
                                                : 0;
            if (keep_most) {
                const auto c = static_cast<std::size_t>(most);
                const std::int64_t now = std::int64_t{s.v[c]} + o.v[c];
                const Slot& kept = slot[at];
                if ((kept.layer == count && !beats(now, kept.sum)) ||
                    (held_sum && !beats(std::min(now, own_cap), std::min(held[at], own_cap)))) {
                    return;
                }
            } else if (reached[state]) {
                return;
            }
            Point n = s;
            n.v = s.v + o.v;
            n.parent = s.step;
            n.option = static_cast<int>(i);
            n.boosted = now_boosted;
            n.plain = now_plain;
            const std::size_t look = mass * static_cast<std::size_t>(holds) + modules;
            if (held_sum) {
                // The sum read besides the mass differs between contents of one mass; contents
                // of one slot and one sum are judged alike, so one that failed fails again.
                const std::int32_t sum = n.v[static_cast<std::size_t>(most)];
                Slot& judged_here = failed[at];
                if (judged_here.layer == count && judged_here.sum == sum) {
                    return;
                }
                if (!completable(task, n, boosts, rest_lo, rest_hi, bound, false)) {
                    judged_here = {count, sum};
                    return;
                }
            } else if (judged[look] != count) {
                judged[look] = count;
                passes[look] = completable(task, n, boosts, rest_lo, rest_hi, bound, false) ? 1 : 0;
            }
            if (!held_sum && !passes[look]) {
                return;
            }
            if (keep_most) {
                Slot& kept = slot[at];
                kept.sum = n.v[static_cast<std::size_t>(most)];
                if (kept.layer == count) {
                    made[best[at]] = n;
                    return;
                }
                kept.layer = count;
                best[at] = made.size();
            } else {
                reached[state] = 1;
            }
            fresh.push_back({state, made.size()});
            made.push_back(n);
        };
        // Most candidates reach a state already reached, or cannot beat what their slot holds:
        // that is read first, from how far each option moves a content's state and its sum,
        // and only the others are offered.
        for (std::size_t k = 0; k < layer.size(); ++k) {
            const Point& s = layer[k];
            const std::size_t base = state_of(s.boosted, s.plain, layer_mass[k], layer_modules[k]);
            const std::size_t first_plain = s.plain ? 0 : kind_step;
            const std::int64_t sum = most >= 0 ? s.v[static_cast<std::size_t>(most)] : 0;
            for (const Move& move : moves) {
                if (move.boosted && s.boosted >= boosts) {
                    continue;
                }
                const std::size_t state = base + move.slot + (move.plain ? first_plain : 0);
                if (keep_most) {
                    const std::size_t at = held_sum ? state : layer_mass[k] + move.mass;
                    const Slot& kept = slot[at];
                    const std::int64_t now = sum + move.sum;
                    if ((kept.layer == count && !beats(now, kept.sum)) ||
                        (held_sum &&
                         !beats(std::min(now, own_cap), std::min(held[at], own_cap)))) {
                        continue;
                    }
                } else if (reached[state]) {
                    continue;
                }
                offer(k, move.option);
            }
        }
        if (made.empty()) {
            break;
        }
        lay_out(fresh, made, g.steps, layer, all, [&](const Point& n, std::size_t state) {
            if (held_sum) {
                held[least_engine ? state : slot_of_content(mass_at(n), loaded(n))] =
                    n.v[static_cast<std::size_t>(most)];
            }
        });
    }
    // A sail leaves a jet or ion engine unboosted only when all its boosts are used.
    std::erase_if(all, [&](const Point& p) { return p.plain && p.boosted < boosts; });
    // The tables go with the growth: what it leaves is its contents and steps.
    Compartment::hold(g.budget, g.charged,
                      all.capacity() * sizeof(Point) + g.steps.capacity() * sizeof(Step));
    return true;
}

// Where of equal capacity the lighter content is better, then the one of fewer parts, grow keeps
// of each capacity the lightest content reached so far, of equal ones in a layer the earliest: one
// of more parts replaces one of an earlier layer only where it is lighter.
bool Compartment::grow_lightest(const Task& task, const Point& start, const Vec& rest_lo,
                                const Vec& rest_hi, const Incumbent* bound,
                                const std::atomic<bool>* stop, Growth& g,
                                std::vector<Point>& all) const {
    std::int64_t least = 0;
    std::int64_t most = 0;
    for (const Option& o : options_) {
        if (o.sail || o.boost != Boost::None || o.v[CMass] < 0) {
            return false;
        }
        for (int c = 0; c < CoordCount; ++c) {
            if (c != CMass && c != CCapacity && c != CParts && task.want[c] != 0 && o.v[c] != 0) {
                return false;
            }
        }
        least = std::min<std::int64_t>(least, o.v[CCapacity]);
        most = std::max<std::int64_t>(most, o.v[CCapacity]);
    }
    const std::int32_t from = start.v[CParts];
    all.clear();
    if (from > places_ || !completable(task, start, 0, rest_lo, rest_hi, bound, true)) {
        return true;
    }
    // Capacities from the least the places left can bring to the most.
    const std::int64_t low = std::int64_t{start.v[CCapacity]} + least * (places_ - from);
    const std::int64_t span = (most - least) * (places_ - from) + 1;
    constexpr std::int64_t MostStates = std::int64_t{1} << 23;
    if (span > MostStates) {
        return false;
    }
    const auto at = [&](const Vec& v) { return static_cast<std::size_t>(v[CCapacity] - low); };
    // The weight of the content each capacity holds so far, mass before parts.
    std::vector<std::int64_t> held(static_cast<std::size_t>(span),
                                   std::numeric_limits<std::int64_t>::max());
    std::vector<std::int32_t> best_layer(static_cast<std::size_t>(span), -1);
    std::vector<std::size_t> best(static_cast<std::size_t>(span), 0);
    std::vector<Point> layer{start};
    all = layer;
    held[at(start.v)] = key(start, KeyMassParts);
    std::vector<Point> made;
    std::vector<std::pair<std::size_t, std::size_t>> fresh; // capacity, index into made
    const auto bytes = [&] {
        return held.capacity() * sizeof(std::int64_t) +
               best_layer.capacity() * sizeof(std::int32_t) +
               best.capacity() * sizeof(std::size_t) +
               (made.capacity() + layer.capacity() + all.capacity()) * sizeof(Point) +
               fresh.capacity() * sizeof(fresh[0]) + g.steps.capacity() * sizeof(Step);
    };
    for (std::int32_t count = from; count <= places_; ++count) {
        if (!Compartment::hold(g.budget, g.charged, bytes()) || stop_requested(stop)) {
            all.clear();
            return true;
        }
        if (count == places_) {
            break;
        }
        made.clear();
        fresh.clear();
        for (const Point& s : layer) {
            for (std::size_t i = 0; i < options_.size(); ++i) {
                const Option& o = options_[i];
                Point n = s;
                n.v = s.v + o.v;
                const std::size_t c = at(n.v);
                const std::int64_t weight = key(n, KeyMassParts);
                if (held[c] <= weight ||
                    (best_layer[c] == count && key(made[best[c]], KeyMassParts) <= weight)) {
                    continue;
                }
                n.parent = s.step;
                n.option = static_cast<int>(i);
                if (!completable(task, n, 0, rest_lo, rest_hi, bound, false)) {
                    continue;
                }
                if (best_layer[c] == count) {
                    made[best[c]] = n;
                    continue;
                }
                best_layer[c] = count;
                best[c] = made.size();
                fresh.push_back({c, made.size()});
                made.push_back(n);
            }
        }
        if (made.empty()) {
            break;
        }
        lay_out(fresh, made, g.steps, layer, all,
                [&](const Point& n, std::size_t c) { held[c] = key(n, KeyMassParts); });
    }
    // The tables go with the growth: what it leaves is its contents and steps.
    Compartment::hold(g.budget, g.charged,
                      all.capacity() * sizeof(Point) + g.steps.capacity() * sizeof(Step));
    return true;
}

} // namespace kvz::opt
