// The daily check-in popup and the partner premium behind its second panel: today's slot by count
// (never negative), the wording by language and case, the premium entry chosen for the language
// and whether its app makes the player premium, the picture and link of the panel, and the
// release of the pieces and atlases by the close button.
#include <gtest/gtest.h>

#include "AppLinks.h"
#include "Assets.h"
#include "engine/device/UrlOpener.h"
#include "engine/native/DeviceServicesStandIn.h"
#include "engine/native/OfferwallBridgeStandIn.h"
#include "extensions/ContactMgr.h"
#include "extensions/TnkANE.h"
#include "tests/game/ads/AdPhone.h"
#include "tests/game/ads/PortalPictures.h"
#include "events/NavigationEvent.h"
#include "net/ConnectMgr.h"
#include "screens/Intro.h"
#include "ui/PopAttend.h"

namespace {

// An Android phone with the portal's premium pictures on loopback (300 x 100, "missing" 404).
struct AttendPhone : adstest::AdPhone {
    // The base constructor has already made the game when the language is set, so the language has
    // to be read later, when the settings arrive or the popup is built. The server runs before
    // connectTo() gets its address, and both addresses lead to this one server.
    explicit AttendPhone(const std::string& lang = "en") {
        settings().lang = lang;
        adstest::servePictures(srv, "/upload/ad_premium/", 300, 100, downloads);
        srv.start();
        vn::AppLinks::getInstance().urls = &opener;
        linkHttp();
        connectTo(srv.url(""), srv.url(""));
    }
    vn::PopAttend& pop() { return *game->popAttend(); }
    // Adds to the device's set, so repeated calls accumulate. The tests here call it before
    // premiumList(), because the ad manager decides about the partner while it takes in the
    // settings.
    void installed(std::initializer_list<const char*> apps) {
        auto d = standIn<eng::DeviceServicesStandIn>(vn::ContactMgr::EXTENSION_ID);
        for (const char* a : apps) d->installedApps.insert(a);
    }
    // The value has the form of an Android input method id, the package before the slash, as in
    // "com.p.kb/.Ime".
    void keyboard(const std::string& ime) { standIn<eng::OfferwallBridgeStandIn>(vn::TnkANE::EXTENSION_ID)->keyboard = ime; }
    void premiumList(const eng::Json& list) { start({{"premium_applist", list}}); }

    test::LoopbackServer srv;
    eng::UrlOpener opener;
    std::atomic<int> downloads{0};
};

// Builds one partner as the server sends it. The languages may be an array or a comma-separated
// text. The picture files have different names, so the resulting address reveals which one was
// chosen, and an empty link makes the manager build a store link from the app id.
eng::Json entry(const char* app, eng::Json langs, const char* type = "app", const char* link = "") {
    return {{"active_lang", std::move(langs)}, {"app_id", app}, {"app_type", type}, {"img_row_k", "k.png"},
            {"img_row_e", "e.png"}, {"img_row_j", "j.png"}, {"img_j", "Y"}, {"install_link", link}};
}

TEST(CheckIn, TodaysSlotByCountOverTwoWeeks) {
    // Every slot up to today's is stamped and the mark lies on today's; a negative count from the
    // server still gives a slot of the calendar.
    struct Case {
        int64_t count;
        int slot;
    };
    // The slot is the count modulo 7, brought into 0 to 6. For -8 the C++ remainder is -1, and
    // adding 7 gives slot 6. INT64_MIN also leaves -1 and so 6; it is in the table because
    // negating it first would overflow.
    const Case cases[] = {{0, 0},  {1, 1},  {2, 2},  {3, 3},  {4, 4},  {5, 5},  {6, 6},  {7, 0},
                          {8, 1},  {9, 2},  {10, 3}, {11, 4}, {12, 5}, {13, 6}, {14, 0}, {-1, 6},
                          {-7, 0}, {-8, 6}, {INT64_MIN, 6}};
    AttendPhone phone;
    phone.start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // One popup serves the whole table, so each round also proves that init() can build
        // everything again after a close.
        phone.pop().init(c.count, 1, false, 0);
        ASSERT_TRUE(phone.pop().visible());
        EXPECT_EQ(phone.pop().todaySlot(), c.slot);
        ASSERT_EQ(phone.pop().slots().size(), 7u);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(phone.pop().slotReached(i), i <= c.slot) << "slot " << i;
        const eng::Rect today = phone.pop().slots()[static_cast<size_t>(c.slot)]->getBounds(nullptr);
        const eng::Rect mark = phone.pop().checkMark()->getBounds(nullptr);
        // Comparing x alone is enough to name the slot. The upper row has centres at 0, 85, 170
        // and 255 and the lower one at 40, 125 and 210, so no two are nearer than 40, far more
        // than the tolerance of 1.
        EXPECT_NEAR(mark.x + mark.width / 2, today.x + today.width / 2, 1);
        phone.tapOn(*phone.pop().closeButton());
        EXPECT_FALSE(phone.pop().visible());
    }
}

