// optimizer_soak [--seed N] [--minutes M] [--budget S] [--jobs N] [--round R]: random small
// problems against the brute force for M minutes (1 by default), each search stopped after S
// seconds (10), in rounds of 100 requests (the first round: the requests that once ran
// unbounded). Prints every fault with its round and the lines that repeat it in kvarzon-cli;
// --round R runs that round alone, both ways. Exit status 1 when there was any fault.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>

#include "tests/model/optimizer_check.h"

namespace {

int usage() {
    std::fputs(
        "usage: optimizer_soak [--seed N] [--minutes M] [--budget S] [--jobs N] [--round R]\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = std::random_device{}();
    double minutes = 1;
    double budget = 10;
    int jobs = 1;
    std::optional<std::uint64_t> only;
    for (int i = 1; i < argc; ++i) {
        if (i + 1 >= argc) {
            return usage();
        }
        char* end = nullptr;
        const char* option = argv[i];
        const char* text = argv[++i];
        if (std::strcmp(option, "--seed") == 0) {
            seed = std::strtoull(text, &end, 10);
        } else if (std::strcmp(option, "--minutes") == 0) {
            minutes = std::strtod(text, &end);
        } else if (std::strcmp(option, "--budget") == 0) {
            budget = std::strtod(text, &end);
        } else if (std::strcmp(option, "--round") == 0) {
            only = std::strtoull(text, &end, 10);
        } else if (std::strcmp(option, "--jobs") == 0) {
            jobs = static_cast<int>(std::strtol(text, &end, 10));
        } else {
            return usage();
        }
        if (end == text || *end != '\0' || jobs < 1 || budget <= 0) {
            return usage();
        }
    }

    std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::duration<double, std::ratio<60>>(minutes);
    int requests = 0;
    int settings = 0;
    int skipped = 0;
    int faults = 0;
    // Rounds of their own seeds, so that a fault's round repeats alone.
    std::mt19937_64 rounds(seed);
    bool hard_done = false;
    const auto run = [&](std::uint64_t round, bool hard) {
        const kvz::check::Outcome outcome =
            hard ? kvz::check::run_fixed(round, kvz::check::hard_requests(), 4, budget, 50)
                 : kvz::check::run_random(round, 100, budget, 50, jobs);
        requests += outcome.requests;
        settings += outcome.problems;
        skipped += outcome.skipped;
        for (const std::string& fault : outcome.faults) {
            std::printf("FAULT (round %llu) %s\n", static_cast<unsigned long long>(round),
                        fault.c_str());
            ++faults;
        }
        std::fflush(stdout);
    };
    if (only) {
        run(*only, true);
        run(*only, false);
    }
    while (!only && std::chrono::steady_clock::now() < until) {
        run(rounds(), !hard_done);
        hard_done = true;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d requests on %d settings (%d too big for the brute force) in %.0f s: %d "
                "faults\n",
                requests, settings, skipped, seconds, faults);
    return faults == 0 ? 0 : 1;
}
