/*
 * Exercises saving and sharing of pictures and texts on desktop replacements for the native
 * services. Tests choose a language and platform through saver(), call ScreenshotSaver, SaveMgr or
 * ContactMgr, and read the outcome back from what the services recorded. The singletons find those
 * services through AppLinks, so it has to be filled before the first call. On Android a share runs
 * through the device bridge and the mapped screenshot folder, on iOS through the social sheets.
 * The fixture pins the wall clock because file names are made from it; two tests outside the
 * fixture do their own wiring.
 */
#include "extensions/ContactMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/ScreenshotSaver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppLinks.h"
#include "GameContext.h"
#include "engine/core/Clock.h"
#include "engine/native/DeviceServicesStandIn.h"
#include "engine/native/NativeAlert.h"
#include "engine/native/PhotoLibrary.h"
#include "engine/native/SocialShare.h"
#include "engine/native/StandIns.h"
#include "engine/native/StandInOverlay.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "engine/picture/PictureCodec.h"
#include "engine/services/Services.h"
#include "engine/storage/ExternalFolders.h"
#include "engine/storage/Storage.h"
#include "tests/engine/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::DeviceServicesStandIn;

// A fresh game context on the desktop stand-ins: device services with a share outbox, the
// screenshot folder mapped into a temporary folder, the album, alerts and social sheets.
class ShareFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::installStandIns(host);
        // Device paths are mapped to real ones: a file the game calls /sdcard/VUVIDU_NUPA/1.jpg
        // lands in the temporary shots folder.
        folders.map(vn::ScreenshotSaver::SAVE_FOLDER, dir.path() / "shots");
        device = host.standIn<DeviceServicesStandIn>(DeviceServicesStandIn::kId);
        // When the host has no device object yet, creating the context makes one. The tests need
        // it in hand to set its outbox and folders before anything is shared.
        if (!device) device = std::dynamic_pointer_cast<DeviceServicesStandIn>(host.createContext(DeviceServicesStandIn::kId));
        device->outbox = std::make_shared<eng::ShareOutbox>(dir.path() / "outbox");
        device->folders = &folders;
        photos.settings().albumFolder = dir.path() / "album";
        auto& s = vn::AppLinks::getInstance();
        s.extensions = &host;
        s.externalFolders = &folders;
        s.alerts = &alerts;
        s.photos = &photos;
        s.social = &social;
        // With the clock pinned, the first screenshot is named 1767000000000.jpg, so tests can
        // compare whole paths.
        eng::setWallClockOverride(1767000000000);
    }
    // The override is global to the process; left in place, it would freeze the clock for later
    // tests too.
    void TearDown() override { eng::setWallClockOverride(-1); }

    // Language and platform are both set on each call, so a case never runs with those of the case
    // before it. The lambdas hold copies of the strings and stay valid after this call returns.
    vn::ScreenshotSaver& saver(const std::string& lang, const std::string& platform = "android") {
        auto& s = vn::ScreenshotSaver::getInstance();
        s.lang = [lang] { return lang; };
        s.platform = [platform] { return platform; };
        return s;
    }
    // Blue is 0xCC everywhere but in the white top row, which gives the JPEG check a known value
    // away from the edge.
    static eng::Bitmap picture() {
        eng::Bitmap b(48, 80, 0x3366CCFF);
        for (int x = 0; x < 48; ++x) b.set(x, 0, 0xFFFFFFFF);
        return b;
    }
    std::optional<fs::path> local(const std::string& devicePath) const { return folders.resolve(devicePath); }

    // The context is built before the services and destroyed after them. SetUp hands the addresses
    // of these members to AppLinks, so they are good for one test only.
    vn::GameContext ctx;
    test::TempDir dir;
    eng::ExtensionHost host;
    eng::ExternalFolders folders;
    eng::AlertService alerts;
    eng::PhotoLibrary photos;
    eng::SocialShare social;
    std::shared_ptr<DeviceServicesStandIn> device;
};

