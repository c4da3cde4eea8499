#include "gameManager/RoomMgr.h"

#include "GameContext.h"

namespace vn {

namespace {
struct RoomMgrHolder {
    DisplaySingleton<RoomMgr> s;
};
} // namespace

RoomMgr& RoomMgr::getInstance() { return GameContext::current().get<RoomMgrHolder>().s.instance(); }

std::unique_ptr<RoomMgr> RoomMgr::takeInstance() { return GameContext::current().get<RoomMgrHolder>().s.take(); }

void RoomMgr::initIntro(InGame* room) {
    room_ = room;
    introRunning_ = true;
}

} // namespace vn
