#include "model/optimizer_compartment.h"

#include "model/catalogue.h"
#include "model/engine_power.h"
#include "model/fitting.h"
#include "model/model.h"
#include "model/optimizer_reach.h"
#include "model/optimizer_search.h"
#include "model/optimizer_threads.h"
#include "model/search_stop.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <thread>

namespace kvz::opt {
namespace {

// Marks n of the points whose (slack, index) in nearest shows they would already do, spread
// evenly along their mass, the lightest and the heaviest included.
void keep_along_mass(const std::vector<Point>& points,
                     const std::vector<std::pair<double, std::size_t>>& nearest, std::size_t n,
                     std::vector<bool>& keep) {
    std::vector<std::size_t> ready;
    for (const auto& [room, i] : nearest) {
        if (room >= 0) {
            ready.push_back(i);
        }
    }
    n = std::min(n, ready.size());
    if (n == 0) {
        return;
    }
    std::stable_sort(ready.begin(), ready.end(), [&](std::size_t a, std::size_t b) {
        return points[a].v[CMass] < points[b].v[CMass];
    });
    for (std::size_t k = 0; k < n; ++k) {
        keep[ready[n == 1 ? 0 : k * (ready.size() - 1) / (n - 1)]] = true;
    }
}

// Marks n of the points whose (slack, index) in nearest shows they would already do, those that
// trade the two goals against each other best: the undominated first, then those only they beat,
// and so on, of a layer cut short the first for the first goal. A point is scored for each goal
// as completed by the other compartments at their least mass and most capacity, or with as much
// more mass as the capacity left lets them add, whichever scores better: every part but the
// loading module takes from the capacity what it weighs, so what a content holds counts as much
// as what it weighs where a goal wants mass.
void keep_trade_off(const Task& task, const std::vector<Point>& points,
                    const std::vector<std::pair<double, std::size_t>>& nearest, const Vec& rest_lo,
                    const Vec& rest_hi, std::size_t n, std::vector<bool>& keep) {
    std::vector<std::size_t> ready;
    std::vector<std::pair<double, double>> scores(points.size());
    const std::int64_t more = std::max(0, rest_hi[CMass] - rest_lo[CMass]);
    for (const auto& [room, i] : nearest) {
        if (room < 0) {
            continue;
        }
        ready.push_back(i);
        Vec light = points[i].v + rest_lo;
        light[CCapacity] = as_int32(std::int64_t{points[i].v[CCapacity]} + rest_hi[CCapacity]);
        const double left = task.value(Quantity::Capacity, light);
        const std::int64_t added =
            left > 0 ? std::min<std::int64_t>(more, static_cast<std::int64_t>(left)) : 0;
        Vec heavy = light;
        heavy[CMass] = as_int32(std::int64_t{light[CMass]} + added);
        heavy[CCapacity] = as_int32(std::int64_t{light[CCapacity]} - added);
        const auto score = [&](const Goal& goal) {
            return std::max(task.score(goal, task.value(goal.quantity, light)),
                            task.score(goal, task.value(goal.quantity, heavy)));
        };
        scores[i] = {score(task.goals[0]), score(task.goals[1])};
    }
    std::stable_sort(ready.begin(), ready.end(), [&](std::size_t a, std::size_t b) {
        return scores[a].first != scores[b].first ? scores[a].first > scores[b].first
                                                  : scores[a].second > scores[b].second;
    });
    // Walked by the first score falling, a point joins the first layer whose best second score
    // so far is below its own; those bests fall from layer to layer.
    std::vector<double> top;
    std::vector<std::vector<std::size_t>> layers;
    for (const std::size_t i : ready) {
        const double second = scores[i].second;
        const auto at =
            std::partition_point(top.begin(), top.end(), [&](double t) { return t >= second; });
        const auto l = static_cast<std::size_t>(at - top.begin());
        if (l == top.size()) {
            top.push_back(second);
            layers.emplace_back();
        }
        top[l] = std::max(top[l], second);
        layers[l].push_back(i);
    }
    for (const std::vector<std::size_t>& layer : layers) {
        for (const std::size_t i : layer) {
            if (n == 0) {
                return;
            }
            keep[i] = true;
            --n;
        }
    }
}

// Keeps about count points for a quick search: half of them the best for the goals among the
// contents that would already do as they are, half the ones nearest to meeting the limits; all
// of them the nearest where only meeting the limits counts.
// With trade_offs, for a front, also the points between the goals' extremes: spread along the
// mass and the best trade-offs, half as many again each.
void keep_best(const Task& task, std::vector<Point>& points, std::size_t count, const Vec& rest_lo,
               const Vec& rest_hi, bool limits_only, bool trade_offs) {
    std::vector<bool> keep(points.size(), false);
    // The n best, of equal ones the first: only they are put in order.
    const auto take = [&](std::vector<std::pair<double, std::size_t>> ranked, std::size_t n) {
        n = std::min(n, ranked.size());
        std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(n),
                          ranked.end(), [](const auto& a, const auto& b) {
                              return a.first != b.first ? a.first > b.first : a.second < b.second;
                          });
        for (std::size_t i = 0; i < n; ++i) {
            keep[ranked[i].second] = true;
        }
    };
    std::vector<std::pair<double, std::size_t>> nearest;
    for (std::size_t i = 0; i < points.size(); ++i) {
        nearest.push_back({slack(task, points[i].v + rest_lo, points[i].v + rest_hi), i});
    }
    for (const Goal& goal : task.goals) {
        if (limits_only) {
            break;
        }
        std::vector<std::pair<double, std::size_t>> ready;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (nearest[i].first >= 0) {
                ready.push_back(
                    {task.best_score(goal, points[i].v + rest_lo, points[i].v + rest_hi), i});
            }
        }
        take(std::move(ready), count / (2 * task.goals.size()));
    }
    if (trade_offs && task.goals.size() == 2 && !limits_only) {
        keep_along_mass(points, nearest, count / 2, keep);
        keep_trade_off(task, points, nearest, rest_lo, rest_hi, count / 2, keep);
    }
    take(std::move(nearest), limits_only ? count : count / 2);
    std::vector<Point> kept;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (keep[i]) {
            kept.push_back(points[i]);
        }
    }
    points = std::move(kept);
}

