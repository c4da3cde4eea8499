// Atlas descriptions ride in downloaded contest archives: any XML over a small picture loads or
// is refused, and every sub-texture it yields lies inside the picture and can be drawn out of it.
#include "engine/texture/TextureAtlas.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool finite(const eng::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kW = 64, kH = 48;
    eng::Bitmap png(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) png.set(x, y, 0x10203040u + static_cast<uint32_t>(x * 7 + y * 131));
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const auto atlas = eng::TextureAtlas::load(std::move(png), xml, 2.0);
    if (!atlas) return 0;
    for (const auto& name : atlas->getNames()) {
        const auto t = atlas->findTexture(name);
        if (!t) __builtin_trap();
        const eng::Rect& r = t->region();
        if (!finite(r) || r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > kW ||
            r.y + r.height > kH)
            __builtin_trap();
        if (t->frame() && !finite(*t->frame())) __builtin_trap();
        if (!std::isfinite(t->width()) || !std::isfinite(t->height())) __builtin_trap();
        const eng::Bitmap b = t->toBitmap();
        if (b.width < 0 || b.height < 0) __builtin_trap();
    }
    // Stems list frames in name order; each one resolves.
    for (const auto& t : atlas->getTextures("a"))
        if (!t.valid()) __builtin_trap();
    return 0;
}
