#include "model/optimizer_order.h"

#include "model/optimizer_threads.h"
#include "model/search_stop.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>

namespace kvz::opt {

namespace {

// On a large set each pass below takes long: a stop is looked for every so many items.
constexpr std::size_t Every = 4096;

// Sorts first..last (no two items equal) by merging the ascending runs it holds, pairwise until
// one is left; spare holds as many items as the range. Gives up between two merges once stopped
// says so, leaving the range unsorted.
template <class T, class Less, class Stopped>
void merge_runs(T* first, T* last, T* spare, Less less, Stopped stopped) {
    const auto count = static_cast<std::size_t>(last - first);
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < count; ++i) {
        if (i == 0 || less(first[i], first[i - 1])) {
            starts.push_back(i);
        }
    }
    starts.push_back(count);
    T* from = first;
    T* into = spare;
    while (starts.size() > 2) {
        std::vector<std::size_t> merged;
        std::size_t unwatched = 0;
        for (std::size_t r = 0; r + 1 < starts.size(); r += 2) {
            merged.push_back(starts[r]);
            const std::size_t mid = starts[r + 1];
            const std::size_t end = r + 2 < starts.size() ? starts[r + 2] : mid;
            // Most runs are short: the flag is looked at only every few thousand items.
            unwatched += end - starts[r];
            if (unwatched > Every) {
                unwatched = 0;
                if (stopped()) {
                    return;
                }
            }
            std::merge(from + starts[r], from + mid, from + mid, from + end, into + starts[r], less);
        }
        merged.push_back(count);
        starts = std::move(merged);
        std::swap(from, into);
    }
    if (from != first) {
        std::copy(from, from + count, first);
    }
}

// The rows are sorted through their first columns held beside each index, which decide most
// comparisons without a look into the rows.
constexpr std::size_t Lead = 4;
struct Ranked {
    std::array<std::int64_t, Lead> lead;
    std::size_t at;
};

// What the filter works in, kept by each thread from one call to the next.
struct Buffers {
    std::vector<std::int64_t> keys;
    std::vector<Ranked> rank;
    std::vector<Ranked> merge;
    std::vector<Point> kept;
    std::vector<std::pair<std::int64_t, std::int64_t>> stairs;
};
thread_local Buffers buffers;

} // namespace

void free_filter_buffers_beside() {
    free_beside(std::move(buffers));
}

std::size_t filter_buffer_bytes() {
    return buffers.keys.capacity() * sizeof(std::int64_t) +
           (buffers.rank.capacity() + buffers.merge.capacity()) * sizeof(Ranked) +
           buffers.kept.capacity() * sizeof(Point) +
           buffers.stairs.capacity() * sizeof(buffers.stairs[0]);
}

