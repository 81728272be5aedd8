/*
 * Checks atomic writes and copies, file stamps and locks against real files in a temporary folder.
 * A write must leave either the whole old content or the whole new one, and counting the folder's
 * entries shows whether a temporary file stayed behind. Where a process has to die in the middle
 * of its work, a forked child does it, and the parent waits for its end before looking at what is
 * left.
 */
#include "model/file_system.h"

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/temp_folder.h"

namespace kvz {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
protected:
    // A file that cannot be opened reads as an empty string, so comparing with "" does not prove
    // that the file exists; the entry count does.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Counts whatever lies directly in the folder, subfolders and hidden files included, so a
    // forgotten temporary file shows whatever its name.
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
    }
    // Must stay above dir: members are initialised in the order of their declaration, and dir
    // takes its path from folder.
    testing::TempFolder folder{"kvz-write-"};
    const fs::path dir = folder.path();
};

TEST_F(FileSystemTest, CreatesAndReplacesLeavingNoTemporaryFiles) {
    fs::path target = dir / "default.kvz";
    ASSERT_EQ(write_file_atomically(target.c_str(), "first", 5), FileStatus::Ok);
    EXPECT_EQ(read(target), "first");
    // A size of zero is a real write that must empty the file, not a request to do nothing.
    ASSERT_EQ(write_file_atomically(target.c_str(), "", 0), FileStatus::Ok);
    EXPECT_EQ(read(target), "");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileSystemTest, ReplacesTheTargetOfALinkAndKeepsTheLink) {
    fs::path real = dir / "real.kvz";
    fs::path link = dir / "link.kvz";
    ASSERT_EQ(write_file_atomically(real.c_str(), "old", 3), FileStatus::Ok);
    fs::create_symlink(real, link);
    // Renaming a new file over the link's own name would turn the link into a regular file, so the
    // write has to land on the file the link points to.
    ASSERT_EQ(write_file_atomically(link.c_str(), "new", 3), FileStatus::Ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(real), "new");
}

TEST_F(FileSystemTest, ReportsWhyAWriteFailed) {
    fs::path missing_folder = dir / "no" / "such" / "folder.kvz";
    EXPECT_EQ(write_file_atomically(missing_folder.c_str(), "x", 1), FileStatus::NoFolder);
    // Here a regular file stands where a folder should be. The system reports that with another
    // error than a missing folder, yet both must come out as NoFolder.
    fs::path under_a_file = dir / "file" / "default.kvz";
    std::ofstream(dir / "file") << "not a folder";
    EXPECT_EQ(write_file_atomically(under_a_file.c_str(), "x", 1), FileStatus::NoFolder);
}

// What the user names may be anything; only a regular file the user may write is replaced, and
// anything else is refused at once and left as it was.
struct RefusedTarget {
    const char* label;
    // A function and not a path, because the cases are registered before any test has a folder in
    // which to create the target.
    std::function<fs::path(const fs::path& dir)> make;
    FileStatus status;

    friend void PrintTo(const RefusedTarget& c, std::ostream* os) { *os << c.label; }
};

class RefusedTargetTest : public FileSystemTest,
                          public ::testing::WithParamInterface<RefusedTarget> {};

