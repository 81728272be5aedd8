#pragma once

// Which capacity the compartments still to choose can leave, exactly. Every part but the level-1
// loading module takes from the capacity what it weighs, so a condition on the capacity, the
// cargo's room included, is a knapsack over the hull's capacity: a box of sums that only knows
// the least and the most capacity a set of contents can add accepts countless combinations that
// use it almost but not quite as asked. The capacities a set of fronts can add together are few
// (no hull holds more than about 121,000 units), so they are tabulated once; a partial
// combination that no completion brings within the conditions' bounds is dropped, and the
// capacity the completions can really reach narrows the box, and with it the mass, which is
// what the parts hold (capacity plus mass, only the loading modules add any) less the capacity.

#include "model/optimizer_order.h"
#include "model/optimizer_sums.h"

#include <cstdint>
#include <vector>

namespace kvz::opt {

// The bounds the conditions set on the sum of capacity the parts add (not the hull's own).
struct CapacityWindow {
    std::int64_t least;
    std::int64_t most;
};
CapacityWindow capacity_window(const Task& task);

class CapacityReach {
public:
    // Empty: every sum is taken to be reachable.
    CapacityReach() = default;
    // The sums of one point of each of the fronts; none gives the sum 0 alone.
    explicit CapacityReach(const std::vector<const std::vector<Point>*>& fronts);

    bool known() const { return known_; }
    // The least reachable sum at least from, and the most at most to; false when none lies
    // between them.
    bool within(std::int64_t from, std::int64_t to, std::int64_t& least, std::int64_t& most) const;

private:
    bool known_ = false;
    std::int64_t base_ = 0;            // the sum at index 0
    std::vector<std::int32_t> next_;   // the index of the least reachable sum at an index or above
    std::vector<std::int32_t> before_; // the index of the most reachable sum at an index or below
};

} // namespace kvz::opt
