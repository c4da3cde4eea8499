/*
 * Hands out ten prebuilt images in turn and animates each with a tween plus delayed calls. Both
 * kinds of flight take their image from next(), which wipes whatever the juggler still holds for
 * it. For the delayed calls that relies on each being tagged with its image through setTarget().
 */
#include "objects/FeedFlights.h"

#include <memory>

#include "Assets.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tweens.h"
#include "manager/SoundMgr.h"

namespace vn {

FeedFlights::FeedFlights() {
    setTouchable(false);
    const eng::Texture tex = Assets::getGame().texture("feedObj0000");
    for (auto& slot : vFeedObj) {
        auto img = std::make_unique<eng::Image>(tex);
        img->setPivot(img->width() / 2, img->height() / 2);
        img->setVisible(false);
        img->setTouchable(false);
        slot = addChild(std::move(img));
    }
}

int FeedFlights::flightCount(int64_t amount) { return amount >= 10000 ? 6 : amount >= 1000 ? 5 : amount >= 100 ? 4 : 3; }

int FeedFlights::flying() const {
    int n = 0;
    for (const eng::Image* img : vFeedObj) n += img->visible();
    return n;
}

eng::Image* FeedFlights::next() {
    eng::Image* img = vFeedObj[static_cast<size_t>(feedObjIdx)];
    feedObjIdx = (feedObjIdx + 1) % RING;
    // A reused image drops what it was still doing, its pending hide included.
    eng::Juggler::main().removeByTarget(eng::targetOf(img));
    return img;
}

void FeedFlights::feedTo(double x, double y) {
    eng::Image* img = next();
    img->setPosition(PILE_X, PILE_Y);
    img->setVisible(true);
    eng::Tweens::to(*img, 0.2, {.x = x, .y = y - 30}, eng::Easing::circOut);
    // Hides the image 0.02 s after the tween ends; untagged, this call would outlive a reuse and
    // hide the next flight early.
    eng::Tweens::delayedCall(0.22, [img] { img->setVisible(false); }, img->lifetimeRef())->setTarget(eng::targetOf(img));
}

void FeedFlights::makeNewFeedAction(int64_t amount) {
    const int count = flightCount(amount);
    for (int i = 0; i < count; ++i) {
        // The image is taken when the flight starts, not when it is scheduled. An amount of 1500
        // gives five flights, at 0, 0.1, 0.2, 0.3 and 0.4 s.
        eng::Tweens::delayedCall(0.1 * i, [this] {
            eng::Image* img = next();
            img->setPosition(CHARGE_X, CHARGE_Y);
            img->setVisible(true);
            eng::Tweens::to(*img, 0.4, {.x = COUNTER_X, .y = COUNTER_Y}, eng::Easing::quadOut);
            eng::Tweens::delayedCall(0.4, [] { SoundMgr::getInstance().playSound(SoundMgr::SOUND_COIN_GET); },
                                     img->lifetimeRef())->setTarget(eng::targetOf(img));
            // Each image is up for 0.42 s and starts 0.1 s after the last, so one collection has
            // about five of the ten in use at a time.
            eng::Tweens::delayedCall(0.42, [img] { img->setVisible(false); }, img->lifetimeRef())->setTarget(eng::targetOf(img));
        }, lifetimeRef());
    }
}

} // namespace vn