TEST_F(ShareFixture, ContactMgrIsOneInstanceAndTheBannerBandFollowsTheScreenMeasure) {
    EXPECT_EQ(&vn::ContactMgr::getInstance(), &vn::ContactMgr::getInstance());
    EXPECT_TRUE(vn::ContactMgr::getInstance().hasContext());
    struct Case {
        int dp, band;
    };
    // The band is 44 for measures from 1 to 400 and 64 for all others tried. Zero and negative
    // measures count as unknown and take 64, just as 401 does.
    for (const Case c : {Case{0, 64}, Case{1, 44}, Case{400, 44}, Case{401, 64}, Case{-5, 64}}) {
        device->dp = c.dp;
        EXPECT_EQ(vn::ContactMgr::getInstance().getDp(), c.dp);
        EXPECT_EQ(vn::ContactMgr::getInstance().getBannerBand(), c.band) << c.dp;
    }
}

TEST_F(ShareFixture, ContactMgrPassesItsCallsByNameInOrder) {
    auto& mgr = vn::ContactMgr::getInstance();
    // Drops calls recorded earlier, so that exactly the six made below are counted.
    host.clearCalls();
    mgr.shareImage("/sdcard/VUVIDU_NUPA/1.jpg", "SHARE");
    mgr.shareTxt("SHARE", "Vuvidu Nupa! ", "hello");
    mgr.mediaScan("/sdcard/VUVIDU_NUPA/1.jpg");
    mgr.toastMsg("hi");
    device->installedApps.insert("air.com.ulo.Other");
    EXPECT_TRUE(mgr.isInstalledApp("air.com.ulo.Other"));
    EXPECT_FALSE(mgr.isInstalledApp("air.com.ulo.Missing"));
    const auto calls = host.callsTo(DeviceServicesStandIn::kId);
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(host.functionsCalled(DeviceServicesStandIn::kId),
              (std::vector<std::string>{"ShareImage", "ShareTxt", "MediaScan", "ToastMsg", "isInstalledApp", "isInstalledApp"}));
    // Two arguments: empty subject and content are passed.
    EXPECT_EQ(calls[0].args, (eng::NativeArgs{std::string("/sdcard/VUVIDU_NUPA/1.jpg"), std::string("SHARE"),
                                              std::string(), std::string()}));
    // For a text the chooser title comes first; for a picture the file comes before the title.
    EXPECT_EQ(calls[1].args, (eng::NativeArgs{std::string("SHARE"), std::string("Vuvidu Nupa! "), std::string("hello")}));
}

TEST(ContactMgrMissing, WithoutTheNativeHalfEveryCallAnswersEmpty) {
    vn::GameContext ctx;
    eng::ExtensionHost host;
    // With the device services listed as missing, no context can be made, and each wrapper called
    // below must answer with an empty value instead of failing.
    eng::installStandIns(host, {.missing = {std::string(DeviceServicesStandIn::kId)}});
    vn::AppLinks::getInstance().extensions = &host;
    auto& mgr = vn::ContactMgr::getInstance();
    EXPECT_FALSE(mgr.hasContext());
    EXPECT_EQ(mgr.getDp(), 0);
    // The measure is 0 here, and 0 falls into the 64 band.
    EXPECT_EQ(mgr.getBannerBand(), 64);
    EXPECT_EQ(mgr.toastMsg("x"), "");
    EXPECT_FALSE(mgr.isInstalledApp("air.com.ulo.Other"));
}

