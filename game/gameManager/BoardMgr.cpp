/*
 * Extends the last server time by local run time, so later readings need no further request.
 * Ranking replies land in one of four slots chosen by contest kind and ranking type, and a popup
 * that is showing is redrawn from the same slot. The weekly countdown feeds the server clock
 * through the device's calendar and turns the seconds into a short text. Notices stay in one list,
 * from which callers copy or take those of a type.
 */
#include "gameManager/BoardMgr.h"

#include "GameContext.h"
#include "Main.h"
#include "engine/core/Clock.h"
#include "util/Saturate.h"

namespace vn {

BoardMgr& BoardMgr::getInstance() { return GameContext::current().get<BoardMgr>(); }

namespace {
constexpr int64_t kDayMs = 86400 * 1000LL;

// Rounds towards minus infinity where plain division rounds towards zero: -1500 / 1000 gives -1
// with a remainder, so the result is -2.
int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
} // namespace

void BoardMgr::setSvrTime(int64_t seconds) {
    _svr_start_t = seconds;
    _game_start_t = eng::millisSinceStart();
}

// With a base of 1000 and 2500 ms run since, the result is 1002; the two fields must be set
// together or the elapsed part is counted from the wrong moment.
int64_t BoardMgr::getSvrTime() const {
    return satAdd(_svr_start_t, floorDiv(eng::millisSinceStart() - _game_start_t, 1000));
}

void BoardMgr::setRankList(const eng::Json& result) {
    // A reply without a contest type reads as -1 and is dropped before a slot is computed, which
    // keeps the array index within 0 to 3.
    const int64_t kind = eng::getInt(result, "contest_type", -1);
    if (kind != CONTEST_SLAM && kind != CONTEST_RUN) return;
    const int type = eng::getInt(result, "rank_type") == 0 ? 0 : 1;
    const int s = slot(static_cast<int>(kind), type);
    auto& list = rankLists_[static_cast<size_t>(s)];
    list.clear();
    if (const eng::Json* rows = eng::member(result, "total_rank"); rows && rows->is_array()) {
        // Places come from the row order, starting at 1, not from a field of the row.
        int place = 1;
        for (const auto& row : *rows)
            list.push_back(RankData{place++, eng::getText(row, "nick"), eng::getText(row, "user_thumb"),
                                    sat32(eng::getInt(row, "score"))});
    }
    const int64_t mine = eng::getInt(result, "my_rank");
    myRank_[static_cast<size_t>(s)] = static_cast<int>(mine > MAX_RANK ? MAX_RANK : sat32(mine));
    myPoint_[static_cast<size_t>(s)] = eng::getInt(result, "my_point");
    if (RankListener* pop = rankPopup(); pop && pop->showing())
        pop->setRankData(static_cast<int>(kind), list, myRank_[static_cast<size_t>(s)]);
}

// The pointer leads into the cache itself, so its contents change with the next setRankList or
// clearRank on that slot.
const std::vector<RankData>* BoardMgr::getRankList(int kind, int type) const {
    if (kind != CONTEST_SLAM && kind != CONTEST_RUN) return nullptr;
    const auto& list = rankLists_[static_cast<size_t>(slot(kind, type))];
    return list.empty() ? nullptr : &list;
}

void BoardMgr::clearRank(int kind, int type) {
    if (kind != CONTEST_SLAM && kind != CONTEST_RUN) return;
    rankLists_[static_cast<size_t>(slot(kind, type))].clear();
}

int64_t BoardMgr::secondsToWeeklyClose(int64_t nowMs) {
    const eng::LocalDate d = eng::localDate(nowMs);
    // The double remainder keeps the milliseconds within 0 to 999 even for a negative moment: -1
    // gives 999.
    const int64_t intoDay = (d.hour * 3600LL + d.minute * 60LL + d.second) * 1000 + (nowMs % 1000 + 1000) % 1000;
    int64_t close = nowMs - intoDay + 2 * 3600 * 1000LL;
    // Wednesday 23:00 is past that day's 02:00, so the close moves to Thursday 02:00 and 10800
    // seconds remain. At exactly Thursday 02:00 nothing is added and the result is 0.
    if (close < nowMs) close += kDayMs;
    // Fixed 24-hour steps, so at most six of them.
    for (int i = 0; i < 7 && eng::localDate(close).weekday != 4; ++i) close += kDayMs;
    return floorDiv(close - nowMs, 1000);
}

std::string BoardMgr::getRankLimitTime() const {
    return getLimitTimeTxt(secondsToWeeklyClose(satMul(getSvrTime(), 1000)));
}

std::string BoardMgr::getLimitTimeTxt(int64_t s) {
    const std::string& lang = Main::LANG();
    const auto pick = [&](const char* ko, const char* ja, const char* other) {
        return lang == "ko" ? ko : lang == "ja" ? ja : other;
    };
    if (const int64_t days = floorDiv(s, 86400); days > 0)
        return std::to_string(days) + pick("일 남음", "日.", "day left");
    if (const int64_t hours = floorDiv(s, 3600); hours > 0)
        return std::to_string(hours) + pick("시간 남음", "時.", "hour left");
    // Minutes round up, unlike days and hours, so 61 seconds show as 2 and the last second still
    // shows as 1.
    const int64_t minutes = -floorDiv(-s, 60);
    return std::to_string(minutes) + pick("분 남음", "分.", "min left");
}

void BoardMgr::setNoticeData(const eng::Json& rows) {
    notices_.clear();
    if (!rows.is_array()) return;
    for (const auto& row : rows) notices_.push_back(NoticeData::fromRow(row));
}

std::optional<std::vector<NoticeData>> BoardMgr::getNoticeData(const std::string& type, bool remove) {
    std::vector<NoticeData> out;
    for (const auto& n : notices_)
        if (n.type == type) out.push_back(n);
    // Erased after the copies are made, since the result is built from the same list.
    if (remove) std::erase_if(notices_, [&](const NoticeData& n) { return n.type == type; });
    if (out.empty()) return std::nullopt;
    return out;
}

std::vector<NoticeData> BoardMgr::takeShownNotices(const std::string& type, const std::string& lang,
                                                   double version) {
    std::vector<NoticeData> out;
    if (auto taken = getNoticeData(type, true))
        for (auto& n : *taken)
            if (n.appliesTo(lang, version)) out.push_back(std::move(n));
    return out;
}

} // namespace vn
