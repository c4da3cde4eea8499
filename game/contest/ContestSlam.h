#pragma once
// The pushing contest: three pushers, one per team, on a hexagonal arena; each team's animals
// enter one after another, and an animal pushed over the edge falls out. The team that loses its
// last animal first is 3rd, the next 2nd, the one left standing 1st. Every pusher steers itself;
// the player has SLAM (a charge) and POWER (power mode for one power-up). Charge hits spray coins
// and rubies; an item box comes up on a timer. Frames are counted in the contest's own loop.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contest/ContestButtons.h"
#include "contest/ContestHost.h"
#include "contest/ContestSprite.h"
#include "contest/obj/SlamArena.h"
#include "contest/obj/SlamObj.h"
#include "engine/anim/DelayedCall.h"
#include "engine/core/Random.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"

namespace eng {
class RegularPolygon;
}

namespace vn {

class NumObj;
class SlamItem;
class SlamVuvidu;

class ContestSlam : public ContestSprite, public SlamArena {
public:
    static constexpr int SLAM_MAX_T = 180;
    static constexpr int POWER_MAX_T = 600;
    static constexpr int MAX_RUBY = 3;
    static constexpr int BOX_NUM = 900, BOX_FIRST = 300;
    static constexpr double GOLD_PROB = 0.9, RUBY_PROB = 0.05;
    static constexpr double RESTITUTION = 3.5, RATIO = 0.9, LIMIT_SPEED = 10;
    static constexpr double MIN_REENTRY_GAP = 120;

    // What the contest did for the player's score, gold and rubies, as it happened.
    enum class Event { ChargeHit, Touch, Box, KnockOut, Unentered, Coin, Ruby };
    struct LogEntry {
        Event event;
        int64_t points = 0;
    };

    struct Options {
        eng::Random* random = nullptr;   // null: the process-wide source
    };

    explicit ContestSlam(ContestHost* host);
    ContestSlam(ContestHost* host, Options options);
    ~ContestSlam() override;

    void start(bool tutorial = false) override;
    void destroy() override;
    void getResultData() override;

    // SlamArena.
    void dropItem(SlamItem& item) override;
    void removeItem(SlamItem& item) override;
    eng::Random& random() override { return *rnd_; }

    // The spray of a charge hit at an arena point for the charging pusher's level.
    void makeRubyGold(double x, double y, int level);
    void makeOneGold(double x, double y);
    void makeOneRuby(double x, double y);
    void makeItemBox();
    void upRubyGold(int type);
    void ctlDepth();

    // The two buttons' press handlers.
    void slamMyVuvidu();
    void pressPower();

    void setLogger(std::function<void(const LogEntry&)> fn) { logger_ = std::move(fn); }

    // State, for the display and for tests.
    bool built() const { return built_; }
    bool playing() const { return _playFlag; }
    bool moving() const { return _moveFlag; }
    bool paused() const { return _powerEffDelay; }
    bool destroyed() const { return destroyed_; }
    int gTime() const { return _gTime; }
    int nowRank() const { return nowRank_; }
    int64_t score() const { return scoreNum; }
    int64_t gold() const { return upgold; }
    int64_t ruby() const { return upruby; }
    int totalRuby() const { return totalRuby_; }
    int nowMaxRuby() const { return nowMaxRuby_; }
    int slamT() const { return buttons_.actionT(); }
    int powerT() const { return buttons_.powerT(); }
    double shakeNum() const { return shakeNum_; }
    int usedCount() const { return vCount_; }
    int myCount() const { return myCount_; }
    size_t teamSize(int team) const { return teams_.at(static_cast<size_t>(team)).size(); }
    SlamVuvidu* pusher(int i) const { return vVuvidu.at(static_cast<size_t>(i)); }
    SlamItem* itemBox() const { return itemBox_; }
    const std::vector<SlamItem*>& allItems() const { return vItem; }
    const std::vector<SlamItem*>& activeGold() const { return goldActive_; }
    const std::vector<SlamItem*>& activeRuby() const { return rubyActive_; }
    size_t goldPool() const { return goldQueue_.size(); }
    size_t rubyPool() const { return rubyQueue_.size(); }
    const std::vector<eng::DisplayObject*>& depthList() const { return sortObj; }
    eng::Sprite* arenaLayer() const { return mapSp; }
    eng::Sprite* overlayLayer() const { return overSp; }
    const eng::RegularPolygon* hexagon() const { return hex_; }
    const SlamObj* startSpot(int i) const { return defaultPos_.at(static_cast<size_t>(i)); }
    const SlamObj* centre() const { return centre_; }
    eng::Button* slamButton() const { return buttons_.action(); }
    eng::Button* powerButton() const { return buttons_.power(); }
    const NumObj* scoreCounter() const { return scoreObj; }
    const NumObj* powerCounter() const { return buttons_.count(); }
    const NumObj* usedCounter() const { return usedObj; }
    const NumObj* myCounter() const { return myObj; }
    double slamClipTop() const { return buttons_.actionClipTop(); }
    double powerClipTop() const { return buttons_.powerClipTop(); }
    const std::vector<eng::MovieClip*>& hitEffects() const { return vCol; }
    bool reentryPending(int team) const;