bool allowed(const Task& task, int id) {
    return task.kinds.empty() ||
           std::find(task.kinds.begin(), task.kinds.end(), id) != task.kinds.end();
}

Order make_order(const Task& task, CompartmentKind kind) {
    Order order;
    int mass = task.want[CMass];
    std::vector<int> own;
    switch (kind) {
    case EngineCompartment:
        own = {CPowerSys, CPowerInt, CPowerHyp, CHeliumSys, CHeliumInt, CHeliumHyp};
        break;
    case WeaponCompartment:
        own = {CAttack};
        break;
    case ArmourCompartment:
        own = {CSurvivability};
        break;
    default:
        own = {CCapacity, CCabins};
        break;
    }
    if (kind != NodeCompartment) {
        // Outside the node compartment every part takes from the capacity what it weighs.
        const int capacity = task.want[CCapacity];
        mass |= ((capacity & Up) ? Down : 0) | ((capacity & Down) ? Up : 0);
    }
    if (mass == Down) {
        order.better.push_back({KeyMassParts, -1});
    } else {
        order.same.push_back(CMass);
        order.better.push_back({CParts, -1});
    }
    for (int c : own) {
        const int w = task.want[c];
        if (w == (Up | Down)) {
            order.same.push_back(c);
        } else if (w != 0) {
            order.better.push_back({c, w == Up ? 1 : -1});
        }
    }
    return order;
}

// Where one upper limit on a speed is all that reads the engines' power of its mode, the floor
// below which less of that power is worth nothing to an engine content; none elsewhere.
SpeedFloor speed_floor(const Task& task, int places, const Vec& unit_lo, const Vec& unit_hi,
                       const Vec& rest_lo, const Vec& rest_hi,
                       std::optional<std::int64_t> least_mass) {
    for (int c : {CPowerSys, CPowerInt, CPowerHyp}) {
        const bool goal_reads =
            std::any_of(task.goals.begin(), task.goals.end(),
                        [c](const Goal& g) { return slope(g.quantity, c) != 0; });
        const Limit* reader = nullptr;
        int readers = 0;
        for (const Limit& limit : task.limits) {
            if (slope(limit.quantity, c) != 0) {
                reader = &limit;
                ++readers;
            }
        }
        if (task.want[c] != Down || goal_reads || readers != 1 || reader->at_least ||
            !(reader->value > 0) || !std::isfinite(reader->value)) {
            continue;
        }
        const int mode = static_cast<int>(reader->quantity) - static_cast<int>(Quantity::SpeedSys);
        if (mode < 0 || mode > 2 || CPowerSys + mode != c) {
            continue;
        }
        SpeedFloor floor;
        floor.power = c;
        floor.speed = reader->value;
        floor.loaded = std::int64_t{task.hull.mass} + task.cargo + rest_lo[CMass];
        floor.gain = std::max(0, rest_hi[c]);
        floor.places = places;
        floor.place_mass = unit_lo[CMass];
        floor.place_power = std::max(0, unit_hi[c]);
        floor.least_loaded = least_mass ? std::int64_t{task.hull.mass} + task.cargo + *least_mass
                                        : std::numeric_limits<std::int64_t>::min();
        return floor;
    }
    return {};
}

} // namespace

Compartment::Compartment(const Model& model, const Task& task, CompartmentKind kind) : kind_(kind) {
    places_ = std::clamp(hull_places(model.catalogue, task.hull, kind), 0, EntriesPerCompartment);
    order_ = make_order(task, kind);

    for (const ComponentKind& kind : model.catalogue.kinds) {
        if (kind.id == -1 || compartment_of(kind.id) != kind_ || !allowed(task, kind.id)) {
            continue;
        }
        for (int level = 1; level <= kind.max_level; ++level) {
            const ComponentLevelRow* row = get_level_row(model.catalogue, kind.id, level);
            if (!row || (kind_ != NodeCompartment &&
                         std::llabs(std::int64_t{level} - task.hull.hull_level) > MaxLevelGap)) {
                continue;
            }
            Option o;
            o.part = {kind.id, level};
            o.v[CMass] = row->mass;
            o.v[CParts] = 1;
            o.loading = is_loading_module_one(kind.id, level);
            o.v[CCapacity] = o.loading ? LoadingModuleCapacity : -row->mass;
            if (kind_ == EngineCompartment) {
                const EngineContribution c = engine_contribution(task.hull, *row);
                for (int m = 0; m < TravelModeCount; ++m) {
                    o.v[CPowerSys + m] = c.power[m];
                    o.v[CHeliumSys + m] = c.helium_use[m];
                }
                o.sail = kind.id == Sail;
                if (sail_boosts(kind.id)) {
                    o.boost = Boost::Plain;
                    Option boosted = o;
                    boosted.boost = Boost::Boosted;
                    const std::int32_t power = boosted_power(task.hull, row->power);
                    const std::int32_t helium = boosted_helium(row->helium_use);
                    for (int m : {SystemMode, InterstarMode}) {
                        boosted.v[CPowerSys + m] = power;
                        boosted.v[CHeliumSys + m] = helium;
                    }
                    options_.push_back(boosted);
                }
            } else if (kind_ == WeaponCompartment) {
                o.v[CAttack] = row->attack;
            } else if (kind_ == ArmourCompartment) {
                o.v[CSurvivability] = row->survivability;
            } else {
                o.v[CCabins] = kind.id == LivingQuarters ? quarters_cabins(level) : 0;
            }
            options_.push_back(o);
        }
    }
    for (const Option& o : options_) {
        widen(unit_lo_, unit_hi_, o.v);
        unit_hold_hi_ = std::max(unit_hold_hi_, o.v[CMass] + o.v[CCapacity]);
    }
}

