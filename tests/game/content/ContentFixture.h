#pragma once
// The screen host over a real game server on loopback serving a copy of the generated contest
// folder; the species list is the generator's manifest. Frames poll the HTTP client, so downloads finish within a bounded number of frames.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ShellFixture.h"
#include "gameManager/ResourceMgr.h"
#include "gameManager/VuviduData.h"
#include "net/ConnectMgr.h"
#include "screens/InContest.h"
#include "screens/InGame.h"
#include "screens/Intro.h"
#include "tests/support/EmbeddedServer.h"
#include "ui/InterLoading.h"
#include "ui/PopMsg.h"

namespace contenttest {

namespace fs = std::filesystem;

class ContentFixture : public shelltest::ShellFixture {
protected:
    ContentFixture() : server(options(content())) {
        fs::create_directories(content());
        const fs::path gen = fs::path(VN_ASSET_DIR) / "contest";
        // A copy, so that a test can spoil what the server serves.
        for (const auto& e : fs::directory_iterator(gen))
            if (e.is_regular_file()) fs::copy_file(e.path(), content() / e.path().filename());
        std::ifstream in(gen / "manifest.json", std::ios::binary);
        manifest = nlohmann::json::parse(in, nullptr, false);
        serverStarted = server.start();
        serverError = server.error();
        connectTo(server.server());
        linkHttp();
    }
    ~ContentFixture() override {
        http.cancelAll();
        server.stop();
    }
    static srv::ServerOptions options(const fs::path& served) {
        srv::ServerOptions o;
        o.contentDir = served.string();
        o.clock = [] { return int64_t{1'800'000'000}; };
        return o;
    }

    fs::path content() const { return servedDir.path() / "served"; }
    // The species list as the game-info reply gives it, with the sizes of the served archives.
    nlohmann::json resList() const {
        nlohmann::json rows = nlohmann::json::array();
        for (auto row : manifest["res_list"]) {
            row.erase("file");
            rows.push_back(row);
        }
        return rows;
    }
    static std::string localName(const std::string& code) { return "content/" + code + "_contest_v1"; }

    // One frame: network completions, then the clocks.
    void frame() { advance(test::kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Runs until the contest is drawn or the player is back in the room, at most ~20 s of frames.
    // The progress texts shown meanwhile are kept in order.
    void runContest(vn::Game& g) {
        progress.clear();
        for (int i = 0; i < 1200; ++i) {
            frame();
            vn::ResourceMgr& r = vn::ResourceMgr::getInstance();
            if (r.visible() && (progress.empty() || progress.back() != r.progressText()))
                progress.push_back(r.progressText());
            if (!g.changing() && !g.cover()->visible() && (g.contest()->isDraw() || g.nowScreen() == "Game")) break;
        }
    }
    vn::Game& gameInRoom() {
        vn::Game& g = makeGame();
        request(g, "introToGame", g.intro());
        frames(150);
        return g;
    }
    void request(vn::Game& g, const std::string& id, eng::DisplayObject* from) {
        vn::NavigationEvent nav(vn::NavigationEvent::CHANGE_SCREEN, {id, true}, true);
        (from ? from : &g)->dispatchEvent(nav);
    }
    // A contest of one entrant of the first species against rivals of the second and third (the
    // first again when there are fewer), so the species in play are these codes in this order.
    void enterContest(vn::Game& g, std::vector<std::string> codes) {
        const std::string a = codes.size() > 1 ? codes[1] : codes[0], b = codes.size() > 2 ? codes[2] : a;
        const auto row = [](const std::string& code, const char* nick) {
            return nlohmann::json{{"nick", nick}, {"user_thumb", ""}, {"vuvidu_a", code + "|15|0|50|50|50"}};
        };
        auto mine = std::make_shared<vn::VuviduData>(1, codes[0], 0, 0, 15, 0, 50, 50, 50, 0, 0, 0, 0, 50, 50, 50);
        ASSERT_TRUE(g.contest()->initData(vn::InContest::CONTEST_RUN, {mine},
                                          nlohmann::json::array({row(a, "CPU1"), row(b, "CPU2")}), 280, 15));
        ASSERT_EQ(g.contest()->getVuviduData(), codes);
        request(g, "gameToContest", g.room());
        runContest(g);
    }
    void backToRoom(vn::Game& g) {
        request(g, "contestToGame", g.contest());
        frames(150);
    }
    int64_t localSize(const std::string& code) const {
        return static_cast<int64_t>(storage.fileSize(localName(code)).value_or(0));
    }

    test::TempDir servedDir;
    nlohmann::json manifest;
    test::EmbeddedServer server;
    bool serverStarted = false;
    std::string serverError;
    std::vector<std::string> progress;
};

} // namespace contenttest
