/*
 * Draws one ranking row and lets it be filled again and again without creating new parts. The
 * constructor builds the place, picture, nickname and score and leaves the row hidden; init fills
 * and shows it, and destroy hides it and puts the placeholder back while keeping the parts for the
 * next init.
 */
#include "ui/PopRankObj.h"

#include <memory>

#include "Assets.h"
#include "engine/display/Image.h"
#include "net/ConnectMgr.h"
#include "objects/LoadImage.h"
#include "objects/NumObj.h"

namespace vn {

namespace {
constexpr double kPlaceX = 44;   // the middle of the place's slot
}

PopRankObj::PopRankObj(int type) {
    eng::TextureAtlas& atlas = Assets::getPopupGame();
    auto bg = std::make_unique<eng::Image>(atlas.texture(type == 0 ? "rankObjA0000" : "rankObjB0000"));
    bg->setSize(420, 58);
    bg->setTouchable(true);
    addChild(std::move(bg));
    auto place = std::make_unique<NumObj>(5, NumObj::PGM, false, NumObj::CENTER);
    place->setTouchable(false);
    place_ = addChild(std::move(place));
    auto pic = std::make_unique<LoadImage>(atlas.texture(type == 0 ? "tempPhotoSY0000" : "tempPhotoS0000"));
    pic->setPosition(88, 5);
    pic->setTouchable(false);
    pic_ = addChild(std::move(pic));
    auto nick = std::make_unique<eng::TextField>(170, 30, "", "Verdana", 24, 0x603A37, true);
    nick->setAutoScale(true);
    nick->setVAlign(eng::VAlign::Center);
    nick->setPosition(146, 14);
    nick->setTouchable(false);
    nick_ = addChild(std::move(nick));
    auto score = std::make_unique<NumObj>(7, NumObj::PWM, false, NumObj::RIGNT);
    score->setScale(0.97);
    score->setTouchable(false);
    score_ = addChild(std::move(score));
    // Puts the right edge at 408: a counter 120 wide starts at x 288.
    score_->setPosition(408 - score_->width(), 16);
    setVisible(false);
}

void PopRankObj::init(int place, const std::string& nick, const std::string& path, int64_t score) {
    place_->setNum(place);
    // Long places shrink and stay centred in their slot.
    const double s = place <= 999 ? 1 : place <= 9999 ? 0.75 : 0.6;
    place_->setScale(s);
    // Half the scaled width of the digits is taken from the slot's middle. Place 1234 has scale
    // 0.75, so with a step of 20 it is 60 wide and starts at x 14; its y is 29 - 14 * 0.75 = 18.5,
    // which keeps smaller digits near the same middle line.
    place_->setPosition(kPlaceX - place_->step() * place_->digitCount() * s / 2, 29 - 14 * s);
    nick_->setText(nick);
    score_->setNum(score);
    path_ = path;
    if (path_.empty()) pic_->showPlaceholder();
    else loadThumb();
    setVisible(true);
}

void PopRankObj::loadThumb() {
    if (path_.empty()) return;
    pic_->load(ConnectMgr::getInstance().settings().gameHost + "/fileupload" + path_);
    // Cleared once the load is requested, so calling this again does not request the same picture
    // twice.
    path_.clear();
}

void PopRankObj::destroy() {
    path_.clear();
    pic_->showPlaceholder();
    setVisible(false);
}

int64_t PopRankObj::getScore() const { return score_->num(); }
int PopRankObj::place() const { return static_cast<int>(place_->num()); }

} // namespace vn
