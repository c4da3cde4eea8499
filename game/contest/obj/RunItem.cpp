#include "contest/obj/RunItem.h"

#include <memory>

#include "Assets.h"
#include "engine/anim/Tweens.h"
#include "manager/SoundMgr.h"

namespace vn {

RunItem::RunItem(int kind, int extra) : _type(kind) {
    (void)extra;
    setTouchable(false);
    if (kind == TYPE_GOAL) return;
    const char* stem = kind == TYPE_RUBY ? "ruby" : kind == TYPE_ITEM ? "box" : "gold";
    auto clip = std::make_unique<eng::MovieClip>(Assets::getContestRun().getTextures(stem), 30);
    // The picture stands on the object's point, a little above its bottom edge.
    clip->setPivot(clip->width() / 2, clip->height() - (kind == TYPE_ITEM ? 15 : 8));
    pic_ = addChild(std::move(clip));
    if (kind == TYPE_ITEM) {
        pic_->stop();
    } else {
        eng::Juggler::main().add(*pic_);
    }
    _moveFlag = true;
}

void RunItem::update() {
    if (_type != TYPE_ITEM) return;
    if (++_ti < BOX_CYCLE) return;
    _ti = 0;
    eng::Tweens::killTweensOf(*this);
    hideCall_.cancel();
    if (_moveFlag) {
        eng::Tweens::to(*this, 0.3, {.alpha = 0, .scale = 0.1}, eng::Easing::backIn);
        // Still there to be eaten while it shrinks.
        hideCall_ = eng::Tweens::delayedCall(0.3, [this] { _moveFlag = false; }, lifetimeRef());
    } else {
        eng::Tweens::to(*this, 0.3, {.alpha = 1, .scale = 1}, eng::Easing::backOut);
        _moveFlag = true;
    }
}

void RunItem::destroy() {
    if (pic_) eng::Juggler::main().remove(pic_);
    setVisible(false);
}

void RunItem::eatItem() {
    if (_type == TYPE_GOAL) return;
    _moveFlag = false;
    if (_type == TYPE_ITEM) {
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_RUN_BURF);
        // A box eaten while it grows back stays hidden: its growing tween must not show it again.
        eng::Tweens::killTweensOf(*this);
        hideCall_.cancel();
        setScale(0.1);
        setAlpha(0);
        _ti = BOX_EATEN_TI;
        return;
    }
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_RUN_COIN);
    destroy();
}

void RunItem::dispose() {
    hideCall_.cancel();
    if (pic_) eng::Juggler::main().remove(pic_);
    RunObj::dispose();
}

} // namespace vn
