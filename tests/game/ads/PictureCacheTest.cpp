// The picture caches and their loads: names from the server never leave their folder, pictures
// come from the cache without a download or from the address with a write-back, size limits hold,
// and nothing arrives for an owner that is gone. Addresses from the server join "LANG=" correctly.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <set>

#include "AppLinks.h"
#include "engine/device/UrlOpener.h"
#include "engine/picture/PictureCodec.h"
#include "engine/storage/ExternalFolders.h"
#include "tests/game/ads/PortalPictures.h"
#include "tests/support/GameHarness.h"
#include "util/LinkOpener.h"
#include "util/PictureCache.h"
#include "util/PictureFetch.h"

namespace {

namespace fs = std::filesystem;

// Gives the encoded file as a string, the form in which the routes below set their response
// bodies.
std::string png(int w, int h, uint32_t rgba) {
    const auto bytes = eng::encodePng(eng::Bitmap(w, h, rgba));
    return std::string(bytes->begin(), bytes->end());
}

// A phone with its external cache folder mapped, and a picture server: "/p/<name>" a 6 x 4 green
// picture, "/huge.png" a small file claiming 5000 x 5000, "/slow.png" held until release().
struct CachePhone : test::GameHarness {
    CachePhone() {
        // Mapped below the phone's own folder, so one walk over that folder sees the files of
        // private and external caches alike.
        folders.map(vn::PictureCache::EXTERNAL_ROOT, dir.path() / "external");
        vn::AppLinks::getInstance().externalFolders = &folders;
        linkHttp();
        srv.get("/huge.png", [](const srv::HttpRequest&, srv::HttpResponse& res) {
            // A PNG header that claims a 5000 x 5000 picture.
            std::string b = png(1, 1, 0xFFFFFFFF);
            // In a PNG the width is at bytes 16 to 19 and the height at 20 to 23, high byte first:
            // 0x1388 is 19 * 256 + 136 = 5000. The download stays tiny, so only the claimed
            // dimensions can exceed a limit.
            b[16] = 0, b[17] = 0, b[18] = 0x13, b[19] = static_cast<char>(0x88);
            b[20] = 0, b[21] = 0, b[22] = 0x13, b[23] = static_cast<char>(0x88);
            res.set(b, "image/png");
        });
        srv.get("/slow.png", [this](const srv::HttpRequest&, srv::HttpResponse& res) {
            // Set before the hold, so a test can wait until the request is truly under way and
            // then drop its fetch.
            slowArrived = true;
            srv.hold();
            res.set(png(2, 2, 0xFF0000FF), "image/png");
        });
        adstest::servePictures(srv, "/p/", 6, 4, downloads);
        srv.start();
    }
    // Runs before the members are destroyed, so a handler still held when a test ends early cannot
    // block the server's shutdown.
    ~CachePhone() { srv.release(); }

