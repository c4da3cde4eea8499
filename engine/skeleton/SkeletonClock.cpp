/*
 * Steps a list of armatures it does not own; each entry pairs a raw pointer with a lifetime
 * reference that tells whether the armature still exists. While a step runs, removal only marks an
 * entry, and the list is compacted once depth_ is back at zero, so indices hold during the loop.
 * Each armature keeps a back pointer to its clock, which add, remove and the destructor keep in
 * agreement.
 */
#include "engine/skeleton/SkeletonClock.h"

#include "engine/skeleton/Armature.h"

#include <algorithm>

namespace eng {

SkeletonClock::~SkeletonClock() {
    for (auto& e : entries_)
        if (e.alive.alive() && !e.removed) e.armature->clock_ = nullptr;
}

SkeletonClock& SkeletonClock::shared() {
    static SkeletonClock clock;
    return clock;
}

void SkeletonClock::add(Armature* a) {
    if (!a || a->isDisposed() || contains(a)) return;
    // Must come before the assignments below: the old clock's remove sets clock_ to null and would
    // wipe the new value.
    if (SkeletonClock* old = a->clock()) old->remove(a);
    entries_.push_back({a, a->lifetimeRef()});
    a->clock_ = this;
    a->clockAlive_ = lifetime_.ref();
}

void SkeletonClock::remove(Armature* a) {
    for (auto& e : entries_)
        if (!e.removed && e.armature == a && e.alive.alive()) {
            e.removed = true;
            a->clock_ = nullptr;
        }
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed || !e.alive.alive(); });
}

bool SkeletonClock::contains(const Armature* a) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.removed && e.armature == a && e.alive.alive(); });
}

size_t SkeletonClock::size() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return !e.removed && e.alive.alive(); }));
}

void SkeletonClock::advanceTime(double dt) {
    if (dt < 0) dt = step_;
    dt *= timeScale_;
    const LifetimeRef self = lifetime_.ref();
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // Copy: a handler may add armatures and grow the vector.
        const Entry e = entries_[i];
        if (e.removed || !e.alive.alive()) continue;
        e.armature->advanceTime(dt);
        // A handler may have destroyed this clock; then no member may be touched, not even depth_.
        if (!self.alive()) return;
    }
    --depth_;
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed || !e.alive.alive(); });
}

} // namespace eng
