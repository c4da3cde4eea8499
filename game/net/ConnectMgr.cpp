/*
 * Carries every request from its body to its handler. send turns a request into a Pending, stores
 * it in pending_ under a fresh key and posts it as a form or an upload; complete takes it out
 * again by that key and runs the handler on the decoded reply, or fail when there is none. The
 * indicator raised by send is taken down by the handler or by fail. Retry requests also leave a
 * copy in the single retry_ slot, from which resave posts the latest one again.
 */
#include "net/ConnectMgr.h"

#include "AppLinks.h"
#include "GameContext.h"
#include "custom/GameIdentity.h"
#include "util/RunSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/HttpClient.h"

namespace vn {

namespace {

// A fresh number in [0, 1) for every address, so that no cache answers a request.
std::string freshRandom() { return eng::shortestDecimal(eng::Random::global().nextDouble()); }

} // namespace

ConnectMgr& ConnectMgr::getInstance() { return GameContext::current().get<ConnectMgr>(); }

// Any of the pointers may be null, and users of them test first. A later call replaces all four
// together.
void ConnectMgr::setGame(PopupPort* game, Main* main, IntroView* intro, RoomView* room) {
    game_ = game;
    main_ = main;
    intro_ = intro;
    room_ = room;
    // Built on the first call only, so calling setGame again does not wipe what has been put under
    // "value".
    if (verEnvelope_.is_null()) {
        verEnvelope_ = {{"info", {{"gid", GameIdentity::GAME_ID}}}, {"value", eng::Json::object()}};
    }
}

// The view, the account and the replies each fall back to a stock implementation when none has
// been set, so callers can use the references without a test.
ConnView& ConnectMgr::view() { return view_ ? *view_ : popMsgView(); }
ConnAccount& ConnectMgr::account() { return account_ ? *account_ : localAccount(); }
ConnReplies& ConnectMgr::replies() { return replies_ ? *replies_ : managerReplies(); }
// Unlike the three above, this may be null; send and post check it and end the request through
// fail.
eng::HttpClient* ConnectMgr::http() { return http_ ? http_ : AppLinks::getInstance().http; }

std::string ConnectMgr::pageUrl(ConnPage page) const {
    switch (page) {
    case ConnPage::Action: return settings_.gameHost + ACT_URL;
    case ConnPage::Upload: return settings_.gameHost + UPLOAD_URL;
    case ConnPage::Version: return settings_.portalHost + (RunSettings::current().platform == GameIdentity::IOS ? VER_URL_IOS : VER_URL_ANDROID);
    case ConnPage::PartnerLog: return settings_.portalHost + ROZEV_URL;
    }
    // Reached only for a value that no case names.
    return {};
}

ConnRequest ConnectMgr::flat(const std::string& flag, bool withCustno, bool withFcode) {
    ConnRequest req;
    req.flag = flag;
    req.body["flag"] = flag;
    if (withCustno) req.body["custno"] = account().getCustno();
    if (withFcode) req.body["fcode"] = GameIdentity::VUVIDU_ID;
    return req;
}

// Reads the local account even when another one has been set, whereas withPurse below asks
// account().
eng::Json ConnectMgr::purseSnapshot() { return localAccount().purse().toJson(); }

ConnRequest& ConnectMgr::withPurse(ConnRequest& req) {
    req.body.update(account().purse().toJson());
    return req;
}

void ConnectMgr::send(ConnRequest req) {
    if (tap_) {
        eng::Json seen = req.body;
        // Upload fields are not in the body, so they are folded in to give the tap one view of
        // both kinds of request.
        for (const auto& f : req.fields) seen[f.name] = f.value;
        tap_(req.flag, seen);
    }
    if (req.indicator == Indicator::Shown) view().showLoading();
    // Context and handler are moved out of req here, while flag and failKey are copied. The code
    // below may still read req.flag but must take the handler from p.
    Pending p{req.flag, req.indicator, req.failKey, std::move(req.context), std::move(req.handler)};

    if (req.page == ConnPage::Upload) {
        eng::HttpClient* client = http();
        if (!client) {
            fail(p, "no HTTP client");
            return;
        }
        const uint64_t key = nextKey_++;
        const std::string url = pageUrl(req.page) + "?nocashe=" + freshRandom();
        // Registered before the post, because complete ignores a key it cannot find, and the
        // client might answer at once.
        pending_.emplace(key, std::move(p));
        client->postMultipart(url, req.fields, req.img,
                              [this, key](const eng::HttpResponse& r) { complete(key, r); }, lifetime_.ref());
        return;
    }

    const std::string text = eng::dumpJson(req.body);
    if (req.retry) {
        // The address is made once per run; each retry flag puts its own body in.
        if (!retry_) retry_ = Retry{pageUrl(req.page) + "?ran=" + freshRandom(), {}, {}, {}};
        retry_->body = text;
        retry_->flag = req.flag;
        // Copied, not moved: p needs its own handler for this attempt, and the slot keeps one for
        // resave.
        retry_->handler = p.handler;
        post(retry_->url, text, std::move(p));
        return;
    }
    post(pageUrl(req.page) + "?ran=" + freshRandom(), text, std::move(p));
}

// Does nothing until a retry request has been sent. The repeat carries no context, so handlers of
// retry requests must not rely on one.
void ConnectMgr::resave() {
    if (!retry_) return;
    view().showLoading();
    post(retry_->url, retry_->body, Pending{retry_->flag, Indicator::Shown, "conn_resave", {}, retry_->handler});
}

void ConnectMgr::post(const std::string& url, const std::string& jsonText, Pending p) {
    eng::HttpClient* client = http();
    if (!client) {
        fail(p, "no HTTP client");
        return;
    }
    const uint64_t key = nextKey_++;
    pending_.emplace(key, std::move(p));
    client->postForm(url, "myObject", jsonText, [this, key](const eng::HttpResponse& r) { complete(key, r); },
                     lifetime_.ref());
}

void ConnectMgr::complete(uint64_t key, const eng::HttpResponse& response) {
    auto it = pending_.find(key);
    // A key already taken out is ignored, so a handler runs at most once per post.
    if (it == pending_.end()) return;
    // The request ends here: its handlers are released whatever the reply holds.
    Pending p = std::move(it->second);
    // Erased before the handler runs, since handlers may send again and so insert into pending_.
    pending_.erase(it);

    if (!response.ok || response.status < 200 || response.status > 299) {
        fail(p, std::string(eng::httpErrorName(response.error)) + " (" + std::to_string(response.status) + ")");
        return;
    }
    auto decoded = decodeReply(response.text());
    // A 2xx reply that cannot be decoded counts as a failure. A refusal with an error code does
    // decode and goes to the handler.
    if (!decoded) {
        fail(p, "reply without an envelope");
        return;
    }
    ConnReply& reply = *decoded;
    reply.context = std::move(p.context);
    if (p.handler) p.handler(reply);
}

void ConnectMgr::fail(Pending& p, const std::string& why) {
    // Flag and reason only: never the address's customer data or the body.
    eng::logWarn("request " + p.flag + " failed: " + why);
    // send raises the indicator for Shown only, but a failure takes it down for everything except
    // None, which covers one put up by someone else.
    if (p.indicator != Indicator::None) view().hideLoading();
    p.context.reset();
    p.handler = nullptr;
    if (!p.failKey.empty()) view().showMsg(p.failKey);
}

// Both ways do the same wipe, and wipesFirst only decides whether the message comes after it or
// before it.
void ConnectMgr::rejectAccount(bool wipesFirst) {
    ConnAccount& a = account();
    if (!wipesFirst) view().showMsg("err_custno_exit");
    a.resetAllLocal();
    a.resetCustnoLocal();
    if (wipesFirst) view().showMsg("err_custno_exit");
    hide();
}

} // namespace vn
