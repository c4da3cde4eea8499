/*
 * Checks address filtering, Device behaviour and number formatting without a window. Devices are
 * built on a Storage in a temporary directory, and their ids persist there, so a second Device on
 * the same Storage reports the ids of the first. Time is fed in through poll(seconds), which makes
 * delays and timeouts plain sums of frame steps. Life-cycle events are raised by the notify calls.
 */
#include "engine/device/AppVersion.h"
#include "engine/device/Device.h"
#include "engine/device/UrlOpener.h"
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include "tests/engine/TempDir.h"

TEST(UrlOpener, AcceptsOnlyCheckedAddresses) {
    eng::UrlOpenerSettings s;
    s.storeAddress = "https://store.test/details?id=";
    eng::UrlOpener op(s);
    struct Case { const char* url; const char* expect; };   // expect null: refused
    const Case cases[] = {
        {"http://example.com", "http://example.com"},
        {"https://portal.example.com/minigame/?LANG=ko", "https://portal.example.com/minigame/?LANG=ko"},
        {"HTTPS://Example.com/a%20b#top", "HTTPS://Example.com/a%20b#top"},
        {"http://127.0.0.1:8080/x?a=1&b=2", "http://127.0.0.1:8080/x?a=1&b=2"},
        {"market://details?id=air.com.ulo.VuviduNupa030", "https://store.test/details?id=air.com.ulo.VuviduNupa030"},
        {"", nullptr},
        {"javascript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"ftp://example.com/x", nullptr},
        {"intent://scan/#Intent;scheme=zxing;end", nullptr},
        {"mailto:a@example.com", nullptr},
        {"market://search?q=nupa", nullptr},
        {"market://details?id=", nullptr},
        {"market://details?id=a;rm -rf ~", nullptr},
        {"market://details?id=a&referrer=x", nullptr},
        {"http://", nullptr},
        {"http:///path", nullptr},
        {"http://user@evil.example/", nullptr},
        {"https://exa mple.com", nullptr},
        {"https://example.com/\n--help", nullptr},
        {"https://example.com/a b", nullptr},
        {"http://-oops.example/", nullptr},
        {"http://example.com:99999999/", nullptr},
        {" http://example.com", nullptr},
        {"-http://example.com", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = op.resolve(c.url);
        if (c.expect) {
            ASSERT_TRUE(got) << c.url;
            EXPECT_EQ(*got, c.expect) << c.url;
        } else {
            EXPECT_FALSE(got) << c.url << " -> " << got.value_or("");
        }
    }
    // Headless: opening records the resolved address and launches nothing.
    EXPECT_TRUE(op.open("market://details?id=a.b"));
    // Nothing is added to opened() for a refused address. The refusal count of 1 below also shows
    // that resolve() does not count: the table above had many addresses refused through it.
    EXPECT_FALSE(op.open("file:///x"));
    EXPECT_EQ(op.opened(), std::vector<std::string>{"https://store.test/details?id=a.b"});
    EXPECT_EQ(op.refusedCount(), 1u);
}

TEST(Device, LocaleRegionAndPlatform) {
    test::TempDir dir;
    eng::Storage st(dir.path());
    struct Case { const char* locale; const char* region; const char* name; const char* code; };
    // The encoding after the dot and the modifier after the @ are dropped from the name. "C" falls
    // back to en_US, and a bare language such as "en" leaves the region code empty. An explicit
    // region beats the one in the locale and is upper-cased, so "en_US@euro" with "kr" keeps the
    // name en_US but gives KR.
    const Case cases[] = {
        {"ko_KR.UTF-8", "", "ko_KR", "KR"},
        {"ja_JP", "", "ja_JP", "JP"},
        {"en", "", "en", ""},
        {"C", "", "en_US", "US"},
        {"en_US@euro", "kr", "en_US", "KR"},
    };
    for (const auto& c : cases) {
        eng::DeviceSettings s;
        s.locale = c.locale;
        s.region = c.region;
        eng::Device d(st, s);
        EXPECT_EQ(d.localeName(), c.name) << c.locale;
        EXPECT_EQ(d.regionCode(), c.code) << c.locale;
        EXPECT_TRUE(d.isAndroid());
    }
    eng::DeviceSettings ios;
    ios.platform = "ios";
    EXPECT_TRUE(eng::Device(st, ios).isIos());
    ios.platform = "windows";   // anything unknown is the default road
    EXPECT_EQ(eng::Device(st, ios).platform(), "android");
    EXPECT_DOUBLE_EQ(eng::appVersionNumber(), 1.22);
}

TEST(Device, IdsAreRandomLongAndKept) {
    test::TempDir dir;
    eng::Storage st(dir.path());
    std::string first;
    {
        // The inner scope destroys this device before the next one is built, so the id compared
        // afterwards has to come from storage and not from a live object.
        eng::Device d(st, {});
        first = d.deviceId();
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(d.deviceId(), first);
    }
    EXPECT_EQ(eng::Device(st, {}).deviceId(), first);   // next run
    test::TempDir other;
    eng::Storage st2(other.path());
    // A separate storage directory yields a different id, so the id is not derived from the
    // machine.
    EXPECT_NE(eng::Device(st2, {}).deviceId(), first);
}

TEST(Device, AdvertisingIdArrivesLaterOrTimesOutEmpty) {
    test::TempDir dir;
    eng::Storage st(dir.path());
    eng::DeviceSettings s;
    s.advertisingIdDelay = 0.1;
    s.advertisingIdTimeout = 1.0;
    eng::Device d(st, s);
    std::vector<std::string> got;
    d.requestAdvertisingId([&](const std::string& id) { got.push_back(id); });
    // The callback must not run inside the request itself, even though the device could already
    // know the answer.
    EXPECT_TRUE(got.empty());
    // Five steps make about 0.083 s, still short of the 0.1 s delay. The two that follow bring it
    // to about 0.117 s, so the answer arrives between the checks.
    for (int i = 0; i < 5; ++i) d.poll(1.0 / 60);
    EXPECT_TRUE(got.empty());
    for (int i = 0; i < 2; ++i) d.poll(1.0 / 60);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), 36u);
    // Kept between runs.
    eng::Device d2(st, s);
    d2.requestAdvertisingId([&](const std::string& id) { got.push_back(id); });
    for (int i = 0; i < 10; ++i) d2.poll(1.0 / 60);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], got[0]);

    // The storage already holds an id from the devices above, yet an unavailable service must
    // still answer with an empty string, and not before the timeout.
    s.advertisingIdAvailable = false;
    eng::Device mute(st, s);
    std::optional<std::string> late;
    mute.requestAdvertisingId([&](const std::string& id) { late = id; });
    {
        // The owner dies at the end of this block, before the timeout. Its request was made
        // second, so if its callback ran it could overwrite late and the final comparison would
        // fail.
        eng::Lifetime dead;
        mute.requestAdvertisingId([&](const std::string&) { late = "dead owner called"; }, dead.ref());
    }
    for (int i = 0; i < 59; ++i) mute.poll(1.0 / 60);
    EXPECT_FALSE(late);
    // 59 steps reach about 0.983 s and this one completes the second. The extra 1e-9 keeps
    // rounding in the repeated sum from leaving the total just under the timeout.
    mute.poll(1.0 / 60 + 1e-9);
    ASSERT_TRUE(late);
    EXPECT_EQ(*late, "");
}

