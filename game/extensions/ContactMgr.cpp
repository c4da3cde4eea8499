#include "extensions/ContactMgr.h"

#include "GameContext.h"

namespace vn {

ContactMgr& ContactMgr::getInstance() { return GameContext::current().get<ContactMgr>(); }

} // namespace vn
