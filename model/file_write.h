#pragma once

// Writing a whole file so that a failure never leaves it half written: the bytes go to a
// temporary file in the target's folder, which is renamed over the target only once everything
// reached the disk. A target that is not a regular file (a device such as /dev/full, a pipe) is
// written in place, since renaming over it would replace the device itself.

#include <cstddef>

namespace kvz {

enum class FileStatus {
    Ok,
    CannotOpen,  // the file (or its temporary neighbour) could not be opened or created
    CannotWrite, // writing, flushing or renaming failed
    DiskFull,    // the disk or the quota is full
};

FileStatus write_file_atomically(const char* path, const void* data, std::size_t size);

// Copies the file at from to to (replacing to atomically). CannotOpen when from can't be read.
FileStatus copy_file_atomically(const char* from, const char* to);

} // namespace kvz
