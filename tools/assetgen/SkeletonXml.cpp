/*
 * Turns in-memory armatures into one XML string: each armature holds its bones with their
 * displays, then its animations with tracks and labels. Numbers equal to their default are left
 * out, so a reader has to assume the same defaults as the ones passed to num. Bones keep the order
 * of their vector, while tracks come out sorted by bone name because they sit in a std::map.
 */
#include "SkeletonXml.h"

#include <sstream>

namespace gen {

// Finds the bone or appends a parentless one. The reference points into the bones vector, so a
// later call that adds a bone may reallocate it and leave the reference dangling.
SkBone& SkArmature::bone(const std::string& n) {
    for (auto& b : bones)
        if (b.name == n) return b;
    bones.push_back(SkBone{n, {}});
    return bones.back();
}

namespace {

// The exact comparison is enough, as only an untouched default should vanish. The stream prints
// six significant digits: 123.4567 becomes 123.457.
void num(std::ostringstream& o, const char* attr, double v, double def) {
    if (v != def) o << ' ' << attr << "=\"" << v << '"';
}

} // namespace

std::string skeletonXml(const std::string& name, double frameRate, const std::vector<SkArmature>& armatures) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Skeleton name=\"" << name << "\" frameRate=\"" << frameRate
      << "\">\n";
    for (const auto& a : armatures) {
        o << "  <Armature name=\"" << a.name << "\">\n";
        for (const auto& b : a.bones) {
            o << "    <Bone name=\"" << b.name << '"';
            if (!b.parent.empty()) o << " parent=\"" << b.parent << '"';
            num(o, "x", b.x, 0);
            num(o, "y", b.y, 0);
            num(o, "rotation", b.rotation, 0);
            num(o, "scaleX", b.scaleX, 1);
            num(o, "scaleY", b.scaleY, 1);
            num(o, "alpha", b.alpha, 1);
            num(o, "display", b.display, 0);
            // A bone without displays closes itself here, and the continue skips the separate end
            // tag.
            if (b.displays.empty()) {
                o << "/>\n";
                continue;
            }
            o << ">\n";
            for (const auto& d : b.displays) {
                o << "      <Display type=\"" << d.type << '"';
                if (!d.name.empty()) o << " name=\"" << d.name << '"';
                num(o, "x", d.x, 0);
                num(o, "y", d.y, 0);
                o << "/>\n";
            }
            o << "    </Bone>\n";
        }
        for (const auto& an : a.anims) {
            o << "    <Animation name=\"" << an.name << "\" duration=\"" << an.duration << "\" loop=\"" << an.loop
              << "\">\n";
            for (const auto& [bone, keys] : an.tracks) {
                o << "      <Track bone=\"" << bone << "\">\n";
                for (const auto& k : keys) {
                    o << "        <Key frame=\"" << k.frame << '"';
                    num(o, "x", k.x, 0);
                    num(o, "y", k.y, 0);
                    num(o, "rotation", k.rotation, 0);
                    num(o, "scaleX", k.scaleX, 1);
                    num(o, "scaleY", k.scaleY, 1);
                    num(o, "alpha", k.alpha, 1);
                    if (k.step) o << " tween=\"step\"";
                    // Unlike a bone's display, a key's display 0 is written out, because here the
                    // default is -2 and 0 is a real switch.
                    if (k.display != -2) o << " display=\"" << k.display << '"';
                    o << "/>\n";
                }
                o << "      </Track>\n";
            }
            for (const auto& [frame, label] : an.labels)
                o << "      <Label frame=\"" << frame << "\" name=\"" << label << "\"/>\n";
            o << "    </Animation>\n";
        }
        o << "  </Armature>\n";
    }
    o << "</Skeleton>\n";
    return o.str();
}

} // namespace gen
