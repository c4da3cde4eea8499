// The race's life: building the field, the per-frame loop, laying coins, hurdles and boxes,
// relays, the result and the teardown.
#include "contest/ContestRun.h"

#include <algorithm>
#include <cmath>

#include "contest/obj/RunHurdle.h"
#include "contest/obj/RunItem.h"
#include "contest/obj/RunMap.h"
#include "contest/obj/RunVuvidu.h"
#include "contest/RunRules.h"
#include "common/WireVocab.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Clock.h"
#include "engine/skeleton/SkeletonClock.h"
#include "gameManager/VuviduData.h"
#include "objects/NumObj.h"

namespace vn {

// Rubies drop while no more than MAX_RUBY have dropped: the server pays up to one more.
static_assert(ContestRun::MAX_RUBY + 1 == vn::wire::rule::contestMaxRubies(1));

ContestRun::ContestRun(ContestHost* host) : ContestRun(host, Options{}) {}

ContestRun::ContestRun(ContestHost* host, Options options)
    : _inContest(host),
      rnd_(options.random ? options.random : &eng::Random::global()),
      millis_(options.millis ? std::move(options.millis) : std::function<int64_t()>(eng::millisSinceStart)),
      fx_(0x5A4Bu) {
    // Building waits until the object is on the stage. The flags keep a second adding from
    // building again, or from building after destroy.
    addEventListener(eng::events::AddedToStage, [this](eng::Event&) {
        if (!built_ && !destroyed_) build();
    });
}

ContestRun::~ContestRun() = default;

void ContestRun::build() {
    built_ = true;
    if (_inContest) {
        teams_ = _inContest->getAllVuviduData();
        nicks_ = _inContest->getAllNickData();
        // With -1 the test in makeOneItem cannot pass for a count from zero, so the tutorial drops
        // no rubies.
        nowMaxRuby_ = _inContest->tutoFlag() ? -1 : MAX_RUBY;
    }
    auto map = std::make_unique<RunMap>(*this);
    // makeOneItem and addSorted work through mapSp, so it must be set before anything is laid on
    // the map.
    mapSp = addChild(std::move(map));
    mapSp->draw();
    mapSp->setPosition(240, 400);
    // Relay points are indexes into vGold, and -1 stands for one that was not laid.
    const int cp0 = !changePos_.empty() ? changePos_[0] : -1;
    const int cp1 = changePos_.size() > 1 ? changePos_[1] : -1;
    // Index 0 is the player and 1 and 2 are teams A and B, the same order in teams_, nicks_,
    // relays_ and vVuvidu.
    for (int i = 0; i < 3; ++i) {
        const auto& team = teams_[static_cast<size_t>(i)];
        auto r = std::make_unique<RunVuvidu>(team.empty() ? nullptr : team.front(), i, nicks_[static_cast<size_t>(i)],
                                             *this);
        RunVuvidu* runner = mapSp->addChild(std::move(r));
        runner->setScale(0.7);
        addSorted(runner);
        runner->initPath(vGold, cp0, cp1);
        vVuvidu.push_back(runner);
        vRankVuvidu.push_back(runner);
    }
    // The average is taken here, while the team is whole, because changeVuvidu later removes
    // members. It rounds down: levels 5, 8 and 10 give 23 / 3 = 7. A null record adds 0 but still
    // counts as a member.
    int64_t sum = 0;
    for (const auto& v : teams_[0]) sum += v ? v->lv() : 0;
    avgLv_ = teams_[0].empty() ? 0 : static_cast<int>(sum / static_cast<int64_t>(teams_[0].size()));
    makeHud();
    resetGame();
}

void ContestRun::resetGame() {
    ctlDepth();
    _gTime = 0;
    _playFlag = _moveFlag = false;
    scoreNum = upgold = upruby = 0;
    for (size_t i = 0; i < vVuvidu.size(); ++i) {
        const auto& p = RunMap::START_POS_ARR[i];
        vVuvidu[i]->setPosition(p.x, p.y);
    }
    showRank(1);
    _powerEffDelay = false;
    // Only one frame listener is kept, however often the game is reset. It runs before start too,
    // but nothing races until _moveFlag is set.
    if (!frameId_)
        frameId_ = addEventListener(eng::events::EnterFrame, [this](eng::Event& e) {
            onFrame(static_cast<eng::EnterFrameEvent&>(e).passedTime);
        });
}

void ContestRun::onFrame(double dt) {
    // Every skeletal animation of the contest screen moves by this one advance.
    eng::SkeletonClock::shared().advanceTime(dt);
    // The skeleton clock has already moved, so animations go on while the power-up effect holds
    // the race.
    if (_powerEffDelay) return;
    if (_moveFlag) {
        ++_gTime;
        for (int i = 0; i < static_cast<int>(vVuvidu.size()); ++i) chkVuvidu(i);
        moveCamera();
        buttons_.tick(_playFlag);
        // _gTime counts moving frames, so depth and ranks are refreshed on every tenth one.
        if (_gTime % 10 == 0) {
            ctlDepth();
            chkRank();
        }
        if (_playFlag) setTimer();
    }
    // Boxes are updated even while the runners stand still, but not during the power-up pause.
    for (RunItem* box : vItem) box->update();
}

void ContestRun::addSorted(eng::DisplayObject* obj) {
    sortObj.push_back(obj);
    // Keeps the lowest child index seen among the sorted objects.
    sortDep = std::min(sortDep, mapSp->getChildIndex(obj));
}

// Laying a coin may also lay a hurdle or a box through a second call; those kinds lay nothing
// more, so the recursion is one level deep.
void ContestRun::makeOneItem(double x, double y, int dx, int dy, int kind, int extra) {
    if (kind == TYPE_GOLD || kind == TYPE_RUBY) {
        // A coin turns into a ruby with a chance of 1 in 100. The limit is tested first, so no
        // random number is drawn once it is reached; a changed order would shift the sequence of a
        // seeded source.
        if (kind == TYPE_GOLD && totalRuby_ <= nowMaxRuby_ && rnd_->nextDouble() < 0.01) {
            kind = TYPE_RUBY;
            ++totalRuby_;
        }
        auto* coin = mapSp->addChild(std::make_unique<RunItem>(kind, extra));
        coin->setPosition(x + dx, y + dy);
        vGold.push_back(coin);
        addSorted(coin);
        // A hurdle goes before a box: itemCnt is only counted down on coins that lay no hurdle, so
        // one coin never brings both.
        if (--hurdleCnt <= 0) {
            const bool left = rnd_->nextDouble() < 0.5;
            const double r = rnd_->nextDouble();
            // The hurdle stands 10 to 20 to one side of the coin: for dx 0 and r 0.5 at -15 or 15.
            const int hx = static_cast<int>(std::trunc(left ? dx - 10 - 10 * r : dx + 10 + 10 * r));
            makeOneItem(x, y, hx, dy + 1, TYPE_HURDLE);
            // Gives 8 to 13 coins until the next hurdle; the box count below gives 15 to 20.
            hurdleCnt = 8 + static_cast<int>(std::floor(rnd_->nextDouble() * 6));
        } else if (--itemCnt <= 0) {
            makeOneItem(x, y, dx, dy + 1, TYPE_ITEM);
            itemCnt = 15 + static_cast<int>(std::floor(rnd_->nextDouble() * 6));
        }
        return;
    }
    eng::DisplayObject* obj = nullptr;
    if (kind == TYPE_HURDLE) {
        auto* h = mapSp->addChild(std::make_unique<RunHurdle>(*rnd_));
        vHurdle.push_back(h);
        obj = h;
    } else if (kind == TYPE_ITEM) {
        auto* box = mapSp->addChild(std::make_unique<RunItem>(TYPE_ITEM, extra));
        vItem.push_back(box);
        obj = box;
    }
    // An unknown kind adds nothing.
    if (!obj) return;
    obj->setPosition(x + dx, y + dy);
    addSorted(obj);
}

// Marks the coin laid last as a relay point, so it must be called after that coin; with no coins
// yet it stores -1.
void ContestRun::setChangePos() { changePos_.push_back(static_cast<int>(vGold.size()) - 1); }

void ContestRun::changeVuvidu(int teamIdx) {
    auto& team = teams_.at(static_cast<size_t>(teamIdx));
    // The last member has nobody to hand over to and runs on.
    if (team.size() <= 1) return;
    team.erase(team.begin());
    vVuvidu.at(static_cast<size_t>(teamIdx))->reinputVuvidu(team.front());
    ++relays_[static_cast<size_t>(teamIdx)];
    if (teamIdx == 0) {
        incScore(1000);
        log(Event::Relay);
    }
}

void ContestRun::upRubyGold(int kind) {
    if (kind == TYPE_RUBY) {
        ++upruby;
    } else if (kind == TYPE_GOLD) {
        // A coin's worth depends on the average level of the player's team, not on who is running
        // now.
        upgold += runrules::coinGold(avgLv_);
    }
}

void ContestRun::log(Event e, bool powered, int64_t amount) {
    if (logger_) logger_({e, powered, amount});
}

void ContestRun::start(bool tutorial) {
    (void)tutorial;
    // Works once, after build and before destroy.
    if (!built_ || started_ || destroyed_) return;
    started_ = true;
    for (RunVuvidu* r : vVuvidu) r->init();
    _playFlag = _moveFlag = true;
    connectButtons(true);
    nTi = millis_();
}

void ContestRun::getResultData() {
    if (!_inContest || vVuvidu.size() < 3) return;
    // The host expects the places as A, player, B, hence the indexes 1, 0, 2. After destroy the
    // list is empty and nothing is reported.
    _inContest->setResultData(vVuvidu[1]->rank(), vVuvidu[0]->rank(), vVuvidu[2]->rank(), scoreNum, upgold, upruby);
}

// Stops what could still call in, the frame listener and the two delayed calls, before the objects
// they use go away. A second call does nothing.
void ContestRun::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (frameId_) removeEventListener(eng::events::EnterFrame, frameId_);
    frameId_ = 0;
    powerCall_.cancel();
    finishCall_.cancel();
    connectButtons(false);
    _powerEffDelay = _playFlag = _moveFlag = false;
    for (RunVuvidu* r : vVuvidu) r->destroy();
    for (RunItem* c : vGold) c->destroy();
    // The juggler holds the flashes apart from the display tree, so they must leave it before the
    // tree is taken down.
    for (eng::MovieClip* h : vCol) eng::Juggler::main().remove(h);
    if (mapSp) mapSp->destroy();
    vVuvidu.clear();
    vRankVuvidu.clear();
    vGold.clear();
    vItem.clear();
    vHurdle.clear();
    vCol.clear();
    sortObj.clear();
    // Must come before removeChildren, because release still reaches the buttons to take their
    // listeners off.
    buttons_.release();
    scoreObj = mObj = sObj = msObj = nullptr;
    rankTxt = nullptr;
    mapSp = nullptr;
    removeChildren(true);
}

} // namespace vn
