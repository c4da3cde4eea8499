#pragma once
// The bones, child armatures and body animations of a creature figure, shared by the room figures and the
// contest species. Pictures come from drawCreatureParts with the same image prefix.
#include "SkeletonXml.h"

#include <string>
#include <vector>

namespace gen {

struct RigOptions {
    std::string armature;      // "A_vuvidu"
    std::string childPrefix;   // children are childPrefix + "_face", "_body0".. "_bubble"
    std::string img;           // picture name prefix
    bool item = true;          // bone "item" for the equipment
    bool bodySkins = true;     // bones "body0".."body2" carry skin child armatures
    bool bubble = true;        // bone "bubble": display 0 empty, 1 a child armature playing "a1"
    bool nose = false;         // face bone "nose"
    int skinMin = 0, skinMax = 7, faceMin = 0, faceMax = 7;
    double scale = 1;
    std::vector<std::string> anims;
};

std::vector<SkArmature> buildCreatureRig(const RigOptions& o);

// An armature playing "a1": one bone per picture, pulsing (scale up, turn, fade out). loop 0 = forever.
SkArmature effectArmature(const std::string& name, const std::vector<std::string>& pictures, int duration, int loop = 1);
// A one-bone armature whose animations prefix+1..count each hold one picture (picturePrefix + n).
SkArmature variantArmature(const std::string& name, const std::string& picturePrefix, const std::string& animPrefix,
                           int count);
// Adds a bone carrying a child armature to an armature.
void addChildBone(SkArmature& a, const std::string& bone, const std::string& child, double x, double y);

} // namespace gen