// An option that another of its sort beats in everything that matters is never needed: the
// better one fits in its place. An option that the empty place beats is never needed either,
// except a boosted engine, which may be what lets the sail's boosts all be used. A sort is told by
// what the option counts towards the sail: a plain or a boosted jet or ion engine, or neither.
// Sails are kept: a content holds at most one, and which one decides how many engines it boosts.
void Compartment::drop_dominated_options() {
    std::vector<Point> points;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        const Option& o = options_[i];
        if (o.sail) {
            continue;
        }
        Point p;
        p.v = o.v;
        p.option = static_cast<int>(i);
        p.boosted = o.boost == Boost::Boosted ? 1 : 0;
        p.plain = o.boost == Boost::Plain;
        points.push_back(p);
    }
    for (const bool plain : {false, true}) {
        Point empty;
        empty.plain = plain;
        points.push_back(empty);
    }
    Order order = order_for(places_ - 1);
    order.by_boost = true;
    keep_undominated(points, order);
    std::vector<bool> keep(options_.size(), false);
    for (const Point& p : points) {
        if (p.option >= 0) {
            keep[static_cast<std::size_t>(p.option)] = true;
        }
    }
    std::vector<Option> kept;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        if (keep[i] || options_[i].sail) {
            kept.push_back(options_[i]);
        }
    }
    options_ = std::move(kept);
}

// Every content worth keeping that starts from start (nothing or a sail that boosts up to
// boosts engines), grown one place at a time.
bool Compartment::hold(Budget* budget, std::int64_t& charged, std::size_t bytes) {
    if (!budget) {
        return true;
    }
    const auto now = static_cast<std::int64_t>(bytes);
    const std::int64_t total = budget->held.fetch_add(now - charged) + (now - charged);
    charged = now;
    if (total > budget->cap) {
        budget->over.store(true, std::memory_order_relaxed);
    }
    return !budget->over.load(std::memory_order_relaxed);
}

std::vector<Point> Compartment::grow(const Task& task, Point start, int boosts, const Vec& rest_lo,
                                     const Vec& rest_hi, const Incumbent* bound, std::size_t beam,
                                     const std::atomic<bool>* stop, Growth& g,
                                     Buffers& b) const {
    const auto promising = [&](const Point& p, bool closely = true) {
        return completable(task, p, boosts, rest_lo, rest_hi, bound, closely);
    };
    std::vector<Point> all;
    if (start.v[CParts] > places_ || !promising(start)) {
        return all;
    }
    std::vector<Point> layer{start};
    all = layer;
    offer_designs(task, layer, boosts, rest_lo, g.designs);
    // A content that one of fewer parts beats can be completed no better: that one has more
    // places left for the same parts. Where no cap depends on the places left, each layer is
    // therefore also held against every content grown so far that none beats (the archive,
    // marked by option -1). The quick search keeps its beam of each size as it is: its designs
    // bound the exact search best so.
    const bool across = beam == 0 && std::all_of(order_.cap.begin(), order_.cap.end(), [](std::int64_t cap) {
        return cap == std::numeric_limits<std::int64_t>::max();
    });
    std::vector<Point>& archive = b.archive;
    archive.clear();
    const auto archive_layer = [&](const std::vector<Point>& points) {
        for (const Point& p : points) {
            archive.push_back(p);
            archive.back().option = -1;
        }
    };
    if (across) {
        archive_layer(layer);
    }
    const bool closer_look = !budgets_.empty();
    // A layer of a large hull holds millions of contents: while one grows the flag is looked at
    // once an option, and every few thousand contents as they are filtered.
    constexpr std::size_t Every = 4096;
    const auto stopped = [stop, &g] {
        return stop_requested(stop) ||
               (g.budget && g.budget->over.load(std::memory_order_relaxed));
    };
    // What the growth holds between layers: its contents, layers, buffers and steps.
    const auto held = [&] {
        std::size_t points = all.capacity() + layer.capacity() + b.scratch.capacity() +
                             archive.capacity();
        for (const std::vector<Point>& m : b.made) {
            points += m.capacity();
        }
        return points * sizeof(Point) + g.steps.capacity() * sizeof(Step) +
               b.keep.capacity() + filter_buffer_bytes();
    };
    for (std::int32_t count = start.v[CParts]; count < places_; ++count) {
        if (!hold(g.budget, g.charged, held()) || stopped()) {
            free_beside(std::move(all), std::move(layer));
            return {};
        }
        // A content of each option and each layer point, in that order, from each chunk of the
        // layer on a thread of its own. Where the contents left get the closer look, which
        // begins with the rough one, a content the filter drops needs neither: the rough look
        // waits until then.
        constexpr std::size_t WorthSplitting = 64; // layer points
        // The contents of one size differ only in their sums, so a content that another beats
        // can be completed no better: only the ones left need the closer look.
        Order order = order_for(places_ - count - 1);
        order.by_boost = true;
        // A layer of many contents is filtered as it is made, whenever what was made since has
        // grown past what was kept before: what the filter keeps, and its order, is the same
        // however the contents are split, and the contents made never all sit in memory at once.
        constexpr std::size_t FilterAfter = std::size_t{1} << 18; // contents
        std::vector<Point>& next = b.scratch;
        next.clear();
        // One chunk goes straight into next; more are joined after.
        std::vector<std::vector<Point>>& made = b.made;
        const std::size_t chunks = chunk_count(g.jobs, layer.size(), WorthSplitting);
        made.resize(chunks);
        for (std::vector<Point>& m : made) {
            m.clear();
        }
        in_chunks(
            g.jobs, layer.size(),
            [&](std::size_t chunk, std::size_t begin, std::size_t end) {
                std::vector<Point>& into = chunks == 1 ? next : made[chunk];
                std::size_t filter_at = FilterAfter;
                // A layer grows most as it is made: what this chunk made so far counts too.
                std::int64_t charged = 0;
                struct Release {
                    Budget* budget;
                    std::int64_t& charged;
                    ~Release() { hold(budget, charged, 0); }
                } release{g.budget, charged};
                // Option by option, so that the contents come in runs the filter finds sorted.
                for (std::size_t i = 0; i < options_.size(); ++i) {
                    const Option& o = options_[i];
                    if (o.sail || stopped()) {
                        continue;
                    }
                    for (std::size_t at = begin; at < end; ++at) {
                        if (into.size() >= filter_at) {
                            if (!hold(g.budget, charged,
                                      into.capacity() * sizeof(Point) +
                                          (chunks == 1 ? 0 : filter_buffer_bytes()))) {
                                return;
                            }
                            keep_undominated(into, order, chunks == 1 ? g.jobs : 1, stop);
                            if (stopped()) {
                                return;
                            }
                            filter_at = into.size() * 2 + FilterAfter;
                        }
                        const Point& s = layer[at];
                        if (o.boost == Boost::Boosted && s.boosted >= boosts) {
                            continue;
                        }
                        Point n = s;
                        n.v = s.v + o.v;
                        n.parent = s.step;
                        n.option = static_cast<int>(i);
                        n.boosted += o.boost == Boost::Boosted ? 1 : 0;
                        n.plain = n.plain || o.boost == Boost::Plain;
                        if (closer_look || promising(n, false)) {
                            into.push_back(n);
                        }
                    }
                }
            },
            WorthSplitting);
        if (stopped()) {
            free_beside(std::move(all), std::move(layer));
            return {};
        }
        for (std::size_t c = 0; chunks > 1 && c < chunks; ++c) {
            next.insert(next.end(), made[c].begin(), made[c].end());
        }
        // Held against the archive in the same pass: what the pass drops is beaten by what it
        // keeps either way.
        const bool against_archive = across && !archive.empty();
        if (against_archive) {
            next.insert(next.end(), archive.begin(), archive.end());
        }
        keep_undominated(next, order, g.jobs, stop);
        if (stopped()) {
            free_beside(std::move(all), std::move(layer));
            return {};
        }
        if (against_archive) {
            archive.clear();
            std::size_t fresh = 0;
            for (const Point& p : next) {
                if (p.option < 0) {
                    archive.push_back(p);
                } else {
                    next[fresh++] = p;
                }
            }
            next.resize(fresh);
        }
        if (!budgets_.empty()) {
            std::vector<char>& keep = b.keep;
            keep.assign(next.size(), 0);
            in_chunks(
                g.jobs, next.size(),
                [&](std::size_t, std::size_t begin, std::size_t end) {
                    for (std::size_t at = begin; at < end; ++at) {
                        if ((at - begin) % Every == 0 && stopped()) {
                            return;
                        }
                        keep[at] = promising(next[at]) ? 1 : 0;
                    }
                },
                WorthSplitting);
            if (stopped()) {
                free_beside(std::move(all), std::move(layer));
                return {};
            }
            std::size_t kept = 0;
            for (std::size_t at = 0; at < next.size(); ++at) {
                if (keep[at]) {
                    next[kept++] = next[at];
                }
            }
            next.resize(kept);
        }
        offer_designs(task, next, boosts, rest_lo, g.designs);
        if (beam > 0 && next.size() > beam) {
            keep_best(task, next, beam, rest_lo, rest_hi, limits_only_, trade_offs_);
        }
        if (next.empty()) {
            break;
        }
        // Adding the layer may move the contents and steps to larger blocks, the old ones held
        // until then: told before it is done.
        const auto grown = [&](const auto& held_now) {
            const std::size_t size = held_now.size() + next.size();
            return size > held_now.capacity() ? std::max(size, held_now.capacity() * 2) : 0;
        };
        if (!hold(g.budget, g.charged,
                  held() + grown(all) * sizeof(Point) + grown(g.steps) * sizeof(Step))) {
            free_beside(std::move(all), std::move(layer));
            return {};
        }
        for (Point& n : next) {
            n.step = static_cast<int>(g.steps.size());
            g.steps.push_back({n.parent, n.option});
        }
        all.insert(all.end(), next.begin(), next.end());
        layer.assign(next.begin(), next.end());
        if (across) {
            archive_layer(layer);
        }
    }
    if (!hold(g.budget, g.charged, held())) {
        free_beside(std::move(all), std::move(layer));
        return {};
    }
    // What the growth leaves is its contents and steps: the buffers go on to the next growth on
    // this thread, which counts them again.
    hold(g.budget, g.charged, all.capacity() * sizeof(Point) + g.steps.capacity() * sizeof(Step));
    // A sail leaves a jet or ion engine unboosted only when all its boosts are used.
    std::erase_if(all, [&](const Point& p) { return p.plain && p.boosted < boosts; });
    return all;
}