// stat follows links, so the link case compares the file behind the link. An unchanged inode shows
// that no new file was renamed into place, and unchanged mode and size that the old one was not
// altered.
TEST_P(RefusedTargetTest, IsLeftAsItWas) {
    const fs::path target = GetParam().make(dir);
    struct stat before;
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    const std::size_t entries_before = entries();
    EXPECT_EQ(write_file_atomically(target.c_str(), "new", 3), GetParam().status);
    struct stat after;
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(entries(), entries_before);
    // Only regular targets are read back: opening the FIFO for reading would block, as nobody
    // writes to it. Both cases that make a regular file fill it with this text.
    if (S_ISREG(after.st_mode)) {
        EXPECT_EQ(read(target), "read-only");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedTargetTest,
    ::testing::Values(RefusedTarget{"Fifo",
                                    [](const fs::path& dir) {
                                        // Nobody reads from this pipe, so an ordinary blocking
                                        // open for writing would hang the test instead of failing
                                        // it.
                                        fs::path fifo = dir / "pipe.kvz";
                                        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
                                        return fifo;
                                    },
                                    FileStatus::NotRegular},
                      RefusedTarget{"Device", [](const fs::path&) { return fs::path("/dev/full"); },
                                    FileStatus::NotRegular},
                      RefusedTarget{"Folder", [](const fs::path& dir) { return dir; },
                                    FileStatus::NotRegular},
                      RefusedTarget{"ReadOnlyFile",
                                    [](const fs::path& dir) {
                                        fs::path file = dir / "kept.kvz";
                                        std::ofstream(file) << "read-only";
                                        fs::permissions(file, fs::perms::owner_read |
                                                                  fs::perms::group_read);
                                        return file;
                                    },
                                    FileStatus::NoPermission},
                      RefusedTarget{"LinkToAReadOnlyFile",
                                    [](const fs::path& dir) {
                                        fs::path file = dir / "kept.kvz";
                                        std::ofstream(file) << "read-only";
                                        fs::permissions(file, fs::perms::owner_read);
                                        // The link itself carries no restriction; the refusal has
                                        // to come from the file it points to.
                                        fs::create_symlink(file, dir / "link.kvz");
                                        return dir / "link.kvz";
                                    },
                                    FileStatus::NoPermission}),
    [](const ::testing::TestParamInfo<RefusedTarget>& info) { return info.param.label; });

TEST_F(FileSystemTest, ASaveKilledHalfWayLeavesNothingBehind) {
    fs::path target = dir / "default.kvz";
    ASSERT_EQ(write_file_atomically(target.c_str(), "old", 3), FileStatus::Ok);
    // 1 << 20 is 1,048,576 bytes, sixteen times the 64 KiB limit set in the child, so the save
    // cannot finish before the signal.
    const std::string big(1 << 20, 'x');
    // The case with an existing target comes first, since it uses the file written above; the
    // second pass removes it and expects an empty folder.
    for (const bool exists : {true, false}) {
        if (!exists) {
            fs::remove(target);
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The file size limit kills the save in the middle of its writing, as a kill would.
            rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // The signal for exceeding the file size limit dumps core by default; a limit of zero
            // prevents that file.
            rlimit no_core{0, 0};
            ::setrlimit(RLIMIT_CORE, &no_core);
            // Should the save return after all, _exit ends the child without running the fixture's
            // destructors, and the parent sees a normal exit, which fails the check for a signal.
            write_file_atomically(target.c_str(), big.data(), big.size());
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save was meant to be killed";
        // A killed process cannot tidy up, so the unfinished data must have had no name in the
        // folder at the moment of the kill.
        EXPECT_EQ(entries(), exists ? 1u : 0u);
        if (exists) {
            EXPECT_EQ(read(target), "old");
        }
    }
}

TEST_F(FileSystemTest, TheNextSaveClearsWhatAKilledSaveOfTheSameTargetLeft) {
    // The prefix is asked for and not spelled out, so the planted leftovers follow the naming that
    // the save itself uses. Only the ending is made up.
    const std::string leftover = std::string(temporary_prefix("default.kvz").text) + "a1b2c3";
    const std::string others = std::string(temporary_prefix("other.kvz").text) + "a1b2c3";
    std::ofstream(dir / leftover) << "half";
    std::ofstream(dir / others) << "half";
    ASSERT_EQ(write_file_atomically((dir / "default.kvz").c_str(), "new", 3), FileStatus::Ok);
    EXPECT_FALSE(fs::exists(dir / leftover));
    EXPECT_TRUE(fs::exists(dir / others)) << "another target's save may still be running";
}

TEST_F(FileSystemTest, NamesUpToTheFileSystemLimitSave) {
    // Four characters go to ".kvz", so 250 means 246 letters. A temporary name made by adding to
    // the full target name would pass the limit. Each name is saved twice, to cover both creating
    // and replacing.
    for (const std::size_t length : {250, NAME_MAX}) {
        const fs::path target = dir / (std::string(length - 4, 'a') + ".kvz");
        ASSERT_EQ(write_file_atomically(target.c_str(), "one", 3), FileStatus::Ok) << length;
        ASSERT_EQ(write_file_atomically(target.c_str(), "two", 3), FileStatus::Ok) << length;
        EXPECT_EQ(read(target), "two");
    }
    EXPECT_EQ(entries(), 2u);
}

TEST_F(FileSystemTest, AStampChangesWithAnyWrite) {
    fs::path file = dir / "default.kvz";
    EXPECT_FALSE(stamp_file(file.c_str()).exists);
    std::ofstream(file) << "aaaa";
    const FileStamp first = stamp_file(file.c_str());
    EXPECT_TRUE(first.exists);
    EXPECT_TRUE(first.readable);
    EXPECT_EQ(stamp_file(file.c_str()), first);

    // Same size, same time: only the bytes tell.
    const auto time = fs::last_write_time(file);
    std::ofstream(file) << "bbbb";
    // Writing moved the file's time, so it is set back; with four bytes both times, only the
    // content differs.
    fs::last_write_time(file, time);
    EXPECT_NE(stamp_file(file.c_str()), first);
}

// Both locks belong to one process, where classic POSIX record locks would not conflict, yet the
// second must be refused. They are released before the fork so that the child can take the lock.
TEST_F(FileSystemTest, ALockHasOneHolderAndDiesWithIt) {
    const fs::path path = dir / "default.kvz.lock";
    FileLock first;
    ASSERT_EQ(first.take(path.c_str()), FileLock::Result::Taken);
    FileLock second;
    EXPECT_EQ(second.take(path.c_str()), FileLock::Result::Busy);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.take(path.c_str()), FileLock::Result::Taken);
    second.release();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileLock held;
        // After SIGKILL no destructor runs, so the lock can only be freed by the system as the
        // process ends.
        held.take(path.c_str());
        ::raise(SIGKILL);
    }
    int status = 0;
    // Without this wait the child might still hold the lock, and the next take could be Busy.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(first.take(path.c_str()), FileLock::Result::Taken) << "a killed holder's lock";
}

