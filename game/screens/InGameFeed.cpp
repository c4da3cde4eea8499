/*
 * Builds the room's feeding and care controls, wires them while the room is open and drops its
 * hold on them afterwards. The display tree owns the pieces; the references kept here can turn
 * null, so each refresh that FeedMgr sends tests its piece before passing the values on. The order
 * is build, enter, leave, then forget once the children are removed. Between build and forget the
 * `built_` lifetime tells FeedMgr that this view is alive.
 */
#include "screens/InGameFeed.h"

#include <memory>

#include "Assets.h"
#include "custom/InGameConst.h"
#include "events/MsgPort.h"
#include "gameManager/DataMgr.h"
#include "gameManager/FeedMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "objects/FeedControls.h"
#include "objects/FeedFlights.h"
#include "objects/NeedObj.h"
#include "objects/ani/VuviduAni.h"

namespace vn {

// The lifetime starts dead, so viewLifetime() reports no live view until build() resets it.
InGameFeed::InGameFeed() { built_.kill(); }

void InGameFeed::build(eng::Sprite& strip, eng::Sprite& flightLayer, bool bubbles) {
    built_.reset();
    eng::TextureAtlas& atlas = Assets::getGame();
    auto left = std::make_unique<eng::Button>(atlas.texture("arrowL0000"));
    left->setScaleWhenDown(0.9);
    left->setPosition(ARROW_L_X, ARROW_Y);
    arrowL_.set(strip.addChild(std::move(left)));
    auto right = std::make_unique<eng::Button>(atlas.texture("arrowR0000"));
    right->setScaleWhenDown(0.9);
    right->setPosition(ARROW_R_X, ARROW_Y);
    arrowR_.set(strip.addChild(std::move(right)));
    needObj_.set(strip.addChild(std::make_unique<NeedObj>(bubbles)));
    controls_.set(strip.addChild(std::make_unique<FeedControls>()));
    flights_.set(flightLayer.addChild(std::make_unique<FeedFlights>()));
    // Comes last, so a refresh sent from here on finds its control in place.
    FeedMgr::getInstance().init(this);
}

// Clears references only; the caller has already removed the children. The listener ids return to
// 0 so that the next enter() wires the newly built arrows.
void InGameFeed::forget() {
    built_.kill();
    needObj_.set(nullptr);
    controls_.set(nullptr);
    flights_.set(nullptr);
    arrowL_.set(nullptr);
    arrowR_.set(nullptr);
    leftId_ = rightId_ = 0;
}

void InGameFeed::enter(std::function<bool()> heldBack) {
    if (!isBuilt()) return;
    needObj()->setKind(NeedObj::NEED_CLEAN);
    needObj()->goHome();
    updateStageFeed();
    FeedMgr::getInstance().init(this);
    FeedMgr::getInstance().start();
    needObj()->wireDrag(std::move(heldBack));
    const auto arrow = [this](eng::Button* b, int step) {
        return b->addEventListener(eng::events::Triggered, [this, step](eng::Event&) {
            SoundMgr::getInstance().playSound(SoundMgr::SOUND_WEAK_CLICK);
            changeNeedObj(step);
        });
    };
    // A nonzero id means the arrow is wired already. Entering twice without a leave would
    // otherwise move the care object two steps per tap.
    if (!leftId_) leftId_ = arrow(arrowLeft(), -1);
    if (!rightId_) rightId_ = arrow(arrowRight(), +1);
    controls()->wire([] { FeedMgr::getInstance().makeFeed(); }, [] { FeedMgr::getInstance().getMakedFeed(); });
}

void InGameFeed::leave() {
    // Stands before the isBuilt() test, so production stops even when the pieces are already gone.
    FeedMgr::getInstance().stop();
    leftId_ = rightId_ = 0;
    if (!isBuilt()) return;
    needObj()->unwireDrag();
    needObj()->releaseSound();
    arrowLeft()->removeEventListeners(eng::events::Triggered);
    arrowRight()->removeEventListeners(eng::events::Triggered);
    controls()->unwire();
}

bool InGameFeed::feed() {
    VuviduMgr& animals = VuviduMgr::getInstance();
    VuviduAni* actor = animals.getSelectedVuvidu();
    if (!actor || !actor->getVuviduData()) return false;
    const int lv = actor->getVuviduData()->lv();
    // A closed box (level 0) is not fed: it opens by its timer or for rubies, and would
    // otherwise count free feedings towards level 1.
    if (lv <= 0 || VuviduMgr::isEvolVuviduAni(actor) || lv >= InGameConst::VUVIDU_MAX_LEVEL) return false;
    const int64_t cost = VuviduMgr::getLvFeedNum(lv);
    DataMgr& data = DataMgr::getInstance();
    // A stock equal to the cost is enough: with 50 in stock and a cost of 50 the feeding goes
    // through, with 49 the message appears and nothing is spent.
    if (data.getUserFeed() < cost) {
        msgPort().showMsg("not_enough_feed");
        return false;
    }
    data.incUserFeed(-cost);
    // The flight is only the picture of the feeding; without a flight layer the animal still eats.
    // The actor's origin is converted through stage coordinates because actor and layer have
    // different parents.
    if (FeedFlights* f = flights()) {
        const eng::Point at = f->globalToLocal(actor->localToGlobal({0, 0}));
        f->feedTo(at.x, at.y);
    }
    animals.eatFeed(actor);
    updateStageFeed();
    return true;
}

void InGameFeed::changeNeedObj(int step) {
    if (NeedObj* n = needObj()) n->changeNeedObj(step);
}

void InGameFeed::updateNeedObj() {
    if (NeedObj* n = needObj()) n->updateFrame();
    // The animals' bubbles are refreshed even when there is no care object.
    for (VuviduAni* a : VuviduMgr::getInstance().getMyVuviduAni()) a->updateNeedPop();
}

void InGameFeed::updateFeedMakeTime(int hours, int minutes, int seconds, int64_t made) {
    if (FeedControls* c = controls()) c->updateFeedMakeTime(hours, minutes, seconds, made);
}

void InGameFeed::updateFeedMakePrice(int64_t price, bool isMax) {
    if (FeedControls* c = controls()) c->updateFeedMakePrice(price, isMax);
}

void InGameFeed::makeNewFeedAction(int64_t made) {
    if (FeedFlights* f = flights()) f->makeNewFeedAction(made);
}

void InGameFeed::updateStageFeed() {
    if (FeedControls* c = controls()) c->updateStageFeed(DataMgr::getInstance().getUserFeed());
}

} // namespace vn
