// Power-up, contest, ranking, tutorial-end, reward and partner-log requests, and the links.
#include "AppLinks.h"
#include "custom/GameIdentity.h"
#include "util/RunSettings.h"
#include "engine/core/Log.h"
#include "engine/device/UrlOpener.h"
#include "net/ConnectMgr.h"

namespace vn {

namespace code = wire::code;
namespace flag = wire::flag;

// The body names only what is bought. The rubies and the power-up count that follow come from the
// reply, so nothing is deducted before it arrives.
void ConnectMgr::buyPowerup(const std::string& buyType) {
    ConnRequest req = flat(flag::kBuyPowerup);
    req.body["buy_type"] = buyType;
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onBuyPowerup(r); };
    send(std::move(req));
}

// Three outcomes: bought, too few rubies, and any other refusal. All of them end in hide, which
// takes down the indicator send put up. Failed transport does not come here; fail handles it.
void ConnectMgr::onBuyPowerup(ConnReply& r) {
    if (r.ok()) {
        replies().applyBuyPowerup({rubyOf(r.result), intOf(r.result, "powerup")});
        view().showMsg("succ_inapp");
    } else if (r.errcode == code::kNotEnoughRuby) {
        view().showMsg("not_enough_ruby");
        // A shortage means the local balance may have been out of step, so the one in the refusal
        // replaces it.
        replies().applyRuby(rubyOf(r.result));
    } else {
        view().showMsg("network_err_intro");
    }
    hide();
}

// The stake is remembered only once the server has accepted the start, and endContest sets it back
// to 0.
void ConnectMgr::startContest(int64_t contestType, const eng::Json& entrants, int64_t stake) {
    ConnRequest req = flat(flag::kStartContest);
    req.body["contest_type"] = contestType;
    req.body["vuvidu_obj"] = entrants;
    req.body["price"] = stake;
    req.failKey = "network_err_continue";
    // stake is captured by value because the handler runs after this method has returned, and the
    // figure is taken from the call, not the reply.
    req.handler = [this, stake](ConnReply& r) {
        if (r.ok()) {
            // Recorded before the popup moves on, so the stake is already on record when the
            // contest begins.
            saveContestGold(stake);
            replies().applyStartContest(listOf(r.result, "u_result"));
        } else {
            view().showMsg("network_err_intro");
        }
        hide();
    };
    send(std::move(req));
}

// Reports a finished contest. With retry set, send keeps the body and handler so that resave can
// post the same report again after a failure; conn_resave is the message shown then.
void ConnectMgr::endContest(int64_t contestType, int64_t score, int64_t gold, int64_t ruby, int64_t usePower,
                            int64_t points) {
    ConnRequest req = flat(flag::kEndContest);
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
    if (r.ok()) {
        const eng::Json& res = r.result;
        const eng::Json* updown = eng::member(res, "updown");
        // The inner array is positional: rank now, rank after, points after, updown. A missing
        // updown is sent on as null so that the array keeps four entries.
        replies().applyEndContest({rubyOf(res), eng::getInt(res, "upgold"),
                                   eng::Json::array({eng::getInt(res, "nowrank"), eng::getInt(res, "afterrank"),
                                                     eng::getInt(res, "afterpoint"), updown ? *updown : eng::Json()})});
    } else {
        view().showMsg("network_err_intro");
    }
    hide();
}

void ConnectMgr::removeLimitContest(int64_t aidx, int64_t price) {
    ConnRequest req = flat(flag::kRemoveLimit);
    req.body["aidx"] = aidx;
    req.body["price"] = price;
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onRemoveLimit(r); };
    send(std::move(req));
}

// The entry is found by the aidx echoed in the reply, so the handler needs no capture of the
// request's own. Refusals other than a ruby shortage end with just the indicator going down.
void ConnectMgr::onRemoveLimit(ConnReply& r) {
    if (r.ok()) {
        replies().applyRemoveLimit({eng::getInt(r.result, "aidx"), rubyOf(r.result)});
    } else if (r.errcode == code::kNotEnoughRuby) {
        view().showMsg("not_enough_ruby");
        replies().applyRuby(rubyOf(r.result));
    }
    hide();
}

