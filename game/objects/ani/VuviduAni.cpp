#include "objects/ani/VuviduAni.h"

#include "gameManager/VuviduData.h"

namespace vn {

VuviduAni::VuviduAni(RoomView* room, bool mini, std::shared_ptr<VuviduData> data, bool displayOnly)
    : room_(room), mini_(mini), data_(std::move(data)), displayOnly_(displayOnly) {}

void VuviduAni::destroy() {
    if (parent()) removeFromParent(true);
    else dispose();
}

void VuviduAni::updateLevelUI(bool tween, bool levelUp) {
    (void)tween;
    (void)levelUp;
    ++levelUiUpdates_;
}

void VuviduAni::eatAni(bool levelUp) {
    ++eats_;
    if (levelUp) ++levelUpEats_;
}

bool VuviduAni::chkHit(eng::Point p) const {
    const double w = mini_ ? 86 : 110, h = mini_ ? 75 : 120;
    const eng::Point at = localToGlobal({0, 0});
    return p.x >= at.x - w / 2 && p.x <= at.x + w / 2 && p.y >= at.y - h && p.y <= at.y;
}

} // namespace vn
