// Resident memory through the built-in headless tour on a fresh folder, screen by screen: the game
// executable runs the tour while this process reads its current resident size every millisecond
// (more often than the game draws a frame) and watches the screenshot folder, so each sample is
// put down to the screen whose screenshot comes next. The process's recorded peak only ever grows;
// these samples show where memory is taken and whether it comes back. The floor is the same
// executable showing only its logo (--frames 1). Several tours; per screen the median of their
// peaks and the range. Target: every screen under 200 MB.
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

#include "bench/BenchFigures.h"

namespace {

namespace fs = std::filesystem;

double residentMb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/statm");
    long size = 0, resident = 0;
    if (!(in >> size >> resident)) return -1;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Tour {
    bool ok = false;
    std::vector<std::pair<std::string, double>> screens;   // screenshot name, peak MB while it was reached
    double peak = 0;
};

// Runs the executable with args, output discarded; samples its resident size until it ends.
Tour sample(const std::string& exe, const std::vector<std::string>& args, const fs::path& shots) {
    Tour t;
    fs::create_directories(shots);
    const int in = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (in < 0 || inotify_add_watch(in, shots.c_str(), IN_CLOSE_WRITE) < 0) return t;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
        close(in);
        return t;
    }
    double screenPeak = 0;
    int status = 0;
    alignas(inotify_event) char buf[4096];
    for (;;) {
        const double mb = residentMb(pid);
        screenPeak = std::max(screenPeak, mb);
        t.peak = std::max(t.peak, mb);
        for (ssize_t n; (n = read(in, buf, sizeof buf)) > 0;)
            for (char* p = buf; p < buf + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0) {
                    t.screens.emplace_back(fs::path(e->name).stem().string(), screenPeak);
                    screenPeak = 0;
                }
                p += sizeof(inotify_event) + e->len;
            }
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    close(in);
    t.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !t.screens.empty();
    return t;
}



} // namespace

int main(int argc, char** argv) {
    const std::string exe = argc > 1 ? argv[1] : VN_GAME_EXE;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dir = fs::temp_directory_path() / ("vn-memory-bench-" + std::to_string(getpid()));
    std::printf("load before: %s\n", bench::loadNow().c_str());
    std::vector<double> floors, peaks;
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> perScreen;
    for (int i = 0; i < runs; ++i) {
        fs::remove_all(dir);
        const Tour logo = sample(exe, {"--headless", "--frames", "1", "--data-dir", (dir / "logo").string(),
                                       "--screenshot-dir", (dir / "logo-shots").string()}, dir / "logo-shots");
        // A fresh data folder: the tour of a new player, its longest.
        const Tour tour = sample(exe, {"--headless", "--data-dir", (dir / "data").string(), "--screenshot-dir",
                                       (dir / "shots").string()}, dir / "shots");
        if (!logo.ok || !tour.ok) {
            std::fprintf(stderr, "memory bench: the game did not finish its run (%s)\n", exe.c_str());
            return 1;
        }
        floors.push_back(logo.peak);
        peaks.push_back(tour.peak);
        for (const auto& [name, mb] : tour.screens) {
            if (!perScreen.count(name)) order.push_back(name);
            perScreen[name].push_back(mb);
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    const double floor = bench::median(floors);
    std::printf("floor: the logo alone (--frames 1), peak %.1f MB (median of %d)\n", floor, runs);
    std::printf("%-28s %9s %17s %7s\n", "screen (in tour order)", "peak MB", "range", "ratio");
    for (const auto& name : order) {
        const auto& v = perScreen[name];
        std::printf("%-28s %9.1f %8.1f - %6.1f %7.2f\n", name.c_str(), bench::median(v), *std::min_element(v.begin(), v.end()),
                    *std::max_element(v.begin(), v.end()), bench::median(v) / floor);
    }
    std::printf("whole tour: peak %.1f MB (median of %d, range %.1f - %.1f), ratio %.2f (target < 200 MB)\n",
                bench::median(peaks), runs, *std::min_element(peaks.begin(), peaks.end()),
                *std::max_element(peaks.begin(), peaks.end()), bench::median(peaks) / floor);
    std::printf("load after: %s\n", bench::loadNow().c_str());
    return 0;
}
