#include "model/optimizer_order.h"

#include "model/optimizer_threads.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>

namespace kvz::opt {

namespace {

// Spreads every bit of x over the whole word.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

} // namespace

void drop_repeats(std::vector<Point>& points) {
    std::size_t size = 16;
    while (size < 2 * points.size()) {
        size *= 2;
    }
    constexpr std::size_t Free = std::numeric_limits<std::size_t>::max();
    // Open addressing, the index of a point kept; kept between calls, as the filter's buffers
    // are, so that a search does not ask the system for fresh pages layer after layer.
    thread_local std::vector<std::size_t> table_buffer;
    thread_local std::vector<std::uint64_t> hash_buffer; // the hash of each point kept
    std::vector<std::size_t>& table = table_buffer;
    std::vector<std::uint64_t>& hashes = hash_buffer;
    table.assign(size, Free);
    hashes.resize(points.size());
    const auto same = [](const Point& a, const Point& b) {
        return a.v == b.v && a.boosted == b.boosted && a.plain == b.plain;
    };
    std::size_t kept = 0;
    for (std::size_t at = 0; at < points.size(); ++at) {
        const Point& p = points[at];
        std::uint64_t h = static_cast<std::uint64_t>(p.boosted) * 2 + (p.plain ? 1 : 0);
        for (const std::int32_t x : p.v) {
            h = mix(h + static_cast<std::uint32_t>(x));
        }
        std::size_t slot = static_cast<std::size_t>(h) & (size - 1);
        while (table[slot] != Free && (hashes[table[slot]] != h || !same(points[table[slot]], p))) {
            slot = (slot + 1) & (size - 1);
        }
        if (table[slot] != Free) {
            continue;
        }
        table[slot] = kept;
        hashes[kept] = h;
        points[kept++] = p;
    }
    points.resize(kept);
}

void keep_undominated(std::vector<Point>& points, const Order& order, int jobs) {
    const bool capping = order.cap.size() == order.better.size() &&
                         std::any_of(order.cap.begin(), order.cap.end(), [](std::int64_t cap) {
                             return cap != std::numeric_limits<std::int64_t>::max();
                         });
    const std::size_t dims = order.better.size();
    // Each point's sort key, written out once: its block (boosts, then the sums that must be
    // equal), the better sums capped and then uncapped, oriented so that less sorts first, and
    // how it was made, which tells equal points apart so that the order is always the same.
    const std::size_t block = (order.by_boost ? 2 : 0) + order.same.size();
    const std::size_t width = block + dims * (capping ? 2 : 1) + 3;
    // Threads that share the work see these through the references, not as their own.
    thread_local std::vector<std::int64_t> keys_buffer;
    std::vector<std::int64_t>& keys = keys_buffer;
    keys.resize(points.size() * width);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        std::int64_t* k = &keys[i * width];
        if (order.by_boost) {
            *k++ = p.boosted;
            *k++ = p.plain ? 1 : 0;
        }
        for (int c : order.same) {
            *k++ = p.v[static_cast<std::size_t>(c)];
        }
        // Among contents equal up to the caps, the one with more beyond them comes first.
        for (const bool capped : {true, false}) {
            if (!capped && !capping) {
                break;
            }
            for (std::size_t d = 0; d < dims; ++d) {
                const std::int64_t v = key(p, order.better[d].first) * order.better[d].second;
                *k++ = -(capping && capped ? std::min(v, order.cap[d]) : v);
            }
        }
        *k++ = p.step;
        *k++ = p.parent;
        *k++ = p.option;
    }
    const auto row = [&](std::size_t i) { return &keys[i * width]; };
    thread_local std::vector<std::size_t> rank_buffer;
    std::vector<std::size_t>& rank = rank_buffer;
    rank.resize(points.size());
    for (std::size_t i = 0; i < rank.size(); ++i) {
        rank[i] = i;
    }
    // No two rows are equal (how a point was made differs), so the order is the same however
    // the sorting is split.
    const auto less = [&](std::size_t a, std::size_t b) {
        return std::lexicographical_compare(row(a), row(a) + width, row(b), row(b) + width);
    };
    in_chunks(jobs, rank.size(), [&](std::size_t, std::size_t begin, std::size_t end) {
        std::sort(rank.begin() + static_cast<std::ptrdiff_t>(begin),
                  rank.begin() + static_cast<std::ptrdiff_t>(end), less);
    });
    const std::size_t chunks = chunk_count(jobs, rank.size());
    for (std::size_t c = 1; c < chunks; ++c) {
        std::inplace_merge(
            rank.begin(), rank.begin() + static_cast<std::ptrdiff_t>(rank.size() * c / chunks),
            rank.begin() + static_cast<std::ptrdiff_t>(rank.size() * (c + 1) / chunks), less);
    }
    thread_local std::vector<Point> sorted_buffer;
    std::vector<Point>& sorted = sorted_buffer;
    sorted.clear();
    for (std::size_t i : rank) {
        sorted.push_back(points[i]);
    }
    points.assign(sorted.begin(), sorted.end());
    const auto same_block = [&](std::size_t a, std::size_t b) {
        return std::equal(row(rank[a]), row(rank[a]) + block, row(rank[b]));
    };
    // The capped better sum d of the point now at index at, larger is better.
    const auto oriented = [&](std::size_t at, std::size_t d) { return -row(rank[at])[block + d]; };

    // The points kept are moved to the front, in order, with their keys: kept is their count.
    std::size_t kept = 0;
    std::size_t block_start = 0;
    std::int64_t best_second = 0;
    // For three coordinates: of the block's points so far (all at least as good in the first),
    // the second rising and the third strictly falling.
    std::map<std::int64_t, std::int64_t> stairs;
    const auto keep = [&](std::size_t at) {
        points[kept] = points[at];
        rank[kept] = rank[at];
        ++kept;
    };
    for (std::size_t at = 0; at < points.size(); ++at) {
        const bool first = kept == block_start || !same_block(block_start, at);
        if (first) {
            block_start = kept;
            best_second = dims >= 2 ? oriented(at, 1) : 0;
            stairs.clear();
            if (dims == 3) {
                stairs.emplace(oriented(at, 1), oriented(at, 2));
            }
            keep(at);
            continue;
        }
        if (dims <= 1) {
            continue; // the block's first is at least as good
        }
        if (dims == 2) {
            // Every earlier point of the block is at least as good in the first coordinate.
            if (oriented(at, 1) > best_second) {
                best_second = oriented(at, 1);
                keep(at);
            }
            continue;
        }
        if (dims == 3) {
            const std::int64_t second = oriented(at, 1);
            const std::int64_t third = oriented(at, 2);
            const auto above = stairs.lower_bound(second);
            if (above != stairs.end() && above->second >= third) {
                continue;
            }
            auto up = stairs.upper_bound(second);
            while (up != stairs.begin() && std::prev(up)->second <= third) {
                up = stairs.erase(std::prev(up));
            }
            stairs.emplace(second, third);
            keep(at);
            continue;
        }
        bool beaten = false;
        for (std::size_t i = kept; i-- > block_start && !beaten;) {
            beaten = true;
            for (std::size_t d = 1; d < dims && beaten; ++d) {
                beaten = oriented(i, d) >= oriented(at, d);
            }
        }
        if (!beaten) {
            keep(at);
        }
    }
    points.resize(kept);
}

} // namespace kvz::opt
