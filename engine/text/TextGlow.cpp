/*
 * Builds an alpha mask from the text's coverage, blurs it, tints it and composites the text back
 * on top. addGlow copies the alpha into a padded float plane and runs boxBlur over it in place,
 * rows and then columns, twice. Each output pixel then mixes the untouched text pixel with the
 * blurred coverage. The blur size comes from blurPx alone; glow.blur, which is in points, is not
 * read here.
 */
#include "engine/text/TextGlow.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

// One box-blur pass along rows (dx = 1) or columns over a float plane.
void boxBlur(std::vector<float>& plane, int w, int h, int radius, bool rows) {
    if (radius <= 0) return;
    const int len = rows ? w : h, lines = rows ? h : w;
    std::vector<float> line(static_cast<size_t>(len)), out(static_cast<size_t>(len));
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) { return rows ? static_cast<size_t>(l) * w + i : static_cast<size_t>(i) * w + l; };
        for (int i = 0; i < len; ++i) line[i] = plane[idx(i)];
        // Sliding window: sum covers i - radius to i + radius, so the cost per pixel does not grow
        // with the radius. Positions off the ends count as zero but still divide, which fades the
        // edges: radius 1 turns 1, 0, 0 into 1/3, 1/3, 0.
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < len) ? line[i] : 0.0f;
        for (int i = 0; i < len; ++i) {
            out[i] = sum * norm;
            const int add = i + radius + 1, drop = i - radius;
            if (add < len) sum += line[add];
            if (drop >= 0) sum -= line[drop];
        }
        for (int i = 0; i < len; ++i) plane[idx(i)] = out[i];
    }
}

} // namespace

Bitmap addGlow(const Bitmap& text, const TextGlow& glow, int blurPx, int pad) {
    pad = std::max(pad, 0);
    const int w = text.width + 2 * pad, h = text.height + 2 * pad;
    Bitmap out(w, h, 0);
    if (text.empty()) return out;
    std::vector<float> a(static_cast<size_t>(w) * h, 0.0f);
    for (int y = 0; y < text.height; ++y)
        for (int x = 0; x < text.width; ++x) a[static_cast<size_t>(y + pad) * w + x + pad] = text.at(x, y)[3] / 255.0f;
    // A blurPx of 4 gives radius 2, a window 5 pixels wide; 0 or 1 gives no blur. Two passes
    // spread coverage up to 2 * radius pixels, so a smaller pad cuts the glow off at the border.
    const int radius = std::max(0, blurPx / 2);
    // Two passes each way come close to the soft falloff of a real glow.
    for (int pass = 0; pass < 2; ++pass) {
        boxBlur(a, w, h, radius, true);
        boxBlur(a, w, h, radius, false);
    }
    const float gain = static_cast<float>(std::max(0.0, glow.strength));
    const float galpha = static_cast<float>(std::clamp(glow.alpha, 0.0, 1.0));
    const uint8_t gr = uint8_t(glow.color >> 16), gg = uint8_t(glow.color >> 8), gb = uint8_t(glow.color);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Capped before alpha is applied, so strength hardens the edge but never lifts the
            // glow above its alpha.
            const float ga = std::min(1.0f, a[static_cast<size_t>(y) * w + x] * gain) * galpha;
            uint8_t* d = out.at(x, y);
            const int tx = x - pad, ty = y - pad;
            const uint8_t* s = (tx >= 0 && ty >= 0 && tx < text.width && ty < text.height) ? text.at(tx, ty) : nullptr;
            const float sa = s ? s[3] / 255.0f : 0.0f;
            // Text over glow, straight alpha.
            const float oa = sa + ga * (1.0f - sa);
            // Leaves the pixel at zero and keeps the division by oa below from dividing by zero.
            if (oa <= 0.0f) continue;
            const uint8_t glowRgb[3] = {gr, gg, gb};
            for (int c = 0; c < 3; ++c) {
                const float sc = s ? s[c] : 0.0f;
                d[c] = static_cast<uint8_t>(std::clamp((sc * sa + glowRgb[c] * ga * (1.0f - sa)) / oa + 0.5f, 0.0f, 255.0f));
            }
            d[3] = static_cast<uint8_t>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
        }
    return out;
}

} // namespace eng
