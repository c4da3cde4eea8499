/*
 * Drives property values over time and lets tweens of the same target find each other.
 * Construction enters a tween with a target in a registry shared by the whole process, and
 * finish() or the destructor takes it out. The builder methods fill a list of properties; the
 * first advanceTime() past the delay calls begin(), which cancels clashing tweens and fixes the
 * start values. From then on a step computes a ratio, apply() sends eased values to the setters,
 * and the callbacks follow. After each setter or callback the tween checks whether it has ended.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace eng {
namespace {

// Sums of 1/60 s steps miss round durations by a few ulps; this keeps "done at 0.5 s" on frame 30.
constexpr double kTimeEpsilon = 1e-9;

// Every tween with a target, for replacement and kill-by-target across jugglers. The flag
// lets tweens destroyed during static destruction (the main juggler's) skip a dead registry.
bool gRegistryGone = false;
struct Registry {
    std::unordered_multimap<const void*, Tween*> byTarget;
    ~Registry() { gRegistryGone = true; }
};
Registry& registry() {
    static Registry r;
    return r;
}

// Several tweens can share one target key, so the entry is found by its tween pointer and only
// that one is erased.
void unregisterTween(const void* target, Tween* t) {
    if (gRegistryGone) return;
    auto& m = registry().byTarget;
    auto [b, e] = m.equal_range(target);
    for (auto it = b; it != e; ++it) {
        if (it->second == t) {
            m.erase(it);
            return;
        }
    }
}

// Returns a snapshot because callers cancel the tweens they walk over, and cancel() erases from
// the map.
std::vector<Tween*> tweensOf(const void* target) {
    std::vector<Tween*> out;
    auto [b, e] = registry().byTarget.equal_range(target);
    for (auto it = b; it != e; ++it) out.push_back(it->second);
    return out;
}

// This form gives exactly a at r = 0 and exactly b at r = 1 for finite values, so a run lands on
// its end value without rounding error.
double lerp(double a, double b, double r) { return a * (1 - r) + b * r; }

// Halfway from 0x000000 to 0xFF8000, red is 127.5, rounded to 128, and green is 64, giving
// 0x804000. The clamp matters for easings that leave 0..1, where a channel would otherwise spill
// into its neighbour.
uint32_t lerpColor(uint32_t a, uint32_t b, double r) {
    uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        const double c = std::clamp(std::round(lerp(ca, cb, r)), 0.0, 255.0);
        out |= static_cast<uint32_t>(c) << shift;
    }
    return out;
}

} // namespace

Tween::Tween(const void* target, double duration, EaseFn ease)
    : target_(target), duration_(std::max(0.0, duration)), ease_(ease ? ease : Easing::linear) {
    // Registering here rather than in begin() lets killTweensOf() reach a tween still waiting for
    // its delay. A null target is never registered, so such a tween neither replaces others nor is
    // replaced.
    if (target_) {
        registry().byTarget.emplace(target_, this);
        registered_ = true;
    }
}

Tween::~Tween() {
    if (registered_) unregisterTween(target_, this);
}

std::shared_ptr<Tween> Tween::create(const void* target, double duration, EaseFn ease) {
    return std::make_shared<Tween>(target, duration, ease);
}

Tween& Tween::setOwner(LifetimeRef owner) {
    owner_ = std::move(owner);
    // Tells a tween that never had an owner from one whose owner has died; only the second counts
    // as finished.
    owned_ = true;
    return *this;
}

Tween& Tween::animate(std::string key, Getter get, Setter set, double end) {
    Prop p;
    p.key = std::move(key);
    p.get = std::move(get);
    p.set = std::move(set);
    p.to = end;
    props_.push_back(std::move(p));
    return *this;
}

Tween& Tween::animateFromTo(std::string key, Setter set, double from, double to) {
    Prop p;
    p.key = std::move(key);
    p.set = std::move(set);
    // With from already set, begin() keeps it instead of looking for a getter.
    p.from = from;
    p.to = to;
    props_.push_back(std::move(p));
    return *this;
}

Tween& Tween::animateCurve(std::string key, Getter get, Setter set, double control, double end) {
    Prop p;
    p.key = std::move(key);
    p.kind = Kind::Curve;
    p.get = std::move(get);
    p.set = std::move(set);
    p.control = control;
    p.to = end;
    props_.push_back(std::move(p));
    return *this;
}

Tween& Tween::animateColor(std::string key, std::function<uint32_t()> get,
                           std::function<void(uint32_t)> set, uint32_t end) {
    Prop p;
    p.key = std::move(key);
    p.kind = Kind::Color;
    p.getColor = std::move(get);
    p.setColor = std::move(set);
    p.toColor = end & 0xFFFFFF;
    props_.push_back(std::move(p));
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    delay_ = std::max(0.0, seconds);
    // Waiting is negative time: a delay of 0.5 starts the clock at -0.5. Once the tween has
    // started, a new delay is stored but no longer moves the clock.
    if (!started_) current_ = -delay_;
    return *this;
}
Tween& Tween::setRepeatCount(int runs) { repeatCount_ = std::max(0, runs); return *this; }
Tween& Tween::setReverse(bool yoyo) { reverse_ = yoyo; return *this; }
Tween& Tween::setRepeatDelay(double seconds) { repeatDelay_ = std::max(0.0, seconds); return *this; }
Tween& Tween::onStart(Callback fn) { onStart_ = std::move(fn); return *this; }
Tween& Tween::onUpdate(Callback fn) { onUpdate_ = std::move(fn); return *this; }
Tween& Tween::onRepeat(Callback fn) { onRepeat_ = std::move(fn); return *this; }
Tween& Tween::onComplete(Callback fn) { onComplete_ = std::move(fn); return *this; }

bool Tween::finished() const { return done_ || ownerGone(); }

bool Tween::hasKey(std::string_view key) const {
    return !key.empty() &&
           std::any_of(props_.begin(), props_.end(), [&](const Prop& p) { return p.key == key; });
}

void Tween::finish() {
    done_ = true;
    if (registered_) {
        unregisterTween(target_, this);
        registered_ = false;
    }
}

void Tween::cancel() { finish(); }

void Tween::killTweensOf(const void* target) {
    if (!target) return;
    // cancel() runs no callbacks, so cancelling one tween can't destroy another whose pointer is
    // still in the snapshot.
    for (Tween* t : tweensOf(target)) t->cancel();
}

bool Tween::runCallback(const Callback& fn) {
    if (fn) {
        // A copy: the callback may replace itself (or the tween's other callbacks).
        const Callback call = fn;
        call();
    }
    // The callback may have disposed the owner; finishing now makes the false result stop
    // advanceTime() before any further setter or callback.
    if (ownerGone()) finish();
    return !done_;
}

bool Tween::begin() {
    started_ = true;
    if (target_) {
        for (Tween* other : tweensOf(target_)) {
            // Tweens still in their delay are left alone; they do their own clash check when they
            // begin.
            if (other == this || !other->started_ || other->done_) continue;
            const bool clash = std::any_of(props_.begin(), props_.end(),
                                           [&](const Prop& p) { return other->hasKey(p.key); });
            if (clash) other->cancel();
        }
    }
    for (auto& p : props_) {
        switch (p.kind) {
        case Kind::Number:
        case Kind::Curve:
            // Read once, when the delay is over, so later runs repeat from the same start value.
            // Without a getter the start is 0.
            if (!p.from) p.from = p.get ? p.get() : 0.0;
            break;
        case Kind::Color:
            p.fromColor = (p.getColor ? p.getColor() : 0xFFFFFF) & 0xFFFFFF;
            break;
        }
    }
    return runCallback(onStart_);
}

void Tween::apply(double ratio) {
    const double e = ease_(ratio);
    for (const auto& p : props_) {
        switch (p.kind) {
        case Kind::Number:
            if (p.set) p.set(lerp(*p.from, p.to, e));
            break;
        case Kind::Curve: {
            const double u = 1 - e;
            // Quadratic Bezier: from 0 with control 100 to 40, e = 0.5 gives 0 + 50 + 10 = 60. The
            // dereference relies on begin() having filled from.
            if (p.set) p.set(u * u * *p.from + 2 * u * e * p.control + e * e * p.to);
            break;
        }
        case Kind::Color:
            if (p.setColor) p.setColor(lerpColor(p.fromColor, p.toColor, e));
            break;
        }
        // A setter may dispose the owner or cancel this tween.
        if (ownerGone()) finish();
        if (done_) return;
    }
}

void Tween::advanceTime(double dt) {
    if (done_) return;
    if (ownerGone()) {
        finish();
        return;
    }
    double t = current_ + dt;
    for (;;) {
        if (t < -kTimeEpsilon) {
            current_ = t;
            return;
        }
        if (!started_ && !begin()) return;
        // A zero duration ends its run at once with ratio 1, so the division below is never
        // reached with 0.
        const bool runEnds = t >= duration_ - kTimeEpsilon;
        current_ = runEnds ? duration_ : std::max(0.0, t);
        double ratio = runEnds || duration_ <= 0 ? 1.0 : current_ / duration_;
        // Odd runs are the way back. The ratio is mirrored before easing, so the way back retraces
        // the same eased path.
        if (reverse_ && runsDone_ % 2 == 1) ratio = 1 - ratio;
        apply(ratio);
        if (done_ || !runCallback(onUpdate_)) return;
        if (!runEnds) return;

        ++runsDone_;
        if (repeatCount_ != 0 && runsDone_ >= repeatCount_) {
            // Finishing before the callback means onComplete already sees finished() as true, and
            // a tween it starts on the same target no longer meets this one in the registry.
            finish();
            const Callback complete = onComplete_;
            if (complete) complete();
            return;
        }
        if (!runCallback(onRepeat_)) return;
        const double excess = std::max(0.0, t - duration_);
        // Time past the end carries into the pause and the next run. With duration 0.5 and repeat
        // delay 0.2, t = 0.6 leaves -0.1, so 0.1 s more to wait; t = 0.8 leaves 0.1, which the
        // loop plays at once.
        t = excess - repeatDelay_;
        current_ = t;
        // The frame that ends a run shows its end values unless time is left over; a
        // zero-length run repeats at most once per call.
        if (t <= kTimeEpsilon || duration_ + repeatDelay_ <= kTimeEpsilon) return;
    }
}

} // namespace eng
