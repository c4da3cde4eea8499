#include "gameManager/BoardMgr.h"

#include "GameContext.h"

namespace vn {

BoardMgr& BoardMgr::getInstance() { return GameContext::current().get<BoardMgr>(); }

} // namespace vn
