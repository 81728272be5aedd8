#pragma once
// Passing a design on as a short text code (see model/design_code.h for the code itself).
// Copying writes the code of the current design or of a library project. Pasting never trusts
// the code: it selects the hull and fits each component in order exactly as the add button
// does, on a copy of the ship, and only when every part went in does the copy replace the
// current design. A refusal names the first part that failed and changes nothing.

#include <string>
#include <string_view>

namespace kvz {

struct Session;

// The code of the current design: selection, fitted components and the speed and economy
// settings, no name. False, with the message shown, when the design holds a value no code can
// carry (only a project from a hand-made library file can).
bool copy_design_code(Session& session, std::string& code);

// The code of the library project at row, with its name. Its settings are the stored ones when
// it was saved with the commander, else the current ones, as loading it would give. False, with
// the message shown, for a missing or damaged project.
bool copy_project_code(Session& session, int row, std::string& code);

struct PasteOutcome {
    bool pasted = false;
    std::string name; // the name the code carries, UTF-8; empty when none
};

// Replaces the current design by the one of the first code in text: hull, components in their
// lists, the code's settings, the cargo kept as far as it fits; the name goes into the library
// tab's name field. Asks first when the current design has fitted components. One action from
// the user's point of view: nothing in between is shown.
PasteOutcome paste_design_code(Session& session, std::string_view text);

} // namespace kvz
