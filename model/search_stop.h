#pragma once

// How a search reads its stop flag. With threads, whoever watches the clock or the player sets the
// flag from another thread while the search runs. Without threads (the WebAssembly build) nothing
// runs beside the search, so whoever gave it a deadline leaves a poll for the thread instead: every
// few readings of the flag call it, and it sets the flag once the time is up. The search reads its
// flag often enough for a stop to be seen within milliseconds, so the poll is seen as soon.

#include "model/portable.h"

#include <atomic>

namespace kvz {

namespace search_stop_detail {
// Readings of the flag between two calls of the poll: one reading is a few nanoseconds of work,
// the poll reads the clock.
inline constexpr int PollEvery = 16;
inline thread_local void (*poll)(void* context) = nullptr;
inline thread_local void* poll_context = nullptr;
inline thread_local int countdown = PollEvery;
} // namespace search_stop_detail

// Whether the flag (none: never) asks the search to stop.
inline bool stop_requested(const std::atomic<bool>* stop) {
    if (!stop) {
        return false;
    }
    if constexpr (!ThreadsAvailable) {
        namespace d = search_stop_detail;
        if (d::poll && --d::countdown <= 0) {
            d::countdown = d::PollEvery;
            d::poll(d::poll_context);
        }
    }
    return stop->load(std::memory_order_relaxed);
}

// Leaves poll(context) to this thread's readings of a stop flag while it lives, without threads;
// with threads it does nothing, since a thread beside the search sets the flag itself.
class StopPollScope {
public:
    StopPollScope(void (*poll)(void*), void* context) {
        if constexpr (!ThreadsAvailable) {
            namespace d = search_stop_detail;
            previous_ = d::poll;
            previous_context_ = d::poll_context;
            d::poll = poll;
            d::poll_context = context;
            d::countdown = d::PollEvery;
        }
    }
    ~StopPollScope() {
        if constexpr (!ThreadsAvailable) {
            search_stop_detail::poll = previous_;
            search_stop_detail::poll_context = previous_context_;
        }
    }
    StopPollScope(const StopPollScope&) = delete;
    StopPollScope& operator=(const StopPollScope&) = delete;

private:
    void (*previous_)(void*) = nullptr;
    void* previous_context_ = nullptr;
};

} // namespace kvz
