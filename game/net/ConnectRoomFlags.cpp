// Check-in, animal, shop, feed and item requests.
#include "Main.h"
#include "custom/InGameConst.h"
#include "gameManager/DataMgr.h"
#include "gameManager/VuviduData.h"
#include "net/ConnectMgr.h"

namespace vn {

void ConnectMgr::connAttend() {
    ConnRequest req = flat("attend");
    // The premium partner check belongs to the ad manager; without it no premium app is installed.
    req.body["premium_flag"] = false;
    req.body["gcode"] = Main::GAME_ID;
    req.body["adid"] = Main::AD_ID();
    req.body["reward_app"] = "";
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onAttend(r); };
    send(std::move(req));
}

void ConnectMgr::onAttend(ConnReply& r) {
    if (r.ok() || r.errcode == "E1003") applyAttend(r, r.errcode == "E1003");
    hide();
}

void ConnectMgr::buyVuvidu(int64_t price) {
    ConnRequest req = flat("buy_vuvidu");
    req.body["price"] = price;
    withPurse(req);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onBuyVuvidu(r); };
    send(std::move(req));
}

void ConnectMgr::onBuyVuvidu(ConnReply& r) {
    if (r.errcode == "E6001") {
        rejectAccount();
        return;
    }
    if (r.ok()) applyBuyVuvidu(r);
    else if (r.errcode == "E2001") view().showMsg("buy_vuvidu_max");
    hide();
}

void ConnectMgr::openVuviduBoxRuby(const VuviduData* data, std::any actor) {
    if (!data) return;
    ConnRequest req = flat("open_vuvidu_box_ruby");
    req.body["idx"] = data->idx();
    req.body["vuvidu_data"] = data->getSaveObj();
    req.context = std::move(actor);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onOpenBoxRuby(r); };
    send(std::move(req));
}

void ConnectMgr::onOpenBoxRuby(ConnReply& r) {
    if (r.errcode == "E6001") {
        rejectAccount();
        return;
    }
    if (r.ok()) {
        applyOpenBoxRuby(r);
    } else if (r.errcode == "E3001") {
        view().showMsg("not_enough_ruby");
        applyRuby(r.result);
    }
    hide();
}

void ConnectMgr::saveOneVuvidu(const VuviduData* data) {
    if (!data) return;
    ConnRequest req = flat("save_one_vuvidu");
    req.body["idx"] = data->idx();
    req.body["vuvidu_data"] = data->getSaveObj();
    withPurse(req);
    req.indicator = Indicator::None;
    req.failKey = "network_err_intro";
    req.handler = [this](ConnReply& r) { onSaveOneVuvidu(r); };
    send(std::move(req));
}

void ConnectMgr::onSaveOneVuvidu(ConnReply& r) {
    if (r.ok()) applySaveOneVuvidu(r);
}

void ConnectMgr::sellVuvidu(std::shared_ptr<VuviduData> record) {
    if (!record) return;
    ConnRequest req = flat("sell_vuvidu");
    req.body["idx"] = record->idx();
    withPurse(req);
    req.context = std::move(record);
    req.failKey = "network_err_intro";
    req.handler = [this](ConnReply& r) { onSellVuvidu(r); };
    send(std::move(req));
}

void ConnectMgr::onSellVuvidu(ConnReply& r) {
    if (r.ok()) applySellVuvidu(r);
    else if (r.errcode == "E4001") view().showMsg("network_err_intro");
    hide();
}

void ConnectMgr::evolVuvidu(const VuviduData* target, const VuviduData* material, int64_t price, std::any popup) {
    if (!target || !material) return;
    ConnRequest req = flat("evol_vuvidu");
    req.body["targetIdx"] = target->idx();
    req.body["addIdx"] = material->idx();
    req.body["price"] = price;
    withPurse(req);
    req.context = std::move(popup);
    req.failKey = "network_err_intro";
    req.handler = [this](ConnReply& r) { onEvolVuvidu(r); };
    send(std::move(req));
}

void ConnectMgr::onEvolVuvidu(ConnReply& r) {
    if (r.ok()) applyEvolVuvidu(r);
    else if (r.errcode == "E4001" || r.errcode == "E4002") view().showMsg("network_err_intro");
    hide();
}

