#include "gameManager/TrophyMgr.h"

#include "AppLinks.h"
#include "GameContext.h"
#include "engine/json/Json.h"
#include "engine/storage/Storage.h"
#include "gameManager/Saturate.h"

namespace vn {

TrophyMgr& TrophyMgr::getInstance() { return GameContext::current().get<TrophyMgr>(); }

void TrophyMgr::loadTrophyData() {
    ++loads_;
    trophy_ = 0;
    start_t_ = 0;
    eng::Storage* st = AppLinks::getInstance().storage;
    if (!st) return;
    const auto rec = st->readRecord(TROPHY_FILE);
    if (!rec || !rec->is_object()) return;
    trophy_ = sat32(eng::getInt(*rec, "trophy"));
    start_t_ = eng::getInt(*rec, "start_t");
}

} // namespace vn
