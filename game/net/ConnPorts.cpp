#include "net/ConnPorts.h"

#include "GameContext.h"
#include "engine/core/Log.h"
#include "ui/PopMsg.h"

namespace vn {

namespace {

class PopMsgView final : public ConnView {
public:
    void showLoading() override { PopMsg::getInstance().showLoading(); }
    void hideLoading() override { PopMsg::getInstance().hideLoading(); }
    void showMsg(const std::string& key, std::any data) override { PopMsg::getInstance().init(key, std::move(data)); }
};

// The account as the record files hold it; until they are wired in, a run keeps its customer
// numbers in memory and reports an empty purse.
class LocalAccount final : public ConnAccount {
public:
    std::string getCustno() override { return custno_; }
    void setCustno(const std::string& c) override { custno_ = c; }
    void saveCustnoLocal() override {}
    bool loadCustnoLocal() override { return !custno_.empty(); }
    void setTempUser(const std::string& c, const std::string& nick) override {
        tempCustno_ = c;
        tempNick_ = nick;
    }
    std::string tempCustno() override { return tempCustno_; }
    void setNick(const std::string& nick) override {
        if (!nick.empty()) tempNick_ = nick;
    }
    PurseSnapshot purse() override { return {}; }
    void saveContestGold(int64_t) override {}
    void resetAllLocal() override { eng::logInfo("progress wipe"); }
    void resetCustnoLocal() override {
        custno_.clear();
        tempCustno_.clear();
        tempNick_.clear();
    }

private:
    std::string custno_, tempCustno_, tempNick_;
};

struct ConnPortsHolder {
    PopMsgView view;
    LocalAccount account;
};

} // namespace

ConnView& popMsgView() { return GameContext::current().get<ConnPortsHolder>().view; }
ConnAccount& localAccount() { return GameContext::current().get<ConnPortsHolder>().account; }

} // namespace vn
