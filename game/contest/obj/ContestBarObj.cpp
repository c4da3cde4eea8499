#include "contest/obj/ContestBarObj.h"

#include <memory>

#include "Assets.h"
#include "engine/anim/Tweens.h"

namespace vn {

namespace {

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
    fill_->setPivotX(4);
    fill_->setX(fill_->x() + 4);
    addCentred(*this, "contestBar0000");
    auto text = std::make_unique<eng::TextField>(140, 24, nick, "Verdana", 18, 0xFFFFFF, true);
    text->setHAlign(eng::HAlign::Center);
    text->setVAlign(eng::VAlign::Center);
    text->setWordWrap(false);
    text->setAutoScale(true);
    text->setGlow(eng::TextGlow{0x000000, 1.0, 2.0, 4.0});
    text->setPosition(-70, -20);
    nick_ = addChild(std::move(text));
}

void ContestBarObj::setNick(const std::string& text) { nick_->setText(text); }

void ContestBarObj::setBar(double ratio, bool animate) {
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
