#include "gameManager/RoomMgr.h"

#include "GameContext.h"
#include "gameManager/VuviduMgr.h"
#include "objects/ani/VuviduAni.h"

namespace vn {

namespace {
struct RoomMgrHolder {
    DisplaySingleton<RoomMgr> s;
};
} // namespace

RoomMgr& RoomMgr::getInstance() { return GameContext::current().get<RoomMgrHolder>().s.instance(); }

std::unique_ptr<RoomMgr> RoomMgr::takeInstance() { return GameContext::current().get<RoomMgrHolder>().s.take(); }

VuviduAni* RoomMgr::makeVuvidu(bool small, std::shared_ptr<VuviduData> data) {
    return VuviduMgr::getInstance().makeMyVuviduAni(small, std::move(data));
}

bool RoomMgr::removeVuvidu(VuviduAni* actor) {
    if (!actor || actor->parent() != this) return false;
    VuviduMgr::getInstance().removeMyVuviduAni(actor, true);
    return true;
}

void RoomMgr::actSellAni(VuviduAni* actor) {
    if (actor && actor->parent() == this) actor->removeFromParent(true);
}

} // namespace vn
