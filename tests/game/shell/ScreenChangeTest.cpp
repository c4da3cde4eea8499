// Screen changes of the host under the fixed clock: the cover, the disposal at 0.2 s, the
// arrival at 0.7 s, the cover gone at 1.65 s; interstitials parking a change; requests that come
// while a change runs.
#include "ShellFixture.h"
#include "tests/support/PopupName.h"

#include "Assets.h"
#include "gameManager/AniMgr.h"
#include "engine/native/StandIns.h"
#include "extensions/ContactMgr.h"
#include "manager/AdMgr.h"
#include "rozev/ZoZIRUVE.h"
#include "objects/BgObj.h"
#include "gameManager/VuviduData.h"
#include "screens/InContest.h"
#include "screens/InGame.h"
#include "screens/Intro.h"
#include "ui/InterLoading.h"
#include "ui/PopBase.h"
#include "ui/PopShop.h"
#include "ui/TopInter.h"

namespace shelltest {
namespace {

// Sends screen-change events to the game and steps a fixed clock past the moments where the change
// must act, then reads the cover, the current screen name and the counts of how often each screen
// was set up and disposed. Ads run on the extensions' own polling, apart from the game clock, so
// an interstitial can be loaded or closed between two points of the timeline. A contest needs its
// content handed over before the change into it is requested. The overlap suite sends a second
// request while the first change is still running.
class ScreenChange : public ShellFixture {
protected:
    // The ad services' stand-ins (the device services' would change the banner band).
    void SetUp() override {
        eng::StandInConfig c;
        // With this extension left out the band is 64 high, as the band test below expects;
        // LowBand, which has it, gets 44.
        c.missing = {vn::ContactMgr::EXTENSION_ID};
        useStandIns(c);
    }
    // The ads start as the application starts them and the first interstitial loads, in no game time.
    void loadInterstitial() {
        vn::AdMgr::getInstance().preLoad();
        // Passes 0.6 s to the extensions in three polls without stepping the stage, so the times
        // checked by the tests do not shift.
        for (int i = 0; i < 3; ++i) extensions.poll(0.2);
    }
    // The user closes the interstitial shown.
    void closeInterstitial() {
        // A failed ASSERT leaves this helper only, not the calling test. The poll of 0 then lets
        // the close arrive with no time passing, which is why tests can check the result right
        // after the call.
        ASSERT_TRUE(eng::actOnStandIn(extensions, vn::ZoZIRUVE::EXTENSION_ID, "close"));
        extensions.poll(0);
    }
    // The version check's full-screen probability.
    void serverProbability(vn::Game& g, double p) { vn::AdMgr::getInstance().init(eng::Json{{"full_banner_prob", p}}, nullptr, &g); }
    // The id decides the change, not the sender: the overlap case sends "gameToIntro" from the
    // title, which is the default sender, and still ends on the title.
    void request(vn::Game& g, const std::string& id, eng::DisplayObject* from = nullptr) {
        vn::NavigationEvent nav(vn::NavigationEvent::CHANGE_SCREEN, {id, true}, true);
        (from ? from : g.intro())->dispatchEvent(nav);
    }
    // The contest entry's hand-over: one entrant and two rivals of the own species.
    static void handOver(vn::Game& g, int multiplier = 1) {
        // The text form carries the same values as the entrant built below: 15, 0 and three times
        // 50 after the id.
        const std::string rival = vn::Main::VUVIDU_ID + "|15|0|50|50|50";
        const eng::Json rows = eng::Json::array({{{"nick", "CPU1"}, {"user_thumb", ""}, {"vuvidu_a", rival}},
                                                 {{"nick", "CPU2"}, {"user_thumb", ""}, {"vuvidu_a", rival}}});
        auto mine = std::make_shared<vn::VuviduData>(1, vn::Main::VUVIDU_ID, 0, 0, 15, 0, 50, 50, 50, 0, 0, 0);
        // Must succeed before "gameToContest" is requested, because the contest starts from this
        // stored content on arrival.
        ASSERT_TRUE(g.contest()->initData(vn::InContest::CONTEST_RUN, {mine}, rows, 280, 15, multiplier));
    }
};

TEST_F(ScreenChange, TitleToRoomFollowsTheTimeline) {
    vn::Game& g = makeGame();
    ASSERT_TRUE(g.intro()->shown());
    EXPECT_EQ(g.nowScreen(), "Intro");
    request(g, "introToGame");

    struct Check {
        double at;
        bool coverVisible;
        int introDisposed;
        int roomShown;
        const char* screen;
    };
    // The times sit in pairs just before and just after a moment of the timeline, such as 0.18 and
    // 0.22 around the disposal at 0.2 s. The counts must then stay at 1, so a second disposal or
    // arrival later on would show.
    const Check checks[] = {
        {0.0, true, 0, 0, "Intro"},   {0.18, true, 0, 0, "Intro"}, {0.22, true, 1, 0, "Intro"},
        {0.68, true, 1, 0, "Intro"},  {0.72, true, 1, 1, "Game"},  {1.48, true, 1, 1, "Game"},
        {1.58, true, 1, 1, "Game"},   {1.68, false, 1, 1, "Game"},
    };
    for (const Check& c : checks) {
        // Takes an absolute time and not a step, so rows can be added without recomputing the
        // others.
        advanceTo(c.at);
        SCOPED_TRACE(c.at);
        EXPECT_EQ(g.cover()->visible(), c.coverVisible);
        EXPECT_EQ(g.intro()->disposeCount(), c.introDisposed);
        EXPECT_EQ(g.room()->initializeCount(), c.roomShown);
        EXPECT_EQ(g.nowScreen(), c.screen);
    }
    // The cover faded in over 0.15 s and is fading out from 1.5 s.
    EXPECT_FALSE(g.intro()->shown());
    EXPECT_TRUE(g.room()->visible());
    EXPECT_TRUE(g.topInter()->visible());
    EXPECT_FALSE(g.cover()->tip().empty());
}

TEST_F(ScreenChange, CoverFadesInAndOut) {
    vn::Game& g = makeGame();
    request(g, "introToGame");
    advance(0.075);
    // Half of the 0.15 s fade has passed, so the value is near 0.5; the tolerance allows for the
    // clock moving in whole frames.
    EXPECT_NEAR(g.cover()->alpha(), 0.5, 0.1);
    advance(0.1);
    EXPECT_DOUBLE_EQ(g.cover()->alpha(), 1.0);
    // The fade-out runs from 1.5 s to 1.65 s, so this is its midpoint.
    advanceTo(1.575);
    EXPECT_NEAR(g.cover()->alpha(), 0.5, 0.1);
}

TEST_F(ScreenChange, LeavingTheRoomReleasesItsPopupsAndAtlasesAndReturningRebuildsThem) {
    vn::Game& g = makeGame();
    request(g, "introToGame");
    advance(2);
    ASSERT_EQ(g.nowScreen(), "Game");
    // An exact number, so adding or removing a room popup means changing it here too.
    ASSERT_EQ(g.roomPopups().size(), 13u);
    for (vn::PopBase* p : g.roomPopups()) EXPECT_TRUE(p->isDrawn()) << test::popupName(p);
    // Asks for these atlases before leaving, so that finding them not built afterwards shows a
    // release and not atlases that were never used.
    vn::Assets::getGame();
    vn::Assets::getPopupGame2();
    vn::Assets::getPopupShop();
    // A registered popup is closed by the change (the entry notices may have opened others).
    const size_t open = g.customPops().size();
    g.popShop()->init();
    ASSERT_EQ(g.customPops().size(), open + 1);
    const eng::Rect shop = g.popShop()->getBounds(nullptr);
    EXPECT_NEAR(shop.x + shop.width / 2, 240, 1) << "centred on the stage";
    EXPECT_NEAR(shop.y + shop.height / 2, 400, 1) << "centred on the stage";

    handOver(g);
    request(g, "gameToContest", g.room());
    // Falls between the disposal at 0.2 s and the arrival at 0.7 s, so what is checked next is the
    // leaving alone.
    advance(0.25);
    EXPECT_TRUE(g.customPops().empty());
    EXPECT_FALSE(g.popShop()->visible());
    for (vn::PopBase* p : g.roomPopups()) EXPECT_FALSE(p->isDrawn()) << test::popupName(p);
    for (const char* pic : {"AtlasTextureGame1", "AtlasTexturePopupGame", "AtlasTexturePopupGame2", "AtlasTexturePopupShop"})
        EXPECT_FALSE(vn::Assets::isBuilt(pic)) << pic;
    EXPECT_EQ(g.room()->disposeCount(), 1);
    advance(0.5);
    // The contest starts at once (its content is stored), replaces the room's characters and
    // lowers the cover itself.
    EXPECT_EQ(g.nowScreen(), "Contest");
    EXPECT_EQ(g.contest()->loadCount(), 1);
    EXPECT_EQ(g.getBgObj()->level(), 0);
    EXPECT_EQ(vn::AniMgr::getInstance().getMyFactory(), nullptr);
    // This is 0.95 s after the request, well before the usual 1.65 s, so the cover can be gone
    // only if the contest lowered it.
    advance(0.2);
    EXPECT_FALSE(g.cover()->visible());

    request(g, "contestToGame", g.contest());
    advance(2);
    EXPECT_EQ(g.nowScreen(), "Game");
    EXPECT_EQ(g.contest()->disposeCount(), 1);
    EXPECT_NE(vn::AniMgr::getInstance().getMyFactory(), nullptr);
    for (vn::PopBase* p : g.roomPopups()) {
        EXPECT_TRUE(p->isDrawn()) << test::popupName(p);
        // One destruction and two drawings: drawn for the first entry, destroyed on leaving, drawn
        // again on return. Higher numbers would mean repeated work, lower ones a popup that was
        // not rebuilt.
        EXPECT_EQ(p->destroyCount(), 1) << test::popupName(p);
        EXPECT_EQ(p->drawCount(), 2) << test::popupName(p);
    }
    EXPECT_EQ(g.getBgObj()->level(), 1);
}

TEST_F(ScreenChange, FirstEntryIntoTheRoomParksForAnInterstitialAndResumesWhenItCloses) {
    vn::Game& g = makeGame();
    vn::AdMgr& ads = vn::AdMgr::getInstance();
    loadInterstitial();
    request(g, "introToGame");
    EXPECT_TRUE(ads.interstitialShown());
    EXPECT_TRUE(g.hasParkedChange());
    // Longer than the whole timeline of 1.65 s, so an untouched title shows that the change is
    // really held and not just slow.
    advance(3);
    // Nothing moves while the ad shows.
    EXPECT_FALSE(g.cover()->visible());
    EXPECT_EQ(g.intro()->disposeCount(), 0);
    EXPECT_EQ(g.nowScreen(), "Intro");

    // The timeline starts anew when the ad closes, so the later times are counted from here:
    // disposal by +0.25 s, arrival by +0.75 s.
    const double closedAt = elapsed;
    closeInterstitial();
    EXPECT_FALSE(g.hasParkedChange());
    EXPECT_TRUE(g.cover()->visible());
    advanceTo(closedAt + 0.25);
    EXPECT_EQ(g.intro()->disposeCount(), 1);
    advanceTo(closedAt + 0.75);
    EXPECT_EQ(g.nowScreen(), "Game");
    EXPECT_EQ(g.room()->initializeCount(), 1);
}

TEST_F(ScreenChange, SecondCheckAfterDisposalKeepsTheCoverUpUntilTheAdCloses) {
    vn::Game& g = makeGame();
    vn::AdMgr& ads = vn::AdMgr::getInstance();
    request(g, "introToGame");   // first entry: asked with certainty, none loaded
    advance(0.3);
    loadInterstitial();
    // The first check needed no probability, but the second one goes by the server's value; 1
    // makes it certain to show the ad just loaded.
    serverProbability(g, 1);
    // Reaches 1.8 s, when an undisturbed change would have arrived and dropped its cover. Here the
    // title is gone, the room is not yet set up and the cover has to hide the gap.
    advance(1.5);
    EXPECT_TRUE(ads.interstitialShown());
    EXPECT_TRUE(g.cover()->visible());
    EXPECT_EQ(g.intro()->disposeCount(), 1);
    EXPECT_EQ(g.room()->initializeCount(), 0);

    closeInterstitial();
    EXPECT_EQ(g.nowScreen(), "Game");
    EXPECT_EQ(g.room()->initializeCount(), 1);
    // After arrival the cover stays for 0.8 s, as from 0.7 s to 1.5 s, and then fades for 0.15 s.
    // So it is still up at 0.79 s after the close and gone at 0.99 s.
    advance(0.79);
    EXPECT_TRUE(g.cover()->visible());
    advance(0.2);
    EXPECT_FALSE(g.cover()->visible());
}

TEST_F(ScreenChange, ParkedChangeWaitsWhileRenderingIsStopped) {
    vn::Game& g = makeGame();
    loadInterstitial();
    request(g, "introToGame");
    ASSERT_TRUE(g.hasParkedChange());
    // The ad closes while the stage is stopped. The change must stay parked through that time and
    // go on only once the stage runs again, here within 0.12 s.
    stage.stop();
    closeInterstitial();
    advance(0.5);
    EXPECT_TRUE(g.hasParkedChange());
    EXPECT_FALSE(g.cover()->visible());
    stage.start();
    advance(0.12);
    EXPECT_FALSE(g.hasParkedChange());
    EXPECT_TRUE(g.cover()->visible());
}

TEST_F(ScreenChange, NoInterstitialOnTheWayIntoAContest) {
    vn::Game& g = makeGame();
    // No ad is loaded yet, so this entry runs through without parking. Loading one afterwards with
    // probability 1 means that any request on the way to the contest would show it.
    request(g, "introToGame");
    advance(2);
    vn::AdMgr& ads = vn::AdMgr::getInstance();
    loadInterstitial();
    serverProbability(g, 1);
    // A doubled contest asks for no interstitial of its own either.
    handOver(g, 2);
    request(g, "gameToContest", g.room());
    advance(1);
    EXPECT_FALSE(ads.interstitialShown());
    EXPECT_EQ(g.nowScreen(), "Contest");
}

struct OverlapCase {
    const char* name;
    const char* second;
    // Seconds after the first request: 0.1 lies before the title's disposal, 0.3 after it but
    // before the room's arrival.
    double secondAt;
    // The last number counts how often the title was set up, and its showing at the start is
    // already one. A return to it therefore gives 2.
    int introDisposed, roomDisposed, introShown;
    const char* endScreen;
};

// Adds just the parameter interface, because the fixture already brings the test base class;
// TestWithParam would bring in a second one.
class Overlap : public ScreenChange, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(Overlap, RequestsDuringAChangeDisposeEachScreenOnce) {
    const OverlapCase& c = GetParam();
    vn::Game& g = makeGame();
    request(g, "introToGame");
    advance(c.secondAt);
    request(g, c.second);
    // Leaves room for two full changes one after the other, 3.3 s at 1.65 s each, so the counts
    // are final.
    advance(4);
    EXPECT_EQ(g.intro()->disposeCount(), c.introDisposed);
    EXPECT_EQ(g.room()->disposeCount(), c.roomDisposed);
    EXPECT_EQ(g.intro()->initializeCount(), c.introShown);
    EXPECT_EQ(g.nowScreen(), c.endScreen);
    EXPECT_FALSE(g.cover()->visible());
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(ScreenChange, Overlap,
                         ::testing::Values(OverlapCase{"SameChangeTwice", "introToGame", 0.1, 1, 0, 1, "Game"},
                                           OverlapCase{"BackOutBeforeArrival", "gameToIntro", 0.3, 1, 1, 2, "Intro"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScreenChange, GotoIntroActsOnlyInTheRoom) {
    vn::Game& g = makeGame();
    g.gotoIntro();
    // At 1 s a change that had started would still have its cover up, so a hidden cover shows that
    // none began. Waiting 2 s would hide the difference.
    advance(1);
    EXPECT_FALSE(g.cover()->visible());
    EXPECT_EQ(g.intro()->disposeCount(), 0);
    request(g, "introToGame");
    advance(2);
    g.gotoIntro();
    advance(2);
    EXPECT_EQ(g.nowScreen(), "Intro");
    EXPECT_EQ(g.room()->disposeCount(), 1);
}

// The room's partner offer lies below the title, which does not cover it: leaving the room
// (logout included) takes its button off the stage, and the next room entry brings it back.
TEST_F(ScreenChange, ThePartnerButtonStaysInTheRoom) {
    vn::Game& g = makeGame();
    // The offer is given before the first room entry, because the button is put up on entering.
    vn::AdMgr::getInstance().init(eng::Json{{"install_applist",
                                             eng::Json::array({{{"install_reward", "Y"}, {"enActiveYN", "Y"},
                                                                {"package_name", "com.example.partner"},
                                                                {"install_reward_big", 5}, {"img_vuvidu", "p.png"},
                                                                {"install_link", ""}}})}},
                                  nullptr, &g);
    request(g, "introToGame");
    advance(2);
    ASSERT_EQ(g.nowScreen(), "Game");
    eng::Button* button = vn::AdMgr::getInstance().rozevButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->visible()) << "offered at the room entry";
    const eng::Rect at = button->getBounds(nullptr);
    // Taken once while the button shows and used for all three tap checks, so they probe the same
    // stage point in the room, on the title and back in the room.
    const eng::Point centre{at.x + at.width / 2, at.y + at.height / 2};
    EXPECT_TRUE(button->hitTestStagePoint(centre));

    g.gotoIntro();
    advance(2);
    ASSERT_EQ(g.nowScreen(), "Intro");
    EXPECT_FALSE(button->parent()->visible()) << "the ad-free layer";
    EXPECT_FALSE(button->hitTestStagePoint(centre)) << "no tap reaches it on the title";

    request(g, "introToGame");
    advance(2);
    EXPECT_TRUE(button->parent()->visible());
    EXPECT_TRUE(button->visible()) << "the run's offer is still there";
    EXPECT_TRUE(button->hitTestStagePoint(centre));
}

TEST_F(ScreenChange, RoomBackgroundStopsAtLevelFour) {
    vn::Game& g = makeGame();
    // Levels above 4 are held at 4, so asking for 7 keeps the fourth picture.
    for (auto [asked, shown] : {std::pair{1, 1}, {3, 3}, {4, 4}, {7, 4}}) {
        g.setBg(asked);
        EXPECT_EQ(g.getBgObj()->level(), shown) << asked;
        EXPECT_TRUE(vn::Assets::hasBitmap("GameBgA" + std::to_string(shown)));
    }
    // The second pair loaded this picture, so its absence now shows that a background's bitmap is
    // dropped when another replaces it.
    EXPECT_FALSE(vn::Assets::hasBitmap("GameBgA3"));
}

TEST_F(ScreenChange, BandMasksTheBannerAreaOnceTheTitleShows) {
    vn::Game& g = makeGame();
    ASSERT_NE(g.adMask(), nullptr);
    EXPECT_EQ(vn::Game::adMaskY(), 64);
    EXPECT_TRUE(g.adMask()->visible());
    // The band lies along the bottom edge: on a stage 800 high its top is at 736.
    EXPECT_DOUBLE_EQ(g.adMask()->y(), 800 - 64);
    // Exactly the band: nothing of the picture hangs below the stage on a taller screen.
    EXPECT_DOUBLE_EQ(g.adMask()->getBounds(nullptr).height, 64);
}

// With the device services a phone's measure of 360 gives the low band, the picture cut to it.
class LowBand : public ShellFixture {};
TEST_F(LowBand, TheBandPictureIsCutToTheBand) {
    // Installed before the game is made, as the other fixture does in its SetUp(), so the band
    // height is right from the start.
    useStandIns();
    vn::Game& g = makeGame();
    ASSERT_EQ(vn::Game::adMaskY(), 44);
    ASSERT_NE(g.adMask(), nullptr);
    const eng::Rect band = g.adMask()->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(band.y, 800 - 44);
    EXPECT_DOUBLE_EQ(band.height, 44);
}

TEST_F(ScreenChange, IndicatorTurnsOncePerFrameHoweverOftenItIsShown) {
    vn::Game& g = makeGame();
    g.showMk();
    g.showMk();
    advance(10 * kFrame);
    // Ten frames at -0.2 each make -2.0. If the second showMk() added another turn per frame, the
    // sum would be -4.0. remainder() brings the angle into the range from -pi to pi, where -2.0
    // stays as it is.
    EXPECT_NEAR(g.loadingArrow()->rotation(), std::remainder(-2.0, 2 * M_PI), 1e-6);
    EXPECT_TRUE(g.loadingDim()->visible());
    // One hide ends both shows; they are not counted against each other. Five more frames must
    // then leave the angle exactly as it was.
    g.hideMk();
    const double r = g.loadingArrow()->rotation();
    advance(5 * kFrame);
    EXPECT_DOUBLE_EQ(g.loadingArrow()->rotation(), r);
    EXPECT_FALSE(g.loadingArrow()->visible());
    EXPECT_FALSE(g.loadingDim()->visible());
}

} // namespace
} // namespace shelltest
