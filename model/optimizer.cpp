#include "model/optimizer.h"

#include "model/catalogue.h"
#include "model/engine_power.h"
#include "model/fitting.h"
#include "model/int32.h"
#include "model/model.h"
#include "model/performance.h"
#include "model/portable.h"
#include "model/ship.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

namespace kvz {
namespace {

// The sums a design adds to the bare hull. Capacity is kept apart from mass because the level-1
// loading module adds both.
enum Coord : int {
    CMass,
    CCapacity,
    CPowerSys,
    CPowerInt,
    CPowerHyp,
    CHeliumSys,
    CHeliumInt,
    CHeliumHyp,
    CAttack,
    CSurvivability,
    CCabins,
    CParts,
    CoordCount
};
// Not a sum of its own: mass first, then parts, so that dominance prefers the lighter design and
// then the one with fewer parts. A compartment holds at most 14 parts.
constexpr int KeyMassParts = CoordCount;

// Every sum of the catalogue's parts stays far inside 32 bits.
using Vec = std::array<std::int32_t, CoordCount>;

Vec operator+(Vec a, const Vec& b) {
    for (int c = 0; c < CoordCount; ++c) {
        a[c] += b[c];
    }
    return a;
}

void widen(Vec& lo, Vec& hi, const Vec& v) {
    for (int c = 0; c < CoordCount; ++c) {
        lo[c] = std::min(lo[c], v[c]);
        hi[c] = std::max(hi[c], v[c]);
    }
}

Vec scaled(Vec a, std::int32_t k) {
    for (std::int32_t& x : a) {
        x *= k;
    }
    return a;
}

constexpr int Up = 1;   // more of the sum is better for some goal or condition
constexpr int Down = 2; // less of it is better for some goal or condition

constexpr int MaxSailLevel = 5; // a sail boosts at most five engines

// How a quantity moves as one sum grows: +1 rises, -1 falls, 0 not at all. Each quantity is
// monotone in every sum, the double divisions and products included.
int slope(Quantity q, int c) {
    const auto on = [c](int own, int falling = -1, int rising = -1) {
        return c == own || c == rising ? 1 : c == falling ? -1 : 0;
    };
    switch (q) {
    case Quantity::Attack:
        return on(CAttack);
    case Quantity::Survivability:
        return on(CSurvivability);
    case Quantity::Cabins:
        return on(CCabins);
    case Quantity::Capacity:
        return on(CCapacity);
    case Quantity::Mass:
        return on(CMass);
    case Quantity::SpeedSys:
        return on(CPowerSys, CMass);
    case Quantity::SpeedInt:
        return on(CPowerInt, CMass);
    case Quantity::SpeedHyp:
        return on(CPowerHyp, CMass);
    case Quantity::FuelSys:
        return on(CHeliumSys, -1, CMass);
    case Quantity::FuelInt:
        return on(CHeliumInt, -1, CMass);
    case Quantity::FuelHyp:
        return on(CHeliumHyp, -1, CMass);
    case Quantity::Combat:
        return on(CPowerSys, CMass);
    }
    return 0;
}

// The sums each quantity moves with, and how.
struct Slopes {
    std::array<std::array<std::pair<int, int>, 2>, QuantityCount> of{};
    std::array<int, QuantityCount> count{};
};

const Slopes& slopes() {
    static const Slopes table = [] {
        Slopes t;
        for (int q = 0; q < QuantityCount; ++q) {
            for (int c = 0; c < CoordCount; ++c) {
                if (const int s = slope(static_cast<Quantity>(q), c)) {
                    t.of[static_cast<std::size_t>(q)]
                        [static_cast<std::size_t>(t.count[static_cast<std::size_t>(q)]++)] = {c, s};
                }
            }
        }
        return t;
    }();
    return table;
}

std::int32_t as_int32(std::int64_t x) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x));
}

// The bare hull and what a goal or condition asks of the sums.
struct Task {
    ShipState hull{};
    std::int32_t combat_factor = 0;
    std::int32_t cargo = 0;
    std::vector<Limit> limits; // the problem's, and the free capacity the cargo needs
    std::vector<Goal> goals;   // one, or two for a front
    std::array<int, CoordCount> want{};
    std::vector<std::int32_t> kinds;

    // The quantity of a design adding v to the hull, with the model's own arithmetic.
    double value(Quantity q, const Vec& v) const {
        const std::int32_t mass = wrap_add(hull.mass, as_int32(v[CMass]));
        const std::int32_t loaded = wrap_add(mass, cargo);
        switch (q) {
        case Quantity::Attack:
            return wrap_add(hull.attack, as_int32(v[CAttack]));
        case Quantity::Survivability:
            return wrap_add(hull.survivability, as_int32(v[CSurvivability]));
        case Quantity::Cabins:
            return wrap_add(hull.cabins, as_int32(v[CCabins]));
        case Quantity::Capacity:
            return wrap_add(hull.free_capacity, as_int32(v[CCapacity]));
        case Quantity::Mass:
            return mass;
        case Quantity::SpeedSys:
            return dynamic_speed(as_int32(v[CPowerSys]), loaded, 0);
        case Quantity::SpeedInt:
            return dynamic_speed(as_int32(v[CPowerInt]), loaded, 0);
        case Quantity::SpeedHyp:
            return dynamic_speed(as_int32(v[CPowerHyp]), loaded, 0);
        case Quantity::FuelSys:
            return dynamic_fuel(as_int32(v[CHeliumSys]), loaded, 0);
        case Quantity::FuelInt:
            return dynamic_fuel(as_int32(v[CHeliumInt]), loaded, 0);
        case Quantity::FuelHyp:
            return dynamic_fuel(as_int32(v[CHeliumHyp]), loaded, 0);
        case Quantity::Combat:
            return dynamic_combat_speed(combat_factor, as_int32(v[CPowerSys]), loaded, 0);
        }
        return 0;
    }

