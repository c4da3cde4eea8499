// What the message box's buttons do, key by key: the sounds, the requests of the game-server
// client, the popups and offerwalls reached, the shop tab opened, quitting, the store and links,
// and which message shows afterwards; the chains of further questions; the messages that end the
// game and are not displaced.
#include "CatalogueFixture.h"

#include "custom/InGameConst.h"
#include "events/NavigationEvent.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/AdMgr.h"
#include "manager/OfferwallMgr.h"
#include "screens/InGame.h"
#include "screens/Intro.h"
#include "ui/InterLoading.h"
#include "ui/MsgCatalogue.h"
#include "ui/PopContest.h"
#include "ui/PopSetup.h"
#include "ui/PopShop.h"
#include "ui/PopUpgrade.h"
#include "GameContext.h"

namespace shelltest {
namespace {

// Presses the message box's buttons and compares what follows with a short line of words. mark()
// notes how far the logs and counters of sounds, requests, ads, offerwalls and links have come,
// press() taps the button, and trace() names what was added since, ending with the message left on
// the box. The order matters: open the box, take the mark, press, read the trace. The managers
// behind it are shared instances that keep their state, so the table test sets and clears that
// state around each case. Other tests read the recorded requests and the box directly.
class Actions : public CatalogueFixture {
protected:
    // Two animals owned: the next adoption costs something.
    Actions() {
        // With these two owned the adoption price is 300 gold, which the table relies on: 299
        // leads to the message about too little gold and 300 buys.
        vn::VuviduMgr::getInstance().inputMyVuviduData(animal(100, 5));
        vn::VuviduMgr::getInstance().inputMyVuviduData(animal(101, 5));
    }
    // Everything a press can reach, counted before it so the trace shows only its effects.
    struct Mark {
        // These are log lengths, and trace() uses most of them as the index of the first new
        // entry.
        size_t sounds, requests, videos, walls, opened, refused;
        int tutorials, notices, market;
        bool quit;
    };
    Mark mark() {
        // The values fill Mark by position, so they must follow the order of its fields;
        // neighbours of the same type could be swapped without a compile error.
        return {vn::SoundMgr::getInstance().played().size(),
                requests.size(),
                vn::AdMgr::getInstance().calls().size(),
                vn::OfferwallMgr::getInstance().calls().size(),
                urls.opened().size(),
                urls.refusedCount(),
                game.room()->tutorialStarts(),
                game.room()->noticeChecks(),
                conn().marketLinks(),
                device->quitRequested()};
    }
    // The effects since m, in a fixed order of kinds, then the message shown ("-": none).
    std::string trace(const Mark& m) {
        std::vector<std::string> t;
        // Click and buy are the sounds reported; another sound leaves no word in the trace.
        const auto& played = vn::SoundMgr::getInstance().played();
        for (size_t i = m.sounds; i < played.size(); ++i) {
            if (played[i] == vn::SoundMgr::SOUND_CLICK) t.push_back("click");
            if (played[i] == vn::SoundMgr::SOUND_BUY) t.push_back("buy");
        }
        for (size_t i = m.requests; i < requests.size(); ++i) t.push_back("req:" + requests[i]);
        const auto& ads = vn::AdMgr::getInstance().calls();
        // Keeps what follows the colon of a log entry. An entry without one stays whole, because
        // npos + 1 wraps round to 0.
        for (size_t i = m.videos; i < ads.size(); ++i) t.push_back("video:" + ads[i].substr(ads[i].find(':') + 1));
        const auto& walls = vn::OfferwallMgr::getInstance().calls();
        for (size_t i = m.walls; i < walls.size(); ++i) t.push_back("wall:" + walls[i]);
        // The counters are compared, not subtracted, so two starts within one press would still
        // give a single word.
        if (game.room()->tutorialStarts() > m.tutorials) t.push_back("room:startTutorial");
        if (game.room()->noticeChecks() > m.notices) t.push_back("room:chkNotice");
        // The shop is reported by its present state and has no field in Mark, so a shop already
        // open before the press would be named too.
        if (game.popShop()->visible()) t.push_back("shop:" + game.popShop()->tab());
        // Reported on the change from not requested to requested. A device that was already
        // quitting gives no word, which is why the table renews it for each case.
        if (device->quitRequested() && !m.quit) t.push_back("quit");
        if (conn().marketLinks() > m.market) t.push_back("market");
        for (size_t i = m.opened; i < urls.opened().size(); ++i) t.push_back("url:" + urls.opened()[i]);
        if (urls.refusedCount() > m.refused) t.push_back("refused");
        // The starts are not marked either: the whole list is printed, so a test that presses
        // twice has to clear it in between.
        for (const auto& s : starts) t.push_back(s);
        // Always the last word. A hidden box prints "-" even if it still remembers its type.
        t.push_back("box:" + (box.visible() ? box.type() : std::string("-")));
        std::string s;
        for (const auto& x : t) s += (s.empty() ? "" : " ") + x;
        return s;
    }
    void press(eng::Button* b) {
        // Lets the box's opening run on before the tap. Effects that occur during this time also
        // count, since the mark has been taken by then.
        advance(0.4);
        // A failed assertion leaves this helper alone; the calling test goes on and its trace will
        // then differ as well.
        ASSERT_TRUE(b->visible());
        tapOn(*b);
    }
    vn::PopUpgrade& upgrade() { return *dynamic_cast<vn::PopUpgrade*>(game.getCustomPopup("upgrade")); }
    // Records the argument of the contest start: a multiplier of 2 gives "start:x2", an empty
    // optional gives "start:single".
    vn::StartCallback startRecorder() {
        return [this](std::optional<int> m) { starts.push_back(m ? "start:x" + std::to_string(*m) : "start:single"); };
    }

