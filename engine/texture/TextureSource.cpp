/*
 * Keeps one picture in CPU memory and derives the rest from it on demand: the GPU texture, a grey
 * copy and the answers to which parts are fully opaque. Each derived result is cached, and
 * replace() clears all of them, so new pixels must come in through it. The opacity queries first
 * turn a fractional region into whole pixels inside the picture, then use that pixel box as the
 * cache key.
 */
#include "engine/texture/TextureSource.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

// A texture belongs to one renderer, told by its serial; for another renderer the old one is
// dropped and the pixels are uploaded again. The pointer is valid only until the next such switch
// or replace().
const GpuTexture* TextureSource::gpu(Renderer& r) {
    if (gpu_ && gpu_->rendererSerial() == r.serial()) return gpu_.get();
    gpu_.reset();
    if (bitmap_.empty()) return nullptr;
    gpu_ = r.createTextureOver(bitmap_);   // replace() drops it before the pixels change
    // Settles the whole-picture answer at upload, so later opaqueIn calls on an opaque picture
    // return without scanning.
    if (opaque_ < 0) opaqueIn({0, 0, double(bitmap_.width), double(bitmap_.height)});
    return gpu_.get();
}

// The returned reference is to the member itself, which replace() resets; copy the shared_ptr to
// keep the grey picture longer.
const std::shared_ptr<TextureSource>& TextureSource::desaturated() {
    if (!grey_) {
        Bitmap g = bitmap_;
        for (size_t i = 0; i + 3 < g.pixels.size(); i += 4) {
            uint8_t* p = g.pixels.data() + i;
            // The weights add up to 256, so the shift divides them out and 128 rounds: white stays
            // 255, pure red becomes 77. Alpha is left alone.
            const int l = (p[0] * 77 + p[1] * 150 + p[2] * 29 + 128) >> 8;
            p[0] = p[1] = p[2] = static_cast<uint8_t>(l);
        }
        grey_ = std::make_shared<TextureSource>(std::move(g));
    }
    return grey_;
}

void TextureSource::replace(Bitmap bmp) {
    // The renderer may read the old pixels until its texture goes (a frame still being drawn).
    gpu_.reset();
    grey_.reset();
    bitmap_ = std::move(bmp);
    opaque_ = -1;
    opaqueRegions_.clear();
    interiors_.clear();
}

namespace {
// The box is half-open: x1 and y1 are outside it. ANDing a row's alpha bytes leaves 0xFF only if
// each one is 0xFF, and the scan stops after the first row that fails.
bool allOpaque(const Bitmap& b, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        const uint8_t* p = b.pixels.data() + (static_cast<size_t>(y) * b.width + x0) * 4 + 3;
        uint8_t all = 0xFF;
        for (int x = x0; x < x1; ++x, p += 4) all &= *p;
        if (all != 0xFF) return false;
    }
    return true;
}

// The opaque run through (cx, cy) along a row, then as many rows up and down as stay opaque over it.
Rect bandThrough(const Bitmap& b, int cx, int cy, int x0, int y0, int x1, int y1) {
    const auto opaque = [&](int x, int y) { return b.at(x, y)[3] == 0xFF; };
    if (!opaque(cx, cy)) return {};
    int l = cx, r = cx + 1;
    while (l > x0 && opaque(l - 1, cy)) --l;
    while (r < x1 && opaque(r, cy)) ++r;
    int t = cy, btm = cy + 1;
    while (t > y0 && allOpaque(b, l, t - 1, r, t)) --t;
    while (btm < y1 && allOpaque(b, l, btm, r, btm + 1)) ++btm;
    return {double(l), double(t), double(r - l), double(btm - t)};
}

// Rounded panels: the band as wide as the middle row's opaque run reaches only down to the corners;
// narrower ones reach further. The largest of a few.
Rect largestBand(const Bitmap& b, int x0, int y0, int x1, int y1) {
    const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    Rect best = bandThrough(b, cx, cy, x0, y0, x1, y1);
    if (best.empty()) return {};
    // A narrower band can win by reaching further: 100 x 20 covers 2000 pixels, 92 x 28 covers
    // 2576. Insets count from the best band so far, whose middle row is known to be opaque, so
    // only the rows above and below need testing.
    for (int inset : {4, 8, 16, 32}) {
        const int l = static_cast<int>(best.x) + inset, r = static_cast<int>(best.right()) - inset;
        // Bands narrower than half the region are not tried.
        if (r - l < (x1 - x0) / 2) break;
        int t = cy, btm = cy + 1;
        while (t > y0 && allOpaque(b, l, t - 1, r, t)) --t;
        while (btm < y1 && allOpaque(b, l, btm, r, btm + 1)) ++btm;
        const Rect c{double(l), double(t), double(r - l), double(btm - t)};
        if (c.width * c.height > best.width * best.height) best = c;
    }
    return best;
}

} // namespace

// Rounds outwards, as drawing may touch partly covered pixels: x from 2.3 to 5.5 checks columns 2
// to 5. A region wholly outside the picture gives false.
bool TextureSource::opaqueIn(const Rect& region) {
    if (bitmap_.empty()) return false;
    if (opaque_ < 0) opaque_ = allOpaque(bitmap_, 0, 0, bitmap_.width, bitmap_.height) ? 1 : 0;
    if (opaque_ == 1) return true;
    const int x0 = std::clamp(static_cast<int>(std::floor(region.x)), 0, bitmap_.width);
    const int y0 = std::clamp(static_cast<int>(std::floor(region.y)), 0, bitmap_.height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(region.right())), 0, bitmap_.width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(region.bottom())), 0, bitmap_.height);
    if (x1 <= x0 || y1 <= y0) return false;
    // The full picture was already found not to be opaque above, so no second scan is needed.
    if (x0 == 0 && y0 == 0 && x1 == bitmap_.width && y1 == bitmap_.height) return false;
    const auto key = std::make_tuple(x0, y0, x1, y1);
    if (auto it = opaqueRegions_.find(key); it != opaqueRegions_.end()) return it->second;
    const bool o = allOpaque(bitmap_, x0, y0, x1, y1);
    opaqueRegions_.emplace(key, o);
    return o;
}

// Rounds inwards, so the result never leaves the region: x from 2.3 to 5.5 leaves columns 3 and 4.
// An empty result is cached too.
Rect TextureSource::opaqueInterior(const Rect& region) {
    const int x0 = std::clamp(static_cast<int>(std::ceil(region.x)), 0, bitmap_.width);
    const int y0 = std::clamp(static_cast<int>(std::ceil(region.y)), 0, bitmap_.height);
    const int x1 = std::clamp(static_cast<int>(std::floor(region.right())), 0, bitmap_.width);
    const int y1 = std::clamp(static_cast<int>(std::floor(region.bottom())), 0, bitmap_.height);
    if (x1 <= x0 || y1 <= y0) return {};
    const auto key = std::make_tuple(x0, y0, x1, y1);
    if (auto it = interiors_.find(key); it != interiors_.end()) return it->second;
    const Rect r = largestBand(bitmap_, x0, y0, x1, y1);
    interiors_.emplace(key, r);
    return r;
}

} // namespace eng
