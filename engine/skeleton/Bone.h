#pragma once
// One bone of an armature, which is also its slot: a place in the armature's draw order that follows the
// bone and shows at most one of the bone's displays (a sub-texture or a child armature).
#include "engine/core/Geometry.h"
#include "engine/display/Container.h"
#include "engine/skeleton/AnimationState.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Armature;
class SkeletonFactory;

class Bone {
public:
    const std::string& name() const { return data_->name; }
    Bone* parent() const { return parent_; }
    Armature& armature() const { return *armature_; }

    // The bone's display container: it follows the bone and holds the skeleton's current display (first
    // child). Its alpha, visibility and any children added to it are the caller's: equipment pictures go
    // here, and "opaque / transparent" of a bone is this container's alpha.
    Container* display() const { return holder_; }
    // The child armature currently shown on this bone, or null.
    Armature* childArmature() const;
    // Index into the bone's displays; -1 shows none. Animation keys with a display switch override it.
    int displayIndex() const { return current_; }
    void setDisplayIndex(int index);
    // Puts the given object in place of the skeleton's display, for good: later display switches of the
    // animation no longer touch this bone. Null just removes the skeleton's display.
    void setDisplay(std::unique_ptr<DisplayObject> obj);

    // Bone space -> armature space, as of the last pose update.
    const Matrix& worldTransform() const { return world_; }
    Point worldPosition() const { return {world_.tx, world_.ty}; }
    const BonePose& pose() const { return pose_; }

private:
    friend class Armature;
    friend class SkeletonFactory;
    Bone() = default;
    void showDisplay(int index);

    const BoneData* data_ = nullptr;
    int index_ = 0;
    Bone* parent_ = nullptr;
    Armature* armature_ = nullptr;
    Container* slot_ = nullptr;     // child of the armature: animated transform and alpha
    Container* holder_ = nullptr;   // child of slot_: the caller's container
    std::vector<std::unique_ptr<DisplayObject>> spare_;   // built displays not shown (index-aligned)
    std::vector<Armature*> childArmatures_;               // index-aligned, null for non-armature displays
    DisplayObject* shown_ = nullptr;                      // the display in holder_, if any
    int current_ = -1;
    bool userDisplay_ = false;
    int keyDisplay_ = -2;   // last display index applied from the animation
    BonePose pose_;
    Matrix world_;
    double worldAlpha_ = 1;
};

} // namespace eng
