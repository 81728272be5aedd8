/*
 * Replaces files whole, reads and fingerprints regular files, and holds a lock file. A save or
 * copy goes through Replacement: open() checks the target and creates a temporary file in the same
 * folder, write() fills it, and close() flushes it and puts it under the target's name, or
 * discards it if any step failed. Until that last step the target keeps its old content. The
 * temporary file has no name where the system allows that, and otherwise a name built from a hash
 * of the target's, by which a later save finds and removes leftovers.
 */
#include "model/file_system.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kvz {
namespace {

constexpr int TemporaryTailChars = 6; // what mkostemp puts in place of "XXXXXX"

FileStatus status_of_write_errno(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return FileStatus::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileStatus::NoPermission;
    default:
        return FileStatus::CannotWrite;
    }
}

// Used for opening targets and for sources that exist but cannot be opened. ENXIO counts as not
// regular because opening a socket, for one, reports it.
FileStatus status_of_open_errno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileStatus::NoFolder;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileStatus::NoPermission;
    case ENOSPC:
    case EDQUOT:
        return FileStatus::DiskFull;
    case EISDIR:
    case ENXIO:
        return FileStatus::NotRegular;
    default:
        return FileStatus::CannotOpen;
    }
}

mode_t default_mode() {
    // The mask can only be read by setting a new one, so the old one is put back at once.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Whether the user may replace the file. Root may write anything, but a file nobody may write was
// made read-only on purpose, so it is refused to root as well.
bool may_write(const char* path, const struct stat& info) {
    // Replacing a file needs write permission on its folder only, so without this check a
    // read-only target would be overwritten. AT_EACCESS tests the effective user, the one the
    // later calls run as.
    if (::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0) {
        return false;
    }
    return ::geteuid() != 0 || (info.st_mode & 0222) != 0;
}

// Takes the hash so far and returns it continued, so a file hashed block by block gives the same
// value as in one piece. The multiplication wraps modulo 2^64.
std::uint64_t fnv1a(std::uint64_t hash, const unsigned char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 0x100000001B3u;
    }
    return hash;
}

constexpr std::uint64_t FnvBasis = 0xCBF29CE484222325u;

// An unnamed file is linked in through its /proc entry, which needs no privilege.
bool unnamed_files_usable() {
    // Fails when /proc is not mounted, for example; open() then uses a named temporary file from
    // the start.
    return ::access("/proc/self/fd", X_OK) == 0;
}