    // The highest (or lowest) value the quantity takes over the box lo..hi of sums.
    double extreme(Quantity q, bool highest, const Vec& lo, const Vec& hi) const {
        Vec corner = lo;
        const auto i = static_cast<std::size_t>(q);
        const Slopes& t = slopes();
        for (int k = 0; k < t.count[i]; ++k) {
            const auto [c, s] = t.of[i][static_cast<std::size_t>(k)];
            corner[c] = (s > 0) == highest ? hi[c] : lo[c];
        }
        return value(q, corner);
    }

    // Whether some design with sums in the box could meet every limit.
    bool may_meet(const Vec& lo, const Vec& hi) const {
        for (const Limit& limit : limits) {
            if (!keeps_to(limit, extreme(limit.quantity, limit.at_least, lo, hi))) {
                return false;
            }
        }
        return true;
    }

    // A goal's value turned so that larger is better.
    double score(const Goal& goal, double v) const { return goal.maximize ? v : -v; }
    double best_score(const Goal& goal, const Vec& lo, const Vec& hi) const {
        return score(goal, extreme(goal.quantity, goal.maximize, lo, hi));
    }

    // The least sum of coordinate c that meets every condition asking for more of it, when only
    // such conditions read c: beyond it, more of c is worth nothing.
    std::optional<std::int64_t> enough(int c) const {
        const auto base = [&]() -> std::optional<std::int32_t> {
            switch (c) {
            case CAttack:
                return hull.attack;
            case CSurvivability:
                return hull.survivability;
            case CCabins:
                return hull.cabins;
            case CCapacity:
                return hull.free_capacity;
            default:
                return std::nullopt;
            }
        }();
        if (!base) {
            return std::nullopt;
        }
        for (const Goal& goal : goals) {
            if (slope(goal.quantity, c) != 0) {
                return std::nullopt;
            }
        }
        std::optional<std::int64_t> need;
        for (const Limit& limit : limits) {
            if (slope(limit.quantity, c) == 0) {
                continue;
            }
            if (!limit.at_least || !std::isfinite(limit.value)) {
                return std::nullopt;
            }
            constexpr double Far = 1e15; // beyond any sum of the catalogue's parts
            const auto sum =
                static_cast<std::int64_t>(std::clamp(std::ceil(limit.value - *base), -Far, Far));
            need = std::max(need.value_or(sum), sum);
        }
        return need;
    }

    void ask(Quantity q, int direction) {
        for (int c = 0; c < CoordCount; ++c) {
            const int s = slope(q, c) * direction;
            want[c] |= s > 0 ? Up : s < 0 ? Down : 0;
        }
    }
};

Task make_task(const Model& model, const std::vector<Goal>& goals, const FitProblem& problem) {
    Task task;
    // The bare hull, worked out in records of its own against the model's catalogue.
    task.hull = ShipState{};
    FittedList fitted{};
    SailState sail{};
    const ShipState& ship = model.ship;
    select_hull({model.catalogue, task.hull, fitted, sail}, ship.race, ship.kb_level,
                ship.hull_class, ship.hull_level);
    if (const HullClass* cls = find_hull_class(model.catalogue, ship.hull_class)) {
        task.combat_factor = cls->combat_speed_factor;
    }
    task.cargo = problem.cargo;
    task.limits = problem.limits;
    task.limits.push_back(capacity_limit(problem));
    task.goals = goals;
    task.kinds = problem.kinds;
    for (const Goal& goal : goals) {
        task.ask(goal.quantity, goal.maximize ? 1 : -1);
    }
    for (const Limit& limit : task.limits) {
        task.ask(limit.quantity, limit.at_least ? 1 : -1);
    }
    task.want[CMass] |= Down; // ties go to the lighter design
    return task;
}

// A speed asked at least s holds only when 40 power reaches s times the loaded mass, and a
// combat speed asked at least x only when factor times the system power reaches 2x times it: a
// margin per_power * power - per_mass * mass, summed part by part, that must reach need (the
// bare hull and the cargo's share). Unlike the box of power and mass, it does not credit a
// content with the power of heavy engines and the mass of light ones at once.
struct Thrust {
    int power = CPowerSys;
    double per_power = 0;
    double per_mass = 0;
    double need = 0;

    double margin(const Vec& v) const { return per_power * v[power] - per_mass * v[CMass]; }
    // A margin below this misses the speed for certain, rounding of the quotient included.
    double least() const { return need - 1e-7 * (std::abs(need) + 1); }
};

std::vector<Thrust> thrusts_of(const Task& task) {
    std::vector<Thrust> thrusts;
    const double loaded = static_cast<double>(task.hull.mass) + task.cargo;
    if (!(loaded > 0)) {
        return thrusts;
    }
    for (const Limit& limit : task.limits) {
        if (!limit.at_least || !(limit.value > 0) || !std::isfinite(limit.value)) {
            continue;
        }
        Thrust t;
        switch (limit.quantity) {
        case Quantity::SpeedSys:
        case Quantity::SpeedInt:
        case Quantity::SpeedHyp:
            t.power = CPowerSys +
                      (static_cast<int>(limit.quantity) - static_cast<int>(Quantity::SpeedSys));
            t.per_power = SpeedFactor;
            t.per_mass = limit.value;
            break;
        case Quantity::Combat:
            t.per_power = task.combat_factor;
            t.per_mass = 2 * limit.value;
            break;
        default:
            continue;
        }
        t.need = t.per_mass * loaded;
        thrusts.push_back(t);
    }
    return thrusts;
}

