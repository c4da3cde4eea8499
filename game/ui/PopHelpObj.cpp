#include "ui/PopHelpObj.h"

#include <cmath>
#include <memory>

#include "Assets.h"
#include "Main.h"
#include "engine/input/TouchEvent.h"
#include "manager/SoundMgr.h"
#include "ui/PopHelp.h"

namespace vn {

namespace {
constexpr uint32_t kTitleColor = 0xffffff;
constexpr uint32_t kTextColor = 0x603a37;
constexpr double kTextInset = 6;
} // namespace

PopHelpObj::PopHelpObj(PopHelp* help, std::string title, std::string text, std::string key)
    : help_(help), title_(std::move(title)), text_(std::move(text)), key_(std::move(key)) {
    const bool ja = Main::LANG() == "ja";
    const std::string font = ja ? "" : "Verdana";
    auto bar = std::make_unique<eng::Sprite>();
    auto pic = std::make_unique<eng::Image>(Assets::getPopupGame().texture("helpBar0000"));
    pic->setSize(BAR_WIDTH, pic->height());
    const double w = pic->width(), h = pic->height();
    bar->addChild(std::move(pic));
    // The title keeps to the bar's face, clear of the ribbon tails folded out at both ends.
    const double faceX = w * 0.08 + h * 0.15, faceH = h * 0.8;
    auto titleField = std::make_unique<eng::TextField>(w - 2 * faceX, faceH, title_, font, ja ? 18 : 20, kTitleColor, true);
    titleField->setHAlign(eng::HAlign::Left);
    titleField->setVAlign(eng::VAlign::Center);
    titleField->setAutoScale(true);
    titleField->setPosition(faceX, 2);
    titleField->setTouchable(false);
    titleTxt_ = bar->addChild(std::move(titleField));
    // Centred pivot, so the press shrinks the bar around its middle.
    bar->setPivot(w / 2, h / 2);
    bar->setPosition(w / 2, h / 2);
    bar_ = addChild(std::move(bar));

    auto body = std::make_unique<eng::TextField>(TEXT_WIDTH, 0, "", font, ja ? 14 : 16, kTextColor, false);
    body->setHAlign(eng::HAlign::Left);
    body->setVAlign(eng::VAlign::Top);
    body->setWordWrap(true);
    body->setPosition(kTextInset, h + kTextInset);
    body->setTouchable(false);
    textTxt_ = addChild(std::move(body));
    setOpen(true);
}

void PopHelpObj::setOpen(bool open) {
    // A closed topic takes no room at all: the row is its bar.
    textTxt_->setAutoSize(open);
    textTxt_->setBoxHeight(0);
    textTxt_->setText(open ? text_ : "");
}

void PopHelpObj::init(const std::optional<std::string>& key) {
    bar_->setScale(1);
    // No key, or an empty one, opens nothing: most topics have the empty key.
    setOpen(key && !key->empty() && *key == key_);
    if (!barId_) barId_ = bar_->addEventListener(eng::events::Touch, [this](eng::Event& e) { onBarTouch(e); });
}

void PopHelpObj::destroy() {
    if (barId_) bar_->removeEventListener(eng::events::Touch, barId_);
    barId_ = 0;
    bar_->setScale(1);
}

void PopHelpObj::onBarTouch(eng::Event& e) {
    auto& t = static_cast<eng::TouchEvent&>(e);
    if (t.phase() == eng::TouchPhase::Began) {
        touchStartY_ = t.touch.globalY;
        bar_->setScale(0.98);
        return;
    }
    if (t.phase() != eng::TouchPhase::Ended) return;
    bar_->setScale(1);
    if (std::fabs(t.touch.globalY - touchStartY_) >= TAP_SLOP) return;
    setOpen(!isOpen());
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_WEAK_CLICK);
    if (help_) help_->updateSp();
}

} // namespace vn
