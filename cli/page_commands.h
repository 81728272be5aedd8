#pragma once
// The commands a front end needs, beside the ship's own, to show every region of the window
// without a rule of its own: the component tree with its greyed kinds and its search, the
// selection column and its handlers, the component browser, the previews' change marks, the
// undo menu's items, the library tab and the bars. Each answers what the window's region would
// show after the same action; the texts come from the flows the window draws.

#include "cli/command.h"

#include <span>

namespace kvz::cli {

std::span<const Command> page_commands();

} // namespace kvz::cli