// A component at one level. A jet or ion engine comes twice: as it counts plain and as it
// counts boosted by the sail.
enum class Boost { None, Plain, Boosted };

struct Option {
    FitPart part;
    Vec v{};
    Boost boost = Boost::None;
    bool sail = false;
    bool loading = false; // the level-1 loading module, fitted before everything else
};

// One possible content of a compartment: its sums and how it was built. While a compartment is
// built place by place, boosted and plain count the jet and ion engines of each kind so far.
struct Point {
    Vec v{};
    int step = -1;   // the last part, in the compartment's steps; -1 for none
    int parent = -1; // while a candidate: the step it grows from
    int option = -1; // while a candidate: the option it adds
    int boosted = 0;
    bool plain = false;
};

struct Step {
    int parent;
    int option;
};

// How two contents compare: the coordinates in same must be equal, and the one that is at least
// as good in every coordinate of better (sign +1: larger is better) wins.
struct Order {
    std::vector<int> same;
    std::vector<std::pair<int, int>> better;
    // Beyond cap[k], more of better[k] is worth nothing: only conditions ask for it, and a
    // content holding that much meets them whatever the other compartments add.
    std::vector<std::int64_t> cap;
    bool by_boost = false; // compare boosted and plain as part of same
};

std::int64_t key(const Point& p, int c) {
    return c == KeyMassParts ? std::int64_t{p.v[CMass]} * 64 + p.v[CParts] : p.v[c];
}

// Drops every point that another point beats or equals; of equal ones the first in a fixed
// order stays.
void keep_undominated(std::vector<Point>& points, const Order& order) {
    const auto block_less = [&](const Point& a, const Point& b) {
        if (order.by_boost && (a.boosted != b.boosted || a.plain != b.plain)) {
            return a.boosted != b.boosted ? a.boosted < b.boosted : a.plain < b.plain;
        }
        for (int c : order.same) {
            if (a.v[c] != b.v[c]) {
                return a.v[c] < b.v[c];
            }
        }
        return false;
    };
    const auto same_block = [&](const Point& a, const Point& b) {
        return !block_less(a, b) && !block_less(b, a);
    };
    const bool capping = order.cap.size() == order.better.size() &&
                         std::any_of(order.cap.begin(), order.cap.end(), [](std::int64_t cap) {
                             return cap != std::numeric_limits<std::int64_t>::max();
                         });
    const auto oriented = [&](const Point& p, std::size_t k, bool capped = true) {
        const std::int64_t v = key(p, order.better[k].first) * order.better[k].second;
        return capping && capped ? std::min(v, order.cap[k]) : v;
    };
    // How each point was made tells equal points apart, so that the order is always the same.
    std::sort(points.begin(), points.end(), [&](const Point& a, const Point& b) {
        if (block_less(a, b) || block_less(b, a)) {
            return block_less(a, b);
        }
        // Among contents equal up to the caps, the one with more beyond them comes first.
        for (const bool capped : {true, false}) {
            if (!capped && !capping) {
                break;
            }
            for (std::size_t k = 0; k < order.better.size(); ++k) {
                const std::int64_t x = oriented(a, k, capped);
                const std::int64_t y = oriented(b, k, capped);
                if (x != y) {
                    return x > y;
                }
            }
        }
        return std::tie(a.step, a.parent, a.option) < std::tie(b.step, b.parent, b.option);
    });

    const std::size_t dims = order.better.size();
    // The points kept are moved to the front, in order: kept is their count.
    std::size_t kept = 0;
    std::size_t block_start = 0;
    std::int64_t best_second = 0;
    // For three coordinates: of the block's points so far (all at least as good in the first),
    // the second rising and the third strictly falling.
    std::map<std::int64_t, std::int64_t> stairs;
    const auto keep = [&](const Point& p) { points[kept++] = p; };
    for (std::size_t at = 0; at < points.size(); ++at) {
        const Point p = points[at];
        const bool first = kept == block_start || !same_block(points[block_start], p);
        if (first) {
            block_start = kept;
            keep(p);
            best_second = dims >= 2 ? oriented(p, 1) : 0;
            stairs.clear();
            if (dims == 3) {
                stairs.emplace(oriented(p, 1), oriented(p, 2));
            }
            continue;
        }
        if (dims <= 1) {
            continue; // the block's first is at least as good
        }
        if (dims == 2) {
            // Every earlier point of the block is at least as good in the first coordinate.
            if (oriented(p, 1) > best_second) {
                best_second = oriented(p, 1);
                keep(p);
            }
            continue;
        }
        if (dims == 3) {
            const std::int64_t second = oriented(p, 1);
            const std::int64_t third = oriented(p, 2);
            const auto above = stairs.lower_bound(second);
            if (above != stairs.end() && above->second >= third) {
                continue;
            }
            auto up = stairs.upper_bound(second);
            while (up != stairs.begin() && std::prev(up)->second <= third) {
                up = stairs.erase(std::prev(up));
            }
            stairs.emplace(second, third);
            keep(p);
            continue;
        }
        bool beaten = false;
        for (std::size_t i = kept; i-- > block_start && !beaten;) {
            beaten = true;
            for (std::size_t k = 1; k < dims && beaten; ++k) {
                beaten = oriented(points[i], k) >= oriented(p, k);
            }
        }
        if (!beaten) {
            keep(p);
        }
    }
    points.resize(kept);
}

using Choice = std::array<int, 4>; // a point of each compartment's front

// A combination found, with what breaks ties.
struct Found {
    double score = 0;
    double second = 0; // the second goal's score on a front
    std::int64_t mass = 0;
    std::int64_t parts = 0;
    Choice choice{};

