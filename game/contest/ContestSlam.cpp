// The pushing contest's life: building the arena, the per-frame loop, the pickups' pools, spray
// and box, falls with places, re-entries, the game over, the result and the teardown.
#include "contest/ContestSlam.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "common/WireVocab.h"
#include "contest/SlamRules.h"
#include "contest/obj/SlamItem.h"
#include "contest/obj/SlamVuvidu.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tweens.h"
#include "engine/display/RegularPolygon.h"
#include "engine/skeleton/SkeletonClock.h"
#include "gameManager/VuviduData.h"
#include "objects/NumObj.h"
#include "manager/SoundMgr.h"
#include "util/UloUtil.h"

namespace vn {

// Rubies drop while no more than MAX_RUBY have dropped: the server pays up to one more.
static_assert(ContestSlam::MAX_RUBY + 1 == vn::wire::rule::contestMaxRubies(0));

namespace {

// Builds the arena when the contest joins the stage, then idles until start sets the pushers
// going. Each frame steps pushers, camera, box timer and pickups, except during a power pause.
// Coins and rubies cycle between a waiting queue and an active list, launched in overSp and moved
// to mapSp by dropItem. A fall uses up the front entry of the team's list, which leads to a
// delayed re-entry or, with the list empty, to a place. The last place settled leads to
// gotoGameover, which reports to the host a second later.
constexpr double kLayerScale = 1.4;
constexpr std::array<std::array<double, 2>, 3> DEFAULT_POS{{{0, -100}, {-110, 80}, {110, 80}}};
constexpr std::array<std::array<double, 2>, 3> REINIT_POS{{{-80, -80}, {0, 100}, {80, -80}}};

double dist(const eng::DisplayObject& a, const eng::DisplayObject& b) {
    return UloUtil::getDistance(a.x(), a.y(), b.x(), b.y());
}

} // namespace

ContestSlam::ContestSlam(ContestHost* host) : ContestSlam(host, Options{}) {}

ContestSlam::ContestSlam(ContestHost* host, Options options)
    : _inContest(host), rnd_(options.random ? options.random : &eng::Random::global()), fx_(0x51A4u) {
    addEventListener(eng::events::AddedToStage, [this](eng::Event&) {
        // Being added to the stage again must not build a second arena, nor revive a destroyed
        // contest.
        if (!built_ && !destroyed_) build();
    });
}

ContestSlam::~ContestSlam() = default;

bool ContestSlam::outside(double x, double y) { return !slamrules::onArena(x, y); }

SlamObj* ContestSlam::addPoint(double x, double y) {
    // An invisible child that only marks a position in arena coordinates, so mapSp must be set
    // before the first call.
    auto p = std::make_unique<SlamObj>();
    p->setPosition(x, y);
    p->setVisible(false);
    p->setTouchable(false);
    return mapSp->addChild(std::move(p));
}

void ContestSlam::build() {
    built_ = true;
    if (_inContest) {
        teams_ = _inContest->getAllVuviduData();
        nicks_ = _inContest->getAllNickData();
    }
    // Null entries go first, so size() and empty() count only entries that can play; falls and
    // places depend on those counts.
    for (auto& team : teams_) std::erase(team, nullptr);
    auto arena = std::make_unique<eng::Sprite>();
    arena->setPosition(240, 400);
    arena->setScale(kLayerScale);
    mapSp = addChild(std::move(arena));
    auto over = std::make_unique<eng::Sprite>();
    over->setPosition(240, 400);
    // Same position and scale as mapSp, so an item changing layers here keeps its coordinates and
    // does not jump on screen.
    over->setScale(kLayerScale);
    over->setTouchable(false);
    overSp = addChild(std::move(over));

    auto hex = std::make_unique<eng::RegularPolygon>(slamrules::ARENA_RADIUS, slamrules::ARENA_SIDES, 0xAAFFEE);
    hex->setScaleY(slamrules::ARENA_SQUASH);
    hex_ = mapSp->addChild(std::move(hex));
    auto bg = std::make_unique<eng::Image>(Assets::getContestSlam().texture("contestBg0000"));
    bg->setPivot(bg->width() / 2, bg->height() / 2);
    bg->setPosition(0, 48);
    bg->setTouchable(false);
    mapSp->addChild(std::move(bg));

    for (size_t i = 0; i < 3; ++i) defaultPos_[i] = addPoint(DEFAULT_POS[i][0], DEFAULT_POS[i][1]);
    for (size_t i = 0; i < 3; ++i) reinitPos_[i] = addPoint(REINIT_POS[i][0], REINIT_POS[i][1]);
    centre_ = addPoint(0, 0);
    scratch_ = {addPoint(0, 0), addPoint(0, 0)};

    for (int i = 0; i < 3; ++i) {
        const auto& team = teams_[static_cast<size_t>(i)];
        // A team without entries still gets a pusher, built with null. vVuvidu therefore has one
        // per team, and its index is the team number that outVuvidu and the re-entries use.
        auto p = std::make_unique<SlamVuvidu>(team.empty() ? nullptr : team.front(), i, nicks_[static_cast<size_t>(i)],
                                              *this, i == 1);
        p->setPosition(DEFAULT_POS[static_cast<size_t>(i)][0], DEFAULT_POS[static_cast<size_t>(i)][1]);
        SlamVuvidu* pusher = mapSp->addChild(std::move(p));
        pusher->setScale(0.7);
        if (i != 1) pusher->changeDir(true);
        sortObj.push_back(pusher);
        vVuvidu.push_back(pusher);
    }

    for (int i = 0; i < 5; ++i) {
        auto r = std::make_unique<SlamItem>(SlamItem::TYPE_RUBY, *this);
        SlamItem* item = overSp->addChild(std::move(r));
        // The pools begin with 5 rubies and 20 coins, and launch adds more when a queue runs dry.
        // vItem lists them all, so destroy reaches waiting items as well as active ones.
        rubyQueue_.push_back(item);
        vItem.push_back(item);
    }
    for (int i = 0; i < 20; ++i) {
        auto c = std::make_unique<SlamItem>(SlamItem::TYPE_GOLD, *this);
        SlamItem* item = overSp->addChild(std::move(c));
        goldQueue_.push_back(item);
        vItem.push_back(item);
    }
    // There is a single box, reused for each appearance. It stays in mapSp and belongs to no
    // queue, which is why removeItem turns it away.
    itemBox_ = mapSp->addChild(std::make_unique<SlamItem>(SlamItem::TYPE_BOX, *this));
    vItem.push_back(itemBox_);
    sortObj.push_back(itemBox_);

    // An empty team counts as 1 and twelve entries count as 9; the bonus for unentered ones is
    // worked out from this figure.
    myCount_ = std::clamp(static_cast<int>(teams_[0].size()), 1, 9);
    makeHud();
    resetGame();
}

void ContestSlam::resetGame() {
    _gTime = 0;
    _playFlag = _moveFlag = false;
    upgold = upruby = scoreNum = 0;
    totalRuby_ = 0;
    if (scoreObj) scoreObj->setNum(0);
    buttons_.setPowerNum();
    // The first entrant already stands in the arena, so the count of used entries starts at 1.
    vCount_ = 1;
    if (usedObj) usedObj->setNum(vCount_);
    if (myObj) myObj->setNum(myCount_);
    _powerEffDelay = false;
    ctlDepth();
    // The listener is added once, however often the game is reset.
    if (!frameId_)
        frameId_ = addEventListener(eng::events::EnterFrame, [this](eng::Event& e) {
            onFrame(static_cast<eng::EnterFrameEvent&>(e).passedTime);
        });
}

void ContestSlam::onFrame(double dt) {
    // Every skeletal animation of the contest screen moves by this one advance.
    eng::SkeletonClock::shared().advanceTime(dt);
    // A power pause stops movement, pickups and the frame count, but the skeletal animations have
    // already advanced above.
    if (_powerEffDelay) return;
    if (_moveFlag) {
        ++_gTime;
        stepPushers();
        moveCamera();
        // After the game over _moveFlag stays set, so pushers and camera go on while _playFlag
        // keeps new boxes away.
        if (_playFlag && _gTime % BOX_NUM == BOX_FIRST) makeItemBox();
        buttons_.tick(_playFlag);
        if (_gTime % 10 == 0) ctlDepth();
    }
    updatePickups();
}

void ContestSlam::updatePickups() {
    // An expiring pickup leaves its list; a copy keeps the next one from missing its update.
    for (std::vector<SlamItem*>* list : {&goldActive_, &rubyActive_}) {
        const std::vector<SlamItem*> now = *list;
        for (SlamItem* item : now) item->update();
    }
}

void ContestSlam::start(bool tutorial) {
    if (!built_ || started_ || destroyed_) return;
    started_ = true;
    // A limit of -1 is below any drop count, so makeRubyGold releases no ruby in the tutorial.
    nowMaxRuby_ = tutorial ? -1 : MAX_RUBY;
    for (SlamVuvidu* p : vVuvidu) p->init();
    _playFlag = _moveFlag = true;
    // Places are dealt from the back: the first team to run out takes 3.
    nowRank_ = 3;
    connectButtons(true);
}

// ---- pickups ----

SlamItem* ContestSlam::launch(std::vector<SlamItem*>& queue, std::vector<SlamItem*>& active, int type, double x,
                              double y) {
    if (queue.empty()) {
        SlamItem* made = overSp->addChild(std::make_unique<SlamItem>(type, *this));
        queue.push_back(made);
        vItem.push_back(made);
    }
    SlamItem* item = queue.front();
    // Items leave at the front and come back at the end, so the one that has waited longest goes
    // out next.
    queue.erase(queue.begin());
    active.push_back(item);
    item->init(x, y);
    return item;
}

void ContestSlam::makeOneGold(double x, double y) { launch(goldQueue_, goldActive_, SlamItem::TYPE_GOLD, x, y); }

void ContestSlam::makeOneRuby(double x, double y) {
    // Counts rubies released, whether or not they are picked up; makeRubyGold holds this against
    // its limit.
    ++totalRuby_;
    launch(rubyQueue_, rubyActive_, SlamItem::TYPE_RUBY, x, y);
}

void ContestSlam::makeRubyGold(double x, double y, int level) {
    if (rnd_->nextDouble() < GOLD_PROB) {
        // Up to level 20 a spray is one coin and draws no second random number, which matters when
        // a seeded source must repeat a game.
        const int n = level <= 20 ? 1 : slamrules::sprayCoins(level, rnd_->nextDouble());
        for (int i = 0; i < n; ++i) makeOneGold(x, y);
    }
    // The draw comes before the limit test, so a random number is used even when no ruby may drop.
    // With a limit of 2, a third ruby passes at a count of 2 and a fourth is refused at 3.
    if (rnd_->nextDouble() < RUBY_PROB && totalRuby_ <= nowMaxRuby_) makeOneRuby(x, y);
}

void ContestSlam::dropItem(SlamItem& item) {
    // An item that has already left overSp is ignored, so a repeated call changes nothing.
    if (!mapSp || item.parent() != overSp) return;
    auto moved = overSp->removeChild(&item);
    mapSp->addChild(std::move(moved));
    if (std::find(sortObj.begin(), sortObj.end(), &item) == sortObj.end()) sortObj.push_back(&item);
}

void ContestSlam::removeItem(SlamItem& item) {
    if (item.type() == SlamItem::TYPE_BOX) return;
    // Back to the flight layer, where launch expects a waiting item to be.
    if (mapSp && item.parent() == mapSp) overSp->addChild(mapSp->removeChild(&item));
    // ctlDepth orders the entries of sortObj, so an item that has left the arena must not stay
    // listed.
    std::erase(sortObj, &item);
    auto& active = item.type() == SlamItem::TYPE_RUBY ? rubyActive_ : goldActive_;
    auto& queue = item.type() == SlamItem::TYPE_RUBY ? rubyQueue_ : goldQueue_;
    // Only an item found in the active list is queued again; a second call cannot put it in the
    // queue twice.
    if (auto it = std::find(active.begin(), active.end(), &item); it != active.end()) {
        active.erase(it);
        queue.push_back(&item);
    }
    item.destroy();
}

void ContestSlam::makeItemBox() {
    if (!itemBox_) return;
    // A random direction and a distance from 50 up to 150 around the centre. Draws of 0.25 and 0.5
    // give 90 degrees and 100, so the box lands at about (0, 100).
    const double a = 360 * rnd_->nextDouble() * std::numbers::pi / 180;
    const double d = 50 + 100 * rnd_->nextDouble();
    // A box still lying there is ended first, since the same object is about to appear elsewhere.
    if (itemBox_->moveFlag()) itemBox_->destroy();
    itemBox_->setPosition(d * std::cos(a), d * std::sin(a));
    itemBox_->init();
}

void ContestSlam::upRubyGold(int type) {
    if (type == SlamItem::TYPE_RUBY) {
        ++upruby;
        log(Event::Ruby);
    } else if (type == SlamItem::TYPE_GOLD) {
        upgold += 10;
        log(Event::Coin);
    }
}

// ---- falls, re-entries, the end ----

bool ContestSlam::outVuvidu(SlamVuvidu& p) {
    // Returns false and changes nothing while the pusher is on the arena. Beyond this point each
    // call uses up an entry, so a pusher must not be passed in again while it is falling.
    if (!outside(p.x(), p.y())) return false;
    p.setMoveFlag(false);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_SLAM_DROP);
    p.ani("down");
    p.eyeAni("bad");
    p.stopActive();
    // The fade takes 0.5 s and the re-entry waits 0.6 s, so the pusher has vanished before it
    // returns.
    eng::Tweens::to(p, 0.5, {.alpha = 0, .scale = 0.2}, eng::Easing::circIn);
    const int team = p.vuviduIdx();
    auto& list = teams_[static_cast<size_t>(team)];
    if (team == 0) {
        if (!list.empty()) list.erase(list.begin());
        if (list.empty()) {
            // The current last free place is taken and the next team out gets the one before it.
            const int mine = nowRank_--;
            p.setRank(mine);
            SlamVuvidu& a = *vVuvidu[1];
            SlamVuvidu& b = *vVuvidu[2];
            if (mine == 3) {
                // The animals still to play decide, those in play counted.
                const bool aAhead = teams_[1].size() >= teams_[2].size();
                // With 2 entries against 3, team 1 comes second and team 2 first; on equal counts
                // team 1 is put ahead.
                a.setRank(aAhead ? 1 : 2);
                b.setRank(aAhead ? 2 : 1);
            } else if (mine == 2) {
                (!teams_[1].empty() ? a : b).setRank(1);
            }
            gotoGameover();
            return true;
        }
    } else {
        // Points are paid only when cmc() is the player's pusher; a rival that goes out otherwise
        // brings none.
        if (p.cmc() == vVuvidu[0]) {
            const int64_t pts = vVuvidu[0]->getPowerOn() ? 1500 : 1000;
            incScore(pts);
            log(Event::KnockOut, pts);
        }
        if (!list.empty()) list.erase(list.begin());
        if (list.empty()) {
            p.setRank(nowRank_--);
            const int other = team == 1 ? 2 : 1;
            // With both rivals out, they hold 3 and 2, and the player takes the remaining first
            // place.
            if (teams_[static_cast<size_t>(other)].empty()) {
                vVuvidu[0]->setRank(1);
                gotoGameover();
                return true;
            }
        }
    }
    if (!list.empty()) {
        // One handle per team, because several teams can be waiting at once; reentryPending reads
        // it and destroy cancels it.
        reinputCall_[static_cast<size_t>(team)] =
            eng::Tweens::delayedCall(0.6, [this, team] { reinputVuvidu(team); }, lifetimeRef());
    }
    return true;
}