TEST(Device, LifeCycleBackKeepAwakeAndQuit) {
    test::TempDir dir;
    eng::Storage st(dir.path());
    eng::Device d(st, {});
    std::string log;
    d.onDeactivate([&] { log += "D"; });
    d.onActivate([&] { log += "A"; });
    // This listener returns false, so the press goes on to the next one. The returned handle is
    // kept for removeListener.
    const auto first = d.onBack([&] { log += "b1"; return false; });
    d.onBack([&] { log += "b2"; return true; });
    d.notifyActivate();   // already active: nothing
    d.notifyDeactivate();
    d.notifyDeactivate();
    d.notifyActivate();
    EXPECT_TRUE(d.notifyBack());
    d.removeListener(first);
    d.notifyBack();
    // A new device counts as active, so the first notifyActivate adds nothing, and the second
    // notifyDeactivate is ignored too: that gives "DA". The first press runs both back listeners,
    // "b1b2"; after the removal the second press adds just "b2".
    EXPECT_EQ(log, "DAb1b2b2");
    bool awake = false, quitting = false;
    d.setKeepAwakeHook([&](bool on) { awake = on; });
    d.setQuitHook([&] { quitting = true; });
    d.setKeepAwake(true);
    d.quit();
    EXPECT_TRUE(awake);
    EXPECT_TRUE(quitting && d.quitRequested());
    EXPECT_TRUE(eng::Device::isBackKeyCode(27));
    EXPECT_FALSE(eng::Device::isBackKeyCode('a'));
}

#include "engine/device/NumberFormat.h"

TEST(NumberFormat, ThousandsSeparators) {
    struct Case { int64_t v; const char* s; };
    // INT64_MIN is included because its magnitude does not fit in int64_t: negating it before
    // formatting would overflow.
    const Case cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1000, "-1,000"},
                          {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& c : cases) EXPECT_EQ(eng::withThousands(c.v), c.s) << c.v;
}
