// Start-up under the fixed clock: the order of its steps and their times, the device-id file on
// first and later starts, the choices by platform and screen, the back key and the life cycle.
#include "ShellFixture.h"

#include <map>
#include <regex>
#include <sstream>

#include "manager/AdMgr.h"
#include "manager/OfferwallMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "screens/Intro.h"
#include "ui/PopExit.h"

namespace shelltest {
namespace {

// startDevice has to run before Main is built, as it puts the device into AppLinks. main is a
// member here while the device and stage are inherited, so main is destroyed first.
class Startup : public ShellFixture {
protected:
    void startDevice(eng::DeviceSettings s = {}) {
        s.headless = true;
        device = std::make_unique<eng::Device>(storage, s);
        vn::AppLinks::getInstance().device = device.get();
    }
    // Runs until the title screen shows, noting when each step happened.
    void runStart() {
        main = std::make_unique<vn::Main>();
        main->onAddedToStage();
        // 120 frames of 1/60 s make 2 s, enough for the slowest start here, whose advertising id
        // comes at 1.0 s.
        for (int i = 0; i < 120; ++i) {
            advance(kFrame);
            std::istringstream steps(main->trace());
            // The whole trace is read again after every frame; emplace keeps the first time noted
            // for a step, so a time is exact to one frame.
            for (std::string step; steps >> step;) times.emplace(step, elapsed);
        }
    }
    std::unique_ptr<vn::Main> main;
    std::map<std::string, double> times;
};

TEST_F(Startup, StepsRunInOrderAndTheLogoStaysItsMinimumTime) {
    startDevice();
    runStart();
    EXPECT_EQ(main->trace(), "adid deviceId stage root tint removeLogo");
    // The 0.02 s tolerances allow for one frame of about 0.0167 s.
    EXPECT_NEAR(times["adid"], 0.05, 0.02);
    // The stage 0.1 s after the device id; the root straight away.
    EXPECT_NEAR(times["stage"] - times["deviceId"], 0.1, 0.02);
    EXPECT_DOUBLE_EQ(times["root"], times["stage"]);
    // The root came before 0.4 s, so the tint waits for the next 0.1 s check after it.
    EXPECT_GE(times["tint"], 0.4);
    EXPECT_LT(times["tint"], 0.5 + 0.02);
    EXPECT_NEAR(times["removeLogo"] - times["tint"], 0.4, 0.02);
    ASSERT_NE(main->game(), nullptr);
    EXPECT_EQ(stage.rootObject(), main->game());
    EXPECT_TRUE(main->game()->intro()->shown());
    EXPECT_EQ(vn::ConnectMgr::getInstance().versionChecks(), 1);
    EXPECT_FALSE(main->logoShown());
    EXPECT_EQ(stage.overlay()->size(), 0u);
}

TEST_F(Startup, LogoCoversTheScreenUntilItsRemoval) {
    startDevice();
    main = std::make_unique<vn::Main>();
    main->onAddedToStage();
    EXPECT_EQ(main->logoName(), "logo");
    ASSERT_TRUE(main->logoShown());
    // At 0.5 s the tint has begun and the version check is out, but the logo is still up and the
    // title is not shown; 0.4 s later both have changed.
    advance(0.5);
    EXPECT_TRUE(main->logoTinting());
    EXPECT_EQ(vn::ConnectMgr::getInstance().versionChecks(), 1);
    EXPECT_FALSE(main->game()->intro()->shown());
    advance(0.4);
    EXPECT_FALSE(main->logoShown());
    EXPECT_TRUE(main->game()->intro()->shown());
}

TEST_F(Startup, LateAdvertisingIdSendsTheVersionCheckAsSoonAsTheRootExists) {
    eng::DeviceSettings s;
    s.advertisingIdDelay = 1.0;
    startDevice(s);
    runStart();
    EXPECT_NEAR(times["adid"], 1.0, 0.02);
    // The minimum time has long passed: tint at once when the root exists.
    EXPECT_DOUBLE_EQ(times["tint"], times["root"]);
}

// deviceId and adId name the expected source, not a value; the test turns the word into the id to
// compare with.
struct DeviceIdCase {
    const char* name;
    const char* platform;
    const char* stored;   // "" = no file
    bool adidAvailable;
    const char* deviceId;   // "stored", "platform", "adid", "random"
    const char* adId;       // "stored", "delivered", "random"
};

// Startup already brings in testing::Test, so only the parameter interface is added; TestWithParam
// would bring a second Test base.
class DeviceId : public Startup, public ::testing::WithParamInterface<DeviceIdCase> {};

TEST_P(DeviceId, ComesFromTheFileOrIsMadeAndStoredOnce) {
    const DeviceIdCase& c = GetParam();
    if (*c.stored) storage.writeRecord(vn::Main::DEVICE_ID_FILE, {{"id", c.stored}});
    eng::DeviceSettings s;
    s.platform = c.platform;
    s.advertisingIdAvailable = c.adidAvailable;
    // Without an advertising id the start goes on after this wait, which keeps that case inside
    // the 2 s of runStart.
    s.advertisingIdTimeout = 0.2;
    startDevice(s);
    runStart();
    // The ids below mean something only once this step has run.
    ASSERT_NE(main->trace().find("deviceId"), std::string::npos);
    const std::regex random("none[0-9]{1,16}");
    const std::string id = vn::Main::DEVICE_ID();
    if (std::string(c.deviceId) == "stored") EXPECT_EQ(id, c.stored);
    else if (std::string(c.deviceId) == "platform") EXPECT_EQ(id, device->deviceId());
    else if (std::string(c.deviceId) == "adid") EXPECT_EQ(id, vn::Main::AD_ID());
    else EXPECT_TRUE(std::regex_match(id, random)) << id;
    // In the random case one made-up id serves as both. A delivered id only has to be non-empty.
    if (std::string(c.adId) == "stored") EXPECT_EQ(vn::Main::AD_ID(), c.stored);
    else if (std::string(c.adId) == "random") EXPECT_EQ(vn::Main::AD_ID(), id);
    else EXPECT_FALSE(vn::Main::AD_ID().empty());
    EXPECT_EQ(vn::Main::AD_ID().rfind("none", 0) == 0, std::string(c.adId) == "random");
    // The file holds the id, and a stored one is never rewritten.
    const auto rec = storage.readRecord(vn::Main::DEVICE_ID_FILE);
    ASSERT_TRUE(rec);
    // For a stored id over the limit this finds the new id, so the oversized one has been replaced
    // in the file.
    EXPECT_EQ(rec->value("id", ""), id);
}

// Stored ids at and past what the server takes.
const std::string kIdOf128Bytes(128, 'k');
// One byte over the longest id that is kept. The cases hold plain pointers into these strings, so
// the strings live at namespace scope.
const std::string kIdOf129Bytes(129, 'k');
// Only 43 characters but 43 x 3 = 129 bytes: it is refused like the one above, so the limit counts
// bytes.
const std::string kIdOf43ThreeByteChars = [] {
    std::string s;
    for (int i = 0; i < 43; ++i) s += "\xea\xb0\x80";   // 129 bytes
    return s;
}();

// A stored id within 128 bytes wins on both platforms; a longer one counts as none. Android then
// takes the platform's id, iOS the advertising id. A kept id also serves as AD_ID on iOS, while
// Android still uses the delivered one.
INSTANTIATE_TEST_SUITE_P(
    Startup, DeviceId,
    ::testing::Values(DeviceIdCase{"AndroidFirstStart", "android", "", true, "platform", "delivered"},
                      DeviceIdCase{"AndroidSecondStart", "android", "kept-id", true, "stored", "delivered"},
                      DeviceIdCase{"IosFirstStart", "ios", "", true, "adid", "delivered"},
                      DeviceIdCase{"IosSecondStart", "ios", "kept-id", true, "stored", "stored"},
                      DeviceIdCase{"IosWithoutAdvertisingId", "ios", "", false, "random", "random"},
                      DeviceIdCase{"AndroidStoredAtTheLimit", "android", kIdOf128Bytes.c_str(), true, "stored", "delivered"},
                      DeviceIdCase{"AndroidStoredTooLong", "android", kIdOf129Bytes.c_str(), true, "platform", "delivered"},
                      DeviceIdCase{"AndroidStoredTooLongInUtf8", "android", kIdOf43ThreeByteChars.c_str(), true, "platform",
                                   "delivered"},
                      DeviceIdCase{"IosStoredTooLong", "ios", kIdOf129Bytes.c_str(), true, "adid", "delivered"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(StartupChoices, LanguageFromTheLocale) {
    // The start of the locale decides, so ko_ja gives ko; other languages and an empty locale fall
    // back to en.
    const std::pair<const char*, const char*> cases[] = {
        {"ko_KR", "ko"}, {"ja_JP", "ja"}, {"en_US", "en"}, {"fr_FR", "en"}, {"ko_ja", "ko"}, {"", "en"},
    };
    for (const auto& [locale, lang] : cases) EXPECT_EQ(vn::Main::localeToLang(locale), lang) << locale;
}

TEST(StartupChoices, FallbackDeviceIdTakesThePlainDigitsOfTheFraction) {
    // The digits are those of the number written without an exponent: 1.5e-5 is 0.000015 and gives
    // 000015. At most 16 stay, cut and not rounded: 0.12345678901234567 ends in 3456 where
    // rounding would give 3457, and 1e-20 leaves 16 zeros.
    const std::pair<double, const char*> cases[] = {
        {0, "none"},
        {1e-9, "none000000001"},
        {0.5, "none5"},
        {0.9999999999999999, "none9999999999999999"},
        {1.5e-5, "none000015"},
        {0.12345678901234567, "none1234567890123456"},
        {1e-20, "none0000000000000000"},
    };
    for (const auto& [fraction, id] : cases) EXPECT_EQ(vn::Main::fallbackDeviceId(fraction), id) << fraction;
}

TEST(StartupChoices, LogoAndStageWidthByPlatformAndScreenRatio) {
    struct Case {
        const char* platform;
        int w, h;
        const char* logo;
        int stageW, safe;
    };
    // The safe width is half of what the stage has beyond 480: (600 - 480) / 2 = 60 and (532 -
    // 480) / 2 = 26. Both Android screens stay at 480, as does the tall 640x1136.
    const Case cases[] = {
        {"android", 480, 800, "logo", 480, 0},  {"android", 768, 1024, "logo", 480, 0},
        {"ios", 640, 1136, "logo169", 480, 0}, {"ios", 768, 1024, "logo43", 600, 60},
        {"ios", 640, 960, "logo32", 532, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(vn::Main::logoFor(c.platform, c.w, c.h), c.logo);
        EXPECT_EQ(vn::Main::stageWidthFor(c.platform, c.w, c.h), std::make_pair(c.stageW, c.safe));
    }
}

TEST_F(Startup, BackKeyOpensAndClosesTheExitPopup) {
    startDevice();
    runStart();
    vn::PopExit& exit = vn::PopExit::getInstance();
    // notifyBack returns true on both presses. Opening takes touches from the game and puts a
    // modal on the overlay; closing has to undo both.
    EXPECT_TRUE(device->notifyBack());
    EXPECT_TRUE(exit.isOpen());
    EXPECT_FALSE(main->game()->touchable());
    EXPECT_TRUE(stage.overlay()->hasModal());
    EXPECT_TRUE(device->notifyBack());
    EXPECT_FALSE(exit.isOpen());
    EXPECT_TRUE(main->game()->touchable());
    EXPECT_FALSE(stage.overlay()->hasModal());
}

TEST_F(Startup, BackgroundPausesMusicAndTheForegroundResumesIt) {
    startDevice();
    runStart();
    vn::SoundMgr& snd = vn::SoundMgr::getInstance();
    // Asserted first, because an empty channel list after the pause proves nothing unless the
    // title music was playing before.
    ASSERT_EQ(snd.rememberedTracks(), std::vector<int>{vn::SoundMgr::BGM0});
    ASSERT_EQ(snd.rememberedChannels().size(), 1u);

    device->notifyDeactivate();
    EXPECT_FALSE(stage.isRendering());
    EXPECT_FALSE(device->keepAwake());
    EXPECT_EQ(snd.mVolume(), 0);
    EXPECT_TRUE(snd.rememberedChannels().empty());
    // The track outlives its channel, and the activation below opens a new channel from it.
    EXPECT_EQ(snd.rememberedTracks(), std::vector<int>{vn::SoundMgr::BGM0});
    EXPECT_EQ(vn::OfferwallMgr::getInstance().calls().back(), "igawEnd");

    device->notifyActivate();
    EXPECT_TRUE(stage.isRendering());
    EXPECT_TRUE(device->keepAwake());
    EXPECT_EQ(snd.mVolume(), 1);
    EXPECT_EQ(snd.rememberedChannels().size(), 1u);
    EXPECT_EQ(vn::OfferwallMgr::getInstance().calls().back(), "igawStart");
    EXPECT_EQ(vn::AdMgr::getInstance().calls().back(), "activeRoZev");
}

} // namespace
} // namespace shelltest
