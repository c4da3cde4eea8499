// Cost per drawn pixel of turned and additive pictures (the engine's own quad rasteriser in the
// software renderer) against the floor measured here: the same picture upright, which SDL blits.
// Large pictures and particle-sized ones. Target: at most 2x the blit per pixel.
#include <time.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"

using namespace eng;

namespace {

double threadCpu() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// A soft round picture: every pixel is blended.
Bitmap softPicture(int size) {
    Bitmap b(size, size, 0);
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - c, y - c) / c;
            const auto a = static_cast<uint32_t>(d < 1 ? 90 + 160 * (1 - d) : 40);
            b.set(x, y, (uint32_t(200 - x % 50) << 24) | (uint32_t(80 + y % 100) << 16) | (140u << 8) | a);
        }
    return b;
}

// Seconds per drawn pixel (best of three) of `count` copies of the picture, turned by `angle`.
double perPixel(Renderer& r, const Texture& tex, int count, double angle, BlendMode mode) {
    Stage stage(480, 800);
    stage.setColor(0x406080);
    const double size = tex.width();
    for (int i = 0; i < count; ++i) {
        auto* img = stage.addChild(std::make_unique<Image>(tex));
        img->setPivot(size / 2, size / 2);
        img->setPosition(size / 2 + std::fmod(i * 53.0, 480 - size), size / 2 + std::fmod(i * 97.0, 800 - size));
        img->setRotation(angle);
        img->setBlendMode(mode);
    }
    // The clear of the frame is measured apart and taken off.
    Stage empty(480, 800);
    const int frames = 40;
    double best = 1e9, clear = 1e9;
    for (int run = 0; run < 3; ++run) {
        double t0 = threadCpu();
        for (int f = 0; f < frames; ++f) empty.render(r);
        clear = std::min(clear, (threadCpu() - t0) / frames);
        t0 = threadCpu();
        for (int f = 0; f < frames; ++f) stage.render(r);
        best = std::min(best, (threadCpu() - t0) / frames);
    }
    return std::max(0.0, best - clear) / (size * size * count);
}

} // namespace

int main() {
    auto r = SdlRenderer::createSoftware(480, 800);
    if (!r) return 1;
    // Upright pictures by SDL's own blitter, as the floor; turned ones still by the rasteriser.
    r->setOwnBlits(false);
    const double turn = std::numbers::pi / 7;
    struct Size {
        const char* what;
        int px, count;
    } sizes[] = {{"256x256 pictures", 256, 8}, {"24x24 particles", 24, 600}};
    for (const auto& s : sizes) {
        const Texture tex = Texture::fromBitmap(softPicture(s.px));
        const double blit = perPixel(*r, tex, s.count, 0, BlendMode::Normal);
        const double turned = perPixel(*r, tex, s.count, turn, BlendMode::Normal);
        const double add = perPixel(*r, tex, s.count, turn, BlendMode::Add);
        std::printf("%-18s floor (upright, SDL blit) %.2f ns/pixel; turned %.2f ns/pixel, ratio %.2f; turned additive "
                    "%.2f ns/pixel, ratio %.2f (target <= 2)\n",
                    s.what, blit * 1e9, turned * 1e9, turned / blit, add * 1e9, add / blit);
    }
    return 0;
}
