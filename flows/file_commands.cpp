/*
 * Carries the library from start to exit: FormCreate takes the lock, reads the default file and
 * may take over a recovery copy, and FormClose writes the projects back. In between,
 * library_changed refreshes the recovery copy, while the menu commands ask for a path and pass it
 * to save_library, open_library or export_report. Start and exit share the session's
 * default_library, which holds the lock, the stamp of the file as last read or written, and the
 * flags that steer the exit. FormCreate has to run first, because FormClose compares the file with
 * that stamp.
 */
#include "flows/file_commands.h"

#include "flows/history.h"
#include "flows/library_tab.h"
#include "flows/redraw.h"
#include "flows/session.h"
#include "model/library_file.h"
#include "model/report.h"

#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace kvz {

namespace {

// Puts the working directory back when a dialog has moved it.
class WorkingDirectoryGuard {
public:
    // On failure error_ stays set and saved_ is empty, so directory() returns an empty string and
    // the destructor leaves the working directory alone.
    WorkingDirectoryGuard() : saved_(std::filesystem::current_path(error_)) {}
    ~WorkingDirectoryGuard() {
        if (!error_) {
            // The error-code form keeps a failure from throwing out of a destructor, which would
            // end the program.
            std::error_code ignored;
            std::filesystem::current_path(saved_, ignored);
        }
    }
    WorkingDirectoryGuard(const WorkingDirectoryGuard&) = delete;
    WorkingDirectoryGuard& operator=(const WorkingDirectoryGuard&) = delete;

