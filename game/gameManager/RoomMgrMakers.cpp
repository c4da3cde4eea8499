// The makers' side of an animal's drag. No maker is in the room yet, so none takes the animal.
#include "gameManager/RoomMgr.h"

namespace vn {

bool RoomMgr::chkHitMaker(VuviduAni* animal, bool hover) {
    (void)animal;
    (void)hover;
    return false;
}

void RoomMgr::dropMaker(int kind, double x, double y) {
    (void)kind;
    (void)x;
    (void)y;
}

} // namespace vn
