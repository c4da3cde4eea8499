#pragma once
// Builds one skeleton set (atlas picture, atlas XML, skeleton XML) in memory or on disk.
#include "AtlasPacker.h"
#include "SkeletonXml.h"
#include "Species.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gen {

struct SkeletonSet {
    std::string name;
    std::vector<PackedImage> pictures;
    std::vector<SkArmature> armatures;
};

// Writes <dir>/<png>, <dir>/<atlasXml>, <dir>/<skeletonXml>. Every image display must name a picture of the set.
bool writeSkeletonSet(const SkeletonSet& set, const std::filesystem::path& png, const std::filesystem::path& atlasXml,
                      const std::filesystem::path& skeletonPath, std::string* error);

// The room figures "A_vuvidu", "A_vuvidu_mini" and the sell effect "A_sell".
SkeletonSet roomSet(const Species& own);
// The contest common set: "A_item", "A_ready", "A_finish", "A_powerup".
SkeletonSet contestCommonSet();
// One species' contest figure "A_" + code.
SkeletonSet contestSpeciesSet(const Species& s);

} // namespace gen
