/*
 * Produces new bitmaps from a source by scaling, cropping, turning or flattening, and leaves the
 * source untouched. Pixels are four bytes with alpha last. scaleSmooth() builds one table of
 * weights per axis and resamples in two passes, across and then down. rotateDegrees() normalises
 * its angle and hands over to the fixed turns.
 */
#include "engine/picture/BitmapOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {
struct Tap {
    int index;
    float weight;
};

// Per output pixel, the source pixels and weights along one axis.
std::vector<std::vector<Tap>> weights(int in, int out) {
    std::vector<std::vector<Tap>> w(static_cast<size_t>(out));
    // Source pixels per output pixel: above 1 the axis shrinks.
    const double scale = static_cast<double>(in) / out;
    for (int o = 0; o < out; ++o) {
        auto& taps = w[static_cast<size_t>(o)];
        if (scale > 1.0) {
            // Area average: each source pixel weighs by how much of it the output pixel covers.
            const double a = o * scale, b = (o + 1) * scale;
            // Shrinking 3 pixels to 2 gives scale 1.5: output 0 spans 0 to 1.5 and takes pixel 0
            // with weight 1 / 1.5 and pixel 1 with 0.5 / 1.5. Dividing by scale makes the weights
            // add up to 1.
            for (int i = static_cast<int>(std::floor(a)); i < static_cast<int>(std::ceil(b)); ++i) {
                const double cover = std::min<double>(b, i + 1) - std::max<double>(a, i);
                // The threshold drops slivers caused by rounding, and the clamp keeps an
                // overshooting index inside the source.
                if (cover > 1e-9) taps.push_back({std::clamp(i, 0, in - 1), static_cast<float>(cover / scale)});
            }
        } else {
            // The half-pixel terms line up pixel centres. Growing 2 pixels to 4, output 1 lands at
            // 0.25 and mixes pixels 0 and 1 as 0.75 to 0.25. Output 0 lands at -0.25, where both
            // taps clamp to pixel 0, so the edge pixel repeats.
            const double c = (o + 0.5) * scale - 0.5;
            const int i0 = static_cast<int>(std::floor(c));
            const double f = c - i0;
            taps.push_back({std::clamp(i0, 0, in - 1), static_cast<float>(1.0 - f)});
            if (f > 1e-9) taps.push_back({std::clamp(i0 + 1, 0, in - 1), static_cast<float>(f)});
        }
    }
    return w;
}
} // namespace

Bitmap scaleSmooth(const Bitmap& src, int width, int height) {
    if (src.empty() || width <= 0 || height <= 0) return Bitmap();
    if (width == src.width && height == src.height) return src;
    const auto wx = weights(src.width, width), wy = weights(src.height, height);
    // Premultiplied floats, horizontal pass first.
    std::vector<float> tmp(static_cast<size_t>(width) * src.height * 4);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : wx[static_cast<size_t>(x)]) {
                const uint8_t* p = src.at(t.index, y);
                // Colour is scaled by alpha as 0 to 1, while the alpha channel itself stays in 0
                // to 255; the second pass relies on this when it divides.
                const float a = p[3] / 255.0f;
                acc[0] += p[0] * a * t.weight;
                acc[1] += p[1] * a * t.weight;
                acc[2] += p[2] * a * t.weight;
                acc[3] += p[3] * t.weight;
            }
            std::copy(acc, acc + 4, tmp.begin() + (static_cast<size_t>(y) * width + x) * 4);
        }
    Bitmap out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : wy[static_cast<size_t>(y)]) {
                const float* p = &tmp[(static_cast<size_t>(t.index) * width + x) * 4];
                for (int k = 0; k < 4; ++k) acc[k] += p[k] * t.weight;
            }
            uint8_t* q = out.at(x, y);
            const float a = acc[3];
            // Undoes the premultiplication. Opaque red averaged evenly with a transparent pixel
            // gives red 127.5 and alpha 127.5; the factor 2 restores red to 255. Fully transparent
            // results become black instead of dividing by zero.
            const float un = a > 0.0f ? 255.0f / a : 0.0f;
            for (int k = 0; k < 3; ++k) q[k] = static_cast<uint8_t>(std::clamp(acc[k] * un + 0.5f, 0.0f, 255.0f));
            q[3] = static_cast<uint8_t>(std::clamp(a + 0.5f, 0.0f, 255.0f));
        }
    return out;
}

Bitmap crop(const Bitmap& src, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return Bitmap();
    Bitmap out(width, height);
    for (int oy = 0; oy < height; ++oy) {
        const int sy = y + oy;
        // Rows and columns outside the source are skipped, leaving what the new bitmap started
        // with. With x = -2, source column 0 lands in output column 2.
        if (sy < 0 || sy >= src.height) continue;
        for (int ox = 0; ox < width; ++ox) {
            const int sx = x + ox;
            if (sx < 0 || sx >= src.width) continue;
            std::copy_n(src.at(sx, sy), 4, out.at(ox, oy));
        }
    }
    return out;
}

Bitmap rotateClockwise(const Bitmap& src) {
    // Width and height swap. The top left pixel goes to the top right corner: in a 3 x 2 source it
    // moves to column 1, row 0.
    Bitmap out(src.height, src.width);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) std::copy_n(src.at(x, y), 4, out.at(src.height - 1 - y, x));
    return out;
}

Bitmap rotateCounterClockwise(const Bitmap& src) {
    Bitmap out(src.height, src.width);
    // The top left pixel ends at the bottom left.
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) std::copy_n(src.at(x, y), 4, out.at(y, src.width - 1 - x));
    return out;
}

Bitmap rotateHalf(const Bitmap& src) {
    Bitmap out(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) std::copy_n(src.at(x, y), 4, out.at(src.width - 1 - x, src.height - 1 - y));
    return out;
}

Bitmap rotateDegrees(const Bitmap& src, int degrees) {
    // The second remainder handles negative angles, for which C++ gives a negative one: -90
    // becomes 270, a counter-clockwise turn, and 450 becomes 90.
    switch (((degrees % 360) + 360) % 360) {
    case 90: return rotateClockwise(src);
    case 180: return rotateHalf(src);
    case 270: return rotateCounterClockwise(src);
    default: return src;
    }
}

Bitmap flattenOpaque(const Bitmap& src, uint32_t rgb) {
    Bitmap out = src;
    const int bg[3] = {static_cast<int>((rgb >> 16) & 255), static_cast<int>((rgb >> 8) & 255), static_cast<int>(rgb & 255)};
    // Adding 127 rounds the division to nearest. Alpha 255 keeps the colour and alpha 0 gives the
    // background exactly; white at alpha 128 over black gives 128.
    for (size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
        const int a = out.pixels[i + 3];
        for (int k = 0; k < 3; ++k)
            out.pixels[i + k] = static_cast<uint8_t>((out.pixels[i + k] * a + bg[k] * (255 - a) + 127) / 255);
        out.pixels[i + 3] = 255;
    }
    return out;
}

} // namespace eng
