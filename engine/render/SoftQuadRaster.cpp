#include "engine/render/SoftQuadRaster.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Pixel centres c (x + 0.5) along a row where a + d * c lies in [0, 1).
bool span(double a, double d, double& lo, double& hi) {
    if (std::fabs(d) < 1e-12) return a >= 0 && a < 1;
    double c0 = (0 - a) / d, c1 = (1 - a) / d;
    if (c0 > c1) std::swap(c0, c1);
    lo = std::max(lo, c0);
    hi = std::min(hi, c1);
    return lo < hi;
}

inline int mul8(int a, int b) { return (a * b + 127) / 255; }

template <BlendMode M>
inline void put(uint8_t* out, int r, int g, int b, int a) {
    if constexpr (M == BlendMode::None) {
        out[0] = uint8_t(r); out[1] = uint8_t(g); out[2] = uint8_t(b); out[3] = uint8_t(a);
    } else if constexpr (M == BlendMode::Add) {
        if (a == 0) return;
        out[0] = uint8_t(std::min(255, out[0] + mul8(r, a)));
        out[1] = uint8_t(std::min(255, out[1] + mul8(g, a)));
        out[2] = uint8_t(std::min(255, out[2] + mul8(b, a)));
    } else {
        if (a == 0) return;
        if (a == 255) {
            out[0] = uint8_t(r); out[1] = uint8_t(g); out[2] = uint8_t(b); out[3] = 255;
            return;
        }
        const int ia = 255 - a;
        out[0] = uint8_t((r * a + out[0] * ia + 127) / 255);
        out[1] = uint8_t((g * a + out[1] * ia + 127) / 255);
        out[2] = uint8_t((b * a + out[2] * ia + 127) / 255);
        out[3] = uint8_t(a + (out[3] * ia + 127) / 255);
    }
}

struct Setup {
    double x0, y0, e1x, e1y, e2x, e2y, det;
    double dsdx, dtdx;
    // Texel position (in texels, 16.16 fixed point) is linear in s and t.
    double tu0, tv0, tu1, tv1, tu2, tv2;
    int cr, cg, cb, ca;
    bool white;
};

template <BlendMode M, bool Textured, bool White>
void rows(RasterPixels& dst, const RasterTexels* tex, const Setup& k, int rowStart, int rowEnd, int cl, int cr) {
    const int maxU = Textured ? (tex->width - 1) << 16 : 0, maxV = Textured ? (tex->height - 1) << 16 : 0;
    for (int y = rowStart; y < rowEnd; ++y) {
        const double dy = y + 0.5 - k.y0;
        // At pixel centre cx: s = sA + dsdx * cx, t = tA + dtdx * cx.
        const double sA = (-k.x0 * k.e2y - dy * k.e2x) / k.det, tA = (k.e1x * dy + k.x0 * k.e1y) / k.det;
        double lo = cl + 0.5, hi = cr - 0.5 + 1e-9;
        if (!span(sA, k.dsdx, lo, hi) || !span(tA, k.dtdx, lo, hi)) continue;
        const int xs = std::max(cl, static_cast<int>(std::ceil(lo - 0.5)));
        const int xe = std::min(cr, static_cast<int>(std::ceil(hi - 0.5)));
        if (xe <= xs) continue;
        uint8_t* out = dst.pixels + static_cast<ptrdiff_t>(y) * dst.pitch + static_cast<ptrdiff_t>(xs) * 4;
        if constexpr (!Textured) {
            for (int x = xs; x < xe; ++x, out += 4) put<M>(out, k.cr, k.cg, k.cb, k.ca);
        } else {
            const double s = sA + k.dsdx * (xs + 0.5), t = tA + k.dtdx * (xs + 0.5);
            const double fu = k.tu0 + s * k.tu1 + t * k.tu2, fv = k.tv0 + s * k.tv1 + t * k.tv2;
            const double dfu = k.dsdx * k.tu1 + k.dtdx * k.tu2, dfv = k.dsdx * k.tv1 + k.dtdx * k.tv2;
            int u = static_cast<int>(fu * 65536.0), v = static_cast<int>(fv * 65536.0);
            const int du = static_cast<int>(dfu * 65536.0), dv = static_cast<int>(dfv * 65536.0);
            auto texel = [&](int tu, int tv, uint8_t* o) {
                const uint8_t* p = tex->pixels + static_cast<ptrdiff_t>(tv >> 16) * tex->pitch + (tu >> 16) * 4;
                if constexpr (White) put<M>(o, p[0], p[1], p[2], p[3]);
                else put<M>(o, mul8(p[0], k.cr), mul8(p[1], k.cg), mul8(p[2], k.cb), mul8(p[3], k.ca));
            };
            // Linear along the row: when both ends stay inside the texture, every texel between does.
            const int64_t n = xe - xs - 1;
            const int64_t ue = u + du * n, ve = v + dv * n;
            if (u >= 0 && v >= 0 && u <= maxU && v <= maxV && ue >= 0 && ve >= 0 && ue <= maxU && ve <= maxV) {
                for (int x = xs; x < xe; ++x, out += 4, u += du, v += dv) texel(u, v, out);
            } else {
                for (int x = xs; x < xe; ++x, out += 4, u += du, v += dv)
                    texel(std::clamp(u, 0, maxU), std::clamp(v, 0, maxV), out);
            }
        }
    }
}

