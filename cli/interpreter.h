#pragma once
// kvarzon-cli's commands: one line in, one line of JSON out, each command a flow of the window
// run on a session of its own. Questions are answered "OK"; the last message a flow showed
// becomes the answer's error text. Every command that changes the session is one undo step,
// under the window's rules: a command that changes nothing makes none.

#include "cli/autofit_commands.h"
#include "flows/dialogs.h"
#include "flows/session.h"
#include "model/model.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kvz::cli {

// Keeps the last message shown, and answers every question with OK.
class ScriptDialogs final : public Dialogs {
public:
    void message(std::string_view text, std::string_view caption) override;
    bool confirm(std::string_view text, std::string_view caption,
                 DefaultButton default_button) override;

    std::string last_message;
};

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

private:
    std::unique_ptr<Model> model_;
    ScriptDialogs dialogs_;
    Session session_;
    SearchSettings search_;
};

} // namespace kvz::cli