    std::vector<std::string> starts;
};

TEST_F(Actions, EachKeysButtons) {
    const auto rec = animal(4, 20);
    // One press per row: key and button, the two values handed to the box, the expected trace,
    // then the state to set up beforehand. The trailing fields are filled by position, so a row
    // that needs the platform must also write out the ones before it. Limits are tested from both
    // sides: 10 ruby opens the box and 9 does not, 5 ruby lifts the contest limit and 4 does not,
    // and slot level 8 is offered an extension while level 9 is not.
    const struct Case {
        const char* key;
        char button;   // o OK, c Cancel, v video, r ruby-OK
        std::any a, b;
        const char* expected;
        int64_t gold = 0, ruby = 0;
        int slotLv = 0;
        int selectedGrade = -1;   // the my-items popup open on an animal with an item of that grade selected
        const char* platform = "android";
    } cases[] = {
        {"err_custno_exit", 'o', {}, {}, "quit box:err_custno_exit"},
        {"ver_err", 'o', std::string("1.5"), {},
         "market url:https://store.vuvidu.invalid/apps/details?id=air.com.ulo.VuviduNupa030 box:ver_err"},
        {"network_err_exit", 'o', {}, {}, "quit box:network_err_exit"},
        {"network_err_exit", 'o', {}, {}, "box:network_err_exit", 0, 0, 0, -1, "ios"},
        {"network_err_intro", 'o', {}, {}, "click box:-"},
        {"network_err_continue", 'o', {}, {}, "box:-"},
        {"err_data_code", 'o', {}, {}, "box:-"},
        {"chk_tutorial", 'o', {}, {}, "click room:startTutorial box:-"},
        {"chk_tutorial", 'c', {}, {}, "click req:end_tutorial2 req:upruby req:attend video:isRozev room:chkNotice box:-"},
        {"notice", 'o', std::string("plain"), {}, "box:-"},
        {"notice", 'o', std::string("wall"), std::string("tnk"), "wall:showTNK box:-"},
        {"notice", 'o', std::string("wall"), std::string("adpop"), "wall:showAdpop box:-"},
        {"notice", 'o', std::string("wall"), std::string("tapjoy"), "box:-"},
        {"notice", 'c', std::string("wall"), std::string("tnk"), "click box:-"},
        {"notice", 'o', std::string("sale"), std::string("shop"), "shop:shop_upgrade box:-"},
        {"notice", 'o', std::string("site"), std::string("https://example.invalid/event"),
         "url:https://example.invalid/event box:-"},
        {"notice", 'o', std::string("bad"), std::string("javascript:alert(1)"), "refused box:-"},
        {"buy_vuvidu_now", 'o', int64_t{100}, {}, "buy req:buy_vuvidu box:-", 100000},
        {"buy_vuvidu_now", 'o', int64_t{100}, {}, "click box:not_enough_gold_charge", 299},
        {"buy_vuvidu_now", 'o', int64_t{100}, {}, "buy req:buy_vuvidu box:-", 300},
        {"buy_vuvidu_now", 'c', int64_t{100}, {}, "click box:-", 100000},
        {"buy_vuvidu_max_shop", 'o', {}, {}, "click shop:shop_upgrade box:-"},
        {"buy_vuvidu_max", 'o', {}, {}, "box:-"},
        {"open_box_vuvidu", 'o', rec, {}, "buy req:open_vuvidu_box_ruby box:-", 0, 10},
        {"open_box_vuvidu", 'o', rec, {}, "click box:not_enough_ruby", 0, 9},
        {"open_box_vuvidu", 'c', rec, {}, "click box:-", 0, 10},
        {"open_box_vuvidu_ads", 'r', rec, {}, "buy req:open_vuvidu_box_ruby box:-", 0, 10},
        {"open_box_vuvidu_ads", 'r', rec, {}, "click box:not_enough_ruby", 0, 9},
        {"open_box_vuvidu_ads", 'v', rec, {}, "click video:open_box box:-"},
        {"open_box_vuvidu_ads", 'c', rec, {}, "click box:-"},
        {"sell_vuvidu", 'o', rec, {}, "buy req:sell_vuvidu box:-"},
        {"sell_vuvidu", 'c', rec, {}, "click box:-"},
        {"select_vuvidu", 'o', {}, {}, "box:-"},
        {"not_enough_feed", 'o', {}, {}, "click shop:shop_feed box:-"},
        {"ready_video", 'o', {}, {}, "video:rand_ruby box:ready_video"},
        {"ready_video", 'c', {}, {}, "click box:-"},
        {"not_eqp_vuvidu", 'o', {}, {}, "box:-"},
        {"already_eqp_vuvidu", 'o', {}, {}, "click req:save_vuvidu_item box:-", 0, 0, 0, 1},
        {"already_eqp_sell", 'o', {}, {}, "click box:rare_sell_item", 0, 0, 0, 3},
        {"already_eqp_sell", 'o', {}, {}, "click box:sell_item", 0, 0, 0, 2},
        {"rare_sell_item", 'o', item(9, 4), {}, "click box:sell_item"},
        {"sell_item", 'o', item(9, 1), {}, "click req:sell_item box:-", 0, 0, 0, 1},
        {"sell_item", 'c', item(9, 1), {}, "click box:-", 0, 0, 0, 1},
        {"item_max_level", 'o', {}, {}, "box:-"},
        {"rare_mat_item", 'o', {}, {}, "click buy req:upgrade_item box:-"},
        {"already_eqp_upgrade", 'o', {}, {}, "click buy req:upgrade_item box:-"},
        {"already_eqp_rare_upgrade", 'o', {}, {}, "click buy req:upgrade_item box:-"},
        {"already_eqp_rare_upgrade", 'c', {}, {}, "click box:-"},
        {"not_enough_slot", 'o', {}, {}, "box:extend_slot", 0, 0, 8},
        {"not_enough_slot", 'o', {}, {}, "click box:-", 0, 0, 9},
        {"extend_slot", 'o', {}, {}, "buy req:extend_slot box:-"},
        {"not_extend_slot", 'o', {}, {}, "box:-"},
        {"extend_slot_succ", 'o', {}, {}, "box:-"},
        {"not_enough_gold_charge", 'o', {}, {}, "click shop:shop_gold box:-"},
        {"not_enough_ruby_charge", 'o', {}, {}, "click shop:shop_ruby box:-"},
        {"not_enough_ruby_charge", 'c', {}, {}, "click box:-"},
        {"not_enough_ruby", 'o', {}, {}, "box:-"},
        {"buy_shop_item", 'o', vn::PopShop::SHOP_FEED, 3, "click buy req:charge_feed_gold box:-", 0,
         vn::InGameConst::SHOP_FEED_PRICE[3]},
        {"buy_shop_item", 'o', vn::PopShop::SHOP_GOLD, 0, "click box:not_enough_ruby_charge", 0,
         vn::InGameConst::SHOP_GOLD_PRICE[0] - 1},
        {"succ_inapp", 'o', {}, {}, "box:-"},
        {"contest_select_vuvidu", 'o', {}, {}, "box:-"},
        {"contest_limit_time", 'o', {}, {}, "box:-"},
        {"contest_remove_limit", 'o', rec, 5, "click req:remove_limit box:-", 0, 5},
        {"contest_remove_limit", 'o', rec, 5, "click box:not_enough_ruby_charge", 0, 4},
        {"contest_remove_limit_ads", 'r', rec, 10, "click req:remove_limit box:-", 0, 10},
        {"contest_remove_limit_ads", 'v', rec, 10, "click video:contest box:-"},
        {"contest_remove_limit_ads", 'c', rec, 10, "click box:-"},
        {"ad_reward", 'o', 3, {}, "box:-"},
        {"ad_reward_powerup", 'o', 2, {}, "box:-"},
        {"ad_reward_fail", 'o', {}, {}, "box:-"},
        {"confirm_logout", 'o', {}, {}, "click req:save_temp_status box:-"},
        {"confirm_logout", 'c', {}, {}, "click box:-"},
        {"confirm_reset1", 'o', {}, {}, "click box:confirm_reset2"},
        {"confirm_reset2", 'o', {}, {}, "click req:reset_user box:-"},
        {"confirm_data_transper1", 'o', {}, {}, "click req:get_data_code box:-"},
    };
    // Plain auto copies the list, so it survives the reset at the end of each case and can be put
    // back from here.
    const auto owned = vn::VuviduMgr::getInstance().getMyVuviduData();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.button + " " + c.expected);
        vn::GameContext::current().settings().platform = c.platform;
        // Gold, ruby and slot level are written for every row, including the zero defaults, so no
        // amount is carried over from the row before.
        vn::DataMgr::getInstance().setUserGold(c.gold);
        vn::DataMgr::getInstance().setUserRuby(c.ruby);
        vn::DataMgr::getInstance().setSlotLv(c.slotLv);
        my().setSelectedItem(nullptr);
        // Grade 0 is a real selection; the default of -1 leaves the popup unopened and nothing
        // selected.
        if (c.selectedGrade >= 0) {
            my().init();
            my().setSelectedItem(item(11, c.selectedGrade));
        }
        // The enhancement questions act on the popup's item and its one material.
        if (std::string_view(c.key).find("upgrade") != std::string_view::npos || std::string_view(c.key) == "rare_mat_item") {
            // Reached for keys containing "upgrade", such as already_eqp_rare_upgrade, and for
            // rare_mat_item, which lacks the word and is therefore named separately.
            upgrade().init(item(12, 1));
            upgrade().setMaterials({item(13, 0)});
        }
        // Free the mixer's channels so that every sound of the press is heard.
        vn::SoundMgr::getInstance().stopAll();
        box.init(c.key, c.a, c.b);
        // Taken after init(), so whatever the opening of the box itself sets off stays out of the
        // trace.
        const Mark m = mark();
        // Letters other than c, v and r fall through to the OK button.
        eng::Button* b = c.button == 'c' ? box.cancelButton()
                         : c.button == 'v' ? box.videoButton()
                         : c.button == 'r' ? box.rubyOkButton()
                                           : box.okButton();
        press(b);
        EXPECT_EQ(trace(m), c.expected);
        // Leave nothing behind for the next case (a started tutorial adds its animal).
        vn::VuviduMgr::getInstance().resetMyVuviduData();
        for (const auto& v : owned) vn::VuviduMgr::getInstance().inputMyVuviduData(v);
        game.room()->tutoFlag = false;
        // Without this, a message such as err_custno_exit would stay on the box and refuse the
        // next row's message.
        box.destroy();
        game.resetCustomPop();
        // A quit request stays set on its device, so the next row needs a new one. The assignment
        // destroys the old device, and the link must be moved to the new one before anything uses
        // it.
        device = std::make_unique<eng::Device>(storage, eng::DeviceSettings{});
        links().device = device.get();
        starts.clear();
    }
}

