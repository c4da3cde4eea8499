/*
 * Builds tweens and delayed calls, hands them to the chosen juggler or the main one, and returns a
 * handle to each. value() configures a tween and passes it on to start(), which applies the
 * options and adds it.
 */
#include "engine/anim/Tweens.h"

namespace eng::Tweens {

TweenHandle start(std::shared_ptr<Tween> tween, const TweenOptions& opts) {
    tween->setDelay(opts.delay)
        .setRepeatCount(opts.repeatCount)
        .setReverse(opts.reverse)
        .setRepeatDelay(opts.repeatDelay);
    // Empty option callbacks are skipped, so those already set on the tween survive.
    if (opts.onStart) tween->onStart(opts.onStart);
    if (opts.onUpdate) tween->onUpdate(opts.onUpdate);
    if (opts.onComplete) tween->onComplete(opts.onComplete);
    // Made before the add, because moving the pointer into the juggler leaves tween null.
    TweenHandle h(tween);
    (opts.juggler ? *opts.juggler : Juggler::main()).add(std::move(tween));
    return h;
}

TweenHandle value(const void* target, std::string key, double seconds, std::function<double()> get,
                  std::function<void(double)> set, double end, EaseFn ease,
                  std::optional<LifetimeRef> owner, const TweenOptions& opts) {
    auto t = Tween::create(target, seconds, ease);
    if (owner) t->setOwner(std::move(*owner));
    t->animate(std::move(key), std::move(get), std::move(set), end);
    return start(std::move(t), opts);
}

CallHandle delayedCall(double seconds, std::function<void()> fn, std::optional<LifetimeRef> owner,
                       Juggler* juggler) {
    auto c = std::make_shared<DelayedCall>(seconds, std::move(fn), std::move(owner));
    CallHandle h(c);
    (juggler ? *juggler : Juggler::main()).add(std::move(c));
    return h;
}

} // namespace eng::Tweens
