// Start-up to the first shown frame: the program against a bare Qt main window started the
// same way, and the peak memory of both. Each run starts a fresh process in a working folder
// that holds the pictures, as the program is started for real; a probe linked into both
// executables reports the moment the first frame has been painted and ends the process there.
// The two are started in turns, so that whatever else the machine is doing weighs on both
// alike; the medians and their ratios are the figures to read.
//
// Without a display the processes draw offscreen; under xvfb-run (or on a desktop) they draw on
// the X server.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    double seconds = 0;     // from the start of the process to its first frame
    double cpu_seconds = 0; // user and system time the process used until then
    double peak_mib = 0;    // peak resident memory
};

long long monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Starts program in folder and waits for the moment its probe reports.
Run start_once(const char* program, const fs::path& folder) {
    int out[2];
    if (pipe(out) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    char* argv[] = {const_cast<char*>(program), nullptr};

    const long long started = monotonic_ns();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return {};
    }

    std::string reported;
    pollfd ready{out[0], POLLIN, 0};
    char buffer[64];
    while (poll(&ready, 1, 20000) > 0) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        reported.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (reported.empty()) {
        kill(pid, SIGKILL);
    }
    wait4(pid, &status, 0, &usage);
    if (reported.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {};
    }
    const long long shown = std::stoll(reported);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return {true, static_cast<double>(shown - started) / 1e9,
            seconds(usage.ru_utime) + seconds(usage.ru_stime),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A working folder with the pictures the program loads at start.
class Folder {
public:
    Folder() {
        char name[] = "/tmp/kvarzon-startup-XXXXXX";
        if (mkdtemp(name)) {
            path_ = name;
            std::error_code ignored;
            for (const auto& entry : fs::directory_iterator(KVARZON_PICTURES_DIR, ignored)) {
                fs::copy_file(entry.path(), path_ / entry.path().filename(), ignored);
            }
        }
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void FirstFrame(benchmark::State& state) {
    const Folder folder;
    // The first start of each fills the file caches; it is not counted.
    if (!start_once(KVARZON_STARTUP_BARE, folder.path()).ok ||
        !start_once(KVARZON_STARTUP_PROGRAM, folder.path()).ok) {
        state.SkipWithError("a probe reported no frame (is there a display or offscreen?)");
        return;
    }
    std::vector<double> bare_s, program_s, bare_cpu, program_cpu, bare_mib, program_mib;
    for (auto _ : state) {
        const Run bare = start_once(KVARZON_STARTUP_BARE, folder.path());
        const Run program = start_once(KVARZON_STARTUP_PROGRAM, folder.path());
        if (!bare.ok || !program.ok) {
            state.SkipWithError("a probe reported no frame");
            return;
        }
        state.SetIterationTime(program.seconds);
        bare_s.push_back(bare.seconds);
        program_s.push_back(program.seconds);
        bare_cpu.push_back(bare.cpu_seconds);
        program_cpu.push_back(program.cpu_seconds);
        bare_mib.push_back(bare.peak_mib);
        program_mib.push_back(program.peak_mib);
    }
    const double bare_ms = median(bare_s) * 1e3;
    const double program_ms = median(program_s) * 1e3;
    state.counters["bare_ms"] = bare_ms;
    state.counters["program_ms"] = program_ms;
    state.counters["time_ratio"] = program_ms / bare_ms;
    // Processor time is steadier than the clock on a busy machine.
    state.counters["cpu_ratio"] = median(program_cpu) / median(bare_cpu);
    state.counters["bare_MiB"] = median(bare_mib);
    state.counters["program_MiB"] = median(program_mib);
    state.counters["memory_ratio"] = median(program_mib) / median(bare_mib);
}
BENCHMARK(FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
