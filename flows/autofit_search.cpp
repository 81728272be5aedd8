#include "flows/autofit_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kvz {
namespace {

using Clock = std::chrono::steady_clock;

// A limit beyond this is no limit: the deadline stays far inside the clock's range.
constexpr double LongestLimit = 1e7;
// How often the caller's stop flag is passed on while a deadline is watched.
constexpr auto StopPoll = std::chrono::milliseconds(20);

// The search's own stop flag, set once the deadline passes or the caller's flag is set (within
// StopPoll, or at the search's next report of progress). Without a deadline the search watches
// the caller's flag itself and no thread is started.
class Watch {
public:
    Watch(const SearchControl& caller, SearchBudget budget) : control_(caller) {
        if (!(budget.time_limit > 0) || budget.time_limit > LongestLimit) {
            return;
        }
        control_.stop = &stop_;
        if (caller.stop) {
            // Passed on at once when the search reports progress, and by the watch otherwise.
            control_.progress = [this, outer = caller.stop,
                                 report = caller.progress](double share) {
                if (report) {
                    report(share);
                }
                if (outer->load(std::memory_order_relaxed)) {
                    stop_ = true;
                }
            };
        }
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(budget.time_limit));
        thread_ = std::thread([this, deadline, outer = caller.stop] { watch(deadline, outer); });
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
    void watch(Clock::time_point deadline, const std::atomic<bool>* outer) {
        std::unique_lock lock(mutex_);
        while (!done_) {
            const auto now = Clock::now();
            if (now >= deadline) {
                out_of_time_ = true;
                stop_ = true;
                return;
            }
            if (outer && outer->load(std::memory_order_relaxed)) {
                stop_ = true;
                return;
            }
            woken_.wait_until(lock, outer ? std::min(deadline, now + StopPoll) : deadline);
        }
    }

    SearchControl control_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    bool out_of_time_ = false; // read after the thread has ended
    std::thread thread_;
};

SearchEnd end_of(bool stopped, bool out_of_time) {
    return {!stopped, stopped && out_of_time};
}

} // namespace

BudgetedDesign optimize_within(const Model& model, const Goal& goal, const FitProblem& problem,
                               const SearchControl& control, SearchBudget budget) {
    Watch watch(control, budget);
    BudgetedDesign answer;
    answer.result = optimize(model, goal, problem, watch.control());
    answer.end = end_of(answer.result.stopped, watch.finish());
    return answer;
}

BudgetedFront front_within(const Model& model, const Goal& first, const Goal& second,
                           const FitProblem& problem, const SearchControl& control,
                           SearchBudget budget) {
    Watch watch(control, budget);
    BudgetedFront answer;
    answer.result = pareto_front(model, first, second, problem, watch.control());
    answer.end = end_of(answer.result.stopped, watch.finish());
    return answer;
}

std::string search_end_note(SearchEnd end) {
    if (end.proven) {
        return {};
    }
    return end.out_of_time ? "Время поиска вышло: лучшее из найденного, не доказано, что нет лучше"
                           : "Поиск остановлен: лучшее из найденного, не доказано, что нет лучше";
}

} // namespace kvz