template <BlendMode M>
void dispatch(RasterPixels& dst, const RasterTexels* tex, const Setup& k, int r0, int r1, int cl, int cr) {
    if (!tex) rows<M, false, false>(dst, tex, k, r0, r1, cl, cr);
    else if (k.white) rows<M, true, true>(dst, tex, k, r0, r1, cl, cr);
    else rows<M, true, false>(dst, tex, k, r0, r1, cl, cr);
}

} // namespace

void rasterQuad(RasterPixels& dst, const RasterTexels* tex, const Vertex q[4], BlendMode mode, const IntRect& clip) {
    Setup k;
    k.x0 = q[0].x; k.y0 = q[0].y;
    k.e1x = q[1].x - k.x0; k.e1y = q[1].y - k.y0; k.e2x = q[2].x - k.x0; k.e2y = q[2].y - k.y0;
    k.det = k.e1x * k.e2y - k.e1y * k.e2x;
    if (std::fabs(k.det) < 1e-9) return;
    if (tex && (tex->width <= 0 || tex->height <= 0 || !tex->pixels)) return;
    const int cl = std::max(0, clip.x), ct = std::max(0, clip.y);
    const int cr = std::min(dst.width, clip.x + clip.width), cb = std::min(dst.height, clip.y + clip.height);
    if (cr <= cl || cb <= ct) return;
    double minY = k.y0, maxY = k.y0;
    for (double y : {double(q[1].y), double(q[2].y), q[1].y + k.e2y}) {
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const int r0 = std::max(ct, static_cast<int>(std::floor(minY))), r1 = std::min(cb, static_cast<int>(std::ceil(maxY)));
    k.dsdx = k.e2y / k.det;
    k.dtdx = -k.e1y / k.det;
    const double w = tex ? tex->width : 0, h = tex ? tex->height : 0;
    k.tu0 = q[0].u * w; k.tv0 = q[0].v * h;
    k.tu1 = (q[1].u - q[0].u) * w; k.tv1 = (q[1].v - q[0].v) * h;
    k.tu2 = (q[2].u - q[0].u) * w; k.tv2 = (q[2].v - q[0].v) * h;
    const uint32_t c = q[0].rgba;
    k.cr = int(c >> 24); k.cg = int((c >> 16) & 0xFF); k.cb = int((c >> 8) & 0xFF); k.ca = int(c & 0xFF);
    k.white = c == 0xFFFFFFFFu;
    if (k.ca == 0 && mode != BlendMode::None) return;
    switch (mode) {
    case BlendMode::None: dispatch<BlendMode::None>(dst, tex, k, r0, r1, cl, cr); break;
    case BlendMode::Add: dispatch<BlendMode::Add>(dst, tex, k, r0, r1, cl, cr); break;
    default: dispatch<BlendMode::Normal>(dst, tex, k, r0, r1, cl, cr); break;
    }
}

} // namespace eng
