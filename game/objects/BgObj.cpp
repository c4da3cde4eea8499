#include "objects/BgObj.h"

#include <memory>
#include <string>

#include "Assets.h"

namespace vn {

BgObj::BgObj() {
    addEventListener(eng::events::AddedToStage, [this](eng::Event&) {
        if (!dim_) {
            auto dim = std::make_unique<eng::Quad>(480, 800, 0x000000);
            dim->setAlpha(0);
            dim_ = addChild(std::move(dim));
            setBg(1);
        }
    });
}

void BgObj::setBg(int level) {
    if (level == level_ && picture_) return;
    const std::string name = "GameBgA" + std::to_string(level);
    const auto bmp = Assets::getBitmap(name);
    eng::Texture tex = bmp ? eng::Texture::fromBitmap(*bmp) : eng::Texture::placeholder(480, 800);
    if (picture_) removeChild(picture_, true);
    if (level_ > 0 && level_ != level) Assets::removeBitmap("GameBgA" + std::to_string(level_));
    picture_ = addChildAt(std::make_unique<eng::Image>(std::move(tex)), 0);
    level_ = level;
}

void BgObj::removeBg() {
    if (picture_) removeChild(picture_, true);
    picture_ = nullptr;
    if (level_ > 0) Assets::removeBitmap("GameBgA" + std::to_string(level_));
    level_ = 0;
}

} // namespace vn
