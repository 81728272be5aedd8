#pragma once
// The answers of the commands a front end needs to show every region of the window without a
// rule of its own (cli/page_commands.h): the component tree, the selection column, the browser,
// the previews' marks, the undo menu, the library tab and the bars. Their keys, their order and
// their number forms are a contract other tools read: change none of them.

#include "flows/preview.h"
#include "flows/session.h"

#include <string>
#include <vector>

namespace kvz::cli {

// {"branches": [{"id", "caption", "kinds": [{"id", "caption", "greyed", "reason"}, ...]}, ...]}
std::string tree_answer(const Session& session);
// {"kinds": [ID, ...]}
std::string search_answer(const std::vector<int>& kinds);
// The selection column: the combo boxes' items and choices, the levels and their ranges, the hull
// picture and the question a change would ask.
std::string selection_answer(const Session& session);

// The component browser: the level entry, the level shown, the visible rows of the info panel,
// the buttons' enabled states, the component picture and the message the action showed.
std::string browser_answer(const BrowserState& browser, std::string_view message);
// {"picture": FILE}, "" when there is none.
std::string picture_answer(const char* picture);

// The menu "Правка"'s two items: {"undo": "Отменить: ...", "can_undo": true, "redo": "Повторить",
// "can_redo": false}.
std::string history_answer(const History& history);

// What the window shows of a preview: {"refusal": "", "marks": {"StaticText18": {"mark":
// "+15  /  -15", "tone": "worse"}, ...}}, a member for each value with a mark; tone is "better",
// "worse" or "neither".
std::string marks_answer(const PreviewMarks& marks);
// The library tab: the project list, the row selected, the name field, " + командир", the three
// summary lines and the counter.
std::string library_answer(const LibraryView& library);
// The cargo bar and the commander's two bars, with the texts beside them and their arrows' steps.
std::string sliders_answer(const SliderView& sliders);
// The four compartment lists in the window's order, each with its caption, its free places and
// its rows.
std::string compartments_answer(const Session& session);

// {"question": TEXT, "caption": CAPTION}: a question a line would ask before it acts.
std::string question_answer(std::string_view question, std::string_view caption);
// {"message": TEXT, "caption": CAPTION}: a message box; both empty for none.
std::string message_answer(std::string_view message, std::string_view caption);

// The fixed texts of the window's regions: {"selection": {"race_caption": "Расса :", ...},
// "tree": {...}, "info": {...}, "ship": {...}}.
std::string texts_answer();

} // namespace kvz::cli