TEST_F(ShareFixture, ToastsShowOnTheStageForTheirTimeAndLeave) {
    eng::Stage stage;
    std::vector<std::string> labels;
    auto* overlay = stage.addChild(std::make_unique<eng::StandInOverlay>(
        host, 480, 800, [&](const std::string& text, const eng::LabelStyle& st) {
            labels.push_back(text);
            return std::make_unique<eng::TextField>(st.width, st.height, text);
        }));
    vn::ContactMgr::getInstance().toastMsg("File saved! /sdcard/VUVIDU_NUPA/1.jpg");
    // The overlay takes over the host's current toast only on refresh(), so a refresh follows each
    // change that the test wants to see.
    overlay->refresh();
    const eng::DisplayObject* band = overlay->getChildByName("standInToast");
    ASSERT_NE(band, nullptr);
    EXPECT_FALSE(band->touchable());
    EXPECT_GT(band->y(), 400);   // in the lower half
    EXPECT_EQ(labels, std::vector<std::string>{"File saved! /sdcard/VUVIDU_NUPA/1.jpg"});
    // A touch under the toast reaches the game below it.
    EXPECT_EQ(stage.hitTestStage({240, band->y() + 10}), &stage);
    // Toast time advances through host.poll(), not the pinned clock. After 60 steps, one second,
    // the toast must still be there; after 70 more, about 2.17 seconds in total, it must be gone.
    for (int i = 0; i < 60; ++i) host.poll(1.0 / 60);
    overlay->refresh();
    EXPECT_NE(overlay->getChildByName("standInToast"), nullptr);
    for (int i = 0; i < 70; ++i) host.poll(1.0 / 60);
    overlay->refresh();
    EXPECT_EQ(overlay->getChildByName("standInToast"), nullptr);
}

TEST_F(ShareFixture, SavedScreenshotIsAJpegNamedJpgWithItsToastAndScan) {
    auto& s = saver("en");
    // The returned path is the device path; local() turns it into the real file for reading.
    const std::string path = s.saveFile(picture());
    EXPECT_EQ(path, "/sdcard/VUVIDU_NUPA/1767000000000.jpg");
    const auto file = local(path);
    ASSERT_TRUE(file);
    const auto bytes = eng::readFile(*file);
    ASSERT_TRUE(bytes);
    const auto info = eng::probePicture(*bytes);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->format, eng::PictureFormat::Jpeg);
    const auto back = eng::decodePicture(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 48);
    EXPECT_EQ(back->height, 80);
    // JPEG is lossy, so the blue channel may differ from 204 by up to 8.
    EXPECT_NEAR(back->at(20, 40)[2], 0xCC, 8);
    EXPECT_EQ(device->toasts().back(), "File saved! " + path);
    EXPECT_EQ(device->scanned(), std::vector<std::string>{path});

    // A second save at the same moment still gets its own file; a second later, the next second's name.
    const std::string again = s.saveFile(picture());
    // The clock has not moved, so the name made from the time is already taken and a different one
    // must be found.
    EXPECT_NE(again, path);
    eng::setWallClockOverride(1767000001000);
    const std::string later = s.saveFile(picture());
    EXPECT_EQ(later, "/sdcard/VUVIDU_NUPA/1767000001000.jpg");
    // One scan for each of the three saves, including the one whose name had to change.
    EXPECT_EQ(device->scanned().size(), 3u);
    EXPECT_TRUE(fs::exists(*local(again)));

    // The local store's own operation is the same save.
    eng::setWallClockOverride(1767000002000);
    EXPECT_EQ(vn::SaveMgr::getInstance().saveFile(picture()), "/sdcard/VUVIDU_NUPA/1767000002000.jpg");
}

TEST_F(ShareFixture, SaveToastsAndShareTextsByLanguage) {
    struct Case {
        const char* lang;
        const char* saved;
        const char* subject;
        const char* title;
    };
    const Case cases[] = {
        {"ko", "파일 저장 성공! ", "동물누파! ", "공유"},
        {"en", "File saved! ", "Vuvidu Nupa! ", "SHARE"},
        {"ja", "File saved! ", "Vuvidu Nupa! ", "SHARE"},   // Japanese takes the English texts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        auto& s = saver(c.lang);
        // The clock stands still across the cases, so later names differ from the plain timestamp.
        // The toast is therefore compared with the returned path and not with a fixed one.
        const std::string path = s.saveFile(picture());
        EXPECT_EQ(device->toasts().back(), c.saved + path);
        EXPECT_EQ(s.subject(), c.subject);
        EXPECT_EQ(s.chooserTitle(), c.title);
    }
}