    std::string directory() const { return saved_.string(); }

private:
    // Must stay declared before saved_: members are initialised in declaration order, and
    // current_path writes to error_ while saved_ is being built.
    std::error_code error_;
    std::filesystem::path saved_;
};

// The project list as the library file's reader fills it: it empties the list (and resets the
// summary) only once the whole file was read.
class ProjectList final : public LibraryList {
public:
    explicit ProjectList(Session& session) : session_(session) {}
    int append(std::string_view utf8_name) override {
        std::vector<std::string>& rows = session_.library.list.rows;
        rows.emplace_back(utf8_name);
        // The new row's zero-based index: the first project put into an empty list gets 0.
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

// Why a file could not be read, without the final stop.
std::string read_failure(const std::string& path, FileStatus status, bool missing) {
    // missing is looked at before status, so an absent file gets its own text whatever status came
    // with it.
    if (missing) {
        return "Файл " + quoted(path) + " не найден";
    }
    switch (status) {
    case FileStatus::NoPermission:
        return "Не удалось открыть файл " + quoted(path) + ": нет прав на чтение";
    case FileStatus::NotRegular:
        return "Не удалось открыть файл " + quoted(path) + ": это не обычный файл";
    case FileStatus::CannotRead:
        return "Файл " + quoted(path) + " не прочитан: ошибка чтения";
    default:
        return "Не удалось открыть файл " + quoted(path);
    }
}

// Turns a status into one message box. Ok returns silently, so callers can pass a result on
// without testing it first. The switch has no default: a status added to FileStatus needs its own
// case, or the box would open with an empty text.
void report_write_failure(Session& session, const std::string& path, FileStatus status) {
    const std::string file = quoted(path);
    std::string text;
    switch (status) {
    case FileStatus::Ok:
        return;
    case FileStatus::CannotOpen:
    case FileStatus::CannotRead:
        text = "Не удалось создать файл " + file + ".";
        break;
    case FileStatus::NoFolder:
        text = "Не удалось создать файл " + file + ": нет такой папки.";
        break;
    case FileStatus::NoPermission:
        text = "Не удалось записать файл " + file + ": нет прав на запись.";
        break;
    case FileStatus::NotRegular:
        text = "Не удалось записать файл " + file + ": это не обычный файл.";
        break;
    case FileStatus::CannotWrite:
        text = "Не удалось записать файл " + file + ".";
        break;
    case FileStatus::DiskFull:
        text = "Не удалось записать файл " + file + ": на диске нет места.";
        break;
    }
    session.dialogs.message(text, CaptionFailed);
}

// Fills the model's library and the visible list in one pass of the reader. FormCreate passes
// false for replace; opening a file and restoring the recovery copy pass true.
ReadResult read_into_list(Session& session, const std::string& path, bool replace) {
    ProjectList list(session);
    const ReadResult result = read_library_file(session.model, path.c_str(), replace, list);
    if (result.status == FileStatus::Ok) {
        session.library.list.selected = -1;
    }
    return result;
}

// Compares device and inode, which ::stat reports for a link's target, so two names of one file
// match. If either file does not exist the answer is false, even for equal names;
// refuse_held_library covers that case by comparing resolved paths.
bool same_file(const char* a, const char* b) {
    struct stat first;
    struct stat second;
    return ::stat(a, &first) == 0 && ::stat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// A read-only window never writes over the library another window owns: that window writes its
// own projects there at exit, so whatever this one wrote would be lost, or, after a crash of the
// owner, would hide the owner's recovery copy. Any name of that file counts, including a link or
// a path through another folder, and so does a file not yet written.
bool refuse_held_library(Session& session, const std::string& path) {
    const DefaultLibrary& file = session.default_library;
    if (!file.read_only) {
        return false;
    }
    const std::filesystem::path library = std::filesystem::path(file.folder) / DefaultLibraryFile;
    std::error_code error;
    // weakly_canonical resolves the part of a path that exists and normalises the rest, so a file
    // not yet created can be compared too. With /a as both the working directory and the library's
    // folder, "../a/default.kvz" becomes /a/default.kvz and equals held.
    const std::filesystem::path target =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    std::error_code library_error;
    const std::filesystem::path held = std::filesystem::weakly_canonical(library, library_error);
    if (!same_file(path.c_str(), library.c_str()) && (error || library_error || target != held)) {
        return false;
    }
    session.dialogs.message("Файл " + quoted(path) +
                                " не записан: в нём проекты, открытые в другом окне Кварзона, "
                                "а это окно открыло их только для чтения.\n"
                                "Выберите другое имя файла.",
                            CaptionFailed);
    return true;
}

// A window that did not close (a crash, a kill, a power cut) left its library in the recovery
// copy: offer it back, keeping "default.kvz" as a backup when it is taken.
void offer_recovery(Session& session) {
    DefaultLibrary& file = session.default_library;
    // Example: a copy stamped 200 beside a library stamped 300 is passed over; 300 beside 300 is
    // offered, and so is a copy with no library beside it.
    const FileStamp recovery = stamp_file(RecoveryLibraryFile);
    // Equal times count as newer: the file system may keep them coarser than the two writes.
    if (!recovery.exists || (file.stamp.exists && recovery.modified_ns < file.stamp.modified_ns)) {
        return;
    }
    const std::string kept = std::string(RecoveryLibraryFile) + ".bak";
    if (session.dialogs.confirm("Найдена копия проектов " + quoted(RecoveryLibraryFile) +
                                    ", записанная позже файла " + quoted(DefaultLibraryFile) +
                                    ": в прошлый раз программа завершилась, не записав проекты.\n"
                                    "Восстановить проекты из копии? Файл " +
                                    quoted(DefaultLibraryFile) + " будет сохранён как " +
                                    quoted(std::string(DefaultLibraryFile) + ".bak") +
                                    ".\nОтмена оставит копию в файле " + quoted(kept) + ".",
                                CaptionAttention, DefaultButton::Ok)) {
        const ReadResult result = read_into_list(session, RecoveryLibraryFile, true);
        if (result.status == FileStatus::Ok) {
            // An earlier reason for a backup is kept, and a new one is added when there is a
            // default file for the exit write to replace. The recovery file is not renamed on this
            // path, so the restored projects stay on disk under that name.
            file.backup_at_exit = file.backup_at_exit || file.stamp.exists;
            file.changed = true;
            return;
        }
        // A failed read goes on to the rename below, just like a declined offer, which is why this
        // text already names the .bak file.
        session.dialogs.message(read_failure(RecoveryLibraryFile, result.status, result.missing) +
                                    ". Копия оставлена в файле " + quoted(kept) + ".",
                                CaptionFailed);
    }
    // Set aside, so that the next change to the library does not overwrite it.
    ::rename(RecoveryLibraryFile, kept.c_str());
}

} // namespace

// The order matters: the lock decides read_only before anything is offered or written, the stamp
// must exist before offer_recovery compares against it, and keep_recovery goes on after the offer,
// so the copy found at start is not overwritten before the user has answered.
bool FormCreate(Session& session) {
    start_session(session);
    DefaultLibrary& file = session.default_library;
    std::error_code error;
    file.folder = std::filesystem::current_path(error).string();
    if (file.lock.take(LibraryLockFile) == FileLock::Result::Busy) {
        if (!session.dialogs.confirm(
                "Проекты этой папки (файл " + quoted(DefaultLibraryFile) +
                    ") уже открыты в другом окне Кварзона.\n"
                    "OK: продолжить только для чтения, при закрытии проекты не будут записаны "
                    "в файл.\nОтмена: закрыть программу.",
                CaptionAttention, DefaultButton::Ok)) {
            return false;
        }
        file.read_only = true;
    }
    const ReadResult result = read_into_list(session, DefaultLibraryFile, false);
    file.stamp = stamp_file(DefaultLibraryFile);
    file.backup_at_exit = result.needs_backup();
    if (!file.read_only) {
        offer_recovery(session);
        file.keep_recovery = true;
    }
    show_project_counter(session);
    // The library read at start (or restored) is where undo stops.
    reset_history(session);
    return true;
}

bool FormClose(Session& session) {
    DefaultLibrary& file = session.default_library;
    if (file.read_only) {
        // Nothing is written here, so the answer tells the caller whether closing would drop
        // changes made in this window.
        return !file.changed;
    }
    const FileStamp now = stamp_file(DefaultLibraryFile);
    // A file that has been deleted meanwhile leads to the question too. Its default button is
    // Cancel, so confirming without reading does not replace another program's work.
    const bool changed_elsewhere = now != file.stamp;
    // Something that is no regular file now stands there: the write below says so.
    if (changed_elsewhere && (now.regular || !now.exists) &&
        !session.dialogs.confirm("Файл " + quoted(DefaultLibraryFile) +
                                     " изменён другой программой после того, как был "
                                     "прочитан.\nЗаменить его проектами этого окна? Прежний "
                                     "файл будет сохранён как " +
                                     quoted(std::string(DefaultLibraryFile) + ".bak") + ".",
                                 CaptionAttention, DefaultButton::Cancel)) {
        return false;
    }
    // The backup comes before the write, because save_library replaces the old content. If no file
    // is there now, there is nothing to keep.
    if ((file.backup_at_exit || changed_elsewhere) && now.exists) {
        bool from_failed = false;
        const FileStatus status = keep_backup(DefaultLibraryFile, from_failed);
        // Stopping here leaves the old file in place instead of replacing it without a backup.
        // from_failed tells which side went wrong: reading the default file or writing the .bak.
        if (status != FileStatus::Ok) {
            if (from_failed) {
                session.dialogs.message(read_failure(DefaultLibraryFile, status, false) + ".",
                                        CaptionFailed);
            } else {
                report_write_failure(session, std::string(DefaultLibraryFile) + ".bak", status);
            }
            return false;
        }
    }
    // The recovery copy is removed after this succeeds, so a failed exit write still leaves it on
    // disk. save_library also renews the stamp; with backup_at_exit cleared below, a second
    // FormClose neither asks nor makes another backup unless the file has changed again.
    if (!save_library(session, DefaultLibraryFile)) {
        return false;
    }
    ::unlink(RecoveryLibraryFile);
    file.backup_at_exit = false;
    return true;
}

// changed is set in a read-only window as well, where FormClose bases its answer on it. The
// recovery copy is left to the window with keep_recovery, which FormCreate does not set for a
// read-only one.
void library_changed(Session& session) {
    DefaultLibrary& file = session.default_library;
    file.changed = true;
    if (file.keep_recovery) {
        // A safety net only: a failure here is not worth a message after every click.
        write_library_file(session.model, RecoveryLibraryFile);
    }
}

bool save_library(Session& session, const std::string& path) {
    if (refuse_held_library(session, path)) {
        return false;
    }
    const FileStatus status = write_library_file(session.model, path.c_str());
    report_write_failure(session, path, status);
    // The test follows the write because same_file needs the file to exist. The new stamp keeps
    // FormClose from taking this window's own write for another program's.
    if (status == FileStatus::Ok && same_file(path.c_str(), DefaultLibraryFile)) {
        session.default_library.stamp = stamp_file(DefaultLibraryFile);
    }
    return status == FileStatus::Ok;
}

bool open_library(Session& session, const std::string& path) {
    const ReadResult result = read_into_list(session, path, true);
    show_project_counter(session);
    if (result.status != FileStatus::Ok) {
        session.dialogs.message(
            read_failure(path, result.status, result.missing) +
                (result.status == FileStatus::CannotRead ? ". Проекты не изменены." : "."),
            CaptionFailed);
        return false;
    }
    // Comes ahead of the warning below, since a file read in part has replaced the library too.
    library_changed(session);
    if (!result.read_whole()) {
        std::string text = "Файл " + quoted(path) + " прочитан не полностью";
        // One reason is given, the first that applies: with 2 records skipped and 3 names cut, the
        // text mentions the 2 skipped projects and not the names.
        if (result.records_skipped > 0) {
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
    if (refuse_held_library(session, path)) {
        return false;
    }
    const FileStatus status = write_report(session.model, path.c_str(), session.decimal_point);
    report_write_failure(session, path, status);
    return status == FileStatus::Ok;
}

bool N4Click(Session& session, FileChooser& chooser) {
    // Tested before the dialog opens, so the user is not asked for a name when there is nothing to
    // save.
    if (session.library.list.rows.empty()) {
        return false;
    }
    // Built before choose runs, because its constructor records the folder to return to; the same
    // folder goes into the request.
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
    // The check has to come before write is called, since that call puts the picture into the
    // file.
    if (!path || refuse_held_library(session, *path)) {
        return false;
    }
    if (!write(*path)) {
        report_write_failure(session, *path, FileStatus::CannotWrite);
        return false;
    }
    return true;
}

} // namespace kvz
