#include "model/optimizer_reach.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>

namespace kvz::opt {
namespace {

// The lowest set bit at or above from, up to to, or -1.
std::int64_t lowest_set(const std::vector<std::uint64_t>& bits, std::int64_t from,
                        std::int64_t to) {
    for (std::int64_t w = from / 64; w <= to / 64; ++w) {
        std::uint64_t word = bits[static_cast<std::size_t>(w)];
        if (w == from / 64) {
            word &= ~std::uint64_t{0} << (from % 64);
        }
        if (word != 0) {
            const std::int64_t x = w * 64 + __builtin_ctzll(word);
            return x <= to ? x : -1;
        }
    }
    return -1;
}

// The highest set bit at or below to, down to from, or -1.
std::int64_t highest_set(const std::vector<std::uint64_t>& bits, std::int64_t from,
                         std::int64_t to) {
    for (std::int64_t w = to / 64; w >= from / 64; --w) {
        std::uint64_t word = bits[static_cast<std::size_t>(w)];
        if (w == to / 64 && to % 64 != 63) {
            word &= (std::uint64_t{1} << (to % 64 + 1)) - 1;
        }
        if (word != 0) {
            const std::int64_t x = w * 64 + 63 - __builtin_clzll(word);
            return x >= from ? x : -1;
        }
    }
    return -1;
}

std::int64_t hold_of(const Point& p) {
    return std::int64_t{p.v[CCapacity]} + p.v[CMass];
}

// How many holds the points of a front have: most fronts have one or a few, and many points.
std::size_t holds_of(const std::vector<Point>& front) {
    constexpr std::size_t Few = 64;
    std::vector<std::int64_t> holds;
    for (const Point& p : front) {
        const std::int64_t hold = hold_of(p);
        if (std::find(holds.begin(), holds.end(), hold) == holds.end()) {
            if (holds.size() == Few) {
                holds.clear();
                for (const Point& q : front) {
                    holds.push_back(hold_of(q));
                }
                std::sort(holds.begin(), holds.end());
                return static_cast<std::size_t>(std::unique(holds.begin(), holds.end()) -
                                                holds.begin());
            }
            holds.push_back(hold);
        }
    }
    return holds.size();
}

// What a table of fewest parts reads of a front's points.
std::vector<std::int32_t> read_of(const std::vector<Point>& front) {
    std::vector<std::int32_t> read;
    read.reserve(3 * front.size());
    for (const Point& p : front) {
        read.insert(read.end(), {p.v[CCapacity], p.v[CMass], p.v[CParts]});
    }
    return read;
}

bool reads_as(const std::vector<Point>& front, const std::vector<std::int32_t>& read) {
    if (read.size() != 3 * front.size()) {
        return false;
    }
    for (std::size_t i = 0; i < front.size(); ++i) {
        const Vec& v = front[i].v;
        if (v[CCapacity] != read[3 * i] || v[CMass] != read[3 * i + 1] ||
            v[CParts] != read[3 * i + 2]) {
            return false;
        }
    }
    return true;
}

// The fewest parts of a capacity no combination reaches; more than any hull's places.
constexpr std::uint8_t Unreached = 128;
// The tables of fewest parts are walked in blocks of this many bytes, which the compiler turns
// into vector instructions.
constexpr std::size_t Block = 32;
// Tables for more holds than this would cost more than they save.
constexpr std::size_t MostLayers = 64;

// The walks over the tables of fewest parts take the widest vector instructions the processor
// has, where the compiler can choose among them as the program starts.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define KVZ_WIDE __attribute__((target_clones("avx2", "default")))
#else
#define KVZ_WIDE
#endif

// into[x] becomes the fewer of into[x] and from[x] + parts, for blocks whole blocks.
KVZ_WIDE void add_parts(std::uint8_t* __restrict into, const std::uint8_t* __restrict from,
               std::size_t blocks, std::uint8_t parts) {
    for (std::size_t b = 0; b < blocks; ++b) {
        for (std::size_t i = 0; i < Block; ++i) {
            const auto more = static_cast<std::uint8_t>(from[b * Block + i] + parts);
            into[b * Block + i] = std::min(into[b * Block + i], more);
        }
    }
}

// into[x] becomes the fewer of into[x] and the fewer of a[x] and b[x], plus parts, for blocks
// whole blocks.
KVZ_WIDE void add_window(std::uint8_t* __restrict into, const std::uint8_t* __restrict a,
                const std::uint8_t* __restrict b, std::size_t blocks, std::uint8_t parts) {
    for (std::size_t k = 0; k < blocks; ++k) {
        for (std::size_t i = 0; i < Block; ++i) {
            const auto more =
                static_cast<std::uint8_t>(std::min(a[k * Block + i], b[k * Block + i]) + parts);
            into[k * Block + i] = std::min(into[k * Block + i], more);
        }
    }
}

// How many bytes of a layer the runs are added to at a time.
constexpr std::int64_t Stretch = 16384;

// The longest run of capacities one look at the table of runs covers: 1 << RunLevels.
constexpr int RunLevels = 10;
constexpr std::int64_t LongestRun = std::int64_t{1} << RunLevels;

// A run of consecutive capacities of one hold of a front, from first on, none of more parts
// than parts: a layer added to with each of them at once takes the fewest parts of the layer
// over as many capacities in a row, plus parts, in place of a walk over the layer for each.
struct Run {
    std::int64_t first;
    std::int64_t length;
    std::uint8_t parts;
};

// Runs over the capacities (rising, with their parts counted) of one hold such that each
// capacity lies in one of its own parts, none in one of fewer: for each count of parts, each
// stretch of consecutive capacities of no more, from its first capacity of just so many to its
// last, cut to the longest run a look covers.
std::vector<Run> runs_of(const std::vector<std::pair<std::int64_t, std::uint8_t>>& capacities) {
    std::vector<Run> runs;
    std::array<bool, PartsCounted + 1> counts{};
    for (const auto& [capacity, parts] : capacities) {
        counts[parts] = true;
    }
    for (std::uint8_t p = 0; p <= PartsCounted; ++p) {
        if (!counts[p]) {
            continue;
        }
        const auto add = [&](std::int64_t from, std::int64_t to) {
            for (std::int64_t at = from; at <= to; at += LongestRun) {
                runs.push_back({at, std::min(LongestRun, to - at + 1), p});
            }
        };
        std::int64_t from = 0;
        std::int64_t to = -1;     // the capacities of p parts in the stretch so far
        std::int64_t last = 0;    // the stretch's last capacity
        bool open = false;
        for (const auto& [capacity, parts] : capacities) {
            if (open && (parts > p || capacity != last + 1)) {
                if (from <= to) {
                    add(from, to);
                }
                open = false;
            }
            if (parts > p) {
                continue;
            }
            if (!open) {
                open = true;
                from = 0;
                to = -1;
            }
            if (parts == p) {
                if (from > to) {
                    from = capacity;
                }
                to = capacity;
            }
            last = capacity;
        }
        if (open && from <= to) {
            add(from, to);
        }
    }
    return runs;
}

// The level whose looks cover at least half a run of this length: floor(log2(length)).
int level_of(std::int64_t length) {
    return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(length))) - 1;
}

