// Image notices: the queue shown in order and ended by the last close, the picture's actions, the
// close button at the picture's corner, the private cache on Android and none on iOS.
#include <gtest/gtest.h>

#include <algorithm>

#include "AppLinks.h"
#include "engine/device/UrlOpener.h"
#include "engine/picture/PictureCodec.h"
#include "manager/OfferwallMgr.h"
#include "tests/game/ads/PortalPictures.h"
#include "tests/support/GameHarness.h"
#include "ui/PopImgNotice.h"
#include "ui/PopShop.h"
#include "util/PictureCache.h"

namespace {

// A phone with the portal's notices on loopback: "/upload/notice/<name>" a 300 x 400 picture,
// names starting with "missing" 404.
struct NoticePhone : test::GameHarness {
    // Order matters: the platform, the opener and the server's addresses are set before makeGame
    // builds the game, and srv.url is read only once srv.start has run.
    explicit NoticePhone(const std::string& platform = "android") {
        settings().platform = platform;
        adstest::servePictures(srv, "/upload/notice/", 300, 400, downloads);
        srv.start();
        vn::AppLinks::getInstance().urls = &opener;
        linkHttp();
        connectTo(srv.url(""), srv.url(""));
        makeGame();
    }
    vn::PopImgNotice& pop() { return *game()->popImgNotice(); }
    void queue(std::initializer_list<std::pair<const char*, const char*>> notices) {
        // "notice_img_data" only adds a picture and its action to the queue. Nothing appears until
        // a later "notice_img" starts the show.
        for (auto [file, action] : notices) game()->showCustomPopup("notice_img_data", std::string(file), std::string(action));
    }
    // All three conditions are needed: currentFile already names the next notice while the
    // previous picture is still on screen, so picture() alone could be true for the old one.
    bool pictureShown(const std::string& file) {
        return advanceUntil([&] { return pop().currentFile() == file && pop().picture() && !pop().loading(); }, 3);
    }

