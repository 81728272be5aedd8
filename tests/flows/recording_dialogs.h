#pragma once

// A Dialogs that records every box a flow opens, in order, and answers the questions from a
// queue the test fills. A question nobody queued an answer for fails the test and is answered
// Cancel, so an unexpected question can never pass unnoticed or change the ship.

#include "flows/dialogs.h"

#include <deque>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kvz {

struct ShownBox {
    bool question = false; // OK and Cancel, rather than OK alone
    std::string text;
    std::string caption;
    bool ok_default = false; // a question whose OK Enter presses

    friend bool operator==(const ShownBox&, const ShownBox&) = default;
    friend void PrintTo(const ShownBox& box, std::ostream* os) {
        *os << (box.question ? (box.ok_default ? "question (OK default) " : "question ")
                             : "message ")
            << '"' << box.text << "\" captioned \"" << box.caption << '"';
    }
};

inline ShownBox Message(std::string_view text, std::string_view caption) {
    return {false, std::string(text), std::string(caption)};
}

inline ShownBox Question(std::string_view text, std::string_view caption, bool ok_default = false) {
    return {true, std::string(text), std::string(caption), ok_default};
}

class RecordingDialogs final : public Dialogs {
public:
    void message(std::string_view text, std::string_view caption) override {
        shown.push_back(Message(text, caption));
    }

    bool confirm(std::string_view text, std::string_view caption,
                 DefaultButton default_button) override {
        shown.push_back(Question(text, caption, default_button == DefaultButton::Ok));
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<ShownBox> shown;
    std::deque<bool> answers; // true answers OK
};

} // namespace kvz
