#pragma once
// What the game server publishes for everyone: the server clock, the contest rankings (cached per
// contest kind and ranking type), the weekly closing time, the notices and the new-games list.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "gameManager/NoticeData.h"
#include "gameManager/RankData.h"
#include "gameManager/RankListener.h"

namespace vn {

class BoardMgr {
public:
    static constexpr int CONTEST_SLAM = 0;
    static constexpr int CONTEST_RUN = 1;
    static constexpr int MAX_RANK = 99999;

    static BoardMgr& getInstance();

    // Keeps the ranking popup; the rank lists exist from construction.
    void init(RankListener* rank) { rank_.set(rank); }
    RankListener* rankPopup() const { return rank_.get(); }

    void setSvrTime(int64_t seconds);
    // The last game-info time plus the whole seconds of run time since.
    int64_t getSvrTime() const;

    // Fills one ranking from a "get_rank" result; another contest kind changes nothing.
    void setRankList(const eng::Json& result);
    // Null when the list is empty or the kind is neither 0 nor 1.
    const std::vector<RankData>* getRankList(int kind, int type) const;
    void clearRank(int kind, int type);
    int getMySlamWeekRank() const { return myRank_[0]; }
    int getMySlamTotalRank() const { return myRank_[1]; }
    int getMyRunWeekRank() const { return myRank_[2]; }
    int getMyRunTotalRank() const { return myRank_[3]; }
    int64_t getMySlamWeekPoint() const { return myPoint_[0]; }
    int64_t getMySlamTotalPoint() const { return myPoint_[1]; }
    int64_t getMyRunWeekPoint() const { return myPoint_[2]; }
    int64_t getMyRunTotalPoint() const { return myPoint_[3]; }

    // Time left until the weekly ranking closes (Thursday 02:00 device time).
    std::string getRankLimitTime() const;
    // Seconds to close from a local moment in milliseconds.
    static int64_t secondsToWeeklyClose(int64_t nowMs);
    // "3hour left" and its Korean and Japanese forms, by Main::LANG().
    static std::string getLimitTimeTxt(int64_t seconds);

    void setNoticeData(const eng::Json& rows);
    // Notices of the type in list order, none when there are none; remove takes them out.
    std::optional<std::vector<NoticeData>> getNoticeData(const std::string& type, bool remove = false);
    // Takes out every notice of the type and gives those shown in this language and version.
    std::vector<NoticeData> takeShownNotices(const std::string& type, const std::string& lang, double version);
    void setNewList(const eng::Json& rows) { newList_ = rows.is_array() ? rows : eng::Json::array(); }
    const eng::Json& getNewList() const { return newList_; }

private:
    friend class GameContext;
    BoardMgr() = default;
    static int slot(int kind, int type) { return kind * 2 + (type == 0 ? 0 : 1); }

    int64_t _svr_start_t = 0;
    int64_t _game_start_t = 0;
    // slam week, slam total, run week, run total
    std::array<std::vector<RankData>, 4> rankLists_;
    std::array<int, 4> myRank_{};
    std::array<int64_t, 4> myPoint_{};
    std::vector<NoticeData> notices_;
    eng::Json newList_ = eng::Json::array();
    ViewLink<RankListener> rank_;
};

} // namespace vn
