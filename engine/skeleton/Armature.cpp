/*
 * Poses a bone hierarchy and shows it through display containers. Each drawOrder entry gets a
 * slot, which takes the bone's transform, and a holder inside it for the displayed object.
 * advanceTime() moves the playhead, poses the bones, advances the nested armatures on show and
 * only then tells listeners, who thus see the new pose. Callbacks may destroy the armature, so its
 * lifetime is checked again before members are touched.
 */
#include "engine/skeleton/Armature.h"

#include "engine/skeleton/SkeletonClock.h"

#include <cmath>
#include <numbers>

namespace eng {

Armature* Bone::childArmature() const {
    if (userDisplay_ || current_ < 0 || current_ >= static_cast<int>(childArmatures_.size())) return nullptr;
    return childArmatures_[current_];
}

// A display is owned either by spare_ or, while shown, by holder_; the outgoing one returns to its
// own spare_ place so that it can be shown again. An index out of range becomes -1, nothing shown.
// Under a user display only current_ changes.
void Bone::showDisplay(int index) {
    if (index < 0 || index >= static_cast<int>(spare_.size())) index = -1;
    if (index == current_ && (index < 0 || shown_ || userDisplay_)) return;
    if (!userDisplay_ && shown_ && current_ >= 0) {
        spare_[current_] = holder_->removeChild(shown_, false);
        shown_ = nullptr;
    }
    current_ = index;
    if (userDisplay_ || index < 0 || !spare_[index]) return;
    shown_ = holder_->addChildAt(std::move(spare_[index]), 0);
}

void Bone::setDisplayIndex(int index) { showDisplay(index); }

// The first call parks the keyed display in spare_; later calls drop the previous user object
// instead. Even a null obj sets userDisplay_, which leaves the bone empty and keeps keyed displays
// hidden.
void Bone::setDisplay(std::unique_ptr<DisplayObject> obj) {
    if (!userDisplay_ && shown_ && current_ >= 0) spare_[current_] = holder_->removeChild(shown_, false);
    else if (userDisplay_ && shown_) holder_->removeChild(shown_, true);
    shown_ = nullptr;
    userDisplay_ = true;
    if (obj) shown_ = holder_->addChildAt(std::move(obj), 0);
}

// Only a pointer to data is kept, so data should belong to skeleton, whose shared ownership keeps
// it alive.
Armature::Armature(std::shared_ptr<const SkeletonData> skeleton, const ArmatureData& data)
    : skeleton_(std::move(skeleton)), data_(&data) {
    setName(data.name);
    bones_.reserve(data.bones.size());
    for (size_t i = 0; i < data.bones.size(); ++i) {
        auto b = std::unique_ptr<Bone>(new Bone());
        b->data_ = &data.bones[i];
        b->index_ = static_cast<int>(i);
        b->armature_ = this;
        // A parent must come before its children in data.bones: only earlier bones exist here, and
        // applyPose() needs the parent's world matrix first.
        if (data.bones[i].parent >= 0) b->parent_ = bones_[data.bones[i].parent].get();
        bones_.push_back(std::move(b));
    }
    // Slots are all direct children of the armature, so stacking follows drawOrder and not the
    // bone tree. applyPose() writes to every bone's slot, so each bone has to be listed.
    for (int idx : data.drawOrder) {
        Bone& b = *bones_[idx];
        b.slot_ = addChild(std::make_unique<Container>());
        b.slot_->setName(b.name());
        b.holder_ = b.slot_->addChild(std::make_unique<Container>());
    }
}

Armature::~Armature() = default;

std::string Armature::lastAnimationName() const { return state_.animation() ? state_.animation()->name : std::string(); }

std::vector<std::string> Armature::animationNames() const {
    std::vector<std::string> out;
    for (const auto& a : data_->animations) out.push_back(a.name);
    return out;
}

// An unknown name returns false and leaves the current playback alone. The first pose shows at
// once, but labels at frame 0 wait for the next advanceTime().
bool Armature::gotoAndPlay(const std::string& animation, int playTimes) {
    const AnimationData* a = data_->findAnimation(animation);
    if (!a) return false;
    state_.play(a, skeleton_->frameRate, playTimes);
    applyPose();
    return true;
}

bool Armature::gotoAndStop(const std::string& animation, double seconds) {
    const AnimationData* a = data_->findAnimation(animation);
    if (!a) return false;
    state_.stopAt(a, skeleton_->frameRate, seconds);
    applyPose();
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    for (const auto& b : bones_)
        if (b->name() == name) return b.get();
    return nullptr;
}

// Id 0 means nothing was registered: the armature is disposed or the function was empty.
Armature::ListenerId Armature::addListener(Listener l) {
    if (isDisposed()) return 0;
    l.id = nextId_++;
    listeners_.push_back(std::move(l));
    return listeners_.back().id;
}

Armature::ListenerId Armature::onFrameEvent(LabelFn fn) {
    return fn ? addListener({0, 0, std::make_shared<LabelFn>(std::move(fn)), nullptr}) : 0;
}
Armature::ListenerId Armature::onLoopComplete(AnimFn fn) {
    return fn ? addListener({0, 1, nullptr, std::make_shared<AnimFn>(std::move(fn))}) : 0;
}
Armature::ListenerId Armature::onComplete(AnimFn fn) {
    return fn ? addListener({0, 2, nullptr, std::make_shared<AnimFn>(std::move(fn))}) : 0;
}

void Armature::removeListener(ListenerId id) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.id == id; });
}

