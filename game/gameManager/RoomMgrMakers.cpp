// The room's gold and feed makers: placing them, the animals' drop onto them, the end of a work
// and carrying a hidden maker along with its worker.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "gameManager/DataMgr.h"
#include "gameManager/RoomMgr.h"
#include "objects/MakerObj.h"
#include "objects/ani/VuviduAni.h"

namespace vn {

namespace {

double rnd() { return eng::Random::global().nextDouble(); }

} // namespace

MakerObj* RoomMgr::getMakerObj(int kind) const { return kind == MAKER_GOLD ? goldMakerObj : feedMakerObj; }

void RoomMgr::makeMaker(int kind) {
    kind = kind == MAKER_GOLD ? MAKER_GOLD : MAKER_FEED;
    MakerObj*& slot = kind == MAKER_GOLD ? goldMakerObj : feedMakerObj;
    if (slot) return;
    slot = ctlSp->addChild(std::make_unique<MakerObj>(kind, _inGame));
    const DataMgr& d = DataMgr::getInstance();
    const bool gold = kind == MAKER_GOLD;
    const double storedX = gold ? d.getGoldMakerX() : d.getFeedMakerX();
    const double storedY = gold ? d.getGoldMakerY() : d.getFeedMakerY();
    // y 0 is never placed; so is a place that is no number at all (a damaged file).
    if (storedY == 0 || !std::isfinite(storedX) || !std::isfinite(storedY)) {
        // First placement: anywhere on the floor, kept from now on.
        const double x = ROOM_RECT.x + ROOM_RECT.width * rnd();
        const double y = ROOM_RECT.y + ROOM_RECT.height * rnd();
        slot->setPosition(x, y);
        MakerObj::storePlace(kind, x, y);
    } else {
        // A stored place off the floor is brought back onto it.
        slot->setPosition(std::clamp(storedX, ROOM_RECT.x, ROOM_RECT.x + ROOM_RECT.width),
                          std::clamp(storedY, ROOM_RECT.y, ROOM_RECT.y + ROOM_RECT.height));
    }
    addToList(slot);
    changeYScale(*slot);
    slot->init();
}

void RoomMgr::removeMaker(MakerObj* maker) {
    if (!maker) return;
    if (maker == feedMakerObj) feedMakerObj = nullptr;
    if (maker == goldMakerObj) goldMakerObj = nullptr;
    takeFromList(maker);
    maker->destroy();
    maker->removeFromParent(true);
}

bool RoomMgr::chkHitMaker(VuviduAni* animal, bool hover) {
    if (!animal) return false;
    MakerObj* first = goldMakerObj;
    MakerObj* second = feedMakerObj;
    // The maker lower on the screen stands in front: it is asked first.
    if (first && second && second->y() > first->y()) std::swap(first, second);
    for (MakerObj* m : {first, second})
        if (m && m->chkAct(animal, hover)) return true;
    return false;
}

void RoomMgr::endMakerAni(int kind) {
    if (MakerObj* m = getMakerObj(kind)) m->showGetPop();
}

void RoomMgr::dropMaker(int kind, double x, double y) {
    if (MakerObj* m = getMakerObj(kind)) m->setPosition(x, y);
    // Stored even without that maker in the room.
    MakerObj::storePlace(kind, x, y);
}

} // namespace vn
