#include "ui/TopMsgPop.h"

#include <memory>

#include "Assets.h"
#include "Main.h"
#include "engine/anim/Tweens.h"
#include "ui/TopMsgCaptions.h"

namespace vn {

TopMsgPop::TopMsgPop() {
    setVisible(false);
    setY(HIDDEN_Y);
    addEventListener(eng::events::AddedToStage, [this](eng::Event&) { draw(); });
}

void TopMsgPop::draw() {
    if (picture_) return;
    // The picture takes touches, so a tap on the banner never reaches the tutorial's catcher.
    auto pic = std::make_unique<eng::Image>(Assets::getPopupCommon().texture("misDescPop0000"));
    pic->setX(-pic->width() / 2);
    picture_ = addChild(std::move(pic));
    const bool ja = Main::LANG() == "ja";
    auto text = std::make_unique<eng::TextField>(TEXT_W, TEXT_H, "팁", ja ? "" : "Verdana", ja ? 16 : 20, 0x4a2c10, true);
    text->setPosition(TEXT_X, TEXT_Y);
    text->setAutoScale(true);
    text->setTouchable(false);
    caption_ = addChild(std::move(text));
    setY(HIDDEN_Y);
    setVisible(false);
}

void TopMsgPop::init(const std::string& key) {
    draw();
    setVisible(true);
    setTouchable(true);
    // A hide still under way is taken back: the new caption drops the banner in again.
    const bool leaving = hideCall_.active();
    hideCall_.cancel();
    if (y() < 0 || leaving) {
        eng::Tweens::to(*this, MOVE_S, {.y = SHOWN_Y}, eng::Easing::backOut);
    } else {
        eng::Tweens::killTweensOf(*caption_);
        caption_->setX(TEXT_FROM_X);
        caption_->setAlpha(0);
        eng::Tweens::to(*caption_, MOVE_S, {.x = TEXT_X, .alpha = 1.0}, eng::Easing::circOut);
    }
    if (const char* text = topMsgCaption(key, Main::LANG())) caption_->setText(text);
}

void TopMsgPop::hide() {
    // On its way out it no longer stops touches: the control that the next step points at may lie
    // under it (the my-items popup's back button).
    setTouchable(false);
    eng::Tweens::to(*this, MOVE_S, {.y = HIDDEN_Y}, eng::Easing::backIn);
    hideCall_.cancel();
    hideCall_ = eng::Tweens::delayedCall(MOVE_S, [this] { setVisible(false); }, lifetimeRef());
}

const std::string& TopMsgPop::text() const {
    static const std::string none;
    return caption_ ? caption_->text() : none;
}

} // namespace vn
