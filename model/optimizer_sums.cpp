/*
 * Turns a fitting request into bounds on the sums of a design, so that whole ranges of designs can
 * be ruled out without being built. slope is the base of the rest: the table in slopes, the wanted
 * directions and the mass bounds all come from its signs. make_task gathers hull, cargo, goals and
 * limits into a Task, which the functions after it read without changing. narrow_mass and the
 * thrust and tie functions then rearrange the quotients power / loaded mass and use times loaded
 * mass to bound one sum by another.
 */
#include "model/optimizer_sums.h"

#include "model/catalogue.h"
#include "model/fitting.h"
#include "model/model.h"
#include "model/performance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvz::opt {

int slope(Quantity q, int c) {
    // The -1 defaults match no coordinate, as those count from 0, so a quantity read from a single
    // sum names just that one.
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

// The table is built on the first call and shared afterwards. Zero slopes are left out, so
// Task::extreme visits just the sums that matter. Each row has room for two entries, the most
// slope gives any quantity now; one that moved with a third sum would need wider rows.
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

// Keeps the tightest bound on each side per quantity and looks for a pair that crosses. Capacity
// is rounded inwards first: at least 10.2 and at most 10.8 become 11 and 10, which cross although
// the raw numbers do not.
bool limits_exclude_every_value(const std::vector<Limit>& limits) {
    std::array<double, QuantityCount> least;
    std::array<double, QuantityCount> most;
    least.fill(-std::numeric_limits<double>::infinity());
    most.fill(std::numeric_limits<double>::infinity());
    for (const Limit& limit : limits) {
        if (std::isnan(limit.value)) {
            continue;
        }
        const bool whole = limit.quantity == Quantity::Capacity;
        const auto q = static_cast<std::size_t>(limit.quantity);
        if (limit.at_least) {
            least[q] = std::max(least[q], whole ? std::ceil(limit.value) : limit.value);
        } else {
            most[q] = std::min(most[q], whole ? std::floor(limit.value) : limit.value);
        }
    }
    for (std::size_t q = 0; q < least.size(); ++q) {
        // Strict, because equal bounds still leave one value.
        if (least[q] > most[q]) {
            return true;
        }
    }
    return false;
}

// The order matters: the limits must be complete, the capacity one included, before the wanted
// directions, the ceilings and the mass bounds are worked out from them.
Task make_task(const Model& model, const std::vector<Goal>& goals, const FitProblem& problem) {
    Task task;
    // The bare hull, worked out in records of its own against the model's catalogue.
    task.hull = ShipState{};
    FittedList fitted{};
    SailState sail{};
    const ShipState& ship = model.ship;
    select_hull({model.catalogue, task.hull, fitted, sail}, ship.race, ship.kb_level,
                ship.hull_class, ship.hull_level);
    // With no such class the factor stays 0, and narrow_mass then passes over combat speed limits.
    if (const HullClass* cls = find_hull_class(model.catalogue, ship.hull_class)) {
        task.combat_factor = cls->combat_speed_factor;
    }
    task.cargo = problem.cargo;
    task.limits = problem.limits;
    task.limits.push_back(capacity_limit(problem));
    task.goals = goals;
    task.kinds = problem.kinds;
    for (const Goal& goal : goals) {
        // The bits add up over goals and limits, so a sum can be wanted both ways. A system speed
        // to maximise sets Up on its power and Down on the mass.
        task.ask(goal.quantity, goal.maximize ? 1 : -1);
    }
    for (const Limit& limit : task.limits) {
        // A speed, use or combat speed held to nothing (at most or at least 0) is held only in
        // what drives it, the power or the Helium-3 use: the loaded mass is never nothing.
        const bool quotient = slope(limit.quantity, CMass) != 0 && limit.quantity != Quantity::Mass;
        // For example, a Helium-3 use asked at most 0 sets Down on that use and leaves the mass
        // alone.
        if (quotient && limit.value == 0) {
            const int direction = limit.at_least ? 1 : -1;
            for (int c = 0; c < CoordCount; ++c) {
                const int s = slope(limit.quantity, c) * direction;
                if (c != CMass && s != 0) {
                    task.want[c] |= s > 0 ? Up : Down;
                }
            }
            continue;
        }
        task.ask(limit.quantity, limit.at_least ? 1 : -1);
    }
    task.want[CMass] |= Down; // ties go to the lighter design
    for (const Goal& goal : goals) {
        // Only for the quotients (speeds, uses and the combat speed): a sum pinned at a limit
        // is what the capacity tables already handle.
        const bool quotient = slope(goal.quantity, CMass) != 0 && goal.quantity != Quantity::Mass;
        // A limit caps the score when it stands on the side the goal pushes towards. A speed
        // maximised under at most 3 and at most 2.5 gets the ceiling 2.5. One entry is pushed per
        // goal, in goal order, infinite ones too, so the indexes of ceilings and goals match.
        double ceiling = std::numeric_limits<double>::infinity();
        for (const Limit& limit : task.limits) {
            if (quotient && limit.quantity == goal.quantity && limit.at_least != goal.maximize &&
                !std::isnan(limit.value)) {
                ceiling = std::min(ceiling, task.score(goal, limit.value));
            }
        }
        task.ceilings.push_back(ceiling);
    }
    // Only a goal that reads the mass gains from its bounds, and only on the side it wants.
    int wanted = 0;
    for (const Goal& goal : goals) {
        const int s = slope(goal.quantity, CMass) * (goal.maximize ? 1 : -1);
        wanted |= s > 0 ? Up : s < 0 ? Down : 0;
    }
    for (const Limit& limit : task.limits) {
        // narrow_mass divides by speed limits, so zero must not get through; the negated test also
        // drops NaN.
        if (!(limit.value > 0) || !std::isfinite(limit.value)) {
            continue;
        }
        bool caps = false; // bounds the mass from above; from below otherwise
        switch (limit.quantity) {
        case Quantity::Mass:
        case Quantity::FuelSys:
        case Quantity::FuelInt:
        case Quantity::FuelHyp:
            caps = !limit.at_least;
            break;
        case Quantity::SpeedSys:
        case Quantity::SpeedInt:
        case Quantity::SpeedHyp:
        case Quantity::Combat:
            caps = limit.at_least;
            break;
        default:
            continue;
        }
        // A goal that gains from a lighter design needs just the lower bounds on mass, one that
        // gains from a heavier design just the upper ones.
        if (wanted & (caps ? Up : Down)) {
            task.mass_bounds.push_back(limit);
        }
    }
    return task;
}

// Each limit is solved for the loaded mass, with the other sum taken at the end of the box that
// leaves the mass most room. The box is written only on success; on false it is left as it was.
bool Task::narrow_mass(Vec& lo, Vec& hi) const {
    // The loaded mass is the hull's, the cargo and the design's sum of mass.
    const double base = static_cast<double>(hull.mass) + cargo;
    // The inequalities are multiplied through by the loaded mass, which holds only while it is
    // positive, so otherwise the box is kept whole.
    if (!(base + lo[CMass] > 0)) {
        return true;
    }
    double least = lo[CMass];
    double most = hi[CMass];
    constexpr double Loose = 1e-9; // widens each bound past any rounding of the quotients
    for (const Limit& limit : mass_bounds) {
        const double x = limit.value;
        double bound = 0; // on the loaded mass
        bool caps = true;
        switch (limit.quantity) {
        case Quantity::Mass:
            caps = !limit.at_least;
            // The limit is on the mass without cargo, while base, subtracted below, includes it.
            bound = x + cargo;
            break;
        case Quantity::FuelSys:
        case Quantity::FuelInt:
        case Quantity::FuelHyp: {
            // Relies on the three uses standing in the same order in Quantity and in Coord, as do
            // the speeds below.
            const int c = CHeliumSys +
                          (static_cast<int>(limit.quantity) - static_cast<int>(Quantity::FuelSys));
            caps = !limit.at_least;
            const std::int32_t use = caps ? lo[c] : hi[c];
            // A use of zero or less puts no bound on the mass and cannot be divided by.
            if (use <= 0) {
                continue;
            }
            bound = x / (HeliumFactor * use);
            break;
        }
        case Quantity::SpeedSys:
        case Quantity::SpeedInt:
        case Quantity::SpeedHyp: {
            const int c = CPowerSys +
                          (static_cast<int>(limit.quantity) - static_cast<int>(Quantity::SpeedSys));
            caps = limit.at_least;
            // A speed of at least 2 with at most 100 power allows a loaded mass of 40 * 100 / 2 =
            // 2000.
            bound = SpeedFactor * static_cast<double>(caps ? hi[c] : lo[c]) / x;
            break;
        }
        case Quantity::Combat:
            caps = limit.at_least;
            // Below the threshold of system power the combat speed is nothing, whatever the mass.
            if (combat_factor <= 0 || (!caps && lo[CPowerSys] < CombatThreshold)) {
                continue;
            }
            bound = static_cast<double>(combat_factor) * (caps ? hi[CPowerSys] : lo[CPowerSys]) /
                    (2 * x);
            break;
        default:
            continue;
        }
        if (caps) {
            // One unit of slack on top of Loose keeps the bound on the wide side. A bound of 2000
            // with a base of 1500 leaves a design sum of at most 501.
            most = std::min(most, std::floor(bound * (1 + Loose)) + 1 - base);
        } else {
            least = std::max(least, std::ceil(bound * (1 - Loose)) - 1 - base);
        }
    }
    if (least > most) {
        return false;
    }
    // Both ends lie within the old lo..hi here, so the casts cannot overflow.
    lo[CMass] = static_cast<std::int32_t>(least);
    hi[CMass] = static_cast<std::int32_t>(most);
    return true;
}

// The comparison with the ceiling is exact on purpose: a score merely near it could still be
// improved on.
std::optional<TieMargin> tie_margin(const Task& task, double score) {
    if (task.goals.size() != 1 || task.ceilings.empty() || score != task.ceilings[0]) {
        return std::nullopt;
    }
    const Quantity q = task.goals[0].quantity;
    if (q != Quantity::SpeedSys && q != Quantity::SpeedInt && q != Quantity::SpeedHyp) {
        return std::nullopt;
    }
    // Apart from the speed, only limits that read no engine sum, and free capacity asked at
    // least, which a lighter design leaves more of.
    for (const Limit& limit : task.limits) {
        const bool free = limit.quantity == Quantity::Attack ||
                          limit.quantity == Quantity::Survivability ||
                          limit.quantity == Quantity::Cabins ||
                          (limit.quantity == Quantity::Capacity && limit.at_least);
        if (limit.quantity != q && !free) {
            return std::nullopt;
        }
    }
    // The speed held, s = 40 power / loaded mass, as a fraction over a power of two, so that the
    // margin is a whole number.
    const double speed = task.goals[0].maximize ? score : -score;
    constexpr std::int64_t MostScale = std::int64_t{1} << 16;
    std::int64_t scale = 1;
    // Doubles the scale until the speed becomes whole. For 2.5 it stops at 2, giving 80 per power
    // and 5 per mass; 0.1 is still not whole at the largest scale and yields no margin.
    while (scale <= MostScale &&
           speed * static_cast<double>(scale) != std::floor(speed * static_cast<double>(scale))) {
        scale *= 2;
    }
    // The cap of 1e9 keeps per_mass times a 32-bit mass within 64 bits.
    if (scale > MostScale || !(speed > 0) || speed * static_cast<double>(scale) > 1e9) {
        return std::nullopt;
    }
    TieMargin m;
    m.power = CPowerSys + (static_cast<int>(q) - static_cast<int>(Quantity::SpeedSys));
    m.per_power = SpeedFactor * scale;
    m.per_mass = static_cast<std::int64_t>(speed * static_cast<double>(scale));
    return m;
}

// Multiplying out 40 * power / (loaded + mass) >= s gives 40 * power - s * mass >= s * loaded,
// whose right side is need. With s = 2 and loaded = 1500, need is 3000, which 100 power and 500
// mass reach exactly: 4000 - 1000.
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
            // The combat speed has twice the loaded mass under its fraction; its power stays at
            // the default, the system power.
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

std::optional<Thrust> thrust_to_reach(const Task& task, double score) {
    const double loaded = static_cast<double>(task.hull.mass) + task.cargo;
    // For a maximised goal the score is the speed itself, so it can stand in directly for a
    // limit's value.
    if (task.goals.size() != 1 || !task.goals[0].maximize || !(loaded > 0) || !(score > 0) ||
        !std::isfinite(score)) {
        return std::nullopt;
    }
    const Quantity q = task.goals[0].quantity;
    if (q != Quantity::SpeedSys && q != Quantity::SpeedInt && q != Quantity::SpeedHyp) {
        return std::nullopt;
    }
    Thrust t;
    t.power = CPowerSys + (static_cast<int>(q) - static_cast<int>(Quantity::SpeedSys));
    t.per_power = SpeedFactor;
    t.per_mass = score;
    t.need = t.per_mass * loaded;
    return t;
}

// How far the least met limit is from being met, relative to its bound: below 0 while unmet.
double slack(const Task& task, const Vec& lo, const Vec& hi) {
    double least = 1e300;
    for (const Limit& limit : task.limits) {
        // Each limit is read at its own best corner of the box, so a positive result does not
        // prove that one design meets them all.
        const double v = task.extreme(limit.quantity, limit.at_least, lo, hi);
        // The floor avoids dividing by a limit of 0. A speed asked at least 2 that reaches 1.5
        // gives -0.25.
        const double scale = std::max(1e-9, std::abs(limit.value));
        least = std::min(least, (limit.at_least ? v - limit.value : limit.value - v) / scale);
    }
    return least;
}

} // namespace kvz::opt