TEST_F(Actions, DoubleRewardOfferStartsTheContestWithOrWithoutTheVideo) {
    box.init("ready_video_double", startRecorder());
    Mark m = mark();
    // Declining runs the callback at once and without a multiplier, so the contest starts with the
    // single reward.
    press(box.cancelButton());
    EXPECT_EQ(trace(m), "click start:single box:-");
    starts.clear();

    box.init("ready_video_double", startRecorder());
    m = mark();
    press(box.okButton());
    EXPECT_EQ(trace(m), "video:double box:-") << "silent; the callback waits for the reward";
    // The callback travels as the data of the video request. msgValue gives a null pointer when
    // the stored type differs, so the pointer is tested before the callback in it.
    const auto* cb = vn::msgValue<vn::StartCallback>(vn::AdMgr::getInstance().lastVideoData());
    ASSERT_TRUE(cb && *cb);
    (*cb)(2);
    // Calling the recovered callback with 2 reaches this test's own recorder, which proves that it
    // is the one given to the box.
    EXPECT_EQ(starts, std::vector<std::string>{"start:x2"});
}

TEST_F(Actions, VideosCarryWhatTheirRewardNeeds) {
    const auto rec = animal(42, 0);
    box.init("contest_remove_limit_ads", rec, 5);
    press(box.videoButton());
    const auto idx = vn::msgNumber(vn::AdMgr::getInstance().lastVideoData());
    ASSERT_TRUE(idx.has_value());
    // The video carries the number 42 taken from the record, not the record itself.
    EXPECT_EQ(*idx, 42) << "the animal's index";

    box.init("open_box_vuvidu_ads", rec, std::string("actor"));
    press(box.videoButton());
    const auto* pair = vn::msgValue<vn::BoxVideoData>(vn::AdMgr::getInstance().lastVideoData());
    ASSERT_NE(pair, nullptr);
    // Compared by address: the reward must act on the very record the question was about, not on a
    // copy.
    EXPECT_EQ(vn::msgVuvidu(pair->record), rec.get());
    EXPECT_EQ(*vn::msgValue<std::string>(pair->actor), "actor");
}

