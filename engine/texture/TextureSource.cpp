#include "engine/texture/TextureSource.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

const GpuTexture* TextureSource::gpu(Renderer& r) {
    if (gpu_ && gpu_->rendererSerial() == r.serial()) return gpu_.get();
    gpu_.reset();
    if (bitmap_.empty()) return nullptr;
    gpu_ = r.createTexture(bitmap_);
    if (opaque_ < 0) opaqueIn({0, 0, double(bitmap_.width), double(bitmap_.height)});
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
    opaque_ = -1;
    opaqueRegions_.clear();
}

namespace {
bool allOpaque(const Bitmap& b, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        const uint8_t* p = b.pixels.data() + (static_cast<size_t>(y) * b.width + x0) * 4 + 3;
        uint8_t all = 0xFF;
        for (int x = x0; x < x1; ++x, p += 4) all &= *p;
        if (all != 0xFF) return false;
    }
    return true;
}
} // namespace

bool TextureSource::opaqueIn(const Rect& region) {
    if (bitmap_.empty()) return false;
    if (opaque_ < 0) opaque_ = allOpaque(bitmap_, 0, 0, bitmap_.width, bitmap_.height) ? 1 : 0;
    if (opaque_ == 1) return true;
    const int x0 = std::clamp(static_cast<int>(std::floor(region.x)), 0, bitmap_.width);
    const int y0 = std::clamp(static_cast<int>(std::floor(region.y)), 0, bitmap_.height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(region.right())), 0, bitmap_.width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(region.bottom())), 0, bitmap_.height);
    if (x1 <= x0 || y1 <= y0) return false;
    if (x0 == 0 && y0 == 0 && x1 == bitmap_.width && y1 == bitmap_.height) return false;
    const auto key = std::make_tuple(x0, y0, x1, y1);
    if (auto it = opaqueRegions_.find(key); it != opaqueRegions_.end()) return it->second;
    const bool o = allOpaque(bitmap_, x0, y0, x1, y1);
    opaqueRegions_.emplace(key, o);
    return o;
}

} // namespace eng