bool ContestSlam::reentryPending(int team) const { return reinputCall_.at(static_cast<size_t>(team)).active(); }

void ContestSlam::reinputVuvidu(int team) {
    if (destroyed_ || vVuvidu.size() < 3) return;
    const auto& list = teams_[static_cast<size_t>(team)];
    if (list.empty()) return;
    if (team == 0) {
        ++vCount_;
        if (usedObj) usedObj->setNum(vCount_);
    }
    // The pusher object stays and takes over the team's next entry, so pointers to it held
    // elsewhere remain valid.
    vVuvidu[static_cast<size_t>(team)]->reinputVuvidu(list.front());
    reinputPos(team);
}

void ContestSlam::reinputPos(int team) {
    SlamVuvidu& p = *vVuvidu[static_cast<size_t>(team)];
    std::vector<SlamObj*> spots{centre_, reinitPos_[0], reinitPos_[1], reinitPos_[2]};
    // Shuffled with the contest's own random source, so a seeded game repeats its re-entry spots.
    UloUtil::shuffle(spots, *rnd_);
    for (SlamObj* s : spots) {
        bool clear = true;
        // A spot is taken only if both other pushers are at least MIN_REENTRY_GAP away.
        for (SlamVuvidu* other : vVuvidu)
            if (other != &p && dist(*s, *other) < MIN_REENTRY_GAP) clear = false;
        if (clear) {
            p.setPosition(s->x(), s->y());
            return;
        }
    }
}