TEST_F(ShareFixture, FailedSaveToastsWithoutThePathInEnglishAndSharesNothing) {
    // The screenshot folder is a file, so nothing can be written into it.
    std::ofstream(dir.path() / "blocked") << "x";
    // Mapping the same device folder again redirects the saves to the plain file, where no picture
    // can be created.
    folders.map(vn::ScreenshotSaver::SAVE_FOLDER, dir.path() / "blocked");
    struct Case {
        const char* lang;
        std::string toast;
    };
    const Case cases[] = {
        {"en", "File save failed!"},
        {"ja", "File save failed!"},
        {"ko", "파일 저장 실패! /sdcard/VUVIDU_NUPA/1767000000000.jpg"},
    };
    for (const auto& c : cases) {
        auto& s = saver(c.lang);
        // An empty path is the sign of a failed save; the Korean toast still names the file that
        // was tried.
        EXPECT_EQ(s.saveFile(picture()), "");
        EXPECT_EQ(device->toasts().back(), c.toast) << c.lang;
        // Sharing a picture saves it first, so the same failure must end the share before it
        // reaches the device.
        s.shareImage(picture(), "my animal");
    }
    EXPECT_TRUE(device->shares().empty());
    EXPECT_TRUE(device->scanned().empty());
}

TEST_F(ShareFixture, AndroidSharesGoThroughTheShareSheetAndTheOutbox) {
    auto& s = saver("en");
    // A text share as the very first operation of the run.
    s.shareTxt("Level 70!");
    ASSERT_EQ(device->shares().size(), 1u);
    // A text share carries no file, which is how it differs in the record from a picture share.
    EXPECT_EQ(device->shares()[0].file, "");
    EXPECT_EQ(device->shares()[0].chooserTitle, "SHARE");
    EXPECT_EQ(device->shares()[0].subject, "Vuvidu Nupa! ");
    EXPECT_EQ(device->shares()[0].content, "Level 70!");

    s.shareImage(picture(), "my animal");
    ASSERT_EQ(device->shares().size(), 2u);
    const auto& share = device->shares()[1];
    EXPECT_EQ(share.file, "/sdcard/VUVIDU_NUPA/1767000000000.jpg");
    EXPECT_EQ(share.content, "my animal");
    // Only the picture share saved a file, so there is one scan for two shares.
    EXPECT_EQ(device->scanned().size(), 1u);
    // The outbox holds both texts and a copy of the shared picture.
    EXPECT_TRUE(fs::exists(dir.path() / "outbox" / "0001-share.txt"));
    // The outbox numbers its entries by share: the text is 0001, and the picture's text and image
    // both carry 0002.
    EXPECT_TRUE(fs::exists(dir.path() / "outbox" / "0002-share.txt"));
    const auto copy = eng::readFile(dir.path() / "outbox" / "0002-share.jpg");
    ASSERT_TRUE(copy);
    // Equal bytes show that the saved file itself was passed on, not a second encoding of the
    // picture.
    EXPECT_EQ(*copy, *eng::readFile(*local(share.file)));
}