TEST_F(Actions, DeclinedTutorialEndsItAndQueuesTheNoticesBehind) {
    // The step and the flag are set to values that declining has to clear; otherwise the checks
    // for 0 and false would prove little.
    vn::DataMgr::getInstance().setTutoAct(2);
    game.room()->tutoFlag = true;
    eng::Json rows = eng::Json::array();
    for (const char* text : {"first", "second"}) {
        // Both description fields carry the same text, so the check below holds whichever of them
        // is shown.
        rows.push_back({{"type", "notice_new"}, {"desc_k", text}, {"desc_e", text}, {"data", ""},
                        {"ver_min", 0}, {"ver_max", 99}});
    }
    vn::BoardMgr::getInstance().setNoticeData(rows);
    box.init("chk_tutorial");
    press(box.cancelButton());
    EXPECT_EQ(vn::DataMgr::getInstance().getTutoAct(), 0);
    EXPECT_FALSE(game.room()->tutoFlag);
    // The entry notices follow: the offerwall rubies and the check-in are asked for.
    EXPECT_EQ(requests, (std::vector<std::string>{"end_tutorial2", "upruby", "attend"}));
    EXPECT_TRUE(storage.exists(vn::SaveMgr::SHOPGUIDE_FILE)) << "the shop-guide marker is written";
    // The notices come in the order of their rows, and OK on the first brings up the second; after
    // the last one the box stays closed.
    for (const char* text : {"first", "second"}) {
        ASSERT_TRUE(box.visible());
        EXPECT_EQ(box.type(), "notice");
        EXPECT_EQ(box.text()->text(), text);
        press(box.okButton());
    }
    EXPECT_FALSE(box.visible());
}

