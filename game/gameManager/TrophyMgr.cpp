/*
 * Keeps a trophy count and the end of a pause in one storage record. An addition is worked out in
 * locals and reaches the members only after the write succeeds, so memory and file stay in step.
 * The pause is measured on the server time of BoardMgr, and the bonus comes from the contest
 * animals of VuviduMgr.
 */
#include "gameManager/TrophyMgr.h"

#include <algorithm>

#include "AppLinks.h"
#include "GameContext.h"
#include "engine/json/Json.h"
#include "engine/storage/Storage.h"
#include "gameManager/BoardMgr.h"
#include "util/Saturate.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"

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

void TrophyMgr::saveTrophyData(int n) {
    eng::Storage* st = AppLinks::getInstance().storage;
    if (!st) return;
    int count = sat32(satAdd(trophy_, n));
    int64_t until = start_t_;
    if (count >= TROPHY_MAX) {
        // Trophies beyond the fifth are not carried over.
        count = 0;
        // With 4 trophies held and n = 1 the count reaches 5, so 0 is stored with a pause ending
        // 86400 seconds after the server time.
        until = satAdd(BoardMgr::getInstance().getSvrTime(), DELAY_T);
    }
    if (!st->writeRecord(TROPHY_FILE, {{"trophy", count}, {"start_t", until}})) return;
    trophy_ = count;
    start_t_ = until;
}

int64_t TrophyMgr::getLeftT() const { return satAdd(start_t_, -BoardMgr::getInstance().getSvrTime()); }

int64_t TrophyMgr::getBonus() const {
    int level = 10;
    for (const auto& v : VuviduMgr::getInstance().getContestVuviduList())
        if (v) level = std::max(level, v->lv());
    // Levels stop well below this; the cap only keeps the shift defined.
    const int power = std::min(level / 10, 40);
    // Level 37 gives 500 << 3 = 4000; without a contest animal the starting level of 10 gives
    // 1000.
    return 500LL << power;
}

} // namespace vn
