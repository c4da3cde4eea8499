#pragma once
// The running relay race: three runners, one per team, run one lap of a closed track along its
// coins; the player decides only when the own runner jumps and when it uses a power-up. Coins
// are taken in the air or under power, boxes on the ground, hurdles bounce runners off. A team
// of two or three hands over at the relay marks. Frames are counted in the race's own loop; the
// race clock reads the injected millisecond clock.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "contest/ContestButtons.h"
#include "contest/ContestHost.h"
#include "contest/ContestSprite.h"
#include "contest/obj/RunRace.h"
#include "engine/anim/DelayedCall.h"
#include "engine/core/Random.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"

namespace vn {

class NumObj;
class RunHitObj;
class RunHurdle;
class RunItem;
class RunMap;
class RunVuvidu;

class ContestRun : public ContestSprite, public RunRace {
public:
    static constexpr int TYPE_GOLD = 0, TYPE_RUBY = 1, TYPE_HURDLE = 2, TYPE_ITEM = 3;
    static constexpr int MAX_RUBY = 2;
    static constexpr int POWER_MAX_T = 600;
    static constexpr int JUMP_BTN_MAX_T = 120;

    // What the race did for the player, as it happened (a test or a replay listens).
    enum class Event { Coin, Ruby, Box, Smash, Relay, TimeBonus };
    struct LogEntry {
        Event event;
        bool powered = false;
        int64_t amount = 0;   // the time bonus' points
    };

    struct Options {
        eng::Random* random = nullptr;               // null: the process-wide source
        std::function<int64_t()> millis;             // null: the app clock
    };

    explicit ContestRun(ContestHost* host);
    ContestRun(ContestHost* host, Options options);
    ~ContestRun() override;

    void start(bool tutorial = false) override;
    void destroy() override;
    void getResultData() override;

    void makeOneItem(double x, double y, int dx, int dy, int kind, int extra = 0) override;
    void setChangePos() override;
    void changeVuvidu(int teamIdx) override;
    eng::Random& random() override { return *rnd_; }

    void upRubyGold(int kind);
    void ctlDepth();

    // The two buttons' press handlers.
    void pressJump();
    void pressPower();

    void setLogger(std::function<void(const LogEntry&)> fn) { logger_ = std::move(fn); }

    // State, for the display and for tests.
    bool built() const { return built_; }
    bool playing() const { return _playFlag; }
    bool moving() const { return _moveFlag; }
    bool paused() const { return _powerEffDelay; }
    bool destroyed() const { return destroyed_; }
    int gTime() const { return _gTime; }
    int64_t score() const { return scoreNum; }
    int64_t gold() const { return upgold; }
    int64_t ruby() const { return upruby; }
    int avgLv() const { return avgLv_; }
    int totalRuby() const { return totalRuby_; }
    int nowMaxRuby() const { return nowMaxRuby_; }
    int powerT() const { return buttons_.powerT(); }
    int jumpBtnT() const { return buttons_.actionT(); }
    double shakeNum() const { return shakeNum_; }
    int relays(int team) const { return relays_.at(static_cast<size_t>(team)); }
    size_t teamSize(int team) const { return teams_.at(static_cast<size_t>(team)).size(); }
    RunMap* map() const { return mapSp; }
    RunVuvidu* runner(int i) const { return vVuvidu.at(static_cast<size_t>(i)); }
    const std::vector<RunVuvidu*>& rankList() const { return vRankVuvidu; }
    const std::vector<RunItem*>& coins() const { return vGold; }
    const std::vector<RunItem*>& boxes() const { return vItem; }
    const std::vector<RunHurdle*>& hurdles() const { return vHurdle; }
    const std::vector<int>& changePos() const { return changePos_; }
    eng::Button* jumpButton() const { return buttons_.action(); }
    eng::Button* powerButton() const { return buttons_.power(); }
    const NumObj* scoreCounter() const { return scoreObj; }
    const NumObj* powerCounter() const { return buttons_.count(); }
    std::array<const NumObj*, 3> clockCounters() const { return {mObj, sObj, msObj}; }
    const eng::MovieClip* rankPicture() const { return rankTxt; }
    // The top edge of a button's overlay clip, 0 when whole.
    double jumpClipTop() const { return buttons_.actionClipTop(); }
    double powerClipTop() const { return buttons_.powerClipTop(); }
    const std::vector<eng::MovieClip*>& hitEffects() const { return vCol; }

private:
    void build();
    void onFrame(double dt);
    void resetGame();
    // Simulation.
    void chkVuvidu(int i);
    bool collisionCheck(RunVuvidu& a, RunHitObj& b, int kind);
    void attachLight(int kind, RunVuvidu& a, RunHitObj& b);
    void moveVuvidu(RunVuvidu& r);
    void moveCom(RunVuvidu& r);
    void chkRank();
    void gotoGameover();
    void incScore(int64_t n);
    void log(Event e, bool powered = false, int64_t amount = 0);
    // Display and controls.
    void makeHud();
    void connectButtons(bool on);
    void moveCamera();
    void setTimer();
    void showRank(int place);
    void playHit(double x, double y);
    void addSorted(eng::DisplayObject* obj);

    ContestHost* _inContest;
    eng::Random* rnd_;
    std::function<int64_t()> millis_;
    std::function<void(const LogEntry&)> logger_;
    eng::Random fx_;

    RunMap* mapSp = nullptr;
    std::vector<RunVuvidu*> vVuvidu;
    std::vector<RunVuvidu*> vRankVuvidu;
    std::vector<RunItem*> vGold, vItem;
    std::vector<RunHurdle*> vHurdle;
    std::vector<int> changePos_;
    std::array<ContestHost::Team, 3> teams_;
    std::array<std::string, 3> nicks_;
    std::array<int, 3> relays_{};
    int avgLv_ = 0;
    int _gTime = 0;
    bool _moveFlag = false, _playFlag = false, _powerEffDelay = false;
    bool built_ = false, started_ = false, destroyed_ = false;
    int64_t nTi = 0;
    int64_t scoreNum = 0, upgold = 0, upruby = 0;
    int totalRuby_ = 0;
    int nowMaxRuby_ = MAX_RUBY;
    int hurdleCnt = 10, itemCnt = 15;
    int colIdx = 0;
    double shakeNum_ = 0;

    NumObj* scoreObj = nullptr;
    NumObj* mObj = nullptr;
    NumObj* sObj = nullptr;
    NumObj* msObj = nullptr;
    eng::MovieClip* rankTxt = nullptr;
    ContestButtons buttons_;
    std::vector<eng::MovieClip*> vCol;
    std::vector<eng::DisplayObject*> sortObj;
    int sortDep = 999999;
    eng::DisplayObject::ListenerId frameId_ = 0;
    eng::CallHandle powerCall_, finishCall_;
};

} // namespace vn
