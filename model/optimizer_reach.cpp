#include "model/optimizer_reach.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvz::opt {

CapacityWindow capacity_window(const Task& task) {
    constexpr double Far = 1e15; // beyond any sum of the catalogue's parts
    CapacityWindow w{-static_cast<std::int64_t>(Far), static_cast<std::int64_t>(Far)};
    for (const Limit& limit : task.limits) {
        if (limit.quantity != Quantity::Capacity || !std::isfinite(limit.value)) {
            continue;
        }
        // The capacity is a whole number: at least 10.5 is at least 11, at most 10.5 at most 10.
        const double free = task.hull.free_capacity;
        if (limit.at_least) {
            w.least = std::max(w.least, static_cast<std::int64_t>(
                                            std::clamp(std::ceil(limit.value - free), -Far, Far)));
        } else {
            w.most = std::min(w.most, static_cast<std::int64_t>(
                                          std::clamp(std::floor(limit.value - free), -Far, Far)));
        }
    }
    return w;
}

CapacityReach::CapacityReach(const std::vector<const std::vector<Point>*>& fronts) {
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    for (const std::vector<Point>* front : fronts) {
        if (front->empty()) {
            return;
        }
        std::int64_t flo = front->front().v[CCapacity];
        std::int64_t fhi = flo;
        for (const Point& p : *front) {
            flo = std::min<std::int64_t>(flo, p.v[CCapacity]);
            fhi = std::max<std::int64_t>(fhi, p.v[CCapacity]);
        }
        lo += flo;
        hi += fhi;
    }
    // A table wider than any hull's capacity many times over would cost more than it saves.
    constexpr std::int64_t Widest = 1 << 22;
    if (hi - lo >= Widest) {
        return;
    }
    const auto width = static_cast<std::size_t>(hi - lo + 1);
    const std::size_t words = (width + 63) / 64;
    // Bit x of the table: the sum lo + x is reachable by the fronts so far, shifted up by the
    // least sums of the fronts still to add.
    std::vector<std::uint64_t> table(words, 0);
    table[0] = 1;
    std::int64_t used = 0; // how far the table's set bits may reach so far
    for (const std::vector<Point>* front : fronts) {
        std::int64_t flo = std::numeric_limits<std::int64_t>::max();
        std::vector<std::int64_t> values;
        for (const Point& p : *front) {
            values.push_back(p.v[CCapacity]);
            flo = std::min<std::int64_t>(flo, p.v[CCapacity]);
        }
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        std::int64_t fhi = values.back();
        std::vector<std::uint64_t> next(words, 0);
        const std::size_t used_words = static_cast<std::size_t>(used / 64 + 1);
        for (const std::int64_t value : values) {
            const auto shift = static_cast<std::size_t>(value - flo);
            const std::size_t by_words = shift / 64;
            const std::size_t by_bits = shift % 64;
            for (std::size_t w = 0; w < used_words && w + by_words < words; ++w) {
                const std::uint64_t bits = table[w];
                if (bits == 0) {
                    continue;
                }
                next[w + by_words] |= bits << by_bits;
                if (by_bits != 0 && w + by_words + 1 < words) {
                    next[w + by_words + 1] |= bits >> (64 - by_bits);
                }
            }
        }
        used += fhi - flo;
        table = std::move(next);
    }
    next_.assign(width, -1);
    before_.assign(width, -1);
    std::int32_t last = -1;
    for (std::size_t x = 0; x < width; ++x) {
        if ((table[x / 64] >> (x % 64)) & 1) {
            last = static_cast<std::int32_t>(x);
        }
        before_[x] = last;
    }
    last = -1;
    for (std::size_t x = width; x-- > 0;) {
        if ((table[x / 64] >> (x % 64)) & 1) {
            last = static_cast<std::int32_t>(x);
        }
        next_[x] = last;
    }
    base_ = lo;
    known_ = true;
}

bool CapacityReach::within(std::int64_t from, std::int64_t to, std::int64_t& least,
                           std::int64_t& most) const {
    if (!known_) {
        least = from;
        most = to;
        return from <= to;
    }
    const auto top = static_cast<std::int64_t>(next_.size()) - 1;
    const std::int64_t a = std::max<std::int64_t>(from - base_, 0);
    const std::int64_t b = std::min<std::int64_t>(to - base_, top);
    if (a > b) {
        return false;
    }
    const std::int32_t n = next_[static_cast<std::size_t>(a)];
    if (n < 0 || n > b) {
        return false;
    }
    least = base_ + n;
    most = base_ + before_[static_cast<std::size_t>(b)];
    return true;
}

} // namespace kvz::opt
