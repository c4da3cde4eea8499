#include "manager/HouseAdMgr.h"

#include "GameContext.h"

namespace vn {

namespace {
struct HouseAdMgrHolder {
    DisplaySingleton<HouseAdMgr> s;
};
} // namespace

HouseAdMgr& HouseAdMgr::getInstance() { return GameContext::current().get<HouseAdMgrHolder>().s.instance(); }

std::unique_ptr<HouseAdMgr> HouseAdMgr::takeInstance() {
    return GameContext::current().get<HouseAdMgrHolder>().s.take();
}

} // namespace vn