    bool tie_before(const Found& o) const {
        if (mass != o.mass) {
            return mass < o.mass;
        }
        if (parts != o.parts) {
            return parts < o.parts;
        }
        return choice < o.choice;
    }
    bool before(const Found& o) const { return score != o.score ? score > o.score : tie_before(o); }
};

// The front of two goals found so far: by the first score rising, the second strictly falling.
class Staircase {
public:
    // Whether a found point beats every design whose scores are at most (first, second) and
    // whose mass and parts are at least the given ones.
    bool beats(double first, double second, std::int64_t mass, std::int64_t parts) const {
        const auto it = points_.lower_bound(first);
        if (it == points_.end() || it->second.second < second) {
            return false;
        }
        const Found& p = it->second;
        if (p.score > first || p.second > second) {
            return true;
        }
        return p.mass != mass ? p.mass < mass : p.parts < parts;
    }

    void insert(const Found& f) {
        auto it = points_.lower_bound(f.score);
        if (it != points_.end() && it->second.second >= f.second) {
            if (it->second.score > f.score || it->second.second > f.second ||
                !f.tie_before(it->second)) {
                return;
            }
            it->second = f;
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
    }

    const std::map<double, Found>& points() const { return points_; }

private:
    std::map<double, Found> points_;
};

// What a search has already reached: a branch whose box of sums cannot do strictly better is
// dropped. Ties are never dropped, so that the fixed order among equal designs decides.
struct Incumbent {
    bool two_goals = false;
    bool found = false;
    Found best;
    Staircase front;

    bool allows(const Task& task, const Vec& lo, const Vec& hi) const {
        const double first = task.best_score(task.goals[0], lo, hi);
        if (two_goals) {
            const double second = task.best_score(task.goals[1], lo, hi);
            return !front.beats(first, second, lo[CMass], lo[CParts]);
        }
        if (!found || first != best.score) {
            return !found || first > best.score;
        }
        return lo[CMass] != best.mass ? lo[CMass] < best.mass : lo[CParts] <= best.parts;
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

// How far the least met limit is from being met, relative to its bound: below 0 while unmet.
double slack(const Task& task, const Vec& lo, const Vec& hi) {
    double least = 1e300;
    for (const Limit& limit : task.limits) {
        const double v = task.extreme(limit.quantity, limit.at_least, lo, hi);
        const double scale = std::max(1e-9, std::abs(limit.value));
        least = std::min(least, (limit.at_least ? v - limit.value : limit.value - v) / scale);
    }
    return least;
}

// Keeps about count points for a quick search: half of them the best for the goals among the
// contents that would already do as they are, half the ones nearest to meeting the limits.
void keep_best(const Task& task, std::vector<Point>& points, std::size_t count, const Vec& rest_lo,
               const Vec& rest_hi) {
    std::vector<bool> keep(points.size(), false);
    const auto take = [&](std::vector<std::pair<double, std::size_t>> ranked, std::size_t n) {
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (std::size_t i = 0; i < n && i < ranked.size(); ++i) {
            keep[ranked[i].second] = true;
        }
    };
    std::vector<std::pair<double, std::size_t>> nearest;
    for (std::size_t i = 0; i < points.size(); ++i) {
        nearest.push_back({slack(task, points[i].v + rest_lo, points[i].v + rest_hi), i});
    }
    for (const Goal& goal : task.goals) {
        std::vector<std::pair<double, std::size_t>> ready;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (nearest[i].first >= 0) {
                ready.push_back(
                    {task.best_score(goal, points[i].v + rest_lo, points[i].v + rest_hi), i});
            }
        }
        take(std::move(ready), count / (2 * task.goals.size()));
    }
    take(std::move(nearest), count / 2);
    std::vector<Point> kept;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (keep[i]) {
            kept.push_back(points[i]);
        }
    }
    points = std::move(kept);
}

constexpr int Engines = 0;
constexpr int Weapons = 1;
constexpr int Armour = 2;
constexpr int Nodes = 3;

class Compartment {
public:
    Compartment(const Model& model, const Task& task, int index);

    // Fills front with every content worth keeping; rest_lo..rest_hi bound what the other
    // compartments may add, and contents that cannot beat what bound already holds are dropped.
    // With a beam, only that many contents of each number of parts grow further: a quick
    // search for a first design, not an exact one.
    bool build(const Task& task, const Vec& rest_lo, const Vec& rest_hi, const Incumbent* bound,
               std::size_t beam, const std::atomic<bool>* stop);

    // The box of every content this compartment could hold, however poor.
    Vec loose_lo() const { return scaled(unit_lo_, places_); }
    Vec loose_hi() const { return scaled(unit_hi_, places_); }

    const std::vector<Point>& front() const { return front_; }
    std::vector<Point>& front() { return front_; }
    // The options of a content, last fitted first.
    std::vector<const Option*> parts_of(const Point& p) const;

private:
    std::vector<Point> grow(const Task& task, Point start, int boosts, const Vec& rest_lo,
                            const Vec& rest_hi, const Incumbent* bound, std::size_t beam,
                            const std::atomic<bool>* stop);
    void drop_dominated_options();
    void plan_budgets(const Task& task);
    // Whether some completion of p by the places left could meet the limits and beat bound:
    // roughly, from the box of every option, or closely, also from what the Helium-3 budgets
    // and the thrusts allow.
    bool completable(const Task& task, const Point& p, int boosts, const Vec& rest_lo,
                     const Vec& rest_hi, const Incumbent* bound, bool closely) const;

