#pragma once
// The server client's account port as the local store holds it: customer numbers and wipes in
// SaveMgr, the purse from the player state.
#include "net/ConnPorts.h"

namespace vn {

class LocalAccount final : public ConnAccount {
public:
    std::string getCustno() override;
    void setCustno(const std::string& custno) override;
    void saveCustnoLocal() override;
    bool loadCustnoLocal() override;
    void setTempUser(const std::string& custno, const std::string& nick) override;
    std::string tempCustno() override;
    void setNick(const std::string& nick) override;
    PurseSnapshot purse() override;
    void saveContestGold(int64_t stake) override;
    void resetAllLocal() override;
    void resetCustnoLocal() override;
};

} // namespace vn