void ContestSlam::gotoGameover() {
    _playFlag = false;
    connectButtons(false);
    for (SlamVuvidu* p : vVuvidu) p->gotoGameover();
    // Each entry never sent in is worth 500: with 5 counted and 2 used, 1500. The lower bound of 0
    // covers a team larger than the cap of 9, where the tenth entrant would make it negative.
    const int64_t unentered = 500 * static_cast<int64_t>(std::max(0, myCount_ - vCount_));
    if (unentered > 0) {
        incScore(unentered);
        log(Event::Unentered, unentered);
    }
    // outVuvidu sets the places before calling this, so the rank is final and can be captured for
    // the delayed report.
    const int myPlace = vVuvidu[0]->rank();
    finishCall_ = eng::Tweens::delayedCall(
        1.0,
        [this, myPlace] {
            if (_inContest && !destroyed_) _inContest->finishStart(myPlace);
        },
        lifetimeRef());
}

void ContestSlam::getResultData() {
    if (!_inContest || vVuvidu.size() < 3) return;
    // The places go out as team 1, the player, team 2, not in index order.
    _inContest->setResultData(vVuvidu[1]->rank(), vVuvidu[0]->rank(), vVuvidu[2]->rank(), scoreNum, upgold, upruby);
}

void ContestSlam::log(Event e, int64_t points) {
    if (logger_) logger_({e, points});
}

