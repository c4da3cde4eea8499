#include "AssetEmbeds_1x.h"
#include "engine/core/Log.h"
#include "gameManager/AniMgr.h"

namespace vn {

eng::SkeletonFactory& AniMgr::makeTempFactory() {
    contest_ = std::make_unique<eng::SkeletonFactory>();
    const auto skeleton = AssetEmbeds_1x::createText("ContestTextureS");
    const auto picture = AssetEmbeds_1x::createBitmap("ContestTextureT");
    const auto atlas = AssetEmbeds_1x::createText("ContestTextureX");
    if (!skeleton || !picture || !atlas || !contest_->addSkeleton(*skeleton, *picture, *atlas))
        eng::logWarn("contest skeletons: the common contest skeleton is unavailable");
    return *contest_;
}

} // namespace vn