TEST_F(ShareFixture, IosSharesCarryTheFixedSubjectAndTheStoreLink) {
    auto& s = saver("ko", "ios");
    s.iosUrl = [] { return std::string("https://store.example/vuvidu"); };
    // The caller's text is dropped for a picture: the post takes the subject of the current
    // language as its message. For a plain text the caller's words are kept.
    s.shareImage(picture(), "ignored on this road");
    s.shareTxt("랭킹 1위!");
    ASSERT_EQ(social.posts().size(), 2u);
    const auto& pic = social.posts()[0];
    EXPECT_EQ(pic.service, eng::SocialShare::kFacebook);
    EXPECT_EQ(pic.message, "동물누파! ");
    EXPECT_EQ(pic.link, "https://store.example/vuvidu");
    // Checked before the next line reads the format through the result.
    ASSERT_TRUE(eng::probePicture(pic.picture));
    EXPECT_EQ(eng::probePicture(pic.picture)->format, eng::PictureFormat::Jpeg);
    const auto& txt = social.posts()[1];
    EXPECT_EQ(txt.service, eng::SocialShare::kTwitter);
    EXPECT_EQ(txt.message, "랭킹 1위!");
    EXPECT_TRUE(txt.picture.empty());
    // Nothing went through the Android bridge or the screenshot folder.
    EXPECT_TRUE(device->shares().empty());
    // The mapped folder does not even exist, so the picture went to the sheet without first being
    // saved as a screenshot.
    EXPECT_FALSE(fs::exists(dir.path() / "shots"));

    // Before any version-check reply the sheets still carry a store link.
    s.iosUrl = [] { return std::string(); };
    s.shareTxt("x");
    EXPECT_EQ(social.posts().back().link, vn::ScreenshotSaver::FALLBACK_STORE_URL);
}

TEST_F(ShareFixture, PhotoAlbumSaveShowsItsAlertOnlyOnSuccess) {
    struct Case {
        const char* lang;
        const char *title, *message, *button;
    };
    const Case cases[] = {
        {"ko", "사진 저장", "사진을 저장했습니다.", "확인"},
        {"en", "Save photo", "Photo save success.", "OK"},
        {"ja", "Save photo", "Photo save success.", "OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        saver(c.lang, "ios").savePhotoAlbum(picture());
        EXPECT_EQ(alerts.current(), nullptr);   // only once the album reports
        // The album reports its result through poll(), and the alert is raised from that report.
        // Without this call the save would stay unanswered.
        photos.poll();
        const eng::Alert* a = alerts.current();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->title, c.title);
        EXPECT_EQ(a->message, c.message);
        ASSERT_EQ(a->buttons.size(), 1u);
        EXPECT_EQ(a->buttons[0].label, c.button);
        // Answering and polling clears the alert, so the next language starts with none showing
        // and its first check holds.
        EXPECT_TRUE(alerts.answer(eng::AlertRole::Confirm));
        alerts.poll();
        EXPECT_EQ(alerts.current(), nullptr);
    }
    // One saved file for each language; the count is asserted because the first entry is read
    // next.
    ASSERT_EQ(photos.saved().size(), 3u);
    const auto bytes = eng::readFile(photos.saved()[0]);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(eng::probePicture(*bytes)->format, eng::PictureFormat::Jpeg);

    // An album that cannot save shows nothing.
    photos.settings().albumFolder.clear();
    saver("en", "ios").savePhotoAlbum(picture());
    photos.poll();
    EXPECT_EQ(alerts.current(), nullptr);
}

} // namespace

namespace {

// Repeats the save with the complete service set, where attach() takes the place of the fixture's
// field-by-field wiring. The temporary folder is declared first, so it outlives the services that
// write into it.
TEST(ShareOnEngineServices, ScreenshotSavedThroughTheEngineServiceSet) {
    test::TempDir dir;
    eng::ServicesConfig cfg;
    cfg.dataDir = dir.path() / "data";
    cfg.withSound = false;
    cfg.externalFolders = {{vn::ScreenshotSaver::SAVE_FOLDER, dir.path() / "sd"}};
    eng::Services services(cfg);
    vn::GameContext ctx;
    vn::AppLinks::getInstance().attach(services);
    const std::string path = vn::ScreenshotSaver::getInstance().saveFile(eng::Bitmap(8, 8, 0x000000FF));
    // The clock is not pinned here, so the name cannot be foretold; the test checks only that
    // there is one and that its file exists.
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(std::filesystem::exists(*services.external().resolve(path)));
    // The device object is looked up after the save and not created by the test, so finding it
    // with one scan shows that the save itself reached the bridge.
    auto device = services.extensions().standIn<eng::DeviceServicesStandIn>(eng::DeviceServicesStandIn::kId);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->scanned(), std::vector<std::string>{path});
}

} // namespace
