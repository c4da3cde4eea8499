// Server throughput at 64 concurrent keep-alive connections: a read flag ("chk_user_db") and a
// write flag ("upruby") against the floor of a server answering a constant envelope, on SQLite
// and (with VN_TEST_PG_URL) PostgreSQL. Prints requests per second and the ratio to the floor.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/Server.h"

namespace {

constexpr int kClients = 64;
constexpr auto kDuration = std::chrono::seconds(2);

struct Figure {
    double rps = 0;
    double p99ms = 0;
};

Figure hammer(const std::string& base, const std::string& path, const std::string& body) {
    std::atomic<bool> stop{false};
    std::vector<std::vector<double>> lat(kClients);
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client cli(base);
            cli.set_tcp_nodelay(true);
            cli.set_keep_alive(true);
            while (!stop) {
                const auto t0 = std::chrono::steady_clock::now();
                auto r = cli.Post(path, body, "application/x-www-form-urlencoded");
                const auto t1 = std::chrono::steady_clock::now();
                if (r && r->status == 200) lat[c].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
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
    f.p99ms = all.empty() ? 0 : all[all.size() * 99 / 100];
    return f;
}

std::string form(const nlohmann::json& j) { return "myObject=" + httplib::detail::encode_query_param(j.dump()); }

void measure(const char* backend, const std::string& dbUrl, const Figure& floor) {
    const auto dir = std::filesystem::temp_directory_path() / ("vn-bench-" + std::to_string(::getpid()) + backend);
    srv::ServerOptions o;
    o.dataDir = dir.string();
    o.dbUrl = dbUrl;
    srv::Server server(o);
    std::string err;
    if (!server.start(&err)) {
        std::printf("%s: cannot start: %s\n", backend, err.c_str());
        return;
    }
    httplib::Client setup(server.gameUrl());
    httplib::MultipartFormDataItems items = {{"flag", "new_user_db", "", ""}, {"device_id", "bench-device", "", ""},
                                             {"t_nick", "bench", "", ""}};
    auto created = setup.Post("/android/nu/user_upload.php", items);
    const auto j = nlohmann::json::parse(created ? created->body : "", nullptr, false);
    const std::string custno = j.is_discarded() ? "" : j["result"].value("custno", "");
    const char* action = "/android/nu/game_action_v1.220.php";
    const Figure read = hammer(server.gameUrl(), action, form({{"flag", "chk_user_db"}, {"device_id", "bench-device"}}));
    const Figure write = hammer(server.gameUrl(), action, form({{"flag", "upruby"}, {"custno", custno}, {"fcode", "R0030"}}));
    std::printf("%-8s chk_user_db %8.0f req/s  ratio %.2f  p99 %.2f ms\n", backend, read.rps, read.rps / floor.rps, read.p99ms);
    std::printf("%-8s upruby      %8.0f req/s  ratio %.2f  p99 %.2f ms (one account: every request waits for the last)\n",
                backend, write.rps, write.rps / floor.rps, write.p99ms);
    server.stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace

int main() {
    httplib::Server constant;
    constant.set_tcp_nodelay(true);
    constant.new_task_queue = [] { return new httplib::ThreadPool(kClients); };
    constant.Post("/c", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"info\":{\"errcode\":\"TRUE\",\"flag\":\"c\"},\"result\":{}}", "application/json");
    });
    const int port = constant.bind_to_any_port("127.0.0.1");
    std::thread t([&] { constant.listen_after_bind(); });
    while (!constant.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const Figure floor = hammer("http://127.0.0.1:" + std::to_string(port), "/c", "myObject=%7B%7D");
    constant.stop();
    t.join();
    std::printf("floor    constant    %8.0f req/s  p99 %.2f ms\n", floor.rps, floor.p99ms);

    measure("sqlite", "", floor);
    if (const char* pg = std::getenv("VN_TEST_PG_URL"); pg && *pg) measure("postgres", pg, floor);
    return 0;
}
