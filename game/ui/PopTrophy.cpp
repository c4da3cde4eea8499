/*
 * Shows the trophy bonus and, in earn mode, also credits it to the user. The parts are built on
 * the first init() and reused, so each opening sets visibility, positions and numbers for its mode
 * again. The OK button's listener lives from init() to hide().
 */
#include "ui/PopTrophy.h"

#include <memory>

#include "Assets.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Tweens.h"
#include "engine/display/Quad.h"
#include "gameManager/DataMgr.h"
#include "gameManager/TrophyMgr.h"
#include "manager/SoundMgr.h"
#include "objects/NumObj.h"

namespace vn {

namespace {
// Around the popup's origin, which the host puts at the stage centre.
eng::Image* centredAt(eng::Image* img, double y) {
    // The pivot is taken from the picture's own size, so language versions of different widths all
    // stay centred on the same point.
    img->setPivot(img->width() / 2, img->height() / 2);
    img->setPosition(0, y);
    img->setTouchable(false);
    return img;
}
} // namespace

PopTrophy::PopTrophy() : PopBase(nullptr, false) {}

PopTrophy::~PopTrophy() = default;

void PopTrophy::drawScreen() {
    if (isDrawn()) return;
    markDrawn(true);
    eng::TextureAtlas& atlas = Assets::getPopupCommon();
    const std::string lang = Assets::langFrame();
    auto back = std::make_unique<eng::Quad>(960, 1600, 0x000000);
    // Half the size to the left and up, so the shade spreads evenly round the origin.
    back->setPosition(-480, -800);
    back->setAlpha(0.7);
    addChild(std::move(back));
    centredAt(addPicture(atlas.texture("bonusPop0000"), 0, 0), 0);
    title_ = centredAt(addPicture(atlas.texture("bonusTitle" + lang), 0, 0), -90);
    plate_ = centredAt(addPicture(atlas.texture("bonusBg0000"), 0, 0), -50);
    desc_ = centredAt(addPicture(atlas.texture("bonusDesc" + lang), 0, 0), 10);
    earn_ = centredAt(addPicture(atlas.texture("bonusEarn" + lang), 0, 0), -65);
    auto gold = std::make_unique<NumObj>(5, NumObj::CWS, false, NumObj::RIGNT);
    gold->setTouchable(false);
    gold_ = addChild(std::move(gold));
    auto feed = std::make_unique<NumObj>(5, NumObj::CWS, false, NumObj::RIGNT);
    feed->setTouchable(false);
    feed_ = addChild(std::move(feed));
    auto ok = std::make_unique<eng::Button>(atlas.texture("bonusBtn" + lang));
    ok->setScaleWhenDown(0.9);
    ok->setPivot(ok->width() / 2, ok->height() / 2);
    ok->setPosition(0, 80);
    okBtn_ = addChild(std::move(ok));
}

// Reads 0 until the first drawing, when the counters do not exist yet.
int64_t PopTrophy::shownBonus() const { return gold_ ? gold_->num() : 0; }

// Each call with a mode other than MODE_INFO pays the bonus, so call it once per bonus earned, not
// to refresh the popup.
void PopTrophy::init(int mode) {
    drawScreen();
    mode_ = mode;
    PopBase::init();
    setScale(0.5);
    eng::Tweens::to(*this, 0.3, {.scale = 1}, eng::Easing::backOut);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_POP_OPEN);
    // All three texts are hidden first because the last opening may have used the other mode.
    title_->setVisible(false);
    desc_->setVisible(false);
    earn_->setVisible(false);
    // One amount serves both counters and both payments: a bonus of 50 gives 50 gold and 50 feed.
    const int64_t bonus = TrophyMgr::getInstance().getBonus();
    double counterY = 0;
    if (mode == MODE_INFO) {
        title_->setVisible(true);
        desc_->setVisible(true);
        plate_->setY(-50);
        counterY = -55;
    } else {
        earn_->setVisible(true);
        plate_->setY(10);
        counterY = 5;
        DataMgr::getInstance().incUserGold(bonus, true, true);
        DataMgr::getInstance().incUserFeed(bonus, true);
    }
    // The gold on the plate's left half, the feed on its right, each ending short of its edge.
    const double w = gold_->step() * gold_->digitCount();
    // w is the width of all digit places. With five places of 20 it is 100, so the gold runs from
    // -120 to -20; on a plate 400 wide the feed runs from 84 to 184.
    gold_->setPosition(-20 - w, counterY - 12);
    feed_->setPosition(plate_->width() / 2 - 16 - w, counterY - 12);
    gold_->setNum(bonus);
    feed_->setNum(bonus);
    // A second init() without a hide() between them keeps the one listener.
    if (!okId_)
        okId_ = okBtn_->addEventListener(eng::events::Triggered, [this](eng::Event&) {
            SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
            hide();
        });
}

void PopTrophy::hide(bool reopen) {
    if (okBtn_ && okId_) okBtn_->removeEventListener(eng::events::Triggered, okId_);
    // Cleared so that the next init() listens again.
    okId_ = 0;
    PopBase::hide(reopen);
}

} // namespace vn
