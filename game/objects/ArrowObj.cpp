/*
 * Drives the bounce as a chain of delayed calls rather than a looping tween: each bounce()
 * schedules its own rise and its own successor. init() starts the chain and destroy() breaks it.
 */
#include "objects/ArrowObj.h"

#include "engine/anim/Tweens.h"
#include "objects/WidgetTextures.h"

namespace vn {
namespace {
constexpr double kHeight = -30;
constexpr double kHalf = 0.4;
} // namespace

ArrowObj::ArrowObj() {
    arrow_ = addChild(std::make_unique<eng::Image>(WidgetTextures::get(WidgetAtlas::VuviduAddon, "touchArrow0000")));
    arrow_->setPivot(arrow_->quadWidth() / 2, arrow_->quadHeight());
    setVisible(false);
}

void ArrowObj::init() {
    // Without these cancels a repeated init() would leave two chains running side by side.
    up_.cancel();
    again_.cancel();
    setVisible(true);
    bounce();
}

void ArrowObj::destroy() {
    if (!visible()) return;
    setVisible(false);
    up_.cancel();
    again_.cancel();
    eng::Tweens::killTweensOf(*arrow_);
}

void ArrowObj::bounce() {
    arrow_->setY(kHeight);
    eng::Tweens::to(*arrow_, kHalf, {.y = 0.0}, eng::Easing::cubicIn);
    up_ = eng::Tweens::delayedCall(
        kHalf, [this] { eng::Tweens::to(*arrow_, kHalf, {.y = kHeight}, eng::Easing::cubicOut); }, lifetimeRef());
    again_ = eng::Tweens::delayedCall(2 * kHalf, [this] { bounce(); }, lifetimeRef());
}

} // namespace vn
