#pragma once
// Start-up and exit, and the three file commands of the menu "Файл". The library lives in
// "default.kvz" in the working directory: read at start, written at exit. A file dialog may
// move the working directory, so every command that opens one puts it back afterwards and
// bare file names keep resolving against the folder the program was started in.

#include <functional>
#include <optional>
#include <string>

namespace kvz {

struct Session;

inline constexpr const char* DefaultLibraryFile = "default.kvz";

// What a file dialog is asked to show.
struct FileRequest {
    bool save;               // a save dialog, else an open dialog
    const char* title;       // "Сохранить проекты", ...
    const char* filter;      // "проекты|*.kvz"
    const char* extension;   // added to a name typed without one
    std::string directory;   // the working directory
};

// The window shows a file dialog; the command line answers with the name it was given.
struct FileChooser {
    virtual std::optional<std::string> choose(const FileRequest& request) = 0;

protected:
    ~FileChooser() = default;
};

// Builds the catalogue, selects and draws the default ship, reads "default.kvz" into the
// library and its list (a missing file is no error) and shows the counter.
void FormCreate(Session& session);

// Writes the library to "default.kvz". A library file that could not be read whole at start is
// first kept as "default.kvz.bak". False (with a message) when the file could not be written.
bool FormClose(Session& session);

// "Сохранить проекты": nothing happens while the library is empty.
bool N4Click(Session& session, FileChooser& chooser);
// "Загрузить проекты": replaces the library with the chosen file's projects.
bool N5Click(Session& session, FileChooser& chooser);
// "Выгрузить текущий": the text report of the ship being edited.
bool N2Click(Session& session, FileChooser& chooser);

// The commands without their dialogs, for a path already chosen. Failures are reported
// through the session's message boxes, naming the file and the reason.
bool save_library(Session& session, const std::string& path);
bool open_library(Session& session, const std::string& path);
bool export_report(Session& session, const std::string& path);

// "Сохранить как PNG" of the comparison's chart: the window writes the picture to the chosen
// file through write (false: not written).
bool save_chart(Session& session, FileChooser& chooser,
                const std::function<bool(const std::string&)>& write);

} // namespace kvz
