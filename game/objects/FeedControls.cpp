/*
 * Lays out the controls once in the constructor and afterwards only changes frames, numbers and
 * visibility. The update methods take finished values from the caller; no balance or timer is kept
 * here. Button presses leave through the two callbacks given to wire(), and unwire() or another
 * wire() detaches them. The clock, icon and price are children of the charge button, so they move
 * with it.
 */
#include "objects/FeedControls.h"

#include <memory>

#include "Assets.h"
#include "manager/SoundMgr.h"

namespace vn {

namespace {
// The made amount: its six places from x 12 at full size; above five digits a little smaller and
// 3 points further right.
constexpr double kPopNumX = 12, kPopBigNumX = 15, kPopBigScale = 0.9;
constexpr double kPopNumY = 34;

// Adds a child that lets touches through, so a number or icon lying on a button does not swallow
// its press. The parent owns the object; the returned pointer only refers to it.
template <class T>
T* onFace(eng::Container& parent, std::unique_ptr<T> obj, double x, double y) {
    obj->setPosition(x, y);
    obj->setTouchable(false);
    return parent.addChild(std::move(obj));
}
} // namespace

FeedControls::FeedControls() {
    eng::TextureAtlas& atlas = Assets::getGame();
    auto pile = std::make_unique<eng::MovieClip>(atlas.getTextures("stageFeed"));
    pile->pause();
    pile->setPivot(pile->width() / 2, pile->height() / 2);
    stageFeed_ = onFace(*this, std::move(pile), PILE_X, PILE_Y);

    auto charge = std::make_unique<eng::Button>(atlas.texture("chargeFeedBtn" + Assets::langFrame()));
    charge->setScaleWhenDown(0.9);
    charge->setPosition(CHARGE_X, CHARGE_Y);
    chargeBtn_ = addChild(std::move(charge));
    const auto clock = [] { return std::make_unique<NumObj>(2, NumObj::GYS, true); };
    chargeFeedHHObj = onFace(*chargeBtn_, clock(), 6, 28);
    chargeFeedMMObj = onFace(*chargeBtn_, clock(), 40, 28);
    chargeFeedSSObj = onFace(*chargeBtn_, clock(), 74, 28);
    auto icon = std::make_unique<eng::MovieClip>(atlas.getTextures("goldMaxIcon"));
    icon->pause();
    feedBtnIcon = onFace(*chargeBtn_, std::move(icon), 10, 58);
    chargeFeedNumObj = onFace(*chargeBtn_, std::make_unique<NumObj>(4, NumObj::GWS, false, NumObj::CENTER), 42, 62);

    auto pop = std::make_unique<eng::Button>(atlas.texture("feedPop0000"));
    pop->setScaleWhenDown(0.9);
    pop->setPosition(POP_X, POP_Y);
    pop->setVisible(false);
    chargeFeedPop = addChild(std::move(pop));
    chargeFeedPopNum = onFace(*chargeFeedPop, std::make_unique<NumObj>(6, NumObj::GBM, false, NumObj::CENTER), kPopNumX, kPopNumY);
    updateFeedMakeTime(0, 0, 0, 0);
    updateFeedMakePrice(0, false);
}

void FeedControls::wire(std::function<void()> onCharge, std::function<void()> onCollect) {
    // Detaching first means a second wire() replaces the callbacks instead of firing both.
    unwire();
    chargeId_ = chargeBtn_->addEventListener(eng::events::Triggered, [fn = std::move(onCharge)](eng::Event&) {
        if (fn) fn();
    });
    // An empty callback is allowed; the collect sound plays even then.
    popId_ = chargeFeedPop->addEventListener(eng::events::Triggered, [fn = std::move(onCollect)](eng::Event&) {
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_WEAK_CLICK);
        if (fn) fn();
    });
}

void FeedControls::unwire() {
    if (chargeId_) chargeBtn_->removeEventListener(eng::events::Triggered, chargeId_);
    if (popId_) chargeFeedPop->removeEventListener(eng::events::Triggered, popId_);
    // Zero marks no listener, which makes a repeated unwire() do nothing.
    chargeId_ = popId_ = 0;
}

void FeedControls::updateFeedMakeTime(int hours, int minutes, int seconds, int64_t made) {
    chargeFeedHHObj->setNum(hours);
    chargeFeedMMObj->setNum(minutes);
    chargeFeedSSObj->setNum(seconds);
    chargeFeedPop->setVisible(made > 0);
    // With nothing made the bubble is hidden, so its old number can stay.
    if (made <= 0) return;
    chargeFeedPopNum->setNum(made);
    const bool big = made > 99999;
    chargeFeedPopNum->setScale(big ? kPopBigScale : 1);
    chargeFeedPopNum->setX(big ? kPopBigNumX : kPopNumX);
}

void FeedControls::updateFeedMakePrice(int64_t price, bool isMax) {
    feedBtnIcon->setCurrentFrame(isMax ? 1 : 0);
    // At the maximum the icon takes the price's place; the number is still set but not seen.
    chargeFeedNumObj->setVisible(!isMax);
    chargeFeedNumObj->setNum(price);
}

void FeedControls::updateStageFeed(int64_t feed) { stageFeed_->setCurrentFrame(pileFrame(feed)); }

} // namespace vn