TEST_F(Actions, ChainsOfQuestions) {
    // Reset asks twice before the settings reset.
    box.init("confirm_reset1");
    press(box.okButton());
    EXPECT_EQ(box.type(), "confirm_reset2");
    press(box.okButton());
    // Comparing the whole list also shows that the first OK sent nothing.
    EXPECT_EQ(requests, std::vector<std::string>{"reset_user"});
    requests.clear();

    // An S item worn by an animal: worn, then rare, then the price of its grade, then the sale.
    my().setSelectedItem(item(3, 3));
    // The selected item has grade 3, so the rare question comes in between. In the table an item
    // of grade 2 goes straight from already_eqp_sell to sell_item.
    box.init("already_eqp_sell");
    press(box.okButton());
    EXPECT_EQ(box.type(), "rare_sell_item");
    press(box.okButton());
    EXPECT_EQ(box.type(), "sell_item");
    // The price is looked up by grade, so the text must hold entry 3 of the table followed by its
    // unit.
    EXPECT_NE(box.text()->text().find(std::to_string(vn::InGameConst::ITEM_SELL_PRICE[3]) + " gold"), std::string::npos);
    press(box.okButton());
    EXPECT_EQ(requests, std::vector<std::string>{"sell_item"}) << "the sale is asked of the server";
    EXPECT_FALSE(box.visible());
    // Cleared so that the next chain's list can be compared as a whole.
    requests.clear();

    // Too few slots, then the extension at the price of the current level.
    vn::DataMgr::getInstance().setSlotLv(3);
    box.init("not_enough_slot");
    press(box.okButton());
    EXPECT_EQ(box.type(), "extend_slot");
    // The price is indexed by the current slot level, 3 here, not by the level being bought.
    EXPECT_NE(box.text()->text().find(std::to_string(vn::InGameConst::UPGRADE_SLOT_PRICE[3]) + "ruby"), std::string::npos);
    press(box.okButton());
    EXPECT_EQ(requests, std::vector<std::string>{"extend_slot"});

    // The adoption price is asked again when OK is pressed.
    vn::DataMgr::getInstance().setUserGold(vn::VuviduMgr::getInstance().getBuyVuviduPrice() - 1);
    // The gold is one short of the price, yet the question opens all the same; the shortage comes
    // to light when OK is pressed.
    box.init("buy_vuvidu_now", int64_t{0});
    press(box.okButton());
    EXPECT_EQ(box.type(), "not_enough_gold_charge");
    press(box.okButton());
    EXPECT_EQ(game.popShop()->tab(), vn::PopShop::SHOP_GOLD);
    // The one entry is the extend_slot request of the chain before, which was not cleared.
    EXPECT_EQ(requests.size(), 1u) << "no adoption request";
}

