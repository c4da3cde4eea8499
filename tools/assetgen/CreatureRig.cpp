/*
 * Builds the skeleton data of a creature figure: a main armature with its bones and body
 * animations, then the child armatures that its face, skin and bubble bones refer to.
 * buildCreatureRig lays out the bones, asks motion for an animation per requested name, and
 * appends the children under the names it gave to the bones' displays. Bones, tracks, pictures and
 * children are tied together by strings alone, so a rename must be made at both ends. No state is
 * kept between calls.
 */
#include "CreatureRig.h"

#include <algorithm>
#include <functional>
#include <map>

namespace gen {
namespace {

// These helpers set only the channels in their names and leave the rest at the defaults of SkKey.
// Values are offsets from the bone's own place, so footL keyed at y 0 stays at its rest height of
// -8. Negative y is up.
SkKey keyY(int f, double y) { SkKey k{f}; k.y = y; return k; }
SkKey keyR(int f, double r) { SkKey k{f}; k.rotation = r; return k; }
SkKey keyS(int f, double sx, double sy) { SkKey k{f}; k.scaleX = sx; k.scaleY = sy; return k; }
SkKey keyYR(int f, double y, double r) { SkKey k{f}; k.y = y; k.rotation = r; return k; }
SkKey keyYS(int f, double y, double sx, double sy) { SkKey k{f}; k.y = y; k.scaleX = sx; k.scaleY = sy; return k; }

// The result has no tracks yet; the caller adds them. A loop of 0 repeats for ever, other values
// count the plays.
SkAnim anim(const std::string& name, int duration, int loop) {
    SkAnim a;
    a.name = name;
    a.duration = duration;
    a.loop = loop;
    return a;
}

// The left foot lifts in the first half of the period and the right foot in the second, so one is
// always down. With period 16, q is 4: left peaks at 4 and lands at 8, right peaks at 12 and lands
// at 16. Integer division rounds q down, so period 30 lifts at 7 and 21.
void walkFeet(SkAnim& a, int period) {
    const int q = period / 4;
    a.tracks["footL"] = {keyY(0, 0), keyY(q, -6), keyY(2 * q, 0), keyY(period, 0)};
    a.tracks["footR"] = {keyY(0, 0), keyY(2 * q, 0), keyY(3 * q, -6), keyY(period, 0)};
}

// Body motions by animation name. Values move bone "main" (the whole figure above the shadow).
SkAnim motion(const std::string& n) {
    // The first and last keys are equal, so the endless loop has no visible jump.
    if (n == "d") {
        auto a = anim(n, 40, 0);
        a.tracks["main"] = {keyS(0, 1, 1), keyS(20, 0.98, 1.04), keyS(40, 1, 1)};
        return a;
    }
    if (n == "move" || n == "run") {
        // The body hops once per foot lift, at p / 4 and 3 * p / 4: frames 3 and 9 for run, 4 and
        // 12 for move. Keep p a multiple of four, or the hops and the sway lose their even
        // spacing.
        const int p = n == "run" ? 12 : 16;
        auto a = anim(n, p, 0);
        a.tracks["main"] = {keyYR(0, 0, -3), keyYR(p / 4, -6, 0), keyYR(p / 2, 0, 3), keyYR(3 * p / 4, -6, 0), keyYR(p, 0, -3)};
        walkFeet(a, p);
        return a;
    }
    if (n == "draw") {
        auto a = anim(n, 20, 0);
        a.tracks["main"] = {keyR(0, -6), keyR(10, 6), keyR(20, -6)};
        // A single key holds the foot 8 below its rest height for the whole animation, so the feet
        // dangle while the body swings.
        a.tracks["footL"] = {keyY(0, 8)};
        a.tracks["footR"] = {keyY(0, 8)};
        return a;
    }
    if (n == "drop" || n == "down") {
        auto a = anim(n, 12, 1);
        a.tracks["main"] = {keyS(0, 1.2, 0.8), keyS(6, 0.95, 1.06), keyS(12, 1, 1)};
        return a;
    }
    // Ends stretched at 0.95 by 1.08 instead of at rest size, unlike "drop", which settles back to
    // 1.
    if (n == "up") {
        auto a = anim(n, 8, 1);
        a.tracks["main"] = {keyS(0, 1.1, 0.9), keyS(4, 0.9, 1.15), keyS(8, 0.95, 1.08)};
        return a;
    }
    // Leaps to -30 at frame 10, lands squashed at 20 and is at rest from 26. The label at 15 falls
    // on the way down, before the landing.
    if (n == "act") {
        auto a = anim(n, 30, 1);
        a.tracks["main"] = {keyYS(0, 0, 1.1, 0.9), keyYS(10, -30, 0.95, 1.08), keyYS(20, 0, 1.15, 0.85), keyYS(26, 0, 1, 1),
                            keyYS(30, 0, 1, 1)};
        a.labels = {{0, "eye_good"}, {15, "change_skin"}};
        return a;
    }
    if (n == "push") {
        auto a = anim(n, 16, 0);
        a.tracks["main"] = {keyYR(0, 0, -14), keyYR(8, -3, -18), keyYR(16, 0, -14)};
        walkFeet(a, 8);
        return a;
    }
    if (n == "ready0") {   // looks about
        auto a = anim(n, 45, 1);
        a.tracks["main"] = {keyR(0, 0), keyR(12, -8), keyR(30, 8), keyR(45, 0)};
        a.tracks["face"] = {SkKey{0}, [] { SkKey k{12}; k.x = -5; return k; }(), [] { SkKey k{30}; k.x = 5; return k; }(),
                            SkKey{45}};
        return a;
    }
    if (n == "ready1") {   // dance
        auto a = anim(n, 32, 2);
        a.tracks["main"] = {keyYR(0, 0, -10), keyYR(8, -8, 0), keyYR(16, 0, 10), keyYR(24, -8, 0), keyYR(32, 0, -10)};
        walkFeet(a, 16);
        a.labels = {{0, "eye_good"}};
        return a;
    }
    if (n == "ready2") {   // naps, then wakes
        auto a = anim(n, 120, 1);
        a.tracks["main"] = {keyS(0, 1, 1), keyS(30, 1.03, 0.94), keyS(60, 1, 0.97), keyS(90, 1.03, 0.94), keyS(120, 1, 1)};
        a.labels = {{2, "eye_sleep"}, {116, "eye_d"}};
        return a;
    }
    if (n == "ready3") {   // jump and spin
        auto a = anim(n, 40, 2);
        // The turn is complete at frame 20, on landing, and the figure then rests until 40. Since
        // 360 degrees looks the same as 0, the second play starts without a visible jump.
        a.tracks["main"] = {keyYR(0, 0, 0), keyYR(10, -40, 180), keyYR(20, 0, 360), keyYR(40, 0, 360)};
        a.labels = {{0, "eye_good"}, {20, "change_skin"}};
        return a;
    }
    if (n == "ready4" || n == "ready6") {   // works: hammering nods
        auto a = anim(n, 30, 1);
        a.tracks["main"] = {keyR(0, 0), keyR(8, -12), keyR(15, 4), keyR(23, -12), keyR(30, 0)};
        return a;
    }
    if (n == "ready5" || n == "ready7") {   // works: stomps
        auto a = anim(n, 30, 1);
        a.tracks["main"] = {keyYS(0, 0, 1, 1), keyYS(8, -12, 0.95, 1.05), keyYS(15, 0, 1.15, 0.85), keyYS(22, -8, 1, 1),
                            keyYS(30, 0, 1, 1)};
        walkFeet(a, 30);
        return a;
    }
    // Any other name gets a single hop of 10 under the name asked for. A misspelt name therefore
    // raises no error and shows up only as this hop.
    auto a = anim(n, 20, 1);
    a.tracks["main"] = {keyY(0, 0), keyY(10, -10), keyY(20, 0)};
    return a;
}

// One bone holds all the skins as displays, and one single-frame animation per skin picks its
// picture. Animation names keep the skin number while display indexes start at 0: with skins 2..4,
// "i3" shows display 1. If skinMax is below skinMin, the bone has no displays and there are no
// animations.
SkArmature skinArmature(const std::string& name, const std::string& picture, int skinMin, int skinMax) {
    SkArmature a;
    a.name = name;
    SkBone b{"part", {}};
    for (int s = skinMin; s <= skinMax; ++s) b.displays.push_back({"image", picture + std::to_string(s)});
    a.bones.push_back(b);
    for (int s = skinMin; s <= skinMax; ++s) {
        SkAnim an = anim("i" + std::to_string(s), 1, 1);
        SkKey k{0};
        k.display = s - skinMin;
        an.tracks["part"] = {k};
        a.anims.push_back(an);
    }
    return a;
}

SkArmature faceArmature(const RigOptions& o) {
    SkArmature a;
    a.name = o.childPrefix + "_face";
    SkBone eyes{"eyes", {}};
    eyes.y = -8;
    for (int f = o.faceMin; f <= o.faceMax; ++f) eyes.displays.push_back({"image", o.img + "Eyes_e" + std::to_string(f)});
    // The numbered faces come first in the eyes' display list, so their count is also the index of
    // the first mood. With faces 0..7 that is 8 for good, then 9 bad, 10 ang and 11 sleep. The
    // order of the mood list below must match the face calls further down.
    const int faces = o.faceMax - o.faceMin + 1;
    for (const char* m : {"good", "bad", "ang", "sleep"}) eyes.displays.push_back({"image", o.img + "Eyes_" + m});
    SkBone mouth{"mouth", {}};
    mouth.y = 14;
    for (const char* m : {"smile", "open", "frown", "small"}) mouth.displays.push_back({"image", o.img + "Mouth_" + m});
    a.bones.push_back(eyes);
    a.bones.push_back(mouth);
    if (o.nose) {
        SkBone nose{"nose", {}};
        nose.y = 5;
        nose.displays.push_back({"image", o.img + "Nose"});
        a.bones.push_back(nose);
    }
    // Adds a single-frame animation that sets eyes and mouth together. Mouth indexes follow the
    // list above: 0 smile, 1 open, 2 frown, 3 small.
    auto face = [&](const std::string& name, int eye, int mouthIdx) {
        SkAnim an = anim(name, 1, 1);
        SkKey e{0}, m{0};
        e.display = eye;
        m.display = mouthIdx;
        an.tracks["eyes"] = {e};
        an.tracks["mouth"] = {m};
        a.anims.push_back(an);
    };
    for (int f = o.faceMin; f <= o.faceMax; ++f) face("e" + std::to_string(f), f - o.faceMin, 0);
    face("good", faces, 1);
    face("bad", faces + 1, 2);
    face("ang", faces + 2, 2);
    face("sleep", faces + 3, 3);
    // Chewing: the mouth opens and closes until the face changes.
    SkAnim eat = anim("eat", 16, 0);
    SkKey e{0};
    // Chewing uses the "good" eyes, the first picture after the numbered faces.
    e.display = faces;
    eat.tracks["eyes"] = {e};
    SkKey m0{0}, m1{4}, m2{8}, m3{12};
    m0.display = 1; m2.display = 1;
    m1.display = 3; m3.display = 3;
    // The mouth swaps between open (1) and small (3) every 4 frames, with the small one squashed
    // to 0.8 of its height. The last swap at 12 leaves 4 frames before the loop restarts at 16,
    // which keeps the beat even.
    m0.step = m1.step = m2.step = m3.step = true;
    m1.scaleY = 0.8;
    m3.scaleY = 0.8;
    eat.tracks["mouth"] = {m0, m1, m2, m3};
    a.anims.push_back(eat);
    return a;
}

} // namespace

// Pictures and animations are numbered from 1, displays from 0, hence i - 1: animation 3 shows
// display 2. A count of 0 gives a bone with no pictures and no animations.
SkArmature variantArmature(const std::string& name, const std::string& picturePrefix, const std::string& animPrefix,
                           int count) {
    SkArmature a;
    a.name = name;
    SkBone b{"part", {}};
    for (int i = 1; i <= count; ++i) b.displays.push_back({"image", picturePrefix + std::to_string(i)});
    a.bones.push_back(b);
    for (int i = 1; i <= count; ++i) {
        SkAnim an = anim(animPrefix + std::to_string(i), 1, 1);
        SkKey k{0};
        k.display = i - 1;
        an.tracks["part"] = {k};
        a.anims.push_back(an);
    }
    return a;
}

// The new bone has no parent. The child is referred to by name and not checked here, so the caller
// must supply an armature of that name.
void addChildBone(SkArmature& a, const std::string& bone, const std::string& child, double x, double y) {
    SkBone b{bone, {}};
    b.x = x;
    b.y = y;
    b.displays = {{"armature", child}};
    a.bones.push_back(b);
}

SkArmature effectArmature(const std::string& name, const std::vector<std::string>& pictures, int duration, int loop) {
    SkArmature a;
    a.name = name;
    for (size_t i = 0; i < pictures.size(); ++i) {
        SkBone b{"fx" + std::to_string(i), {}};
        b.displays.push_back({"image", pictures[i]});
        a.bones.push_back(b);
    }
    SkAnim an = anim("a1", duration, loop);
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The middle key uses integer division, so duration 15 peaks at frame 7; a duration of 1
        // would put the first two keys on the same frame. Even pictures turn by 20 degrees and odd
        // ones by -20.
        SkKey k0{0}, k1{duration / 2}, k2{duration};
        k0.scaleX = k0.scaleY = 0.2;
        k1.scaleX = k1.scaleY = 1.2;
        k1.rotation = 20.0 * (i % 2 ? -1 : 1);
        k2.scaleX = k2.scaleY = 1.5;
        k2.alpha = 0;
        // Bone i belongs to picture i because the armature started empty and got one bone per
        // picture.
        an.tracks[a.bones[i].name] = {k0, k1, k2};
    }
    a.anims.push_back(an);
    return a;
}

