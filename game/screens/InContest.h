#pragma once
// The contest screen: builds the three teams from the entry's hand-over, has the content of every
// species in play loaded, builds the chosen game with the ready, finish and power-up armatures and
// the versus card, starts the game on a touch of the card, turns the places into the reward,
// reports it with "end_contest", opens the result popup and goes back to the room on its OK.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contest/ContestHost.h"
#include "engine/anim/DelayedCall.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/json/Json.h"
#include "events/ReplyViews.h"

namespace eng {
class Armature;
class Image;
class TextField;
} // namespace eng

namespace vn {

class ContestSprite;
class Game;
class LoadImage;
class Main;
class PopResult;
class VuviduData;

class InContest : public eng::Sprite, public ContestView, public ContestHost {
public:
    eng::LifetimeRef viewLifetime() const override { return lifetimeRef(); }
    static constexpr int CONTEST_SLAM = 0;
    static constexpr int CONTEST_RUN = 1;

    explicit InContest(Game* game);
    ~InContest() override;
    void setMain(Main* main) { main_ = main; }

    bool isDraw() const { return isDraw_; }
    // Every species in play once, in first-seen order over my team, team A and team B.
    std::vector<std::string> getVuviduData() const;
    // Overrides the species list (the content tests enter a contest without teams).
    void setVuviduData(std::vector<std::string> codes) { codes_ = std::move(codes); }
    void loadVuvidu();
    void drawGame() override;
    void initialize();
    void init();
    void disposeTemporarily();
    int contestType = CONTEST_SLAM;

    // The entry's hand-over: my team, the two rival rows of the start's reply, the fee paid, the
    // team's mean level and the reward multiplier. False, with nothing kept, when the rows cannot
    // make both rival teams (fewer than two rows, an animal missing or not an animal string).
    bool initData(int kind, std::vector<std::shared_ptr<VuviduData>> myTeam, const eng::Json& rows, int64_t fee,
                  int avgLv, int multiplier = 1);
    // A rival animal from its string (species, level, item code, three totals), or none.
    static std::shared_ptr<VuviduData> rivalFromString(const std::string& text);
    // Gold given back for the fee at that place, and the points won with that sum of star grades.
    static int64_t feeReward(int64_t fee, int myPlace);
    static int64_t placePoints(int64_t stars, int myPlace);

    // What the games ask of the screen.
    std::array<Team, 3> getAllVuviduData() override { return {myTeam_, teamA_, teamB_}; }
    std::array<std::string, 3> getAllNickData() override;
    void usePowerEff(double x, double y) override;
    void finishStart(int myPlace) override;
    void setResultData(int placeA, int myPlace, int placeB, int64_t score, int64_t gold, int64_t ruby) override;
    bool tutoFlag() const override;

    // The place factor on the fee and the points, reported with "end_contest".
    void saveResult();
    // The end's reply [nowrank, afterrank, afterpoint, updown]: the result popup opens.
    void showContestResult(const eng::Json& rankInfo) override;
    // The result popup's OK (and the way out after a refused report): back to the room.
    void endContest();

    // State and parts, for tests and scripts.
    const std::vector<std::shared_ptr<VuviduData>>& myTeam() const { return myTeam_; }
    const std::vector<std::shared_ptr<VuviduData>>& teamA() const { return teamA_; }
    const std::vector<std::shared_ptr<VuviduData>>& teamB() const { return teamB_; }
    const eng::Json& rivalRows() const { return rows_; }
    const std::string& nickA() const { return nickA_; }
    const std::string& nickB() const { return nickB_; }
    int64_t fee() const { return fee_; }
    int avgLv() const { return avgLv_; }
    int multiplier() const { return multiplier_; }
    int64_t points() const { return points_; }
    int powerUsed() const { return powerUsed_; }
    int myPlace() const { return myPlace_; }
    // Gold reported by the last saveResult: (fee reward + gold collected) x multiplier.
    int64_t goldWon() const { return goldWon_; }
    const eng::Json& resultInfo() const { return resultInfo_; }
    int resultCount() const { return resultCount_; }
    ContestSprite* gameSprite() const { return game_sprite_; }
    eng::Sprite* card() const { return card_; }
    eng::Armature* readyArmature() const { return ready_; }
    eng::Armature* finishArmature() const { return finish_; }
    eng::Armature* powerArmature() const { return power_; }
    eng::Quad* powerDim() const { return dim_; }
    PopResult* resultPopup() const { return result_; }
    bool cardListening() const { return cardTouch_ != 0; }
    bool reporting() const { return reporting_; }

    int loadCount() const { return loadCount_; }
    int disposeCount() const { return disposeCount_; }
    int drawCount() const { return drawCount_; }

private:
    void buildCard();
    void onCardTouch();
    void readyStep();
    void onReadyDone();
    void onFinishDone();
    void openResult(int64_t score, const eng::Json& rankInfo);
    // Leaves the screen for the room with a message: the contest cannot go on.
    void abandon(const std::string& msgKey);
    std::unique_ptr<eng::Armature> makeArmature(const std::string& name);
    void releaseArmature(eng::Armature*& a);
    void stopPulse();

    Game* game_;
    Main* main_ = nullptr;
    bool isDraw_ = false;
    int loadCount_ = 0;
    int disposeCount_ = 0;
    int drawCount_ = 0;
    std::vector<std::string> codes_;
    std::vector<std::shared_ptr<VuviduData>> myTeam_, teamA_, teamB_;
    eng::Json rows_ = eng::Json::array();
    std::string nickA_, nickB_, thumbA_, thumbB_;
    int64_t fee_ = 0, points_ = 0, score_ = 0, gold_ = 0, ruby_ = 0, goldWon_ = 0;
    int avgLv_ = 0, multiplier_ = 1, powerUsed_ = 0;
    int placeA_ = 0, myPlace_ = 0, placeB_ = 0;
    eng::Json resultInfo_;
    int resultCount_ = 0;
    bool reporting_ = false;
    bool leaving_ = false;

    ContestSprite* game_sprite_ = nullptr;
    eng::Armature* ready_ = nullptr;
    eng::Armature* finish_ = nullptr;
    eng::Armature* power_ = nullptr;
    eng::Quad* dim_ = nullptr;
    eng::Sprite* card_ = nullptr;
    eng::Image* touchImg_ = nullptr;
    std::array<eng::TextField*, 3> nickTxt_{};
    std::array<LoadImage*, 3> thumbs_{};
    PopResult* result_ = nullptr;
    double ang_ = 0;
    ListenerId pulse_ = 0, cardTouch_ = 0;
    eng::CallHandle initCall_, readyCall_, goCall_, powerCall_;
};

} // namespace vn