TEST(CheckIn, CalendarRowsAndTheCloseButtonReleasesEverything) {
    AttendPhone phone;
    phone.start();
    phone.pop().init(3, 2, false, 0);
    // Four above, three below, 85 apart, the lower row 40 to the right; one panel at the centre.
    const auto& s = phone.pop().slots();
    // Centres are compared, not left edges, so the distances hold even if the pieces differ in
    // width.
    const auto centreX = [&](size_t i) { return s[i]->x() + s[i]->width() / 2; };
    // Index 4 is left out because it begins the lower row; its place is checked against slot 0 on
    // the next line.
    for (size_t i : {1u, 2u, 3u, 5u, 6u}) EXPECT_DOUBLE_EQ(centreX(i) - centreX(i - 1), 85);
    EXPECT_DOUBLE_EQ(centreX(4) - centreX(0), 40);
    EXPECT_GT(s[4]->y(), s[0]->y());
    EXPECT_DOUBLE_EQ(phone.pop().checkPanel()->y(), 0);
    // start() sent no partner list, so no entry fits and the second panel is not built at all.
    EXPECT_EQ(phone.pop().premiumPanel(), nullptr);
    // Checked while the popup is open, so that the same check after the close proves a release and
    // not an atlas that was never built.
    EXPECT_TRUE(vn::Assets::isBuilt("AtlasTextureAttend"));
    // Touches beside the panel stay with the popup's backdrop; only the close button closes it.
    phone.tapAt(20, 780);
    EXPECT_TRUE(phone.pop().visible());
    phone.tapOn(*phone.pop().closeButton());
    EXPECT_FALSE(phone.pop().visible());
    // The popup object itself stays and is used again; only its pieces go. Pieces left behind
    // would pile up with the next init().
    EXPECT_EQ(phone.pop().numChildren(), 0u);
    EXPECT_FALSE(vn::Assets::isBuilt("AtlasTextureAttend"));
    EXPECT_FALSE(vn::Assets::isBuilt("AtlasTexturePremium"));
}

