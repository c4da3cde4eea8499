#pragma once
// Builds armatures from one or more skeleton sets, each a skeleton XML with its texture atlas. Armatures
// keep what they show alive, so disposing the factory (to free its atlases) never breaks one still shown;
// the owner disposes its armatures first anyway. A disposed factory can be filled again.
#include "engine/core/Bitmap.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/texture/TextureAtlas.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class SkeletonFactory {
public:
    SkeletonFactory() = default;
    ~SkeletonFactory();
    SkeletonFactory(const SkeletonFactory&) = delete;
    SkeletonFactory& operator=(const SkeletonFactory&) = delete;

    // Adds one set. False (nothing added, logged) when the skeleton XML is malformed or the atlas is null.
    bool addSkeleton(const std::string& skeletonXml, std::unique_ptr<TextureAtlas> atlas);
    bool addSkeleton(std::shared_ptr<const SkeletonData> skeleton, std::unique_ptr<TextureAtlas> atlas);
    // From a picture (PNG bytes decoded by the caller), its atlas XML and the skeleton XML.
    bool addSkeleton(const std::string& skeletonXml, const Bitmap& picture, const std::string& atlasXml);
    // From encoded picture bytes (PNG; what a contest archive's "texture.atf" holds).
    bool addSkeleton(const std::string& skeletonXml, std::span<const uint8_t> pictureBytes, const std::string& atlasXml);
    // From files: picture, atlas XML, skeleton XML.
    bool addSkeletonFiles(const std::string& pngPath, const std::string& atlasXmlPath, const std::string& skeletonXmlPath);

    // A new armature, stopped in its setup pose, or null for an unknown name (logged once).
    std::unique_ptr<Armature> buildArmature(const std::string& name) const;
    bool hasArmature(const std::string& name) const;
    size_t numSets() const { return sets_.size(); }

    // Frees every set and its atlas.
    void dispose();

private:
    struct Set {
        std::shared_ptr<const SkeletonData> skeleton;
        std::unique_ptr<TextureAtlas> atlas;
    };
    std::unique_ptr<Armature> build(const std::string& name, const Set* prefer, int depth) const;
    Texture findTexture(const std::string& name, const Set* prefer) const;

    std::vector<Set> sets_;
};

} // namespace eng
