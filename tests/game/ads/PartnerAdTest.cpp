// The partner-install image ad: the run's one choice of an offer by language, install state and
// the server's "install_click", the event button and the popup it opens, the logs of view, click
// and reward, the reward given once when the player comes back with the app installed, and the
// picture's private cache.
#include <gtest/gtest.h>

#include <mutex>

#include "AppLinks.h"
#include "Assets.h"
#include "engine/device/UrlOpener.h"
#include "engine/native/DeviceServicesStandIn.h"
#include "extensions/ContactMgr.h"
#include "manager/OfferwallMgr.h"
#include "manager/RoZevImage.h"
#include "net/ConnectMgr.h"
#include "server/http/FormText.h"
#include "tests/game/ads/AdPhone.h"
#include "tests/game/ads/PortalPictures.h"
#include "util/PictureCache.h"

namespace {

// An Android phone whose portal (loopback) serves the partner pictures (400 x 560) and records
// the partner-ad logs; every other request is answered as a plain success.
struct PartnerPhone : adstest::AdPhone {
    explicit PartnerPhone(const std::string& lang = "en") {
        settings().lang = lang;
        adstest::servePictures(srv, vn::RoZevImage::PICTURE_PATH, 400, 560, downloads);
        srv.routes.postPrefix("/", 1 << 20, [this](const srv::HttpRequest& req, srv::HttpResponse& res) {
            if (req.path == vn::ConnectMgr::ROZEV_URL) {
                const auto form = srv::formValue(srv::parseForm(req.body), "myObject");
                const auto body = eng::parseJson(form.value_or(""));
                const eng::Json* info = body ? eng::member(*body, "info") : nullptr;
                std::lock_guard lock(m);
                logs.push_back(info ? eng::getText(*info, "flag") : "");
                res.set("{\"info\":{}}", "application/json");
                return;
            }
            res.set(R"({"info":{"errcode":"TRUE","flag":"upruby"},"result":{"upruby":0,"ruby":3}})", "application/json");
        });
        srv.start();
        vn::AppLinks::getInstance().urls = &opener;
        linkHttp();
        connectTo(srv.url(""), srv.url(""));
    }
    void installed(const std::string& app) {
        standIn<eng::DeviceServicesStandIn>(vn::ContactMgr::EXTENSION_ID)->installedApps.insert(app);
    }
    // How many logs of that flag reached the portal.
    size_t logged(const std::string& flag) {
        settle();
        std::lock_guard lock(m);
        size_t n = 0;
        for (const std::string& f : logs) n += f == flag;
        return n;
    }
    vn::RoZevImage& pop() { return *ads().rozevImage(); }
    eng::Button& button() { return *ads().rozevButton(); }

