#pragma once
// Parsed skeleton XML: armatures, bones (each also a slot with displays) and animations.
// The XML format (our own):
//
// <Skeleton name="Char" frameRate="30">
//   <Armature name="A_vuvidu">
//     <Bone name="root"/>
//     <Bone name="body" parent="root" x="0" y="-40" rotation="0" scaleX="1" scaleY="1" alpha="1" z="0" display="0">
//       <Display type="image" name="vuBody0000" x="0" y="0" pivotX="0.5" pivotY="0.5" rotation="0" scaleX="1" scaleY="1"/>
//       <Display type="armature" name="A_face"/>
//       <Display type="empty"/>
//     </Bone>
//     <Animation name="d" duration="30" loop="0">
//       <Track bone="body">
//         <Key frame="0" x="0" y="0" rotation="0" scaleX="1" scaleY="1" alpha="1" tween="linear" display="1"/>
//       </Track>
//       <Label frame="10" name="eye_sleep"/>
//     </Animation>
//   </Armature>
// </Skeleton>
//
// Bones come parent first. Rotation is in degrees, clockwise on screen. Key values are relative to the setup
// pose: x, y and rotation are added, scales and alpha multiplied; left-out attributes are 0 / 1. tween="step"
// holds a key until the next one. display="n" switches the bone's display from that key on (-1 hides).
// Durations and key frames count frames at the skeleton's frameRate; loop is the default play count
// (0 = forever). z orders drawing (default: declaration order). A child armature starts stopped at time 0 of
// its first animation.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct DisplayData {
    enum class Type { Image, Armature, Empty };
    Type type = Type::Empty;
    std::string name;                 // sub-texture or armature name
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    double pivotX = 0.5, pivotY = 0.5; // fraction of the picture's size
};

struct BoneData {
    std::string name;
    int parent = -1;                  // index into ArmatureData::bones
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
    double z = 0;
    int displayIndex = 0;
    std::vector<DisplayData> displays;
};

struct KeyFrame {
    int frame = 0;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
    bool step = false;
    std::optional<int> display;
};

struct BoneTrack {
    int bone = -1;
    std::vector<KeyFrame> keys;       // sorted by frame
};

struct FrameLabel {
    int frame = 0;
    std::string name;
};

struct AnimationData {
    std::string name;
    int duration = 1;                 // frames, at least 1
    int loop = 0;                     // default play count, 0 = forever
    std::vector<BoneTrack> tracks;
    std::vector<FrameLabel> labels;   // sorted by frame
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<AnimationData> animations;
    std::vector<int> drawOrder;       // bone indices, back to front

    int findBone(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;
};

struct SkeletonData {
    std::string name;
    double frameRate = 30;
    std::vector<ArmatureData> armatures;

    const ArmatureData* findArmature(const std::string& name) const;
    // Null on malformed XML or a structural error (unknown parent, bone names repeated); error says why.
    static std::shared_ptr<const SkeletonData> parse(const std::string& xml, std::string* error = nullptr);
};

} // namespace eng