void Armature::removeAllListeners() { listeners_.clear(); }

void Armature::updatePose() { applyPose(); }

void Armature::applyPose() {
    const AnimationData* anim = state_.animation();
    const double frame = state_.frame();
    for (auto& bp : bones_) {
        Bone& b = *bp;
        const BoneTrack* track = nullptr;
        if (anim)
            for (const auto& t : anim->tracks)
                if (t.bone == b.index_) { track = &t; break; }
        b.pose_ = evaluateBone(*b.data_, track, frame);
        const BonePose& p = b.pose_;
        const double r = p.rotation * std::numbers::pi / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        const Matrix local{cs * p.scaleX, sn * p.scaleX, -sn * p.scaleY, cs * p.scaleY, p.x, p.y};
        b.world_ = b.parent_ ? local.then(b.parent_->world_) : local;
        const double alpha = p.alpha * (b.parent_ ? b.parent_->worldAlpha_ : 1.0);
        b.worldAlpha_ = alpha;

        // Splits the world matrix into what a slot can hold; shear from a parent's uneven scale is
        // lost. The determinant's sign puts mirroring into sy: scaleX -1 at rotation 0 becomes sx
        // 1, sy -1 and half a turn, the same picture.
        const Matrix& w = b.world_;
        double sx = std::hypot(w.a, w.b);
        const double det = w.a * w.d - w.b * w.c;
        // With the x axis collapsed there is nothing to divide by or take an angle from, so sy is
        // the plain length of the y axis and rotation is 0.
        const double sy = sx > 1e-9 ? det / sx : std::hypot(w.c, w.d);
        b.slot_->setPosition(w.tx, w.ty);
        b.slot_->setScaleX(sx);
        b.slot_->setScaleY(sy);
        b.slot_->setRotation(sx > 1e-9 ? std::atan2(w.b, w.a) : 0.0);
        b.slot_->setAlpha(alpha);
        // Acts only when the keyed index changes, so a setDisplayIndex() call holds until the
        // animation asks for a different one.
        if (p.displayIndex != b.keyDisplay_) {
            b.keyDisplay_ = p.displayIndex;
            b.showDisplay(p.displayIndex);
        }
    }
}

void Armature::advanceTime(double dt) {
    if (isDisposed()) return;
    const double scaled = dt * timeScale_;
    state_.advance(scaled, pending_);
    applyPose();
    const LifetimeRef alive = lifetimeRef();
    for (auto& b : bones_)
        if (Armature* child = b->childArmature()) {
            // The child applies its own time scale on top: 0.5 here and 0.5 there run it at a
            // quarter speed.
            child->advanceTime(scaled);
            if (!alive.alive()) return;
        }
    if (pending_.empty()) return;
    std::vector<AnimationEvent> events;
    // Emptied before any callback runs, so a listener that advances this armature again queues
    // into a fresh list, not the one being walked.
    events.swap(pending_);
    for (const auto& e : events) {
        const int kind = e.kind == AnimationEvent::Kind::FrameLabel ? 0 : e.kind == AnimationEvent::Kind::LoopComplete ? 1 : 2;
        // A copy, since callbacks may add or remove listeners. One removed during this event is
        // still called for it, and the shared pointers keep its function alive.
        std::vector<Listener> ls;
        for (const auto& l : listeners_)
            if (l.kind == kind) ls.push_back(l);
        for (const auto& l : ls) {
            if (!alive.alive()) return;
            if (kind == 0) (*l.label)(*this, e.label);
            else (*l.anim)(*this, e.animation);
        }
        if (!alive.alive()) return;
    }
}

void Armature::dispose() {
    if (isDisposed()) return;
    listeners_.clear();
    if (SkeletonClock* c = clock()) c->remove(this);
    // Parked displays are outside the display tree, so they are disposed here one by one.
    for (auto& b : bones_)
        for (auto& d : b->spare_)
            if (d) d->dispose();
    Container::dispose();
}

} // namespace eng
