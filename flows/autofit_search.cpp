#include "flows/autofit_search.h"

#include "model/portable.h"
#include "model/search_stop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace kvz {
namespace {

using Clock = std::chrono::steady_clock;

// A limit beyond this is no limit: the deadline stays far inside the clock's range.
constexpr double LongestLimit = 1e7;
// How often the watch passes the caller's stop flag on while it waits for the deadline.
constexpr auto StopPoll = std::chrono::milliseconds(20);
// Without threads (the WebAssembly build) nothing watches beside the search: the deadline and the
// caller's flag are then looked at whenever the search reads its stop flag or reports progress.
constexpr bool WatchThread = ThreadsAvailable;

// The search's own stop flag, set once the deadline passes or the caller's flag is set: by a
// thread that watches (the caller's flag within StopPoll), and at each report of progress. Without
// a deadline the search reads the caller's flag itself and nothing watches.
class Watch {
public:
    Watch(const SearchControl& caller, SearchBudget budget)
        : control_(caller), outer_(caller.stop) {
        if (!(budget.time_limit > 0) || budget.time_limit > LongestLimit) {
            return;
        }
        deadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(budget.time_limit));
        control_.stop = &stop_;
        control_.progress = [this, report = caller.progress](double share) {
            if (report) {
                report(share);
            }
            look();
        };
        if (WatchThread) {
            thread_ = std::thread([this] { watch(); });
        } else {
            poll_.emplace([](void* watch) { static_cast<Watch*>(watch)->look(); }, this);
        }
    }
    ~Watch() { finish(); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    const SearchControl& control() const { return control_; }

    // Ends the watch; whether the deadline had passed by then.
    bool finish() {
        if (thread_.joinable()) {
            {
                const std::lock_guard lock(mutex_);
                done_ = true;
            }
            woken_.notify_all();
            thread_.join();
        }
        return out_of_time_;
    }

private:
    void look() {
        if (Clock::now() >= deadline_) {
            out_of_time_ = true;
            stop_ = true;
        } else if (outer_ && outer_->load(std::memory_order_relaxed)) {
            stop_ = true;
        }
    }

    void watch() {
        std::unique_lock lock(mutex_);
        while (!done_) {
            look();
            if (stop_) {
                return;
            }
            woken_.wait_until(lock,
                              outer_ ? std::min(deadline_, Clock::now() + StopPoll) : deadline_);
        }
    }

    SearchControl control_;
    const std::atomic<bool>* outer_;
    Clock::time_point deadline_{};
    std::atomic<bool> stop_{false};
    std::atomic<bool> out_of_time_{false};
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::thread thread_;
    std::optional<StopPollScope> poll_;
};

SearchEnd end_of(bool stopped, bool out_of_time, bool out_of_memory) {
    return {!stopped, stopped && out_of_time && !out_of_memory, out_of_memory};
}

} // namespace

BudgetedDesign optimize_within(const Model& model, const Goal& goal, const FitProblem& problem,
                               const SearchControl& control, SearchBudget budget) {
    Watch watch(control, budget);
    BudgetedDesign answer;
    answer.result = optimize(model, goal, problem, watch.control());
    answer.end =
        end_of(answer.result.stopped, watch.finish(), answer.result.out_of_memory);
    return answer;
}

BudgetedFront front_within(const Model& model, const Goal& first, const Goal& second,
                           const FitProblem& problem, const SearchControl& control,
                           SearchBudget budget) {
    Watch watch(control, budget);
    BudgetedFront answer;
    answer.result = pareto_front(model, first, second, problem, watch.control());
    answer.end =
        end_of(answer.result.stopped, watch.finish(), answer.result.out_of_memory);
    return answer;
}

std::string search_end_note(SearchEnd end) {
    if (end.proven) {
        return {};
    }
    if (end.out_of_memory) {
        return "Точному поиску не хватило бы памяти: лучшее из найденного, не доказано, что нет "
               "лучше";
    }
    return end.out_of_time ? "Время поиска вышло: лучшее из найденного, не доказано, что нет лучше"
                           : "Поиск остановлен: лучшее из найденного, не доказано, что нет лучше";
}

} // namespace kvz
