#pragma once
// The contest screen, for now a sign and a button back to the room; it lowers the loading cover
// when it starts, as the real contest does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/json/Json.h"
#include "events/ReplyViews.h"

namespace vn {

class Game;
class Main;
class VuviduData;

class InContest : public eng::Sprite, public ContestView {
public:
    eng::LifetimeRef viewLifetime() const override { return lifetimeRef(); }
    static constexpr int CONTEST_SLAM = 0;
    static constexpr int CONTEST_RUN = 1;

    explicit InContest(Game* game);
    void setMain(Main* main) { main_ = main; }

    bool isDraw() const { return isDraw_; }
    std::vector<std::string> getVuviduData() const;
    // The distinct species of the three teams, as the contest entry hands them over (own first).
    void setVuviduData(std::vector<std::string> codes) { codes_ = std::move(codes); }
    void loadVuvidu();
    void drawGame() override;
    void disposeTemporarily();
    int contestType = CONTEST_SLAM;

    // The entry's hand-over: my team, the two rival rows of the start's reply, the fee paid, the
    // team's mean level and the reward multiplier.
    void initData(int kind, std::vector<std::shared_ptr<VuviduData>> myTeam, const eng::Json& rows, int64_t fee,
                  int avgLv, int multiplier = 1);
    // A rival animal from its string (species, level, item code, three totals), or none.
    static std::shared_ptr<VuviduData> rivalFromString(const std::string& text);
    // The games' calls: one power-up used, and the three places with the score and collections.
    void usePowerEff(double x, double y);
    void setResultData(int placeA, int myPlace, int placeB, int64_t score, int64_t gold, int64_t ruby);
    // The place factor on the fee and the points, reported with "end_contest".
    void saveResult();
    // The end's reply [nowrank, afterrank, afterpoint, updown]: the result, with its trophies.
    void showContestResult(const eng::Json& rankInfo) override;

    const std::vector<std::shared_ptr<VuviduData>>& myTeam() const { return myTeam_; }
    const std::vector<std::shared_ptr<VuviduData>>& teamA() const { return teamA_; }
    const std::vector<std::shared_ptr<VuviduData>>& teamB() const { return teamB_; }
    const eng::Json& rivalRows() const { return rows_; }
    int64_t fee() const { return fee_; }
    int avgLv() const { return avgLv_; }
    int multiplier() const { return multiplier_; }
    int64_t points() const { return points_; }
    int powerUsed() const { return powerUsed_; }
    // Gold reported by the last saveResult: (fee reward + gold collected) x multiplier.
    int64_t goldWon() const { return goldWon_; }
    const eng::Json& resultInfo() const { return resultInfo_; }
    int resultCount() const { return resultCount_; }
    int trophiesWon() const { return trophiesWon_; }

    int loadCount() const { return loadCount_; }
    int disposeCount() const { return disposeCount_; }
    int drawCount() const { return drawCount_; }

private:
    Game* game_;
    Main* main_ = nullptr;
    bool isDraw_ = false;
    int loadCount_ = 0;
    int disposeCount_ = 0;
    int drawCount_ = 0;
    std::vector<std::string> codes_;
    std::vector<std::shared_ptr<VuviduData>> myTeam_, teamA_, teamB_;
    eng::Json rows_ = eng::Json::array();
    int64_t fee_ = 0, points_ = 0, score_ = 0, gold_ = 0, ruby_ = 0, goldWon_ = 0;
    int avgLv_ = 0, multiplier_ = 1, powerUsed_ = 0;
    int placeA_ = 0, myPlace_ = 0, placeB_ = 0;
    eng::Json resultInfo_;
    int resultCount_ = 0;
    int trophiesWon_ = 0;
};

} // namespace vn
