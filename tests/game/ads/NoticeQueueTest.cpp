// The room's first entry of a run queues the image notices meant for the player's language and
// game version, in the board's order, and shows the first.
#include <gtest/gtest.h>

#include "Game.h"
#include "Main.h"
#include "events/NavigationEvent.h"
#include "gameManager/BoardMgr.h"
#include "tests/support/GameHarness.h"
#include "ui/PopImgNotice.h"

namespace {

eng::Json notice(const char* k, const char* e, const char* action, double from, double to,
                 const char* type = "notice_img") {
    return {{"type", type}, {"desc_k", k}, {"desc_e", e}, {"data", action}, {"ver_min", from}, {"ver_max", to}};
}

TEST(NoticeQueue, ByLanguageAndVersionWindow) {
    struct Case {
        const char* lang;
        std::vector<std::pair<std::string, std::string>> shown;  // the first, then the queue
    };
    const Case cases[] = {
        {"ko", {{"a_k.png", "tnk"}, {"c_k.png", "shop"}, {"f_k.png", ""}}},
        {"ja", {{"a_e.png", "tnk"}, {"b_e.png", ""}, {"f_e.png", ""}}},
        {"en", {{"a_e.png", "tnk"}, {"b_e.png", ""}, {"f_e.png", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        test::GameHarness phone;
        phone.settings().lang = c.lang;
        phone.settings().gameVersion = 1.5;
        vn::Game& game = phone.makeGame();
        vn::BoardMgr::getInstance().setNoticeData(eng::Json::array({
            notice("a_k.png", "a_e.png", "tnk", 0, 1.5),
            notice("", "b_e.png", "", 1.0, 9),             // no Korean picture
            notice("c_k.png", "", "shop", 1.0, 9),         // no picture for the others
            notice("d_k.png", "d_e.png", "", 1.6, 9),      // for later versions
            notice("e_k.png", "e_e.png", "", 0, 1.4),      // for earlier versions
            notice("f_k.png", "f_e.png", "", 1.5, 1.5),    // the window holds its ends
            notice("t_k", "t_e", "", 0, 9, "notice_new"),  // a text notice
        }));
        vn::NavigationEvent nav(vn::NavigationEvent::CHANGE_SCREEN, {"introToGame", true}, true);
        game.intro()->dispatchEvent(nav);
        phone.advance(1.8);
        const vn::PopImgNotice& pop = *game.popImgNotice();
        std::vector<std::pair<std::string, std::string>> shown{{pop.currentFile(), pop.currentAction()}};
        ASSERT_TRUE(pop.queue());
        shown.insert(shown.end(), pop.queue()->begin(), pop.queue()->end());
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(pop.visible());
        EXPECT_FALSE(vn::BoardMgr::getInstance().getNoticeData("notice_img")) << "taken out of the board";
    }
}

} // namespace
