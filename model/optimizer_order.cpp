#include "model/optimizer_order.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <tuple>

namespace kvz::opt {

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

} // namespace kvz::opt
