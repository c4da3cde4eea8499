#include "gameManager/AniMgr.h"

#include "GameContext.h"
#include "gameManager/ResourceMgr.h"

namespace vn {

AniMgr& AniMgr::getInstance() { return GameContext::current().get<AniMgr>(); }

void AniMgr::parseContest(const std::vector<std::string>& codes) {
    room_.reset();
    makeTempFactory();
    codes_ = codes;
    ResourceMgr::getInstance().getVuviduResource(contest_.get(), codes_);
}

} // namespace vn
