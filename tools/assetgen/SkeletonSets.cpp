/*
 * Assembles skeleton sets in memory and writes a set out as an atlas picture, an atlas XML and a
 * skeleton XML. The builders draw the pictures, then append the armatures that show them; the two
 * are tied together only by picture name. The writer checks that tie before it creates anything on
 * disk. For a creature, the prefix given to the part drawing must also be the rig's img.
 */
#include "SkeletonSets.h"

#include "ContestCalls.h"
#include "CreatureArt.h"
#include "CreatureRig.h"
#include "FeverArt.h"
#include "RevealArt.h"
#include "Species.h"
#include "UpgradeArt.h"

#include <fstream>
#include <set>

namespace gen {

// All checks on the set run before the first folder or file is made, so a rejected set leaves
// earlier output as it was. The error pointer may be null.
bool writeSkeletonSet(const SkeletonSet& set, const std::filesystem::path& png, const std::filesystem::path& atlasXml,
                      const std::filesystem::path& skeletonPath, std::string* error) {
    std::set<std::string> names;
    AtlasPacker packer(AtlasPacker::Options{4096, 2, true});
    for (const auto& p : set.pictures) {
        names.insert(p.name);
        if (!packer.add(p)) {
            if (error) *error = set.name + ": picture added twice or empty: " + p.name;
            return false;
        }
    }
    // Only image displays are looked up; displays of the other types pass without a check of their
    // name.
    for (const auto& a : set.armatures)
        for (const auto& b : a.bones)
            for (const auto& d : b.displays)
                if (d.type == "image" && !names.count(d.name)) {
                    if (error) *error = set.name + ": " + a.name + "." + b.name + " shows a missing picture " + d.name;
                    return false;
                }
    // Only the picture's folder is created, so the skeleton XML has to go there or into a folder
    // that already exists.
    std::filesystem::create_directories(png.parent_path());
    if (!packer.write(png, atlasXml, error)) return false;
    std::ofstream out(skeletonPath, std::ios::binary);
    out << skeletonXml(set.name, 30, set.armatures);
    // A failed open sets the stream's fail state and turns the insertion above into a no-op, so
    // this test covers that case too.
    if (!out) {
        if (error) *error = "cannot write " + skeletonPath.string();
        return false;
    }
    return true;
}

namespace {

// Takes the source by value so that its armatures can be moved out; the callers pass temporaries.
void append(std::vector<SkArmature>& to, std::vector<SkArmature> from) {
    for (auto& a : from) to.push_back(std::move(a));
}

const std::vector<std::string> kRoomAnims = {"d",      "move",   "draw",   "drop",   "act",    "ready0", "ready1",
                                             "ready2", "ready3", "ready4", "ready5", "ready6", "ready7"};
const std::vector<std::string> kContestAnims = {"d", "run", "up", "down", "push", "act", "move", "drop"};

// The effects of the room's popups: placeholder bursts with the names, bones and animations the
// room code plays; the reveal's and the evolution's own art comes from RevealArt, the fever's from
// FeverArt.
void addRoomEffects(SkeletonSet& set) {
    auto& p = set.pictures;
    p.push_back(drawBurst("fxShop", 0xFFF060, 80));
    p.push_back(drawRing("fxShopFlash", 0xFFFFFF, 90));
    auto& a = set.armatures;
    addFeverEffects(set);
    a.push_back(effectArmature("A_ShopEff", {"fxShopFlash", "fxShop"}, 24));
    addRevealEffects(set);
}

} // namespace

SkeletonSet roomSet(const Species& own) {
    SkeletonSet set;
    set.name = "CharTexture";
    // This assigns the whole list, so it has to come before the push_back calls that add further
    // pictures.
    set.pictures = drawCreatureParts(own.look, "vu", 0, 7, 0, 9).images;

    RigOptions grown;
    grown.armature = "A_vuvidu";
    grown.childPrefix = "A_vuvidu";
    grown.img = "vu";
    grown.nose = own.look.nose;
    // The same ranges as in the drawCreatureParts call above; a display for a part that was not
    // drawn makes writeSkeletonSet fail.
    grown.skinMin = 0; grown.skinMax = 7; grown.faceMin = 0; grown.faceMax = 9;
    grown.anims = kRoomAnims;
    append(set.armatures, buildCreatureRig(grown));

    // The copy keeps img "vu", so both figures share one set of drawn parts; only the armature
    // names have to differ.
    RigOptions mini = grown;
    mini.armature = "A_vuvidu_mini";
    mini.childPrefix = "A_vuvidu_mini";
    mini.item = false;
    mini.bodySkins = false;
    mini.scale = 0.72;
    append(set.armatures, buildCreatureRig(mini));

    set.pictures.push_back(drawPlate("sellBox", 0xE0A040, 70, 56, 0));
    set.pictures.push_back(drawBurst("sellStar", 0xFFF080, 48));
    set.armatures.push_back(effectArmature("A_sell", {"sellBox", "sellStar"}, 60));
    addRoomEffects(set);
    addUpgradeEffect(set);
    return set;
}

SkeletonSet contestCommonSet() {
    SkeletonSet set;
    set.name = "ContestTexture";
    set.pictures.push_back(drawBurst("ctItemBurst", 0xFFE040, 80));
    set.pictures.push_back(drawRing("ctItemRing", 0xFFFFFF, 90));
    set.armatures.push_back(effectArmature("A_item", {"ctItemRing", "ctItemBurst"}, 20));
    addContestCallArmatures(set);
    return set;
}

SkeletonSet contestSpeciesSet(const Species& s) {
    SkeletonSet set;
    set.name = s.fcode;
    // The rig below keeps the default skin and face ranges of RigOptions, which must stay within
    // the 0 to 7 drawn here.
    set.pictures = drawCreatureParts(s.look, s.fcode, 0, 7, 0, 7).images;
    RigOptions o;
    o.armature = "A_" + s.fcode;
    o.childPrefix = "A_" + s.fcode;
    o.img = s.fcode;
    o.nose = s.look.nose;
    o.bubble = false;
    o.anims = kContestAnims;
    append(set.armatures, buildCreatureRig(o));
    return set;
}

} // namespace gen