// Returns the main armature first, then the face, the three skin armatures if bodySkins is set,
// and the bubble if it is wanted.
std::vector<SkArmature> buildCreatureRig(const RigOptions& o) {
    std::vector<SkArmature> out;
    SkArmature a;
    a.name = o.armature;
    // The returned reference is good only until the next add, since growing the bone list may move
    // its elements. Fill in the bone at once, as the calls below do.
    auto add = [&](const std::string& name, const std::string& parent, double x, double y) -> SkBone& {
        SkBone b{name, parent};
        b.x = x;
        b.y = y;
        a.bones.push_back(b);
        return a.bones.back();
    };
    SkBone& root = add("root", "", 0, 0);
    // The scale is set on the root alone; the other bones hang from it directly or through "main",
    // so it applies to the whole figure.
    root.scaleX = root.scaleY = o.scale;
    add("shadow", "root", 0, 0).displays = {{"image", o.img + "Shadow"}};
    add("select", "root", 0, 0).displays = {{"image", o.img + "Select"}};
    // Body motions key this bone. Shadow, selection ring and arrow hang from the root instead, so
    // they stay put when the body hops or turns.
    add("main", "root", 0, 0);
    add("footL", "main", -22, -8).displays = {{"image", o.img + "Foot"}};
    add("footR", "main", 22, -8).displays = {{"image", o.img + "Foot"}};
    // Index i ties this table to the positions in at and to the plain names below; reorder them
    // together.
    const char* parts[3][2] = {{"body2", "Tail_i"}, {"body0", "Torso_i"}, {"body1", "Ears_i"}};
    const double at[3][2] = {{42, -30}, {0, -48}, {0, -92}};
    for (int i = 0; i < 3; ++i) {
        if (o.bodySkins) {
            add(parts[i][0], "main", at[i][0], at[i][1]).displays = {{"armature", o.childPrefix + "_" + parts[i][0]}};
        } else {
            // Plain pictures under other names, so skin code finds no "body" bones here.
            static const char* plain[3] = {"tail", "torso", "ears"};
            // Plain figures show one fixed skin, never numbered below 1: skinMin 0 gives
            // "Torso_i1", skinMin 3 gives "Torso_i3".
            add(plain[i], "main", at[i][0], at[i][1]).displays = {
                {"image", o.img + parts[i][1] + std::to_string(std::max(1, o.skinMin))}};
        }
    }
    add("dust", "main", 0, -42).displays = {{"image", o.img + "Dust"}};
    add("face", "main", 0, -52).displays = {{"armature", o.childPrefix + "_face"}};
    // The worn item hangs from its top-left corner at the species offset (-68, -65): on the head.
    if (o.item) add("item", "main", 36, -66);
    add("arrow", "root", 0, -140).displays = {{"image", o.img + "Arrow"}};
    if (o.bubble) {
        SkBone& b = add("bubble", "main", 34, -100);
        // Display 0 is empty, so the bubble stays hidden until display 1 is chosen.
        b.displays = {{"empty", ""}, {"armature", o.childPrefix + "_bubble"}};
    }
    for (const auto& n : o.anims) a.anims.push_back(motion(n));
    // The add helper still refers to this armature, so no bone may be added after the move.
    out.push_back(std::move(a));

    out.push_back(faceArmature(o));
    if (o.bodySkins)
        for (int i = 0; i < 3; ++i)
            out.push_back(skinArmature(o.childPrefix + "_" + parts[i][0], o.img + parts[i][1], o.skinMin, o.skinMax));
    if (o.bubble) {
        SkArmature b;
        b.name = o.childPrefix + "_bubble";
        SkBone bb{"b", {}};
        bb.displays = {{"image", o.img + "Bubble"}};
        b.bones.push_back(bb);
        // The bubble grows from 0.3 while rising to -40 at frame 45, then swells to 1.3 and fades
        // out by 60, where the loop starts it small again.
        SkAnim an = anim("a1", 60, 0);
        SkKey k0{0}, k1{45}, k2{60};
        k0.scaleX = k0.scaleY = 0.3;
        k1.y = -40;
        k2.y = -50;
        k2.scaleX = k2.scaleY = 1.3;
        k2.alpha = 0;
        an.tracks["b"] = {k0, k1, k2};
        b.anims.push_back(an);
        out.push_back(b);
    }
    return out;
}

} // namespace gen
