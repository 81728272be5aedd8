#pragma once

// The file system as the library and the report meet it: only regular files are read or
// replaced, and a file is opened without blocking, so a pipe or a device named by mistake is
// refused at once instead of freezing the window.
//
// Writing a whole file never leaves it half written: the bytes go to a temporary file in the
// target's folder, which replaces the target only once everything reached the disk. On Linux the
// temporary file has no name while it is written, so a save killed half-way leaves nothing
// behind; where the file system cannot do that, it is named ".kvz-<hash of the target's
// name>-XXXXXX", and the next save of the same target removes what a killed save left. The
// short temporary name also lets a target named up to the file system's limit be saved.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <sys/stat.h>

namespace kvz {

enum class FileStatus {
    Ok,
    CannotOpen,   // could not be opened or created, for none of the reasons below
    NoFolder,     // the folder named in the path does not exist
    NoPermission, // the user may not read or write it (a read-only file, folder or disk)
    NotRegular,   // a folder, a pipe, a device: nothing but regular files is read or replaced
    CannotRead,   // reading failed part-way (a failing disk or network share)
    CannotWrite,  // writing, flushing or renaming failed
    DiskFull,     // the disk or the quota is full
};

// Opens path for reading; a descriptor of a regular file (info filled), or -1 with status saying
// why. missing tells a path that does not exist.
int open_regular_file(const char* path, struct stat& info, FileStatus& status, bool& missing);

// Reads up to size bytes, retrying short reads; the bytes read (fewer only at the end of the
// file), or -1 on an input error.
long long read_fully(int fd, void* data, std::size_t size);

FileStatus write_file_atomically(const char* path, const void* data, std::size_t size);

// Copies the regular file at from to to (replacing to atomically). from_failed tells whether a
// failure was the source's (it could not be opened or read) rather than the copy's.
FileStatus copy_file_atomically(const char* from, const char* to, bool& from_failed);

// What identifies one version of a file: whether it exists, its size, its modification time and a
// hash of its bytes. Two stamps differ when anything wrote the file between them.
struct FileStamp {
    bool exists = false;
    bool regular = false;      // a regular file, not a folder, pipe or device
    bool readable = false;     // opened and read to its end; else size and time only
    long long size = 0;        // bytes
    long long modified_ns = 0; // nanoseconds since the epoch
    std::uint64_t hash = 0;    // FNV-1a over every byte

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
FileStamp stamp_file(const char* path);

// The name, without its folder, that a save of the file called target_name gives a temporary file
// it has to name: ".kvz-" and 16 hex digits, then six characters of its own.
struct TemporaryPrefix {
    char text[24];
};
TemporaryPrefix temporary_prefix(std::string_view target_name);

// An advisory lock held through an open file: taken by one holder at a time, whatever the
// process; it dies with its holder, so a lock left by a killed program is never stale.
class FileLock {
public:
    enum class Result { Taken, Busy, Failed };

    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the lock file when needed. Failed when it can be neither created nor opened.
    Result take(const char* path);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace kvz
