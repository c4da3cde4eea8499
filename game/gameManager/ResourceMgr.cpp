#include "gameManager/ResourceMgr.h"

#include "GameContext.h"

namespace vn {

namespace {
struct ResourceMgrHolder {
    DisplaySingleton<ResourceMgr> s;
};
} // namespace

ResourceMgr& ResourceMgr::getInstance() { return GameContext::current().get<ResourceMgrHolder>().s.instance(); }

std::unique_ptr<ResourceMgr> ResourceMgr::takeInstance() {
    return GameContext::current().get<ResourceMgrHolder>().s.take();
}

} // namespace vn
