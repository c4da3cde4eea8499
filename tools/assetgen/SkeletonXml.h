#pragma once
// In-memory skeleton description written as the engine's skeleton XML (see engine/skeleton/SkeletonData.h).
#include <map>
#include <string>
#include <vector>

namespace gen {

struct SkDisplay {
    std::string type = "image";   // image | armature | empty
    std::string name;
    double x = 0, y = 0;
};

struct SkBone {
    std::string name, parent;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
    int display = 0;
    std::vector<SkDisplay> displays;
};

struct SkKey {
    int frame = 0;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
    bool step = false;
    int display = -2;   // -2: no switch
};

struct SkAnim {
    std::string name;
    int duration = 1;
    int loop = 0;
    std::map<std::string, std::vector<SkKey>> tracks;   // by bone
    std::vector<std::pair<int, std::string>> labels;
};

struct SkArmature {
    std::string name;
    std::vector<SkBone> bones;   // parent first; draw order = this order
    std::vector<SkAnim> anims;
    SkBone& bone(const std::string& n);
};

std::string skeletonXml(const std::string& name, double frameRate, const std::vector<SkArmature>& armatures);

} // namespace gen
