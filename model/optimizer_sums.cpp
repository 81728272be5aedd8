#include "model/optimizer_sums.h"

#include "model/catalogue.h"
#include "model/fitting.h"
#include "model/model.h"
#include "model/performance.h"

#include <cmath>

namespace kvz::opt {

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

} // namespace kvz::opt
