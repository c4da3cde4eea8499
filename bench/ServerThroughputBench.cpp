// Server throughput over kept-alive connections, at 8 and 64 connections. First a floor that
// shares no code with the server (plain Asio answering a constant, one thread per core), then a
// bare handler on the server's own HTTP layer (same threads, same worker hop) answering a
// constant envelope; then the server's "chk_user_db" (a read) and "gameinfo" (reads the whole
// account) on SQLite and, when VN_TEST_PG_URL names a cluster, on PostgreSQL. Prints requests
// per second, p50/p99/max latency and the ratios to the floor and to the bare handler at the
// same connection count, all measured in this run by the same clients.
//   bench_ServerThroughputBench [--seconds N] [--conns N] [JSON settings patch]
// --seconds: each measurement's length after half a second of warm-up (default 2; 60 for a long
// run); --conns: that connection
// count only (e.g. 64 for a long run). The patch applies to the
// bare handler and the server (e.g. '{"server":{"io_threads":4,"worker_threads":32}}').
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

#include <boost/asio.hpp>
#include <nlohmann/json.hpp>

#include "server/Server.h"
#include "server/config/Settings.h"
#include "server/http/BlockingHttpClient.h"
#include "server/http/FormText.h"
#include "server/http/HttpServer.h"

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

std::chrono::seconds gDuration{2};
constexpr auto kWarmUp = std::chrono::milliseconds(500);
std::vector<int> gConnectionCounts = {8, 64};
constexpr const char* kAction = "/android/nu/game_action_v1.220.php";
constexpr const char* kForm = "application/x-www-form-urlencoded";

struct Figure {
    double rps = 0;
    double p50ms = 0;
    double p99ms = 0;
    double maxms = 0;
    size_t failures = 0;
};

// bodyFor(c): the request body of connection c.
template <class BodyFor>
Figure hammer(const std::string& base, const std::string& path, int connections, BodyFor bodyFor) {
    std::atomic<bool> stop{false};
    std::atomic<bool> measuring{false};
    std::atomic<size_t> failures{0};
    std::vector<std::vector<double>> lat(static_cast<size_t>(connections));
    std::vector<std::thread> threads;
    for (int c = 0; c < connections; ++c) {
        threads.emplace_back([&, c] {
            srv::BlockingHttpClient cli(base, std::chrono::seconds(10));
            const std::string body = bodyFor(c);
            while (!stop) {
                const auto t0 = std::chrono::steady_clock::now();
                const bool counted = measuring;
                const auto r = cli.post(path, body, kForm);
                const auto t1 = std::chrono::steady_clock::now();
                if (!counted || stop) continue;
                if (r.status == 200) lat[static_cast<size_t>(c)].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                else ++failures;
            }
        });
    }
    // Connections opened and the servers' caches filled before the clock starts.
    std::this_thread::sleep_for(kWarmUp);
    measuring = true;
    std::this_thread::sleep_for(gDuration);
    stop = true;
    for (auto& t : threads) t.join();
    std::vector<double> all;
    for (auto& l : lat) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    Figure f;
    f.rps = static_cast<double>(all.size()) / std::chrono::duration<double>(gDuration).count();
    f.p50ms = all.empty() ? 0 : all[all.size() / 2];
    f.p99ms = all.empty() ? 0 : all[all.size() * 99 / 100];
    f.maxms = all.empty() ? 0 : all.back();
    f.failures = failures;
    return f;
}

// Each connection's figures beside the floor's and the bare handler's at the same count.
struct Baseline {
    std::map<int, Figure> floor, bare;
};

void print(const char* backend, const char* what, int conns, const Figure& f, const Baseline* base) {
    std::printf("%-8s %-12s %3d conns %8.0f req/s  p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms", backend, what, conns, f.rps,
                f.p50ms, f.p99ms, f.maxms);
    if (base && base->floor.count(conns)) std::printf("  floor x%.3f", f.rps / base->floor.at(conns).rps);
    if (base && base->bare.count(conns)) std::printf("  bare x%.3f", f.rps / base->bare.at(conns).rps);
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
    const auto io = s.integer("server", "io_threads"), workers = s.integer("server", "worker_threads");
    o.ioThreads = io == 0 ? srv::defaultIoThreads() : static_cast<int>(io);
    o.workerThreads = workers == 0 ? srv::defaultWorkerThreads() : static_cast<int>(workers);
    return o;
}

