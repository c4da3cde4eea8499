#include "gameManager/AniMgr.h"

#include "Assets.h"
#include "GameContext.h"
#include "engine/core/Log.h"
#include "gameManager/ResourceMgr.h"

namespace vn {

AniMgr& AniMgr::getInstance() { return GameContext::current().get<AniMgr>(); }

void AniMgr::release(std::unique_ptr<eng::SkeletonFactory>& f) {
    if (!f) return;
    f->dispose();
    f.reset();
}

bool AniMgr::addEmbedded(eng::SkeletonFactory& f, const char* skeleton, const char* picture, const char* atlas) {
    const auto xml = Assets::createText(skeleton);
    const auto bmp = Assets::create(picture);
    const auto atlasXml = Assets::createText(atlas);
    return xml && bmp && atlasXml && f.addSkeleton(*xml, *bmp, *atlasXml);
}

void AniMgr::parseChar() {
    release(contest_);
    release(room_);
    room_ = std::make_unique<eng::SkeletonFactory>();
    if (!addEmbedded(*room_, "CharTextureS", "CharTextureT", "CharTextureX"))
        eng::logWarn("room skeletons: the character set is unavailable");
    ++builds_;
}

void AniMgr::parseContest(const std::vector<std::string>& codes) {
    release(room_);
    makeTempFactory();
    codes_ = codes;
    ResourceMgr::getInstance().getVuviduResource(contest_.get(), codes_);
}

void AniMgr::parseContestCommon() {
    // A contest factory starts with the common set already; add it only where it is missing.
    if (contest_ && !contest_->hasArmature("A_ready"))
        addEmbedded(*contest_, "ContestTextureS", "ContestTextureT", "ContestTextureX");
}

} // namespace vn
