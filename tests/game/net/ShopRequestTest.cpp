// The shop over the real client and embedded server: each upgrade bought at its price on the
// device and reported, a pack bought for rubies from the server, the refusals for too little,
// and what the tabs keep between openings.
#include <string>
#include <vector>

#include "Assets.h"
#include "RoomFixture.h"
#include "custom/InGameConst.h"
#include "gameManager/RoomMgr.h"
#include "manager/OfferwallMgr.h"
#include "manager/SoundMgr.h"
#include "ui/PopMsg.h"
#include "ui/PopShop.h"
#include "ui/PopShopObj.h"
#include "ui/ShopUpgrades.h"
#include "ui/TutorialSp.h"

namespace roomtest {
namespace {

using vn::PopShop;
using vn::ShopUpgrades;

// Tests the two ways to buy. An upgrade is paid for in gold on the device at once and only
// reported, so it stands even if the report fails. A pack is paid for in rubies by the server, so
// the device changes nothing until the answer comes. The guide counts as seen from SetUp() on, and
// a test that needs it must remove its file first.
class ShopRequest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        shop = game->popShop();
        ASSERT_TRUE(shop);
        // The ruby tab's three offerwall buttons are expected on Android, so the platform is set
        // before a test opens the shop.
        settings().platform = "android";
        // The first visit's guide covers the shop until a tap; one test looks at it.
        vn::SaveMgr::getInstance().isShopGuide();
    }
    // A press on a row's price button, wherever the list stands.
    void pressRow(int i) { shop->rows().at(static_cast<size_t>(i))->buyButton()->dispatchEventWith(eng::events::Triggered); }
    size_t sentCount(const std::string& flag) const {
        size_t n = 0;
        for (const auto& s : sent) n += s.first == flag;
        return n;
    }
    static vn::PopMsg& box() { return vn::PopMsg::getInstance(); }
    static size_t soundMark() { return vn::SoundMgr::getInstance().played().size(); }
    static std::vector<std::string> soundsSince(size_t mark) {
        const auto& p = vn::SoundMgr::getInstance().played();
        return {p.begin() + static_cast<std::ptrdiff_t>(std::min(mark, p.size())), p.end()};
    }
    int64_t serverLevel(int index) {
        const srv::Account a = account();
        // The order has to match the ShopUpgrades indices, because the caller passes one of them
        // straight in. A swapped pair would compare the wrong upgrade.
        const int64_t levels[] = {a.feedLv, a.roomLv, a.washLv, a.drugLv, a.toyLv, a.feedMakerLv, a.goldMakerLv};
        return levels[index];
    }

    // Gives 0, 1 or 2, so a difference around a purchase shows whether a maker was placed.
    static size_t makersInRoom() {
        const vn::RoomMgr& r = vn::RoomMgr::getInstance();
        return (r.getMakerObj(vn::RoomMgr::MAKER_FEED) ? 1u : 0u) + (r.getMakerObj(vn::RoomMgr::MAKER_GOLD) ? 1u : 0u);
    }

    PopShop* shop = nullptr;
};