void ContestSlam::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (frameId_) removeEventListener(eng::events::EnterFrame, frameId_);
    frameId_ = 0;
    // Pending calls are cancelled before the lists they work on are cleared.
    for (eng::CallHandle& c : powerCalls_) c.cancel();
    powerCalls_.clear();
    finishCall_.cancel();
    for (eng::CallHandle& c : reinputCall_) c.cancel();
    connectButtons(false);
    _powerEffDelay = _playFlag = _moveFlag = false;
    for (SlamVuvidu* p : vVuvidu) p->destroy();
    // Active items are listed in vItem too and receive destroy twice, so SlamItem::destroy has to
    // tolerate repetition.
    for (SlamItem* c : goldActive_) c->destroy();
    for (SlamItem* r : rubyActive_) r->destroy();
    for (SlamItem* i : vItem) i->destroy();
    // The flashes leave the shared juggler before removeChildren disposes of them.
    for (eng::MovieClip* h : vCol) eng::Juggler::main().remove(h);
    vVuvidu.clear();
    goldActive_.clear();
    rubyActive_.clear();
    goldQueue_.clear();
    rubyQueue_.clear();
    vItem.clear();
    vCol.clear();
    sortObj.clear();
    itemBox_ = nullptr;
    hex_ = nullptr;
    defaultPos_ = reinitPos_ = {};
    centre_ = nullptr;
    scratch_ = {};
    buttons_.release();
    scoreObj = usedObj = myObj = nullptr;
    // The display tree owns these objects and the members only point at them, so they are cleared
    // before the tree is emptied.
    mapSp = overSp = nullptr;
    removeChildren(true);
}

} // namespace vn
