// The exit popup on the software layer: the back key's toggle with the exit ad, Cancel and OK,
// the layout by orientation, the icons drawn from the version check's list with their click
// reports, links and picture retries.
#include "AdPhone.h"

#include <map>
#include <mutex>
#include <set>

#include "AppLinks.h"
#include "Assets.h"
#include "engine/LoopbackServer.h"
#include "engine/device/Device.h"
#include "engine/device/UrlOpener.h"
#include "engine/display/SoftwareLayer.h"
#include "engine/picture/PictureCodec.h"
#include "net/ConnectMgr.h"
#include "ui/PopExit.h"

namespace adstest {
namespace {

// A phone with a device of the given screen, its exit popup placed as the application places it.
struct ExitPhone : AdPhone {
    explicit ExitPhone(int w = 480, int h = 800) {
        eng::DeviceSettings s;
        s.headless = true;
        s.screenWidth = w;
        s.screenHeight = h;
        device = std::make_unique<eng::Device>(storage, s);
        vn::AppLinks::getInstance().device = device.get();
        vn::AppLinks::getInstance().urls = &urls;
        linkHttp();
        start();
        pop().setPosition(w / 2, h / 2);
    }
    vn::PopExit& pop() { return vn::PopExit::getInstance(); }
    void tapLayer(eng::Point p) {
        stage.handleTouch(0, eng::TouchPhase::Began, p.x, p.y);
        stage.handleTouch(0, eng::TouchPhase::Ended, p.x, p.y);
    }
    eng::UrlOpener urls;
};

TEST(PopExit, BackOpensItWithTheExitAdAndBackOrCancelClosesIt) {
    for (const char* way : {"back", "cancel"}) {
        SCOPED_TRACE(way);
        ExitPhone phone;
        phone.ads().showExit();
        ASSERT_TRUE(phone.pop().isOpen());
        EXPECT_TRUE(phone.network()->mediumVisible());
        EXPECT_TRUE(phone.stage.overlay()->hasModal());
        // A touch on the game's controls stays on the popup's dim layer.
        int gameTouches = 0;
        phone.game->intro()->addEventListener(eng::events::Touch, [&](eng::Event&) { ++gameTouches; });
        phone.tapLayer({240, 100});
        EXPECT_EQ(gameTouches, 0);
        EXPECT_TRUE(phone.pop().isOpen());
        if (std::string(way) == "back") phone.ads().showExit();
        else phone.tapLayer(phone.pop().cancelCentre());
        EXPECT_FALSE(phone.pop().isOpen());
        EXPECT_FALSE(phone.network()->mediumVisible());
        EXPECT_FALSE(phone.stage.overlay()->hasModal());
        EXPECT_FALSE(phone.device->quitRequested());
    }
}

// The popup cuts its frames out of the generated pictures: the sheets hold them exactly.
TEST(PopExit, GeneratedPicturesHoldTheFramesItCutsOut) {
    test::GameHarness phone;
    const auto bg = vn::Assets::create("exitBg");
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->width, static_cast<int>(vn::PopExit::BG_W + vn::PopExit::BG_LAND_W));
    EXPECT_EQ(bg->height, static_cast<int>(std::max(vn::PopExit::BG_H, vn::PopExit::BG_LAND_H)));
    for (const char* name : {"exitOk", "exitCancel"}) {
        const auto btn = vn::Assets::create(name);
        ASSERT_TRUE(btn) << name;
        EXPECT_EQ(btn->width, static_cast<int>(2 * vn::PopExit::BTN_W)) << name;
        EXPECT_EQ(btn->height, static_cast<int>(vn::PopExit::BTN_H)) << name;
    }
}

TEST(PopExit, OkQuitsAtOnce) {
    ExitPhone phone;
    phone.ads().showExit();
    phone.tapLayer(phone.pop().okCentre());
    EXPECT_TRUE(phone.device->quitRequested());
}

TEST(PopExit, LayoutFollowsTheScreensOrientation) {
    struct Case {
        int w, h;
        bool portrait;
        double scale;
        eng::Point ok, cancel;
    };
    const Case cases[] = {
        {480, 800, true, 1, {90, 680}, {390, 680}},
        {960, 1600, true, 2, {180, 1360}, {780, 1360}},
        {800, 480, false, 1, {80, 240}, {720, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ExitPhone phone(c.w, c.h);
        phone.ads().showExit();
        EXPECT_EQ(phone.pop().portrait(), c.portrait);
        EXPECT_EQ(phone.pop().scale(), c.scale);
        EXPECT_NEAR(phone.pop().okCentre().x, c.ok.x, 0.01);
        EXPECT_NEAR(phone.pop().okCentre().y, c.ok.y, 0.01);
        EXPECT_NEAR(phone.pop().cancelCentre().x, c.cancel.x, 0.01);
        EXPECT_NEAR(phone.pop().cancelCentre().y, c.cancel.y, 0.01);
    }
}

// The portal host serving the icons (each path failing as often as asked first) and the click reports.
struct Portal {
    Portal() {
        eng::Bitmap icon(100, 100, 0xff3080e0);
        png = *eng::encodePng(icon);
        for (int i = 0; i < 10; ++i)
            srv.get("/icon/" + std::to_string(i) + ".png", [this](const srv::HttpRequest& req, srv::HttpResponse& res) {
                std::lock_guard l(m);
                if (failsLeft[req.path] > 0) {
                    --failsLeft[req.path];
                    res.status = 500;
                    return;
                }
                res.set(std::string(png.begin(), png.end()), "image/png");
            });
        srv.get("/minigame/house_icon_log.php", [this](const srv::HttpRequest& req, srv::HttpResponse& res) {
            std::lock_guard l(m);
            reports.push_back(req.query);
            res.set("ok", "text/plain");
        });
        srv.start();
    }
    static eng::Json list(int n) {
        eng::Json l = eng::Json::array();
        for (int i = 0; i < n; ++i)
            l.push_back({{"code", "G" + std::to_string(i)},
                         {"thumbnail", "/icon/" + std::to_string(i) + ".png"},
                         {"url", "https://example.com/game" + std::to_string(i)}});
        return l;
    }
    std::mutex m;
    std::map<std::string, int> failsLeft;
    std::vector<std::string> reports;
    std::vector<uint8_t> png;
    test::LoopbackServer srv;
};

TEST(PopExit, FourIconsOfUpToEightShowAndATapReportsAndOpensItsLink) {
    Portal portal;
    struct Case {
        int listed;
        size_t slots, shown;
    };
    for (const Case& c : {Case{2, 2, 2}, Case{10, 8, 4}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.listed);
        ExitPhone phone;
        phone.connect().setSettings({portal.srv.url(""), portal.srv.url("")});
        phone.pop().loadIcon(Portal::list(c.listed));
        phone.advance(0.5);
        EXPECT_EQ(phone.pop().slotCount(), c.slots);
        for (size_t i = 0; i < c.slots; ++i) EXPECT_TRUE(phone.pop().slotLoaded(i)) << i;
        std::set<std::string> seen;
        for (int opening = 0; opening < 6; ++opening) {
            phone.ads().showExit();
            const auto codes = phone.pop().shownCodes();
            ASSERT_EQ(codes.size(), c.shown);
            for (const auto& code : codes) {
                EXPECT_LT(std::stoi(code.substr(1)), 8);   // only the first eight entries
                seen.insert(code);
            }
            EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());
            phone.ads().showExit();
        }
        if (c.listed == 10) {
            EXPECT_GT(seen.size(), 4u);   // each opening draws again
        }
    }
    // A tap on an icon: one report, its link, and the popup stays open.
    ExitPhone phone;
    phone.connect().setSettings({portal.srv.url(""), portal.srv.url("")});
    phone.pop().loadIcon(Portal::list(3));
    phone.advance(0.5);
    phone.ads().showExit();
    const std::string code = phone.pop().shownCodes().at(1);
    phone.tapLayer(phone.pop().iconCentre(1));
    phone.settle();
    phone.advance(0.2);
    EXPECT_TRUE(phone.pop().isOpen());
    ASSERT_EQ(phone.urls.opened().size(), 1u);
    EXPECT_EQ(phone.urls.opened()[0], "https://example.com/game" + code.substr(1));
    std::lock_guard l(portal.m);
    ASSERT_EQ(portal.reports.size(), 1u);
    EXPECT_EQ(portal.reports[0].rfind("gid=" + code + "&c_type=icon&ran=0.", 0), 0u) << portal.reports[0];
}

TEST(PopExit, AFailingIconIsLoadedAgainThreeSecondsLaterAtMostFiveTimes) {
    Portal portal;
    portal.failsLeft = {{"/icon/0.png", 3}, {"/icon/1.png", 100}};
    ExitPhone phone;
    phone.connect().setSettings({portal.srv.url(""), portal.srv.url("")});
    eng::Json list = Portal::list(2);
    list.push_back({{"code", "X"}, {"thumbnail", "@evil.example/x.png"}, {"url", "https://example.com"}});
    phone.pop().loadIcon(list);
    phone.advance(8.5);
    EXPECT_FALSE(phone.pop().slotLoaded(0));   // failed, retried twice so far
    phone.advance(1.5);
    EXPECT_TRUE(phone.pop().slotLoaded(0));    // the third retry, 9 s after the first try
    EXPECT_EQ(phone.pop().slotRetries(0), 3);
    phone.advance(20);
    EXPECT_FALSE(phone.pop().slotLoaded(1));
    EXPECT_EQ(phone.pop().slotRetries(1), vn::PopExit::MAX_RETRIES);
    {
        std::lock_guard l(portal.m);
        EXPECT_EQ(portal.failsLeft["/icon/1.png"], 100 - 6);   // six attempts in all
    }
    // A thumbnail that could name another host is never fetched; its slot still takes a place.
    EXPECT_FALSE(phone.pop().slotLoaded(2));
    phone.ads().showExit();
    EXPECT_EQ(phone.pop().shownCodes().size(), 3u);
}

} // namespace
} // namespace adstest
