// The room's drops and poo: gold split into coins, the pool of drops, their moves between the
// room layer (lying, depth-sorted with the animals) and the flying layer, the pick-up by touch,
// crediting on arrival or when the room is left; poo for the time away and its removal.
#include <algorithm>
#include <cmath>
#include <memory>

#include "Assets.h"
#include "engine/anim/Juggler.h"
#include "engine/core/Random.h"
#include "engine/input/TouchEvent.h"
#include "engine/particles/GpuCheck.h"
#include "engine/particles/ParticleSystem.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/RoomView.h"
#include "manager/SoundMgr.h"
#include "objects/CoinObj.h"
#include "objects/PooObj.h"

namespace vn {

namespace {
double rnd() { return eng::Random::global().nextDouble(); }
} // namespace

// --- drops

std::vector<int64_t> RoomMgr::splitCoins(int64_t gold) {
    size_t n = 1;
    for (size_t i = 0; i < GOLD_TO_COIN.size(); ++i)
        if (GOLD_TO_COIN[i] > gold) {
            n = i + 1;
            break;
        }
    // The last coin takes the remainder, so the parts add up to the whole: 10 gold over 3 coins
    // gives 3, 3 and 4.
    const int64_t each = gold / static_cast<int64_t>(n);
    std::vector<int64_t> coins(n, each);
    coins.back() = gold - each * static_cast<int64_t>(n - 1);
    return coins;
}

void RoomMgr::makeCoin(double x, double y, int64_t gold) {
    if (gold <= 0) return;
    // Without a pool there is nothing to show, so the whole sum is credited in one call instead of
    // once per coin.
    if (!dropsReady_) {
        DataMgr::getInstance().incUserGold(gold, true, true);
        return;
    }
    for (int64_t value : splitCoins(gold)) makeOneCoin(CoinObj::TYPE_GOLD, value, x, y, y + 60);
}

void RoomMgr::makeFeed(int64_t feed, double x, double y) {
    if (feed > 0) makeOneCoin(CoinObj::TYPE_FEED, feed, x, y, y + 60);
}

CoinObj* RoomMgr::makeOneCoin(int kind, int64_t value, double x, double y, double floor) {
    if (!dropsReady_) {
        if (kind == CoinObj::TYPE_FEED) DataMgr::getInstance().incUserFeed(value, true);
        else DataMgr::getInstance().incUserGold(value, true, true);
        return nullptr;
    }
    // The pool grows by one when it runs dry, so a burst of drops is not cut short. Coins are
    // taken from the front and returned at the back, so the one idle longest is reused first.
    if (vCoinQ.empty()) vCoinQ.push_back(overSp->addChild(std::make_unique<CoinObj>(this)));
    CoinObj* coin = vCoinQ.front();
    vCoinQ.erase(vCoinQ.begin());
    vCoin.push_back(coin);
    coin->init(kind, value, x, y, floor);
    // Sized for the landing height, not the starting one: in the room, whose top is 230, a floor
    // of 330 gives 0.9.
    coin->setScale(yScale(floor));
    return coin;
}

void RoomMgr::moveLayer(eng::DisplayObject* obj, eng::Sprite* to) {
    if (!obj || obj->parent() == to) return;
    // The layers own their children, so the object is held here between leaving one and joining
    // the other; without that it would be destroyed. An object with no parent is not held and
    // stays where it is.
    std::unique_ptr<eng::DisplayObject> held;
    if (eng::Container* from = obj->parent()) held = from->removeChild(obj, false);
    if (held) to->addChild(std::move(held));
}

void RoomMgr::dropCoin(CoinObj* coin) {
    // Once lying, the drop joins the room list and is depth-sorted with the animals. startMoveCoin
    // undoes both steps when it is picked up.
    moveLayer(coin, ctlSp);
    addToList(coin);
}

void RoomMgr::startMoveCoin(CoinObj* coin) {
    moveLayer(coin, overSp);
    takeFromList(coin);
}

void RoomMgr::upCoin(CoinObj* coin) {
    const auto at = std::find(vCoin.begin(), vCoin.end(), coin);
    // Membership in vCoin marks a drop as not yet credited. A second call for the same drop finds
    // nothing and returns, so its value is paid once.
    if (at == vCoin.end()) return;
    vCoin.erase(at);
    vCoinQ.push_back(coin);
    if (coin->getType() == CoinObj::TYPE_FEED) DataMgr::getInstance().incUserFeed(coin->getCoin(), true);
    else DataMgr::getInstance().incUserGold(coin->getCoin(), true, true);
}

void RoomMgr::initDrops() {
    // The pool is filled only when it is not there yet, so repeated calls do not stack up coins.
    // From here on makeOneCoin shows drops instead of crediting them directly.
    if (!dropsReady_) {
        for (int i = 0; i < COIN_POOL; ++i) vCoinQ.push_back(overSp->addChild(std::make_unique<CoinObj>(this)));
        dropsReady_ = true;
    }
    // Any touch that reaches the room layer (it began on something in the room) picks up the
    // lying drops under it, in every phase.
    if (!pickUp_)
        pickUp_ = ctlSp->addEventListener(eng::events::Touch, [this](eng::Event& e) {
            auto* te = dynamic_cast<eng::TouchEvent*>(&e);
            if (!te) return;
            const eng::Point p = te->getLocation(nullptr);
            // Drops already on the move are passed over, so dragging across one does not start it
            // again.
            for (size_t i = 0; i < vCoin.size(); ++i)
                if (!vCoin[i]->moveFlag() && vCoin[i]->hitsPoint(p)) vCoin[i]->startMove();
        });
    // The effect is optional: without hardware rendering, its configuration or a usable system,
    // pooPs stays null and a tap pays without particles.
    if (!pooPs && eng::hardwareRendering())
        if (const auto xml = Assets::createText("ParticleConfigPoo"))
            if (auto ps = eng::ParticleSystem::fromXml(*xml, Assets::getParticle().texture("eatPS0000"))) {
                ps->setTouchable(false);
                ps->setEmitterPosition(0, 0);
                ps->stop();
                pooPs = addChild(std::move(ps));
                eng::Juggler::main().add(*pooPs);
            }
}

void RoomMgr::creditAndReleaseDrops() {
    // The listener goes before the coins it walks over are destroyed, and its id is cleared so
    // that initDrops can add it again.
    if (pickUp_) ctlSp->removeEventListener(eng::events::Touch, pickUp_);
    pickUp_ = 0;
    if (!dropsReady_) return;
    int64_t gold = 0, feed = 0;
    // Covers lying and flying drops alike; takeFromList does nothing for those in flight. Values
    // are summed so that the purse is credited once per kind.
    for (CoinObj* c : vCoin) {
        c->remEvent();
        (c->getType() == CoinObj::TYPE_FEED ? feed : gold) += c->getCoin();
        takeFromList(c);
        c->removeFromParent(true);
    }
    // Idle coins carry no credit, since upCoin paid them out before they could be reused, but they
    // are still children of a layer and must be removed.
    for (CoinObj* c : vCoinQ) c->removeFromParent(true);
    vCoin.clear();
    vCoinQ.clear();
    dropsReady_ = false;
    DataMgr& d = DataMgr::getInstance();
    if (gold > 0) d.incUserGold(gold, false, true);
    if (feed > 0) d.incUserFeed(feed, true);
}

// --- poo

int RoomMgr::pooForAbsence(int64_t away, double u) {
    // Times are in seconds and the limits are exclusive: exactly one hour gives none, while five
    // hours gives 2, or 3 when u is at least 0.5. A negative absence also gives none.
    const int pick = u >= 0.5 ? 1 : 0;
    if (away > 12 * 3600) return 4 + pick;
    if (away > 6 * 3600) return 3 + pick;
    if (away > 3 * 3600) return 2 + pick;
    if (away > 3600) return 1 + pick;
    return 0;
}

void RoomMgr::chkRoomPoo() {
    const int64_t away = BoardMgr::getInstance().getSvrTime() - DataMgr::getInstance().getUpdt();
    if (const int n = pooForAbsence(away, rnd()); n > 0) makePoo(n);
}

void RoomMgr::makePoo(int count) {
    for (int i = 0; i < count; ++i) {
        PooObj* poo = ctlSp->addChild(std::make_unique<PooObj>());
        const eng::Rect& r = ROOM_RECT;
        // Drawn in its own statement because the evaluation order of call arguments is
        // unspecified; this way x always takes the first random number.
        const double px = r.x + r.width * rnd();
        poo->setPosition(px, r.y + r.height * rnd());
        poo->addEventListener(eng::events::Touch, [this, poo](eng::Event& e) {
            auto* te = dynamic_cast<eng::TouchEvent*>(&e);
            if (te && te->phase() == eng::TouchPhase::Began) pooTouched(poo);
        });
        vPooObj.push_back(poo);
        addToList(poo);
        changeYScale(*poo);
    }
}

void RoomMgr::pooTouched(PooObj* poo) {
    // A poo no longer listed has been paid for, so a repeated touch earns nothing.
    if (std::find(vPooObj.begin(), vPooObj.end(), poo) == vPooObj.end()) return;
    // Copied now because removePoo destroys the object, and the label and particles are placed
    // from these values.
    const double px = poo->x(), py = poo->y();
    if (_inGame) _inGame->showPlusItem(RoomView::TYPE_GOLD, GOLD_POO, px, py - 40);
    DataMgr& d = DataMgr::getInstance();
    // Shown now; the purse file takes it with the next save.
    d.incUserGold(GOLD_POO, true, false);
    if (pooPs) {
        pooPs->setEmitterPosition(px, py - 20);
        pooPs->start(0.1);
    }
    removePoo(poo);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_POO);
    // In memory only: a crash brings the poo back rather than losing the gold it paid.
    d.setUpdt(BoardMgr::getInstance().getSvrTime());
}

void RoomMgr::removePoo(PooObj* poo) {
    const auto at = std::find(vPooObj.begin(), vPooObj.end(), poo);
    if (at == vPooObj.end()) return;
    // Leaves both lists before it is destroyed, so neither the depth sort nor a later touch can
    // reach it.
    vPooObj.erase(at);
    poo->removeEventListeners(eng::events::Touch);
    takeFromList(poo);
    poo->removeFromParent(true);
}

void RoomMgr::removeAllPoo() {
    while (!vPooObj.empty()) removePoo(vPooObj.back());
    // The juggler holds the system by address, so it must let go before the object is destroyed.
    // Clearing the pointer lets initDrops build a new one.
    if (pooPs) {
        eng::Juggler::main().remove(pooPs);
        pooPs->removeFromParent(true);
        pooPs = nullptr;
    }
}

} // namespace vn
