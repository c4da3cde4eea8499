/*
 * Turns elapsed seconds into a playhead position and events, and works out a bone's pose at a
 * frame. play() or stopAt() picks the animation, advance() moves total_, and frame() derives the
 * place in the current loop from total_, so no loop counter is kept. evaluateBone() holds no state
 * and takes the frame from its caller.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace eng {

void AnimationState::play(const AnimationData* anim, double frameRate, int playTimes) {
    anim_ = anim;
    frameRate_ = frameRate > 0 ? frameRate : 30;
    playTimes_ = anim == nullptr ? 0 : (playTimes < 0 ? anim->loop : playTimes);
    total_ = 0;
    started_ = false;
    playing_ = anim != nullptr;
    completed_ = false;
}

void AnimationState::stopAt(const AnimationData* anim, double frameRate, double seconds) {
    anim_ = anim;
    frameRate_ = frameRate > 0 ? frameRate : 30;
    // One play, so that a stop at the very end reads as the last frame in frame() and does not
    // wrap to 0.
    playTimes_ = 1;
    total_ = std::max(0.0, seconds);
    if (anim) total_ = std::min(total_, anim->duration / frameRate_);
    playing_ = false;
    completed_ = false;
}

// Fixed steps such as 1/60 s do not add up exactly; times this close count as equal.
constexpr double kEps = 1e-9;

// With 30 frames at 30 per second, total_ 2.5 in an endless run gives k = 2 and frame 15. In a run
// of two plays, total_ 2.0 gives 30, the end pose, not frame 0.
double AnimationState::frame() const {
    if (!anim_) return 0;
    const double d = anim_->duration / frameRate_;
    if (completed_ || (playTimes_ > 0 && total_ + kEps >= d * playTimes_)) return anim_->duration;
    const double k = std::floor((total_ + kEps) / d);
    const double inLoop = std::max(0.0, total_ - k * d);
    return std::min<double>(anim_->duration, inLoop * frameRate_);
}

void AnimationState::advance(double dt, std::vector<AnimationEvent>& out) {
    if (!playing_ || !anim_ || !(dt > 0)) return;
    const double d = anim_->duration / frameRate_;
    const double prev = total_;
    double now = prev + dt;
    const bool counted = playTimes_ > 0;
    if (counted) now = std::min(now, d * playTimes_);
    // Events in (prev, now]; the labels at the very start fire with the first step.
    const bool first = !started_;
    started_ = true;
    const long firstLoop = static_cast<long>(std::floor((prev + kEps) / d));
    // A huge step (a stalled frame) must not flood the listeners.
    const long lastLoop = std::min<long>(static_cast<long>(std::floor((now + kEps) / d)), firstLoop + 1000);
    // With the same 30 frames, a step from 0.9 to 1.1 s visits loops 0 and 1: labels after frame
    // 27, LoopComplete at 1.0, then labels from 0 to 3.
    for (long k = firstLoop; k <= lastLoop; ++k) {
        const double base = k * d;
        if (counted && k >= playTimes_) break;
        for (const auto& l : anim_->labels) {
            const double t = base + l.frame / frameRate_;
            // A label at time 0 is not later than prev, so the window test alone would miss it.
            const bool atStart = first && k == 0 && l.frame == 0;
            if (atStart || (t > prev + kEps && t <= now + kEps))
                out.push_back({AnimationEvent::Kind::FrameLabel, l.name, anim_->name});
        }
        const double end = base + d;
        if (end > prev + kEps && end <= now + kEps) {
            out.push_back({AnimationEvent::Kind::LoopComplete, {}, anim_->name});
            if (counted && k + 1 >= playTimes_) {
                out.push_back({AnimationEvent::Kind::Complete, {}, anim_->name});
                completed_ = true;
                playing_ = false;
                now = d * playTimes_;
                break;
            }
        }
    }
    total_ = now;
}

namespace {
double lerp(double a, double b, double t) { return a + (b - a) * t; }
} // namespace

// Keys are relative to the setup pose: position and rotation add, scale and alpha multiply. Setup
// x 10 with key x 0 at frame 0 and 20 at frame 10 gives 18 at frame 4. Keys must be in ascending
// frame order, as both scans stop at the first later one.
BonePose evaluateBone(const BoneData& bone, const BoneTrack* track, double frame) {
    BonePose p{bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY, bone.alpha, bone.displayIndex};
    if (!track || track->keys.empty()) return p;
    const auto& keys = track->keys;
    // Last key at or before the frame; before the first key the first one holds.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].frame <= frame) ++i;
    const KeyFrame& k0 = keys[i];
    KeyFrame k = k0;
    if (!k0.step && i + 1 < keys.size() && frame > k0.frame) {
        const KeyFrame& k1 = keys[i + 1];
        const double t = std::clamp((frame - k0.frame) / std::max(1, k1.frame - k0.frame), 0.0, 1.0);
        k.x = lerp(k0.x, k1.x, t);
        k.y = lerp(k0.y, k1.y, t);
        // Plain interpolation of the numbers: 350 to 10 turns back through 180, not the short way.
        k.rotation = lerp(k0.rotation, k1.rotation, t);
        k.scaleX = lerp(k0.scaleX, k1.scaleX, t);
        k.scaleY = lerp(k0.scaleY, k1.scaleY, t);
        k.alpha = lerp(k0.alpha, k1.alpha, t);
    }
    p.x += k.x;
    p.y += k.y;
    p.rotation += k.rotation;
    p.scaleX *= k.scaleX;
    p.scaleY *= k.scaleY;
    p.alpha *= k.alpha;
    // Displays switch without blending. A key without one leaves the earlier choice, and before
    // the first key the setup index stays.
    for (size_t j = 0; j < keys.size() && keys[j].frame <= frame; ++j)
        if (keys[j].display) p.displayIndex = *keys[j].display;
    return p;
}

} // namespace eng
