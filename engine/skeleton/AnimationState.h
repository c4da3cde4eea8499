#pragma once
// Playback of one animation: play counts, time scale is applied by the caller, and the events the playhead
// passes (frame labels, loop ends, completion) are reported in time order.
#include "engine/skeleton/SkeletonData.h"

#include <string>
#include <vector>

namespace eng {

struct AnimationEvent {
    enum class Kind { FrameLabel, LoopComplete, Complete };
    Kind kind = Kind::FrameLabel;
    std::string label;       // frame label name (FrameLabel only)
    std::string animation;   // the animation that raised it
};

class AnimationState {
public:
    // From the start; playTimes 0 = forever, < 0 = the animation's own loop count.
    void play(const AnimationData* anim, double frameRate, int playTimes);
    // Holds the pose at `seconds` into the animation; no events.
    void stopAt(const AnimationData* anim, double frameRate, double seconds);
    void stop() { playing_ = false; }
    void advance(double dt, std::vector<AnimationEvent>& out);

    const AnimationData* animation() const { return anim_; }
    bool playing() const { return playing_; }
    bool completed() const { return completed_; }
    int playTimes() const { return playTimes_; }
    // Position inside the current loop, in frames (fractional).
    double frame() const;

private:
    const AnimationData* anim_ = nullptr;
    double frameRate_ = 30;
    int playTimes_ = 0;
    double total_ = 0;     // seconds since the start of the first loop
    bool playing_ = false;
    bool completed_ = false;
    bool started_ = false;
};

// Local transform of a bone at a frame: setup pose combined with its track.
struct BonePose {
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;  // rotation in degrees
    int displayIndex = 0;
};
BonePose evaluateBone(const BoneData& bone, const BoneTrack* track, double frame);

} // namespace eng