void ConnectMgr::upgradeShop() {
    const DataMgr& l = DataMgr::getInstance();
    ConnRequest req = flat("shop_upgrade");
    req.body["feed_lv"] = l.getFeedLv();
    req.body["room_lv"] = l.getRoomLv();
    req.body["wash_lv"] = l.getWashLv();
    req.body["drug_lv"] = l.getDrugLv();
    req.body["toy_lv"] = l.getToyLv();
    req.body["feed_maker_lv"] = l.getFeedMakerLv();
    req.body["gold_maker_lv"] = l.getGoldMakerLv();
    withPurse(req);
    req.failKey = "network_err_continue";
    // Not read: the next login's merge reports again what a lost report left out.
    req.handler = [this](ConnReply&) { hide(); };
    send(std::move(req));
}

void ConnectMgr::chargeFeedGold(const std::string& chargeType, int64_t packIndex) {
    ConnRequest req = flat("charge_feed_gold");
    req.body["charge_type"] = chargeType;
    req.body["charge_value"] = packIndex;
    withPurse(req);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onChargeFeedGold(r); };
    send(std::move(req));
}

void ConnectMgr::onChargeFeedGold(ConnReply& r) {
    if (r.errcode == "E6001") {
        rejectAccount();
        return;
    }
    if (r.ok()) applyChargeFeedGold(r);
    else if (r.errcode == "E1001") view().showMsg("network_err_intro");
    hide();
}

namespace {

int64_t drawListPrice(const std::string& type) {
    if (type == "gold1_1") return InGameConst::DRAW_GOLD1_PRICE1;
    if (type == "gold1_5") return InGameConst::DRAW_GOLD1_PRICE5;
    if (type == "gold2_1") return InGameConst::DRAW_GOLD2_PRICE1;
    if (type == "gold2_5") return InGameConst::DRAW_GOLD2_PRICE5;
    return 0;  // the ruby lottery sends no gold price
}

} // namespace

void ConnectMgr::drawItem(const std::string& drawType) {
    ConnRequest req = flat("draw_item");
    req.body["draw_type"] = drawType;
    req.body["price"] = drawListPrice(drawType);
    withPurse(req);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onDrawItem(r); };
    send(std::move(req));
}

void ConnectMgr::onDrawItem(ConnReply& r) {
    if (r.errcode == "E6001") {
        rejectAccount();
        return;
    }
    if (r.ok()) {
        applyDrawItem(r);
    } else if (r.errcode == "E1001") {
        view().showMsg("not_enough_ruby");
        applyDrawRefused(r);
    }
    hide();
}

void ConnectMgr::saveVuviduItem(int64_t vuviduIdx, int64_t itemIdx, int64_t sameAidx) {
    ConnRequest req = flat("save_vuvidu_item");
    req.body["vuvidu_idx"] = vuviduIdx;
    req.body["item_idx"] = itemIdx;
    req.body["same_aidx"] = sameAidx;
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onSaveVuviduItem(r); };
    send(std::move(req));
}

void ConnectMgr::onSaveVuviduItem(ConnReply& r) {
    if (r.ok()) applySaveVuviduItem(r);
    hide();
}

void ConnectMgr::sellItem(int64_t itemIdx) {
    ConnRequest req = flat("sell_item");
    req.body["item_idx"] = itemIdx;
    withPurse(req);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onSellItem(r); };
    send(std::move(req));
}

void ConnectMgr::onSellItem(ConnReply& r) {
    if (r.ok()) applySellItem(r);
    else view().showMsg("network_err_intro");
    hide();
}

void ConnectMgr::extendSlot() {
    ConnRequest req = flat("extend_slot");
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onExtendSlot(r); };
    send(std::move(req));
}

void ConnectMgr::onExtendSlot(ConnReply& r) {
    if (r.errcode == "E6001") {
        rejectAccount();
        return;
    }
    if (r.ok()) {
        view().showMsg("extend_slot_succ");
        applyExtendSlot(r);
    } else if (r.errcode == "E5001") {
        view().showMsg("not_extend_slot");
        applyExtendSlot(r);
    } else if (r.errcode == "E3001") {
        view().showMsg("not_enough_ruby");
        applyRuby(r.result);
    }
    hide();
}

void ConnectMgr::upgradeItem(const ItemUpgrade& up) {
    ConnRequest req = flat("upgrade_item");
    req.body["item_idx"] = up.itemIdx;
    req.body["mat_idx_arr"] = up.matIdx;
    req.body["tlv"] = up.tlv;
    req.body["texp"] = up.texp;
    req.body["tprice"] = up.tprice;
    req.body["titemcode"] = up.titemcode;
    req.body["tgrade"] = up.tgrade;
    withPurse(req);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onUpgradeItem(r); };
    send(std::move(req));
}

void ConnectMgr::onUpgradeItem(ConnReply& r) {
    if (r.ok()) applyUpgradeItem(r);
    else view().showMsg("network_err_intro");
    hide();
}

} // namespace vn
