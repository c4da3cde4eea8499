#include "net/ConnectMgr.h"

#include "GameContext.h"
#include "engine/core/Log.h"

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

} // namespace vn