void Compartment::offer_designs(const Task& task, const std::vector<Point>& points, int boosts,
                                const Vec& rest, Incumbent* designs) {
    if (!designs) {
        return;
    }
    for (const Point& p : points) {
        // A sail leaves a jet or ion engine unboosted only when all its boosts are used.
        if (p.plain && p.boosted < boosts) {
            continue;
        }
        const Vec v = p.v + rest;
        if (!task.may_meet(v, v)) {
            continue;
        }
        Found f;
        f.score = task.score(task.goals[0], task.value(task.goals[0].quantity, v));
        if (designs->two_goals) {
            f.second = task.score(task.goals[1], task.value(task.goals[1].quantity, v));
        }
        f.mass = v[CMass];
        f.parts = v[CParts];
        designs->offer(f);
    }
    designs->front.index();
}

namespace {

// The box of sums a content's completions may reach, narrowed to the completions whose Helium-3
// use lies within (budget j-1, budget j]: the sums can gain no more than the places left allow
// within budget j, and the use is at least one above budget j-1.
struct BudgetBox {
    Vec lo{};
    Vec hi{};
    Vec from_lo{}; // the content plus the least the other compartments add
    Vec from_hi{}; // the content plus the most they add
    const std::vector<Vec>* gains = nullptr; // the most each sum gains within each budget
    const std::vector<std::int64_t>* budgets = nullptr;
    int cost = -1; // the Helium-3 sum the budgets split, or -1 for none

    // Narrows the top of the box to what budget j allows.
    void reach(std::size_t j) {
        if (gains) {
            hi = from_hi + (*gains)[j];
            hi[cost] = from_hi[cost] + static_cast<std::int32_t>((*budgets)[j]);
        }
    }
    // Raises the bottom of the box to the least use above budget j-1.
    void spend(std::size_t j) {
        if (cost >= 0) {
            lo[cost] =
                from_lo[cost] + static_cast<std::int32_t>(j == 0 ? 0 : (*budgets)[j - 1] + 1);
        }
    }
};

} // namespace

