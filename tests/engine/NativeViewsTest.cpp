/*
 * Drives the alert modal, the ad and offerwall overlay and the text field through a real stage, by
 * sending touches and advancing frames. The views sit above a game layer that counts the touches
 * reaching it, which shows whether a view swallowed a tap or let it through. Answers travel back
 * through the service, extension host or router behind the view, and several become visible only
 * after a further frame or poll. Most tests replace text drawing with plain quads; the last one
 * renders in software and checks pixels.
 */
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/native/AdNetworkStandIn.h"
#include "engine/native/AlertModal.h"
#include "engine/native/OfferwallBridgeStandIn.h"
#include "engine/native/StandInOverlay.h"
#include "engine/native/StandIns.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
// Sends both phases at the same point with the same touch id, so the stage sees one press and
// release.
void tap(Stage& s, Point p) {
    s.handleTouch(1, TouchPhase::Began, p.x, p.y);
    s.handleTouch(1, TouchPhase::Ended, p.x, p.y);
}

// The game underneath: a full-stage catcher that counts touches.
struct Game {
    Stage stage;
    int gameTouches = 0;
    Game() {
        auto* root = stage.createRoot(std::make_unique<Quad>(480, 800, 0x336633));
        // Counts Ended only, so one tap() adds one although it sends two phases.
        root->addEventListener(events::Touch, [this](Event& e) {
            if (static_cast<TouchEvent&>(e).phase() == TouchPhase::Ended) ++gameTouches;
        });
    }
};
} // namespace

TEST(AlertModal, ButtonsAnswerByMeaningAndTheDimLayerTakesEveryTouch) {
    Game g;
    AlertService alerts;
    std::vector<std::string> labels;
    // The label factory records each string and returns a plain quad of the requested size, so the
    // test needs no font and can check which texts were built.
    auto* modal = g.stage.addChild(std::make_unique<AlertModal>(
        alerts, 480, 800, [&](const std::string& t, const LabelStyle& st) -> std::unique_ptr<DisplayObject> {
            labels.push_back(t);
            return std::make_unique<Quad>(st.width, st.height, 0);
        }));
    EXPECT_FALSE(modal->visible());
    tap(g.stage, {10, 10});
    EXPECT_EQ(g.gameTouches, 1);

    std::optional<AlertRole> answer;
    alerts.show("Quit?", "Really quit?", {{"Yes", AlertRole::Confirm}, {"No", AlertRole::Cancel}},
                [&](AlertRole r) { answer = r; });
    EXPECT_TRUE(modal->visible());
    // The labels are built as soon as show() makes the alert current, without a frame in between:
    // title, message, then buttons in the order given.
    EXPECT_EQ(labels, (std::vector<std::string>{"Quit?", "Really quit?", "Yes", "No"}));
    tap(g.stage, {10, 10});   // on the dim layer: swallowed
    EXPECT_EQ(g.gameTouches, 1);
    // The index follows the button order passed to show(), so 1 is "No".
    const auto no = modal->buttonCentre(1);
    ASSERT_TRUE(no);
    tap(g.stage, *no);
    g.stage.advanceTime(1.0 / 60);
    alerts.poll();
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, AlertRole::Cancel);
    EXPECT_FALSE(modal->visible());
    tap(g.stage, {10, 10});
    EXPECT_EQ(g.gameTouches, 2);
}

