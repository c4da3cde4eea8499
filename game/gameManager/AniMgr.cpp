#include "gameManager/AniMgr.h"

#include "GameContext.h"

namespace vn {

AniMgr& AniMgr::getInstance() { return GameContext::current().get<AniMgr>(); }

} // namespace vn
