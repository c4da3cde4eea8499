/*
 * Rebuilds the contest skeleton factory from embedded data; if loading fails, it logs a warning
 * and still returns the factory.
 */
#include "engine/core/Log.h"
#include "gameManager/AniMgr.h"

namespace vn {

eng::SkeletonFactory& AniMgr::makeTempFactory() {
    release(contest_);
    contest_ = std::make_unique<eng::SkeletonFactory>();
    if (!addEmbedded(*contest_, "ContestTextureS", "ContestTextureT", "ContestTextureX"))
        eng::logWarn("contest skeletons: the common contest skeleton is unavailable");
    return *contest_;
}

} // namespace vn