void ConnectMgr::getRankData(int64_t contestType, int64_t rankType) {
    // The last argument leaves fcode out of the body; the customer number stays in.
    ConnRequest req = flat(flag::kGetRank, true, false);
    req.body["contest_type"] = contestType;
    req.body["rank_type"] = rankType;
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onGetRank(r); };
    send(std::move(req));
}

void ConnectMgr::onGetRank(ConnReply& r) {
    if (r.ok()) replies().applyGetRank(r.result);
    else view().showMsg("network_err_intro");
    hide();
}

// The purse goes along with the power-ups, so the server gets the player's figures in the same
// request that ends the tutorial. It is a retry request, like the contest report.
void ConnectMgr::endTutorial(int64_t powerup) {
    ConnRequest req = flat(flag::kEndTutorial);
    req.body["powerup"] = powerup;
    // Merged after the body's own fields, so on a shared name the purse's value would win.
    withPurse(req);
    req.retry = true;
    req.failKey = "conn_resave";
    req.handler = [this](ConnReply& r) { onEndTutorial(r, false); };
    send(std::move(req));
}

// Differs from endTutorial in its flag, a fixed power-up count of 1, and the true that the shared
// handler passes on as declined.
void ConnectMgr::endTutorial2() {
    ConnRequest req = flat(flag::kEndTutorial2);
    req.body["powerup"] = 1;
    withPurse(req);
    req.retry = true;
    req.failKey = "conn_resave";
    req.handler = [this](ConnReply& r) { onEndTutorial(r, true); };
    send(std::move(req));
}

// The starting set is one item and two animals, and it is applied whole or not at all. With any of
// the three missing or not an object, only the indicator changes.
void ConnectMgr::onEndTutorial(ConnReply& r, bool declined) {
    if (r.ok()) {
        const eng::Json* item = eng::member(r.result, "item");
        const eng::Json* first = eng::member(r.result, "vuvidu");
        const eng::Json* second = eng::member(r.result, "vuvidu2");
        // Half a starting set would leave the player without animals; keep what is there.
        if (item && item->is_object() && first && first->is_object() && second && second->is_object())
            replies().applyEndTutorial({*item, AnimalRow::from(*first), AnimalRow::from(*second), declined});
    }
    hide();
}

// Runs in the background: no indicator goes up, and the request sets no fail message here. The
// handler accordingly has no hide call.
void ConnectMgr::getUpRuby() {
    ConnRequest req = flat(flag::kUpRuby);
    req.indicator = Indicator::None;
    req.handler = [this](ConnReply& r) { onUpRuby(r); };
    send(std::move(req));
}

void ConnectMgr::onUpRuby(ConnReply& r) {
    // Read without its code; a reply without `result` changes nothing.
    if (r.result.empty()) return;
    // Ad-free is only ever switched on here. A remad of 0, or none at all, does not take it away.
    if (eng::getInt(r.result, "remad") > 0) replies().setAdfree();
    // Both figures are passed on as wholeOf gives them, including when one is absent, so the
    // receiver has to tell a missing value from a 0.
    replies().applyUpRuby({wholeOf(r.result, "upruby"), wholeOf(r.result, "ruby")});
}

// The call type decides what travels. The context stays on this side for the handler and is not
// part of the body.
void ConnectMgr::getVideoAdReward(const std::string& videoType, const std::string& callType, int64_t idx,
                                  std::any context) {
    ConnRequest req = flat(flag::kVideoAdReward);
    req.body["platform"] = RunSettings::current().platform;
    req.body["video_type"] = videoType;
    req.body["call_type"] = callType;
    // The same idx goes out under two names: vuvidu_idx for a contest, idx for a box. For other
    // call types it is not sent.
    if (callType == "contest") req.body["vuvidu_idx"] = idx;
    else if (callType == "open_box") req.body["idx"] = idx;
    // Only these two rewards act on something held by the caller. For the rest the context is
    // dropped when this method returns.
    if (callType == "open_box" || callType == "double") req.context = std::move(context);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onVideoAdReward(r); };
    send(std::move(req));
}

