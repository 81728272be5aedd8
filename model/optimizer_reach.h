#pragma once

// Which capacity the compartments still to choose can leave, exactly. Every part but the level-1
// loading module takes from the capacity what it weighs, so a condition on the capacity, the
// cargo's room included, is a knapsack over the hull's capacity: a box of sums that only knows
// the least and the most capacity a set of contents can add accepts countless combinations that
// use it almost but not quite as asked, and credits them with the mass of the heaviest contents
// at once. The capacities a set of fronts can add together are few (no hull holds more than
// about 121,000 units), so they are tabulated once, apart for each hold: what the parts hold,
// capacity plus mass, which only the loading modules add to. A partial combination that no
// completion brings within the conditions' bounds is dropped, and what the completions can
// really reach narrows the box of capacity and of mass, the hold less the capacity. A front of
// a knapsack holds nearly every capacity over a wide range, its fewest parts rising in long
// stretches, so a table of fewest parts adds each run of consecutive capacities of no more parts
// at once, through the fewest parts of the table over as many capacities in a row.

#include "model/optimizer_order.h"
#include "model/optimizer_sums.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <vector>

namespace kvz::opt {

// The most parts of one content a table of fewest parts counts: one of more is counted as this.
inline constexpr std::int32_t PartsCounted = 14;

// Whether a table of fewest parts adds a front's runs of consecutive capacities at once where
// they are few. Off, it adds each capacity alone: tests hold the two against each other, which
// build the same tables.
inline std::atomic<bool> parts_by_runs{true};

// The bounds the conditions set on the sum of capacity the parts add (not the hull's own).
struct CapacityWindow {
    std::int64_t least;
    std::int64_t most;
};
CapacityWindow capacity_window(const Task& task);
// The least a design whose parts weigh nothing below zero can weigh within the window: every
// part but the loading module takes from the capacity what it weighs, and the loading module
// adds to it, so at most so much capacity left is at least so much weighed.
std::int64_t least_mass(const Task& task);

// What the completions within a window reach: their capacity and their mass, least and most.
struct Completions {
    std::int64_t least_capacity;
    std::int64_t most_capacity;
    std::int64_t least_mass;
    std::int64_t most_mass;
};

class CapacityReach {
public:
    // Unknown: every sum is taken to be reachable.
    CapacityReach() = default;
    // The sums of one point of each of the fronts; none gives the sum 0 alone. Left unknown when
    // the table would cost more than it saves. With parts, each capacity also keeps the fewest
    // parts that reach it (where the fronts differ in nothing else the request reads, these
    // tell the best completion exactly), for the capacities from floor up: below it none meets
    // the conditions, however the rest of the design is chosen. A table that counts parts over
    // all these fronts but the one added last, up to the capacities this one's last front
    // starts from, is taken over as it stands in place of being built again (start, perhaps
    // null: the table of the loops after the next one, whose floor is this one's less what the
    // next loop adds at most).
    explicit CapacityReach(std::vector<const std::vector<Point>*> fronts, bool parts = false,
                           std::int64_t floor = std::numeric_limits<std::int64_t>::min() / 4,
                           const CapacityReach* start = nullptr);

    // The table of these fronts from floor up taken from one made before over fronts of the same
    // capacities, masses and parts in any order, from a floor no higher: the capacities from
    // floor up are the same in both. False, and out left alone, where before is no such table.
    static bool take(const CapacityReach& before,
                     const std::vector<const std::vector<Point>*>& fronts, std::int64_t floor,
                     CapacityReach& out);

    bool known() const { return known_; }
    bool counts_parts() const { return known_ && counts_parts_; }
    // What the completions whose capacity lies in from..to reach; false when there are none.
    bool within(std::int64_t from, std::int64_t to, Completions& out) const;

    // Layer by layer, each of one hold: the least and the most capacity reachable in from..to
    // (false when none is), and the fewest parts of a capacity reachable.
    std::size_t layer_count() const { return layers_.size(); }
    // The capacities the layers tell about: base() up to base() + width() - 1.
    std::int64_t base() const { return base_; }
    std::int64_t width() const { return width_; }
    std::int64_t hold(std::size_t layer) const { return layers_[layer].hold; }
    bool lowest(std::size_t layer, std::int64_t from, std::int64_t to, std::int64_t& out) const;
    bool highest(std::size_t layer, std::int64_t from, std::int64_t to, std::int64_t& out) const;
    std::int32_t parts(std::size_t layer, std::int64_t capacity) const {
        return layers_[layer].parts[static_cast<std::size_t>(capacity - base_)];
    }
    // The layer of a hold, or layer_count() for none. The layers rise by hold.
    std::size_t layer_of(std::int64_t hold) const {
        const auto at = std::partition_point(layers_.begin(), layers_.end(),
                                             [&](const Layer& layer) { return layer.hold < hold; });
        return at != layers_.end() && at->hold == hold
                   ? static_cast<std::size_t>(at - layers_.begin())
                   : layers_.size();
    }
    bool reachable(std::size_t layer, std::int64_t capacity) const {
        const std::int64_t x = capacity - base_;
        return x >= 0 && x < width_ &&
               (layers_[layer].bits[static_cast<std::size_t>(x / 64)] >> (x % 64) & 1) != 0;
    }

private:
    bool count_parts(std::vector<const std::vector<Point>*> fronts, std::int64_t floor,
                     const CapacityReach* start);
    void find_ends();

    struct Layer {
        std::int64_t hold;
        std::vector<std::uint64_t> bits; // bit x: the capacity base_ + x is reachable
        std::vector<std::uint8_t> parts; // the fewest parts that reach base_ + x
        // The lowest and the highest bit set, which bound every look for one.
        std::int64_t first = 0;
        std::int64_t last = -1;
    };
    bool known_ = false;
    bool counts_parts_ = false;
    std::int64_t base_ = 0;
    std::int64_t width_ = 0;
    std::vector<Layer> layers_;
    // Where the layers count parts, the fronts in the order they were added, and what the table
    // read of each: the capacity, the mass and the parts of its points, one after another.
    std::vector<const std::vector<Point>*> added_;
    std::vector<std::vector<std::int32_t>> read_;
};

} // namespace kvz::opt