// Removes what killed saves of the same target left in folder.
void remove_leftovers(const char* folder, const TemporaryPrefix& prefix) {
    DIR* dir = ::opendir(folder);
    if (dir == nullptr) {
        return;
    }
    const std::size_t length = std::strlen(prefix.text);
    while (const dirent* entry = ::readdir(dir)) {
        // The length must match as well as the prefix, so only names with exactly six characters
        // after it are deleted.
        if (std::strncmp(entry->d_name, prefix.text, length) == 0 &&
            std::strlen(entry->d_name) == length + TemporaryTailChars) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

// Six characters for a temporary name that no other save is using at this moment.
void unique_tail(char* out) {
    static unsigned counter = 0;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The counter sets apart calls of one process that read the same clock value, and the process
    // id sets apart processes. A clash is still possible; link_in() then tries another name.
    unsigned long long seed = static_cast<unsigned long long>(now.tv_nsec) ^
                              (static_cast<unsigned long long>(::getpid()) << 20) ^ ++counter;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int i = 0; i < TemporaryTailChars; ++i) {
        out[i] = letters[seed % 36];
        seed = seed / 36 + 0x9E3779B97F4A7C15u * (i + 1);
    }
    out[TemporaryTailChars] = '\0';
}

// One regular file being replaced by a temporary file in its folder.
class Replacement {
public:
    Replacement() = default;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    // Abandons a replacement that was opened but never closed. After close() fd_ is -1 and nothing
    // happens here.
    ~Replacement() {
        if (fd_ >= 0) {
            close(FileStatus::CannotWrite);
        }
    }

    // On any result but Ok there is no descriptor, so write() and close() may follow only an Ok.
    FileStatus open(const char* path) {
        // Follow a symbolic link so that the link stays and its target is replaced.
        struct stat link_info;
        bool link = ::lstat(path, &link_info) == 0 && S_ISLNK(link_info.st_mode);
        // A link whose target does not exist makes realpath fail; the path is then used as given.
        if (!(link && ::realpath(path, target_) != nullptr) &&
            std::snprintf(target_, sizeof target_, "%s", path) >=
                static_cast<int>(sizeof target_)) {
            return FileStatus::CannotOpen;
        }

        struct stat info;
        if (::stat(target_, &info) == 0) {
            if (!S_ISREG(info.st_mode)) {
                return FileStatus::NotRegular;
            }
            if (!may_write(target_, info)) {
                return FileStatus::NoPermission;
            }
            exists_ = true;
        } else if (errno != ENOENT) {
            return status_of_open_errno(errno);
        }
        // A replaced file keeps its permission bits, although the new content lives in a new file.
        const mode_t mode = exists_ ? (info.st_mode & 07777) : default_mode();

        const char* slash = std::strrchr(target_, '/');
        const char* name = slash == nullptr ? target_ : slash + 1;
        // A path that ends in a slash names no file.
        if (*name == '\0') {
            return FileStatus::CannotOpen;
        }
        if (slash == nullptr) {
            std::snprintf(folder_, sizeof folder_, ".");
        } else {
            // The temporary file must share the target's folder, since neither linkat nor rename
            // works across file systems. "/a/b" gives "/a"; for "/b" the one slash is kept, as an
            // empty folder name would not open.
            std::snprintf(folder_, sizeof folder_, "%.*s",
                          slash == target_ ? 1 : static_cast<int>(slash - target_), target_);
        }
        prefix_ = temporary_prefix(name);
        remove_leftovers(folder_, prefix_);

        if (unnamed_files_usable()) {
            // An unnamed file disappears with its descriptor, so a killed save leaves nothing
            // behind. The mode passed here is cut by the umask, hence the fchmod after it.
            fd_ = ::open(folder_, O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
            if (fd_ >= 0) {
                ::fchmod(fd_, mode);
                return FileStatus::Ok;
            }
            // These errors mean that the kernel or file system has no O_TMPFILE, so the named file
            // below is tried. Others, such as a full disk, would hit that as well and are
            // reported.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                return status_of_open_errno(errno);
            }
        }
        if (std::snprintf(temp_, sizeof temp_, "%s/%sXXXXXX", folder_, prefix_.text) >=
            static_cast<int>(sizeof temp_)) {
            temp_[0] = '\0';
            return FileStatus::CannotOpen;
        }
        // mkostemp creates the file for its owner only; the fchmod below gives it the intended
        // mode.
        fd_ = ::mkostemp(temp_, O_CLOEXEC);
        if (fd_ < 0) {
            // An empty temp_ tells close() that there is no named file to rename or delete.
            temp_[0] = '\0';
            return status_of_open_errno(errno);
        }
        ::fchmod(fd_, mode);
        return FileStatus::Ok;
    }

    FileStatus write(const void* data, std::size_t size) {
        const char* p = static_cast<const char*>(data);
        while (size > 0) {
            // write may take only part of the data, so the loop goes on from where it stopped.
            ssize_t n = ::write(fd_, p, size);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return status_of_write_errno(errno);
            }
            p += n;
            size -= static_cast<std::size_t>(n);
        }
        return FileStatus::Ok;
    }

    // Finishes the replacement when status is Ok, abandons it otherwise.
    FileStatus close(FileStatus status) {
        if (status == FileStatus::Ok && ::fsync(fd_) != 0) {
            status = status_of_write_errno(errno);
        }
        if (status == FileStatus::Ok && temp_[0] == '\0') {
            status = link_in();
        }
        if (::close(fd_) != 0 && status == FileStatus::Ok) {
            status = status_of_write_errno(errno);
        }
        fd_ = -1;
        // rename swaps the name in one step: another program opening the target gets either the
        // old file or the new one. temp_ is empty here if link_in() has already given the file the
        // target's own name.
        if (status == FileStatus::Ok && temp_[0] != '\0' && ::rename(temp_, target_) != 0) {
            status = status_of_write_errno(errno);
        }
        if (status != FileStatus::Ok && temp_[0] != '\0') {
            ::unlink(temp_);
        }
        if (status == FileStatus::Ok) {
            // The new name reaches the disk with the folder.
            int folder = ::open(folder_, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folder >= 0) {
                ::fsync(folder);
                ::close(folder);
            }
        }
        return status;
    }

private:
    // Gives the complete unnamed file a name: the target's own when there is none yet, else a
    // temporary one that close() renames over the target.
    FileStatus link_in() {
        char self[64];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd_);
        if (!exists_) {
            // linkat never overwrites. EEXIST means that the target has appeared since open()
            // looked, so the file takes the temporary name and the rename instead.
            // AT_SYMLINK_FOLLOW is needed because the /proc entry is itself a symbolic link.
            if (::linkat(AT_FDCWD, self, AT_FDCWD, target_, AT_SYMLINK_FOLLOW) == 0) {
                return FileStatus::Ok;
            }
            if (errno != EEXIST) {
                return status_of_write_errno(errno);
            }
        }
        for (int attempt = 0; attempt < 16; ++attempt) {
            char tail[TemporaryTailChars + 1];
            unique_tail(tail);
            if (std::snprintf(temp_, sizeof temp_, "%s/%s%s", folder_, prefix_.text, tail) >=
                static_cast<int>(sizeof temp_)) {
                temp_[0] = '\0';
                return FileStatus::CannotWrite;
            }
            if (::linkat(AT_FDCWD, self, AT_FDCWD, temp_, AT_SYMLINK_FOLLOW) == 0) {
                return FileStatus::Ok;
            }
            const int error = errno;
            // The name was not obtained and may belong to another file, so it must be cleared or
            // close() would delete that file.
            temp_[0] = '\0';
            if (error != EEXIST) {
                return status_of_write_errno(error);
            }
        }
        return FileStatus::CannotWrite;
    }

    char target_[PATH_MAX] = {};
    char folder_[PATH_MAX] = {};
    char temp_[PATH_MAX] = {}; // the temporary file's name; empty while it has none
    TemporaryPrefix prefix_{};
    int fd_ = -1;
    bool exists_ = false;
};

} // namespace