// Every kind of upgrade goes through the same round: one gold short, then exactly the price, then
// the server's answer. The side effects on the room are checked last, as they differ by kind.
TEST_F(ShopRequest, EachUpgradeIsBoughtAtItsPriceAndReported) {
    struct Case {
        int index;
        int from;
    };
    // The makers start at different levels on purpose: the feed maker at 0, where buying places
    // it, and the gold maker at 1, where it already exists.
    const Case cases[] = {{ShopUpgrades::FEED, 1}, {ShopUpgrades::ROOM, 4}, {ShopUpgrades::WASH, 1}, {ShopUpgrades::DRUG, 9},
                          {ShopUpgrades::TOY, 3},  {ShopUpgrades::FEED_MAKER, 0}, {ShopUpgrades::GOLD_MAKER, 1}};
    game->showCustomPopup(PopShop::SHOP_UPGRADE);
    ASSERT_TRUE(shop->visible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ShopUpgrades::setLevel(c.index, c.from);
        // The level was changed behind the open shop, so the row is filled again to draw it and
        // its price.
        shop->rows()[static_cast<size_t>(c.index)]->init(PopShop::SHOP_UPGRADE, c.index);
        const int64_t price = ShopUpgrades::priceAt(c.index, c.from);
        // Also keeps price - 1 below from becoming negative.
        ASSERT_GT(price, 0);
        const size_t makers = makersInRoom();
        const int needs = room->needObjUpdates();

        // One gold short: the gold tab is offered and nothing changes.
        data().setUserGold(price - 1);
        pressRow(c.index);
        advance(0.4);
        ASSERT_TRUE(box().visible());
        EXPECT_EQ(box().type(), "not_enough_gold_charge");
        // Cancelling keeps the upgrade tab open, which the second press needs.
        tapOn(*box().cancelButton());
        advance(0.4);
        EXPECT_EQ(ShopUpgrades::rawLevel(c.index), c.from);
        EXPECT_EQ(data().getUserGold(), price - 1);

        // Gold equal to the price is enough.
        data().setUserGold(price);
        const size_t mark = soundMark();
        pressRow(c.index);
        EXPECT_EQ(data().getUserGold(), 0);
        // Checked before settle(): the purse is written at the moment of buying and does not wait
        // for the report's answer.
        EXPECT_EQ(purseGold(), 0) << "the purse file follows";
        EXPECT_EQ(ShopUpgrades::rawLevel(c.index), c.from + 1);
        EXPECT_EQ(soundsSince(mark), std::vector<std::string>{vn::SoundMgr::SOUND_BUY});
        const vn::PopShopObj* row = shop->rows()[static_cast<size_t>(c.index)];
        // rfind() with position 0 tests for a beginning only, so "LV.5" is matched at the start
        // and the name after it is left open.
        EXPECT_EQ(row->titleField()->text().rfind("LV." + std::to_string(c.from + 1), 0), 0u);
        ASSERT_TRUE(row->effect());
        EXPECT_TRUE(row->effect()->visible()) << "the row plays its effect";
        const auto upg = file(vn::SaveMgr::UPG_FILE);
        ASSERT_TRUE(upg);
        // The distance of c from the start of the array is its position, so the first case expects
        // 1 request and the seventh 7. This works because c is a reference into cases, not a copy.
        EXPECT_EQ(sentCount("shop_upgrade"), static_cast<size_t>(&c - cases + 1));
        settle();
        EXPECT_EQ(serverLevel(c.index), c.from + 1);
        expectSettled();

        if (c.index == ShopUpgrades::ROOM) {
            EXPECT_EQ(room->shownVuviduMax(), vn::InGameConst::ROOM_BG_VUVIDU_NUM[5]) << "the adopt counter's capacity";
        }
        // Relies on the care upgrades having neighbouring indices from WASH to TOY, with DRUG
        // between them.
        const bool care = c.index >= ShopUpgrades::WASH && c.index <= ShopUpgrades::TOY;
        EXPECT_EQ(room->needObjUpdates(), needs + (care ? 1 : 0)) << "the care object follows its level";
        // True for the feed maker alone in this table, whose level goes from 0 to 1.
        const bool placesMaker = ShopUpgrades::isMaker(c.index) && c.from == 0;
        EXPECT_EQ(makersInRoom(), makers + (placesMaker ? 1 : 0))
            << "only the first level of a maker places it";
    }
}

