// 1 000 idle connections held open against the game host, then the time of one request on a
// fresh connection: idle connections must cost the server no thread.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/Server.h"
#include "server/http/BlockingHttpClient.h"
#include "server/http/FormText.h"

namespace {

constexpr int kIdle = 1000;
constexpr int kSamples = 20;

// Returns a connected loopback socket that the caller must close, or -1 after closing the one that
// failed to connect.
int openIdle(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Gives the milliseconds around the post alone, since the client is built before the clock starts;
// any status but 200 gives -1.
double timeOne(const std::string& base, const std::string& body) {
    srv::BlockingHttpClient fresh(base, std::chrono::seconds(30));
    const auto t0 = std::chrono::steady_clock::now();
    const auto r = fresh.post("/android/nu/game_action_v1.220.php", body, "application/x-www-form-urlencoded");
    const auto t1 = std::chrono::steady_clock::now();
    return r.status == 200 ? std::chrono::duration<double, std::milli>(t1 - t0).count() : -1;
}

} // namespace

int main() {
    rlimit lim{};
    ::getrlimit(RLIMIT_NOFILE, &lim);
    // The server runs in this process, so both ends of a connection use up descriptors. This asks
    // for 4 * 1000 + 256 = 4256, capped at the hard limit, which an unprivileged process cannot
    // exceed.
    lim.rlim_cur = std::min<rlim_t>(lim.rlim_max, 4 * kIdle + 256);
    ::setrlimit(RLIMIT_NOFILE, &lim);

    const auto dir = std::filesystem::temp_directory_path() / ("vn-idle-bench-" + std::to_string(::getpid()));
    srv::ServerOptions o;
    o.dataDir = dir.string();
    srv::Server server(o);
    std::string err;
    if (!server.start(&err)) {
        std::printf("cannot start: %s\n", err.c_str());
        return 1;
    }
    const std::string body = "myObject=" + srv::formEncode(R"({"flag":"chk_user_db","device_id":"idle-bench"})");
    // Taken before any idle socket opens, as the baseline for the later samples.
    const double alone = timeOne(server.gameUrl(), body);

    std::vector<int> idle;
    for (int i = 0; i < kIdle; ++i) {
        const int fd = openIdle(server.gamePort());
        // A failed connect is skipped, so the count printed below can be less than kIdle.
        if (fd >= 0) idle.push_back(fd);
    }
    // Half of them have sent a partial request, as a slow client would.
    for (size_t i = 0; i < idle.size(); i += 2) {
        // The blank line that ends HTTP headers is left out, so the request stays incomplete;
        // sizeof part - 1 drops the terminating NUL.
        static const char part[] = "POST /android/nu/game_action_v1.220.php HTTP/1.1\r\nHost: x\r\n";
        (void)!::send(idle[i], part, sizeof part - 1, MSG_NOSIGNAL);
    }
    std::vector<double> samples;
    for (int i = 0; i < kSamples; ++i) samples.push_back(timeOne(server.gameUrl(), body));
    std::sort(samples.begin(), samples.end());
    std::printf("idle connections open: %zu\n", idle.size());
    std::printf("fresh request alone:                 %6.2f ms\n", alone);
    // With 20 sorted samples this is index 10, the upper of the two middle values.
    std::printf("fresh request beside idle (median):  %6.2f ms\n", samples[samples.size() / 2]);
    std::printf("fresh request beside idle (worst):   %6.2f ms\n", samples.back());
    for (int fd : idle) ::close(fd);
    server.stop();
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing.
    std::filesystem::remove_all(dir, ec);
    return 0;
}