    test::LoopbackServer srv;
    eng::UrlOpener opener{eng::UrlOpenerSettings{"https://store.example/app/", false, "xdg-open"}};
    std::atomic<int> downloads{0};
    std::mutex m;
    std::vector<std::string> logs;   // the flag of each partner-ad log
};

eng::Json partner(const char* package, const char* reward = "Y", const char* en = "Y", eng::Json big = 5,
                  const char* link = "") {
    return {{"install_reward", reward}, {"enActiveYN", en},      {"package_name", package},
            {"install_reward_big", std::move(big)}, {"img_vuvidu", std::string(package) + ".png"}, {"install_link", link}};
}

TEST(PartnerAd, TheRunsOneChoiceOfAnOffer) {
    struct Case {
        const char* name;
        const char* lang;
        eng::Json list;
        std::vector<const char*> installed;
        const char* click;
        bool answer;
        int chosen;       // index in the list, -1 for none
        bool rewarded;    // an installed partner rewarded at once
    };
    const Case cases[] = {
        {"English, offered only in Korean", "en", eng::Json::array({partner("a", "Y", "N")}), {}, "FALSE", false, -1, false},
        {"Korean, the same entry", "ko", eng::Json::array({partner("a", "Y", "N")}), {}, "FALSE", true, 0, false},
        {"not offered at all", "ko", eng::Json::array({partner("a", "N")}), {}, "FALSE", false, -1, false},
        {"the first not installed", "en", eng::Json::array({partner("a"), partner("b")}), {"a"}, "FALSE", true, 1, false},
        {"all installed, no reward armed", "en", eng::Json::array({partner("a"), partner("b")}), {"a", "b"}, "FALSE", false,
         -1, false},
        {"lower-case true arms nothing", "en", eng::Json::array({partner("a")}), {"a"}, "true", false, -1, false},
        {"installed and armed: rewarded at once, later entries not offered", "en",
         eng::Json::array({partner("a"), partner("b")}), {"a"}, "TRUE", false, 0, true},
        {"no list", "en", eng::Json(), {}, "TRUE", false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartnerPhone phone(c.lang);
        for (const char* a : c.installed) phone.installed(a);
        eng::Json settings = {{"install_click", c.click}};
        if (!c.list.is_null()) settings["install_applist"] = c.list;
        phone.start(settings);
        EXPECT_EQ(phone.ads().isRozev(), c.answer);
        EXPECT_EQ(phone.ads().installSelectedApp(), c.chosen);
        EXPECT_EQ(phone.button().visible(), c.answer);
        EXPECT_EQ(phone.logged("install_reward"), c.rewarded ? 1u : 0u);
        EXPECT_EQ(phone.ads().getAdFreeFlag(), c.rewarded);
        // A second room entry in the run answers false and leaves the button as it was.
        EXPECT_FALSE(phone.ads().isRozev());
        EXPECT_EQ(phone.button().visible(), c.answer);
        EXPECT_EQ(phone.logged("install_reward"), c.rewarded ? 1u : 0u);
    }
}

TEST(PartnerAd, AnInstalledPartnerIsRewardedOnce) {
    PartnerPhone phone;
    phone.start({{"install_applist", eng::Json::array({partner("com.p.one", "Y", "Y", "5")})}});
    ASSERT_TRUE(phone.ads().isRozev());
    ASSERT_TRUE(phone.advanceUntil([&] { return phone.pop().picture() != nullptr; }, 3));
    // The button opens the popup and goes; the popup logs its view.
    phone.tapOn(phone.button());
    EXPECT_FALSE(phone.button().visible());
    phone.advance(0.4);
    EXPECT_TRUE(phone.pop().visible());
    EXPECT_EQ(phone.logged("rozev_view"), 1u);
    // The close button sits at the picture's top-right corner, inside the stage.
    const eng::Rect pic = phone.pop().picture()->getBounds(nullptr), x = phone.pop().closeButton()->getBounds(nullptr);
    EXPECT_NEAR(x.x + x.width, pic.x + pic.width, 1);
    EXPECT_NEAR(x.y, pic.y, 1);
    // Each touch on the picture logs the click and opens the store; the popup stays.
    phone.tapOn(*phone.pop().picture());
    phone.tapOn(*phone.pop().picture());
    EXPECT_TRUE(phone.pop().visible());
    EXPECT_EQ(phone.logged("install_click"), 2u);
    EXPECT_EQ(phone.opener.opened(),
              (std::vector<std::string>{"https://store.example/app/com.p.one", "https://store.example/app/com.p.one"}));
    EXPECT_TRUE(phone.ads().installCheckArmed());

    // Back without installing: nothing, and the check stays.
    phone.ads().activeRoZev();
    EXPECT_TRUE(phone.ads().installCheckArmed());
    EXPECT_EQ(phone.logged("install_reward"), 0u);
    EXPECT_FALSE(phone.ads().getAdFreeFlag());

    // Back with the app: one reward log, ad-free, the toast of ten times the unit, the popup gone.
    phone.installed("com.p.one");
    phone.ads().activeRoZev();
    EXPECT_EQ(phone.logged("install_reward"), 1u);
    EXPECT_TRUE(phone.ads().getAdFreeFlag());
    EXPECT_FALSE(phone.pop().visible());
    EXPECT_EQ(vn::OfferwallMgr::getInstance().calls().back(), "makeRuby:50");
    // Later returns and room entries reward nothing more.
    for (int i = 0; i < 3; ++i) phone.ads().activeRoZev();
    EXPECT_FALSE(phone.ads().isRozev());
    EXPECT_EQ(phone.logged("install_reward"), 1u);
    EXPECT_FALSE(phone.ads().showFullBanner(1)) << "no interstitial once ad-free";
}

TEST(PartnerAd, RewardUnitsAndTheInstallLink) {
    struct Case {
        eng::Json big;
        const char* toast;  // last call of the offerwall manager after the reward, "" for no toast
    };
    const Case cases[] = {{5, "makeRuby:50"}, {"3", "makeRuby:30"}, {0, ""}, {"many", ""}, {-2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.big.dump());
        PartnerPhone phone;
        phone.start({{"install_applist", eng::Json::array({partner("com.p", "Y", "Y", c.big, "https://p.example/get")})}});
        ASSERT_TRUE(phone.ads().isRozev());
        phone.tapOn(phone.button());
        ASSERT_TRUE(phone.advanceUntil([&] { return phone.pop().picture() != nullptr; }, 3));
        phone.tapOn(*phone.pop().picture());
        EXPECT_EQ(phone.opener.opened().back(), "https://p.example/get");
        const size_t before = vn::OfferwallMgr::getInstance().calls().size();
        phone.installed("com.p");
        phone.ads().activeRoZev();
        const auto& calls = vn::OfferwallMgr::getInstance().calls();
        if (*c.toast) EXPECT_EQ(calls.back(), c.toast);
        else EXPECT_EQ(calls.size(), before);
    }
}

TEST(PartnerAd, ThePictureComesFromItsPrivateCacheOnceLoaded) {
    PartnerPhone phone;
    phone.start({{"install_applist", eng::Json::array({partner("com.p")})}});
    ASSERT_TRUE(phone.ads().isRozev());
    ASSERT_TRUE(phone.advanceUntil([&] { return phone.pop().picture() != nullptr; }, 3));
    EXPECT_FALSE(phone.pop().pictureFromCache());
    const vn::PictureCache cache = vn::PictureCache::inPrivate(vn::RoZevImage::CACHE_PREFIX);
    EXPECT_EQ(cache.fileName("com.p.png"), "com.ulo.rozev.com.p.png");
    EXPECT_TRUE(cache.exists("com.p.png"));
    // Another popup asks for the same picture: from the cache, no download.
    vn::RoZevImage again(vn::Assets::getAdfree().texture("xBtnA0000"));
    again.initData("com.p.png", "com.p", 1);
    ASSERT_TRUE(phone.advanceUntil([&] { return again.picture() != nullptr; }, 3));
    EXPECT_TRUE(again.pictureFromCache());
    EXPECT_EQ(phone.downloads, 1);
    // A picture that cannot be had leaves the popup dimmed with its close button.
    vn::RoZevImage none(vn::Assets::getAdfree().texture("xBtnA0000"));
    none.initData("missing.png", "com.q", 1);
    phone.advance(0.5);
    EXPECT_EQ(none.picture(), nullptr);
    none.init();
    EXPECT_TRUE(none.visible());
    EXPECT_NE(none.closeButton(), nullptr);
}

TEST(PartnerAd, NothingOnIos) {
    PartnerPhone phone;
    phone.settings().platform = "ios";
    phone.start({{"install_applist", eng::Json::array({partner("com.p")})}});
    EXPECT_FALSE(phone.ads().isRozev());
    EXPECT_FALSE(phone.button().visible());
}

} // namespace
