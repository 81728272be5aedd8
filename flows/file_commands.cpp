#include "flows/file_commands.h"

#include "flows/history.h"
#include "flows/library_tab.h"
#include "flows/redraw.h"
#include "flows/session.h"
#include "model/library_file.h"
#include "model/report.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace kvz {

namespace {

// Puts the working directory back when a dialog has moved it.
class WorkingDirectoryGuard {
public:
    WorkingDirectoryGuard() : saved_(std::filesystem::current_path(error_)) {}
    ~WorkingDirectoryGuard() {
        if (!error_) {
            std::error_code ignored;
            std::filesystem::current_path(saved_, ignored);
        }
    }
    WorkingDirectoryGuard(const WorkingDirectoryGuard&) = delete;
    WorkingDirectoryGuard& operator=(const WorkingDirectoryGuard&) = delete;

    std::string directory() const { return saved_.string(); }

private:
    std::error_code error_;
    std::filesystem::path saved_;
};

// The project list as the library file's reader fills it: it empties the list (and resets the
// summary) only once the file has opened.
class ProjectList final : public LibraryList {
public:
    explicit ProjectList(Session& session) : session_(session) {}
    int append(std::string_view utf8_name) override {
        std::vector<std::string>& rows = session_.library.list.rows;
        rows.emplace_back(utf8_name);
        return static_cast<int>(rows.size()) - 1;
    }
    void clear() override {
        reset_summary(session_);
        session_.library.list.rows.clear();
        session_.library.list.selected = -1;
    }

private:
    Session& session_;
};

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

void report_write_failure(Session& session, const std::string& path, FileStatus status) {
    switch (status) {
    case FileStatus::Ok:
        return;
    case FileStatus::CannotOpen:
        session.dialogs.message("Не удалось создать файл " + quoted(path) + ".", CaptionFailed);
        return;
    case FileStatus::CannotWrite:
        session.dialogs.message("Не удалось записать файл " + quoted(path) + ".", CaptionFailed);
        return;
    case FileStatus::DiskFull:
        session.dialogs.message("Не удалось записать файл " + quoted(path) +
                                    ": на диске нет места.",
                                CaptionFailed);
        return;
    }
}

ReadResult read_into_list(Session& session, const std::string& path, bool replace) {
    ProjectList list(session);
    const ReadResult result = read_library_file(session.model, path.c_str(), replace, list);
    if (result.status == FileStatus::Ok) {
        session.library.list.selected = -1;
    }
    return result;
}

} // namespace

void FormCreate(Session& session) {
    start_session(session);
    const ReadResult result = read_into_list(session, DefaultLibraryFile, false);
    session.backup_library_at_exit = result.needs_backup();
    show_project_counter(session);
    // The library read at start is where undo stops.
    reset_history(session);
}

bool FormClose(Session& session) {
    if (session.backup_library_at_exit) {
        const std::string backup = std::string(DefaultLibraryFile) + ".bak";
        const FileStatus status = keep_backup(DefaultLibraryFile);
        if (status != FileStatus::Ok) {
            report_write_failure(session, backup, status);
            return false;
        }
    }
    return save_library(session, DefaultLibraryFile);
}

bool save_library(Session& session, const std::string& path) {
    const FileStatus status = write_library_file(session.model, path.c_str());
    report_write_failure(session, path, status);
    return status == FileStatus::Ok;
}

bool open_library(Session& session, const std::string& path) {
    const ReadResult result = read_into_list(session, path, true);
    show_project_counter(session);
    if (result.status != FileStatus::Ok) {
        session.dialogs.message(result.missing
                                    ? "Файл " + quoted(path) + " не найден."
                                    : "Не удалось открыть файл " + quoted(path) + ".",
                                CaptionFailed);
        return false;
    }
    if (!result.read_whole()) {
        std::string text = "Файл " + quoted(path) + " прочитан не полностью";
        if (result.read_error) {
            text += ": ошибка чтения";
        } else if (result.records_skipped > 0) {
            text += ": пропущено проектов: " + std::to_string(result.records_skipped);
        } else if (result.fragment_ignored) {
            text += ": в конце файла неполная запись";
        } else if (result.names_cut > 0) {
            text += ": обрезано названий: " + std::to_string(result.names_cut);
        }
        session.dialogs.message(text + ".", CaptionAttention);
    }
    return true;
}

bool export_report(Session& session, const std::string& path) {
    const FileStatus status = write_report(session.model, path.c_str(), session.decimal_point);
    report_write_failure(session, path, status);
    return status == FileStatus::Ok;
}

bool N4Click(Session& session, FileChooser& chooser) {
    if (session.library.list.rows.empty()) {
        return false;
    }
    WorkingDirectoryGuard guard;
    const auto path =
        chooser.choose({true, "Сохранить проекты", "проекты|*.kvz", "kvz", guard.directory()});
    return path && save_library(session, *path);
}

bool N5Click(Session& session, FileChooser& chooser) {
    WorkingDirectoryGuard guard;
    const auto path =
        chooser.choose({false, "Загрузить проекты", "проекты|*.kvz", "kvz", guard.directory()});
    if (!path) {
        show_project_counter(session);
        return false;
    }
    return open_library(session, *path);
}

bool N2Click(Session& session, FileChooser& chooser) {
    WorkingDirectoryGuard guard;
    const auto path =
        chooser.choose({true, "Выгрузить проект", "текстовый|*.txt", "txt", guard.directory()});
    return path && export_report(session, *path);
}

bool save_chart(Session& session, FileChooser& chooser,
                const std::function<bool(const std::string&)>& write) {
    WorkingDirectoryGuard guard;
    const auto path =
        chooser.choose({true, "Сохранить график", "рисунок PNG|*.png", "png", guard.directory()});
    if (!path) {
        return false;
    }
    if (!write(*path)) {
        report_write_failure(session, *path, FileStatus::CannotWrite);
        return false;
    }
    return true;
}

} // namespace kvz
