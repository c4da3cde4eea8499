#include "engine/texture/TextureSource.h"

#include "engine/render/Renderer.h"

namespace eng {

const GpuTexture* TextureSource::gpu(Renderer& r) {
    if (gpu_ && gpu_->rendererSerial() == r.serial()) return gpu_.get();
    gpu_.reset();
    if (bitmap_.empty()) return nullptr;
    gpu_ = r.createTexture(bitmap_);
    return gpu_.get();
}

const std::shared_ptr<TextureSource>& TextureSource::desaturated() {
    if (!grey_) {
        Bitmap g = bitmap_;
        for (size_t i = 0; i + 3 < g.pixels.size(); i += 4) {
            uint8_t* p = g.pixels.data() + i;
            const int l = (p[0] * 77 + p[1] * 150 + p[2] * 29 + 128) >> 8;
            p[0] = p[1] = p[2] = static_cast<uint8_t>(l);
        }
        grey_ = std::make_shared<TextureSource>(std::move(g));
    }
    return grey_;
}

void TextureSource::replace(Bitmap bmp) {
    bitmap_ = std::move(bmp);
    gpu_.reset();
    grey_.reset();
}

} // namespace eng
