// Rewarded videos: the weighted order, the network each request plays on, and the reward asked
// from the real server once a video has earned it (and only then).
#include "AdPhone.h"

#include <atomic>
#include <optional>

#include "gameManager/DataMgr.h"
#include "gameManager/SaveMgr.h"
#include "net/ConnectMgr.h"
#include "tests/support/EmbeddedServer.h"
#include "ui/PopMsg.h"

namespace adstest {
namespace {

TEST(VideoAd, OrderHoldsEachNetworkAsOftenAsItsWeight) {
    struct Case {
        eng::Json settings;
        int admob, unity;
    };
    const Case cases[] = {
        {eng::Json::object(), 0, 0},
        {{{"video_value_rew_admob", 0}, {"video_value_unityads", 1}}, 0, 1},
        {{{"video_value_rew_admob", 2}, {"video_value_unityads", 3}}, 2, 3},
        {{{"video_value_rew_admob", "2.9"}, {"video_value_unityads", "x"}}, 2, 0},
        {{{"video_value_rew_admob", -3}, {"video_value_unityads", 1.7}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.dump());
        AdPhone phone;
        // Before the reply: only the second network.
        phone.ads().preLoad();
        EXPECT_EQ(phone.ads().videoValueUnity(), 1);
        EXPECT_EQ(phone.ads().videoValueAdmob(), 0);
        phone.ads().init(c.settings, nullptr, phone.game);
        const auto& order = phone.ads().videoOrder();
        EXPECT_EQ(std::count(order.begin(), order.end(), "admob"), c.admob);
        EXPECT_EQ(std::count(order.begin(), order.end(), "unity"), c.unity);
    }
}

TEST(VideoAd, EachRequestTakesTheHeadAndAnEmptyOrderIsRebuilt) {
    AdPhone phone;
    phone.start({{"video_value_rew_admob", 2}, {"video_value_unityads", 3}});
    std::vector<size_t> sizes;
    for (int i = 0; i < 7; ++i) {
        phone.ads().showVideoAd("rand_ruby");
        sizes.push_back(phone.ads().videoOrder().size());
        // Whatever played is closed, so the next request finds its network free.
        phone.act(vn::ZoZIRUVE::EXTENSION_ID, "close");
        phone.act("service.video", "close");
        phone.advance(0.3);
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{4, 3, 2, 1, 0, 4, 3}));
    // The start values give one entry, taken at every request.
    AdPhone fresh;
    fresh.start();
    fresh.ads().showVideoAd("rand_ruby");
    EXPECT_TRUE(fresh.ads().videoOrder().empty());
}

TEST(VideoAd, ThePlayingNetworkIsTheFirstAllowedOneWithAVideo) {
    struct Case {
        const char* name;
        int admob, unity;     // weights
        bool admobLoaded, unityReady;
        bool hasVideo;
        const char* plays;    // "admob", "unity" or "" for none
    };
    const Case cases[] = {
        {"only the second network weighs", 0, 1, true, true, true, "unity"},
        {"first network weighs, second has none", 1, 0, true, true, true, "admob"},
        {"head without a video falls back", 1, 0, false, true, true, ""},
        {"falls back to the first network", 0, 1, true, false, true, ""},
        {"both weigh, only the first has one", 3, 3, true, false, true, "admob"},
        {"both weigh, only the second has one", 3, 3, false, true, true, "unity"},
        {"a loaded first network that weighs 0 never plays", 0, 2, true, false, true, ""},
        {"both weights 0", 0, 0, true, true, true, ""},
        {"no video at all", 1, 1, false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdPhone phone(standInConfig(c.admobLoaded, c.unityReady));
        phone.start({{"video_value_rew_admob", c.admob}, {"video_value_unityads", c.unity}});
        EXPECT_EQ(phone.ads().hasVideoAd(), c.hasVideo);
        phone.ads().showVideoAd("rand_power");
        const std::string plays = phone.network()->video() == eng::AdNetworkStandIn::Full::Showing ? "admob"
                                  : phone.unity()->playing()                                   ? "unity"
                                                                                               : "";
        EXPECT_EQ(plays, c.plays);
        EXPECT_EQ(phone.ads().callType(), "rand_power");
    }
}

// A real account on the real server: the video's end decides whether a reward is asked, and the
// server's answer whether anything changes.
class VideoReward : public ::testing::Test {
protected:
    void SetUp() override {
        server.options().clock = [this] { return now.load(); };
        ASSERT_TRUE(server.start()) << server.error();
        phone.emplace();
        phone->connectTo(server.gameUrl(), server.portalUrl());
        phone->connect().setGame(phone->game, nullptr, phone->game->intro(), phone->game->room());
        phone->connect().setRequestTap([this](const std::string& flag, const eng::Json& body) {
            if (flag == "video_ad_reward") rewards.push_back(eng::getText(body, "video_type"));
        });
        phone->settings().deviceId = "ads-test-device";
        // No interstitial on the way into the room: the videos go on regardless.
        phone->ads().setAdfree(true);
        phone->connect().newUserDataDB("Nupa", "img", std::nullopt);
        phone->settle();
        ASSERT_TRUE(vn::SaveMgr::getInstance().getCustno());
        vn::PopMsg::getInstance().destroy();
        phone->start({{"video_value_rew_admob", 1}, {"video_value_unityads", 1}});
    }
    std::string message() const {
        const vn::PopMsg& m = vn::PopMsg::getInstance();
        return m.visible() ? m.type() : "";
    }
    void finish(const std::string& extension, bool watched) {
        if (watched) {
            ASSERT_TRUE(phone->act(extension, "watch"));
        }
        ASSERT_TRUE(phone->act(extension, "close"));
        phone->settle();
        phone->advance(0.1);
    }

    std::atomic<int64_t> now{1'800'000'000};
    test::EmbeddedServer server;
    std::optional<AdPhone> phone;
    std::vector<std::string> rewards;
};

TEST_F(VideoReward, WatchedVideosAskOneRewardAndEarlyClosesShowTheFailure) {
    struct Case {
        const char* name;
        const char* extension;   // the network the video plays on
        bool admob;
        bool watched;
        std::vector<std::string> asked;
        const char* msg;
    };
    const Case cases[] = {
        {"first network watched", vn::ZoZIRUVE::EXTENSION_ID, true, true, {"admob"}, "ad_reward_powerup"},
        {"first network closed early", vn::ZoZIRUVE::EXTENSION_ID, true, false, {}, "ad_reward_fail"},
        {"second network watched", "service.video", false, true, {"unity"}, "ad_reward_powerup"},
        {"second network closed early", "service.video", false, false, {}, "ad_reward_fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rewards.clear();
        vn::PopMsg::getInstance().destroy();
        now += 1000;   // past the server's cool-down of the last reward
        // Only the network of the case weighs.
        phone->ads().init({{"video_value_rew_admob", c.admob ? 1 : 0}, {"video_value_unityads", c.admob ? 0 : 1}}, nullptr,
                          phone->game);
        phone->advance(1);
        const int64_t before = vn::DataMgr::getInstance().getPowerup();
        phone->ads().showVideoAd("rand_power");
        finish(c.extension, c.watched);
        EXPECT_EQ(rewards, c.asked);
        EXPECT_EQ(message(), c.msg);
        EXPECT_EQ(vn::DataMgr::getInstance().getPowerup() - before, c.watched ? 1 : 0);
    }
    // The first network's next video was asked for after each of its closes.
    EXPECT_EQ(phone->calls(vn::ZoZIRUVE::EXTENSION_ID, "loadVideo"), 3u);
}

TEST_F(VideoReward, ARefusedRewardChangesNothingAndSaysNothing) {
    // The random-ruby reward pays once per cool-down: the second, right after, is refused. The
    // player watched it to the end, so the early-close message would blame them wrongly.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        vn::PopMsg::getInstance().destroy();
        phone->advance(1);
        const int64_t ruby = vn::DataMgr::getInstance().getUserRuby();
        phone->ads().showVideoAd("rand_ruby");
        const std::string network = phone->network()->video() == eng::AdNetworkStandIn::Full::Showing
                                        ? vn::ZoZIRUVE::EXTENSION_ID
                                        : "service.video";
        finish(network, true);
        ASSERT_EQ(rewards.size(), static_cast<size_t>(round + 1));
        if (round == 0) {
            EXPECT_EQ(message(), "ad_reward");
            EXPECT_GT(vn::DataMgr::getInstance().getUserRuby(), ruby);
            EXPECT_FALSE(phone->ads().chkVideoDelay());
        } else {
            EXPECT_EQ(message(), "");
            EXPECT_EQ(vn::DataMgr::getInstance().getUserRuby(), ruby);
        }
    }
}

} // namespace
} // namespace adstest