// For each level j up to levels, at j * stride + Pad + x, the fewest parts of the layer's
// capacities x up to x + 2^j - 1, those outside 0..width - 1 unreached: each run of capacities
// reads two overlapping looks of one level.
constexpr std::int64_t Pad = LongestRun;
void fill_levels(const std::uint8_t* counts, std::size_t width, int levels, std::size_t stride,
                 std::vector<std::uint8_t>& out) {
    out.assign(stride * static_cast<std::size_t>(levels + 1), Unreached);
    std::copy(counts, counts + width, out.begin() + Pad);
    for (int j = 1; j <= levels; ++j) {
        const std::uint8_t* below = out.data() + stride * static_cast<std::size_t>(j - 1);
        std::uint8_t* level = out.data() + stride * static_cast<std::size_t>(j);
        const std::size_t half = std::size_t{1} << (j - 1);
        for (std::size_t x = 0; x + half < stride; ++x) {
            level[x] = std::min(below[x], below[x + half]);
        }
    }
}

} // namespace

CapacityWindow capacity_window(const Task& task) {
    constexpr double Far = 1e15; // beyond any sum of the catalogue's parts
    CapacityWindow w{-static_cast<std::int64_t>(Far), static_cast<std::int64_t>(Far)};
    const double free = task.hull.free_capacity;
    for (const Limit& limit : task.limits) {
        if (limit.quantity != Quantity::Capacity || !std::isfinite(limit.value)) {
            continue;
        }
        // The capacity is a whole number: at least 10.5 is at least 11, at most 10.5 at most 10.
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

std::int64_t least_mass(const Task& task) {
    return std::max<std::int64_t>(0, -capacity_window(task).most);
}

CapacityReach::CapacityReach(std::vector<const std::vector<Point>*> fronts, bool parts,
                             std::int64_t floor, const CapacityReach* start) {
    // Holds multiply the tables: the fronts with fewer of them are added first.
    std::vector<std::pair<std::size_t, const std::vector<Point>*>> by_holds;
    for (const std::vector<Point>* front : fronts) {
        by_holds.push_back({holds_of(*front), front});
    }
    std::stable_sort(by_holds.begin(), by_holds.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < fronts.size(); ++k) {
        fronts[k] = by_holds[k].second;
    }
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    for (const std::vector<Point>* front : fronts) {
        if (front->empty()) {
            return;
        }
        const auto [least, most] =
            std::minmax_element(front->begin(), front->end(), [](const Point& a, const Point& b) {
                return a.v[CCapacity] < b.v[CCapacity];
            });
        lo += least->v[CCapacity];
        hi += most->v[CCapacity];
    }
    // Tables wider than any hull's capacity many times over, or for many holds, would cost more
    // than they save.
    constexpr std::int64_t Widest = 1 << 20;
    constexpr double MostWork = 4e8; // word operations
    if (hi - lo >= Widest) {
        return;
    }
    width_ = hi - lo + 1;
    const auto words = static_cast<std::size_t>((width_ + 63) / 64);
    base_ = lo;
    if (parts && count_parts(fronts, floor, start)) {
        return;
    }
    std::map<std::int64_t, std::vector<std::uint64_t>> layers;
    layers[0].assign(words, 0);
    layers[0][0] = 1;
    std::int64_t reach = 0; // the highest bit the layers may have set so far
    double work = 0;
    for (const std::vector<Point>* front : fronts) {
        std::int64_t least = std::numeric_limits<std::int64_t>::max();
        std::map<std::int64_t, std::vector<std::int64_t>> by_hold;
        for (const Point& p : *front) {
            by_hold[hold_of(p)].push_back(p.v[CCapacity]);
            least = std::min<std::int64_t>(least, p.v[CCapacity]);
        }
        std::int64_t most = least;
        std::size_t values = 0;
        for (auto& [hold, capacities] : by_hold) {
            std::sort(capacities.begin(), capacities.end());
            capacities.erase(std::unique(capacities.begin(), capacities.end()), capacities.end());
            most = std::max(most, capacities.back());
            values += capacities.size();
        }
        const auto used_words = static_cast<std::size_t>(reach / 64 + 1);
        work += static_cast<double>(layers.size()) * static_cast<double>(values) *
                static_cast<double>(used_words);
        if (work > MostWork) {
            return;
        }
        std::map<std::int64_t, std::vector<std::uint64_t>> next;
        for (const auto& [base_hold, bits] : layers) {
            for (const auto& [hold, capacities] : by_hold) {
                std::vector<std::uint64_t>& into = next[base_hold + hold];
                if (into.empty()) {
                    into.assign(words, 0);
                }
                for (const std::int64_t c : capacities) {
                    const auto shift = static_cast<std::size_t>(c - least);
                    const std::size_t by_words = shift / 64;
                    const std::size_t by_bits = shift % 64;
                    for (std::size_t w = 0; w < used_words && w + by_words < words; ++w) {
                        const std::uint64_t word = bits[w];
                        if (word == 0) {
                            continue;
                        }
                        into[w + by_words] |= word << by_bits;
                        if (by_bits != 0 && w + by_words + 1 < words) {
                            into[w + by_words + 1] |= word >> (64 - by_bits);
                        }
                    }
                }
            }
        }
        if (next.size() > MostLayers) {
            return;
        }
        layers = std::move(next);
        reach += most - least;
    }
    for (auto& [hold, bits] : layers) {
        layers_.push_back({hold, std::move(bits), {}});
    }
    base_ = lo;
    known_ = true;
    find_ends();
}

bool CapacityReach::count_parts(std::vector<const std::vector<Point>*> fronts, std::int64_t floor,
                                const CapacityReach* start) {
    // Each front costs its capacities times the width of the table it is added to: the fronts of
    // more capacities go first, while the table is narrow.
    std::stable_sort(fronts.begin(), fronts.end(),
                     [](const auto* a, const auto* b) { return a->size() > b->size(); });
    // The bytes are compared some thirty at a time: the largest table, for the three fronts
    // after the first loop of the planetary destroyer, takes about half a second, where walking
    // the first two loops' points pairwise instead takes minutes.
    constexpr double MostWork = 2e10; // bytes compared
    constexpr double MostBytes = 1 << 26; // in all the layers at once
    const std::size_t count = fronts.size();
    // Of each front, the least and the most capacity, the fewest parts of each capacity of each
    // hold, and what the fronts after it can add at most.
    std::vector<std::int64_t> least(count, std::numeric_limits<std::int64_t>::max());
    std::vector<std::int64_t> most(count, std::numeric_limits<std::int64_t>::min());
    // By hold rising, each hold's capacities rising with their fewest parts.
    using Held = std::vector<std::pair<std::int64_t, std::int32_t>>;
    std::vector<std::vector<std::pair<std::int64_t, Held>>> by_hold(count);
    std::vector<std::size_t> values(count, 0);
    for (std::size_t k = 0; k < count; ++k) {
        // Sorted side by side: a tree of hundreds of thousands of nodes is slow to build.
        std::vector<std::array<std::int64_t, 3>> all;
        all.reserve(fronts[k]->size());
        for (const Point& p : *fronts[k]) {
            least[k] = std::min<std::int64_t>(least[k], p.v[CCapacity]);
            most[k] = std::max<std::int64_t>(most[k], p.v[CCapacity]);
            all.push_back({hold_of(p), p.v[CCapacity], p.v[CParts]});
        }
        std::sort(all.begin(), all.end());
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto& [hold, capacity, parts] = all[i];
            if (i > 0 && all[i - 1][0] == hold && all[i - 1][1] == capacity) {
                continue; // the fewest parts come first
            }
            if (by_hold[k].empty() || by_hold[k].back().first != hold) {
                by_hold[k].push_back({hold, {}});
            }
            by_hold[k].back().second.push_back({capacity, static_cast<std::int32_t>(parts)});
            ++values[k];
        }
    }
    // The table is the same whatever order the fronts are added in, but not its cost: each
    // order's is known before the work starts, so the cheapest is taken (of equal ones the
    // first, the more capacities first), and where none is cheap enough or holds few enough
    // layers, none.
    struct Plan {
        std::vector<std::size_t> order;
        std::vector<std::int64_t> from; // the sums of the first k fronts lie in from[k]..to[k]
        std::vector<std::int64_t> to;
        bool started = false;
        double work = 0;
    };
    const auto plan = [&](const std::vector<std::size_t>& order, Plan& out) {
        out.order = order;
        // A sum below floor less what the fronts after can add is of no use.
        std::vector<std::int64_t> after(count + 1, 0);
        for (std::size_t k = count; k-- > 0;) {
            after[k] = after[k + 1] + most[order[k]];
        }
        out.from.assign(count + 1, 0);
        out.to.assign(count + 1, 0);
        for (std::size_t k = 0; k < count; ++k) {
            out.from[k + 1] = std::max(out.from[k] + least[order[k]], floor - after[k + 1]);
            out.to[k + 1] = out.to[k] + most[order[k]];
            if (out.from[k + 1] > out.to[k + 1]) {
                return false;
            }
        }
        // The table of all fronts but the last over the same capacities holds just what the
        // walk would have reached before the last front: the fewest parts of each capacity from
        // the one the walk starts the last front from, which no floor changes, in a layer for
        // each sum of holds (the layers are made whether or not a capacity of theirs is kept).
        out.started = start != nullptr && start->counts_parts_ && count > 1 &&
                      start->added_.size() == count - 1 && start->base_ == out.from[count - 1] &&
                      start->base_ + start->width_ - 1 == out.to[count - 1];
        for (std::size_t k = 0; out.started && k + 1 < count; ++k) {
            out.started = start->added_[k] == fronts[order[k]];
        }
        const std::size_t k0 = out.started ? count - 1 : 0;
        out.work = 0;
        std::vector<std::int64_t> sums{0};
        for (std::size_t k = 0; k < count; ++k) {
            const auto used = static_cast<std::size_t>(out.to[k] - out.from[k]) / Block + 1;
            if (k >= k0) {
                out.work += std::min<double>(static_cast<double>(sums.size()), MostLayers) *
                            static_cast<double>(values[order[k]]) *
                            static_cast<double>(used * Block);
            }
            std::vector<std::int64_t> next;
            for (const std::int64_t sum : sums) {
                for (const auto& [hold, capacities] : by_hold[order[k]]) {
                    next.push_back(sum + hold);
                }
            }
            std::sort(next.begin(), next.end());
            next.erase(std::unique(next.begin(), next.end()), next.end());
            sums = std::move(next);
            const auto bytes =
                (static_cast<std::size_t>(out.to[k + 1] - out.from[k + 1]) / Block + 2) * Block;
            if (k >= k0 && (sums.size() > MostLayers ||
                            static_cast<double>(sums.size()) * static_cast<double>(bytes) >
                                MostBytes)) {
                return false;
            }
        }
        return out.work <= MostWork;
    };
    std::vector<std::size_t> order(count);
    for (std::size_t k = 0; k < count; ++k) {
        order[k] = k;
    }
    Plan chosen;
    bool any = false;
    do {
        Plan p;
        if (plan(order, p) && (!any || p.work < chosen.work)) {
            chosen = std::move(p);
            any = true;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    if (!any) {
        return false;
    }
    {
        const auto permuted = [&](auto& of) {
            auto was = of;
            for (std::size_t k = 0; k < count; ++k) {
                of[k] = std::move(was[chosen.order[k]]);
            }
        };
        permuted(fronts);
        permuted(least);
        permuted(most);
        permuted(by_hold);
        permuted(values);
    }
    const std::vector<std::int64_t>& from = chosen.from;
    const std::vector<std::int64_t>& to = chosen.to;
    const bool started = chosen.started;
    const std::size_t k0 = started ? count - 1 : 0;
    // Each layer keeps a block to spare past its width, so that every walk over whole blocks
    // stays inside it; the spare bytes are reset after each front.
    const auto bytes_of = [&](std::size_t k) {
        return (static_cast<std::size_t>(to[k] - from[k]) / Block + 2) * Block;
    };
    // Each hold of each front as runs of consecutive capacities where those are fewer.
    std::vector<std::vector<std::vector<Run>>> runs(count);
    std::vector<int> levels(count, -1); // the highest level a front's runs read
    for (std::size_t k = k0; k < count; ++k) {
        for (const auto& [hold, capacities] : by_hold[k]) {
            std::vector<std::pair<std::int64_t, std::uint8_t>> counted;
            for (const auto& [capacity, parts] : capacities) {
                counted.push_back(
                    {capacity, static_cast<std::uint8_t>(std::clamp(parts, 0, PartsCounted))});
            }
            std::vector<Run> of = runs_of(counted);
            // A run reads three rows where a capacity reads two.
            if (parts_by_runs.load(std::memory_order_relaxed) && 2 * of.size() < capacities.size()) {
                for (const Run& r : of) {
                    levels[k] = std::max(levels[k], level_of(r.length));
                }
            } else {
                of.clear();
            }
            runs[k].push_back(std::move(of));
        }
    }
    std::vector<std::uint8_t> looks;
    std::map<std::int64_t, std::vector<std::uint8_t>> layers;
    if (started) {
        for (const Layer& layer : start->layers_) {
            layers.emplace(layer.hold, layer.parts);
        }
    } else {
        layers[0].assign(bytes_of(0), Unreached);
        layers[0][0] = 0;
    }
    for (std::size_t k = k0; k < count; ++k) {
        const auto width = static_cast<std::size_t>(to[k] - from[k] + 1);
        const auto next_width = static_cast<std::size_t>(to[k + 1] - from[k + 1] + 1);
        std::map<std::int64_t, std::vector<std::uint8_t>> next;
        const std::size_t stride = 2 * static_cast<std::size_t>(Pad) + width + 2 * Block;
        for (const auto& [base_hold, counts] : layers) {
            if (levels[k] >= 0) {
                fill_levels(counts.data(), width, levels[k], stride, looks);
            }
            std::size_t h = 0;
            for (const auto& [hold, capacities] : by_hold[k]) {
                std::vector<std::uint8_t>& into = next[base_hold + hold];
                if (into.empty()) {
                    into.assign(bytes_of(k + 1), Unreached);
                }
                const std::vector<Run>& held = runs[k][h++];
                // The next layer is written a stretch at a time, each stretch by every run,
                // so that it stays in the processor's nearest cache.
                const auto end = static_cast<std::int64_t>(next_width);
                for (std::int64_t t0 = 0; !held.empty() && t0 < end; t0 += Stretch) {
                    const std::int64_t t1 = std::min(end, t0 + Stretch);
                    for (const Run& r : held) {
                        // The capacities first..first + length - 1 land index x of the layer on
                        // x + offset .. x + offset + length - 1 of the next: index y of the next
                        // reads the layer's y - offset - length + 1 .. y - offset.
                        const std::int64_t offset = from[k] + r.first - from[k + 1];
                        const std::int64_t y0 = std::max(t0, offset);
                        const std::int64_t y1 = std::min(
                            t1, offset + static_cast<std::int64_t>(width) + r.length - 1);
                        if (y0 >= y1) {
                            continue;
                        }
                        const int j = level_of(r.length);
                        const std::int64_t look = std::int64_t{1} << j;
                        const std::uint8_t* level =
                            looks.data() + stride * static_cast<std::size_t>(j);
                        add_window(into.data() + y0, level + (Pad + y0 - offset - r.length + 1),
                                   level + (Pad + y0 - offset - look + 1),
                                   static_cast<std::size_t>(y1 - y0 + Block - 1) / Block, r.parts);
                    }
                }
                if (!held.empty()) {
                    continue;
                }
                for (const auto& [capacity, parts] : capacities) {
                    // Index x of the layer lands on x + offset of the next.
                    const std::int64_t offset = from[k] + capacity - from[k + 1];
                    const auto first = static_cast<std::size_t>(std::max<std::int64_t>(0, -offset));
                    const auto end = static_cast<std::size_t>(
                        std::clamp<std::int64_t>(static_cast<std::int64_t>(next_width) - offset, 0,
                                                 static_cast<std::int64_t>(width)));
                    if (first >= end) {
                        continue;
                    }
                    add_parts(into.data() + static_cast<std::ptrdiff_t>(offset) +
                                  static_cast<std::ptrdiff_t>(first),
                              counts.data() + first, (end - first + Block - 1) / Block,
                              static_cast<std::uint8_t>(std::clamp(parts, 0, PartsCounted)));
                }
            }
        }
        if (next.size() > MostLayers ||
            static_cast<double>(next.size()) * static_cast<double>(bytes_of(k + 1)) > MostBytes) {
            return false;
        }
        for (auto& [hold, counts] : next) {
            std::fill(counts.begin() + static_cast<std::ptrdiff_t>(next_width), counts.end(),
                      Unreached);
        }
        layers = std::move(next);
    }
    base_ = from[count];
    width_ = to[count] - from[count] + 1;
    const auto words = static_cast<std::size_t>((width_ + 63) / 64);
    for (auto& [hold, counts] : layers) {
        Layer layer{hold, std::vector<std::uint64_t>(words, 0), std::move(counts)};
        for (std::size_t x = 0; x < static_cast<std::size_t>(width_); ++x) {
            if (layer.parts[x] < Unreached) {
                layer.bits[x / 64] |= std::uint64_t{1} << (x % 64);
            }
        }
        layers_.push_back(std::move(layer));
    }
    known_ = true;
    counts_parts_ = true;
    for (const std::vector<Point>* front : fronts) {
        read_.push_back(read_of(*front));
    }
    added_ = std::move(fronts);
    find_ends();
    return true;
}

bool CapacityReach::take(const CapacityReach& before,
                         const std::vector<const std::vector<Point>*>& fronts, std::int64_t floor,
                         CapacityReach& out) {
    const std::size_t count = fronts.size();
    if (!before.counts_parts_ || before.read_.size() != count || count == 0) {
        return false;
    }
    // The front read as each of before's, in before's order.
    std::vector<std::size_t> order(count);
    for (std::size_t k = 0; k < count; ++k) {
        order[k] = k;
    }
    bool same = false;
    do {
        same = true;
        for (std::size_t k = 0; same && k < count; ++k) {
            same = reads_as(*fronts[order[k]], before.read_[k]);
        }
    } while (!same && std::next_permutation(order.begin(), order.end()));
    if (!same) {
        return false;
    }
    // The capacities of one point of each front lie in least..most; the table keeps those from
    // floor up, and before's from its own floor.
    std::int64_t least = 0;
    std::int64_t most = 0;
    for (const std::vector<Point>* front : fronts) {
        const auto [lo, hi] =
            std::minmax_element(front->begin(), front->end(), [](const Point& a, const Point& b) {
                return a.v[CCapacity] < b.v[CCapacity];
            });
        least += lo->v[CCapacity];
        most += hi->v[CCapacity];
    }
    const std::int64_t from = std::max(least, floor);
    if (from < before.base_ || from > most || most != before.base_ + before.width_ - 1) {
        return false;
    }
    CapacityReach r;
    r.base_ = from;
    r.width_ = most - from + 1;
    const auto bytes = (static_cast<std::size_t>(most - from) / Block + 2) * Block;
    const auto words = static_cast<std::size_t>((r.width_ + 63) / 64);
    const auto skip = static_cast<std::ptrdiff_t>(from - before.base_);
    for (const Layer& had : before.layers_) {
        Layer layer{had.hold, std::vector<std::uint64_t>(words, 0),
                    std::vector<std::uint8_t>(bytes, Unreached)};
        std::copy(had.parts.begin() + skip, had.parts.begin() + skip + r.width_,
                  layer.parts.begin());
        for (std::size_t x = 0; x < static_cast<std::size_t>(r.width_); ++x) {
            if (layer.parts[x] < Unreached) {
                layer.bits[x / 64] |= std::uint64_t{1} << (x % 64);
            }
        }
        r.layers_.push_back(std::move(layer));
    }
    r.known_ = true;
    r.counts_parts_ = true;
    for (std::size_t k = 0; k < count; ++k) {
        r.added_.push_back(fronts[order[k]]);
    }
    r.read_ = before.read_;
    r.find_ends();
    out = std::move(r);
    return true;
}

void CapacityReach::find_ends() {
    for (Layer& layer : layers_) {
        layer.first = width_ > 0 ? lowest_set(layer.bits, 0, width_ - 1) : -1;
        layer.last = width_ > 0 ? highest_set(layer.bits, 0, width_ - 1) : -1;
        if (layer.first < 0) {
            layer.first = 0;
            layer.last = -1;
        }
    }
}

bool CapacityReach::lowest(std::size_t layer, std::int64_t from, std::int64_t to,
                           std::int64_t& out) const {
    const std::int64_t a = std::max<std::int64_t>(from - base_, layers_[layer].first);
    const std::int64_t b = std::min<std::int64_t>(to - base_, layers_[layer].last);
    const std::int64_t x = a > b ? -1 : lowest_set(layers_[layer].bits, a, b);
    out = base_ + x;
    return x >= 0;
}

bool CapacityReach::highest(std::size_t layer, std::int64_t from, std::int64_t to,
                            std::int64_t& out) const {
    const std::int64_t a = std::max<std::int64_t>(from - base_, layers_[layer].first);
    const std::int64_t b = std::min<std::int64_t>(to - base_, layers_[layer].last);
    const std::int64_t x = a > b ? -1 : highest_set(layers_[layer].bits, a, b);
    out = base_ + x;
    return x >= 0;
}

bool CapacityReach::within(std::int64_t from, std::int64_t to, Completions& out) const {
    const std::int64_t a = std::max<std::int64_t>(from - base_, 0);
    const std::int64_t b = std::min<std::int64_t>(to - base_, width_ - 1);
    if (!known_ || a > b) {
        return !known_ && from <= to;
    }
    bool any = false;
    for (const Layer& layer : layers_) {
        const std::int64_t top = std::min(b, layer.last);
        const std::int64_t least =
            std::max(a, layer.first) > top ? -1 : lowest_set(layer.bits, std::max(a, layer.first), top);
        if (least < 0) {
            continue;
        }
        const std::int64_t most = highest_set(layer.bits, least, top);
        const Completions r{base_ + least, base_ + most, layer.hold - (base_ + most),
                            layer.hold - (base_ + least)};
        if (!any) {
            out = r;
            any = true;
            continue;
        }
        out.least_capacity = std::min(out.least_capacity, r.least_capacity);
        out.most_capacity = std::max(out.most_capacity, r.most_capacity);
        out.least_mass = std::min(out.least_mass, r.least_mass);
        out.most_mass = std::max(out.most_mass, r.most_mass);
    }
    return any;
}

} // namespace kvz::opt
