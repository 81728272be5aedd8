#pragma once

// Work split over a few threads in fixed chunks, so that what each chunk finds can be joined in
// the same order whatever the number of threads.

#include "model/portable.h"

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace kvz::opt {

// How many chunks in_chunks cuts count items into: one below a count worth starting threads for.
inline std::size_t chunk_count(int jobs, std::size_t count, std::size_t worth = 4096) {
    return count < worth ? 1 : static_cast<std::size_t>(std::clamp(jobs, 1, 64));
}

// Calls work(chunk, begin, end) for the chunks covering 0..count, chunk c from count * c /
// chunks, each on a thread of its own.
template <class Work>
void in_chunks(int jobs, std::size_t count, Work work, std::size_t worth = 4096) {
    const std::size_t chunks = chunk_count(jobs, count, worth);
    if (chunks == 1) {
        work(std::size_t{0}, std::size_t{0}, count);
        return;
    }
    if (!ThreadsAvailable) {
        // The same chunks, one after another: what they find joins the same.
        for (std::size_t c = 0; c < chunks; ++c) {
            work(c, count * c / chunks, count * (c + 1) / chunks);
        }
        return;
    }
    std::vector<std::thread> threads;
    for (std::size_t c = 1; c < chunks; ++c) {
        threads.emplace_back([&, c] { work(c, count * c / chunks, count * (c + 1) / chunks); });
    }
    work(std::size_t{0}, std::size_t{0}, count / chunks);
    for (std::thread& t : threads) {
        t.join();
    }
}

// Frees what a stopped search held on a thread of its own, beside the answer instead of before
// it: giving a gigabyte of a large growth's layers back to the system takes a tenth of a second.
// Without threads they are freed here.
template <class... Held> void free_beside(Held&&... held) {
    if constexpr (ThreadsAvailable) {
        std::thread([... held = std::move(held)] {}).detach();
    }
}

} // namespace kvz::opt
