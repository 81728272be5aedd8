// kvarzon-cli [--decimal-point C] [--jobs N] [--time-limit S] [SCRIPT]: runs the designer's
// commands from SCRIPT (standard input when absent), one per line, answering each with one line of
// JSON. The auto-fitter searches on N threads (1), each search for at most S seconds (30; 0 for no
// limit).
// Exit status: 0 when every line was understood, 2 when any was malformed or the command line is
// (an unknown option, a missing or malformed value), 1 when the script could not be read.

#include "cli/interpreter.h"
#include "model/portable.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

int usage() {
    std::fputs("usage: kvarzon-cli [--decimal-point C] [--jobs N] [--time-limit S] [SCRIPT]\n",
               stderr);
    return 2;
}

int refuse(const char* why) {
    std::fprintf(stderr, "kvarzon-cli: %s\n", why);
    return 2;
}

// Seconds as digits with an optional fraction after '.', at most a year; nothing else.
bool read_seconds(const char* text, double& seconds) {
    const std::size_t length = std::strlen(text);
    if (length == 0 || length > 20 || std::strspn(text, "0123456789.") != length ||
        std::strchr(text, '.') != std::strrchr(text, '.') || std::strcmp(text, ".") == 0) {
        return false;
    }
    const auto [end, error] = kvz::parse_double(text, text + length, seconds);
    return error == std::errc() && end == text + length && kvz::cli::is_time_limit(seconds);
}

} // namespace

int main(int argc, char** argv) {
    char decimal_point = ',';
    int jobs = 1;
    double time_limit = kvz::DefaultTimeLimit;
    const char* script = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--decimal-point") == 0) {
            if (i + 1 >= argc) {
                return usage();
            }
            // Refused before any line is read.
            const char* point = argv[++i];
            if (!kvz::cli::is_decimal_point(point)) {
                std::fputs("kvarzon-cli: --decimal-point takes one printable ASCII character\n",
                           stderr);
                return 2;
            }
            decimal_point = point[0];
        } else if (std::strcmp(argv[i], "--jobs") == 0) {
            if (i + 1 >= argc) {
                return usage();
            }
            const char* text = argv[++i];
            char* end = nullptr;
            const long n = std::strtol(text, &end, 10);
            if (end == text || *end != '\0' || !kvz::cli::is_jobs_count(n)) {
                return refuse("--jobs takes a whole number from 1 to 256");
            }
            jobs = static_cast<int>(n);
        } else if (std::strcmp(argv[i], "--time-limit") == 0) {
            if (i + 1 >= argc) {
                return usage();
            }
            if (!read_seconds(argv[++i], time_limit)) {
                return refuse("--time-limit takes seconds, such as 30 or 0.5 (0: no limit), up to "
                              "a year");
            }
        } else if (script == nullptr && (argv[i][0] != '-' || argv[i][1] == '\0')) {
            script = argv[i];
        } else {
            return usage();
        }
    }

    std::ifstream file;
    std::istream* in = &std::cin;
    if (script != nullptr && std::strcmp(script, "-") != 0) {
        file.open(script, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "kvarzon-cli: cannot read %s\n", script);
            return 1;
        }
        in = &file;
    }

    kvz::cli::Interpreter interpreter(decimal_point);
    interpreter.set_jobs(jobs);
    interpreter.set_time_limit(time_limit);
    bool any_malformed = false;
    std::string line;
    while (std::getline(*in, line)) {
        bool malformed = false;
        if (const auto answer = interpreter.run(line, malformed)) {
            std::cout << *answer << '\n';
        }
        any_malformed = any_malformed || malformed;
    }
    std::cout.flush();
    if (in->bad()) {
        std::fputs("kvarzon-cli: error while reading the script\n", stderr);
        return 1;
    }
    return any_malformed ? 2 : 0;
}
