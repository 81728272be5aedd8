#pragma once

// The undominated filter: of a set of contents, keep only those that no other beats or equals in
// every sum that matters, with a fixed order among equal ones so that the answer never depends on
// the order the contents were made in. Order says which sums must match, which are better larger
// or smaller, and where more of a sum stops counting.

#include "model/optimizer_sums.h"
#include "model/performance.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace kvz::opt {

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

// The most power a content of mass m and parts n may have for every completion of it to keep an
// upper limit on a speed: the limit's share of the least loaded mass of such a completion (the
// hull, the cargo and the least the other compartments and the places left add, or the least
// the conditions on the capacity let a design weigh), less the most power those add. A design of at
// most that much power weighs at least that mass and so keeps the limit, the rounding of the
// quotient included.
struct SpeedFloor {
    int power = -1;                // none where below 0
    double speed = 0;              // the limit, above 0
    std::int64_t loaded = 0;       // the hull, the cargo and the least the other compartments weigh
    std::int64_t least_loaded = 0; // the least loaded mass of a design the conditions let be
    std::int64_t gain = 0;         // the most power the other compartments add
    int places = 0;
    std::int64_t place_mass = 0;  // the least a place left adds to the mass
    std::int64_t place_power = 0; // the most a place left adds to the power

    std::int64_t of(const Vec& v) const {
        const std::int64_t left = std::max<std::int64_t>(0, places - std::int64_t{v[CParts]});
        const std::int64_t mass = std::max(loaded + v[CMass] + left * place_mass, least_loaded);
        constexpr std::int64_t None = std::numeric_limits<std::int32_t>::min();
        if (mass <= 0) {
            return None;
        }
        // Within this much power the power times the speed factor stays inside 32 bits.
        constexpr double Whole = std::numeric_limits<std::int32_t>::max() / SpeedFactor;
        const double most = std::min(
            std::floor(speed * (1 - 1e-9) * static_cast<double>(mass) / SpeedFactor), Whole);
        return static_cast<std::int64_t>(most) - gain - left * place_power;
    }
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
    // Where margin_power is a sum, the margin margin_per_power * power - margin_per_mass * mass
    // must be equal too.
    int margin_power = -1;
    std::int64_t margin_per_power = 0;
    std::int64_t margin_per_mass = 0;
    // Where floor.power is a sum that only an upper limit on a speed reads, less of it than
    // floor.of gives is worth nothing: a content at or below it keeps the limit however it is
    // completed.
    SpeedFloor floor;
};

inline std::int64_t key(const Point& p, int c) {
    return c == KeyMassParts ? std::int64_t{p.v[CMass]} * 64 + p.v[CParts] : p.v[c];
}

// Drops every point that another point beats or equals; of equal ones the first in a fixed
// order stays. The sorting is shared by jobs threads. Once stop is set it gives up and leaves the
// points as they were.
void keep_undominated(std::vector<Point>& points, const Order& order, int jobs = 1,
                      const std::atomic<bool>* stop = nullptr);

// Frees what keep_undominated keeps between calls on the calling thread, beside the work that
// follows: a thread about to end calls it, so that its end waits for no large buffers to go.
void free_filter_buffers_beside();
// What keep_undominated keeps between calls on the calling thread, in bytes: for a large set of
// points, more than the points themselves.
std::size_t filter_buffer_bytes();

} // namespace kvz::opt
