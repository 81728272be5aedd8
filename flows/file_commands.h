#pragma once
// Start-up and exit, and the three file commands of the menu "Файл". The library lives in
// "default.kvz" in the working directory: read at start, written at exit. A file dialog may
// move the working directory, so every command that opens one puts it back afterwards and
// bare file names keep resolving against the folder the program was started in.
//
// Around "default.kvz" the window keeps three more files in the same folder:
// - "default.kvz.lock", locked while a window owns the folder's library; a second window is
//   told and either continues read-only (its exit writes nothing, and no command of it writes
//   over "default.kvz") or quits. The lock dies with its process, so a crash never leaves the
//   folder locked.
// - "default.kvz.recovery", the library as it stands, rewritten after every change and removed
//   by a successful exit write; one found at start (newer than "default.kvz") is offered back.
// - "default.kvz.bak", the previous "default.kvz" whenever the exit write replaces a file that
//   was not read whole, that another program changed, or that a recovery copy took over from.

#include <functional>
#include <optional>
#include <string>

namespace kvz {

struct Session;

inline constexpr const char* DefaultLibraryFile = "default.kvz";
inline constexpr const char* RecoveryLibraryFile = "default.kvz.recovery";
inline constexpr const char* LibraryLockFile = "default.kvz.lock";

// What a file dialog is asked to show.
struct FileRequest {
    bool save;             // a save dialog, else an open dialog
    const char* title;     // "Сохранить проекты", ...
    const char* filter;    // "проекты|*.kvz"
    const char* extension; // added to a name typed without one
    std::string directory; // the working directory
};

// The window shows a file dialog; the command line answers with the name it was given.
struct FileChooser {
    virtual std::optional<std::string> choose(const FileRequest& request) = 0;

protected:
    ~FileChooser() = default;
};

// Builds the catalogue, selects and draws the default ship, takes the folder's lock, reads
// "default.kvz" into the library and its list (a missing file is no error), offers a recovery
// copy left by a window that did not close, and shows the counter. False when the folder's
// library is open in another window and the user chose to quit.
bool FormCreate(Session& session);

// Writes the library to "default.kvz", asking first when another program changed the file
// since it was read. The file is kept as "default.kvz.bak" first when it was not read whole,
// was changed elsewhere or gave way to a recovery copy. False (after a message or a declined
// question) when nothing was written; a read-only window writes nothing and answers whether
// the library is unchanged.
bool FormClose(Session& session);

// Every flow that changes the library calls this: the window's recovery copy follows.
void library_changed(Session& session);

// "Сохранить проекты": nothing happens while the library is empty.
bool N4Click(Session& session, FileChooser& chooser);
// "Загрузить проекты": replaces the library with the chosen file's projects.
bool N5Click(Session& session, FileChooser& chooser);
// "Выгрузить текущий": the text report of the ship being edited.
bool N2Click(Session& session, FileChooser& chooser);

// The commands without their dialogs, for a path already chosen. Failures are reported
// through the session's message boxes, naming the file and the reason; a read-only window is
// refused the folder's "default.kvz" under any name.
bool save_library(Session& session, const std::string& path);
bool open_library(Session& session, const std::string& path);
bool export_report(Session& session, const std::string& path);

// "Сохранить как PNG" of the comparison's chart: the window writes the picture to the chosen
// file through write (false: not written).
bool save_chart(Session& session, FileChooser& chooser,
                const std::function<bool(const std::string&)>& write);

} // namespace kvz
