// House ads: the rows and their weighted choice, the banner's picture, time, cache and touches,
// the click reports, and the install alert by language and probability.
#include <gtest/gtest.h>

#include <mutex>

#include "AppLinks.h"
#include "engine/core/Random.h"
#include "engine/device/UrlOpener.h"
#include "engine/native/NativeAlert.h"
#include "engine/picture/PictureCodec.h"
#include "engine/storage/ExternalFolders.h"
#include "manager/HouseAdMgr.h"
#include "tests/game/ads/PortalPictures.h"
#include "tests/support/GameHarness.h"
#include "util/PictureCache.h"

namespace {

// The picture's file name follows from the code, so "R0001" is served, and later cached, as
// R0001.png. The two titles differ, so a test can tell which language was used.
eng::Json entry(const std::string& code, double score, const std::string& url = "market://details?id=x") {
    return {{"code", code}, {"url", url}, {"img", code + ".png"}, {"title", "타이틀 " + code},
            {"title_e", "Title " + code}, {"score", score}};
}

TEST(HouseAdRows, WeightedChoiceTables) {
    struct Case {
        const char* name;
        eng::Json list;
        std::vector<double> weights;                   // of the kept rows, in list order
        std::vector<std::pair<double, size_t>> picks;  // r -> row (current row 0)
    };
    // A weight is the row's score divided by the sum of the positive scores: 3 and 1 give 0.75 and
    // 0.25. The choice adds up the weights and takes the first row whose total reaches r, so 0.75
    // is still row 0 and 0.7501 is row 1. The entry R0287 is dropped before the sum, so its 9
    // takes no share and the row numbers count only the kept rows.
    const Case cases[] = {
        {"3 and 1", {entry("A", 3), entry("B", 1)}, {0.75, 0.25}, {{0, 0}, {0.5, 0}, {0.75, 0}, {0.7501, 1}, {0.999, 1}}},
        {"own entry skipped", {entry("R0287", 9), entry("A", 1), entry("B", 1)}, {0.5, 0.5}, {{0.25, 0}, {0.75, 1}}},
        {"every score 0: row 0, no division", {entry("A", 0), entry("B", 0)}, {0, 0}, {{0, 0}, {0.3, 0}, {0.99, 0}}},
        {"scores that are no positive number count 0",
         {entry("A", -5), entry("B", 2), {{"code", "C"}, {"score", "x"}}, entry("D", 2)},
         {0, 0.5, 0, 0.5},
         {{0.2, 1}, {0.6, 3}}},
        {"a negative score cannot cancel a positive one", {entry("A", 1), entry("B", -1)}, {1, 0}, {{0.9, 0}}},
        {"not a list", eng::Json(""), {}, {{0.5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = vn::HouseAdMgr::buildRows(c.list, "en");
        // The row count is asserted first because the loop below indexes the expected weights by
        // row.
        ASSERT_EQ(rows.size(), c.weights.size());
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_DOUBLE_EQ(rows[i].weight, c.weights[i]);
        for (auto [r, row] : c.picks) EXPECT_EQ(vn::HouseAdMgr::chooseRow(rows, r, 0), row) << r;
    }
    // Rounding that leaves the total below r keeps the row shown before.
    std::vector<vn::HouseAdRow> shy{{"A", "", "", "", 0.3}, {"B", "", "", "", 0.3}};
    // The weights add up to 0.6, which does not reach 0.9, so the current row passed in, 1, comes
    // back. A fallback to row 0 would fail here.
    EXPECT_EQ(vn::HouseAdMgr::chooseRow(shy, 0.9, 1), 1u);
    // Titles by language.
    EXPECT_EQ(vn::HouseAdMgr::buildRows(eng::Json::array({entry("A", 1)}), "ko")[0].title, "타이틀 A");
    // Only Korean reads "title"; other languages, Japanese among them, read "title_e".
    EXPECT_EQ(vn::HouseAdMgr::buildRows(eng::Json::array({entry("A", 1)}), "ja")[0].title, "Title A");
}

TEST(HouseAdRows, ClickReportAddresses) {
    EXPECT_EQ(vn::HouseAdMgr::clickReportUrl("http://p", "R0001", "banner", 0.25, "android"),
              "http://p/minigame/house_icon_log.php?gid=R0001&c_type=banner&ran=0.25&platform=android");
    // The game id is percent-encoded: a bare "&" would end the parameter and cut the id short.
    // Without a platform argument the parameter is left out, not sent empty.
    EXPECT_EQ(vn::HouseAdMgr::clickReportUrl("http://p", "R 1&x", "alert", 0.5),
              "http://p/minigame/house_icon_log.php?gid=R%201%26x&c_type=alert&ran=0.5");
}

// A phone at the title with the portal on loopback: "/h/<code>.png" a 480 x 75 banner; click
// reports are kept; the alert, the opener and the external cache are this phone's.
struct HousePhone : test::GameHarness {
    // A fixed seed makes the weighted choice, the alert's draw and the reported number the same on
    // each run.
    explicit HousePhone(const std::string& lang = "en", uint64_t seed = 7) : random(seed) {
        settings().lang = lang;
        adstest::servePictures(srv, "/h/", 480, 75, downloads);
        srv.get("/minigame/house_icon_log.php", [this](const srv::HttpRequest& req, srv::HttpResponse& res) {
            // The server's handler writes the reports while the test reads them through sent(), so
            // both hold the mutex.
            std::lock_guard lock(m);
            reports.push_back(req.query);
            res.set("{}", "application/json");
        });
        srv.start();
        // The external cache is mapped into this phone's own directory, so pictures stored by
        // another test cannot spare a download here.
        folders.map(vn::PictureCache::EXTERNAL_ROOT, dir.path() / "external");
        // AppLinks keeps plain pointers to this phone's members, so they are valid only while the
        // phone exists. They are set before makeGame().
        links().externalFolders = &folders;
        links().urls = &opener;
        links().alerts = &alerts;
        links().random = &random;
        linkHttp();
        connectTo(srv.url(""), srv.url(""));
        makeGame();
    }
    vn::AppLinks& links() { return vn::AppLinks::getInstance(); }
    vn::HouseAdMgr& ads() { return vn::HouseAdMgr::getInstance(); }
    // The default probability of 0 keeps the install alert away from tests that are about the
    // banner.
    void init(const eng::Json& list, int seconds = 10, double prob = 0) { ads().init(list, srv.url("/h/"), seconds, prob); }
    // Returns a copy made under the lock, so the caller can look through it while further reports
    // arrive.
    std::vector<std::string> sent() {
        std::lock_guard lock(m);
        return reports;
    }
    void touchBanner() {
        // A failed assertion leaves only this helper, not the calling test; the checks after the
        // call then fail by themselves.
        ASSERT_TRUE(ads().banner());
        tapAt(10, 10);
        advance(0.2);
    }

    test::LoopbackServer srv;
    eng::ExternalFolders folders;
    eng::UrlOpener opener{eng::UrlOpenerSettings{"https://store.example/app/"}};
    eng::AlertService alerts;
    eng::Random random;
    std::mutex m;
    std::vector<std::string> reports;
    std::atomic<int> downloads{0};
};

TEST(HouseAd, BannerShowsForItsTimeAndComesFromTheCacheNextRun) {
    HousePhone phone;
    phone.init(eng::Json::array({entry("R0001", 1)}), 0);  // a time below one second counts as one
    EXPECT_EQ(phone.ads().bannerSeconds(), 1);
    // The banner appears once its picture has arrived, so the test waits for it and measures the
    // display time from there.
    ASSERT_TRUE(phone.advanceUntil([&] { return phone.ads().banner() != nullptr; }, 3));
    EXPECT_TRUE(phone.ads().visible());
    EXPECT_DOUBLE_EQ(phone.ads().banner()->width(), 480);
    EXPECT_DOUBLE_EQ(phone.ads().banner()->height(), 75);
    const auto cached = vn::PictureCache::inExternal(vn::HouseAdMgr::CACHE_FOLDER, "", vn::PictureCache::Encoding::Png);
    EXPECT_TRUE(cached.exists("R0001.png"));
    // 0.9 s and then 1.2 s lie on either side of the one second that the given time of 0 was
    // raised to.
    phone.advance(0.9);
    EXPECT_TRUE(phone.ads().banner());
    phone.advance(0.3);
    EXPECT_FALSE(phone.ads().banner());
    EXPECT_FALSE(phone.ads().visible());
    // Another version check: the picture comes from the cache.
    phone.init(eng::Json::array({entry("R0001", 1)}), 5);
    ASSERT_TRUE(phone.advanceUntil([&] { return phone.ads().banner() != nullptr; }, 3));
    // Still the single download of the first round, although the banner was shown twice.
    EXPECT_EQ(phone.downloads, 1);
}

TEST(HouseAd, NoRowsOrNoAdsShowNothing) {
    // The lists are one with only the game's own entry, a text in place of a list, and an empty
    // list; each leaves no rows.
    for (const eng::Json& list : {eng::Json::array({entry("R0287", 5)}), eng::Json(""), eng::Json::array()}) {
        HousePhone phone;
        // With probability 1 the alert would be certain if there were a row, so its absence shows
        // that the empty list stops it.
        phone.init(list, 10, 1);
        phone.advance(0.5);
        EXPECT_FALSE(phone.ads().visible()) << list.dump();
        EXPECT_FALSE(phone.ads().banner());
        EXPECT_FALSE(phone.alerts.current());
        EXPECT_EQ(phone.downloads, 0);
    }
    HousePhone phone;
    // The row is a good one here, so only the ad flag can keep the banner away.
    phone.settings().adFlag = false;
    phone.init(eng::Json::array({entry("R0001", 1)}));
    phone.advance(0.5);
    EXPECT_FALSE(phone.ads().banner());
}

TEST(HouseAd, APictureArrivingAfterHideIsDropped) {
    HousePhone phone;
    phone.init(eng::Json::array({entry("R0001", 1)}));
    // Hidden straight after init(), while the picture is still on its way. The half second that
    // follows lets it arrive.
    phone.ads().hide();
    phone.advance(0.5);
    EXPECT_FALSE(phone.ads().banner());
    EXPECT_FALSE(phone.ads().visible());
}

TEST(HouseAd, BannerTouchesReportStoreLinksAndAddTheLanguageToOthers) {
    {
        HousePhone phone;
        phone.init(eng::Json::array({entry("R0001", 1, "market://details?id=com.example.one")}));
        ASSERT_TRUE(phone.advanceUntil([&] { return phone.ads().banner() != nullptr; }, 3));
        phone.touchBanner();
        // The report goes out over HTTP, so it is waited for and not expected right after the
        // touch.
        ASSERT_TRUE(phone.advanceUntil([&] { return !phone.sent().empty(); }, 3));
        const std::string q = phone.sent()[0];
        // Searching backwards from position 0 tests for a prefix. The random number lies below 1,
        // so its text begins with 0 whatever the draw was.
        EXPECT_EQ(q.rfind("gid=R0001&c_type=banner&ran=0", 0), 0u) << q;
        EXPECT_NE(q.find("&platform=android"), std::string::npos) << q;
        EXPECT_EQ(phone.opener.opened().size(), 1u);
    }
    struct Case {
        const char* lang;
        const char* url;
        const char* opened;
    };
    // The language is joined with "?" when the link has no query yet and with "&" when it has one.
    for (const Case& c : {Case{"ko", "http://h/more", "http://h/more?LANG=ko"},
                          Case{"ja", "http://h/more?gid=R1", "http://h/more?gid=R1&LANG=ja"}}) {
        HousePhone phone(c.lang);
        phone.init(eng::Json::array({entry("R0001", 1, c.url)}));
        ASSERT_TRUE(phone.advanceUntil([&] { return phone.ads().banner() != nullptr; }, 3));
        phone.touchBanner();
        phone.advance(0.3);
        // The 0.3 s before this check gives a report time to arrive, so an empty list means that
        // none was sent.
        EXPECT_TRUE(phone.sent().empty());
        ASSERT_EQ(phone.opener.opened().size(), 1u);
        EXPECT_EQ(phone.opener.opened()[0], c.opened);
    }
}

TEST(HouseAd, InstallAlertByLanguageAndProbability) {
    struct Case {
        const char* lang;
        double prob;
        bool debug;
        bool shown;
        const char* title;
        const char* first;
        const char* second;
    };
    // Korean puts yes first, the other languages put no first. The debug setting suppresses the
    // alert even at probability 1.
    const Case cases[] = {
        {"ko", 1, false, true, "타이틀 R0001", "네", "아니오"},
        {"ja", 1, false, true, "Title R0001", "NO", "YES"},
        {"en", 1, false, true, "Title R0001", "NO", "YES"},
        {"en", 0, false, false, "", "", ""},
        {"en", 1, true, false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.prob) + (c.debug ? " debug" : ""));
        HousePhone phone(c.lang);
        phone.settings().debug = c.debug;
        phone.init(eng::Json::array({entry("R0001", 1, "market://details?id=com.example.one")}), 10, c.prob);
        // No time is advanced after init(), so the alert has to be raised within that call,
        // without waiting for the banner's picture.
        const eng::Alert* a = phone.alerts.current();
        ASSERT_EQ(a != nullptr, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(a->title, c.title);
        ASSERT_EQ(a->buttons.size(), 2u);
        EXPECT_EQ(a->buttons[0].label, c.first);
        EXPECT_EQ(a->buttons[1].label, c.second);
        // Yes: reported as "alert" without a platform, and the link opens as it is.
        ASSERT_TRUE(phone.alerts.answer(eng::AlertRole::Confirm));
        phone.alerts.poll();
        ASSERT_TRUE(phone.advanceUntil([&] { return !phone.sent().empty(); }, 3));
        const std::string q = phone.sent()[0];
        EXPECT_EQ(q.rfind("gid=R0001&c_type=alert&ran=0", 0), 0u) << q;
        EXPECT_EQ(q.find("platform"), std::string::npos);
        ASSERT_EQ(phone.opener.opened().size(), 1u);
    }
    // No does nothing.
    HousePhone phone("en");
    phone.init(eng::Json::array({entry("R0001", 1)}), 10, 1);
    // The alert was certain with probability 1, so there is one to decline. After that neither a
    // report nor an opened link may follow.
    ASSERT_TRUE(phone.alerts.answer(eng::AlertRole::Cancel));
    phone.alerts.poll();
    phone.advance(0.3);
    EXPECT_TRUE(phone.sent().empty());
    EXPECT_TRUE(phone.opener.opened().empty());
}

TEST(HouseAd, ScoresThreeAndOneShowTheFirstAboutThreeTimesInFour) {
    HousePhone phone("en", 12345);
    int first = 0;
    constexpr int kRuns = 800;
    for (int i = 0; i < kRuns; ++i) {
        // The row is drawn inside init(), so it can be read at once; no picture is waited for, and
        // the folder address can stay empty.
        phone.ads().init(eng::Json::array({entry("R0001", 3), entry("R0002", 1)}), "", 10, 0);
        const auto& rows = phone.ads().rows();
        if (rows[phone.ads().shownRow()].code == "R0001") ++first;
        // Each round ends its banner before the next init().
        phone.ads().hide();
    }
    // About 600 of the 800 runs should pick the first row, and the tolerance allows 560 to 640.
    // That is a little over three standard deviations, and the fixed seed keeps the count the same
    // from run to run.
    EXPECT_NEAR(first / double(kRuns), 0.75, 0.05);
}

} // namespace
