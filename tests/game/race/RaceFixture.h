/*
 * Gives the race tests a complete race that they can step frame by frame and repeat exactly. A
 * test fills the teams first, then makeRace reseeds the random source, builds the race and hands
 * it to the stage, which owns it from then on. Each frame moves the race clock before the tweens
 * and the stage, and what the race reports lands in the host's vectors and the log. The fixture
 * keeps a plain pointer, so a test that removes its race must null that pointer or make another
 * race before teardown.
 */
#pragma once
// A race on a bare stage: the contest skeletons of the generated content, a host that records
// what the race asks of it, one seeded random source and a fixed-step race clock.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ShellFixture.h"
#include "contest/ContestHost.h"
#include "contest/ContestRun.h"
#include "contest/obj/RunVuvidu.h"
#include "engine/archive/ZipReader.h"
#include "engine/core/Clock.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "gameManager/AniMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/VuviduData.h"

namespace racetest {

// The stats go in twice, as base stats and as record totals. The player's runner reads the first
// set and an opponent the second, so jump and stamina come out the same for both.
inline std::shared_ptr<vn::VuviduData> animal(const std::string& fcode, int lv, int p, int e, int s, int item = 0) {
    return std::make_shared<vn::VuviduData>(0, fcode, 0, 0, lv, 0, p, e, s, 0, 0, 0, item, p, e, s);
}

struct Host : vn::ContestHost {
    std::array<Team, 3> teams;
    std::array<std::string, 3> nicks{"Me", "CPU1", "CPU2"};
    bool tutorial = false;
    std::vector<std::array<double, 2>> powerEffs;
    std::vector<int> finishes;
    // Places come first, with the player's in the middle at index 1, although the player's team is
    // index 0 in teams. Score, gold and ruby follow.
    std::vector<std::array<int64_t, 6>> results;

    std::array<Team, 3> getAllVuviduData() override { return teams; }
    std::array<std::string, 3> getAllNickData() override { return nicks; }
    void usePowerEff(double x, double y) override { powerEffs.push_back({x, y}); }
    void finishStart(int myPlace) override { finishes.push_back(myPlace); }
    void setResultData(int a, int me, int b, int64_t score, int64_t gold, int64_t ruby) override {
        results.push_back({a, me, b, score, gold, ruby});
    }
    bool tutoFlag() const override { return tutorial; }
};

class RaceFixture : public shelltest::ShellFixture {
protected:
    RaceFixture() {
        eng::SkeletonFactory& f = vn::AniMgr::getInstance().makeTempFactory();
        for (const char* code : {"R0030", "A0005", "A0007"}) {
            auto zip = eng::ZipReader::fromFile(std::string(VN_ASSET_DIR) + "/contest/" + code + "_contest_v1");
            // An absent or incomplete archive is passed over without a failure, so a test that
            // needs a figure has to assert it.
            if (!zip) continue;
            const auto skel = zip->readText("skeleton.xml");
            const auto pic = zip->read("texture.atf");
            const auto atlas = zip->readText("texture.xml");
            if (skel && pic && atlas) f.addSkeleton(*skel, *pic, *atlas);
        }
    }
    ~RaceFixture() override {
        // The race uses host, rnd and clock, which are members here, so it is shut down before
        // they go.
        if (race && !race->destroyed()) race->destroy();
    }

    // Teams of the given sizes; the player's animals are of the own species.
    void teamsOf(int mine, int a, int b) {
        const char* codes[3] = {"R0030", "A0005", "A0007"};
        const int sizes[3] = {mine, a, b};
        for (int t = 0; t < 3; ++t) {
            // Animal n of team t gets species (t + n) mod 3 and level 15 + 10n + t. The player's
            // second is thus an A0005 of level 25, and each relay changes species.
            host.teams[static_cast<size_t>(t)].clear();
            for (int n = 0; n < sizes[t]; ++n)
                host.teams[static_cast<size_t>(t)].push_back(animal(codes[(t + n) % 3], 15 + 10 * n + t, 300, 300, 300));
        }
    }

    vn::ContestRun& makeRace(uint64_t seed) {
        rnd.reseed(seed);
        vn::ContestRun::Options o;
        o.random = &rnd;
        o.millis = [this] { return clock.millis(); };
        auto r = std::make_unique<vn::ContestRun>(&host, std::move(o));
        race = stage.addChild(std::move(r));
        // The logger is attached after construction, and log keeps growing from race to race until
        // a test clears it.
        race->setLogger([this](const vn::ContestRun::LogEntry& e) { log.push_back(e); });
        return *race;
    }

    // One frame of the app: clocks, tweens, then the stage's frame.
    void frame() {
        clock.tick();
        advance(shelltest::kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    Host host;
    eng::Random rnd;
    eng::FixedStepClock clock;
    vn::ContestRun* race = nullptr;
    std::vector<vn::ContestRun::LogEntry> log;
};

} // namespace racetest
