/*
 * Checks atomic writing and copying through real files in a temporary folder. After a success the
 * new content is there and no temporary file lies beside it; after a failure the earlier content
 * must still be readable. The tests reach the failures with a missing folder, a device that is
 * always full and a folder without write permission.
 */
#include "model/file_write.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "tests/temp_folder.h"

namespace kvz {
namespace {

namespace fs = std::filesystem;

class FileWriteTest : public ::testing::Test {
protected:
    // Binary mode keeps the bytes as they are. A missing file reads as an empty string, just like
    // an empty one.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
    }
    // Declared before dir, which is initialised from it.
    testing::TempFolder folder{"kvz-write-"};
    const fs::path dir = folder.path();
};

TEST_F(FileWriteTest, CreatesAndReplacesLeavingNoTemporaryFiles) {
    fs::path target = dir / "default.kvz";
    ASSERT_EQ(write_file_atomically(target.c_str(), "first", 5), FileStatus::Ok);
    EXPECT_EQ(read(target), "first");
    // An empty write must still replace the five bytes from before; the entry count then shows
    // that the target exists.
    ASSERT_EQ(write_file_atomically(target.c_str(), "", 0), FileStatus::Ok);
    EXPECT_EQ(read(target), "");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileWriteTest, ReplacesTheTargetOfALinkAndKeepsTheLink) {
    fs::path real = dir / "real.kvz";
    fs::path link = dir / "link.kvz";
    ASSERT_EQ(write_file_atomically(real.c_str(), "old", 3), FileStatus::Ok);
    fs::create_symlink(real, link);
    // The name passed is the link's, but the content must reach real.kvz; a plain rename onto the
    // link would destroy it.
    ASSERT_EQ(write_file_atomically(link.c_str(), "new", 3), FileStatus::Ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(real), "new");
}

TEST_F(FileWriteTest, ReportsWhyAWriteFailed) {
    fs::path missing_folder = dir / "no" / "such" / "folder.kvz";
    EXPECT_EQ(write_file_atomically(missing_folder.c_str(), "x", 1), FileStatus::CannotOpen);
    // Writes to this Linux device fail as if the disk were full, which gives DiskFull without
    // filling one. Systems without it skip the check.
    if (fs::exists("/dev/full")) {
        EXPECT_EQ(write_file_atomically("/dev/full", "x", 1), FileStatus::DiskFull);
        EXPECT_TRUE(fs::is_character_file("/dev/full")) << "the device is written, not replaced";
    }
}

TEST_F(FileWriteTest, FailedWriteKeepsTheOldContent) {
    fs::path target = dir / "default.kvz";
    ASSERT_EQ(write_file_atomically(target.c_str(), "kept", 4), FileStatus::Ok);
    // A folder named like the temporary file cannot be created over: use an unwritable folder.
    fs::path locked = dir / "locked";
    fs::create_directories(locked);
    fs::path inside = locked / "default.kvz";
    ASSERT_EQ(write_file_atomically(inside.c_str(), "kept", 4), FileStatus::Ok);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    FileStatus status = write_file_atomically(inside.c_str(), "lost", 4);
    // Permissions come back before the checks, so that the folder can be cleared even when one
    // fails.
    fs::permissions(locked, fs::perms::owner_all);
    if (::geteuid() != 0) { // root writes anywhere
        EXPECT_EQ(status, FileStatus::CannotOpen);
    }
    // Root can write despite the permissions, so either outcome is accepted as long as the content
    // agrees with the status.
    EXPECT_EQ(read(inside), status == FileStatus::Ok ? "lost" : "kept");
    EXPECT_EQ(read(target), "kept");
}

TEST_F(FileWriteTest, CopiesAFile) {
    fs::path from = dir / "default.kvz";
    fs::path to = dir / "default.kvz.bak";
    std::string content(50000, 'x');
    // Marks the very end, so a copy with a damaged tail cannot pass.
    content[49999] = 'y';
    ASSERT_EQ(write_file_atomically(from.c_str(), content.data(), content.size()), FileStatus::Ok);
    ASSERT_EQ(copy_file_atomically(from.c_str(), to.c_str()), FileStatus::Ok);
    EXPECT_EQ(read(to), content);
    EXPECT_EQ(copy_file_atomically((dir / "none").c_str(), to.c_str()), FileStatus::CannotOpen);
    // A source that cannot be opened must leave the earlier copy whole.
    EXPECT_EQ(read(to), content);
}

} // namespace
} // namespace kvz
