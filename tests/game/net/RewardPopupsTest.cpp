// Video rewards that act through the contest popups and the ad manager's file: a rest ends, the
// power-up badge and the shop's video clock refresh, and the random-ruby offer's cool-down is
// written only when the server granted the reward.
#include "ConnectFixture.h"
#include "DeviceFixture.h"

#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "manager/AdMgr.h"
#include "gameManager/VuviduData.h"
#include "ui/PopContest.h"
#include "ui/PopContestShop.h"

namespace {

using conntest::Answer;
using conntest::envelope;
using conntest::ScriptedHost;
using conntest::Seen;

TEST(RewardPopups, ContestRewardsReachThePopupsOnlyWhenGranted) {
    struct Case {
        const char* name;
        const char* callType;
        std::string errcode;
        std::string result;
        bool restEnds;
        int badge;  // the entry popup's power-up count afterwards
        bool shopClock;
        bool videoFile = false;  // the random-ruby offer's cool-down written
    };
    const std::vector<Case> cases = {
        {"rest granted", "contest", "TRUE", R"({"call_type":"contest","reward":7})", true, 0, false},
        {"rest refused", "contest", "E9004", R"({"call_type":"contest","reward":7})", false, 0, false},
        {"rest without index", "contest", "TRUE", R"({"call_type":"contest"})", false, 0, false},
        {"power granted", "rand_power", "TRUE", R"({"call_type":"rand_power","reward":1,"powerup":3})", false, 3, true},
        {"power refused", "rand_power", "E9004", R"({"call_type":"rand_power","reward":1,"powerup":3})", false, 0,
         false},
        {"ruby granted", "rand_ruby", "TRUE", R"({"call_type":"rand_ruby","reward":2,"ruby":9})", false, 0, false, true},
        {"ruby refused", "rand_ruby", "E9004", R"({"call_type":"rand_ruby","reward":2,"ruby":9})", false, 0, false},
    };
    const Case* current = nullptr;
    ScriptedHost host([&](const Seen&, size_t) { return Answer{200, envelope("video_ad_reward", current->errcode, current->result)}; });
    eng::HttpClient http;
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        current = &tc;
        devicetest::Device phone("reward-phone", host.url(), host.url(), http);
        auto resting = std::make_shared<vn::VuviduData>(7, std::nullopt, 0, 0, 15, 0, 5, 5, 5, 0, 1'800'000'000, 0);
        vn::VuviduMgr::getInstance().inputMyVuviduData(resting);
        auto* entry = dynamic_cast<vn::PopContest*>(phone.game->getCustomPopup("contest"));
        auto* shop = dynamic_cast<vn::PopContestShop*>(phone.game->getCustomPopup("contestShop"));
        ASSERT_TRUE(entry && shop);

        vn::ConnectMgr& c = vn::ConnectMgr::getInstance();
        c.getVideoAdReward("unity", tc.callType, 7);
        test::settle(c, http);
        EXPECT_EQ(resting->condt(), tc.restEnds ? 0 : 1'800'000'000);
        EXPECT_EQ(entry->shownPowerup(), tc.badge);
        // A granted power-up starts the shop's video cool-down at the server's time.
        EXPECT_EQ(shop->videoTime(), tc.shopClock ? vn::BoardMgr::getInstance().getSvrTime() : 0);
        EXPECT_EQ(shop->leftT(), tc.shopClock ? vn::PopContestShop::COOL_TIME : 0);
        const auto video = phone.storage.readRecord(vn::AdMgr::VIDEO_FILE);
        ASSERT_EQ(video.has_value(), tc.videoFile);
        if (video) {
            EXPECT_EQ(eng::getInt(*video, "limit"), vn::BoardMgr::getInstance().getSvrTime() + 180);
        }
    }
}

} // namespace
