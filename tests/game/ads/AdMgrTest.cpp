// Interstitials with the server's probabilities, the ad-free flag and fill; failed loads repeated
// four times 10 s apart; the banner and the exit ad; the iOS road.
#include "AdPhone.h"

#include "engine/core/Random.h"
#include "engine/native/InterstitialServiceStandIn.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/VuviduMgr.h"
#include "screens/InGame.h"
#include "ui/PopDrawItem.h"
#include "ui/PopVuviduInfo.h"

namespace adstest {
namespace {

TEST(AdMgr, InterstitialShowsByFillProbabilityAndTheAdFreeFlag) {
    struct Case {
        const char* name;
        bool fill;
        bool adfree;
        // -1 makes showFullBanner() use the server's full_banner_prob. A probability of 1 counts
        // as given, even when the server sent none.
        double asked;
        eng::Json settings;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"loaded, certain", true, false, 1, eng::Json::object(), true},
        {"no fill", false, false, 1, eng::Json::object(), false},
        {"ad-free", true, true, 1, eng::Json::object(), false},
        {"never", true, false, 0, eng::Json::object(), false},
        {"the server's certain", true, false, -1, {{"full_banner_prob", 1}}, true},
        {"the server's as text", true, false, -1, {{"full_banner_prob", "1"}}, true},
        {"the server's missing", true, false, -1, eng::Json::object(), false},
        {"the server's empty", true, false, -1, {{"full_banner_prob", ""}}, false},
        {"the server's null", true, false, -1, {{"full_banner_prob", nullptr}}, false},
        {"the server's zero", true, false, -1, {{"full_banner_prob", 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdPhone phone(standInConfig(c.fill));
        phone.start(c.settings);
        // The flag is set after start(), whose half second covers the 0.1 s load latency. In the
        // ad-free case an interstitial is therefore loaded, and only the flag holds it back.
        phone.ads().setAdfree(c.adfree);
        EXPECT_EQ(phone.ads().showFullBanner(c.asked), c.shown);
        EXPECT_EQ(phone.ads().interstitialShown(), c.shown);
        // The banner depends on fill as well. In the ad-free case fill is true and nothing is
        // shown, so the banner is expected to stay up; the flag stops interstitials, not this
        // banner.
        EXPECT_EQ(phone.network()->interstitial() == eng::AdNetworkStandIn::Full::Showing, c.shown);
        // The title's banner is down while one shows.
        EXPECT_EQ(phone.network()->bannerVisible(), c.fill && !c.shown);
    }
}

TEST(AdMgr, PopupProbabilityIsTheServersAndMissingGivesNone) {
    struct Case {
        eng::Json settings;
        double prob2;
    };
    // A number and a numeric text are both read, so "0.25" gives 0.25. A JSON true is not taken as
    // 1 but gives 0, the same as a missing key.
    const Case cases[] = {{{{"full_banner_prob2", 0.3}}, 0.3}, {{{"full_banner_prob2", "0.25"}}, 0.25},
                          {eng::Json::object(), 0}, {{{"full_banner_prob2", true}}, 0}};
    for (const Case& c : cases) {
        AdPhone phone;
        // The default of 0.5 holds only until init() has seen the settings; a reply without the
        // key replaces it with 0 and does not keep it.
        EXPECT_EQ(phone.ads().full_banner_prob2, 0.5);   // before the reply
        phone.start(c.settings);
        EXPECT_EQ(phone.ads().full_banner_prob2, c.prob2) << c.settings.dump();
    }
}

TEST(AdMgr, BackButtonsOfMyItemsAndTheItemDrawAskWithTheSecondProbability) {
    struct Case {
        const char* popup;
        double prob, prob2;
        bool shown;
    };
    // The two probabilities are always opposite, so the result tells which one was used: 1 and 0
    // must show nothing, 0 and 1 must show the interstitial.
    const Case cases[] = {
        {"my", 1, 0, false}, {"my", 0, 1, true}, {"draw", 1, 0, false}, {"draw", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " with " + std::to_string(c.prob2));
        AdPhone phone;
        phone.start({{"full_banner_prob", c.prob}, {"full_banner_prob2", c.prob2}});
        // No navigation into the room takes place here, so the test itself gives the room to both
        // managers before a popup opens.
        vn::InGame* room = phone.game->room();
        vn::ItemMgr::getInstance().init(room);
        vn::VuviduMgr::getInstance().init(room);
        phone.game->showCustomPopup(c.popup);
        phone.advance(0.5);
        vn::PopBase* pop = phone.game->getCustomPopup(c.popup);
        ASSERT_TRUE(pop && pop->visible());
        // Each popup has its own backButton(), which PopBase does not offer here, so the pointer
        // is cast to the class that belongs to the name.
        const eng::Button* back = std::string(c.popup) == "my" ? dynamic_cast<vn::PopVuviduInfo*>(pop)->backButton()
                                                                : dynamic_cast<vn::PopDrawItem*>(pop)->backButton();
        ASSERT_NE(back, nullptr);
        phone.tapOn(*back);
        // The popup closes in every case, whether or not an interstitial follows.
        EXPECT_FALSE(pop->visible());
        EXPECT_EQ(phone.ads().interstitialShown(), c.shown);
    }
}

TEST(AdMgr, AClosedInterstitialLoadsTheNextAndBringsTheBannerBack) {
    AdPhone phone;
    phone.start();
    phone.ads().visibleAd(true);
    phone.advance(0.2);
    ASSERT_TRUE(phone.network()->bannerVisible());
    ASSERT_TRUE(phone.ads().showFullBanner(1));
    // No time passes between the show and this check, so the banner must go down within
    // showFullBanner() itself.
    EXPECT_FALSE(phone.network()->bannerVisible());
    // A second one does not show over the first.
    EXPECT_FALSE(phone.ads().showFullBanner(1));
    // Counted after the show, so that the one extra load below can only come from the close.
    const size_t loads = phone.calls(vn::ZoZIRUVE::EXTENSION_ID, "cacheInterstitial");
    ASSERT_TRUE(phone.act(vn::ZoZIRUVE::EXTENSION_ID, "close"));
    EXPECT_FALSE(phone.ads().interstitialShown());
    // The banner returns without another visibleAd(true): the earlier wish to see it outlives the
    // interstitial.
    EXPECT_TRUE(phone.network()->bannerVisible());
    EXPECT_EQ(phone.calls(vn::ZoZIRUVE::EXTENSION_ID, "cacheInterstitial"), loads + 1);
    // Together with the 0.05 s inside act() this exceeds the 0.1 s latency, so the load started by
    // the close is ready to show.
    phone.advance(0.3);
    EXPECT_TRUE(phone.ads().showFullBanner(1));
}

TEST(AdMgr, AnInterstitialWithoutACloseCountsAsClosedAfterAMinuteAndItsLateCloseIsIgnored) {
    AdPhone phone;
    phone.start();
    const std::string ad = vn::ZoZIRUVE::EXTENSION_ID;
    phone.ads().visibleAd(true);
    phone.advance(0.2);
    const size_t loads = phone.calls(ad, "cacheInterstitial");
    ASSERT_TRUE(phone.ads().showFullBanner(1));
    // 59.8 s and then 60.1 s lie on either side of the one-minute limit, so a limit moved by more
    // than a few tenths of a second fails here.
    phone.advance(59.8);
    EXPECT_TRUE(phone.ads().interstitialShown());
    EXPECT_FALSE(phone.network()->bannerVisible());
    phone.advance(0.3);
    EXPECT_FALSE(phone.ads().interstitialShown());
    EXPECT_TRUE(phone.network()->bannerVisible());
    // The timeout does the work of a close: the banner is back and exactly one new load is
    // requested, although the network has reported nothing.
    EXPECT_EQ(phone.calls(ad, "cacheInterstitial"), loads + 1);
    // The close reported at last loads nothing more; the next close is an ordinary one again.
    phone.act(ad, "close");
    EXPECT_EQ(phone.calls(ad, "cacheInterstitial"), loads + 1);
    vn::ZoZIRUVE::getInstance().onStatus(vn::AdEvent::INTERSTITIAL_CLOSED, "");
    // One load came from the timeout and one from this event. The late close used up the single
    // ignored report; were the ignoring to last, no later close would load an interstitial again.
    EXPECT_EQ(phone.calls(ad, "cacheInterstitial"), loads + 2);
}

TEST(AdMgr, FailedLoadsAreRepeatedFourTimesTenSecondsApartAndNeverAfter) {
    // Without fill each load fails after its latency, which drives the repeats.
    AdPhone phone(standInConfig(false));
    phone.start();
    const std::string ad = vn::ZoZIRUVE::EXTENSION_ID;
    std::vector<double> loadTimes;
    // The load made inside start() is already in this count, so loadTimes receives the repeats
    // alone.
    size_t seen = phone.calls(ad, "cacheInterstitial");
    for (int i = 0; i < 90 * 60; ++i) {
        // Stepping frame by frame gives each call a time that is exact to one frame; a single long
        // advance would blur the gaps.
        phone.advance(test::kFrame);
        for (size_t n = phone.calls(ad, "cacheInterstitial"); seen < n; ++seen) loadTimes.push_back(phone.elapsed);
    }
    ASSERT_EQ(phone.calls(ad, "cacheInterstitial"), 5u);   // the first and four repeats
    // The fifth failure is still counted, but it starts no further load.
    EXPECT_EQ(phone.ads().loadFailCount(), 5);
    ASSERT_EQ(loadTimes.size(), 4u);   // the first came with the start
    // The gap is the 10 s wait plus the 0.1 s the failing load takes. The tolerance absorbs the
    // frame steps.
    for (size_t i = 1; i < loadTimes.size(); ++i) EXPECT_NEAR(loadTimes[i] - loadTimes[i - 1], 10.1, 0.15);
    // A shown one's close still loads again.
    vn::ZoZIRUVE::getInstance().onStatus(vn::AdEvent::INTERSTITIAL_CLOSED, "");
    // Used-up repeats do not block the load after a close. It is requested within the event
    // handler, since no time is advanced before the check.
    EXPECT_EQ(phone.calls(ad, "cacheInterstitial"), 6u);
}

TEST(AdMgr, BannerAndExitAdGoThroughTheBridgeWithTheirCodes) {
    AdPhone phone;
    phone.start();
    // The start-up calls are dropped, so the four commands below are the whole record and can be
    // checked by index.
    phone.extensions.clearCalls();
    phone.ads().visibleAd(true);
    phone.ads().showMediumAd(true);
    phone.ads().showMediumAd(false);
    phone.ads().visibleAd(false);
    const auto calls = phone.extensions.callsTo(vn::ZoZIRUVE::EXTENSION_ID);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].function, "show");
    EXPECT_EQ(calls[0].args, (eng::NativeArgs{std::string("vuvidu-android-banner"), int64_t{5}, int64_t{14}, int64_t{12}, {}}));
    EXPECT_EQ(calls[1].function, "showMedium");
    // The same flag argument picks the function: true gives showMedium with its two codes, false
    // gives hideMedium.
    EXPECT_EQ(calls[1].args, (eng::NativeArgs{int64_t{14}, int64_t{15}}));
    EXPECT_EQ(calls[2].function, "hideMedium");
    EXPECT_EQ(calls[3].function, "hide");
}

TEST(AdMgr, StartUpPreparesTheNetworksInOrder) {
    AdPhone phone;
    phone.extensions.clearCalls();
    phone.start();
    const auto calls = phone.extensions.callsTo(vn::ZoZIRUVE::EXTENSION_ID);
    // start() may cause more calls than these, so only a minimum is asked; the indexing below
    // needs five.
    ASSERT_GE(calls.size(), 5u);
    const std::vector<std::string> first = {calls[0].function, calls[1].function, calls[2].function, calls[3].function,
                                            calls[4].function};
    EXPECT_EQ(first, (std::vector<std::string>{"init", "initMedium", "cacheInterstitial", "initVideo", "loadVideo"}));
    // The last two codes, 14 and 15, are the pair that showMedium passes when the exit ad is
    // shown, so both places must change together.
    EXPECT_EQ(calls[1].args, (eng::NativeArgs{std::string("vuvidu-android-exit"), int64_t{2}, int64_t{14}, int64_t{15}, {}}));
    EXPECT_TRUE(phone.ads().havePreload());
}

TEST(AdMgr, AdsOffStartNothingAndTheTitleNeedNotWait) {
    AdPhone phone;
    // Cleared before start(), so that preLoad() and init() both run with ads off.
    phone.settings().adFlag = false;
    phone.extensions.clearCalls();
    phone.start({{"full_banner_prob", 1}});
    EXPECT_TRUE(phone.extensions.functionsCalled(vn::ZoZIRUVE::EXTENSION_ID).empty());
    // The preload counts as done although nothing was loaded; otherwise whoever waits for it would
    // wait without end.
    EXPECT_TRUE(phone.ads().havePreload());
    EXPECT_FALSE(phone.ads().showFullBanner(1));
    EXPECT_FALSE(phone.ads().hasVideoAd());
}

TEST(AdMgr, OnIosTheOtherExtensionServesAndThereIsNoExitAd) {
    AdPhone phone(standInConfig(), "ios");
    phone.start({{"full_banner_prob", 1}, {"video_value_rew_admob", 4}, {"video_value_unityads", 0}});
    const std::string ext(eng::InterstitialServiceStandIn::kId);
    EXPECT_TRUE(phone.extensions.functionsCalled(vn::ZoZIRUVE::EXTENSION_ID).empty());
    EXPECT_TRUE(phone.ads().havePreload());
    // -1 takes the server's 1, so the settings reach the iOS road too.
    EXPECT_TRUE(phone.ads().showFullBanner(-1));
    ASSERT_TRUE(phone.act(ext, "close"));
    EXPECT_FALSE(phone.ads().interstitialShown());
    EXPECT_TRUE(phone.standIn<eng::InterstitialServiceStandIn>(ext)->bannerVisible());
    // None ready: it asks for one and shows nothing.
    const size_t loads = phone.calls(ext, "loadInterstitial");
    EXPECT_FALSE(phone.ads().showFullBanner(1));
    // The count was taken after the close, so the extra load comes from the failed
    // showFullBanner() call itself.
    EXPECT_EQ(phone.calls(ext, "loadInterstitial"), loads + 1);
    phone.ads().showMediumAd(true);
    phone.ads().showExit();
    EXPECT_TRUE(phone.extensions.functionsCalled(vn::ZoZIRUVE::EXTENSION_ID).empty());
    // The server's weights are Android's: the order stays one of the second network.
    EXPECT_EQ(phone.ads().videoOrder(), std::vector<std::string>{"unity"});
}

} // namespace
} // namespace adstest
