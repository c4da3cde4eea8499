#pragma once
// A tween moves properties of one target from their values when it starts (after its delay)
// to end values over `duration` seconds of juggler time, through an easing.
//
// Each property has a key ("x", "alpha", "fill", ...). When a tween starts, every other
// started tween of the same target sharing a key is cancelled: a new tween of a property
// replaces the running one. An empty key never clashes. A tween with an owner (setOwner) stops
// silently once the owner's lifetime dies: no setter call and no callback after dispose.
//
// Repeats: repeatCount runs in all (1 by default, 0 = forever); with reverse every second
// run goes back to the start values; repeatDelay waits between runs. onComplete runs once,
// after the last run, with the end values already set.
#include "engine/anim/AnimHandle.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Expiring.h"
#include "engine/core/Lifetime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Tween final : public Expiring {
public:
    using Getter = std::function<double()>;
    using Setter = std::function<void(double)>;
    using Callback = std::function<void()>;

    // `target` only identifies the tween for replacement and kill-by-target (see targetOf).
    Tween(const void* target, double duration, EaseFn ease = Easing::linear);
    ~Tween() override;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    static std::shared_ptr<Tween> create(const void* target, double duration,
                                         EaseFn ease = Easing::linear);

    Tween& setOwner(LifetimeRef owner);

    // From the getter's value at start to `end`.
    Tween& animate(std::string key, Getter get, Setter set, double end);
    // Fixed start and end, for a plain setter (a sound channel's volume, say).
    Tween& animateFromTo(std::string key, Setter set, double from, double to);
    // Along a quadratic curve through one control value; animate x and y with the two
    // coordinates of the control point to move a target along the curve.
    Tween& animateCurve(std::string key, Getter get, Setter set, double control, double end);
    // A 0xRRGGBB colour, interpolated per channel (rounded, clamped to 0..255).
    Tween& animateColor(std::string key, std::function<uint32_t()> get,
                        std::function<void(uint32_t)> set, uint32_t end);

    Tween& setDelay(double seconds);
    Tween& setRepeatCount(int runs);
    Tween& setReverse(bool yoyo);
    Tween& setRepeatDelay(double seconds);
    Tween& onStart(Callback fn);
    Tween& onUpdate(Callback fn);
    Tween& onRepeat(Callback fn);
    Tween& onComplete(Callback fn);

    // Not yet completed nor cancelled (also while waiting for its delay).
    bool active() const { return !finished(); }
    bool started() const { return started_; }
    bool finished() const override;
    void cancel() override;
    const void* target() const override { return target_; }
    bool hasKey(std::string_view key) const;

    double duration() const { return duration_; }
    // Time into the current run (negative during a delay), 0..duration.
    double currentTime() const { return current_; }
    // Runs completed so far.
    int runsDone() const { return runsDone_; }

    void advanceTime(double dt) override;

    // Cancels every tween (started or waiting) acting on `target`, on any juggler.
    static void killTweensOf(const void* target);

private:
    enum class Kind { Number, Curve, Color };
    struct Prop {
        std::string key;
        Kind kind = Kind::Number;
        Getter get;
        Setter set;
        std::function<uint32_t()> getColor;
        std::function<void(uint32_t)> setColor;
        std::optional<double> from;
        double to = 0, control = 0;
        uint32_t fromColor = 0, toColor = 0;
    };
    bool ownerGone() const { return owned_ && !owner_.alive(); }
    // Returns false when a callback ended the tween.
    bool begin();
    void apply(double ratio);
    bool runCallback(const Callback& fn);
    void finish();

    const void* target_;
    double duration_;
    EaseFn ease_;
    LifetimeRef owner_;
    bool owned_ = false;
    std::vector<Prop> props_;
    double delay_ = 0, repeatDelay_ = 0;
    int repeatCount_ = 1;
    bool reverse_ = false;
    Callback onStart_, onUpdate_, onRepeat_, onComplete_;

    double current_ = 0;
    bool started_ = false;
    bool done_ = false;
    bool registered_ = false;
    int runsDone_ = 0;
};

using TweenHandle = AnimHandle<Tween>;

} // namespace eng
