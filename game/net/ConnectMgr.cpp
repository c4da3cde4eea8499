#include "net/ConnectMgr.h"

#include "GameContext.h"
#include "engine/core/Log.h"
#include "gameManager/DataMgr.h"
#include "gameManager/FeedMgr.h"
#include "gameManager/VuviduData.h"

namespace vn {

ConnectMgr& ConnectMgr::getInstance() { return GameContext::current().get<ConnectMgr>(); }

void ConnectMgr::chkVersion() {
    ++versionChecks_;
    eng::logInfo("version check (no game-server client yet)");
}

void ConnectMgr::linkMarket() {
    ++marketLinks_;
    eng::logInfo("store page requested");
}

eng::Json ConnectMgr::purseSnapshot() {
    const DataMgr& d = DataMgr::getInstance();
    const FeedSaveObj f = FeedMgr::getInstance().getSaveObj();
    return {{"gold", d.getUserGold()},     {"feed", d.getUserFeed()},         {"feedStartT", f.feedStartT},
            {"feedEndT", f.feedEndT},      {"makingFeed", f.makingFeed},      {"makedFeed", f.makedFeed}};
}

void ConnectMgr::upgradeShop() {
    const DataMgr& d = DataMgr::getInstance();
    eng::Json body = purseSnapshot();
    body["flag"] = "shop_upgrade";
    body["feed_lv"] = d.getFeedLv();
    body["room_lv"] = d.getRoomLv();
    body["wash_lv"] = d.getWashLv();
    body["drug_lv"] = d.getDrugLv();
    body["toy_lv"] = d.getToyLv();
    body["feed_maker_lv"] = d.getFeedMakerLv();
    body["gold_maker_lv"] = d.getGoldMakerLv();
    if (tap_) tap_("shop_upgrade", body);
}

void ConnectMgr::saveOneVuvidu(const VuviduData* data) {
    if (!data) return;
    eng::Json body = purseSnapshot();
    body["flag"] = "save_one_vuvidu";
    body["idx"] = data->idx();
    body["vuvidu_data"] = data->getSaveObj();
    if (tap_) tap_("save_one_vuvidu", body);
}

} // namespace vn
