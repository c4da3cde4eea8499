/*
 * Connects the game-server client's account and message ports to the managers that do the work.
 * Two adapter classes forward the calls, holding no data of their own and looking their manager up
 * at the time of the call. One holder in the current GameContext owns both, and the two functions
 * at the end hand out references into it.
 */
#include "net/ConnPorts.h"

#include "GameContext.h"
#include "gameManager/DataMgr.h"
#include "gameManager/FeedMgr.h"
#include "gameManager/SaveMgr.h"
#include "ui/PopMsg.h"

namespace vn {

namespace {

class PopMsgView final : public ConnView {
public:
    void showLoading() override { PopMsg::getInstance().showLoading(); }
    void hideLoading() override { PopMsg::getInstance().hideLoading(); }
    void showMsg(const std::string& key, std::any data) override { PopMsg::getInstance().init(key, std::move(data)); }
};

// The account as the local store holds it, the purse of the player state and the feed production.
class LocalAccount final : public ConnAccount {
public:
    std::string getCustno() override { return SaveMgr::getInstance().getCustno().value_or(""); }
    void setCustno(const std::string& c) override { SaveMgr::getInstance().setCustno(c); }
    void saveCustnoLocal() override { SaveMgr::getInstance().saveCustnoLocal(); }
    // The number itself is dropped here and only its presence reported; callers read it afterwards
    // through getCustno.
    bool loadCustnoLocal() override { return SaveMgr::getInstance().loadCustnoLocal().has_value(); }
    void setTempUser(const std::string& c, const std::string& nick) override {
        SaveMgr::getInstance().setTempUser(c, nick);
    }
    // An empty string stands for no temporary user.
    std::string tempCustno() override {
        const auto t = SaveMgr::getInstance().getTempUser();
        return t ? t->custno : std::string();
    }
    void setNick(const std::string& nick) override { SaveMgr::getInstance().setNick(nick); }
    PurseSnapshot purse() override {
        const DataMgr& d = DataMgr::getInstance();
        // One snapshot supplies the four production values, so they belong together. The braces
        // below fill PurseSnapshot by position, so its member order matters.
        const FeedSaveObj f = FeedMgr::getInstance().getSaveObj();
        return {d.getUserGold(), d.getUserFeed(), f.feedStartT, f.feedEndT, f.makingFeed, f.makedFeed};
    }
    void saveContestGold(int64_t stake) override { SaveMgr::getInstance().saveContestGold(stake); }
    void resetAllLocal() override { SaveMgr::getInstance().resetAllLocal(); }
    void resetCustnoLocal() override { SaveMgr::getInstance().resetCustnoLocal(); }
};

struct ConnPortsHolder {
    PopMsgView view;
    LocalAccount account;
};

} // namespace

// The reference points into the context current at the time of the call, so fetch it again after a
// context change.
ConnView& popMsgView() { return GameContext::current().get<ConnPortsHolder>().view; }
ConnAccount& localAccount() { return GameContext::current().get<ConnPortsHolder>().account; }

} // namespace vn
