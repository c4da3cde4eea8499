// Server throughput over kept-alive connections. First a bare handler on the same HTTP layer
// (same threads, same worker hop) answering a constant envelope; then the server's "chk_user_db"
// (a read) and "gameinfo" (reads the whole account) at 8 and 64 connections, on SQLite and, when
// VN_TEST_PG_URL names a cluster, on PostgreSQL. Prints requests per second, p50/p99 latency and
// the ratio to the bare handler at the same connection count. An optional argument is a JSON
// settings patch applied to both (e.g. '{"server":{"io_threads":4,"worker_threads":32}}'), to
// try a sizing.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "server/Server.h"
#include "server/config/Settings.h"
#include "server/http/BlockingHttpClient.h"
#include "server/http/FormText.h"
#include "server/http/HttpServer.h"

namespace {

constexpr auto kDuration = std::chrono::seconds(2);
constexpr int kConnectionCounts[] = {8, 64};
constexpr const char* kAction = "/android/nu/game_action_v1.220.php";
constexpr const char* kForm = "application/x-www-form-urlencoded";

struct Figure {
    double rps = 0;
    double p50ms = 0;
    double p99ms = 0;
    size_t failures = 0;
};

// bodyFor(c): the request body of connection c.
template <class BodyFor>
Figure hammer(const std::string& base, const std::string& path, int connections, BodyFor bodyFor) {
    std::atomic<bool> stop{false};
    std::atomic<size_t> failures{0};
    std::vector<std::vector<double>> lat(static_cast<size_t>(connections));
    std::vector<std::thread> threads;
    for (int c = 0; c < connections; ++c) {
        threads.emplace_back([&, c] {
            srv::BlockingHttpClient cli(base, std::chrono::seconds(10));
            const std::string body = bodyFor(c);
            while (!stop) {
                const auto t0 = std::chrono::steady_clock::now();
                const auto r = cli.post(path, body, kForm);
                const auto t1 = std::chrono::steady_clock::now();
                if (r.status == 200) lat[static_cast<size_t>(c)].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                else ++failures;
            }
        });
    }
    std::this_thread::sleep_for(kDuration);
    stop = true;
    for (auto& t : threads) t.join();
    std::vector<double> all;
    for (auto& l : lat) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    Figure f;
    f.rps = static_cast<double>(all.size()) / std::chrono::duration<double>(kDuration).count();
    f.p50ms = all.empty() ? 0 : all[all.size() / 2];
    f.p99ms = all.empty() ? 0 : all[all.size() * 99 / 100];
    f.failures = failures;
    return f;
}

void print(const char* backend, const char* what, int conns, const Figure& f, const Figure* bare) {
    std::printf("%-8s %-12s %3d conns %8.0f req/s  p50 %6.2f ms  p99 %6.2f ms", backend, what, conns, f.rps, f.p50ms,
                f.p99ms);
    if (bare) std::printf("  ratio %.2f", f.rps / bare->rps);
    if (f.failures) std::printf("  (%zu failed)", f.failures);
    std::printf("\n");
    std::fflush(stdout);
}

std::string form(const nlohmann::json& j) { return "myObject=" + srv::formEncode(j.dump()); }

nlohmann::json gPatch;  // null: the defaults

// The HTTP layer sized as the stand-alone server sizes it.
srv::HttpServerOptions serverSizing() {
    srv::Settings s;
    if (!gPatch.is_null()) s.mergeJson(gPatch, nullptr);
    srv::HttpServerOptions o;
    o.ioThreads = static_cast<int>(s.integer("server", "io_threads"));
    o.workerThreads = static_cast<int>(s.integer("server", "worker_threads"));
    return o;
}

void measure(const char* backend, const std::string& dbUrl, const std::map<int, Figure>& bare) {
    const auto dir = std::filesystem::temp_directory_path() / ("vn-bench-" + std::to_string(::getpid()) + backend);
    srv::ServerOptions o;
    o.dataDir = dir.string();
    o.dbUrl = dbUrl;
    o.settingsPatch = gPatch;
    srv::Server server(o);
    std::string err;
    if (!server.start(&err)) {
        std::printf("%s: cannot start: %s\n", backend, err.c_str());
        return;
    }
    // One account per connection, as many players would.
    const int maxConns = *std::max_element(std::begin(kConnectionCounts), std::end(kConnectionCounts));
    std::vector<std::string> custnos, devices;
    srv::BlockingHttpClient setup(server.gameUrl());
    const std::string run = std::to_string(::getpid());
    for (int i = 0; i < maxConns; ++i) {
        const std::string device = "bench-" + run + "-" + std::to_string(i);
        auto created = setup.postMultipart("/android/nu/user_upload.php",
                                           {{"flag", "", "", "new_user_db"}, {"device_id", "", "", device},
                                            {"fcode", "", "", "R0030"}, {"t_nick", "", "", "bench"}});
        const auto j = nlohmann::json::parse(created.body, nullptr, false);
        const std::string custno = j.is_object() && j["result"].is_object() ? j["result"].value("custno", "") : "";
        if (custno.empty()) {
            std::printf("%s: cannot create the accounts\n", backend);
            return;
        }
        devices.push_back(device);
        custnos.push_back(custno);
    }
    for (int conns : kConnectionCounts) {
        const Figure read = hammer(server.gameUrl(), kAction, conns, [&](int c) {
            return form({{"flag", "chk_user_db"}, {"device_id", devices[static_cast<size_t>(c)]}});
        });
        print(backend, "chk_user_db", conns, read, &bare.at(conns));
        const Figure info = hammer(server.gameUrl(), kAction, conns, [&](int c) {
            return form({{"flag", "gameinfo"}, {"custno", custnos[static_cast<size_t>(c)]}, {"platform", "android"},
                         {"fcode", "R0030"}});
        });
        print(backend, "gameinfo", conns, info, &bare.at(conns));
    }
    server.stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        gPatch = nlohmann::json::parse(argv[1], nullptr, false);
        if (!gPatch.is_object()) {
            std::printf("usage: %s [JSON settings patch]\n", argv[0]);
            return 2;
        }
    }
    srv::HttpRoutes routes;
    routes.post("/c", 262144, [](const srv::HttpRequest&, srv::HttpResponse& res) {
        res.set("{\"info\":{\"errcode\":\"TRUE\",\"flag\":\"c\"},\"result\":{}}", "application/json; charset=utf-8");
    });
    std::map<int, Figure> bare;
    {
        srv::HttpServer constant(serverSizing());
        std::string err;
        const int port = constant.listen("127.0.0.1", 0, routes, &err);
        if (port <= 0) {
            std::printf("bare handler: %s\n", err.c_str());
            return 1;
        }
        constant.start();
        for (int conns : kConnectionCounts) {
            bare[conns] = hammer("http://127.0.0.1:" + std::to_string(port), "/c", conns,
                                 [](int) { return std::string("myObject=%7B%7D"); });
            print("bare", "constant", conns, bare[conns], nullptr);
        }
    }
    measure("sqlite", "", bare);
    if (const char* pg = std::getenv("VN_TEST_PG_URL"); pg && *pg) measure("postgres", pg, bare);
    return 0;
}
