/*
 * Keeps sets of skeleton data with their atlases and builds armature trees from them. The
 * addSkeleton forms and addSkeletonFiles all end in the overload that takes parsed data, which is
 * where a null atlas is refused. build looks up the armature data, creates the object and fills
 * each bone's display list, calling itself for child armatures and passing on the set it found, so
 * that their names are looked up there first.
 */
#include "engine/skeleton/SkeletonFactory.h"

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/picture/PictureCodec.h"
#include "engine/texture/BitmapIO.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

namespace eng {

namespace {

// An atlas picture: far above what a contest set needs, far below what would exhaust memory.
const DecodeLimits kAtlasPictureLimits{64ull << 20, 4096ull * 4096, 4096};
// Depth starts at 0 and is refused above this value, so nine levels can exist; an armature that
// contains itself ends in an empty display at the tenth.
constexpr int kMaxNesting = 8;   // guards against armatures that contain themselves

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace

SkeletonFactory::~SkeletonFactory() { dispose(); }

bool SkeletonFactory::addSkeleton(std::shared_ptr<const SkeletonData> skeleton, std::unique_ptr<TextureAtlas> atlas) {
    if (!skeleton || !atlas) {
        logWarn("skeleton factory: a set without skeleton or atlas was not added");
        return false;
    }
    // Order matters: a name found in several sets comes from the one added first, unless a
    // preferred set has it.
    sets_.push_back({std::move(skeleton), std::move(atlas)});
    return true;
}

bool SkeletonFactory::addSkeleton(const std::string& skeletonXml, std::unique_ptr<TextureAtlas> atlas) {
    std::string err;
    auto data = SkeletonData::parse(skeletonXml, &err);
    if (!data) {
        logWarn("skeleton factory: " + err);
        return false;
    }
    return addSkeleton(std::move(data), std::move(atlas));
}

bool SkeletonFactory::addSkeleton(const std::string& skeletonXml, const Bitmap& picture, const std::string& atlasXml) {
    // A null atlas is passed on unchecked; the overload for parsed data logs and refuses it.
    return addSkeleton(skeletonXml, TextureAtlas::load(picture, atlasXml));
}

bool SkeletonFactory::addSkeleton(const std::string& skeletonXml, std::span<const uint8_t> pictureBytes,
                                  const std::string& atlasXml) {
    // Downloaded content: PNG or JPEG only, sizes checked before anything is allocated.
    auto bmp = decodePicture(pictureBytes, kAtlasPictureLimits);
    if (!bmp) {
        logWarn("skeleton factory: the atlas picture cannot be decoded");
        return false;
    }
    return addSkeleton(skeletonXml, TextureAtlas::load(std::move(*bmp), atlasXml));
}

bool SkeletonFactory::addSkeletonFiles(const std::string& pngPath, const std::string& atlasXmlPath,
                                       const std::string& skeletonXmlPath) {
    auto xml = readText(skeletonXmlPath);
    if (!xml) {
        logWarn("skeleton factory: cannot read " + skeletonXmlPath);
        return false;
    }
    return addSkeleton(*xml, TextureAtlas::loadFiles(pngPath, atlasXmlPath));
}

bool SkeletonFactory::hasArmature(const std::string& name) const {
    for (const auto& s : sets_)
        if (s.skeleton->findArmature(name)) return true;
    return false;
}

void SkeletonFactory::dispose() {
    // The atlases have no other owner and end here, while skeleton data used by a living armature
    // survives the clear through its shared_ptr.
    for (auto& s : sets_)
        if (s.atlas) s.atlas->dispose();
    sets_.clear();
}

Texture SkeletonFactory::findTexture(const std::string& name, const Set* prefer) const {
    // The armature's own set goes first because another set may use the same picture name for
    // something else.
    if (prefer && prefer->atlas)
        if (auto t = prefer->atlas->findTexture(name)) return *t;
    for (const auto& s : sets_)
        if (&s != prefer && s.atlas)
            if (auto t = s.atlas->findTexture(name)) return *t;
    logWarnOnce("skeleton factory: no picture " + name);
    // A missing picture never stops a build; the bone shows the placeholder instead.
    return Texture::placeholder();
}

std::unique_ptr<Armature> SkeletonFactory::buildArmature(const std::string& name) const {
    return build(name, nullptr, 0);
}

std::unique_ptr<Armature> SkeletonFactory::build(const std::string& name, const Set* prefer, int depth) const {
    if (depth > kMaxNesting) return nullptr;
    const Set* set = nullptr;
    const ArmatureData* data = nullptr;
    // prefer points into sets_, which this const method leaves unchanged, so the pointer holds
    // through the recursion.
    if (prefer) {
        data = prefer->skeleton->findArmature(name);
        if (data) set = prefer;
    }
    // Skipped when the preferred set had the name. Whenever data is non-null here, set is too.
    for (size_t i = 0; !data && i < sets_.size(); ++i)
        if ((data = sets_[i].skeleton->findArmature(name))) set = &sets_[i];
    if (!data) {
        logWarnOnce("skeleton factory: no armature " + name);
        return nullptr;
    }
    // The constructor is private and reached through friendship, so make_unique cannot call it.
    // The armature also gets the shared skeleton, since data points into it.
    auto arm = std::unique_ptr<Armature>(new Armature(set->skeleton, *data));
    for (auto& bp : arm->bones_) {
        Bone& b = *bp;
        for (const DisplayData& d : b.data_->displays) {
            std::unique_ptr<DisplayObject> obj;
            Armature* child = nullptr;
            if (d.type == DisplayData::Type::Image) {
                auto img = std::make_unique<Image>(findTexture(d.name, set));
                // The setup gives the pivot as a fraction and the image wants it in its own units:
                // 0.5 and 0.5 on an 80 by 40 picture give 40, 20.
                img->setPivot(d.pivotX * img->texture().width(), d.pivotY * img->texture().height());
                obj = std::move(img);
            } else if (d.type == DisplayData::Type::Armature) {
                auto c = build(d.name, set, depth + 1);
                if (c) {
                    if (!c->data_->animations.empty()) c->gotoAndStop(c->data_->animations.front().name, 0);
                    child = c.get();
                    obj = std::move(c);
                }
            }
            if (obj) {
                obj->setPosition(d.x, d.y);
                obj->setScaleX(d.scaleX);
                obj->setScaleY(d.scaleY);
                // Degrees in the data, radians on the object: 90 becomes about 1.571.
                obj->setRotation(d.rotation * std::numbers::pi / 180.0);
                obj->setTouchable(true);
            }
            // Pushed even when null, for an empty display or a child that could not be built:
            // entry i of both lists must stay display i of the data.
            b.spare_.push_back(std::move(obj));
            b.childArmatures_.push_back(child);
        }
    }
    // Comes last, once the display lists are complete.
    arm->applyPose();
    return arm;
}

} // namespace eng