TEST(StandInOverlay, ShowsTheInterstitialAndItsCloseButtonClosesIt) {
    Game g;
    ExtensionHost host;
    StandInConfig cfg;
    cfg.defaults.latency = 0;
    installStandIns(host, cfg);
    auto ad = host.createContext(AdNetworkStandIn::kId);
    std::vector<std::string> seen;
    ad->setStatusHandler([&](const StatusEvent& e) { seen.push_back(e.code); });
    auto* overlay = g.stage.addChild(std::make_unique<StandInOverlay>(host, 480, 800));
    EXPECT_TRUE(g.stage.isNativeView(overlay)) << "left out of stage captures";
    // The host is polled before the stage advances, so the overlay updates from the state the host
    // has just reached.
    auto frame = [&] {
        host.poll(1.0 / 60);
        g.stage.advanceTime(1.0 / 60);
    };
    ad->call("show", {std::string("banner"), int64_t{5}, int64_t{14}, int64_t{12}});
    ad->call("cacheInterstitial", {std::string("full")});
    frame();
    frame();
    // Caching the interstitial must not display it, so the banner is the only child.
    EXPECT_EQ(overlay->numChildren(), 1u);   // the banner band
    tap(g.stage, {240, 780});                // the band does not steal the game's touches
    EXPECT_EQ(g.gameTouches, 1);
    // The banner fills the band the game keeps for it, whatever that band's height.
    for (double band : {44.0, 64.0}) {
        // The overlay asks for the height again on later frames, so a changed band takes effect
        // after one frame(). The banner stays at the bottom edge: a band of 44 puts its top at
        // 756, one of 64 at 736.
        overlay->bannerHeightOf = [band] { return band; };
        frame();
        const DisplayObject* banner = overlay->getChildByName("standInBanner");
        ASSERT_NE(banner, nullptr);
        EXPECT_DOUBLE_EQ(banner->getBounds(nullptr).height, band);
        EXPECT_DOUBLE_EQ(banner->y(), 800 - band);
    }

    ad->call("showInterstitial");
    frame();
    const auto close = overlay->buttonCentre("close");
    ASSERT_TRUE(close);
    tap(g.stage, {240, 400});   // the full-screen ad takes touches
    EXPECT_EQ(g.gameTouches, 1);
    tap(g.stage, *close);
    frame();
    frame();
    // buttonCentre() gives an empty result once the button is gone, which is how the test sees
    // that the ad has closed.
    EXPECT_FALSE(overlay->buttonCentre("close"));
    EXPECT_EQ(seen.back(), "INTERSTITIAL_CLOSED");
}

TEST(StandInOverlay, OfferwallPageCreditsThroughItsOfferButton) {
    Game g;
    ExtensionHost host;
    installStandIns(host);
    auto tnkCtx = host.createContext(OfferwallBridgeStandIn::kId);
    auto tnk = host.standIn<OfferwallBridgeStandIn>(OfferwallBridgeStandIn::kId);
    int64_t credited = 0;
    // The customer number set through the context passes through deriveUser before credit is
    // called, so "C9" arrives there as "uid-of-C9".
    tnk->deriveUser = [](const std::string& c) { return "uid-of-" + c; };
    tnk->credit = [&](const std::string& uid, int64_t n) {
        EXPECT_EQ(uid, "uid-of-C9");
        credited += n;
    };
    auto* overlay = g.stage.addChild(std::make_unique<StandInOverlay>(host, 480, 800));
    overlay->offerRubies = 7;
    tnkCtx->call("tnk_setCustno", {std::string("C9")});
    tnkCtx->call("tnk_showAdList", {std::string("Get free ruby")});
    g.stage.advanceTime(1.0 / 60);
    const auto offer = overlay->buttonCentre("offer");
    ASSERT_TRUE(offer);
    tap(g.stage, *offer);
    // The credit happens during the tap itself; the page is only seen to be gone after the next
    // frame.
    EXPECT_EQ(credited, 7);
    g.stage.advanceTime(1.0 / 60);
    EXPECT_EQ(overlay->numChildren(), 0u);
}

#include "engine/native/TextInputField.h"