    // The fall test: whether an arena point lies outside the edge.
    static bool outside(double x, double y);

    // The pushers' step of one moving frame (the motion and collisions); public for tests that
    // stage a situation and step it.
    void stepPushers();
    // One pair check of pushers a (lower index) and b; whether they were in closing contact.
    bool collisionCheck(SlamVuvidu& a, SlamVuvidu& b);

private:
    void build();
    void onFrame(double dt);
    void resetGame();
    // Motion.
    void pairStep(int i, int j);
    void attachLight(SlamVuvidu& a, SlamVuvidu& b);
    void moveVuvidu(SlamVuvidu& p);
    void moveCom(SlamVuvidu& p);
    void findEnemy(SlamVuvidu& p);
    // Falls, re-entries and the end.
    bool outVuvidu(SlamVuvidu& p);
    void reinputVuvidu(int team);
    void reinputPos(int team);
    void gotoGameover();
    void incScore(int64_t n);
    void log(Event e, int64_t points = 0);
    SlamItem* launch(std::vector<SlamItem*>& queue, std::vector<SlamItem*>& active, int type, double x, double y);
    void updatePickups();
    // Display and controls.
    void makeHud();
    void connectButtons(bool on);
    void moveCamera();
    void playHit(double x, double y);
    eng::MovieClip* nextFlash();
    SlamObj* addPoint(double x, double y);

    ContestHost* _inContest;
    eng::Random* rnd_;
    eng::Random fx_;
    std::function<void(const LogEntry&)> logger_;

    eng::Sprite* mapSp = nullptr;
    eng::Sprite* overSp = nullptr;
    eng::RegularPolygon* hex_ = nullptr;
    std::array<SlamObj*, 3> defaultPos_{};
    std::array<SlamObj*, 3> reinitPos_{};
    SlamObj* centre_ = nullptr;
    std::array<SlamObj*, 2> scratch_{};
    std::vector<SlamVuvidu*> vVuvidu;
    std::array<ContestHost::Team, 3> teams_;
    std::array<std::string, 3> nicks_;

    std::vector<SlamItem*> rubyQueue_, rubyActive_, goldQueue_, goldActive_, vItem;
    SlamItem* itemBox_ = nullptr;
    int totalRuby_ = 0;
    int nowMaxRuby_ = MAX_RUBY;

    int _gTime = 0;
    bool _moveFlag = false, _playFlag = false, _powerEffDelay = false;
    bool built_ = false, started_ = false, destroyed_ = false;
    int nowRank_ = 3;
    int64_t scoreNum = 0, upgold = 0, upruby = 0;
    double shakeNum_ = 0;
    int vCount_ = 1, myCount_ = 1;
    int colIdx = 0;

    NumObj* scoreObj = nullptr;
    NumObj* usedObj = nullptr;
    NumObj* myObj = nullptr;
    ContestButtons buttons_;
    std::vector<eng::MovieClip*> vCol;
    std::vector<eng::DisplayObject*> sortObj;
    eng::DisplayObject::ListenerId frameId_ = 0;
    std::vector<eng::CallHandle> powerCalls_;
    eng::CallHandle finishCall_;
    std::array<eng::CallHandle, 3> reinputCall_;
};

} // namespace vn
