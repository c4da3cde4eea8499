#pragma once
// What the game-server client needs from the rest of the game, behind two small interfaces so
// that a test can record them: the message box and loading indicator, and the local account.
#include <any>
#include <cstdint>
#include <string>

namespace vn {

// The six purse members that thirteen requests report, read when the request is built.
struct PurseSnapshot {
    int64_t gold = 0;
    int64_t feed = 0;
    int64_t feedStartT = 0;   // server seconds
    int64_t feedEndT = 0;     // server seconds
    int64_t makingFeed = 0;
    int64_t makedFeed = 0;
};

class ConnView {
public:
    virtual ~ConnView() = default;
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;
    virtual void showMsg(const std::string& key, std::any data = {}) = 0;
};

// The local store's side of an account: customer numbers, the purse, the wipes.
class ConnAccount {
public:
    virtual ~ConnAccount() = default;
    virtual std::string getCustno() = 0;
    virtual void setCustno(const std::string& custno) = 0;
    virtual void saveCustnoLocal() = 0;
    // True when a customer-number file exists (it is then deciphered into memory).
    virtual bool loadCustnoLocal() = 0;
    virtual void setTempUser(const std::string& custno, const std::string& nick) = 0;
    virtual std::string tempCustno() = 0;
    virtual void setNick(const std::string& nick) = 0;
    virtual PurseSnapshot purse() = 0;
    // The contest file: the stake of the contest in progress.
    virtual void saveContestGold(int64_t stake) = 0;
    // Progress wipe, then customer-number wipe.
    virtual void resetAllLocal() = 0;
    virtual void resetCustnoLocal() = 0;
};

// The message box PopMsg.
ConnView& popMsgView();
// The local record files (SaveMgr, DataMgr and the feed production).
ConnAccount& localAccount();

} // namespace vn
