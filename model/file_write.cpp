/*
 * Replaces a file's contents, from a memory buffer or from another file, by way of a small class
 * that holds the descriptor and both paths. The order is open(), then write() as often as needed,
 * then one close(), which receives the status so far and decides between renaming and removing the
 * temporary file. When open() fails there is nothing to finish, so the callers return without
 * close().
 */
#include "model/file_write.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvz {
namespace {

FileStatus status_of_errno(int error) {
    return (error == ENOSPC || error == EDQUOT) ? FileStatus::DiskFull : FileStatus::CannotWrite;
}

// umask can only be read by setting it, hence the second call that puts it back. With a mask of
// 022 a new file gets 0666 & ~022 = 0644.
mode_t default_mode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// One file being replaced: either a temporary neighbour that commit() renames over the target,
// or, for a target that is no regular file, the target itself.
class Replacement {
public:
    FileStatus open(const char* path) {
        // Follow a symbolic link so that the link stays and its target is replaced.
        struct stat link_info;
        bool link = ::lstat(path, &link_info) == 0 && S_ISLNK(link_info.st_mode);
        if (!(link && ::realpath(path, target_) != nullptr) &&
            std::snprintf(target_, sizeof target_, "%s", path) >=
                static_cast<int>(sizeof target_)) {
            return FileStatus::CannotOpen;
        }

        struct stat info;
        bool exists = ::stat(target_, &info) == 0;
        if (exists && !S_ISREG(info.st_mode)) {
            fd_ = ::open(target_, O_WRONLY | O_TRUNC | O_CLOEXEC);
            in_place_ = true;
            return fd_ < 0 ? FileStatus::CannotOpen : FileStatus::Ok;
        }
        // The temporary name extends the target's full path, so both lie in one folder and
        // rename() does not have to cross file systems.
        if (std::snprintf(temp_, sizeof temp_, "%s.XXXXXX", target_) >=
            static_cast<int>(sizeof temp_)) {
            return FileStatus::CannotOpen;
        }
        // mkostemp creates the file with mode 0600, so the mode is set afterwards: the old
        // target's permission bits, or the umask default for a new file.
        fd_ = ::mkostemp(temp_, O_CLOEXEC);
        if (fd_ < 0) {
            return FileStatus::CannotOpen;
        }
        ::fchmod(fd_, exists ? (info.st_mode & 07777) : default_mode());
        return FileStatus::Ok;
    }

    FileStatus write(const void* data, std::size_t size) {
        const char* p = static_cast<const char*>(data);
        // write() may take fewer bytes than asked, so the loop moves on by what was taken; a call
        // interrupted by a signal is repeated.
        while (size > 0) {
            ssize_t n = ::write(fd_, p, size);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return status_of_errno(errno);
            }
            p += n;
            size -= static_cast<std::size_t>(n);
        }
        return FileStatus::Ok;
    }

    // Finishes the replacement when status is Ok, abandons it otherwise.
    FileStatus close(FileStatus status) {
        // The bytes must reach the disk before the rename, or a crash could leave the target's
        // name on incomplete data. Targets written in place skip this, as pipes and many devices
        // refuse fsync.
        if (status == FileStatus::Ok && !in_place_ && ::fsync(fd_) != 0) {
            status = status_of_errno(errno);
        }
        // The descriptor is closed whatever the status, but a failure here does not hide an
        // earlier one.
        if (::close(fd_) != 0 && status == FileStatus::Ok) {
            status = status_of_errno(errno);
        }
        fd_ = -1;
        if (in_place_) {
            return status;
        }
        if (status == FileStatus::Ok && ::rename(temp_, target_) != 0) {
            status = FileStatus::CannotWrite;
        }
        if (status != FileStatus::Ok) {
            ::unlink(temp_);
        }
        return status;
    }

private:
    char target_[PATH_MAX] = {};
    char temp_[PATH_MAX] = {};
    int fd_ = -1;
    bool in_place_ = false;
};

} // namespace

FileStatus write_file_atomically(const char* path, const void* data, std::size_t size) {
    Replacement file;
    FileStatus status = file.open(path);
    if (status != FileStatus::Ok) {
        return status;
    }
    return file.close(file.write(data, size));
}

FileStatus copy_file_atomically(const char* from, const char* to) {
    // The source is opened first, so one that cannot be opened leaves the target untouched.
    int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return FileStatus::CannotOpen;
    }
    Replacement file;
    FileStatus status = file.open(to);
    if (status != FileStatus::Ok) {
        ::close(in);
        return status;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            status = FileStatus::CannotWrite;
        }
        if (n <= 0) {
            break;
        }
        status = file.write(buffer, static_cast<std::size_t>(n));
        if (status != FileStatus::Ok) {
            break;
        }
    }
    ::close(in);
    return file.close(status);
}

} // namespace kvz
