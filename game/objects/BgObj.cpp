/*
 * Builds its layers on first being added to the stage: level 1's picture, then the dim quad above
 * it. setBg() and removeBg() keep at most one picture and drop its bitmap from Assets when it
 * goes; the fever calls only fade the quad.
 */
#include "objects/BgObj.h"

#include <memory>
#include <string>

#include "Assets.h"
#include "engine/anim/Tweens.h"

namespace vn {

namespace {
std::string bitmapName(int level) { return "GameBgA" + std::to_string(level); }

eng::Texture pictureOf(int level) {
    const auto bmp = Assets::getBitmap(bitmapName(level));
    return bmp ? eng::Texture::fromBitmap(*bmp) : eng::Texture::placeholder(480, 800);
}
} // namespace

BgObj::BgObj() {
    addEventListener(eng::events::AddedToStage, [this](eng::Event&) {
        // Being added to the stage again must not stack a second quad or reset the level.
        if (dim_) return;
        setBg(1);
        auto dim = std::make_unique<eng::Quad>(480, 800, 0x000000);
        dim->setAlpha(0);
        dim->setTouchable(false);
        dim_ = addChild(std::move(dim));
    });
}

void BgObj::setBg(int level) {
    if (level == bgIdx && picture_) return;
    if (picture_) {
        // Must run before bgIdx changes, since the name is built from the old level.
        Assets::removeBitmap(bitmapName(bgIdx));
        bgIdx = level;
        picture_->setTexture(pictureOf(level), true);
        return;
    }
    bgIdx = level;
    auto pic = std::make_unique<eng::Image>(pictureOf(level));
    pic->setBlendMode(eng::BlendMode::None);
    // Index 0 keeps a picture rebuilt after removeBg() under the dim quad.
    picture_ = addChildAt(std::move(pic), 0);
}

void BgObj::removeBg() {
    if (!picture_) return;
    removeChild(picture_, true);
    picture_ = nullptr;
    Assets::removeBitmap(bitmapName(bgIdx));
}

void BgObj::startFever() {
    if (dim_) eng::Tweens::to(*dim_, 0.3, {.alpha = 0.6});
}

void BgObj::endFever() {
    if (dim_) eng::Tweens::to(*dim_, 0.3, {.alpha = 0.0});
}

} // namespace vn
