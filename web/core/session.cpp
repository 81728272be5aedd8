// The command interpreter as the JavaScript wrapper (kvarzon.mjs) calls it: plain C functions over
// one session each, so the module needs neither embind nor RTTI. A line goes in as UTF-8 bytes;
// the answer stays in the session until the next line, and JavaScript copies it out. While a
// search runs, its progress is handed to JavaScript as whole percents, and the module's shouldStop,
// when the wrapper set one, is asked whether the player stopped it: the search holds the only
// thread, so it asks every few times it reads its stop flag.

#include "cli/interpreter.h"
#include "model/search_stop.h"

#include <atomic>
#include <cstddef>
#include <emscripten/emscripten.h>
#include <optional>
#include <string>

namespace {

// A search's share done goes to the module's onProgress, when the wrapper set one; the page's
// worker passes it on while the search holds its thread.
EM_JS(void, kvz_progress, (double share), {
    if (Module['onProgress']) Module['onProgress'](share);
});

// Whether the module has a shouldStop to ask, and its answer (true: stop the search under way).
EM_JS(bool, kvz_can_stop, (), { return typeof Module['shouldStop'] == 'function'; });
// One that throws is taken as a no: the search goes on to its end or its time limit.
EM_JS(bool, kvz_should_stop, (), {
    try {
        return !!Module['shouldStop']();
    } catch (error) {
        return false;
    }
});

struct WebSession {
    explicit WebSession(char decimal_point) : interpreter(decimal_point) {}

    kvz::cli::Interpreter interpreter;
    std::string answer;
    // Set once shouldStop says so, for the rest of the line.
    std::atomic<bool> stop{false};
};

void look_at_should_stop(void* context) {
    auto& stop = static_cast<WebSession*>(context)->stop;
    if (!stop.load(std::memory_order_relaxed) && kvz_should_stop()) {
        stop = true;
    }
}

} // namespace

extern "C" {

// A fresh session, as kvarzon-cli starts: the default ship, an empty library, the working folder
// of the module's file system. Null when the decimal point (size bytes) is one kvarzon-cli
// refuses.
EMSCRIPTEN_KEEPALIVE WebSession* kvz_session_new(const char* decimal_point, std::size_t size) {
    const std::string_view point(decimal_point, size);
    if (!kvz::cli::is_decimal_point(point)) {
        return nullptr;
    }
    auto* session = new WebSession(point[0]);
    // Whole percents only: the search reports far more often than a page can show.
    session->interpreter.set_progress([last = -1](double share) mutable {
        const int percent = static_cast<int>(share * 100);
        if (percent != last) {
            last = percent;
            kvz_progress(share);
        }
    });
    return session;
}

// As --jobs: false, and nothing changed, for a count kvarzon-cli refuses.
EMSCRIPTEN_KEEPALIVE bool kvz_session_set_jobs(WebSession* session, int jobs) {
    if (!kvz::cli::is_jobs_count(jobs)) {
        return false;
    }
    session->interpreter.set_jobs(jobs);
    return true;
}

// As --time-limit: false, and nothing changed, for seconds kvarzon-cli refuses.
EMSCRIPTEN_KEEPALIVE bool kvz_session_set_time_limit(WebSession* session, double seconds) {
    if (!kvz::cli::is_time_limit(seconds)) {
        return false;
    }
    session->interpreter.set_time_limit(seconds);
    return true;
}

EMSCRIPTEN_KEEPALIVE void kvz_session_delete(WebSession* session) {
    delete session;
}

// Runs one line of size bytes. Bit 0 of the result: an answer is waiting (none for a blank line or
// a comment); bit 1: the line was malformed.
EMSCRIPTEN_KEEPALIVE int kvz_session_run(WebSession* session, const char* line, std::size_t size) {
    bool malformed = false;
    session->stop = false;
    const bool stoppable = kvz_can_stop();
    session->interpreter.set_stop(stoppable ? &session->stop : nullptr);
    std::optional<kvz::StopPollScope> poll;
    if (stoppable) {
        poll.emplace(look_at_should_stop, session);
    }
    const auto answer = session->interpreter.run(std::string_view(line, size), malformed);
    session->answer = answer.value_or(std::string());
    return (answer ? 1 : 0) | (malformed ? 2 : 0);
}

EMSCRIPTEN_KEEPALIVE const char* kvz_session_answer(WebSession* session) {
    return session->answer.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t kvz_session_answer_size(WebSession* session) {
    return session->answer.size();
}

} // extern "C"