TEST(CheckIn, MessagesByLanguageAndCase) {
    struct Case {
        const char* lang;
        int64_t ruby;
        bool event;
        const char* text;
    };
    // A ruby count of 0 means today's was already given, and this wins over the event flag: "en"
    // and "ko" with 0 and an event get the plain notice. A language without its own text, here
    // "fr", falls back to English.
    const Case cases[] = {
        {"en", 5, true, "Check in Event!\n You can get <font color='#ff1100'>5 ruby</font>, if you check in everyday."},
        {"en", 2, false, "Daily Check in!\n You can get <font color='#ff1100'>2 ruby</font>, if you check in everyday."},
        {"en", 0, true, "You've already got today's attendance ruby"},
        {"fr", 0, false, "You've already got today's attendance ruby"},
        {"ko", 3, false, "매일매일 출석 체크!\n<font color='#ff1100'>3루비</font>를 드려요~"},
        {"ko", 3, true, "출석체크 이벤트중!\n<font color='#ff1100'>3루비</font>를 드려요~"},
        {"ko", 0, true, "오늘은 이미 출석 루비를 받았어요~"},
        {"ja", 4, false, "出席チェック!\n毎日出席すると<font color='#ff1100'>4 ルビー</font>をもらえます。"},
        {"ja", 4, true, "出席チェックイベントの!\n<font color='#ff1100'>4ルビー</font>をもらえます。"},
        {"ja", 0, false, "今日はすでに出席ルビーを受けました〜"},
    };
    // The whole text is compared, with its markup, line breaks and spaces, so even a small change
    // in the wording has to be made here as well.
    for (const Case& c : cases) EXPECT_EQ(vn::PopAttend::message(c.lang, c.ruby, c.event), c.text) << c.lang << c.ruby;

    struct PremiumCase {
        const char* lang;
        bool premium;
        int64_t ruby;
        const char* text;
    };
    // Only Korean has its own premium texts; Japanese gets the English ones. For a player who is
    // not premium the ruby count plays no part: "ko" with 9 still gets the invitation, without a
    // number.
    const PremiumCase premium[] = {
        {"en", true, 3, "<font color='#ffff00'>Premium user benefits are being applied!!</font>\nBonus received<font color='#ff1100'>3 rubies</font>~"},
        {"ja", true, 0, "<font color='#ffff00'>Premium user benefits are being applied!!</font>\nToday you've already got a <font color='#ff1100'>bonus ruby</font>~"},
        {"ja", false, 0, "If you become a <font color='#ffff00'>premium user</font>,\n you can get <font color='#ff1100'>bonus Ruby</font> every day ~"},
        {"ko", true, 2, "<font color='#ffff00'>프리미엄 유저 혜택 적용중!!</font>\n<font color='#ff1100'>보너스 2 루비</font>를 받았습니다~"},
        {"ko", true, 0, "<font color='#ffff00'>프리미엄 유저 혜택 적용중!!</font>\n오늘은 이미 <font color='#ff1100'>보너스 루비</font>를 받았어요~"},
        {"ko", false, 9, "<font color='#ffff00'>프리미엄 유저</font>가 되면 매일매일\n<font color='#ff1100'>보너스 루비</font>를 받을 수 있어요~"},
    };
    for (const PremiumCase& c : premium)
        EXPECT_EQ(vn::PopAttend::premiumMessage(c.lang, c.premium, c.ruby), c.text) << c.lang << c.premium << c.ruby;
}

