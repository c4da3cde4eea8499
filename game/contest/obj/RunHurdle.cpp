/*
 * Picks one of three hurdle looks at random and plays its frames when destroyHurdle is called,
 * with a delayed call that later takes the picture off the clock.
 */
#include "contest/obj/RunHurdle.h"

#include <memory>
#include <string>

#include "Assets.h"
#include "engine/anim/Tweens.h"

namespace vn {

RunHurdle::RunHurdle(eng::Random& rnd) {
    setTouchable(false);
    // The second draw happens only when the first misses, giving shares of about 0.33, 0.335 and
    // 0.335.
    look_ = rnd.nextDouble() < 0.33 ? 0 : rnd.nextDouble() < 0.5 ? 1 : 2;
    const std::string stem = std::string("hurdle") + static_cast<char>('A' + look_);
    auto clip = std::make_unique<eng::MovieClip>(Assets::getContestRun().getTextures(stem), 30);
    clip->setPivot(clip->width() / 2, clip->height() - 15);
    clip->setLoop(false);
    clip->stop();
    pic_ = addChild(std::move(clip));
    _si = 40;
    _m = 1000;
    _moveFlag = true;
}

void RunHurdle::destroyHurdle() {
    // The flag lets a hurdle be smashed just once.
    if (!_moveFlag) return;
    _moveFlag = false;
    pic_->play();
    eng::Juggler::main().add(*pic_);
    releaseCall_ = eng::Tweens::delayedCall(2.0, [this] { destroy(); }, lifetimeRef());
}

void RunHurdle::destroy() { eng::Juggler::main().remove(pic_); }

void RunHurdle::dispose() {
    releaseCall_.cancel();
    if (pic_) eng::Juggler::main().remove(pic_);
    RunHitObj::dispose();
}

} // namespace vn