// The levels are set before the shop opens, so the rows draw them when they are filled. The test
// covers both ends of the bar, a level below zero, and then the change from upgrades to packs.
TEST_F(ShopRequest, RowsDrawTheirLevelsAndPacks) {
    ShopUpgrades::setLevel(ShopUpgrades::FEED_MAKER, 0);
    // A negative raw level must be drawn like level 0: an empty bar and the first price.
    ShopUpgrades::setLevel(ShopUpgrades::GOLD_MAKER, -2);
    ShopUpgrades::setLevel(ShopUpgrades::WASH, 10);
    ShopUpgrades::setLevel(ShopUpgrades::ROOM, 3);
    game->showCustomPopup(PopShop::SHOP_UPGRADE);
    const auto& rows = shop->rows();
    for (int maker : {ShopUpgrades::FEED_MAKER, ShopUpgrades::GOLD_MAKER}) {
        EXPECT_EQ(rows[static_cast<size_t>(maker)]->barVisibleWidth(), 0) << "an empty bar, never a negative clip";
        EXPECT_TRUE(rows[static_cast<size_t>(maker)]->priceDigits()->visible());
        // Both makers are compared with the feed maker's first price, so the gold maker's first
        // level has to cost the same.
        EXPECT_EQ(rows[static_cast<size_t>(maker)]->priceDigits()->num(), vn::InGameConst::ROOM_FEED_MAKER_PRICE[0]);
    }
    const vn::PopShopObj* top = rows[ShopUpgrades::WASH];
    EXPECT_EQ(top->barVisibleWidth(), top->barFullWidth());
    // At the top level there is nothing left to buy, so price and currency mark disappear and the
    // button gets its own picture.
    EXPECT_FALSE(top->priceDigits()->visible());
    EXPECT_FALSE(top->priceMark()->visible());
    EXPECT_TRUE(top->buyButton()->upTexture().sameAs(vn::Assets::getPopupGame().texture("shopUpgBtn0003")));
    EXPECT_NEAR(rows[ShopUpgrades::ROOM]->barVisibleWidth(), rows[ShopUpgrades::ROOM]->barFullWidth() / 2, 1e-9);
    for (int i = 0; i < PopShop::ROWS; ++i) EXPECT_DOUBLE_EQ(rows[static_cast<size_t>(i)]->y(), PopShop::ROW_STEP * i);

    tapOn(*shop->tabButton(PopShop::SHOP_GOLD));
    for (int i = 0; i < 6; ++i) {
        const vn::PopShopObj* row = rows[static_cast<size_t>(i)];
        EXPECT_TRUE(row->visible());
        // The glow marks the first three packs only.
        EXPECT_EQ(row->glow()->visible(), i <= 2);
        EXPECT_EQ(row->priceMark()->currentFrame(), 1) << "rubies";
        EXPECT_EQ(row->priceDigits()->num(), vn::InGameConst::SHOP_GOLD_PRICE[static_cast<size_t>(i)]);
        // Packs have no level, so the bar left over from the upgrade tab must be empty.
        EXPECT_EQ(row->barVisibleWidth(), 0);
    }
    EXPECT_FALSE(rows[6]->visible());
}

TEST_F(ShopRequest, ARowAtItsTopDoesNothingAndAFailedReportKeepsTheUpgrade) {
    game->showCustomPopup(PopShop::SHOP_UPGRADE);
    ShopUpgrades::setLevel(ShopUpgrades::WASH, 10);
    // Plenty of gold, so a press that does nothing can only be due to the level.
    data().setUserGold(1'000'000);
    const size_t mark = soundMark();
    pressRow(ShopUpgrades::WASH);
    advance(0.4);
    EXPECT_FALSE(box().visible());
    EXPECT_TRUE(soundsSince(mark).empty());
    EXPECT_EQ(data().getUserGold(), 1'000'000);
    EXPECT_EQ(sentCount("shop_upgrade"), 0u);

    // Cut off before the purchase, so the report fails while the upgrade has already been paid for
    // and saved in memory.
    goOffline();
    ShopUpgrades::setLevel(ShopUpgrades::DRUG, 2);
    pressRow(ShopUpgrades::DRUG);
    settle();
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"network_err_continue"});
    EXPECT_EQ(ShopUpgrades::rawLevel(ShopUpgrades::DRUG), 3);
    // Going from level 2 to 3 costs the price at index 2, and the failed report does not give it
    // back.
    EXPECT_EQ(data().getUserGold(), 1'000'000 - vn::InGameConst::ROOM_DRUG_PRICE[2]);
    EXPECT_EQ(shop->rows()[ShopUpgrades::DRUG]->titleField()->text(), "LV.3 DRUGS");
}