void measure(const char* backend, const std::string& dbUrl, const Baseline& base) {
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
    const int maxConns = *std::max_element(gConnectionCounts.begin(), gConnectionCounts.end());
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
    for (int conns : gConnectionCounts) {
        const Figure read = hammer(server.gameUrl(), kAction, conns, [&](int c) {
            return form({{"flag", "chk_user_db"}, {"device_id", devices[static_cast<size_t>(c)]}});
        });
        print(backend, "chk_user_db", conns, read, &base);
        const Figure info = hammer(server.gameUrl(), kAction, conns, [&](int c) {
            return form({{"flag", "gameinfo"}, {"custno", custnos[static_cast<size_t>(c)]}, {"platform", "android"},
                         {"fcode", "R0030"}});
        });
        print(backend, "gameinfo", conns, info, &base);
    }
    server.stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// The floor: plain Asio and nothing of ours. It reads a request's header and its Content-Length
// body and answers a constant, on one thread per core.
class Floor {
public:
    Floor() : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {
        accept();
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
            threads_.emplace_back([this] { io_.run(); });
    }
    ~Floor() {
        io_.stop();
        for (auto& t : threads_) t.join();
    }
    int port() const { return acceptor_.local_endpoint().port(); }

private:
    struct Conn : std::enable_shared_from_this<Conn> {
        explicit Conn(tcp::socket s) : sock(std::move(s)) {}
        void read() {
            asio::async_read_until(sock, asio::dynamic_buffer(in), "\r\n\r\n", [self = shared_from_this()](error_code ec, size_t head) {
                if (ec) return;
                std::string lower = self->in.substr(0, head);
                for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                const auto at = lower.find("\r\ncontent-length:");
                const size_t total = head + (at == std::string::npos ? 0 : std::stoul(lower.substr(at + 17)));
                const size_t have = self->in.size();
                asio::async_read(self->sock, asio::dynamic_buffer(self->in), asio::transfer_exactly(total > have ? total - have : 0),
                                 [self, total](error_code e, size_t) {
                                     if (e) return;
                                     self->in.erase(0, total);
                                     self->reply();
                                 });
            });
        }
        void reply() {
            static const std::string kReply =
                "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: 50\r\n\r\n"
                "{\"info\":{\"errcode\":\"TRUE\",\"flag\":\"c\"},\"result\":{}}";
            asio::async_write(sock, asio::buffer(kReply), [self = shared_from_this()](error_code ec, size_t) {
                if (!ec) self->read();
            });
        }
        tcp::socket sock;
        std::string in;
    };
    using error_code = boost::system::error_code;
    void accept() {
        acceptor_.async_accept([this](error_code ec, tcp::socket s) {
            if (ec) return;
            s.set_option(tcp::no_delay(true), ec);
            std::make_shared<Conn>(std::move(s))->read();
            accept();
        });
    }
    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::vector<std::thread> threads_;
};

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            gDuration = std::chrono::seconds(std::max(1, std::atoi(argv[++i])));
            continue;
        }
        if (a == "--conns" && i + 1 < argc) {
            gConnectionCounts = {std::max(1, std::atoi(argv[++i]))};
            continue;
        }
        gPatch = nlohmann::json::parse(a, nullptr, false);
        if (!gPatch.is_object()) {
            std::printf("usage: %s [--seconds N] [--conns N] [JSON settings patch]\n", argv[0]);
            return 2;
        }
    }
    Baseline base;
    {
        Floor floor;
        for (int conns : gConnectionCounts) {
            base.floor[conns] = hammer("http://127.0.0.1:" + std::to_string(floor.port()), "/c", conns,
                                       [](int) { return std::string("myObject=%7B%7D"); });
            print("floor", "plain asio", conns, base.floor[conns], nullptr);
        }
    }
    srv::HttpRoutes routes;
    routes.post("/c", 262144, [](const srv::HttpRequest&, srv::HttpResponse& res) {
        res.set("{\"info\":{\"errcode\":\"TRUE\",\"flag\":\"c\"},\"result\":{}}", "application/json; charset=utf-8");
    });
    {
        srv::HttpServer constant(serverSizing());
        std::string err;
        const int port = constant.listen("127.0.0.1", 0, routes, &err);
        if (port <= 0) {
            std::printf("bare handler: %s\n", err.c_str());
            return 1;
        }
        constant.start();
        for (int conns : gConnectionCounts) {
            base.bare[conns] = hammer("http://127.0.0.1:" + std::to_string(port), "/c", conns,
                                      [](int) { return std::string("myObject=%7B%7D"); });
            const Baseline floorOnly{base.floor, {}};
            print("bare", "constant", conns, base.bare[conns], &floorOnly);
        }
    }
    measure("sqlite", "", base);
    if (const char* pg = std::getenv("VN_TEST_PG_URL"); pg && *pg) measure("postgres", pg, base);
    return 0;
}
