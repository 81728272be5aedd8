#pragma once

// The sums the auto-fitter works in. A design adds to the bare hull a vector of sums (mass,
// capacity, power and Helium-3 use per travel mode, attack, survivability, cabins, parts), and
// every quantity a goal or condition names rises or falls with each sum: slope says which way.
// Task holds the bare hull and the request, and reads any quantity, or its extreme over a box of
// sums, with the model's own arithmetic. Thrust turns a speed asked at least into a margin that
// adds up part by part.

#include "model/fit_goal.h"
#include "model/int32.h"
#include "model/performance.h"
#include "model/ship.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kvz {

struct Model;

namespace opt {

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

inline Vec operator+(Vec a, const Vec& b) {
    for (int c = 0; c < CoordCount; ++c) {
        a[c] += b[c];
    }
    return a;
}

inline void widen(Vec& lo, Vec& hi, const Vec& v) {
    for (int c = 0; c < CoordCount; ++c) {
        lo[c] = std::min(lo[c], v[c]);
        hi[c] = std::max(hi[c], v[c]);
    }
}

inline Vec scaled(Vec a, std::int32_t k) {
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
int slope(Quantity q, int c);

// The sums each quantity moves with, and how.
struct Slopes {
    std::array<std::array<std::pair<int, int>, 2>, QuantityCount> of{};
    std::array<int, QuantityCount> count{};
};
const Slopes& slopes();

inline std::int32_t as_int32(std::int64_t x) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x));
}

// The bare hull and what a goal or condition asks of the sums.
struct Task {
    ShipState hull{};
    std::int32_t combat_factor = 0;
    std::int32_t cargo = 0;
    std::vector<Limit> limits; // the problem's, and the free capacity the cargo needs
    std::vector<Goal> goals;   // one, or two for a front
    // The highest score each speed, use or combat speed goal can reach within the limits on its
    // own quantity (a speed minimised and asked at least 0.5 reaches no better than 0.5);
    // infinite where none bounds it.
    std::vector<double> ceilings;
    // The limits that bound the loaded mass through another sum, on the side a goal wants it:
    // a speed asked at least caps the mass by the power, a Helium-3 use asked at most by the use.
    std::vector<Limit> mass_bounds;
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

    // Narrows the mass of the box lo..hi to what the limits of mass_bounds leave a design of
    // the box, its other sums at their most favourable; false where nothing is left.
    bool narrow_mass(Vec& lo, Vec& hi) const;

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

// Where a speed goal's score is held exactly at a limit on the same speed and nothing else the
// request reads depends on the engines but their mass, a design can only tie: at exactly that
// speed. The margin per_power * power - per_mass * mass, in whole numbers, is then equal for
// two designs exactly where their speeds are (the hull's mass and the cargo aside).
struct TieMargin {
    int power = CPowerSys;
    std::int64_t per_power = 0;
    std::int64_t per_mass = 0;

    std::int64_t of(const Vec& v) const {
        return per_power * v[power] - per_mass * std::int64_t{v[CMass]};
    }
};
std::optional<TieMargin> tie_margin(const Task& task, double score);

// How far the least met limit is from being met over the box lo..hi, relative to its bound:
// below 0 while some limit is out of reach.
double slack(const Task& task, const Vec& lo, const Vec& hi);

Task make_task(const Model& model, const std::vector<Goal>& goals, const FitProblem& problem);

// Whether the limits on some quantity hold no value between them: one asks at least more than
// another allows at most (for the capacity, a whole number, no whole number lies between them),
// so that no design, the bare hull included, meets them all.
bool limits_exclude_every_value(const std::vector<Limit>& limits);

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

// The thrusts of every speed and combat speed the limits ask at least.
std::vector<Thrust> thrusts_of(const Task& task);
// Where the one goal is a speed wanted high, the thrust a design needs to score at least score:
// what was reached bounds the engines as a limit on the speed would.
std::optional<Thrust> thrust_to_reach(const Task& task, double score);

} // namespace opt
} // namespace kvz