// Three attempts at the same pack: too few rubies on the device, enough on both sides, and enough
// on the device alone.
TEST_F(ShopRequest, APackIsBoughtForRubiesFromTheServer) {
    game->showCustomPopup(PopShop::SHOP_FEED);
    EXPECT_FALSE(shop->rows()[6]->visible()) << "six packs";
    const int64_t price = vn::InGameConst::SHOP_FEED_PRICE[2];
    const int64_t feed = data().getUserFeed();

    setRuby(price - 1);
    pressRow(2);
    advance(0.4);
    // The confirmation comes first even with too few rubies; the balance is looked at after its
    // OK.
    EXPECT_EQ(box().type(), "buy_shop_item");
    tapOn(*box().okButton());
    advance(0.4);
    EXPECT_EQ(box().type(), "not_enough_ruby_charge");
    tapOn(*box().okButton());
    advance(0.4);
    EXPECT_EQ(shop->tab(), PopShop::SHOP_RUBY) << "its OK opens the ruby tab";
    // The device refuses by itself here, so the server is never asked.
    EXPECT_EQ(sentCount("charge_feed_gold"), 0u);

    tapOn(*shop->tabButton(PopShop::SHOP_FEED));
    // Exactly the price, set on both sides, so both balances must end at 0.
    setRuby(price);
    pressRow(2);
    advance(0.4);
    tapOn(*box().okButton());
    ASSERT_EQ(sentCount("charge_feed_gold"), 1u);
    EXPECT_EQ(data().getUserRuby(), price) << "the device takes no rubies itself";
    settle();
    EXPECT_EQ(data().getUserRuby(), 0);
    EXPECT_EQ(account().ruby, 0);
    EXPECT_EQ(data().getUserFeed(), feed + vn::InGameConst::SHOP_FEED_VALUE[2] + vn::InGameConst::SHOP_FEED_BONUS[2]);
    expectSettled();

    // The device believes in rubies the server no longer holds: the refusal is told, nothing changes.
    const int64_t feedAfter = data().getUserFeed();
    // Changes the device's figure alone. Its own check passes and the request goes out, which
    // leaves the refusal to the server.
    data().setUserRuby(price);
    pressRow(2);
    advance(0.4);
    tapOn(*box().okButton());
    ASSERT_EQ(sentCount("charge_feed_gold"), 2u);
    // Cleared between sending and answering, so the list below holds only what the answer brought.
    rec.events.clear();
    settle();
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"network_err_intro"});
    EXPECT_EQ(data().getUserFeed(), feedAfter);
    EXPECT_EQ(account().ruby, 0);
}

