// libFuzzer target: any bytes as a library file. The reader must neither crash nor read out of
// bounds, and what it brings in must keep the library's rules (see check_library_after_read).

#include "model/library_file.h"
#include "model/model.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

#include "tests/model/library_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kvz;
    // The input goes to an in-memory file, reached by path as the reader wants.
    static const int fd = ::memfd_create("library", 0);
    static char path[64];
    static const std::unique_ptr<Model> start = testing::fresh_model();
    if (path[0] == '\0') {
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    }
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
        std::abort();
    }

    auto model = std::make_unique<Model>(*start);
    testing::NameList list;
    ReadResult result = read_library_file(*model, path, true, list);
    std::string broken = testing::check_library_after_read(*model, list);
    if (result.status != FileStatus::Ok || !broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