    eng::ExternalFolders folders;
    test::LoopbackServer srv;
    std::atomic<int> downloads{0};
    std::atomic<bool> slowArrived{false};
};

// The tests pick caches by index, so keep the order: 0 is private and stores PNG, 1 is external
// with no file prefix, 2 is external and stores JPEG. These objects outlive each phone and look up
// the external folder when used, not when built.
const vn::PictureCache kCaches[] = {
    vn::PictureCache::inPrivate("com.ulo.notice."),
    vn::PictureCache::inExternal("com.ulo.housead/.img/", "", vn::PictureCache::Encoding::Png),
    vn::PictureCache::inExternal("com.ulo.nu/.img/", "com.ulo.newgame.", vn::PictureCache::Encoding::Jpeg90),
    vn::PictureCache::inPrivate("com.ulo.rozev."),
};

TEST(PictureCache, HostileNamesStayInsideTheirCacheFolder) {
    CachePhone phone;
    // The explicit length 12 keeps the zero byte inside its string, and the 404-character name
    // exceeds the 255 bytes allowed for a file name below.
    const std::string hostile[] = {
        "../../escape.png", "/etc/passwd", "..", ".", "", "a/b.png", "..\\..\\win.png", "%2e%2e%2fx.png",
        ".hidden.png", "sub/../../x.png", std::string("nul\0byte.png", 12), "이벤트.png", std::string(400, 'a') + ".png",
        "ok-name_1.png",
    };
    std::set<fs::path> written;
    for (const auto& cache : kCaches) {
        // The folder of a harmless name is the reference that the path of each hostile name must
        // share.
        const fs::path folder = cache.pathOf("x.png")->parent_path();
        for (const std::string& name : hostile) {
            SCOPED_TRACE(cache.fileName(name));
            const auto path = cache.pathOf(name);
            ASSERT_TRUE(path);
            EXPECT_EQ(path->parent_path(), folder);
            const std::string file = path->filename().string();
            EXPECT_LE(file.size(), 255u);
            // Matters most for the cache with an empty prefix, where nothing stands in front of a
            // name such as ".hidden.png" or "..".
            EXPECT_NE(file[0], '.');
            EXPECT_EQ(file.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-"),
                      std::string::npos);
            ASSERT_TRUE(cache.write(name, eng::Bitmap(3, 2, 0x336699FF)));
            EXPECT_TRUE(cache.exists(name));
            const auto back = cache.read(name);
            ASSERT_TRUE(back);
            // Only the size is compared, because the JPEG cache does not give back exact pixels.
            EXPECT_EQ(back->width, 3);
            written.insert(*path);
        }
    }
    EXPECT_EQ(vn::PictureCache::inPrivate("com.ulo.notice.").fileName("ok-name_1.png"), "com.ulo.notice.ok-name_1.png");
    // Nothing but the files written lies anywhere under the phone's folder.
    for (const auto& e : fs::recursive_directory_iterator(phone.dir.path())) {
        if (!e.is_regular_file()) continue;
        EXPECT_TRUE(written.count(e.path())) << e.path();
    }
    // The walk above covers only the phone's folder, so a file that climbed out of it needs its
    // own check.
    EXPECT_FALSE(fs::exists(phone.dir.path().parent_path() / "escape.png"));
}

TEST(PictureCache, UnusableFilesReadAsNothing) {
    CachePhone phone;
    const auto& cache = kCaches[0];
    EXPECT_FALSE(cache.read("absent.png"));
    // The file is present under the cache's own name for it but is no picture, so read() has to
    // fail at decoding, not at finding it.
    ASSERT_TRUE(phone.storage.writeBytes(cache.fileName("text.png"), std::vector<uint8_t>{'h', 'i'}));
    EXPECT_FALSE(cache.read("text.png"));
    // Without a mapped external folder there is no external cache at all.
    vn::AppLinks::getInstance().externalFolders = nullptr;
    EXPECT_FALSE(kCaches[1].pathOf("a.png"));
    EXPECT_FALSE(kCaches[1].write("a.png", eng::Bitmap(1, 1)));
}

TEST(PictureFetch, DownloadsOnceThenServesTheCacheInItsEncoding) {
    CachePhone phone;
    struct Case {
        vn::PictureCache cache;
        bool jpeg;
    };
    for (const Case& c : {Case{kCaches[0], false}, Case{kCaches[2], true}}) {
        SCOPED_TRACE(c.cache.fileName("a.png"));
        // Both caches use the same picture name, so the count restarts to show that each cache
        // needs its own first download.
        phone.downloads = 0;
        // Round 0 finds no file and downloads; round 1 uses a new fetch and must be served from
        // what round 0 wrote.
        for (int round = 0; round < 2; ++round) {
            vn::PictureFetch fetch;
            std::optional<eng::Bitmap> got;
            fetch.load(phone.srv.url("/p/a.png"), c.cache, "a.png", [&](eng::Bitmap b) { got = std::move(b); });
            EXPECT_FALSE(got);  // never from inside the call
            ASSERT_TRUE(phone.advanceUntil([&] { return got.has_value(); }, 5));
            EXPECT_EQ(got->width, 6);
            EXPECT_EQ(fetch.fromCache(), round == 1);
        }
        EXPECT_EQ(phone.downloads, 1);
        const auto bytes = eng::readFile(*c.cache.pathOf("a.png"));
        ASSERT_TRUE(bytes);
        // The format is probed from the bytes because the name does not tell it: "a.png" holds a
        // JPEG in the second case.
        const auto info = eng::probePicture(*bytes);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->format, c.jpeg ? eng::PictureFormat::Jpeg : eng::PictureFormat::Png);
    }
}