bool Compartment::completable(const Task& task, const Point& p, int boosts, const Vec& rest_lo,
                              const Vec& rest_hi, const Incumbent* bound, bool closely) const {
    const std::int32_t left = places_ - p.v[CParts];
    BudgetBox box;
    box.from_lo = p.v + rest_lo;
    box.from_hi = p.v + rest_hi;
    box.lo = box.from_lo + scaled(unit_lo_, left);
    box.hi = box.from_hi + scaled(unit_hi_, left);
    // Every part but the loading module takes from the capacity what it weighs, so the design's
    // mass is at most what its parts hold less the least capacity the conditions leave.
    if (mass_room_ != std::numeric_limits<std::int64_t>::max() && (task.want[CMass] & Up)) {
        const std::int64_t hold = std::int64_t{p.v[CMass]} + p.v[CCapacity] +
                                  std::int64_t{left} * std::max(0, unit_hold_hi_);
        const std::int64_t most = hold + mass_room_;
        if (most < box.hi[CMass]) {
            box.hi[CMass] = static_cast<std::int32_t>(std::max<std::int64_t>(most, box.lo[CMass]));
        }
    }
    const auto passes = [&] {
        return task.may_meet(box.lo, box.hi) &&
               (!bound || bound->allows(task, box.lo, box.hi, false));
    };
    if (!passes()) {
        return false;
    }
    if (!closely || budgets_.empty() || left <= 0) {
        return true;
    }
    const int boosts_left = std::clamp(boosts - p.boosted, 0, MaxSailLevel);
    const auto thrust_reached = [&](std::size_t j) {
        for (std::size_t t = 0; t < thrusts_.size(); ++t) {
            const Thrust& thrust = thrusts_[t];
            const double most = thrust.margin(p.v) + thrust.per_power * rest_hi[thrust.power] -
                                thrust.per_mass * rest_lo[CMass] +
                                thrust_gain(left, boosts_left, j, t);
            if (most < thrust.least()) {
                return false;
            }
        }
        return true;
    };
    // A larger budget only widens what the sums may reach and a larger least use only narrows
    // it.
    if (!budget_gain_.empty()) {
        box.gains =
            &budget_gain_[static_cast<std::size_t>(left)][static_cast<std::size_t>(boosts_left)];
    }
    box.budgets = &budgets_;
    box.cost = cost_;
    const std::size_t count = budgets_.size();
    box.spend(0);
    const auto reaches = [&](std::size_t j) {
        box.reach(j);
        return thrust_reached(j) && passes();
    };
    // Most contents that pass at all pass within the least budget: that one is looked at first.
    if (reaches(0)) {
        return true;
    }
    // So the box of each budget of a range lies within the box from the least use of the
    // range's first budget to the reach of its last, and the thrust reached only grows with the
    // budget: where that box fails, no budget of the range is worth a look; where it passes, the
    // range is halved.
    const auto any_within = [&](const auto& self, std::size_t from, std::size_t to) -> bool {
        box.reach(to - 1);
        box.spend(from);
        if (!thrust_reached(to - 1) || !passes()) {
            return false;
        }
        if (to - from == 1) {
            return true;
        }
        const std::size_t mid = from + (to - from) / 2;
        return self(self, from, mid) || self(self, mid, to);
    };
    return count > 1 && any_within(any_within, 1, count);
}

void Compartment::plan_budgets(const Task& task, const Incumbent* bound) {
    if (kind_ != EngineCompartment) {
        return;
    }
    for (int c : {CHeliumSys, CHeliumInt, CHeliumHyp}) {
        if (task.want[c] == Down) {
            cost_ = c;
            break;
        }
    }
    thrusts_ = thrusts_of(task);
    // A content no completion of which reaches the speed a design already has is worth
    // nothing: ties with that design are kept, as the rounding of the quotient is.
    if (bound && bound->found && !bound->two_goals) {
        if (const std::optional<Thrust> reach = thrust_to_reach(task, bound->best.score)) {
            thrusts_.push_back(*reach);
        }
    }
    if (cost_ < 0 && thrusts_.empty()) {
        return;
    }
    const std::int64_t most = cost_ < 0 ? 0 : std::int64_t{unit_hi_[cost_]} * places_;
    // The completions split into this many slices of Helium-3 use. More slices bound a content
    // more closely but cost a table of places x boosts x slices sums and more ranges of them to
    // halve; 256 keeps the tables near a megabyte.
    constexpr std::int64_t Budgets = 256;
    for (std::int64_t j = 0; j <= Budgets; ++j) {
        const std::int64_t b = most * j / Budgets;
        if (budgets_.empty() || b > budgets_.back()) {
            budgets_.push_back(b);
        }
    }
    // best[b][h] after k rounds: the most of one gain from at most k parts, at most b of them
    // boosted by the sail, using at most h Helium-3. The sail itself is never among the parts
    // added: a content holds it from its first place. Sums of whole parts stay exact in a double.
    const auto size = static_cast<std::size_t>(most + 1);
    const auto boosts = static_cast<std::size_t>(MaxSailLevel + 1);
    const auto plan = [&](auto gain, auto keep) {
        std::vector<std::vector<double>> previous(boosts, std::vector<double>(size, 0));
        for (int k = 1; k <= places_; ++k) {
            std::vector<std::vector<double>> best = previous;
            for (std::size_t b = 0; b < boosts; ++b) {
                for (std::size_t h = 0; h < size; ++h) {
                    for (const Option& o : options_) {
                        const auto cost = static_cast<std::size_t>(cost_ < 0 ? 0 : o.v[cost_]);
                        const bool boosted = o.boost == Boost::Boosted;
                        if (o.sail || cost > h || (boosted && b == 0)) {
                            continue;
                        }
                        best[b][h] =
                            std::max(best[b][h], previous[boosted ? b - 1 : b][h - cost] + gain(o));
                    }
                }
                for (std::size_t j = 0; j < budgets_.size(); ++j) {
                    keep(k, b, j, best[b][static_cast<std::size_t>(budgets_[j])]);
                }
            }
            previous = std::move(best);
        }
    };
    if (cost_ >= 0) {
        budget_gain_.assign(
            static_cast<std::size_t>(places_ + 1),
            std::vector<std::vector<Vec>>(boosts, std::vector<Vec>(budgets_.size())));
        for (int c = 0; c < CoordCount; ++c) {
            // Only the sums some bound reads from above need their most; where no option adds
            // any, the most is nothing.
            const bool adds = std::any_of(options_.begin(), options_.end(),
                                          [c](const Option& o) { return o.v[c] > 0; });
            if (!(task.want[c] & Up) || c == cost_ || !adds) {
                continue;
            }
            plan([c](const Option& o) { return static_cast<double>(o.v[c]); },
                 [&](int k, std::size_t b, std::size_t j, double most_gain) {
                     budget_gain_[static_cast<std::size_t>(k)][b][j][c] =
                         static_cast<std::int32_t>(most_gain);
                 });
        }
    }
    thrust_gain_.assign(
        static_cast<std::size_t>(places_ + 1) * boosts * budgets_.size() * thrusts_.size(), 0.0);
    for (std::size_t t = 0; t < thrusts_.size(); ++t) {
        plan([&](const Option& o) { return thrusts_[t].margin(o.v); },
             [&](int k, std::size_t b, std::size_t j, double most_gain) {
                 const std::size_t at =
                     (static_cast<std::size_t>(k) * boosts + b) * budgets_.size() + j;
                 thrust_gain_[at * thrusts_.size() + t] = most_gain;
             });
    }
}