TEST_F(FileSystemTest, FailedWriteKeepsTheOldContent) {
    fs::path target = dir / "default.kvz";
    ASSERT_EQ(write_file_atomically(target.c_str(), "kept", 4), FileStatus::Ok);
    // A folder named like the temporary file cannot be created over: use an unwritable folder.
    fs::path locked = dir / "locked";
    fs::create_directories(locked);
    fs::path inside = locked / "default.kvz";
    // Written while the folder still allows it, so that there is old content to lose.
    ASSERT_EQ(write_file_atomically(inside.c_str(), "kept", 4), FileStatus::Ok);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    FileStatus status = write_file_atomically(inside.c_str(), "lost", 4);
    // Restored before anything is checked, so the folder can be emptied again whatever the
    // outcome.
    fs::permissions(locked, fs::perms::owner_all);
    if (::geteuid() != 0) { // root writes anywhere
        EXPECT_EQ(status, FileStatus::NoPermission);
    }
    // The expected content follows the status, because for root the write succeeds.
    EXPECT_EQ(read(inside), status == FileStatus::Ok ? "lost" : "kept");
    EXPECT_EQ(read(target), "kept");
}

TEST_F(FileSystemTest, CopiesAFile) {
    fs::path from = dir / "default.kvz";
    fs::path to = dir / "default.kvz.bak";
    std::string content(50000, 'x');
    // A last byte unlike the rest exposes a copy that loses its tail, which a run of equal bytes
    // would show only by its length.
    content[49999] = 'y';
    ASSERT_EQ(write_file_atomically(from.c_str(), content.data(), content.size()), FileStatus::Ok);
    // Starts true, so the successful copy has to clear it.
    bool from_failed = true;
    ASSERT_EQ(copy_file_atomically(from.c_str(), to.c_str(), from_failed), FileStatus::Ok);
    EXPECT_FALSE(from_failed);
    EXPECT_EQ(read(to), content);
    EXPECT_EQ(copy_file_atomically((dir / "none").c_str(), to.c_str(), from_failed),
              FileStatus::CannotOpen);
    EXPECT_TRUE(from_failed);
    // This file opens but fails when read from offset 0, where nothing is mapped, so the failure
    // comes after the open.
    EXPECT_EQ(copy_file_atomically("/proc/self/mem", to.c_str(), from_failed),
              FileStatus::CannotRead);
    EXPECT_TRUE(from_failed) << "a read failing part-way is the source's fault";
    // The copy from the first call must survive both failed ones.
    EXPECT_EQ(read(to), content);
}

} // namespace
} // namespace kvz