TEST(PictureFetch, FailuresAndLateArrivals) {
    CachePhone phone;
    // Nothing listens on this port, so the connection is refused at once instead of waiting for a
    // timeout.
    const std::string refused = "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/x.png";
    // A picture over the size limits, a missing host and no address fail, and nothing is cached.
    for (const std::string& url : {phone.srv.url("/huge.png"), refused, std::string()}) {
        SCOPED_TRACE(url);
        vn::PictureFetch fetch;
        bool failed = false, loaded = false;
        // The three addresses share the name "f.png", so it must stay uncached after each one; a
        // stored copy could be served to the next.
        fetch.load(url, kCaches[0], "f.png", [&](eng::Bitmap) { loaded = true; }, [&] { failed = true; });
        ASSERT_TRUE(phone.advanceUntil([&] { return failed || loaded; }, 5));
        EXPECT_TRUE(failed);
        EXPECT_FALSE(kCaches[0].exists("f.png"));
    }
    // A fetch gone before its picture arrives hands nothing over, from the network or the cache.
    bool late = false;
    {
        vn::PictureFetch fetch;
        // No cache is given, so the picture could come only from the held request. The fetch is
        // destroyed at the end of this block, while the server still holds the answer.
        fetch.load(phone.srv.url("/slow.png"), std::nullopt, "s.png", [&](eng::Bitmap) { late = true; });
        ASSERT_TRUE(phone.advanceUntil([&] { return phone.slowArrived.load(); }, 5));
    }
    {
        ASSERT_TRUE(kCaches[0].write("c.png", eng::Bitmap(1, 1)));
        vn::PictureFetch fetch;
        fetch.load("", kCaches[0], "c.png", [&](eng::Bitmap) { late = true; });
        // A cached picture is handed over only after load() has returned, which leaves this moment
        // to cancel it.
        fetch.cancel();
        phone.advance(0.1);
    }
    // Released only now that both fetches are gone. The time that follows lets the answer arrive;
    // without it, late would stay false merely because nothing had come yet.
    phone.srv.release();
    phone.advance(0.3);
    EXPECT_FALSE(late);
}

TEST(LinkOpener, LangJoinsTheQueryAndOnlyCheckedAddressesOpen) {
    struct Case {
        const char* url;
        const char* joined;
    };
    // The joining sign depends on how the address ends: "?" without a query, "&" after one,
    // nothing after a trailing "?" or "&". A "#" part stays last, since text behind it would
    // belong to the fragment and not to the query.
    const Case cases[] = {
        {"http://h/more", "http://h/more?LANG=ja"},
        {"http://h/more?gid=R1", "http://h/more?gid=R1&LANG=ja"},
        {"http://h/more?", "http://h/more?LANG=ja"},
        {"http://h/more?a=1&", "http://h/more?a=1&LANG=ja"},
        {"http://h/more#top", "http://h/more?LANG=ja#top"},
        {"http://h/more?a=1#top", "http://h/more?a=1&LANG=ja#top"},
    };
    for (const Case& c : cases) EXPECT_EQ(vn::LinkOpener::withLang(c.url, "ja"), c.joined) << c.url;

    test::GameHarness phone;
    eng::UrlOpener opener;
    vn::AppLinks::getInstance().urls = &opener;
    EXPECT_TRUE(vn::LinkOpener::open("https://h/page"));
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "", "sms:123"}) EXPECT_FALSE(vn::LinkOpener::open(bad)) << bad;
    // One entry after five calls shows that the four refused addresses never reached the opener.
    ASSERT_EQ(opener.opened().size(), 1u);
    EXPECT_EQ(opener.opened()[0], "https://h/page");
}

} // namespace
