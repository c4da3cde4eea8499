// The two bridges' wrappers: native status reports turned into events, the queries' answers read
// as text, and a missing extension or a failing native side.
#include "AdPhone.h"

#include <optional>

#include "engine/native/ExtensionContext.h"
#include "extensions/TnkANE.h"
#include "net/ConnectMgr.h"
#include "rozev/AdEvent.h"

namespace adstest {
namespace {

// A native half that answers every query with one text.
class Answering final : public eng::ExtensionContext {
public:
    Answering(std::string id, std::string answer) : ExtensionContext(std::move(id)), answer_(std::move(answer)) {}

protected:
    // The function name and arguments are ignored, so every query gets the same text, and the
    // second part of the result stays empty.
    eng::CallResult invoke(std::string_view, const eng::NativeArgs&) override { return {eng::NativeValue(answer_), {}}; }

private:
    std::string answer_;
};

TEST(AdBridge, StatusReportsBecomeEventsOnlyForKnownCodes) {
    AdPhone phone;
    struct Case {
        const char* code;
        const char* level;
        bool dispatched;
        // No value means the event carries no data at all, which differs from an empty text.
        // INIT_OK with level "0" expects none, while MEDIUM_SHOW_FAIL passes its text "no fill" on
        // unchanged.
        std::optional<std::string> data;
    };
    const Case cases[] = {
        {"BANNER_OPENED", "2", true, "2"},           {"INIT_OK", "0", true, std::nullopt},
        {"INTERSTITIAL_CACHE_FAIL", "3", true, "3"}, {"VIDEO_AD_CLOSED", "1", true, std::nullopt},
        {"MEDIUM_SHOW_FAIL", "no fill", true, "no fill"}, {"BANNER_EXPLODED", "1", false, std::nullopt},
        {"", "", false, std::nullopt},
    };
    vn::ZoZIRUVE& bridge = vn::ZoZIRUVE::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::vector<vn::AdEvent> seen;
        // The listener is registered under the very code being reported, so even BANNER_EXPLODED
        // would be caught if the bridge let it through.
        const auto id = bridge.addEventListener(c.code, [&](const vn::AdEvent& e) { seen.push_back(e); });
        bridge.onStatus(c.code, c.level);
        // The bridge is a singleton that outlives this loop pass, while the listener holds a
        // reference to `seen`. It must be removed before `seen` goes away.
        bridge.removeEventListener(id);
        // Stops the test on a wrong count, since seen[0] is read next.
        ASSERT_EQ(seen.size(), c.dispatched ? 1u : 0u);
        if (c.dispatched) {
            EXPECT_EQ(seen[0].type, c.code);
            EXPECT_EQ(seen[0]._data, c.data);
        }
    }
}

TEST(AdBridge, QueriesCountAsLoadedOnlyForExactlyTrue) {
    // The near misses differ by case, by a trailing space or by being another usual form of yes.
    // They all have to read as not loaded.
    for (const char* answer : {"TRUE", "true", "True", "TRUE ", "", "1"}) {
        SCOPED_TRACE(answer);
        // Each answer gets a fresh game, so nothing remembered from the previous answer can colour
        // the result.
        test::GameHarness phone;
        phone.extensions.install(vn::ZoZIRUVE::EXTENSION_ID,
                                 [answer] { return std::make_shared<Answering>(vn::ZoZIRUVE::EXTENSION_ID, answer); });
        phone.useStandIns({.missing = {vn::ZoZIRUVE::EXTENSION_ID}});
        phone.makeGame();
        const bool loaded = std::string(answer) == "TRUE";
        EXPECT_EQ(vn::AdMgr::getInstance().havePreload(), loaded);
        EXPECT_EQ(vn::AdMgr::getInstance().hasVideoAd(), loaded);
        EXPECT_EQ(vn::AdMgr::getInstance().showFullBanner(1), loaded);
    }
}

// Only the no-such-function error gets the message about the platform. A missing extension and any
// other error, such as 7, share the general message.
TEST(AdBridge, InitWithoutTheNativeSideGivesOneInitFailAndNoFailure) {
    struct Case {
        const char* name;
        bool installed;
        int callError;
        const char* data;
    };
    const Case cases[] = {
        {"extension missing", false, 0, "ANE was not properly added to your project."},
        {"not this platform", true, eng::ExtensionContext::kNoSuchFunction,
         "Isn't it clear, that ANDROID Extension will NOT work on PC/Mac???"},
        {"another native error", true, 7, "ANE was not properly added to your project."},
        {"working", true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::StandInConfig config = standInConfig();
        // The error is set for this extension id alone; 0 stands for a working call.
        config.perId[vn::ZoZIRUVE::EXTENSION_ID].callError = c.callError;
        if (!c.installed) config.missing.insert(vn::ZoZIRUVE::EXTENSION_ID);
        AdPhone phone(config);
        std::vector<std::optional<std::string>> fails;
        // The listener has to be in place before start(), because the init failure is reported
        // while starting.
        vn::ZoZIRUVE::getInstance().addEventListener(vn::AdEvent::INIT_FAIL,
                                                     [&](const vn::AdEvent& e) { fails.push_back(e._data); });
        phone.start();
        if (c.data) {
            // Comparing the whole list checks the text and also that the event came exactly once.
            EXPECT_EQ(fails, (std::vector<std::optional<std::string>>{std::string(c.data)}));
        } else {
            EXPECT_TRUE(fails.empty());
        }
        // Nothing loads without the native side; nothing fails either.
        EXPECT_EQ(phone.ads().havePreload(), c.data == nullptr);
        // Without a native side the call has to return false quietly, so callers need no check of
        // their own.
        EXPECT_EQ(phone.ads().showFullBanner(1), c.data == nullptr);
    }
}

TEST(AdBridge, OfferwallBridgeCallsByNameAndReportsItsTenCodes) {
    AdPhone phone;
    vn::TnkANE& tnk = vn::TnkANE::getInstance();
    EXPECT_EQ(tnk.isWifi(), "Y");
    EXPECT_EQ(tnk.isKeyboard().find('/') != std::string::npos, true);
    EXPECT_EQ(tnk.getRunningServiceCnt("x.Service"), 0);
    EXPECT_EQ(tnk.TnkVideoAd(), "TRUE");
    std::vector<std::string> seen;
    // Two event types are watched but only one is expected, so a report delivered under the wrong
    // type would show up in `seen`.
    for (const char* type : {vn::TNKANEEvent::TNK_FULL_ONLOAD, vn::TNKANEEvent::QUERY_POINT})
        tnk.addEventListener(type, [&](const vn::TNKANEEvent& e) { seen.push_back(e.type + ":" + e.data); });
    tnk.TnkIncentiveAd();   // reports "tnkFullOnLoad" with its type
    // The report is read only after game time has moved on, not directly after the call.
    phone.advance(0.3);
    EXPECT_EQ(seen, std::vector<std::string>{"tnkFullOnLoad:PREPARE_SHOW"});
    const auto calls = phone.extensions.functionsCalled(vn::TnkANE::EXTENSION_ID);
    // The list is exact and in call order: one native call per method above, with no extra ones,
    // under the names the native side knows.
    EXPECT_EQ(calls, (std::vector<std::string>{"is_wifi", "is_keyboard", "get_running_service_cnt", "tnk_videoAd",
                                               "tnk_incentiveAd"}));
}

// The version check sends the bridge's Wi-Fi answer unchanged, on Android only.
TEST(AdBridge, VersionCheckSendsTheWifiAnswerOnAndroid) {
    for (const auto& [platform, wifi] : {std::pair{"android", "Y"}, std::pair{"ios", ""}}) {
        SCOPED_TRACE(platform);
        AdPhone phone(standInConfig(), platform);
        phone.connectTo("http://127.0.0.1:1", "http://127.0.0.1:1");
        // Stays without a value if no version check goes out, so a request that was never sent
        // fails the comparison too.
        std::optional<std::string> sent;
        // The tap is set before chkVersion() so that it sees the outgoing body; the test does not
        // depend on any reply. Requests with another flag are ignored.
        phone.connect().setRequestTap([&](const std::string& flag, const eng::Json& body) {
            if (const eng::Json* value = eng::member(body, "value"); flag == "verchk" && value)
                sent = eng::getText(*value, "iswifi", "missing");
        });
        phone.connect().chkVersion();
        // On ios the field must be present but empty. If it were left out, the fallback "missing"
        // would be read and the comparison would fail.
        EXPECT_EQ(sent, std::optional<std::string>(wifi));
    }
}

} // namespace
} // namespace adstest
