// Power-up, contest, ranking, tutorial-end, reward and partner-log requests, and the links.
#include "AppLinks.h"
#include "Main.h"
#include "engine/core/Log.h"
#include "engine/device/UrlOpener.h"
#include "manager/AdMgr.h"
#include "net/ConnectMgr.h"

namespace vn {

void ConnectMgr::buyPowerup(const std::string& buyType) {
    ConnRequest req = flat("buy_powerup");
    req.body["buy_type"] = buyType;
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onBuyPowerup(r); };
    send(std::move(req));
}

void ConnectMgr::onBuyPowerup(ConnReply& r) {
    if (r.ok()) {
        applyBuyPowerup(r);
        view().showMsg("succ_inapp");
    } else if (r.errcode == "E3001") {
        view().showMsg("not_enough_ruby");
        applyRuby(r.result);
    } else {
        view().showMsg("network_err_intro");
    }
    hide();
}

void ConnectMgr::startContest(int64_t contestType, const eng::Json& entrants, int64_t stake) {
    ConnRequest req = flat("start_contest");
    req.body["contest_type"] = contestType;
    req.body["vuvidu_obj"] = entrants;
    req.body["price"] = stake;
    req.failKey = "network_err_continue";
    req.handler = [this, stake](ConnReply& r) {
        if (r.ok()) {
            saveContestGold(stake);
            applyStartContest(r);
        } else {
            view().showMsg("network_err_intro");
        }
        hide();
    };
    send(std::move(req));
}

void ConnectMgr::endContest(int64_t contestType, int64_t score, int64_t gold, int64_t ruby, int64_t usePower,
                            int64_t points) {
    ConnRequest req = flat("end_contest");
    req.body["contest_type"] = contestType;
    req.body["score"] = score;
    req.body["gold"] = gold;
    req.body["ruby"] = ruby;
    req.body["usepower"] = usePower;
    req.body["point_num"] = points;
    req.retry = true;
    req.failKey = "conn_resave";
    req.handler = [this](ConnReply& r) { onEndContest(r); };
    send(std::move(req));
    // The stake is settled by the report whatever becomes of it.
    saveContestGold(0);
}

void ConnectMgr::onEndContest(ConnReply& r) {
    if (r.ok()) applyEndContest(r);
    else view().showMsg("network_err_intro");
    hide();
}

void ConnectMgr::removeLimitContest(int64_t aidx, int64_t price) {
    ConnRequest req = flat("remove_limit");
    req.body["aidx"] = aidx;
    req.body["price"] = price;
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onRemoveLimit(r); };
    send(std::move(req));
}

void ConnectMgr::onRemoveLimit(ConnReply& r) {
    if (r.ok()) {
        applyRemoveLimit(r);
    } else if (r.errcode == "E3001") {
        view().showMsg("not_enough_ruby");
        applyRuby(r.result);
    }
    hide();
}

void ConnectMgr::getRankData(int64_t contestType, int64_t rankType) {
    ConnRequest req = flat("get_rank", true, false);
    req.body["contest_type"] = contestType;
    req.body["rank_type"] = rankType;
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onGetRank(r); };
    send(std::move(req));
}

void ConnectMgr::onGetRank(ConnReply& r) {
    if (r.ok()) applyGetRank(r);
    else view().showMsg("network_err_intro");
    hide();
}

void ConnectMgr::endTutorial(int64_t powerup) {
    ConnRequest req = flat("end_tutorial");
    req.body["powerup"] = powerup;
    withPurse(req);
    req.retry = true;
    req.failKey = "conn_resave";
    req.handler = [this](ConnReply& r) { onEndTutorial(r, false); };
    send(std::move(req));
}

void ConnectMgr::endTutorial2() {
    ConnRequest req = flat("end_tutorial2");
    req.body["powerup"] = 1;
    withPurse(req);
    req.retry = true;
    req.failKey = "conn_resave";
    req.handler = [this](ConnReply& r) { onEndTutorial(r, true); };
    send(std::move(req));
}

void ConnectMgr::onEndTutorial(ConnReply& r, bool declined) {
    if (r.ok()) applyEndTutorial(r, declined);
    hide();
}

void ConnectMgr::getUpRuby() {
    ConnRequest req = flat("upruby");
    req.indicator = Indicator::None;
    req.handler = [this](ConnReply& r) { onUpRuby(r); };
    send(std::move(req));
}

void ConnectMgr::onUpRuby(ConnReply& r) {
    // Read without its code; a reply without `result` changes nothing.
    if (r.result.empty()) return;
    if (eng::getInt(r.result, "remad") > 0) AdMgr::getInstance().setAdfree(true);
    applyUpRuby(r);
}

void ConnectMgr::getVideoAdReward(const std::string& videoType, const std::string& callType, int64_t idx,
                                  std::any context) {
    ConnRequest req = flat("video_ad_reward");
    req.body["platform"] = Main::PLATFORM();
    req.body["video_type"] = videoType;
    req.body["call_type"] = callType;
    if (callType == "contest") req.body["vuvidu_idx"] = idx;
    else if (callType == "open_box") req.body["idx"] = idx;
    if (callType == "open_box" || callType == "double") req.context = std::move(context);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onVideoAdReward(r); };
    send(std::move(req));
}

void ConnectMgr::onVideoAdReward(ConnReply& r) {
    // Acts only on a granted reward; whatever the reply, the context goes and the indicator too.
    applyVideoAdReward(r);
    r.context.reset();
    hide();
}

void ConnectMgr::connRoZev(const std::string& flag, const std::string& rewardApp, int64_t rewardType,
                           int64_t rewardCode) {
    ConnRequest req;
    req.flag = flag;
    req.page = ConnPage::PartnerLog;
    req.body = {{"info",
                 {{"flag", flag},
                  {"uid", account().getCustno()},
                  {"appid", Main::APP_ID},
                  {"adid", Main::AD_ID()},
                  {"gcode", Main::GAME_ID},
                  {"fcode", Main::VUVIDU_ID},
                  {"reward_type", rewardType},
                  {"reward_code", rewardCode},
                  {"reward_app", rewardApp},
                  {"version", AdMgr::VERSION}}}};
    req.indicator = Indicator::None;
    req.failKey = "network_err_continue";
    // The log's reply is not read; the rubies it may have credited come with upruby.
    req.handler = [this](ConnReply&) { getUpRuby(); };
    send(std::move(req));
}

void ConnectMgr::linkMoreGames() {
    const std::string url =
        Main::PLATFORM() == Main::IOS ? moreUrl_ : settings_.portalHost + "/?LANG=" + Main::LANG();
    if (url.empty()) return;  // iOS before any version-check reply
    if (eng::UrlOpener* u = AppLinks::getInstance().urls) u->open(url);
}

void ConnectMgr::linkMarket() {
    ++marketLinks_;
    const std::string url = Main::PLATFORM() == Main::IOS ? iosUrl_ : MARKET_URL + Main::APP_ID;
    if (url.empty()) return;
    if (eng::UrlOpener* u = AppLinks::getInstance().urls) u->open(url);
}

} // namespace vn
