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

} // namespace kvz::cli
