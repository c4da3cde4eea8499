/*
 * Shows a ratio by scaling two stacked fills: barP jumps to the target at once while barR glides
 * after it. setBar() takes one of three paths: level-up, animated or immediate. A level-up fills
 * the bar, then a delayed lvupAni() flashes it and empties both fills.
 */
#include "objects/BarObj.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "objects/WidgetTextures.h"

namespace vn {
namespace {
// Seconds per size class; in both, flashDelay is 0.05 above levelUpFill, so the bar is full before
// the flash empties it.
struct Timing {
    double levelUpFill, flashDelay, fill;
};
constexpr Timing kSmall{0.2, 0.25, 0.3};
constexpr Timing kMedium{0.8, 0.85, 0.8};
constexpr double kFlashFade = 0.3;
} // namespace

BarObj::BarObj(const std::string& size) : _size(size == MEDIUM ? MEDIUM : SMALL) {
    setTouchable(false);
    const WidgetAtlas atlas = small() ? WidgetAtlas::VuviduAddon : WidgetAtlas::PopupGame;
    const std::string stem = small() ? "charBar000" : "BarObjM000";
    auto layer = [&](int frame, double alpha) {
        auto img = std::make_unique<eng::Image>(WidgetTextures::get(atlas, stem + std::to_string(frame)));
        // Centring moves x and leaves the pivot alone, so scaleX still works from the left edge.
        img->setX(-img->width() / 2);
        img->setAlpha(alpha);
        return addChild(std::move(img));
    };
    barBg = layer(5, 1);
    barP = layer(2, 1);
    barR = layer(1, 1);
    barB = layer(4, 0);
    barY = layer(3, 0);
    barCover = layer(0, 1);
}

void BarObj::tweenMain(double to, double seconds) {
    eng::Tweens::to(*barR, seconds, {.scaleX = to}, eng::Easing::quadOut);
}

void BarObj::setBar(double ratio, bool animate, bool levelUp, bool highlight) {
    ratio = std::clamp(ratio, 0.0, 1.0);
    _lvupAniF = false;
    const Timing& t = small() ? kSmall : kMedium;
    if (levelUp) {
        barP->setScaleX(1);
        tweenMain(1, t.levelUpFill);
        eng::Tweens::delayedCall(t.flashDelay, [this, highlight] { lvupAni(highlight); }, lifetimeRef());
        _lvupAniF = true;
        barB->setAlpha(0);
    } else if (animate) {
        barP->setScaleX(ratio);
        tweenMain(ratio, t.fill);
        barB->setAlpha(0);
    } else {
        // A tween still running would overwrite the values set below.
        eng::Tweens::killTweensOf(*barR);
        eng::Tweens::killTweensOf(*barY);
        barP->setScaleX(ratio);
        barR->setScaleX(ratio);
        barY->setAlpha(0);
        barB->setAlpha(highlight ? 1 : 0);
    }
}

void BarObj::lvupAni(bool highlight) {
    barY->setAlpha(1);
    eng::Tweens::to(*barY, kFlashFade, {.alpha = 0}, eng::Easing::quadOut);
    barB->setAlpha(highlight ? 1 : 0);
    // A plain setBar() made during the delay cleared the flag; its ratio must then survive the
    // flash.
    if (_lvupAniF) {
        // Ready for the caller's next setBar with the new level's ratio.
        eng::Tweens::killTweensOf(*barR);
        barP->setScaleX(0);
        barR->setScaleX(0);
    }
}

} // namespace vn
