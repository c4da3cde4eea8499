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
    if (!xml || !bmp || !atlasXml) {
        eng::logWarn(std::string("skeleton set missing: ") + skeleton);
        return false;
    }
    return f.addSkeleton(*xml, *bmp, *atlasXml);
}

void AniMgr::parseChar() {
    release(contest_);
    release(room_);
    room_ = std::make_unique<eng::SkeletonFactory>();
    addEmbedded(*room_, "CharTextureS", "CharTextureT", "CharTextureX");
    ++builds_;
}

void AniMgr::parseContest(const std::vector<std::string>& codes) {
    release(room_);
    release(contest_);
    contest_ = std::make_unique<eng::SkeletonFactory>();
    codes_ = codes;
    ResourceMgr::getInstance().getVuviduResource(contest_.get(), codes_);
}

void AniMgr::parseContestCommon() {
    if (contest_) addEmbedded(*contest_, "ContestTextureS", "ContestTextureT", "ContestTextureX");
}

} // namespace vn