TEST(TextInputField, TapFocusesTypingGoesToTheFocusedFieldTapElsewhereBlurs) {
    Game g;
    TextInputRouter router;
    std::vector<bool> active;
    router.onTextInputActive = [&](bool on, Rect) { active.push_back(on); };
    std::string lastLabel;
    auto labels = [&](const std::string& t, const LabelStyle& st) -> std::unique_ptr<DisplayObject> {
        // Keeps the text most recently drawn, so the test can compare what the field shows with
        // what its model holds.
        lastLabel = t;
        EXPECT_EQ(st.font, "Verdana");
        return std::make_unique<Quad>(10, st.height, 0);
    };
    auto* nick = g.stage.addChild(std::make_unique<TextInputField>(router, 200, 40, LabelStyle{}, labels));
    nick->setPosition(100, 100);
    nick->model().setMaxChars(12);
    std::string events;
    nick->model().onFocusIn = [&] { events += "in;"; };
    nick->model().onFocusOut = [&] { events += "out;"; };

    EXPECT_FALSE(router.typeText("lost"));   // nothing focused
    tap(g.stage, {150, 120});
    EXPECT_EQ(router.focused(), nick);
    // Unfinished input-method text is shown in the label while it is being composed.
    EXPECT_TRUE(router.setComposition("ㄴ"));
    EXPECT_EQ(lastLabel, "ㄴ");
    router.typeText("누파NUPA누파NUPA누파");
    // The typed string has 14 characters and the limit is 12, so the last two are cut. The
    // composition is gone from the label as well.
    EXPECT_EQ(nick->model().text(), "누파NUPA누파NUPA");
    EXPECT_EQ(lastLabel, "누파NUPA누파NUPA");
    tap(g.stage, {10, 700});   // elsewhere on the stage
    EXPECT_EQ(router.focused(), nullptr);
    // The tap outside both blurs the field and reaches the game. The earlier tap on the field did
    // not reach it, so the count is one.
    EXPECT_EQ(g.gameTouches, 1);
    tap(g.stage, {150, 120});
    router.backspace();
    // Enter ends editing: it accounts for the second "out;" and the last false in active.
    router.enter();
    EXPECT_EQ(nick->model().text(), "누파NUPA누파NUP");
    EXPECT_EQ(events, "in;out;in;out;");
    EXPECT_EQ(active, (std::vector<bool>{true, false, true, false}));
    nick->removeFromParent(true);
    g.stage.advanceTime(1.0 / 60);
    // A tap where the removed field used to be must not focus it.
    tap(g.stage, {150, 120});
    EXPECT_EQ(router.focused(), nullptr);
}

#include "engine/native/TextLabels.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/FontLibrary.h"
#include "engine/texture/BitmapIO.h"

TEST(AlertModal, DrawsDimLayerPanelTextAndButtons) {
    if (!FontLibrary::shared().available()) GTEST_SKIP() << "no font";
    Stage stage(480, 800);
    stage.createRoot(std::make_unique<Quad>(480, 800, 0xFFFFFF));
    AlertService alerts;
    auto* modal = stage.addChild(std::make_unique<AlertModal>(alerts, 480, 800, textFieldLabels()));
    alerts.show("사진 저장", "사진을 저장했습니다.", {{"확인", AlertRole::Confirm}});
    auto renderer = SdlRenderer::createSoftware(480, 800);
    ASSERT_TRUE(renderer);
    stage.setViewport(renderer->outputWidth(), renderer->outputHeight());
    stage.render(*renderer);
    auto pic = renderer->readPixels({0, 0, 480, 800});
    ASSERT_TRUE(pic);
    // When the variable is set, the picture is also written to that folder for viewing by eye; the
    // checks do not depend on it.
    if (const char* keep = std::getenv("VN_KEEP_PICTURES")) savePng(*pic, std::string(keep) + "/alert_modal.png");
    // Outside the panel the white game is dimmed; the panel is light; the title row has dark text.
    EXPECT_LT(pic->get(10, 10) >> 24, 0x80u);
    EXPECT_GT(pic->get(45, 275) >> 24, 0xE0u);
    int dark = 0;
    // Counts pixels whose red is below 0x60 in the title row. A count is used because exact glyph
    // pixels depend on the font.
    for (int y = 286; y < 322; ++y)
        for (int x = 60; x < 420; ++x) dark += (pic->get(x, y) >> 24) < 0x60;
    EXPECT_GT(dark, 40);
    const auto ok = modal->buttonCentre(0);
    ASSERT_TRUE(ok);
    // Sampled 60 pixels left of the centre, to read the button's fill beside its label. The shift
    // drops alpha, leaving RGB to compare.
    EXPECT_EQ(pic->get(static_cast<int>(ok->x) - 60, static_cast<int>(ok->y)) >> 8, 0x3C8CE7u);
}
