// The stand-alone vuvidu-server: its first two output lines, a request, a clean stop on a
// signal, and a stop under load that answers every request it committed.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "common/OfferUid.h"
#include "server/http/FormText.h"
#include "server/http/Routes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using srvtest::Backend;

// Built beside this test executable: build/tests/.. -> build/server/vuvidu-server.
fs::path serverBinary() {
    std::error_code ec;
    const auto self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path().parent_path() / "server" / "vuvidu-server";
}

struct Child {
    pid_t pid = -1;
    int out = -1;
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) close(out);
    }
    bool spawn(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(fds[1]);
        out = fds[0];
        return rc == 0;
    }
    // One line of output, waiting at most ~10 s.
    std::string line() {
        std::string s;
        char c;
        for (int waited = 0; waited < 10000;) {
            pollfd p{out, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) {
                waited += 100;
                continue;
            }
            if (read(out, &c, 1) != 1) break;
            if (c == '\n') return s;
            s += c;
        }
        return s;
    }
    int wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

class ServerProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        bin = serverBinary();
        if (!fs::exists(bin)) GTEST_SKIP() << "vuvidu-server not built beside the tests";
    }
    fs::path bin;
    srvtest::TempDir dir;
};

TEST_F(ServerProcessTest, PrintsBothAddressesServesAndStopsOnSignal) {
    for (int sig : {SIGTERM, SIGINT}) {
        Child child;
        ASSERT_TRUE(child.spawn({bin.string(), "--data-dir", dir.str(), "--log-level", "warn"}));
        const std::string game = child.line(), portal = child.line();
        ASSERT_EQ(game.rfind("game http://127.0.0.1:", 0), 0u) << game;
        ASSERT_EQ(portal.rfind("portal http://127.0.0.1:", 0), 0u) << portal;
        srv::BlockingHttpClient c(portal.substr(7));
        auto r = c.postForm("/minigame/game_action8.php", "myObject", R"({"info":{"flag":"verchk"},"value":{"ver":1}})");
        ASSERT_TRUE(r);
        EXPECT_NE(r.body.find("\"errcode\":\"TRUE\""), std::string::npos);
        kill(child.pid, sig);
        EXPECT_EQ(child.wait(), 0) << "signal " << sig;
    }
    EXPECT_TRUE(fs::exists(dir.path() / "server.db"));
}

// Started as the README shows, on a new data folder: the generated contest content is served
// and listed, so contests can start against it.
TEST_F(ServerProcessTest, ANewDataFolderServesTheGeneratedContestContent) {
    const fs::path archive = fs::path(VN_ASSET_DIR) / "contest" / "R0030_contest_v1";
    ASSERT_TRUE(fs::exists(archive));
    {
        Child child;
        ASSERT_TRUE(child.spawn({bin.string(), "--data-dir", (dir.path() / "srv").string(), "--log-level", "warn"}));
        const std::string game = child.line();
        ASSERT_EQ(game.rfind("game http://", 0), 0u) << game;
        child.line();
        srv::BlockingHttpClient c(game.substr(5));
        auto r = c.get("/android/nu/content/R0030_contest_v1");
        ASSERT_TRUE(r);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body.size(), fs::file_size(archive));
        kill(child.pid, SIGTERM);
        EXPECT_EQ(child.wait(), 0);
    }
    std::string err;
    auto store = srv::Store::open((dir.path() / "srv" / "server.db").string(), dir.str(), &err);
    ASSERT_TRUE(store) << err;
    int64_t listed = -1;
    store->transact(srv::TxMode::Read, [&](srv::Tx& tx) {
        auto q = tx.query("SELECT cf_size FROM content_list WHERE fcode = 'R0030'");
        if (q && !q->empty()) listed = q->rows[0].integer(0);
        return true;
    });
    EXPECT_EQ(listed, static_cast<int64_t>(fs::file_size(archive)));
}

TEST_F(ServerProcessTest, HelpAndBadOptions) {
    {
        Child child;
        ASSERT_TRUE(child.spawn({bin.string(), "--help"}));
        EXPECT_EQ(child.line().rfind("usage: vuvidu-server", 0), 0u);
        EXPECT_EQ(child.wait(), 0);
    }
    {
        Child child;
        ASSERT_TRUE(child.spawn({bin.string(), "--no-such-option"}));
        EXPECT_NE(child.wait(), 0);
    }
    {
        Child child;
        ASSERT_TRUE(child.spawn({bin.string(), "--data-dir", dir.str(), "--game-listen", "nonsense"}));
        EXPECT_EQ(child.wait(), 1);
    }
}

// Clients keep crediting rubies, each credit a commit of its own, while the server gets SIGTERM.
// Whatever was committed must have been answered, and whatever went unanswered (or was refused
// with 503) must have changed nothing. Drained (the default sizing, handlers on the I/O threads):
// what is queued at the signal runs. Not drained (stop_drain_s 0, every handler on one worker):
// what is queued is refused, what runs is still answered.
class StopUnderLoadTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        bin = serverBinary();
        if (!fs::exists(bin)) GTEST_SKIP() << "vuvidu-server not built beside the tests";
    }
    fs::path bin;
};