// On success the caller owns the returned descriptor. The type is checked on the open descriptor,
// not the path, so the check holds for the very file that is read, even if the path is replaced
// meanwhile.
int open_regular_file(const char* path, struct stat& info, FileStatus& status, bool& missing) {
    missing = false;
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT || errno == ENOTDIR;
        // A missing source is CannotOpen, not the NoFolder that ENOENT means for a target; missing
        // lets the caller tell it from other failures.
        status = missing ? FileStatus::CannotOpen : status_of_open_errno(errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        status = FileStatus::NotRegular;
        return -1;
    }
    status = FileStatus::Ok;
    return fd;
}

// Returns fewer than size bytes only at the end of the file, and -1 on an error even if some bytes
// had arrived.
long long read_fully(int fd, void* data, std::size_t size) {
    auto* p = static_cast<unsigned char*>(data);
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, p + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(got);
}

FileStatus write_file_atomically(const char* path, const void* data, std::size_t size) {
    Replacement file;
    FileStatus status = file.open(path);
    if (status != FileStatus::Ok) {
        return status;
    }
    // A failed write is handed to close(), which then discards the temporary file and returns that
    // same status.
    return file.close(file.write(data, size));
}

FileStatus copy_file_atomically(const char* from, const char* to, bool& from_failed) {
    // Tells the caller which side the status is about: true until the source is open, and true
    // again if reading it fails later.
    from_failed = true;
    struct stat info;
    FileStatus status;
    bool missing;
    int in = open_regular_file(from, info, status, missing);
    if (in < 0) {
        return status;
    }
    from_failed = false;
    Replacement file;
    status = file.open(to);
    if (status != FileStatus::Ok) {
        ::close(in);
        return status;
    }
    unsigned char buffer[16384];
    for (;;) {
        long long n = read_fully(in, buffer, sizeof buffer);
        if (n < 0) {
            from_failed = true;
            status = FileStatus::CannotRead;
            break;
        }
        // An empty source ends here on the first pass with status still Ok, and produces an empty
        // target.
        if (n == 0) {
            break;
        }
        status = file.write(buffer, static_cast<std::size_t>(n));
        if (status != FileStatus::Ok) {
            break;
        }
    }
    ::close(in);
    // A read or write error arrives here as status, so a partial copy never replaces the target.
    return file.close(status);
}

FileStamp stamp_file(const char* path) {
    FileStamp stamp;
    struct stat info;
    if (::stat(path, &info) != 0) {
        return stamp;
    }
    stamp.exists = true;
    stamp.regular = S_ISREG(info.st_mode);
    FileStatus status;
    bool missing;
    int fd = open_regular_file(path, info, status, missing);
    // open_regular_file refills info from the descriptor, so size and time belong to the file
    // being hashed. If the open failed, they are those stat found above.
    stamp.size = info.st_size;
    stamp.modified_ns =
        static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    if (fd < 0) {
        return stamp;
    }
    std::uint64_t hash = FnvBasis;
    unsigned char buffer[16384];
    long long n;
    while ((n = read_fully(fd, buffer, sizeof buffer)) > 0) {
        hash = fnv1a(hash, buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // The loop ends with 0 at the end of the file and -1 on an error; a hash of only part of the
    // file is dropped.
    stamp.readable = n == 0;
    stamp.hash = stamp.readable ? hash : 0;
    return stamp;
}

TemporaryPrefix temporary_prefix(std::string_view target_name) {
    TemporaryPrefix prefix{};
    const std::uint64_t hash = fnv1a(
        FnvBasis, reinterpret_cast<const unsigned char*>(target_name.data()), target_name.size());
    // The hash keeps the prefix equally long for any target name, so a long name does not push the
    // temporary one over the system's limit.
    std::snprintf(prefix.text, sizeof prefix.text, ".kvz-%016llx-",
                  static_cast<unsigned long long>(hash));
    return prefix;
}

FileLock::Result FileLock::take(const char* path) {
    // Any lock already held is given up first, so after Busy or Failed this object holds none.
    release();
    // O_NONBLOCK: a pipe in the lock file's place must not stop the program.
    int fd = ::open(path, O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // flock needs no write access, so a lock file that this user may only read still serves.
        fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    struct stat info;
    if (fd < 0) {
        return Result::Failed;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Must be read before ::close, which may change errno.
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Result::Busy : Result::Failed;
    }
    fd_ = fd;
    return Result::Taken;
}

void FileLock::release() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace kvz
