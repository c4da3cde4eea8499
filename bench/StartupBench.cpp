// Wall time from starting the game executable to its first drawn frame (the logo), headless, taken
// when the game reports that frame on standard error. The floor, measured here too, is the same
// executable started only to print its help: loading the program and its libraries, and exiting.
// Median of several starts each. Target: first frame within 150 ms of process start.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

#include "bench/BenchFigures.h"

namespace {

using Clock = std::chrono::steady_clock;

// Starts exe with args, stderr (and stdout) into a pipe; returns milliseconds until a line containing
// marker arrives (or, with an empty marker, until the process ends). Negative on failure.
double startAndWait(const std::string& exe, const std::vector<std::string>& args, const std::string& marker) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return -1;
    }
    double at = -1;
    std::string buf;
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n <= 0) break;
        buf.append(chunk, static_cast<size_t>(n));
        if (!marker.empty() && at < 0 && buf.find(marker) != std::string::npos) {
            at = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            break;
        }
    }
    if (at >= 0) kill(pid, SIGTERM);   // the rest of its run is not measured
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (marker.empty()) at = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    return at;
}


} // namespace

int main(int argc, char** argv) {
    const std::string exe = argc > 1 ? argv[1] : VN_GAME_EXE;
    const int runs = 7;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = std::filesystem::temp_directory_path() / ("vn-startup-bench-" + std::to_string(getpid()));
    std::vector<double> floor, first;
    for (int i = 0; i < runs; ++i) {
        floor.push_back(startAndWait(exe, {"--help"}, ""));
        // A fresh data folder each time: a first start on a new device.
        std::filesystem::remove_all(dir);
        first.push_back(startAndWait(exe, {"--headless", "--frames", "1", "--data-dir", dir.string()},
                                     "first frame drawn"));
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    const double f = bench::median(floor), s = bench::median(first);
    if (s < 0 || f <= 0) {
        std::fprintf(stderr, "startup bench: the game did not report its first frame (%s)\n", exe.c_str());
        return 1;
    }
    std::printf("floor: start and exit of the executable (--help) %.1f ms\n", f);
    std::printf("start-up to the first drawn frame %.1f ms (median of %d), ratio %.2f against the floor (target <= 150 ms)\n",
                s, runs, s / f);
    return 0;
}
