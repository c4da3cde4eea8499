#include "objects/ItemBoxA.h"

#include <memory>

#include "engine/texture/Texture.h"

namespace vn {

void ItemBoxA::showHelper(std::string key) {
    if (key == key_) return;
    key_ = std::move(key);
    if (image_) {
        removeChild(image_, true);
        image_ = nullptr;
    }
}

void ItemBoxA::setHelperImg(const std::string& key, const eng::Bitmap& picture) {
    // A late picture for an animal the box no longer shows.
    if (key.empty() || key != key_) return;
    ++taken_;
    eng::Texture tex = eng::Texture::fromBitmap(picture);
    if (image_) {
        image_->setTexture(std::move(tex), true);
        return;
    }
    auto img = std::make_unique<eng::Image>(std::move(tex));
    img->setTouchable(false);
    image_ = addChild(std::move(img));
}

} // namespace vn