void ConnectMgr::onVideoAdReward(ConnReply& r) {
    // Acts only on a granted reward. A refusal (cool-down, daily cap) changes nothing and says
    // nothing: "ad_reward_fail" blames a video closed early, and this player watched it. Whatever
    // the reply, the context goes and the indicator too.
    if (r.ok()) onGrantedVideo(r);
    // Must follow onGrantedVideo, which hands the context to the box and double steps.
    r.context.reset();
    hide();
}

// Acted on only when the server granted it and named what it granted: a refused reward opens no
// box, doubles no contest and ends no rest.
void ConnectMgr::onGrantedVideo(ConnReply& r) {
    const eng::Json& res = r.result;
    // The branch follows the call type in the reply, not the one requested, and an unknown type
    // does nothing.
    const std::string type = eng::getText(res, "call_type");
    if (type == "rand_ruby") {
        const auto reward = wholeOf(res, "reward");
        const auto ruby = wholeOf(res, "ruby");
        // Both figures are checked before the message, so the player is not told of a reward while
        // the balance stays as it was.
        if (!reward || !ruby) return;
        view().showMsg("ad_reward", *reward);
        replies().applyRandRuby(*ruby);
    } else if (type == "rand_power") {
        const auto reward = wholeOf(res, "reward");
        const auto powerup = wholeOf(res, "powerup");
        if (!reward || !powerup) return;
        view().showMsg("ad_reward_powerup", *reward);
        replies().applyRandPower(*powerup);
    } else if (type == "contest") {
        if (const auto reward = wholeOf(res, "reward")) replies().applyContestVideo(*reward);
    } else if (type == "open_box") {
        // idx may be absent here; it goes along with the context, and the receiver decides between
        // them.
        replies().applyBoxVideo(wholeOf(res, "idx"), r.context);
    } else if (type == "double") {
        replies().applyDoubleVideo(r.context);
    }
}

// Does not use flat: this page takes its fields nested under "info", so the body is built by hand.
// A transport failure still shows a message, although no indicator is up.
void ConnectMgr::connRoZev(const std::string& flag, const std::string& rewardApp, int64_t rewardType,
                           int64_t rewardCode) {
    ConnRequest req;
    req.flag = flag;
    req.page = ConnPage::PartnerLog;
    req.body = {{"info",
                 {{"flag", flag},
                  {"uid", account().getCustno()},
                  {"appid", GameIdentity::APP_ID},
                  {"adid", RunSettings::current().adId},
                  {"gcode", GameIdentity::GAME_ID},
                  {"fcode", GameIdentity::VUVIDU_ID},
                  {"reward_type", rewardType},
                  {"reward_code", rewardCode},
                  {"reward_app", rewardApp},
                  {"version", AD_VERSION}}}};
    req.indicator = Indicator::None;
    req.failKey = "network_err_continue";
    // The log's reply is not read; the rubies it may have credited come with upruby.
    req.handler = [this](ConnReply&) { getUpRuby(); };
    send(std::move(req));
}

// On iOS the address is one kept in moreUrl_; elsewhere it is built from the portal host and the
// current language.
void ConnectMgr::linkMoreGames() {
    const std::string url =
        RunSettings::current().platform == GameIdentity::IOS ? moreUrl_ : settings_.portalHost + "/?LANG=" + RunSettings::current().lang;
    if (url.empty()) return;  // iOS before any version-check reply
    // Without a registered opener the call quietly does nothing.
    if (eng::UrlOpener* u = AppLinks::getInstance().urls) u->open(url);
}

void ConnectMgr::linkMarket() {
    // Counted before the address is looked at, so this is the number of calls, not of pages
    // opened.
    ++marketLinks_;
    const std::string url = RunSettings::current().platform == GameIdentity::IOS ? iosUrl_ : MARKET_URL + GameIdentity::APP_ID;
    if (url.empty()) return;
    if (eng::UrlOpener* u = AppLinks::getInstance().urls) u->open(url);
}

} // namespace vn
