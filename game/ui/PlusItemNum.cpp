#include "ui/PlusItemNum.h"

#include <algorithm>
#include <memory>

#include "Assets.h"
#include "engine/anim/Tweens.h"
#include "objects/NumObj.h"

namespace vn {

PlusItemNum::PlusItemNum() {
    setTouchable(false);
    auto icon = std::make_unique<eng::MovieClip>(Assets::getGame().getTextures("itemIcon"));
    icon->stop();
    icon_ = addChild(std::move(icon));
    auto num = std::make_unique<NumObj>(DIGITS, NumObj::GWB, false, NumObj::LEFT);
    num->setPosition(54, 10);
    num_ = addChild(std::move(num));
    setAp(0);
}

void PlusItemNum::setAp(double v) {
    ap_ = v;
    setAlpha(std::clamp(v, 0.0, 1.0));
}

int64_t PlusItemNum::shownAmount() const { return num_->num(); }

void PlusItemNum::setData(int type, int64_t amount, double px, double py) {
    icon_->setCurrentFrame(type);
    num_->setNum(std::clamp<int64_t>(amount, 0, MAX_SHOWN));
    // The label is centred on its point: the icon and the digits shown, whatever their count.
    eng::Rect shown = icon_->getBounds(this);
    if (const auto digits = num_->shownBounds(this)) shown = shown.unite(*digits);
    setPivotX(shown.x + shown.width / 2);
    setPivotY(shown.y + shown.height / 2);
    setPosition(px, py);
    setAp(2);
    // A label reused while it rises starts again from the new point.
    eng::Tweens::killTweensOf(*this);
    eng::Tweens::to(*this, 1, {.y = py - 100}, eng::Easing::quadOut);
    eng::Tweens::value(this, "ap", 1, [this] { return ap_; }, [this](double v) { setAp(v); }, 0, eng::Easing::quadOut,
                       lifetimeRef());
}

} // namespace vn
