#include "gameManager/FeedMgr.h"

#include "GameContext.h"

namespace vn {

FeedMgr& FeedMgr::getInstance() { return GameContext::current().get<FeedMgr>(); }

eng::Json FeedSaveObj::toJson() const {
    return {{"feedStartT", feedStartT}, {"feedEndT", feedEndT}, {"makingFeed", makingFeed}, {"makedFeed", makedFeed}};
}

std::optional<FeedSaveObj> FeedSaveObj::fromJson(const eng::Json& j) {
    if (!j.is_object()) return std::nullopt;
    return FeedSaveObj{eng::getInt(j, "feedStartT"), eng::getInt(j, "feedEndT"), eng::getInt(j, "makingFeed"),
                       eng::getInt(j, "makedFeed")};
}

void FeedMgr::setSaveObj(const std::optional<FeedSaveObj>& obj) {
    if (!obj) return;
    if (obj->feedStartT != 0) state_.feedStartT = obj->feedStartT;
    state_.feedEndT = obj->feedEndT;
    state_.makingFeed = obj->makingFeed;
    state_.makedFeed = obj->makedFeed;
}

} // namespace vn
