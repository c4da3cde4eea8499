/*
 * Turns skeleton XML into a tree of armatures, bones and animations, and looks up its parts by
 * name. parse loads the text with pugixml, checks the root element and hands each Armature element
 * to parseArmature, which reads bones before animations because tracks are stored with bone
 * indices. A structural error ends the whole load with null and a message, while odd numbers are
 * clamped or replaced by defaults and loading goes on.
 */
#include "engine/skeleton/SkeletonData.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

int ArmatureData::findBone(const std::string& n) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

const AnimationData* ArmatureData::findAnimation(const std::string& n) const {
    // Animation names are not checked for repeats, so the first of two equal names is the one
    // found. The result points into this vector and is good only while the ArmatureData lives
    // unchanged.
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

// Contest skeletons arrive from the network: sizes are capped so a hostile file cannot exhaust memory or time.
constexpr size_t kMaxArmatures = 256, kMaxBones = 512, kMaxDisplays = 64, kMaxAnimations = 512, kMaxKeys = 4096,
                 kMaxLabels = 256;
constexpr int kMaxDuration = 100000;   // frames

// Non-finite numbers would poison every transform below them.
double finite(const pugi::xml_attribute& a, double def) {
    // The default covers a missing attribute and also a value that overflows: scaleX="1e999" reads
    // as infinity and becomes 1. Text that is no number reads as 0, which is finite and is kept.
    const double v = a.as_double(def);
    return std::isfinite(v) ? v : def;
}

template <class Range>
size_t countOf(const Range& r) {
    // Walks the children once just to count them, so a caller can refuse an oversized list before
    // storing anything from it.
    size_t n = 0;
    for (auto it = r.begin(); it != r.end(); ++it) ++n;
    return n;
}

DisplayData parseDisplay(const pugi::xml_node& n) {
    DisplayData d;
    // A missing type and an unknown word both mean an image, although a default DisplayData is
    // Empty.
    const std::string type = n.attribute("type").as_string("image");
    d.type = type == "armature" ? DisplayData::Type::Armature
           : type == "empty"    ? DisplayData::Type::Empty
                                : DisplayData::Type::Image;
    d.name = n.attribute("name").as_string();
    d.x = finite(n.attribute("x"), 0);
    d.y = finite(n.attribute("y"), 0);
    d.rotation = finite(n.attribute("rotation"), 0);
    d.scaleX = finite(n.attribute("scaleX"), 1);
    d.scaleY = finite(n.attribute("scaleY"), 1);
    d.pivotX = finite(n.attribute("pivotX"), 0.5);
    d.pivotY = finite(n.attribute("pivotY"), 0.5);
    return d;
}

bool parseArmature(const pugi::xml_node& an, ArmatureData& arm, std::string& err) {
    arm.name = an.attribute("name").as_string();
    if (arm.name.empty()) { err = "armature without a name"; return false; }
    std::vector<std::pair<double, int>> order;
    if (countOf(an.children("Bone")) > kMaxBones || countOf(an.children("Animation")) > kMaxAnimations) {
        err = arm.name + ": too many bones or animations";
        return false;
    }
    for (auto bn : an.children("Bone")) {
        BoneData b;
        b.name = bn.attribute("name").as_string();
        if (b.name.empty() || arm.findBone(b.name) >= 0) {
            err = arm.name + ": bone name empty or repeated: " + b.name;
            return false;
        }
        // Only bones already stored are searched, so a parent must be declared earlier and its
        // index is smaller than the child's. This also rules out a bone being its own parent and
        // any cycle.
        if (auto p = bn.attribute("parent")) {
            b.parent = arm.findBone(p.as_string());
            if (b.parent < 0) { err = arm.name + ": bone " + b.name + " names an unknown parent"; return false; }
        }
        b.x = finite(bn.attribute("x"), 0);
        b.y = finite(bn.attribute("y"), 0);
        b.rotation = finite(bn.attribute("rotation"), 0);
        b.scaleX = finite(bn.attribute("scaleX"), 1);
        b.scaleY = finite(bn.attribute("scaleY"), 1);
        b.alpha = finite(bn.attribute("alpha"), 1);
        b.displayIndex = bn.attribute("display").as_int(0);
        if (countOf(bn.children("Display")) > kMaxDisplays) {
            err = arm.name + ": bone " + b.name + " has too many displays";
            return false;
        }
        for (auto dn : bn.children("Display")) b.displays.push_back(parseDisplay(dn));
        const int idx = static_cast<int>(arm.bones.size());
        // Without z a bone takes its own index. With bones 0 and 1 left at z 0 and 1, and bone 2
        // given z="0.5", the draw order becomes 0, 2, 1.
        b.z = finite(bn.attribute("z"), idx);
        order.emplace_back(b.z, idx);
        arm.bones.push_back(std::move(b));
    }
    // Stable, so bones with equal z keep their declaration order.
    std::stable_sort(order.begin(), order.end(), [](auto& l, auto& r) { return l.first < r.first; });
    for (auto& o : order) arm.drawOrder.push_back(o.second);

    for (auto nn : an.children("Animation")) {
        AnimationData a;
        a.name = nn.attribute("name").as_string();
        // At least 1, which the label clamp below relies on: its upper bound is duration - 1 and
        // must not drop under 0.
        a.duration = std::clamp(nn.attribute("duration").as_int(1), 1, kMaxDuration);
        if (countOf(nn.children("Label")) > kMaxLabels) {
            err = arm.name + ": animation " + a.name + " has too many labels";
            return false;
        }
        // A negative count becomes 0, which means forever.
        a.loop = std::max(0, nn.attribute("loop").as_int(0));
        for (auto tn : nn.children("Track")) {
            BoneTrack t;
            t.bone = arm.findBone(tn.attribute("bone").as_string());
            if (t.bone < 0) continue;   // a track for a bone this armature lacks is ignored
            if (countOf(tn.children("Key")) > kMaxKeys) {
                err = arm.name + ": animation " + a.name + " has too many keys";
                return false;
            }
            for (auto kn : tn.children("Key")) {
                KeyFrame k;
                // A key may lie on the end frame itself: with duration 30, frame 30 is kept and 45
                // becomes 30.
                k.frame = std::clamp(kn.attribute("frame").as_int(0), 0, a.duration);
                k.x = finite(kn.attribute("x"), 0);
                k.y = finite(kn.attribute("y"), 0);
                k.rotation = finite(kn.attribute("rotation"), 0);
                k.scaleX = finite(kn.attribute("scaleX"), 1);
                k.scaleY = finite(kn.attribute("scaleY"), 1);
                k.alpha = finite(kn.attribute("alpha"), 1);
                k.step = std::strcmp(kn.attribute("tween").as_string("linear"), "step") == 0;
                // Left unset when the attribute is missing, so "no switch at this key" stays
                // distinct from display 0 and from -1, which hides.
                if (auto d = kn.attribute("display")) k.display = d.as_int(0);
                t.keys.push_back(k);
            }
            // Keys on the same frame, including those clamped onto the last one, keep their file
            // order.
            std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& l, auto& r) { return l.frame < r.frame; });
            // A stored track therefore has at least one key.
            if (!t.keys.empty()) a.tracks.push_back(std::move(t));
        }
        for (auto ln : nn.children("Label")) {
            // Unlike a key, a label cannot sit on the end frame: with duration 30, frame 30
            // becomes 29.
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
    data->frameRate = finite(root.attribute("frameRate"), 30);
    // A rate outside 1 to 240 is replaced by 30, not clamped to the nearer limit, so 0 and 1000
    // both give 30.
    if (!(data->frameRate >= 1 && data->frameRate <= 240)) data->frameRate = 30;
    if (countOf(root.children("Armature")) > kMaxArmatures) return fail("skeleton XML: too many armatures");
    for (auto an : root.children("Armature")) {
        ArmatureData arm;
        if (!parseArmature(an, arm, err)) return fail(err);
        data->armatures.push_back(std::move(arm));
    }
    return data;
}

} // namespace eng
