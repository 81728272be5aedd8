#pragma once

// How a search reads its stop flag. With threads, whoever watches the clock or the player sets the
// flag from another thread while the search runs. Without threads (the WebAssembly build) nothing
// runs beside the search, so whoever gave it a deadline, or has a player's stop to pass on, leaves
// a poll for the thread instead: every few readings of the flag call it, and it sets the flag once
// the time is up or the player asks. The search reads its flag often enough for a stop to be seen
// within milliseconds, so the poll is seen as soon. Polls left one inside another all run, the
// outer first, so that a flag the outer one sets is seen by the inner one in the same call.

#include "model/portable.h"

#include <atomic>

namespace kvz {

class StopPollScope;

namespace search_stop_detail {
// Readings of the flag between two calls of the poll: one reading is a few nanoseconds of work,
// the poll reads the clock.
inline constexpr int PollEvery = 16;
inline thread_local const StopPollScope* innermost = nullptr;
inline thread_local int countdown = PollEvery;
} // namespace search_stop_detail

// Leaves poll(context) to this thread's readings of a stop flag while it lives, without threads,
// after the polls left before it; with threads it does nothing, since a thread beside the search
// sets the flag itself.
class StopPollScope {
public:
    StopPollScope(void (*poll)(void*), void* context) : poll_(poll), context_(context) {
        if constexpr (!ThreadsAvailable) {
            namespace d = search_stop_detail;
            outer_ = d::innermost;
            d::innermost = this;
            d::countdown = d::PollEvery;
        }
    }
    ~StopPollScope() {
        if constexpr (!ThreadsAvailable) {
            search_stop_detail::innermost = outer_;
        }
    }
    StopPollScope(const StopPollScope&) = delete;
    StopPollScope& operator=(const StopPollScope&) = delete;

    // Calls the polls left before this one, the outermost first, then this one.
    void run() const {
        if (outer_) {
            outer_->run();
        }
        poll_(context_);
    }

private:
    void (*poll_)(void*);
    void* context_;
    const StopPollScope* outer_ = nullptr;
};

// Whether the flag (none: never) asks the search to stop.
inline bool stop_requested(const std::atomic<bool>* stop) {
    if (!stop) {
        return false;
    }
    if constexpr (!ThreadsAvailable) {
        namespace d = search_stop_detail;
        if (d::innermost && --d::countdown <= 0) {
            d::countdown = d::PollEvery;
            d::innermost->run();
        }
    }
    return stop->load(std::memory_order_relaxed);
}

} // namespace kvz