std::int64_t Compartment::heaviest_tying(const Task& task, const Vec& rest_lo, const Vec& rest_hi,
                                         const Incumbent* bound) const {
    constexpr std::int64_t Any = std::numeric_limits<std::int64_t>::max();
    if (!bound || !bound->found || task.goals.size() != 1) {
        return Any;
    }
    const Goal& goal = task.goals[0];
    const double most = std::min(task.best_score(goal, loose_lo() + rest_lo, loose_hi() + rest_hi),
                                 task.ceilings[0]);
    if (goal.quantity == Quantity::Mass || bound->best.score < most) {
        return Any;
    }
    return bound->best.mass - rest_lo[CMass];
}

void Compartment::order_for_ties(const Task& task, const Incumbent* bound) {
    if (kind_ != EngineCompartment || !bound || !bound->found) {
        return;
    }
    const std::optional<TieMargin> margin = tie_margin(task, bound->best.score);
    if (!margin) {
        return;
    }
    Order order;
    for (int c : order_.same) {
        if (c != CMass && c != margin->power) {
            order.same.push_back(c);
        }
    }
    order.better.push_back({KeyMassParts, -1});
    for (const auto& b : order_.better) {
        if (b.first != CParts && b.first != KeyMassParts && b.first != margin->power &&
            b.first != CMass) {
            order.better.push_back(b);
        }
    }
    order.margin_power = margin->power;
    order.margin_per_power = margin->per_power;
    order.margin_per_mass = margin->per_mass;
    order_ = order;
}

bool Compartment::by_mass(std::vector<Point>& all, std::int64_t heaviest,
                          const std::function<bool(const Point&)>& keep) {
    const bool mass_only = (kind_ == WeaponCompartment || kind_ == ArmourCompartment) &&
                           order_.same == std::vector<int>{CMass} && order_.better.size() == 1 &&
                           order_.better[0] == std::pair<int, int>{CParts, -1};
    std::int64_t most = 0;
    for (const Option& o : options_) {
        if (o.v[CMass] <= 0) {
            return false;
        }
        most = std::max<std::int64_t>(most, o.v[CMass]);
    }
    most *= places_;
    // A table of more masses than this would cost more than the contents' own growing.
    constexpr std::int64_t MostMasses = 1 << 22;
    if (!mass_only || most >= MostMasses) {
        return false;
    }
    most = std::min(most, std::max<std::int64_t>(heaviest, 0));
    // parts[m]: the fewest parts that weigh m together, and last[m] the option fitted last; of
    // equal ones the first option in the compartment's order.
    constexpr std::uint8_t None = 255;
    const auto size = static_cast<std::size_t>(most + 1);
    std::vector<std::uint8_t> parts(size, None);
    std::vector<std::int32_t> last(size, -1);
    parts[0] = 0;
    // The options' masses side by side; a content of all its places grows no further, as one
    // never reached.
    std::vector<std::size_t> weights;
    for (const Option& o : options_) {
        weights.push_back(static_cast<std::size_t>(o.v[CMass]));
    }
    const auto full = static_cast<std::uint8_t>(std::clamp(places_, 0, int{None} - 1));
    // The masses of k parts at fewest are those one option heavier than a mass of k - 1 at
    // fewest that no fewer parts weigh: found a count at a time as sets of bits, each shifted
    // by every option's mass.
    const std::size_t words = (size + 63) / 64;
    std::vector<std::uint64_t> seen(words, 0);
    std::vector<std::uint64_t> frontier(words, 0);
    std::vector<std::uint64_t> next(words, 0);
    frontier[0] = seen[0] = 1;
    for (std::uint8_t k = 1; k <= full; ++k) {
        std::fill(next.begin(), next.end(), 0);
        for (const std::size_t w : weights) {
            const std::size_t shift = w / 64;
            const auto r = static_cast<unsigned>(w % 64);
            for (std::size_t x = words; x-- > shift;) {
                const std::uint64_t low = frontier[x - shift];
                const std::uint64_t carry =
                    r == 0 || x - shift == 0 ? 0 : frontier[x - shift - 1] >> (64 - r);
                next[x] |= low << r | carry;
            }
        }
        bool any = false;
        for (std::size_t x = 0; x < words; ++x) {
            next[x] &= ~seen[x];
            if (x + 1 == words && size % 64 != 0) {
                next[x] &= (std::uint64_t{1} << (size % 64)) - 1;
            }
            seen[x] |= next[x];
            any = any || next[x] != 0;
        }
        for (std::size_t x = 0; x < words; ++x) {
            for (std::uint64_t bits = next[x]; bits != 0; bits &= bits - 1) {
                parts[x * 64 + static_cast<std::size_t>(std::countr_zero(bits))] = k;
            }
        }
        if (!any) {
            break;
        }
        std::swap(frontier, next);
    }
    // Of the options that reach a mass with its fewest parts, the first fits last.
    for (std::size_t m = 1; m < size; ++m) {
        if (parts[m] == None) {
            continue;
        }
        for (std::size_t i = 0; i < weights.size(); ++i) {
            const std::size_t w = weights[i];
            if (w <= m && parts[m - w] + 1 == parts[m]) {
                last[m] = static_cast<std::int32_t>(i);
                break;
            }
        }
    }
    const auto reached = static_cast<std::size_t>(
        std::count_if(parts.begin() + 1, parts.end(), [](std::uint8_t k) { return k != None; }));
    steps_.reserve(steps_.size() + reached);
    // Each mass's content grows from the content of a lighter one: the contents reached are
    // numbered in order, as their steps are, and each is found by its mass, in all where every
    // one joins it, else among the sums kept aside; all gets those keep takes.
    const auto first_step = static_cast<int>(steps_.size());
    const auto step_at = [first_step](std::int32_t j) { return j == 0 ? -1 : first_step + j - 1; };
    const bool every = !keep;
    std::vector<Vec> sums;
    if (!every) {
        sums.reserve(reached + 1);
        sums.push_back(Vec{});
    }
    std::vector<std::int32_t> grown_at(size, 0); // the number of each mass's content
    const std::size_t first = all.size();
    all.reserve(first + reached + 1);
    if (every || keep(Point{})) {
        all.push_back(Point{});
    }
    std::int32_t count = 0;
    for (std::size_t m = 1; m < size; ++m) {
        if (parts[m] == None) {
            continue;
        }
        const Option& o = options_[static_cast<std::size_t>(last[m])];
        const auto from =
            static_cast<std::size_t>(grown_at[m - static_cast<std::size_t>(o.v[CMass])]);
        grown_at[m] = ++count;
        steps_.push_back({step_at(static_cast<std::int32_t>(from)), last[m]});
        Point p;
        p.v = (every ? all[first + from].v : sums[from]) + o.v;
        p.step = step_at(count);
        if (every) {
            all.push_back(p);
        } else {
            sums.push_back(p.v);
            if (keep(p)) {
                all.push_back(p);
            }
        }
    }
    return true;
}

