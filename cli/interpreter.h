#pragma once
// kvarzon-cli's commands: one line in, one line of JSON out, each command a flow of the window
// run on a session of its own. Questions are answered "OK"; the last message a flow showed
// becomes the answer's error text. Every command that changes the session is one undo step,
// under the window's rules: a command that changes nothing makes none.

#include "cli/autofit_commands.h"
#include "flows/dialogs.h"
#include "flows/session.h"
#include "model/model.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kvz::cli {

// Keeps the last message shown with its caption, and answers every question with OK, or while
// declining with Cancel, keeping the first question asked.
class ScriptDialogs final : public Dialogs {
public:
    void message(std::string_view text, std::string_view caption) override;
    bool confirm(std::string_view text, std::string_view caption,
                 DefaultButton default_button) override;

    std::string last_message;
    std::string last_caption;
    // The message box the line before showed, for "message".
    std::string previous_message;
    std::string previous_caption;
    bool declining = false;
    std::string question;
    std::string question_caption;
};

// Shown numbers and the report (written in Windows-1251) take the decimal separator as one
// character, so only one printable ASCII character is taken.
bool is_decimal_point(std::string_view text);

// The auto-fitter's worker threads that --jobs takes.
inline constexpr long MaxJobs = 256;
constexpr bool is_jobs_count(long jobs) {
    return jobs >= 1 && jobs <= MaxJobs;
}

// A search's time budget that --time-limit takes: seconds from 0 (no limit) up to a year.
constexpr bool is_time_limit(double seconds) {
    return seconds >= 0 && seconds <= 366.0 * 24 * 3600;
}

class Interpreter {
public:
    explicit Interpreter(char decimal_point = ',');

    // The answer to one line, or nothing for a blank line or a comment. A line that is not a
    // well-formed command answers an error and sets malformed.
    std::optional<std::string> run(std::string_view line, bool& malformed);

    Session& session() { return session_; }

    // Worker threads of the auto-fitter's searches; their answers do not depend on it.
    void set_jobs(int jobs) { search_.jobs = jobs; }
    // Each search's time budget in seconds; none when not above 0.
    void set_time_limit(double seconds) { search_.time_limit = seconds; }
    // A flag that stops the auto-fitter's searches early while it is set (none: only the time
    // limit does); the search answers what it had reached, not proven best.
    void set_stop(const std::atomic<bool>* stop) { search_.stop = stop; }
    // Hears the share done (0..1) of every auto-fitter search while it runs; a front end with
    // no threads of its own shows its progress through it.
    void set_progress(std::function<void(double)> progress) { progress_ = std::move(progress); }

private:
    // "ask LINE": runs the line with every question declined, and answers the first question it
    // asked in place of its own answer.
    std::string ask(std::string_view line, bool& malformed);

    std::unique_ptr<Model> model_;
    ScriptDialogs dialogs_;
    Session session_;
    SearchSettings search_;
    std::function<void(double)> progress_;
};

} // namespace kvz::cli
