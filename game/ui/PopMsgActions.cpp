// What the message box's buttons do, by the key of the message they were pressed on.
#include "AppLinks.h"
#include "Game.h"
#include "Main.h"
#include "custom/InGameConst.h"
#include "engine/device/UrlOpener.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/AdMgr.h"
#include "manager/OfferwallMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/ani/VuviduAni.h"
#include "screens/InContest.h"
#include "screens/InGame.h"
#include "ui/MsgCatalogue.h"
#include "ui/PopContest.h"
#include "ui/PopExit.h"
#include "ui/PopMsg.h"
#include "ui/PopSetup.h"
#include "ui/PopShop.h"
#include "ui/PopUpgrade.h"
#include "ui/PopVuviduInfo.h"

namespace vn {

namespace {

template <class T>
T* popup(Game* game, const std::string& key) {
    // Null when there is no game, no such popup, or the popup is of another type; callers test for
    // it and then skip the action.
    return game ? dynamic_cast<T*>(game->getCustomPopup(key)) : nullptr;
}

InGame* room(Game* game) { return game ? dynamic_cast<InGame*>(game->getScreen("game")) : nullptr; }

// The registry's own record when the message was given a plain pointer to it.
std::shared_ptr<VuviduData> sharedVuvidu(const std::any& v) {
    if (auto s = msgVuviduShared(v)) return s;
    // A plain pointer carries no ownership, so the registry is searched for the same object, by
    // address and not by content. A record no longer registered gives null.
    const VuviduData* raw = msgVuvidu(v);
    if (!raw) return nullptr;
    for (const auto& mine : VuviduMgr::getInstance().getMyVuviduData())
        if (mine.get() == raw) return mine;
    return nullptr;
}

} // namespace

void PopMsg::buySound() { SoundMgr::getInstance().playSound(SoundMgr::SOUND_BUY); }

void PopMsg::clickHandler(Btn which) {
    // The message pressed on, kept before closing brings up the next one.
    const std::string key = _type;
    const std::any data = _data;
    const std::any data2 = _data2;
    // Cancel closes here after its action. The video and OK actions close the box themselves,
    // because some OK actions leave it up or turn it into another message.
    if (which == Btn::Cancel) {
        // The cancel action runs while the box still shows, so what it raises with reinit
        // queues behind this message.
        clickSound();
        // An action here should raise messages with reinit: one put up with init would take this
        // message's place and then be hidden by the close that follows.
        cancelAction(key, data);
        close();
    } else if (which == Btn::Video) {
        videoAction(key, data, data2);
    } else {
        okAction(key, data, data2);
    }
}

void PopMsg::cancelAction(const std::string& key, const std::any& data) {
    if (key == "ready_video_double") {
        // Tells the waiting caller that no video was watched by passing nullopt. Both a missing
        // value and an empty function are skipped.
        if (const auto* cb = msgValue<StartCallback>(data); cb && *cb) (*cb)(std::nullopt);
    } else if (key == "open_box_vuvidu") {
        VuviduMgr::getInstance().selectMyVuvidu(nullptr);
    } else if (key == "chk_tutorial") {
        (void)SaveMgr::getInstance().isShopGuide();
        // Declining the tutorial resets its step and tells the server. The room's flag is cleared
        // before chkNotice runs; without a room both of those steps are skipped.
        DataMgr::getInstance().setTutoAct(0);
        InGame* r = room(_game);
        if (r) r->tutoFlag = false;
        ConnectMgr::getInstance().endTutorial2();
        if (r) r->chkNotice();
    }
}

void PopMsg::videoAction(const std::string& key, const std::any& data, const std::any& data2) {
    clickSound();
    // Closing may already bring up the next queued message, but key, data and data2 are
    // clickHandler's copies and still belong to the pressed one.
    close();
    if (key == "open_box_vuvidu_ads") {
        AdMgr::getInstance().showVideoAd("open_box", BoxVideoData{data, data2});
    } else if (key == "contest_remove_limit_ads") {
        const VuviduData* v = msgVuvidu(data);
        // A message without a record passes index 0.
        AdMgr::getInstance().showVideoAd("contest", v ? v->idx() : 0);
    }
}

void PopMsg::openBox(const std::any& record, const std::any& actor) {
    // Having exactly the price is enough. The request goes out before the box closes.
    if (DataMgr::getInstance().getUserRuby() >= InGameConst::OPEN_BOX_RUBY) {
        buySound();
        ConnectMgr::getInstance().openVuviduBoxRuby(msgVuvidu(record), actor);
        close();
        return;
    }
    clickSound();
    // Replaces the question directly instead of closing it, so queued messages keep waiting behind
    // the new one. The animal selected for opening is then deselected.
    init("not_enough_ruby");
    VuviduMgr::getInstance().selectMyVuvidu(nullptr);
}

// A chain of keys, each deciding when to close. Most close before acting, so that a message raised
// by the action is not the one that gets closed. The arguments must not refer to _type, _data or
// _data2, since close and init overwrite those; clickHandler passes copies.
void PopMsg::okAction(const std::string& key, const std::any& data, const std::any& data2) {
    Game* game = _game;
    ConnectMgr& conn = ConnectMgr::getInstance();
    // Closes the box before opening the popup named by tab; without a game it only closes.
    auto toShop = [this, game](const std::string& tab) {
        clickSound();
        close();
        if (game) game->showCustomPopup(tab);
    };

    if (key == "err_custno_exit") {
        PopExit::getInstance().exitFunc();
    } else if (key == "ver_err") {
        // No close here: the update message remains after the market link is called.
        conn.linkMarket();
    } else if (key == "network_err_exit") {
        // On other platforms the press does nothing and the message stays up.
        if (Main::PLATFORM() == Main::ANDROID) PopExit::getInstance().exitFunc();
    } else if (key == "network_err_intro") {
        clickSound();
        close();
        if (game && game->nowScreen() == "Game") game->gotoIntro();
        // A refused contest report: the finished contest has nothing more to show.
        else if (game && game->nowScreen() == "Contest" && game->contest() && game->contest()->reporting())
            game->contest()->endContest();
    } else if (key == "conn_resave") {
        close();
        // Called after close, so an error message it raises at once stays on screen.
        conn.resave();
    } else if (key == "chk_tutorial") {
        clickSound();
        close();
        if (InGame* r = room(game)) r->startTutorial();
    } else if (key == "notice") {
        close();
        // Without a link in data2 the notice only closes.
        if (const auto* link = msgValue<std::string>(data2)) openLink(*link);
    } else if (key == "buy_vuvidu_now") {
        close();
        const int64_t price = VuviduMgr::getInstance().getBuyVuviduPrice();
        // Gold equal to the price is enough: at a price of 500, 499 leads to the shortage message
        // and 500 sends the purchase.
        if (DataMgr::getInstance().getUserGold() < price) {
            clickSound();
            init("not_enough_gold_charge");
        } else {
            buySound();
            conn.buyVuvidu(price);
        }
    } else if (key == "buy_vuvidu_max_shop") {
        toShop(PopShop::SHOP_UPGRADE);
    } else if (key == "open_box_vuvidu" || key == "open_box_vuvidu_ads") {
        // OK pays with rubies under both keys; the video way of the second goes through
        // videoAction.
        openBox(data, data2);
    } else if (key == "sell_vuvidu") {
        buySound();
        // Hands over the registry's shared record, or null when the animal is no longer in it.
        conn.sellVuvidu(sharedVuvidu(data));
        close();
    } else if (key == "not_enough_feed") {
        toShop(PopShop::SHOP_FEED);
    } else if (key == "ready_video") {
        // The reward's message or the failure's takes this one's place.
        AdMgr::getInstance().showVideoAd("rand_ruby");
    } else if (key == "already_eqp_vuvidu" || key == "already_eqp_sell" || key == "sell_item") {
        clickSound();
        close();
        // The popup kept the pending item itself, so the message only tells it which step to
        // resume. If it is gone, nothing happens.
        if (auto* my = popup<PopVuviduInfo>(game, "my")) {
            if (key == "already_eqp_vuvidu") my->continueEqp();
            else if (key == "already_eqp_sell") my->sellItem();
            else my->actSellItem();
        }
    } else if (key == "rare_sell_item") {
        clickSound();
        // A rare item takes two confirmations: this one turns into the ordinary sale question,
        // carrying the same data, and only the OK there reaches actSellItem.
        init("sell_item", data);
    } else if (key == "rare_mat_item" || key == "already_eqp_upgrade" || key == "already_eqp_rare_upgrade") {
        clickSound();
        close();
        if (auto* up = popup<PopUpgrade>(game, "upgrade")) up->actUpgrade();
    } else if (key == "not_enough_slot") {
        // Below the limit the message turns into the extension question, whose OK sends the
        // request. At the limit there is nothing to offer and it closes.
        if (ItemMgr::getInstance().getMaxSlotNum() < InGameConst::MAX_SLOT_NUM) {
            init("extend_slot");
        } else {
            clickSound();
            close();
        }
    } else if (key == "extend_slot") {
        buySound();
        close();
        conn.extendSlot();
    } else if (key == "not_enough_gold_charge") {
        toShop(PopShop::SHOP_GOLD);
    } else if (key == "not_enough_ruby_charge") {
        toShop(PopShop::SHOP_RUBY);
    } else if (key == "buy_shop_item") {
        clickSound();
        close();
        const auto* tab = msgValue<std::string>(data);
        // Needs both the shop popup and a tab name; a missing number counts as 0.
        if (auto* shop = popup<PopShop>(game, "shop"); shop && tab)
            shop->buyItem(*tab, static_cast<int>(msgNumber(data2).value_or(0)));
    } else if (key == "contest_remove_limit" || key == "contest_remove_limit_ads") {
        clickSound();
        close();
        if (_popContest) _popContest->removeLimitContest(data, static_cast<int>(msgNumber(data2).value_or(0)));
    } else if (key == "ready_video_double") {
        close();
        // data holds the start callback that cancelAction would have called with nullopt; here it
        // goes along with the video request.
        AdMgr::getInstance().showVideoAd("double", data);
    } else if (key == "confirm_logout" || key == "confirm_reset2") {
        clickSound();
        close();
        if (auto* setup = popup<PopSetup>(game, "setup")) {
            if (key == "confirm_logout") setup->actLogout();
            else setup->actReset();
        }
    } else if (key == "confirm_reset1") {
        clickSound();
        close();
        // The first of two confirmations: only the OK of confirm_reset2 calls actReset.
        init("confirm_reset2");
    } else if (key == "confirm_data_transper1") {
        clickSound();
        close();
        conn.getDataCode();
    } else {
        // Plain messages end here, as do unknown keys shown as their own text.
        close();
    }
}

void PopMsg::openLink(const std::string& link) {
    if (link == "tnk") OfferwallMgr::getInstance().showTNK();
    else if (link == "adpop") OfferwallMgr::getInstance().showAdpop();
    else if (link == "tapjoy") return;
    else if (link == "shop") {
        if (_game) _game->showCustomPopup("shop");
    } else {
        // Only the checked opener may launch an address from the server.
        openedLinks_.push_back(link);
        if (eng::UrlOpener* u = AppLinks::getInstance().urls) u->open(link);
    }
}

} // namespace vn