TEST_F(ShopRequest, TabsKeepTheirRowsAndTheGuideShowsOnce) {
    vn::TutorialSp* tutorial = game->tutorialSp();
    // SetUp() has already used the guide up and so created this file. Removing it restores the
    // first visit, and the assertion proves that it was there.
    ASSERT_TRUE(storage.remove(vn::SaveMgr::SHOPGUIDE_FILE));
    game->showCustomPopup(PopShop::SHOP_GOLD);
    EXPECT_FALSE(storage.exists(vn::SaveMgr::SHOPGUIDE_FILE)) << "another tab does not use the guide up";
    tapOn(*shop->tabButton(PopShop::SHOP_UPGRADE));
    EXPECT_FALSE(storage.exists(vn::SaveMgr::SHOPGUIDE_FILE)) << "nor the upgrade tab's button";
    shop->hide();
    ASSERT_TRUE(tutorial);
    EXPECT_FALSE(tutorial->visible());
    game->showCustomPopup(PopShop::SHOP_UPGRADE);
    EXPECT_TRUE(storage.exists(vn::SaveMgr::SHOPGUIDE_FILE));
    // Only opening the shop directly on the upgrade tab starts the guide and writes its file.
    EXPECT_TRUE(tutorial->visible());
    EXPECT_EQ(tutorial->step(), "tuto_16");
    // The guide covers the shop until one tap anywhere.
    tapAt(240, 400);
    EXPECT_FALSE(tutorial->visible());

    // A buy effect still shown stays when the shop opens again on the same tab.
    data().setUserGold(1'000'000);
    pressRow(ShopUpgrades::FEED);
    // Row 0 is the feed upgrade just bought. Its effect is the mark that shows whether a row was
    // filled again.
    ASSERT_TRUE(shop->rows()[0]->effect()->visible());
    tapOn(*shop->backButton());
    EXPECT_FALSE(shop->visible());
    EXPECT_EQ(sentCount("upruby"), 0u) << "no offerwall was opened since the last fetch";
    game->showCustomPopup(PopShop::SHOP_UPGRADE);
    EXPECT_TRUE(shop->rows()[0]->effect()->visible());
    EXPECT_FALSE(tutorial->visible()) << "the guide shows once";
    tapOn(*shop->tabButton(PopShop::SHOP_FEED));
    tapOn(*shop->tabButton(PopShop::SHOP_UPGRADE));
    // Going to another tab and back fills the rows anew, while closing and opening on the same tab
    // left them alone.
    EXPECT_FALSE(shop->rows()[0]->effect()->visible()) << "filling a row hides its effect";

    // The ruby tab: no rows, the three offerwall buttons on Android.
    tapOn(*shop->tabButton(PopShop::SHOP_RUBY));
    for (const vn::PopShopObj* row : shop->rows()) EXPECT_FALSE(row->visible());
    const auto& walls = vn::OfferwallMgr::getInstance().calls();
    // walls refers to the live list of calls, so its length is noted first and only the calls
    // added by the three taps are compared.
    const size_t before = walls.size();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(shop->freeButton(i)->visible());
        tapOn(*shop->freeButton(i));
    }
    EXPECT_EQ(std::vector<std::string>(walls.begin() + static_cast<std::ptrdiff_t>(before), walls.end()),
              (std::vector<std::string>{"showTNK", "showAdpop", "openNas"}));
    tapOn(*shop->tabButton(PopShop::SHOP_GOLD));
    // The offerwall buttons belong to the ruby tab and must not stay over another tab's rows.
    EXPECT_FALSE(shop->freeButton(0)->visible());
}

// Uses real touches throughout, since the point is that the last row can be reached and pressed by
// hand.
TEST_F(ShopRequest, ADragOverTheRowsScrollsTheListToTheMakers) {
    data().setUserGold(100000);
    game->showCustomPopup(PopShop::SHOP_UPGRADE);
    advance(0.5);
    const vn::PopShopObj* goldMaker = shop->rows().at(static_cast<size_t>(ShopUpgrades::GOLD_MAKER));
    // The bounds are used as stage coordinates, which the hit test below expects.
    const eng::Rect b = goldMaker->buyButton()->getBounds(nullptr);
    const eng::Point buy{b.x + b.width / 2, b.y + b.height / 2};
    EXPECT_FALSE(goldMaker->buyButton()->hitTestStagePoint(buy)) << "below the list's window at first";
    // The finger starts on a row's text, away from its button, and moves up the list.
    stage.handleTouch(0, eng::TouchPhase::Began, 200, 600);
    // 20 steps of 22.5 move the finger up by 450, from 600 to 150, the height at which the touch
    // ends. A frame passes before each step, so the list sees a drag and not a jump.
    for (int i = 1; i <= 20; ++i) {
        advance(test::kFrame);
        stage.handleTouch(0, eng::TouchPhase::Moved, 200, 600 - 22.5 * i);
    }
    stage.handleTouch(0, eng::TouchPhase::Ended, 200, 150);
    // Gives the list time to come to rest, so the bounds taken next are still right when the tap
    // lands.
    advance(1);
    EXPECT_LT(shop->list()->position(), -300);
    // Measured again because the button has moved with the list; the earlier point no longer
    // belongs to it.
    const eng::Rect moved = goldMaker->buyButton()->getBounds(nullptr);
    const eng::Point inView{moved.x + moved.width / 2, moved.y + moved.height / 2};
    ASSERT_TRUE(goldMaker->buyButton()->hitTestStagePoint(inView));
    tapAt(inView.x, inView.y);
    // The level reaches 1 only if the tap hit the gold maker's own button, and the drag itself
    // must not have bought anything in passing.
    EXPECT_EQ(data().getGoldMakerLv(), 1);
}

} // namespace
} // namespace roomtest
