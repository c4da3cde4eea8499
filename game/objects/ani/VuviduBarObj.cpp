/*
 * Builds the level display from its parts and forwards level and feeding progress to them. The
 * display list owns the parts, and the fields only point to them. Call setLv() before setBar(),
 * because the marker is worked out from the level stored last.
 */
#include "objects/ani/VuviduBarObj.h"

#include <memory>

#include "Assets.h"
#include "custom/InGameConst.h"
#include "objects/BarObj.h"
#include "objects/NumObj.h"

namespace vn {

VuviduBarObj::VuviduBarObj() {
    setTouchable(false);
    auto star = std::make_unique<eng::MovieClip>(Assets::getVuviduAddon().getTextures("charStar"));
    star->stop();
    star->setPosition(-star->width() / 2, -23);
    starMark = addChild(std::move(star));
    auto bar = std::make_unique<BarObj>(BarObj::SMALL);
    bar->setPosition(8, 0);
    barObj = addChild(std::move(bar));
    auto icon = std::make_unique<eng::Image>(Assets::getVuviduAddon().texture("charLvBg0000"));
    icon->setPosition(-50, -2);
    barIcon = addChild(std::move(icon));
    auto num = std::make_unique<NumObj>(2, NumObj::ASS, false, NumObj::CENTER);
    num->setPosition(-44, 6);
    lvNum = addChild(std::move(num));
}

void VuviduBarObj::setLv(int lv) {
    lv_ = lv;
    lvNum->setNum(lv);
    starMark->setCurrentFrame(InGameConst::starForLevel(lv));
}

void VuviduBarObj::setBar(double ratio, bool animate, bool levelUp) {
    // Level 20 divides evenly by ten and gets the marker, 25 does not. The first test keeps the
    // initial level 0 from counting as a multiple.
    const bool marker = lv_ > 0 && lv_ % 10 == 0 && lv_ <= InGameConst::VUVIDU_MAX_LEVEL;
    barObj->setBar(ratio, animate, levelUp, marker);
}

} // namespace vn
