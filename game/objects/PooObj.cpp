#include "objects/PooObj.h"

#include <memory>

#include "Assets.h"
#include "engine/display/Image.h"

namespace vn {

PooObj::PooObj() {
    auto img = std::make_unique<eng::Image>(Assets::getGame().texture("poo0000"));
    // Centred, standing 10 points below its point.
    img->setPivot(img->width() / 2, img->height() - 10);
    addChild(std::move(img));
}

} // namespace vn
