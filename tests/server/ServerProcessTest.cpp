// The stand-alone vuvidu-server: its first two output lines, a request, and a clean stop on a
// signal.
#include <csignal>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ServerTestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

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

} // namespace
