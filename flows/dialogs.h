#pragma once

// The modal boxes a flow may open. The window answers with message boxes owned by the main
// window, without an icon; the command line prints and reads; tests record. A flow names the
// text and the caption and never picks the look.

#include <string_view>

namespace kvz {

inline constexpr std::string_view CaptionError = "Ошибка!";
inline constexpr std::string_view CaptionFailed = "Ошибка.";
inline constexpr std::string_view CaptionAttention = "Внимание!";
inline constexpr std::string_view CaptionCannotAdd = "Добавить невозможно.";

// The button Enter presses in a question. A question whose OK discards something defaults to
// Cancel, so that no key pressed by habit loses work.
enum class DefaultButton { Ok, Cancel };

struct Dialogs {
    // A box with a single OK button.
    virtual void message(std::string_view text, std::string_view caption) = 0;
    // A box with OK and Cancel; true only for OK (closing the box counts as Cancel).
    virtual bool confirm(std::string_view text, std::string_view caption,
                         DefaultButton default_button = DefaultButton::Cancel) = 0;

protected:
    ~Dialogs() = default;
};

} // namespace kvz
