#include "engine/skeleton/SkeletonData.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

namespace eng {

int ArmatureData::findBone(const std::string& n) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

const AnimationData* ArmatureData::findAnimation(const std::string& n) const {
    for (const auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

const ArmatureData* SkeletonData::findArmature(const std::string& n) const {
    for (const auto& a : armatures)
        if (a.name == n) return &a;
    return nullptr;
}

namespace {

DisplayData parseDisplay(const pugi::xml_node& n) {
    DisplayData d;
    const std::string type = n.attribute("type").as_string("image");
    d.type = type == "armature" ? DisplayData::Type::Armature
           : type == "empty"    ? DisplayData::Type::Empty
                                : DisplayData::Type::Image;
    d.name = n.attribute("name").as_string();
    d.x = n.attribute("x").as_double(0);
    d.y = n.attribute("y").as_double(0);
    d.rotation = n.attribute("rotation").as_double(0);
    d.scaleX = n.attribute("scaleX").as_double(1);
    d.scaleY = n.attribute("scaleY").as_double(1);
    d.pivotX = n.attribute("pivotX").as_double(0.5);
    d.pivotY = n.attribute("pivotY").as_double(0.5);
    return d;
}

bool parseArmature(const pugi::xml_node& an, ArmatureData& arm, std::string& err) {
    arm.name = an.attribute("name").as_string();
    if (arm.name.empty()) { err = "armature without a name"; return false; }
    std::vector<std::pair<double, int>> order;
    for (auto bn : an.children("Bone")) {
        BoneData b;
        b.name = bn.attribute("name").as_string();
        if (b.name.empty() || arm.findBone(b.name) >= 0) {
            err = arm.name + ": bone name empty or repeated: " + b.name;
            return false;
        }
        if (auto p = bn.attribute("parent")) {
            b.parent = arm.findBone(p.as_string());
            if (b.parent < 0) { err = arm.name + ": bone " + b.name + " names an unknown parent"; return false; }
        }
        b.x = bn.attribute("x").as_double(0);
        b.y = bn.attribute("y").as_double(0);
        b.rotation = bn.attribute("rotation").as_double(0);
        b.scaleX = bn.attribute("scaleX").as_double(1);
        b.scaleY = bn.attribute("scaleY").as_double(1);
        b.alpha = bn.attribute("alpha").as_double(1);
        b.displayIndex = bn.attribute("display").as_int(0);
        for (auto dn : bn.children("Display")) b.displays.push_back(parseDisplay(dn));
        const int idx = static_cast<int>(arm.bones.size());
        b.z = bn.attribute("z").as_double(idx);
        order.emplace_back(b.z, idx);
        arm.bones.push_back(std::move(b));
    }
    std::stable_sort(order.begin(), order.end(), [](auto& l, auto& r) { return l.first < r.first; });
    for (auto& o : order) arm.drawOrder.push_back(o.second);

    for (auto nn : an.children("Animation")) {
        AnimationData a;
        a.name = nn.attribute("name").as_string();
        a.duration = std::max(1, nn.attribute("duration").as_int(1));
        a.loop = std::max(0, nn.attribute("loop").as_int(0));
        for (auto tn : nn.children("Track")) {
            BoneTrack t;
            t.bone = arm.findBone(tn.attribute("bone").as_string());
            if (t.bone < 0) continue;   // a track for a bone this armature lacks is ignored
            for (auto kn : tn.children("Key")) {
                KeyFrame k;
                k.frame = std::clamp(kn.attribute("frame").as_int(0), 0, a.duration);
                k.x = kn.attribute("x").as_double(0);
                k.y = kn.attribute("y").as_double(0);
                k.rotation = kn.attribute("rotation").as_double(0);
                k.scaleX = kn.attribute("scaleX").as_double(1);
                k.scaleY = kn.attribute("scaleY").as_double(1);
                k.alpha = kn.attribute("alpha").as_double(1);
                k.step = std::strcmp(kn.attribute("tween").as_string("linear"), "step") == 0;
                if (auto d = kn.attribute("display")) k.display = d.as_int(0);
                t.keys.push_back(k);
            }
            std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& l, auto& r) { return l.frame < r.frame; });
            if (!t.keys.empty()) a.tracks.push_back(std::move(t));
        }
        for (auto ln : nn.children("Label")) {
            FrameLabel l{std::clamp(ln.attribute("frame").as_int(0), 0, a.duration - 1), ln.attribute("name").as_string()};
            a.labels.push_back(std::move(l));
        }
        std::stable_sort(a.labels.begin(), a.labels.end(), [](auto& l, auto& r) { return l.frame < r.frame; });
        arm.animations.push_back(std::move(a));
    }
    return true;
}

} // namespace

std::shared_ptr<const SkeletonData> SkeletonData::parse(const std::string& xml, std::string* error) {
    pugi::xml_document doc;
    std::string err;
    auto fail = [&](std::string m) -> std::shared_ptr<const SkeletonData> {
        if (error) *error = std::move(m);
        return nullptr;
    };
    const auto res = doc.load_buffer(xml.data(), xml.size());
    if (!res) return fail(std::string("skeleton XML: ") + res.description());
    auto root = doc.child("Skeleton");
    if (!root) return fail("skeleton XML: no <Skeleton> element");
    auto data = std::make_shared<SkeletonData>();
    data->name = root.attribute("name").as_string();
    data->frameRate = root.attribute("frameRate").as_double(30);
    if (!(data->frameRate > 0)) data->frameRate = 30;
    for (auto an : root.children("Armature")) {
        ArmatureData arm;
        if (!parseArmature(an, arm, err)) return fail(err);
        data->armatures.push_back(std::move(arm));
    }
    return data;
}

} // namespace eng
