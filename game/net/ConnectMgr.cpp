#include "net/ConnectMgr.h"

#include "GameContext.h"
#include "engine/core/Log.h"

namespace vn {

ConnectMgr& ConnectMgr::getInstance() { return GameContext::current().get<ConnectMgr>(); }

void ConnectMgr::chkVersion() {
    ++versionChecks_;
    eng::logInfo("version check (no game-server client yet)");
}

void ConnectMgr::newUserDataDB(const std::string&, const std::string&, std::optional<std::vector<uint8_t>> png) {
    eng::logInfo(png ? "new account with a photo requested" : "new account requested");
}

void ConnectMgr::setDataCode(const std::string&) { eng::logInfo("data-transfer code sent"); }

void ConnectMgr::saveTempStatus(const std::string& saveType) { eng::logInfo("account state save: " + saveType); }

void ConnectMgr::linkMarket() {
    ++marketLinks_;
    eng::logInfo("store page requested");
}

} // namespace vn
