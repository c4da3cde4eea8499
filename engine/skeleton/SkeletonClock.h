#pragma once
// The skeletal-animation clock: advances the armatures on it only when its owner says so, one step per
// tick. Armatures may be added and removed at any time, also from their own event handlers; one added
// during a step is first advanced by the next one. A destroyed or disposed armature simply drops out.
#include "engine/core/Lifetime.h"

#include <cstddef>
#include <vector>

namespace eng {

class Armature;

class SkeletonClock {
public:
    explicit SkeletonClock(double step = 1.0 / 60.0) : step_(step) {}
    ~SkeletonClock();
    SkeletonClock(const SkeletonClock&) = delete;
    SkeletonClock& operator=(const SkeletonClock&) = delete;

    // The clock the room loop and the contest games advance.
    static SkeletonClock& shared();

    // An armature is on at most one clock; adding it here takes it off its previous one.
    void add(Armature* a);
    void remove(Armature* a);
    bool contains(const Armature* a) const;
    size_t size() const;

    // One step of the clock's own length (the clock measures the step itself).
    void tick() { advanceTime(step_); }
    // A step of dt seconds (< 0: the clock's own step), scaled by timeScale.
    void advanceTime(double dt);
    double step() const { return step_; }
    void setStep(double s) { step_ = s > 0 ? s : step_; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }

    LifetimeRef lifetimeRef() const { return lifetime_.ref(); }

private:
    struct Entry {
        Armature* armature;
        LifetimeRef alive;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    double step_;
    double timeScale_ = 1;
    int depth_ = 0;
    Lifetime lifetime_;
};

} // namespace eng
