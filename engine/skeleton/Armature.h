#pragma once
// An armature built by a SkeletonFactory: a display container whose bones move by named animations.
// It advances only when its owner's SkeletonClock (or its parent armature) advances it; nothing moves by
// itself. Listeners are owned by the armature and die with it.
#include "engine/anim/Animatable.h"
#include "engine/display/Container.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SkeletonFactory;
class SkeletonClock;

class Armature : public Container, public Animatable {
public:
    ~Armature() override;

    const std::string& armatureName() const { return data_->name; }
    // The armature's display object (the armature itself).
    Container* display() { return this; }

    // Plays from the start; playTimes 0 = forever, < 0 = the animation's own count. False for an unknown
    // name, which changes nothing.
    bool gotoAndPlay(const std::string& animation, int playTimes = -1);
    // Shows the pose at `seconds` into the animation and stays there. False for an unknown name.
    bool gotoAndStop(const std::string& animation, double seconds = 0);
    void stop() { state_.stop(); }
    bool isPlaying() const { return state_.playing(); }
    bool isComplete() const { return state_.completed(); }
    // Name of the animation last started or stopped at ("" before any).
    std::string lastAnimationName() const;
    bool hasAnimation(const std::string& name) const { return data_->findAnimation(name) != nullptr; }
    std::vector<std::string> animationNames() const;
    // Current position inside the animation, in frames.
    double currentFrame() const { return state_.frame(); }

    // Speed of this armature and its children; 0 freezes it.
    double timeScale() const { return timeScale_; }
    void setTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }

    // Null when there is no such bone.
    Bone* getBone(const std::string& name) const;
    const std::vector<std::unique_ptr<Bone>>& bones() const { return bones_; }

    // Events. Frame labels fire each time the playhead passes them; loop complete at the end of each loop;
    // complete after the last loop of a counted play.
    using ListenerId = uint64_t;
    using LabelFn = std::function<void(Armature&, const std::string& label)>;
    using AnimFn = std::function<void(Armature&, const std::string& animation)>;
    ListenerId onFrameEvent(LabelFn fn);
    ListenerId onLoopComplete(AnimFn fn);
    ListenerId onComplete(AnimFn fn);
    void removeListener(ListenerId id);
    void removeAllListeners();

    // Moves the animation on (scaled by timeScale), then poses bones and child armatures and raises events.
    void advanceTime(double dt) override;
    // Recomputes the pose for the current time without moving on.
    void updatePose();

    // The clock this armature is on, or null (kept by SkeletonClock).
    SkeletonClock* clock() const { return clockAlive_.alive() ? clock_ : nullptr; }
    void dispose() override;

private:
    friend class SkeletonFactory;
    friend class SkeletonClock;
    Armature(std::shared_ptr<const SkeletonData> skeleton, const ArmatureData& data);
    void applyPose();

    struct Listener {
        ListenerId id;
        int kind;   // 0 label, 1 loop, 2 complete
        std::shared_ptr<LabelFn> label;
        std::shared_ptr<AnimFn> anim;
    };
    ListenerId addListener(Listener l);

    std::shared_ptr<const SkeletonData> skeleton_;
    const ArmatureData* data_;
    std::vector<std::unique_ptr<Bone>> bones_;
    AnimationState state_;
    double timeScale_ = 1;
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    SkeletonClock* clock_ = nullptr;
    LifetimeRef clockAlive_;
    std::vector<AnimationEvent> pending_;
};

} // namespace eng
