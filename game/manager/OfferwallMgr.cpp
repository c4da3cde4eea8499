#include "manager/OfferwallMgr.h"

#include "GameContext.h"

namespace vn {

OfferwallMgr& OfferwallMgr::getInstance() { return GameContext::current().get<OfferwallMgr>(); }

} // namespace vn
