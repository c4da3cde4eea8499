#pragma once
// The short way to animate display objects and to schedule calls, on Juggler::main() unless
// TweenOptions::juggler says otherwise.
//
//   Tweens::to(*coin, 0.6, {.x = 170, .y = 25}, Easing::circIn);
//   Tweens::to(*flash, 0.3, {.alpha = 0}, Easing::quadOut, {.onComplete = [this] { done(); }});
//   Tweens::curveTo(*heart, 1.0, {200, 50}, {400, 300}, Easing::quadOut);
//   Tweens::killTweensOf(*angel);
//   CallHandle next = Tweens::delayedCall(0.7, [this] { wander(); }, lifetimeRef());
//
// Tweens made here are owned by the object (its lifetimeRef()): they stop silently when it is
// disposed. Each property keeps its key ("x", "y", "alpha", "scaleX", "scaleY", "rotation",
// "tint"), so a new tween of x replaces a running tween of x; .scale sets scaleX and scaleY.
#include "engine/anim/DelayedCall.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/core/Geometry.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace eng {

// End values; unset fields are left alone.
struct TweenProps {
    std::optional<double> x, y, alpha, scale, scaleX, scaleY, rotation;
    std::optional<uint32_t> tint;  // 0xRRGGBB; 0xFFFFFF is no tint
};

struct TweenOptions {
    double delay = 0;
    int repeatCount = 1;  // runs in all, 0 = forever
    bool reverse = false;
    double repeatDelay = 0;
    std::function<void()> onStart, onUpdate, onComplete;
    Juggler* juggler = nullptr;  // nullptr = Juggler::main()
};

// What Tweens::to needs of an object: DisplayObject has all of it.
template <class T>
concept TweenableObject = requires(T& o, const T& c, double v, uint32_t col) {
    { c.x() } -> std::convertible_to<double>;
    { c.y() } -> std::convertible_to<double>;
    { c.alpha() } -> std::convertible_to<double>;
    { c.scaleX() } -> std::convertible_to<double>;
    { c.scaleY() } -> std::convertible_to<double>;
    { c.rotation() } -> std::convertible_to<double>;
    { c.tint() } -> std::convertible_to<uint32_t>;
    { c.lifetimeRef() } -> std::convertible_to<LifetimeRef>;
    o.setX(v);
    o.setY(v);
    o.setAlpha(v);
    o.setScaleX(v);
    o.setScaleY(v);
    o.setRotation(v);
    o.setTint(col);
};

namespace Tweens {

// Starts a tween on opts.juggler (or the main one) and returns a handle to it.
TweenHandle start(std::shared_ptr<Tween> tween, const TweenOptions& opts = {});

template <TweenableObject T>
TweenHandle to(T& obj, double seconds, const TweenProps& p, EaseFn ease = Easing::linear,
               const TweenOptions& opts = {}) {
    auto t = Tween::create(targetOf(&obj), seconds, ease);
    t->setOwner(obj.lifetimeRef());
    T* o = &obj;
    auto add = [&](const char* key, const std::optional<double>& end,
                   std::function<double()> get, std::function<void(double)> set) {
        if (end) t->animate(key, std::move(get), std::move(set), *end);
    };
    add("x", p.x, [o] { return o->x(); }, [o](double v) { o->setX(v); });
    add("y", p.y, [o] { return o->y(); }, [o](double v) { o->setY(v); });
    add("alpha", p.alpha, [o] { return o->alpha(); }, [o](double v) { o->setAlpha(v); });
    add("scaleX", p.scaleX ? p.scaleX : p.scale, [o] { return o->scaleX(); },
        [o](double v) { o->setScaleX(v); });
    add("scaleY", p.scaleY ? p.scaleY : p.scale, [o] { return o->scaleY(); },
        [o](double v) { o->setScaleY(v); });
    add("rotation", p.rotation, [o] { return o->rotation(); }, [o](double v) { o->setRotation(v); });
    if (p.tint) {
        t->animateColor("tint", [o] { return static_cast<uint32_t>(o->tint()); },
                        [o](uint32_t c) { o->setTint(c); }, *p.tint);
    }
    return start(std::move(t), opts);
}

// Moves obj's x and y along the quadratic curve from where it is through `control` to `end`.
template <TweenableObject T>
TweenHandle curveTo(T& obj, double seconds, Point control, Point end, EaseFn ease = Easing::linear,
                    const TweenOptions& opts = {}) {
    auto t = Tween::create(targetOf(&obj), seconds, ease);
    t->setOwner(obj.lifetimeRef());
    T* o = &obj;
    t->animateCurve("x", [o] { return o->x(); }, [o](double v) { o->setX(v); }, control.x, end.x);
    t->animateCurve("y", [o] { return o->y(); }, [o](double v) { o->setY(v); }, control.y, end.y);
    return start(std::move(t), opts);
}

// Any numeric property through a getter and setter (a bar's fill, a channel's volume).
// `target` and `key` identify it for replacement; `owner`, when given, ends it with its owner.
TweenHandle value(const void* target, std::string key, double seconds, std::function<double()> get,
                  std::function<void(double)> set, double end, EaseFn ease = Easing::linear,
                  std::optional<LifetimeRef> owner = {}, const TweenOptions& opts = {});

// Cancels every tween of the object (started or waiting), on every juggler.
template <class T>
void killTweensOf(const T& obj) {
    static_assert(!std::is_pointer_v<T>, "pass the object, not a pointer to it");
    Tween::killTweensOf(targetOf(&obj));
}

// Runs fn after `seconds`; with an owner it never runs once the owner is gone.
CallHandle delayedCall(double seconds, std::function<void()> fn,
                       std::optional<LifetimeRef> owner = {}, Juggler* juggler = nullptr);

} // namespace Tweens
} // namespace eng