    test::LoopbackServer srv;
    eng::UrlOpener opener;
    // The route handler counts through a reference to this member, so the number covers all
    // pictures served to one phone, across its runs. A 404 is not counted.
    std::atomic<int> downloads{0};
};

TEST(PopImgNotice, ShownInQueueOrderAndEndedByTheLastClose) {
    NoticePhone phone;
    // Asking with an empty queue must not use up the notice: the same popup still opens below once
    // pictures are queued.
    phone.game()->showCustomPopup("notice_img");
    EXPECT_FALSE(phone.pop().visible()) << "no queue, nothing to show";
    phone.queue({{"one.png", ""}, {"two.png", "tapjoy"}, {"three.png", ""}});
    EXPECT_FALSE(phone.pop().visible());
    phone.game()->showCustomPopup("notice_img");
    for (const char* file : {"one.png", "two.png", "three.png"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(phone.pictureShown(file));
        EXPECT_TRUE(phone.pop().visible());
        // The close button sits at the picture's top-right corner.
        const eng::Button* x = phone.pop().closeButton();
        // Positions are measured from the picture's centre. A 300 x 400 picture reaches 150 to the
        // right and 200 up, so the button's right edge lies on 150 and its top on -200.
        EXPECT_DOUBLE_EQ(x->x(), 150 - x->width());
        EXPECT_DOUBLE_EQ(x->y(), -200);
        // Closing one notice brings up the next one; the third tap finds nothing left and ends the
        // popup.
        phone.tapOn(*x);
    }
    EXPECT_FALSE(phone.pop().visible());
    EXPECT_TRUE(phone.pop().ended());
    EXPECT_FALSE(phone.pop().picture());
    EXPECT_FALSE(phone.pop().closeButton());
    phone.queue({{"four.png", ""}});
    phone.game()->showCustomPopup("notice_img");
    EXPECT_FALSE(phone.pop().visible()) << "not used again in the run";
}

TEST(PopImgNotice, ATouchOnThePictureRunsItsActionAndMovesOn) {
    struct Case {
        const char* action;
        const char* offerwall;  // the offerwall asked for, if any
        bool shop;
        const char* link;
    };
    // "tapjoy" asks for no offerwall, and the javascript address is not handed to the opener; both
    // still move on to the next notice like the other actions.
    const Case cases[] = {
        {"tnk", "showTNK", false, nullptr},     {"adpop", "showAdpop", false, nullptr},
        {"tapjoy", nullptr, false, nullptr},    {"", nullptr, false, nullptr},
        {"shop", nullptr, true, nullptr},       {"https://h/event?id=3", nullptr, false, "https://h/event?id=3"},
        {"javascript:alert(1)", nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        NoticePhone phone;
        // The second notice lets the test tell moving on from the popup simply ending.
        phone.queue({{"a.png", c.action}, {"b.png", ""}});
        phone.game()->showCustomPopup("notice_img");
        ASSERT_TRUE(phone.pictureShown("a.png"));
        phone.tapAt(240, 400);
        EXPECT_EQ(phone.pop().currentFile(), "b.png") << "moved on";
        const auto& calls = vn::OfferwallMgr::getInstance().calls();
        // In a case without an offerwall, "none" takes the place of the null pointer, which must
        // not reach the string comparison.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), c.offerwall ? c.offerwall : "none"), c.offerwall ? 1 : 0);
        EXPECT_EQ(phone.game()->popShop()->visible(), c.shop);
        EXPECT_EQ(phone.opener.opened().size(), c.link ? 1u : 0u);
        if (c.link) {
            EXPECT_EQ(phone.opener.opened()[0], c.link);
        }
        // Until b's picture arrives a's stays, without its action.
        ASSERT_TRUE(phone.pop().picture());
        // b.png is already the current notice here. If the old picture still took touches, this
        // second tap would move the queue past b.png before it was ever seen.
        phone.tapAt(240, 400);
        EXPECT_EQ(phone.pop().currentFile(), "b.png");
    }
}

TEST(PopImgNotice, AFailedPictureLeavesTheDimAndTheCloseButton) {
    NoticePhone phone;
    // The name makes the server answer 404. The action is one that a touch on a loaded picture
    // would run, followed by a move to the next notice.
    phone.queue({{"missing.png", "tnk"}});
    phone.game()->showCustomPopup("notice_img");
    phone.advance(0.5);
    EXPECT_TRUE(phone.pop().visible());
    EXPECT_FALSE(phone.pop().picture());
    ASSERT_TRUE(phone.pop().closeButton());
    // Where the close button waits for a picture is inside the stage, so the player can always close.
    EXPECT_LE(phone.pop().closeButton()->x() + phone.pop().closeButton()->width(), 240);
    phone.tapAt(240, 400);  // the dim takes the touch, nothing runs
    EXPECT_TRUE(phone.pop().visible());
    phone.tapOn(*phone.pop().closeButton());
    EXPECT_FALSE(phone.pop().visible());
}

TEST(PopImgNotice, AndroidCachesPrivatelyAndIosNever) {
    // Used only to work out the stored file's name; whether the file exists is asked of the
    // phone's own storage.
    const vn::PictureCache cache = vn::PictureCache::inPrivate(vn::PopImgNotice::CACHE_PREFIX);
    for (const char* platform : {"android", "ios"}) {
        SCOPED_TRACE(platform);
        NoticePhone phone(platform);
        const bool android = std::string(platform) == "android";
        for (int run = 0; run < 2; ++run) {
            // The popup shows its queue once per run, so seeing the picture again takes a new run
            // and a new game. The phone's storage and download count outlast both.
            phone.endRun();
            phone.startRun();
            phone.makeGame();
            phone.queue({{"evt.png", ""}});
            phone.game()->showCustomPopup("notice_img");
            ASSERT_TRUE(phone.pictureShown("evt.png"));
            EXPECT_EQ(phone.pop().pictureFromCache(), android && run == 1);
        }
        // Android downloads in the first run and reads its file in the second, which makes 1. iOS
        // downloads in both, which makes 2, and leaves no file behind.
        EXPECT_EQ(phone.downloads, android ? 1 : 2);
        EXPECT_EQ(phone.storage.exists(cache.fileName("evt.png")), android);
    }
}

} // namespace
