/*
 * Stacks the bar's pictures and a nickname into one untouchable label. The fill's horizontal scale
 * is the bar's value, set directly or by a tween, and a listener run on each frame moves the
 * nickname to keep it within the stage's width. The child pointers kept here are set in the
 * constructor, and the display tree holds the objects.
 */
#include "contest/obj/ContestBarObj.h"

#include <memory>

#include "Assets.h"
#include "engine/anim/Tweens.h"
#include "engine/display/Event.h"
#include "engine/display/Stage.h"

namespace vn {

namespace {

constexpr double kNickX = -70;

eng::Image* addCentred(eng::Sprite& to, const std::string& picture) {
    auto img = std::make_unique<eng::Image>(Assets::getVuviduAddon().texture(picture));
    img->setX(-img->width() / 2);
    return to.addChild(std::move(img));
}

} // namespace

ContestBarObj::ContestBarObj(const std::string& nick, bool mine) {
    setTouchable(false);
    addCentred(*this, "contestBar0003");
    fill_ = addCentred(*this, mine ? "contestBar0001" : "contestBar0002");
    // Pivot and position move together, so the full bar stays put. At width 60 the left edge is at
    // -30 for scale 1 and at -28 for scale 0.5.
    fill_->setPivotX(4);
    fill_->setX(fill_->x() + 4);
    addCentred(*this, "contestBar0000");
    auto text = std::make_unique<eng::TextField>(140, 24, nick, "Verdana", 18, 0xFFFFFF, true);
    text->setHAlign(eng::HAlign::Center);
    text->setVAlign(eng::VAlign::Center);
    text->setWordWrap(false);
    text->setAutoScale(true);
    text->setGlow(eng::TextGlow{0x000000, 1.0, 2.0, 4.0});
    text->setPosition(kNickX, -20);
    nick_ = addChild(std::move(text));
    // The nickname slides inward when its animal stands near the stage's side, so it reads whole.
    addEventListener(eng::events::EnterFrame, [this](eng::Event&) {
        const eng::Stage* st = stage();
        if (!st || !nick_) return;
        // Back to the home position before measuring, or each frame's shift would add to the last.
        nick_->setX(kNickX);
        const eng::Matrix toStage = nick_->transformationMatrixTo(nullptr);
        if (toStage.a <= 0) return;
        const eng::Rect shown = toStage.transformRect(nick_->textBounds());
        double shift = 0;
        if (shown.x < 0) shift = -shown.x;
        else if (shown.right() > st->stageWidth()) shift = st->stageWidth() - shown.right();
        // The shift is in stage units, so it is divided by the scale: 12 at scale 0.5 needs 24
        // here.
        if (shift != 0) nick_->setX(kNickX + shift / toStage.a);
    });
}

void ContestBarObj::setNick(const std::string& text) { nick_->setText(text); }

void ContestBarObj::setBar(double ratio, bool animate) {
    // Needed for the direct case too, where a running tween would overwrite the new scale.
    eng::Tweens::killTweensOf(*fill_);
    if (animate) {
        eng::Tweens::to(*fill_, 0.3, {.scaleX = ratio});
    } else {
        fill_->setScaleX(ratio);
    }
}

void ContestBarObj::dispose() {
    if (nick_) nick_->setGlow(std::nullopt);
    eng::Sprite::dispose();
}

} // namespace vn
