/*
 * Forwards the account port's calls to the manager singletons: purse asks DataMgr, the rest go to
 * SaveMgr. It keeps no state of its own and turns SaveMgr's optional results into plain values, so
 * a caller cannot tell an absent customer number from an empty one.
 */
#include "gameManager/LocalAccount.h"

#include "gameManager/DataMgr.h"
#include "gameManager/SaveMgr.h"

namespace vn {

std::string LocalAccount::getCustno() { return SaveMgr::getInstance().getCustno().value_or(""); }
void LocalAccount::setCustno(const std::string& c) { SaveMgr::getInstance().setCustno(c); }
void LocalAccount::saveCustnoLocal() { SaveMgr::getInstance().saveCustnoLocal(); }
// Reports only whether a number was found; the number itself is not passed on.
bool LocalAccount::loadCustnoLocal() { return SaveMgr::getInstance().loadCustnoLocal().has_value(); }
void LocalAccount::setTempUser(const std::string& c, const std::string& nick) { SaveMgr::getInstance().setTempUser(c, nick); }
std::string LocalAccount::tempCustno() {
    const auto t = SaveMgr::getInstance().getTempUser();
    return t ? t->custno : std::string();
}
void LocalAccount::setNick(const std::string& nick) { SaveMgr::getInstance().setNick(nick); }
PurseSnapshot LocalAccount::purse() { return DataMgr::getInstance().purseSnapshot(); }
void LocalAccount::saveContestGold(int64_t stake) { SaveMgr::getInstance().saveContestGold(stake); }
void LocalAccount::resetAllLocal() { SaveMgr::getInstance().resetAllLocal(); }
void LocalAccount::resetCustnoLocal() { SaveMgr::getInstance().resetCustnoLocal(); }

} // namespace vn