TEST(AdPremium, TheFirstEntryOfTheLanguageDecides) {
    struct Case {
        const char* name;
        const char* lang;
        eng::Json list;
        std::vector<const char*> installed;
        const char* ime;
        const char* app;      // reward app, "" for none
        bool premium;
        const char* picture;  // file of the image address
        const char* link;
    };
    // Shared by the first two cases, so the player's language is the only thing that differs
    // between them.
    const eng::Json koOnly = eng::Json::array({entry("com.p.ko", {"ko"})});
    // An entry of type "app" makes the player premium when its app is installed; a "keyboard" must
    // also be the active input method. In the case with two entries the second app is installed,
    // yet the first entry decides and the player is not premium. The reward app is named even when
    // it is not installed.
    const Case cases[] = {
        {"Korean entries only, English player", "en", koOnly, {"com.p.ko"}, "", "", false, "", ""},
        {"Korean entries only, Korean player", "ko", koOnly, {"com.p.ko"}, "", "com.p.ko", true, "k.png",
         "market://details?id=com.p.ko"},
        {"languages as a text", "ja", eng::Json::array({entry("com.p.t", "ko,ja")}), {}, "", "com.p.t", false, "j.png",
         "market://details?id=com.p.t"},
        {"a code inside another is no match", "en", eng::Json::array({entry("com.p.x", "ken")}), {}, "", "", false, "", ""},
        {"keyboard installed, not the input method", "en",
         eng::Json::array({entry("com.p.kb", {"en"}, "keyboard", "https://p/kb")}), {"com.p.kb"}, "com.other/.Ime",
         "com.p.kb", false, "e.png", "https://p/kb"},
        {"keyboard installed and active", "en", eng::Json::array({entry("com.p.kb", {"en"}, "keyboard")}), {"com.p.kb"},
         "com.p.kb/.Ime", "com.p.kb", true, "e.png", "market://details?id=com.p.kb"},
        {"two entries fit: only the first counts", "en",
         eng::Json::array({entry("com.p.one", {"en"}), entry("com.p.two", {"en"})}), {"com.p.two"}, "", "com.p.one", false,
         "e.png", "market://details?id=com.p.one"},
        {"not a list", "en", eng::Json("none"), {}, "", "", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttendPhone phone(c.lang);
        for (const char* a : c.installed) phone.installed({a});
        // Apps and input method are in place before the list arrives, since the premium state is
        // read straight after premiumList() with nothing to refresh it.
        phone.keyboard(c.ime);
        phone.premiumList(c.list);
        const vn::AdMgr& ads = phone.ads();
        EXPECT_EQ(ads.premiumRewardApp(), c.app);
        EXPECT_EQ(ads.isPremium(), c.premium);
        // With no fitting entry the address must be wholly empty, not the bare picture folder,
        // hence the look at the first character of the expected file.
        EXPECT_EQ(ads.premiumImgUrl(), *c.picture ? phone.srv.url("/upload/ad_premium/") + c.picture : "");
        EXPECT_EQ(ads.premiumLinkUrl(), c.link);
    }
}

TEST(AdPremium, PictureChoiceByLanguage) {
    struct Case {
        const char* lang;
        const char* e;
        const char* j;
        const char* imgJ;
        const char* picture;
    };
    // Japanese takes its own picture only when img_j is "Y", then the English one, then the Korean
    // one. With "Y" missing and e.png present, "ja" gets e.png although j.png exists. English
    // falls back from e.png to k.png and skips the Japanese file; Korean uses k.png even when the
    // others are there.
    const Case cases[] = {
        {"en", "", "j.png", "Y", "k.png"}, {"en", "e.png", "j.png", "", "e.png"}, {"ja", "e.png", "j.png", "", "e.png"},
        {"ja", "", "j.png", "", "k.png"},  {"ja", "", "j.png", "Y", "j.png"},     {"ko", "e.png", "j.png", "Y", "k.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + c.e + c.imgJ);
        AttendPhone phone(c.lang);
        // The entry lists all three languages, so it fits every case and only the picture choice
        // varies.
        eng::Json e = entry("com.p", {"ko", "en", "ja"});
        e["img_row_e"] = c.e;
        e["img_row_j"] = c.j;
        e["img_j"] = c.imgJ;
        phone.premiumList(eng::Json::array({e}));
        EXPECT_EQ(phone.ads().premiumImgUrl(), phone.srv.url("/upload/ad_premium/") + c.picture);
    }
}

TEST(AdPremium, NeverOnIos) {
    AttendPhone phone;
    // Changed before the list is handed over. The app is installed and the entry fits the
    // language, so on Android this player would be premium; the platform alone decides here.
    phone.settings().platform = "ios";
    phone.installed({"com.p"});
    phone.premiumList(eng::Json::array({entry("com.p", {"en"})}));
    EXPECT_EQ(phone.ads().premiumRewardApp(), "");
    EXPECT_FALSE(phone.ads().isPremium());
}

TEST(CheckIn, PremiumPanelWithThePartnerPictureAndLink) {
    AttendPhone phone("ja");
    phone.installed({"com.p"});
    phone.premiumList(eng::Json::array({entry("com.p", {"ja"}, "app", "https://p/install?x=1")}));
    // The arguments are the day count, today's rubies, the event flag and the premium bonus. A
    // bonus of 3 selects the "Bonus received" text; 0 would say that it was already taken.
    phone.pop().init(2, 1, false, 3);
    ASSERT_NE(phone.pop().premiumPanel(), nullptr);
    // The second panel changes the layout: the check-in panel moves up from the centre, where it
    // stands when alone, to make room.
    EXPECT_DOUBLE_EQ(phone.pop().checkPanel()->y(), -vn::PopAttend::PREMIUM_SHIFT);
    EXPECT_DOUBLE_EQ(phone.pop().premiumPanel()->y(), vn::PopAttend::PREMIUM_Y);
    // Japanese check-in texts, English premium texts.
    EXPECT_EQ(phone.pop().messageField()->text().find("出席"), 0u);
    EXPECT_NE(phone.pop().premiumField()->text().find("Bonus received"), std::string::npos);
    // The picture comes over HTTP and the popup opens without waiting for it, so the test advances
    // until it has arrived, for 3 s at most.
    ASSERT_TRUE(phone.advanceUntil([&] { return phone.pop().partnerLoaded(); }, 3));
    EXPECT_EQ(phone.downloads, 1);
    // Each tap opens the link; the popup stays.
    phone.tapOn(*phone.pop().partnerPicture());
    phone.tapOn(*phone.pop().partnerPicture());
    EXPECT_TRUE(phone.pop().visible());
    // The entry's own link is opened with its query unchanged; the store link is built only when
    // the entry has none.
    EXPECT_EQ(phone.opener.opened(), (std::vector<std::string>{"https://p/install?x=1", "https://p/install?x=1"}));
    phone.tapOn(*phone.pop().closeButton());
    EXPECT_FALSE(vn::Assets::isBuilt("AtlasTexturePremium"));
}

TEST(CheckIn, AMissingPictureKeepsThePlaceholderAndALateOneIsDropped) {
    {
        // The block ends this phone before the second is made. Both would set the same AppLinks
        // instance to their own opener, so they must not overlap.
        AttendPhone phone;
        eng::Json e = entry("com.p", {"en"}, "app", "https://p.example/get");
        e["img_row_e"] = "missing.png";
        phone.premiumList(eng::Json::array({e}));
        phone.pop().init(1, 1, false, 0);
        // Half a second lets the 404 arrive, so the check sees a failed load and not one that is
        // still under way.
        phone.advance(0.5);
        EXPECT_FALSE(phone.pop().partnerLoaded());
        phone.tapOn(*phone.pop().partnerPicture());
        EXPECT_EQ(phone.opener.opened().size(), 1u) << "the placeholder still opens the link";
    }
    AttendPhone phone;
    phone.premiumList(eng::Json::array({entry("com.p", {"en"})}));
    phone.pop().init(1, 1, false, 0);
    // Closed right after init(), without waiting for the picture.
    phone.tapOn(*phone.pop().closeButton());
    phone.advance(0.5);
    EXPECT_FALSE(phone.pop().partnerLoaded());
    // The answer that comes after the close must not add a child to the emptied popup, where no
    // later close would clear it.
    EXPECT_EQ(phone.pop().numChildren(), 0u);
}

} // namespace

namespace {

// The room's first entry sends the check-in with the premium state and the partner app, as the
// ad manager decided them.
TEST(CheckIn, TheRequestCarriesThePremiumPartner) {
    struct Case {
        const char* name;
        bool installed;
        const char* ime;
        bool premium;
    };
    // The partner's app id is sent in all three cases; the flag is true only when the keyboard is
    // both installed and in use.
    const Case cases[] = {
        {"keyboard not installed", false, "com.p.kb/.Ime", false},
        {"installed, another input method", true, "com.other/.Ime", false},
        {"installed and the input method", true, "com.p.kb/.Ime", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttendPhone phone;
        if (c.installed) phone.installed({"com.p.kb"});
        phone.keyboard(c.ime);
        phone.premiumList(eng::Json::array({entry("com.p.kb", {"en"}, "keyboard")}));
        phone.ads().setAdfree(true);   // no interstitial on the way into the room
        std::vector<eng::Json> attend;
        // The tap is set before the move into the room, because the check-in goes out on entry.
        // Other requests pass through it too, so it keeps only those flagged "attend".
        vn::ConnectMgr::getInstance().setRequestTap([&](const std::string& flag, const eng::Json& body) {
            if (flag == "attend") attend.push_back(body);
        });
        vn::NavigationEvent nav(vn::NavigationEvent::CHANGE_SCREEN, {"introToGame", true}, true);
        // The event is dispatched from the title screen, so the game takes its ordinary way into
        // the room and the check-in is not called directly.
        phone.game->intro()->dispatchEvent(nav);
        phone.advance(1.8);
        // Exactly one request is allowed; a second one on the same entry would be a second
        // check-in. It also guards the index used below.
        ASSERT_EQ(attend.size(), 1u);
        EXPECT_EQ(attend[0].at("premium_flag"), c.premium);
        EXPECT_EQ(attend[0].at("reward_app"), "com.p.kb");
    }
}

} // namespace