void keep_undominated(std::vector<Point>& points, const Order& order, int jobs,
                      const std::atomic<bool>* stop) {
    const auto stopped = [stop] { return stop_requested(stop); };
    const bool capped_better = order.cap.size() == order.better.size();
    // The better sum the speed floor holds, or dims for none.
    std::size_t floored = order.better.size();
    for (std::size_t d = 0; d < order.better.size() && order.floor.power >= 0; ++d) {
        if (order.better[d] == std::pair<int, int>{order.floor.power, -1}) {
            floored = d;
        }
    }
    const bool capping =
        floored < order.better.size() ||
        (capped_better && std::any_of(order.cap.begin(), order.cap.end(), [](std::int64_t cap) {
             return cap != std::numeric_limits<std::int64_t>::max();
         }));
    const std::size_t dims = order.better.size();
    // Each point's sort key, written out once: its block (boosts, then the sums that must be
    // equal), the better sums capped and then uncapped, oriented so that less sorts first, and
    // how it was made, which tells equal points apart so that the order is always the same.
    const bool margin = order.margin_power >= 0;
    const std::size_t block = (order.by_boost ? 1 : 0) + order.same.size() + (margin ? 1 : 0);
    const std::size_t width = block + dims * (capping ? 2 : 1) + 3;
    // Threads that share the work see these through the references, not as their own.
    std::vector<std::int64_t>& keys = buffers.keys;
    keys.resize(points.size() * width);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i % Every == 0 && stopped()) {
            return;
        }
        const Point& p = points[i];
        std::int64_t* k = &keys[i * width];
        if (order.by_boost) {
            *k++ = std::int64_t{p.boosted} * 2 + (p.plain ? 1 : 0);
        }
        for (int c : order.same) {
            *k++ = p.v[static_cast<std::size_t>(c)];
        }
        if (margin) {
            *k++ = order.margin_per_power * p.v[static_cast<std::size_t>(order.margin_power)] -
                   order.margin_per_mass * p.v[CMass];
        }
        // Among contents equal up to the caps, the one with more beyond them comes first.
        for (const bool capped : {true, false}) {
            if (!capped && !capping) {
                break;
            }
            for (std::size_t d = 0; d < dims; ++d) {
                const std::int64_t v = key(p, order.better[d].first) * order.better[d].second;
                std::int64_t cap =
                    capped_better ? order.cap[d] : std::numeric_limits<std::int64_t>::max();
                if (d == floored) {
                    cap = std::min(cap, -order.floor.of(p.v));
                }
                *k++ = -(capping && capped ? std::min(v, cap) : v);
            }
        }
        *k++ = p.step;
        *k++ = p.parent;
        *k++ = p.option;
    }
    const auto row = [&](std::size_t i) { return &keys[i * width]; };
    std::vector<Ranked>& rank = buffers.rank;
    rank.resize(points.size());
    for (std::size_t i = 0; i < rank.size(); ++i) {
        for (std::size_t c = 0; c < Lead; ++c) {
            rank[i].lead[c] = c < width ? row(i)[c] : 0;
        }
        rank[i].at = i;
    }
    // No two rows are equal (how a point was made differs), so the order is the same however
    // the sorting is split.
    const auto less = [&](const Ranked& a, const Ranked& b) {
        for (std::size_t c = 0; c < Lead; ++c) {
            if (a.lead[c] != b.lead[c]) {
                return a.lead[c] < b.lead[c];
            }
        }
        return std::lexicographical_compare(row(a.at) + Lead, row(a.at) + width, row(b.at) + Lead,
                                            row(b.at) + width);
    };
    // The contents of a layer come in runs already sorted (one for each option added to the
    // sorted layer before), so the runs found are merged pairwise rather than sorted afresh.
    std::vector<Ranked>& spare = buffers.merge;
    spare.resize(rank.size());
    in_chunks(jobs, rank.size(), [&](std::size_t, std::size_t begin, std::size_t end) {
        merge_runs(rank.data() + begin, rank.data() + end, spare.data() + begin, less, stopped);
    });
    const std::size_t chunks = chunk_count(jobs, rank.size());
    for (std::size_t c = 1; c < chunks; ++c) {
        if (stopped()) {
            return;
        }
        std::inplace_merge(
            rank.begin(), rank.begin() + static_cast<std::ptrdiff_t>(rank.size() * c / chunks),
            rank.begin() + static_cast<std::ptrdiff_t>(rank.size() * (c + 1) / chunks), less);
    }
    // The points kept are copied out in their sorted order: most are dropped.
    std::vector<Point>& kept_points = buffers.kept;
    kept_points.clear();
    // A column of the point now at index at, from beside its index where it is held there.
    const auto column = [&](std::size_t at, std::size_t c) {
        return c < Lead ? rank[at].lead[c] : row(rank[at].at)[c];
    };
    const auto same_block = [&](std::size_t a, std::size_t b) {
        for (std::size_t c = 0; c < block; ++c) {
            if (column(a, c) != column(b, c)) {
                return false;
            }
        }
        return true;
    };
    // The capped better sum d of the point now at index at, larger is better.
    const auto oriented = [&](std::size_t at, std::size_t d) { return -column(at, block + d); };

    // The points kept are moved to the front, in order, with their keys: kept is their count.
    std::size_t kept = 0;
    std::size_t block_start = 0;
    std::int64_t best_second = 0;
    // For three coordinates: of the block's points so far (all at least as good in the first),
    // the second rising and the third strictly falling, side by side: most points are only
    // looked up in it.
    std::vector<std::pair<std::int64_t, std::int64_t>>& stairs = buffers.stairs;
    stairs.clear();
    const auto keep = [&](std::size_t at) {
        kept_points.push_back(points[rank[at].at]);
        rank[kept] = rank[at];
        ++kept;
    };
    if (stopped()) {
        return;
    }
    for (std::size_t at = 0; at < rank.size(); ++at) {
        if (at % Every == 0 && stopped()) {
            return;
        }
        const bool first = kept == block_start || !same_block(block_start, at);
        if (first) {
            block_start = kept;
            best_second = dims >= 2 ? oriented(at, 1) : 0;
            stairs.clear();
            if (dims == 3) {
                stairs.push_back({oriented(at, 1), oriented(at, 2)});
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
            const auto above = std::lower_bound(
                stairs.begin(), stairs.end(), second,
                [](const auto& step, std::int64_t s) { return step.first < s; });
            if (above != stairs.end() && above->second >= third) {
                continue;
            }
            // The steps at most as far in the second and no further in the third go.
            const auto up = std::upper_bound(
                above, stairs.end(), second,
                [](std::int64_t s, const auto& step) { return s < step.first; });
            const auto low = std::partition_point(
                stairs.begin(), up, [third](const auto& step) { return step.second > third; });
            if (low == up) {
                stairs.insert(low, {second, third});
            } else {
                *low = {second, third};
                stairs.erase(low + 1, up);
            }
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
    points.assign(kept_points.begin(), kept_points.end());
}

} // namespace kvz::opt