TEST_F(Actions, NetworkErrorInTheRoomGoesBackToTheTitle) {
    vn::NavigationEvent nav(vn::NavigationEvent::CHANGE_SCREEN, {"introToGame", true}, true);
    game.intro()->dispatchEvent(nav);
    // Long enough for the change of screen to finish; the assertion that follows stops the test if
    // the room was not reached.
    advance(1.8);
    ASSERT_EQ(game.nowScreen(), "Game");
    box.init("network_err_intro");
    press(box.okButton());
    EXPECT_FALSE(box.visible());
    EXPECT_TRUE(game.cover()->visible()) << "the change to the title began";
    advance(1.8);
    EXPECT_EQ(game.nowScreen(), "Intro");
}

TEST_F(Actions, ResaveSendsTheStoredRequestAgain) {
    conn().endTutorial2();
    // The failed call must leave its request stored, because that is what the message's OK sends
    // again.
    ASSERT_TRUE(conn().retryRequest().has_value());
    // Both counts are taken after the first failure, so the differences below belong to the resend
    // alone.
    const size_t failures = view.messages.size();
    const int loadings = view.loadings;
    box.init("conn_resave");
    press(box.okButton());
    EXPECT_FALSE(box.visible());
    EXPECT_EQ(view.loadings, loadings + 1) << "the stored request went out";
    ASSERT_EQ(view.messages.size(), failures + 1);
    EXPECT_EQ(view.messages.back(), "conn_resave") << "and failed again";
}

TEST_F(Actions, MessagesThatEndTheGameAreNotDisplaced) {
    for (const char* sticky : {"err_custno_exit", "network_err_exit", "ver_err"}) {
        SCOPED_TRACE(sticky);
        // On iOS the OK of network_err_exit requests no quit, as its row in the table shows, and
        // the message simply stays.
        vn::GameContext::current().settings().platform = vn::Main::IOS;
        box.init(sticky);
        box.init("network_err_continue");
        box.init("not_enough_ruby_charge");
        EXPECT_EQ(box.type(), sticky);
        // The layout must be that of the first message too: a refused init() may not change part
        // of the box.
        EXPECT_EQ(box.layout(), 1);
        // Its own button still works and it stays.
        press(box.okButton());
        EXPECT_TRUE(box.visible());
        EXPECT_EQ(box.type(), sticky);
        // An ordinary init() cannot replace these messages, so the box has to be destroyed before
        // the next key is tried.
        box.destroy();
    }
    // Other messages still give way.
    box.init("network_err_continue");
    // The rule works one way: a message that ends the game does take the place of an ordinary one.
    box.init("err_custno_exit");
    EXPECT_EQ(box.type(), "err_custno_exit");
    box.destroy();
    box.init("confirm_logout");
    box.init("not_enough_ruby");
    EXPECT_EQ(box.type(), "not_enough_ruby");
}

} // namespace
} // namespace shelltest