TEST_P(StopUnderLoadTest, EveryCommittedRequestIsAnsweredAndNoUnansweredOneCommitted) {
    constexpr int kClients = 16;
    const std::string key(40, 'k');
    struct Case {
        const char* name;
        int drainSeconds;
        int ioThreads;
        int workers;
    };
    for (const Case& c : {Case{"drained", 5, 0, 4}, Case{"not drained", 0, 1, 1}}) {
        SCOPED_TRACE(c.name);
        srvtest::TempDir dir;
        srvtest::TestDatabase db(GetParam(), dir);
        if (!db.available()) GTEST_SKIP() << "VN_TEST_PG_URL is not set";
        const auto settings = dir.path() / "settings.json";
        std::ofstream(settings) << nlohmann::json{{"server",
                                                   {{"offerwall_credit_key", key},
                                                    {"stop_drain_s", c.drainSeconds},
                                                    {"io_threads", c.ioThreads},
                                                    {"worker_threads", c.workers}}}}
                                       .dump();
        Child child;
        ASSERT_TRUE(child.spawn({bin.string(), "--data-dir", dir.str(), "--db", db.url(), "--settings", settings.string(),
                                 "--log-level", "warn"}));
        const std::string game = child.line();
        child.line();
        ASSERT_EQ(game.rfind("game http://", 0), 0u) << game;
        const std::string base = game.substr(5);
        std::string uid;
        {
            srv::BlockingHttpClient setup(base);
            const auto made = setup.postMultipart("/android/nu/user_upload.php", {{"flag", "", "", "new_user_db"},
                                                                                  {"device_id", "", "", "stop-device"},
                                                                                  {"fcode", "", "", "R0030"},
                                                                                  {"t_nick", "", "", "Nupa"}});
            const auto j = nlohmann::json::parse(made.body, nullptr, false);
            ASSERT_TRUE(j.is_object() && j["result"].is_object()) << made.body;
            uid = vn::wire::offerUid(j["result"].value("custno", ""));
        }

        std::mutex m;
        std::set<std::string> acked, refused, unanswered, odd;
        std::atomic<int> ackCount{0};
        std::atomic<bool> signalled{false};
        std::vector<std::thread> clients;
        for (int t = 0; t < kClients; ++t) {
            clients.emplace_back([&, t] {
                srv::BlockingHttpClient cli(base, std::chrono::seconds(20));
                for (int n = 0; n < 5000; ++n) {
                    const std::string tx = "stop-" + std::to_string(t) + "-" + std::to_string(n);
                    const nlohmann::json body = {{"flag", "offerwall_credit"}, {"uid", uid}, {"ruby", 1}, {"tx_id", tx}};
                    const auto r = cli.post(srv::kCreditPath, "myObject=" + srv::formEncode(body.dump()),
                                            "application/x-www-form-urlencoded", {{"X-Credit-Key", key}});
                    const auto j = nlohmann::json::parse(r.body, nullptr, false);
                    const std::string code = j.is_object() && j["info"].is_object() ? j["info"].value("errcode", "") : "";
                    std::lock_guard lock(m);
                    if (r.status == 200 && code == "TRUE") {
                        acked.insert(tx);
                        ++ackCount;
                    } else if (r.status == 503 && code == "E9500") {
                        refused.insert(tx);
                    } else if (r.status == 0) {
                        unanswered.insert(tx);
                        if (signalled) return;  // the server is gone
                    } else {
                        odd.insert(tx + " " + std::to_string(r.status) + " " + r.body);
                    }
                }
            });
        }
        for (int waited = 0; ackCount < 200 && waited < 20000; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        signalled = true;
        kill(child.pid, SIGTERM);
        const int exitCode = child.wait();
        for (auto& t : clients) t.join();
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(odd.empty()) << *odd.begin();

        std::string err;
        auto store = srv::Store::open(db.url(), dir.str(), &err);
        ASSERT_TRUE(store) << err;
        std::set<std::string> committed;
        store->transact(srv::TxMode::Read, [&](srv::Tx& tx) {
            auto q = tx.query("SELECT ext_id FROM reward_logs WHERE ext_id LIKE 'stop-%'");
            if (q)
                for (const auto& row : q->rows) committed.insert(row.text(0));
            return true;
        });
        EXPECT_GT(acked.size(), 0u);
        for (const auto& tx : committed) EXPECT_TRUE(acked.count(tx)) << tx << " committed without a reply";
        for (const auto& tx : acked) EXPECT_TRUE(committed.count(tx)) << tx << " answered but not committed";
        std::printf("[ %s, %s ] %zu answered, %zu refused with 503, %zu unanswered\n",
                    srvtest::backendName(GetParam()).c_str(), c.name, acked.size(), refused.size(), unanswered.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, StopUnderLoadTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& p) { return srvtest::backendName(p.param); });

} // namespace