bool Compartment::build(const Task& task, const Vec& rest_lo, const Vec& rest_hi,
                        const Incumbent* bound, std::size_t beam, const std::atomic<bool>* stop,
                        Incumbent* made) {
    order_for_ties(task, bound);
    order_.cap.assign(order_.better.size(), std::numeric_limits<std::int64_t>::max());
    for (std::size_t k = 0; k < order_.better.size(); ++k) {
        const auto [c, sign] = order_.better[k];
        if (c == KeyMassParts || sign < 0) {
            continue;
        }
        if (const std::optional<std::int64_t> need = task.enough(c)) {
            order_.cap[k] = *need - rest_lo[static_cast<std::size_t>(c)];
        }
    }
    if (kind_ == EngineCompartment) {
        order_.floor =
            speed_floor(task, places_, unit_lo_, unit_hi_, rest_lo, rest_hi, least_mass_);
    }
    drop_dominated_options();
    plan_budgets(task, bound);
    // Where the others are fixed, the designs of the contents grown so far bound the rest of
    // their growth with what bound already holds; they are real designs, so the search stays
    // exact. Each growth keeps its own, so that none waits for another.
    const bool alone = rest_lo == rest_hi;
    const bool fixed = alone && beam == 0;
    const bool collect = alone && (fixed || made);
    Budget budget;
    budget.cap = static_cast<std::int64_t>(
        std::min<std::uint64_t>(growth_memory_cap.load(std::memory_order_relaxed),
                                std::numeric_limits<std::int64_t>::max()));
    out_of_memory_ = false;
    struct Start {
        Point point;
        int boosts = 0;
        Growth growth;
        Incumbent designs;
        std::vector<Point> grown;
    };
    std::vector<Start> starts;
    std::vector<Point> all;
    // Where no beam picks among them, a content the other compartments cannot complete is
    // dropped as the knapsack reaches it, as it would be once all are joined.
    const auto completed = [&](const Point& p) {
        const Vec lo = p.v + rest_lo;
        const Vec hi = p.v + rest_hi;
        return task.may_meet(lo, hi) && (!bound || bound->allows(task, lo, hi, false));
    };
    std::function<bool(const Point&)> keep;
    if (beam == 0) {
        keep = completed;
    }
    // How many contents at the front of all are known to be completable with bound.
    std::size_t completed_before = 0;
    if (!by_mass(all, heaviest_tying(task, rest_lo, rest_hi, bound), keep)) {
        starts.push_back({});
    } else if (keep) {
        completed_before = all.size();
    } else if (beam > 0 && all.size() > beam * static_cast<std::size_t>(places_)) {
        keep_best(task, all, beam * static_cast<std::size_t>(places_), rest_lo, rest_hi,
                  limits_only_, trade_offs_);
    }
    for (std::size_t i = 0; i < options_.size(); ++i) {
        if (options_[i].sail) {
            Start s;
            s.point.v = options_[i].v;
            s.point.step = 0;
            s.growth.steps.push_back({-1, static_cast<int>(i)});
            s.boosts = options_[i].part.level;
            starts.push_back(std::move(s));
        }
    }
    const auto run = [&](Start& s, int jobs, Buffers& buffers) {
        s.designs.two_goals = task.goals.size() == 2;
        if (collect) {
            if (bound) {
                s.designs = *bound;
            }
            s.growth.designs = &s.designs;
        }
        s.growth.jobs = jobs;
        // A beam bounds what the quick search's growths hold already.
        s.growth.budget = beam == 0 ? &budget : nullptr;
        if (beam > 0 || !grow_through_tables.load(std::memory_order_relaxed) ||
            !grow_by_mass(task, s.point, s.boosts, rest_lo, rest_hi, bound, stop, s.growth,
                          s.grown)) {
            s.grown = grow(task, s.point, s.boosts, rest_lo, rest_hi, fixed ? &s.designs : bound,
                           beam, stop, s.growth, buffers);
        }
    };
    // Several starts share the threads, the largest sails first; one start shares them within.
    const std::size_t threads =
        ThreadsAvailable ? std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs_, 1)),
                                                 starts.size())
                         : 1;
    std::vector<Buffers> buffers(threads);
    if (threads > 1) {
        std::atomic<std::size_t> taken{0};
        const auto work = [&](std::size_t t) {
            for (std::size_t k; (k = taken.fetch_add(1)) < starts.size();) {
                run(starts[starts.size() - 1 - k], 1, buffers[t]);
            }
            if (t > 0) {
                free_filter_buffers_beside();
            }
        };
        std::vector<std::thread> pool;
        for (std::size_t t = 1; t < threads; ++t) {
            pool.emplace_back(work, t);
        }
        work(0);
        for (std::thread& t : pool) {
            t.join();
        }
    } else {
        for (Start& s : starts) {
            run(s, jobs_, buffers[0]);
        }
    }
    // A stopped growth is given up: joining what it grew would only delay the answer. So is one
    // that grew past the cap: an exact search would need more memory than it may take.
    out_of_memory_ = budget.over.load(std::memory_order_relaxed);
    if (stop_requested(stop) || out_of_memory_) {
        free_beside(std::move(starts), std::move(buffers), std::move(all));
        return false;
    }
    // Joined in a fixed order, each growth's steps numbered on from those before it.
    Incumbent designs;
    designs.two_goals = task.goals.size() == 2;
    if (fixed && bound) {
        designs = *bound;
    }
    std::size_t joined_steps = steps_.size();
    std::size_t joined = all.size();
    for (const Start& s : starts) {
        joined_steps += s.growth.steps.size();
        joined += s.grown.size();
    }
    steps_.reserve(joined_steps);
    all.reserve(joined);
    for (Start& s : starts) {
        const int offset = static_cast<int>(steps_.size());
        const auto moved = [offset](int step) { return step >= 0 ? step + offset : -1; };
        for (const Step& step : s.growth.steps) {
            steps_.push_back({moved(step.parent), step.option});
        }
        for (Point& p : s.grown) {
            p.step = moved(p.step);
            p.parent = moved(p.parent);
            all.push_back(p);
        }
        if (collect) {
            for (const auto& [score, f] : s.designs.front.points()) {
                designs.offer(f);
            }
            if (s.designs.found) {
                designs.offer(s.designs.best);
            }
        }
    }
    if (fixed) {
        designs.front.index();
        bound = &designs;
    }
    if (collect && made) {
        *made = designs;
    }
    if (stop_requested(stop)) {
        return false;
    }
    // A finished content must do with what the other compartments add (those the knapsack
    // already judged so with the same bound are not judged again).
    const std::size_t judged = fixed ? 0 : completed_before;
    all.erase(std::remove_if(all.begin() + static_cast<std::ptrdiff_t>(judged), all.end(),
                             [&](const Point& p) { return !completed(p); }),
              all.end());
    for (Point& p : all) {
        p.boosted = 0;
        p.plain = false;
    }
    keep_undominated(all, order_, 1, stop);
    if (stop_requested(stop)) {
        return false;
    }
    front_ = std::move(all);
    return true;
}

