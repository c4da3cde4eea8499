// The new-games popup: which entries become rows and where the NEW mark goes, pictures by language
// and from the external cache, taps and drags on a banner, and the skip-today box.
#include <gtest/gtest.h>

#include "AppLinks.h"
#include "engine/device/UrlOpener.h"
#include "engine/input/TouchEvent.h"
#include "engine/picture/PictureCodec.h"
#include "engine/storage/ExternalFolders.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/SaveMgr.h"
#include "tests/game/ads/PortalPictures.h"
#include "tests/support/GameHarness.h"
#include "ui/NewGameObj.h"
#include "ui/PopNewGame.h"
#include "util/PictureCache.h"

namespace {

// The picture names follow from the app id: "a" gives a_k.png and a_e.png. The Japanese name is
// the same for all entries unless it is passed in.
eng::Json game(const std::string& appId, const std::string& imgYN, double score = 0, const std::string& fcode = "",
               const std::string& imgJ = "j.png") {
    return {{"app_id", appId}, {"imgYN", imgYN},   {"img_k", appId + "_k.png"}, {"img_e", appId + "_e.png"},
            {"img_j", imgJ},   {"new_score", score}, {"fcode", fcode}};
}

TEST(NewGameRows, ListedEntriesKeepTheirWalkPosition) {
    // The first entry is the game itself, which gets no row although its imgYN is "Y". With "b"
    // set to "N", the list has two kinds of gap to count over.
    const eng::Json list = {game("air.com.ulo.VuviduNupa030", "Y", 9, "R0030"), game("a", "Y", 1, "R0001"),
                            game("b", "N", 5, "R0002"), game("c", "Y", 5, "R0003"), game("d", "Y", 5, "R0004")};
    struct Case {
        const char* platform;
        std::vector<std::pair<int, std::string>> rows;
    };
    // Skipped entries still use up a position. On Android the walk is the list's own order: the
    // game itself is 0, a is 1, b is 2 and dropped, so c stays 3 and d stays 4. On iOS, c and d
    // tie with b at score 5 and the species code decides, so d comes first at 1 and the dropped b
    // leaves a gap at 3.
    const Case cases[] = {
        {"android", {{1, "a"}, {3, "c"}, {4, "d"}}},
        // iOS walks by score, then species code, both highest first: own(9), d, c, b, a.
        {"ios", {{1, "d"}, {2, "c"}, {4, "a"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        const auto got = vn::PopNewGame::listed(list, c.platform);
        ASSERT_EQ(got.size(), c.rows.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.rows[i].first);
            EXPECT_EQ(eng::getText(got[i].second, "app_id"), c.rows[i].second);
        }
    }
    // A value that is not an array must give no rows instead of failing, and so must a list that
    // holds nothing but the game itself.
    EXPECT_TRUE(vn::PopNewGame::listed(eng::Json(""), "android").empty());
    EXPECT_TRUE(vn::PopNewGame::listed({game("air.com.ulo.VuviduNupa030", "Y")}, "android").empty());
}

TEST(NewGameRows, PictureByLanguage) {
    struct Case {
        const char* lang;
        const char* imgJ;
        const char* picture;
    };
    // The Japanese picture serves "ja" alone: "en" gets e.png even though j.png is given.
    for (const Case& c : {Case{"ko", "j.png", "k.png"}, Case{"ja", "j.png", "j.png"}, Case{"ja", "", "e.png"},
                          Case{"en", "j.png", "e.png"}})
        EXPECT_EQ(vn::NewGameObj::pictureFor(c.lang, "k.png", "e.png", c.imgJ), c.picture) << c.lang << c.imgJ;
}

// A phone in the room's run with the portal's banners on loopback ("/minigame/vedevo/<name>"
// 364 x 182; names starting with "missing" 404).
struct NewGamePhone : test::GameHarness {
    // The external cache root is mapped into the harness's directory, so cached pictures land
    // there as real files. The mapping and the server addresses are in place before makeGame.
    NewGamePhone() {
        adstest::servePictures(srv, "/minigame/vedevo/", 364, 182, downloads);
        srv.start();
        folders.map(vn::PictureCache::EXTERNAL_ROOT, dir.path() / "external");
        vn::AppLinks::getInstance().externalFolders = &folders;
        vn::AppLinks::getInstance().urls = &opener;
        linkHttp();
        connectTo(srv.url(""), srv.url(""));
        makeGame();
    }
    vn::PopNewGame& pop() { return *game()->popNewGame(); }
    // Opens the popup on the given list and waits until the pictures are in. Rows whose picture
    // starts with "missing" are left out of the wait, since they would hold it until the limit of
    // 3. Without rows the wait ends at once, and the result tells whether the popup opened.
    bool open(const eng::Json& list) {
        vn::BoardMgr::getInstance().setNewList(list);
        pop().init();
        advanceUntil([&] {
            for (const vn::NewGameObj* r : pop().rows())
                if (!r->image() && r->picture().rfind("missing", 0) != 0) return false;
            return true;
        }, 3);
        return pop().visible();
    }
    // Takes the index among the rows, not the walk position. Rows are 182 apart, so row 1 is
    // touched 242 below LIST_Y.
    eng::Point rowPoint(size_t i) const {
        return {vn::PopNewGame::LIST_X + 150, vn::PopNewGame::LIST_Y + 60 + 182.0 * static_cast<double>(i)};
    }
    // The finger passes through half the distance first: a drag of 6 reports 3 while moving and 6
    // on release.
    void drag(eng::Point p, double dy) {
        stage.handleTouch(0, eng::TouchPhase::Began, p.x, p.y);
        stage.handleTouch(0, eng::TouchPhase::Moved, p.x, p.y + dy / 2);
        stage.handleTouch(0, eng::TouchPhase::Ended, p.x, p.y + dy);
    }

    test::LoopbackServer srv;
    eng::ExternalFolders folders;
    // The app id is appended to this address to form the store link.
    eng::UrlOpener opener{eng::UrlOpenerSettings{"https://store.example/app/"}};
    std::atomic<int> downloads{0};
};

TEST(PopNewGame, RowsPicturesAndTheNewMark) {
    NewGamePhone phone;
    // The failing entry is in the middle, so the third row's y shows whether the failed one kept
    // its place.
    ASSERT_TRUE(phone.open({game("a", "Y"), game("missing", "Y"), game("c", "Y")}));
    const auto& rows = phone.pop().rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0]->hasNewMark());
    EXPECT_FALSE(rows[2]->hasNewMark());
    EXPECT_FALSE(rows[1]->image()) << "a picture that fails leaves its row empty but in place";
    EXPECT_DOUBLE_EQ(rows[2]->y(), 2 * vn::NewGameObj::ROW_H);
    EXPECT_EQ(rows[0]->picture(), "a_e.png");
    phone.pop().hide();
    EXPECT_FALSE(phone.pop().isDrawn());
    // The first entry not listed: no row carries the mark.
    ASSERT_TRUE(phone.open({game("b", "N"), game("a", "Y")}));
    // Entry "a" is now the first row but keeps walk position 1. The mark goes with position 0, not
    // with the first row, and position 0 was dropped.
    ASSERT_EQ(phone.pop().rows().size(), 1u);
    EXPECT_EQ(phone.pop().rows()[0]->position(), 1);
    EXPECT_FALSE(phone.pop().rows()[0]->hasNewMark());
    // A second opening takes the pictures from the external cache, written as JPEG.
    EXPECT_EQ(phone.downloads, 2);
    // The 2 downloads are a_e.png and c_e.png from the first opening; the 404 was not counted, and
    // this opening added none.
    EXPECT_TRUE(phone.pop().rows()[0]->pictureFromCache());
    // Folder, prefix and encoding must match those of the rows, or pathOf would point to a
    // different file.
    const vn::PictureCache cache = vn::PictureCache::inExternal(vn::NewGameObj::CACHE_FOLDER, vn::NewGameObj::CACHE_PREFIX,
                                                                vn::PictureCache::Encoding::Jpeg90);
    const auto bytes = eng::readFile(*cache.pathOf("a_e.png"));
    ASSERT_TRUE(bytes);
    // The cached file keeps its .png name while holding JPEG data, so the format has to be read
    // from the bytes.
    EXPECT_EQ(eng::probePicture(*bytes)->format, eng::PictureFormat::Jpeg);
    EXPECT_EQ(cache.pathOf("a_e.png")->filename(), "com.ulo.newgame.a_e.png");
}

TEST(PopNewGame, NothingToListNeverOpens) {
    NewGamePhone phone;
    // In the first list every entry is dropped, one as the game itself and one by its "N"; the
    // second has no entries at all.
    for (const eng::Json& list : {eng::Json::array({game("air.com.ulo.VuviduNupa030", "Y"), game("b", "N")}),
                                  eng::Json::array()}) {
        EXPECT_FALSE(phone.open(list));
        EXPECT_TRUE(phone.game()->customPops().empty());
    }
}

TEST(PopNewGame, ATapOpensTheStoreAndADragDoesNot) {
    NewGamePhone phone;
    ASSERT_TRUE(phone.open({game("com.example.a", "Y"), game("com.example.b", "Y")}));
    // A finger that travels 6 is dragging the list, while one that travels 4 below still counts as
    // a tap.
    phone.drag(phone.rowPoint(0), 6);
    phone.advance(0.1);
    EXPECT_TRUE(phone.opener.opened().empty());
    phone.drag(phone.rowPoint(1), 4);
    phone.advance(0.1);
    ASSERT_EQ(phone.opener.opened().size(), 1u);
    EXPECT_EQ(phone.opener.opened()[0], "https://store.example/app/com.example.b");
}

TEST(PopNewGame, SkipTodayBoxDecidesTheMarkOnlyThroughTheCloseButton) {
    NewGamePhone phone;
    const eng::Json list = eng::Json::array({game("a", "Y")});
    vn::SaveMgr& save = vn::SaveMgr::getInstance();
    ASSERT_TRUE(phone.open(list));
    // Ticking changes only the box; the file is written when the close button is tapped.
    phone.tapOn(*phone.pop().checkBox());
    EXPECT_TRUE(phone.pop().checked());
    phone.tapOn(*phone.pop().closeButton());
    EXPECT_FALSE(phone.pop().visible());
    EXPECT_TRUE(phone.storage.exists(vn::SaveMgr::NEWGAME_FILE));
    EXPECT_FALSE(save.loadNewGameLocal());
    // Opened from settings the box is still ticked; unticked and closed, the mark goes.
    ASSERT_TRUE(phone.open(list));
    EXPECT_TRUE(phone.pop().checked());
    phone.tapOn(*phone.pop().checkBox());
    phone.pop().hide();  // closing by other means stores nothing
    EXPECT_TRUE(phone.storage.exists(vn::SaveMgr::NEWGAME_FILE));
    ASSERT_TRUE(phone.open(list));
    // The box stays unticked although the file still exists, so its state comes from the popup and
    // is not read back from storage. The close button can therefore remove the mark without
    // another tap on the box.
    EXPECT_FALSE(phone.pop().checked());
    phone.tapOn(*phone.pop().closeButton());
    EXPECT_FALSE(phone.storage.exists(vn::SaveMgr::NEWGAME_FILE));
    EXPECT_TRUE(save.loadNewGameLocal());
}

} // namespace
