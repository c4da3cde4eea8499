#include "AppLinks.h"

#include "GameContext.h"

namespace vn {

AppLinks& AppLinks::getInstance() { return GameContext::current().get<AppLinks>(); }

} // namespace vn