double Compartment::most_margin(int power, double per_power, double per_mass) const {
    double most = 0;
    for (const Option& o : options_) {
        most = std::max(most,
                        per_power * o.v[static_cast<std::size_t>(power)] - per_mass * o.v[CMass]);
    }
    return most * places_;
}

std::int64_t Compartment::most_hold() const {
    return std::int64_t{places_} * std::max(0, unit_hold_hi_);
}

void Compartment::set_rest_hold(const Task& task, std::int64_t hold) {
    const CapacityWindow window = capacity_window(task);
    constexpr std::int64_t Far = std::int64_t{1} << 40; // beyond any sum of the catalogue's parts
    mass_room_ =
        window.least > -Far ? hold - window.least : std::numeric_limits<std::int64_t>::max();
}

Order Compartment::order_for(int left) const {
    Order order = order_;
    for (std::size_t k = 0; k < order.cap.size(); ++k) {
        const int c = order.better[k].first;
        if (order.cap[k] != std::numeric_limits<std::int64_t>::max() && left > 0) {
            order.cap[k] -= std::int64_t{left} * unit_lo_[static_cast<std::size_t>(c)];
        }
    }
    return order;
}

std::vector<const Option*> Compartment::parts_of(const Point& p) const {
    std::vector<const Option*> parts;
    for (int s = p.step; s >= 0; s = steps_[static_cast<std::size_t>(s)].parent) {
        parts.push_back(
            &options_[static_cast<std::size_t>(steps_[static_cast<std::size_t>(s)].option)]);
    }
    return parts;
}

std::vector<FitPart> fitting_order(const PerCompartment<std::vector<const Option*>>& parts) {
    std::vector<FitPart> order;
    const auto take = [&](CompartmentKind kind, auto pick) {
        for (const Option* o : parts[slot_of(kind)]) {
            if (pick(*o)) {
                order.push_back(o->part);
            }
        }
    };
    take(NodeCompartment, [](const Option& o) { return o.loading; });
    take(EngineCompartment, [](const Option& o) { return o.boost == Boost::Boosted; });
    take(EngineCompartment, [](const Option& o) { return o.sail; });
    take(EngineCompartment, [](const Option& o) { return o.boost == Boost::None && !o.sail; });
    take(EngineCompartment, [](const Option& o) { return o.boost == Boost::Plain; });
    take(WeaponCompartment, [](const Option&) { return true; });
    take(ArmourCompartment, [](const Option&) { return true; });
    take(NodeCompartment, [](const Option& o) { return !o.loading; });
    return order;
}

} // namespace kvz::opt