    int index_;
    int places_ = 0;
    Order order_;
    std::vector<Option> options_;
    std::vector<Step> steps_;
    std::vector<Point> scratch_; // the contents one place larger, kept between layers
    std::vector<Point> front_;
    Vec unit_lo_{};
    Vec unit_hi_{};
    // For engines whose Helium-3 use a goal or condition wants low: the most of each sum that
    // the places left can add within each Helium-3 budget, so that a content is not credited
    // with both the strongest and the most frugal engines at once. Without such a goal, one
    // budget that holds everything.
    int cost_ = -1;
    std::vector<std::int64_t> budgets_;
    std::vector<std::vector<std::vector<Vec>>> budget_gain_; // [places left][boosts left][budget]
    // Likewise the most margin of each thrust, [places left][boosts left][budget][thrust].
    std::vector<Thrust> thrusts_;
    std::vector<double> thrust_gain_;
    double thrust_gain(int left, int boosts, std::size_t budget, std::size_t thrust) const {
        const std::size_t at = (static_cast<std::size_t>(left) * (MaxSailLevel + 1) +
                                static_cast<std::size_t>(boosts)) *
                                   budgets_.size() +
                               budget;
        return thrust_gain_[at * thrusts_.size() + thrust];
    }
};

bool allowed(const Task& task, int id) {
    return task.kinds.empty() ||
           std::find(task.kinds.begin(), task.kinds.end(), id) != task.kinds.end();
}

Order make_order(const Task& task, int index) {
    Order order;
    int mass = task.want[CMass];
    std::vector<int> own;
    switch (index) {
    case Engines:
        own = {CPowerSys, CPowerInt, CPowerHyp, CHeliumSys, CHeliumInt, CHeliumHyp};
        break;
    case Weapons:
        own = {CAttack};
        break;
    case Armour:
        own = {CSurvivability};
        break;
    default:
        own = {CCapacity, CCabins};
        break;
    }
    if (index != Nodes) {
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

Compartment::Compartment(const Model& model, const Task& task, int index) : index_(index) {
    const int compartment = index + 1;
    places_ =
        std::clamp(hull_places(model.catalogue, task.hull, compartment), 0, EntriesPerCompartment);
    order_ = make_order(task, index);

    for (const ComponentKind& kind : model.catalogue.kinds) {
        if (kind.id == -1 || compartment_of(kind.id) != compartment || !allowed(task, kind.id)) {
            continue;
        }
        for (int level = 1; level <= kind.max_level; ++level) {
            const ComponentLevelRow* row = get_level_row(model.catalogue, kind.id, level);
            if (!row || (index != Nodes &&
                         std::llabs(std::int64_t{level} - task.hull.hull_level) > MaxLevelGap)) {
                continue;
            }
            Option o;
            o.part = {kind.id, level};
            o.v[CMass] = row->mass;
            o.v[CParts] = 1;
            o.loading = is_loading_module_one(kind.id, level);
            o.v[CCapacity] = o.loading ? LoadingModuleCapacity : -row->mass;
            if (index == Engines) {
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
            } else if (index == Weapons) {
                o.v[CAttack] = row->attack;
            } else if (index == Armour) {
                o.v[CSurvivability] = row->survivability;
            } else {
                o.v[CCabins] = kind.id == LivingQuarters ? quarters_cabins(level) : 0;
            }
            options_.push_back(o);
        }
    }
    for (const Option& o : options_) {
        widen(unit_lo_, unit_hi_, o.v);
    }
}

// An option that another of its sort beats in everything that matters is never needed: the
// better one fits in its place. An option that the empty place beats is never needed either,
// except a boosted engine, which may be what lets the sail's boosts all be used.
void Compartment::drop_dominated_options() {
    std::vector<Point> points;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        const Option& o = options_[i];
        Point p;
        p.v = o.v;
        p.option = static_cast<int>(i);
        p.boosted = o.sail ? 3 : static_cast<int>(o.boost);
        points.push_back(p);
    }
    for (int sort : {static_cast<int>(Boost::None), static_cast<int>(Boost::Plain)}) {
        Point empty;
        empty.boosted = sort;
        points.push_back(empty);
    }
    Order order = order_;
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
std::vector<Point> Compartment::grow(const Task& task, Point start, int boosts, const Vec& rest_lo,
                                     const Vec& rest_hi, const Incumbent* bound, std::size_t beam,
                                     const std::atomic<bool>* stop) {
    const auto promising = [&](const Point& p, bool closely = true) {
        return completable(task, p, boosts, rest_lo, rest_hi, bound, closely);
    };
    std::vector<Point> all;
    if (start.v[CParts] > places_ || !promising(start)) {
        return all;
    }
    std::vector<Point> layer{start};
    all = layer;
    Order order = order_;
    order.by_boost = true;
    for (std::int32_t count = start.v[CParts]; count < places_; ++count) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            return {};
        }
        std::vector<Point>& next = scratch_;
        next.clear();
        for (const Point& s : layer) {
            for (std::size_t i = 0; i < options_.size(); ++i) {
                const Option& o = options_[i];
                if (o.sail || (o.boost == Boost::Boosted && s.boosted >= boosts)) {
                    continue;
                }
                Point n = s;
                n.v = s.v + o.v;
                n.parent = s.step;
                n.option = static_cast<int>(i);
                n.boosted += o.boost == Boost::Boosted ? 1 : 0;
                n.plain = n.plain || o.boost == Boost::Plain;
                if (promising(n, false)) {
                    next.push_back(n);
                }
            }
        }
        // The contents of one size differ only in their sums, so a content that another beats
        // can be completed no better: only the ones left need the closer look.
        keep_undominated(next, order);
        if (!budgets_.empty()) {
            std::erase_if(next, [&](const Point& n) { return !promising(n); });
        }
        if (beam > 0 && next.size() > beam) {
            keep_best(task, next, beam, rest_lo, rest_hi);
        }
        if (next.empty()) {
            break;
        }
        for (Point& n : next) {
            n.step = static_cast<int>(steps_.size());
            steps_.push_back({n.parent, n.option});
        }
        all.insert(all.end(), next.begin(), next.end());
        layer.assign(next.begin(), next.end());
    }
    // A sail leaves a jet or ion engine unboosted only when all its boosts are used.
    std::erase_if(all, [&](const Point& p) { return p.plain && p.boosted < boosts; });
    return all;
}

bool Compartment::completable(const Task& task, const Point& p, int boosts, const Vec& rest_lo,
                              const Vec& rest_hi, const Incumbent* bound, bool closely) const {
    const std::int32_t left = places_ - p.v[CParts];
    Vec lo = p.v + rest_lo + scaled(unit_lo_, left);
    Vec hi = p.v + rest_hi + scaled(unit_hi_, left);
    const auto passes = [&] {
        return task.may_meet(lo, hi) && (!bound || bound->allows(task, lo, hi));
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
    // The completions split by their Helium-3 use: within (budget j-1, budget j] each sum is at
    // most what that budget allows. A larger budget only widens what the sums may reach and a
    // larger least use only narrows it, so the budgets worth a look are those from the first
    // that reaches far enough to the last whose least use is still frugal enough.
    const std::vector<Vec>* const gains =
        budget_gain_.empty()
            ? nullptr
            : &budget_gain_[static_cast<std::size_t>(left)][static_cast<std::size_t>(boosts_left)];
    const auto reach = [&](std::size_t j) {
        if (gains) {
            hi = p.v + rest_hi + (*gains)[j];
            hi[cost_] = p.v[cost_] + rest_hi[cost_] + budgets_[j];
        }
    };
    const auto spend = [&](std::size_t j) {
        if (cost_ >= 0) {
            lo[cost_] = p.v[cost_] + rest_lo[cost_] + (j == 0 ? 0 : budgets_[j - 1] + 1);
        }
    };
    // The first j in [from, to) for which holds(j) does, or to; holds falls false at most once.
    const auto first_of = [](std::size_t from, std::size_t to, auto holds) {
        while (from < to) {
            const std::size_t mid = from + (to - from) / 2;
            if (holds(mid)) {
                to = mid;
            } else {
                from = mid + 1;
            }
        }
        return from;
    };
    const std::size_t count = budgets_.size();
    spend(0);
    const std::size_t first = first_of(0, count, [&](std::size_t j) {
        reach(j);
        return thrust_reached(j) && passes();
    });
    if (first == count) {
        return false;
    }
    reach(count - 1);
    const std::size_t end = first_of(first, count, [&](std::size_t j) {
        spend(j);
        return !passes();
    });
    for (std::size_t j = first; j < end; ++j) {
        reach(j);
        spend(j);
        if (thrust_reached(j) && passes()) {
            return true;
        }
    }
    return false;
}

void Compartment::plan_budgets(const Task& task) {
    if (index_ != Engines) {
        return;
    }
    for (int c : {CHeliumSys, CHeliumInt, CHeliumHyp}) {
        if (task.want[c] == Down) {
            cost_ = c;
            break;
        }
    }
    thrusts_ = thrusts_of(task);
    if (cost_ < 0 && thrusts_.empty()) {
        return;
    }
    const std::int64_t most = cost_ < 0 ? 0 : std::int64_t{unit_hi_[cost_]} * places_;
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

bool Compartment::build(const Task& task, const Vec& rest_lo, const Vec& rest_hi,
                        const Incumbent* bound, std::size_t beam, const std::atomic<bool>* stop) {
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
    drop_dominated_options();
    plan_budgets(task);
    std::vector<Point> all = grow(task, Point{}, 0, rest_lo, rest_hi, bound, beam, stop);
    for (std::size_t i = 0; i < options_.size(); ++i) {
        if (!options_[i].sail) {
            continue;
        }
        Point start;
        start.v = options_[i].v;
        start.step = static_cast<int>(steps_.size());
        steps_.push_back({-1, static_cast<int>(i)});
        std::vector<Point> more =
            grow(task, start, options_[i].part.level, rest_lo, rest_hi, bound, beam, stop);
        all.insert(all.end(), more.begin(), more.end());
    }
    if (stop && stop->load(std::memory_order_relaxed)) {
        return false;
    }
    // A finished content must do with what the other compartments add.
    std::erase_if(all, [&](const Point& p) {
        const Vec lo = p.v + rest_lo;
        const Vec hi = p.v + rest_hi;
        return !task.may_meet(lo, hi) || (bound && !bound->allows(task, lo, hi));
    });
    for (Point& p : all) {
        p.boosted = 0;
        p.plain = false;
    }
    keep_undominated(all, order_);
    front_ = std::move(all);
    return true;
}

std::vector<const Option*> Compartment::parts_of(const Point& p) const {
    std::vector<const Option*> parts;
    for (int s = p.step; s >= 0; s = steps_[static_cast<std::size_t>(s)].parent) {
        parts.push_back(
            &options_[static_cast<std::size_t>(steps_[static_cast<std::size_t>(s)].option)]);
    }
    return parts;
}

// The fitting order that realises a design: the loading modules first, so that every later part
// finds the capacity the whole design leaves; the engines the sail boosts before the sail, the
// plain jet and ion engines after the sail has used its boosts.
std::vector<FitPart> fitting_order(const std::array<std::vector<const Option*>, 4>& parts) {
    std::vector<FitPart> order;
    const auto take = [&](int index, auto pick) {
        for (const Option* o : parts[static_cast<std::size_t>(index)]) {
            if (pick(*o)) {
                order.push_back(o->part);
            }
        }
    };
    take(Nodes, [](const Option& o) { return o.loading; });
    take(Engines, [](const Option& o) { return o.boost == Boost::Boosted; });
    take(Engines, [](const Option& o) { return o.sail; });
    take(Engines, [](const Option& o) { return o.boost == Boost::None && !o.sail; });
    take(Engines, [](const Option& o) { return o.boost == Boost::Plain; });
    take(Weapons, [](const Option&) { return true; });
    take(Armour, [](const Option&) { return true; });
    take(Nodes, [](const Option& o) { return !o.loading; });
    return order;
}

struct Fronts {
    std::array<std::vector<Point>, 4> points;
    std::array<std::vector<Vec>, 4> suffix_lo; // the box of points i.. of each front
    std::array<std::vector<Vec>, 4> suffix_hi;
    std::array<int, 4> loop{};    // compartments from the outermost loop in
    std::array<Vec, 5> rest_lo{}; // the box of the loops after each depth
    std::array<Vec, 5> rest_hi{};
};

// One worker's branch and bound over the fronts: the outermost loop takes every jobs-th point
// from first. outer, when given, is what an earlier search reached: it only bounds.
class Search {
public:
    Search(const Task& task, const Fronts& fronts, const Incumbent* outer, int first, int jobs,
           const std::atomic<bool>* stop, std::function<void()> step_done)
        : task_(task), fronts_(fronts), outer_(outer), first_(first), jobs_(jobs), stop_(stop),
          step_done_(std::move(step_done)) {
        reached.two_goals = task.goals.size() == 2;
    }

    void run() {
        Choice choice{};
        descend(0, Vec{}, choice);
    }

    Incumbent reached;

private:
    bool promising(const Vec& lo, const Vec& hi) const {
        return task_.may_meet(lo, hi) && (!outer_ || outer_->allows(task_, lo, hi)) &&
               reached.allows(task_, lo, hi);
    }

    void leaf(const Vec& v, const Choice& choice) {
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
        f.choice = choice;
        reached.offer(f);
    }

    void descend(int depth, const Vec& prefix, Choice& choice) {
        if (depth == 4) {
            leaf(prefix, choice);
            return;
        }
        const auto d = static_cast<std::size_t>(depth);
        const auto f = static_cast<std::size_t>(fronts_.loop[d]);
        const auto& points = fronts_.points[f];
        const std::size_t start = depth == 0 ? static_cast<std::size_t>(first_) : 0;
        const std::size_t stride = depth == 0 ? static_cast<std::size_t>(jobs_) : 1;
        for (std::size_t i = start; i < points.size(); i += stride) {
            if (depth <= 1 && stop_ && stop_->load(std::memory_order_relaxed)) {
                return;
            }
            // The points are sorted best first, so once all that are left fail, stop.
            if (!promising(prefix + fronts_.suffix_lo[f][i] + fronts_.rest_lo[d],
                           prefix + fronts_.suffix_hi[f][i] + fronts_.rest_hi[d])) {
                break;
            }
            const Vec v = prefix + points[i].v;
            if (promising(v + fronts_.rest_lo[d], v + fronts_.rest_hi[d])) {
                choice[f] = static_cast<int>(i);
                descend(depth + 1, v, choice);
            }
            if (depth == 0 && step_done_) {
                step_done_();
            }
        }
    }

    const Task& task_;
    const Fronts& fronts_;
    const Incumbent* outer_;
    int first_;
    int jobs_;
    const std::atomic<bool>* stop_;
    std::function<void()> step_done_;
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

// Orders each front best first for the first goal, loops over the smallest fronts outermost
// and precomputes the boxes the bounds add up.
Fronts arrange(const Task& task, std::array<std::unique_ptr<Compartment>, 4>& compartments) {
    Fronts fronts;
    std::array<Vec, 4> lo{};
    std::array<Vec, 4> hi{};
    for (std::size_t k = 0; k < 4; ++k) {
        std::tie(lo[k], hi[k]) = box_of(compartments[k]->front());
    }
    for (std::size_t k = 0; k < 4; ++k) {
        Vec others_lo{};
        Vec others_hi{};
        for (std::size_t j = 0; j < 4; ++j) {
            if (j != k) {
                others_lo = others_lo + lo[j];
                others_hi = others_hi + hi[j];
            }
        }
        std::vector<Point>& points = compartments[k]->front();
        std::vector<std::pair<double, std::size_t>> scores;
        for (std::size_t i = 0; i < points.size(); ++i) {
            scores.push_back(
                {task.best_score(task.goals[0], points[i].v + others_lo, points[i].v + others_hi),
                 i});
        }
        std::stable_sort(scores.begin(), scores.end(), [&](const auto& a, const auto& b) {
            if (a.first != b.first) {
                return a.first > b.first;
            }
            return key(points[a.second], KeyMassParts) < key(points[b.second], KeyMassParts);
        });
        std::vector<Point> sorted;
        for (const auto& s : scores) {
            sorted.push_back(points[s.second]);
        }
        points = sorted;
        fronts.points[k] = sorted;
        fronts.suffix_lo[k].resize(sorted.size());
        fronts.suffix_hi[k].resize(sorted.size());
        for (std::size_t i = sorted.size(); i-- > 0;) {
            Vec& suffix_lo = fronts.suffix_lo[k][i];
            Vec& suffix_hi = fronts.suffix_hi[k][i];
            suffix_lo = i + 1 == sorted.size() ? sorted[i].v : fronts.suffix_lo[k][i + 1];
            suffix_hi = i + 1 == sorted.size() ? sorted[i].v : fronts.suffix_hi[k][i + 1];
            widen(suffix_lo, suffix_hi, sorted[i].v);
        }
    }
    fronts.loop = {0, 1, 2, 3};
    std::stable_sort(fronts.loop.begin(), fronts.loop.end(), [&](int a, int b) {
        return fronts.points[static_cast<std::size_t>(a)].size() <
               fronts.points[static_cast<std::size_t>(b)].size();
    });
    for (std::size_t d = 4; d-- > 0;) {
        if (d == 3) {
            continue; // nothing after the innermost loop
        }
        const auto after = static_cast<std::size_t>(fronts.loop[d + 1]);
        fronts.rest_lo[d] = fronts.rest_lo[d + 1] + lo[after];
        fronts.rest_hi[d] = fronts.rest_hi[d + 1] + hi[after];
    }
    return fronts;
}

struct Prepared {
    Task task;
    std::array<std::unique_ptr<Compartment>, 4> compartments;
    Fronts fronts;
    bool stopped = false;
    bool empty = false; // some compartment has no content that could meet the conditions
};

// How many contents of each size the first, quick search keeps growing.
constexpr std::size_t QuickBeam = 200;
constexpr std::size_t EngineBeamFactor = 5;

// Builds the compartments' fronts: the small ones first, so that the engines, which interact
// most, are bounded by what the others can really add.
void prepare(const Model& model, Prepared& p, const Incumbent* bound, std::size_t beam,
             const std::atomic<bool>* stop) {
    for (int k = 0; k < 4; ++k) {
        p.compartments[static_cast<std::size_t>(k)] =
            std::make_unique<Compartment>(model, p.task, k);
    }
    std::array<Vec, 4> lo{};
    std::array<Vec, 4> hi{};
    for (std::size_t k = 0; k < 4; ++k) {
        lo[k] = p.compartments[k]->loose_lo();
        hi[k] = p.compartments[k]->loose_hi();
    }
    for (const int index : {Weapons, Armour, Nodes, Engines}) {
        const auto k = static_cast<std::size_t>(index);
        Vec rest_lo{};
        Vec rest_hi{};
        for (std::size_t j = 0; j < 4; ++j) {
            if (j != k) {
                rest_lo = rest_lo + lo[j];
                rest_hi = rest_hi + hi[j];
            }
        }
        Compartment& c = *p.compartments[k];
        // For a front, the engines, whose contents trade power against mass and Helium-3, get a
        // wider beam: the quick front then bounds the exact one much more closely.
        const std::size_t width =
            index == Engines && p.task.goals.size() == 2 ? beam * EngineBeamFactor : beam;
        if (!c.build(p.task, rest_lo, rest_hi, bound, width, stop)) {
            p.stopped = true;
            return;
        }
        if (c.front().empty()) {
            p.empty = true;
            return;
        }
        std::tie(lo[k], hi[k]) = box_of(c.front());
    }
    p.fronts = arrange(p.task, p.compartments);
}

// Runs the search on jobs threads and merges what they reached.
Incumbent search_all(const Prepared& p, const Incumbent* outer, const SearchControl& control,
                     bool report) {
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

// A quick search on narrowed fronts finds designs whose values bound the exact search that
// follows; the exact search then finds every design that could do at least as well.
void search(const Model& model, const std::vector<Goal>& goals, const FitProblem& problem,
            const SearchControl& control, Prepared& exact, Incumbent& reached) {
    Prepared quick;
    quick.task = make_task(model, goals, problem);
    prepare(model, quick, nullptr, QuickBeam, control.stop);
    Incumbent first;
    first.two_goals = goals.size() == 2;
    if (!quick.stopped && !quick.empty) {
        first = search_all(quick, nullptr, control, false);
    }
    exact.task = quick.task;
    prepare(model, exact, &first, 0, control.stop);
    if (!exact.stopped && !exact.empty) {
        reached = search_all(exact, &first, control, true);
    }
}

bool design_of(const Model& model, const Prepared& p, const Choice& choice, FoundDesign& out) {
    std::array<std::vector<const Option*>, 4> parts;
    for (std::size_t k = 0; k < 4; ++k) {
        const auto& points = p.fronts.points[k];
        parts[k] = p.compartments[k]->parts_of(points[static_cast<std::size_t>(choice[k])]);
        std::reverse(parts[k].begin(), parts[k].end());
    }
    out.parts = fitting_order(parts);
    return refit_design(model, out.parts, p.task.cargo, out.values);
}

bool stop_requested(const SearchControl& control) {
    return control.stop && control.stop->load(std::memory_order_relaxed);
}

} // namespace

OptimizeResult optimize(const Model& model, const Goal& goal, const FitProblem& problem,
                        const SearchControl& control) {
    OptimizeResult result;
    Prepared p;
    Incumbent reached;
    search(model, {goal}, problem, control, p, reached);
    result.stopped = stop_requested(control);
    result.found = reached.found && design_of(model, p, reached.best.choice, result.design) &&
                   meets_problem(result.design.values, problem);
    return result;
}

FrontResult pareto_front(const Model& model, const Goal& first, const Goal& second,
                         const FitProblem& problem, const SearchControl& control) {
    FrontResult result;
    Prepared p;
    Incumbent reached;
    search(model, {first, second}, problem, control, p, reached);
    result.stopped = stop_requested(control);
    for (const auto& [score, f] : reached.front.points()) {
        FoundDesign design;
        if (design_of(model, p, f.choice, design) && meets_problem(design.values, problem)) {
            result.points.push_back(std::move(design));
        }
    }
    const auto q = static_cast<std::size_t>(first.quantity);
    std::stable_sort(
        result.points.begin(), result.points.end(),
        [q](const FoundDesign& a, const FoundDesign& b) { return a.values[q] < b.values[q]; });
    return result;
}

} // namespace kvz
