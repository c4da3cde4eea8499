/*
 * Paints a bitmap in one colour, makes a button of it and lays a centred white label over it as a
 * child.
 */
#pragma once
// A plain labelled button for the screens whose own pictures are not built yet.
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/text/TextField.h"

namespace vn {

// The colour is read as 0xRRGGBB and made fully opaque: 0x3366CC fills the pixels with 51, 102,
// 204, 255. The bitmap drops fractions of the size, so 120.7 becomes 120, while the label keeps
// them.
inline std::unique_ptr<eng::Button> makeScreenButton(const std::string& label, double w, double h, uint32_t color) {
    eng::Bitmap bmp(static_cast<int>(w), static_cast<int>(h));
    for (size_t i = 0; i < bmp.pixels.size(); i += 4) {
        bmp.pixels[i] = static_cast<uint8_t>(color >> 16);
        bmp.pixels[i + 1] = static_cast<uint8_t>(color >> 8);
        bmp.pixels[i + 2] = static_cast<uint8_t>(color);
        bmp.pixels[i + 3] = 255;
    }
    auto btn = std::make_unique<eng::Button>(eng::Texture::fromBitmap(std::move(bmp)));
    btn->setScaleWhenDown(0.9);
    auto text = std::make_unique<eng::TextField>(w, h, label, "Verdana", 22, 0xffffff, true);
    text->setHAlign(eng::HAlign::Center);
    text->setVAlign(eng::VAlign::Center);
    text->setTouchable(false);
    btn->addChild(std::move(text));
    return btn;
}

} // namespace vn
