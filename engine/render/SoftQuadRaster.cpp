#include "engine/render/SoftQuadRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define VN_WIDE_BLENDS 1
#define VN_AVX2 __attribute__((target("avx2")))
#include <immintrin.h>
#endif

namespace eng {
namespace {

// Pixels as little-endian words: R in the low byte, A in the high one.
inline uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// floor(x / 255) in each 16-bit lane (bits 0-15 and 16-31) of x, exact for lanes up to 65152.
inline uint32_t div255x2(uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }
inline uint32_t mul8(uint32_t a, uint32_t b) { return div255(a * b + 127); }

// Source word s (straight alpha a) over d: each channel (c * a + d * (255 - a) + 127) / 255, and
// alpha a + (da * (255 - a) + 127) / 255, two channels per multiply.
inline uint32_t over(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24, ia = 255 - a;
    const uint32_t rb = div255x2((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia + 0x007F007Fu);
    const uint32_t ga = div255x2((((s >> 8) & 0xFFu) | 0x00FF0000u) * a + ((d >> 8) & 0x00FF00FFu) * ia + 0x007F007Fu);
    return rb | (ga << 8);
}

// Source word s added to d at its alpha, each colour channel saturating; d's alpha stays.
inline uint32_t add(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    uint32_t rb = (d & 0x00FF00FFu) + div255x2((s & 0x00FF00FFu) * a + 0x007F007Fu);
    const uint32_t carry = rb & 0x01000100u;
    rb = (rb | (carry - (carry >> 8))) & 0x00FF00FFu;
    const uint32_t g = std::min<uint32_t>(255, ((d >> 8) & 0xFFu) + mul8((s >> 8) & 0xFFu, a));
    return rb | (g << 8) | (d & 0xFF000000u);
}

template <BlendMode M>
inline void put(uint8_t* out, uint32_t s) {
    if constexpr (M == BlendMode::None) {
        store(out, s);
    } else {
        const uint32_t a = s >> 24;
        if (a == 0) return;
        if constexpr (M == BlendMode::Add) {
            store(out, add(s, load(out)));
        } else {
            store(out, a == 255 ? s : over(s, load(out)));
        }
    }
}

struct Setup {
    // At the centre of pixel column c of the row whose centre is dy below the first corner:
    // s = s0 + sdy * dy + dsdx * c, t likewise (the quad's own coordinates, 0..1 inside).
    double s0, sdy, t0, tdy, dsdx, dtdx, invDsdx, invDtdx;
    // Texel position (in texels) is linear in s and t.
    double tu0, tv0, tu1, tv1, tu2, tv2;
    double y0;
    uint32_t cr, cg, cb, ca;
    uint32_t solid;   // the colour as a pixel word
};

// Pixel centres c along a row where a + d * c lies in [0, 1); inv is 1 / d.
inline bool span(double a, double d, double inv, double& lo, double& hi) {
    if (std::fabs(d) < 1e-12) return a >= 0 && a < 1;
    double c0 = -a * inv, c1 = (1 - a) * inv;
    if (c0 > c1) std::swap(c0, c1);
    lo = std::max(lo, c0);
    hi = std::min(hi, c1);
    return lo < hi;
}

// ceil for values well inside int's range, without a library call (no SSE4.1 rounding on plain x86-64).
inline int ceilInt(double x) {
    const int t = static_cast<int>(x);
    return t + (static_cast<double>(t) < x);
}

// Where a texture's texels are read from, in 16.16 texel coordinates.
struct TexelReader {
    const uint8_t* texels;
    ptrdiff_t pitch;
    int maxU, maxV;
    template <bool Clamp>
    uint32_t at(int u, int v) const {
        if constexpr (Clamp) {
            u = std::clamp(u, 0, maxU);
            v = std::clamp(v, 0, maxV);
        }
        return load(texels + static_cast<ptrdiff_t>(v >> 16) * pitch + (u >> 16) * 4);
    }
};

inline uint32_t tint(uint32_t p, const Setup& k) {
    return mul8(p & 0xFF, k.cr) | (mul8((p >> 8) & 0xFF, k.cg) << 8) | (mul8((p >> 16) & 0xFF, k.cb) << 16) |
           (mul8(p >> 24, k.ca) << 24);
}

#if defined(__SSE2__)
// The SIMD forms below give, lane for lane, what over(), add() and tint() give.

// floor((x + 127) / 255) in each 16-bit lane, x up to 255 * 255: (x + 127) * 0x8081 >> 23.
inline __m128i div255Round16(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(127)), _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Each lane's alpha in all four of its 16-bit channels.
inline __m128i alphas16(__m128i v16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v16, 0xFF), 0xFF); }

inline __m128i over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128(), all = _mm_set1_epi16(0xFF);
    const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const auto half = [&](__m128i s16, __m128i d16) {
        const __m128i a = alphas16(s16);
        // The alpha channel takes 255 * a + da * (255 - a).
        return div255Round16(_mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s16, alphaLane), a),
                                           _mm_mullo_epi16(d16, _mm_xor_si128(a, all))));
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                            half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
}

inline __m128i add4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const auto half = [&](__m128i s16) { return div255Round16(_mm_mullo_epi16(s16, alphas16(s16))); };
    const __m128i lit = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero)), half(_mm_unpackhi_epi8(s, zero)));
    return _mm_adds_epu8(d, _mm_and_si128(lit, _mm_set1_epi32(0x00FFFFFF)));
}

// tint16: the colour's channels, R G B A twice.
inline __m128i tint4(__m128i p, __m128i tint16) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(div255Round16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), tint16)),
                            div255Round16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), tint16)));
}

inline __m128i load4(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store4(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
#endif

#if defined(VN_WIDE_BLENDS)
extern bool wideBlendsOn;   // whether the processor has AVX2 (decided once, below)

// The four-pixel forms above, eight pixels a step: the same lane arithmetic in each 128-bit half.
VN_AVX2 inline __m256i div255Round16(__m256i x) {
    const __m256i bias = _mm256_set1_epi16(127), scale = _mm256_set1_epi16(static_cast<short>(0x8081));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(x, bias), scale), 7);
}
VN_AVX2 inline __m256i alphas16(__m256i v16) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v16, 0xFF), 0xFF); }
VN_AVX2 inline __m256i over8(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256(), all = _mm256_set1_epi16(0xFF);
    const __m256i alphaLane = _mm256_set1_epi64x(static_cast<long long>(0x00FF000000000000ull));
    const auto half = [&](__m256i s16, __m256i d16) VN_AVX2 {
        const __m256i a = alphas16(s16);
        return div255Round16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_or_si256(s16, alphaLane), a),
                                              _mm256_mullo_epi16(d16, _mm256_xor_si256(a, all))));
    };
    return _mm256_packus_epi16(half(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                               half(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
}
VN_AVX2 inline __m256i add8(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    const auto half = [&](__m256i s16) VN_AVX2 { return div255Round16(_mm256_mullo_epi16(s16, alphas16(s16))); };
    const __m256i lit = _mm256_packus_epi16(half(_mm256_unpacklo_epi8(s, zero)), half(_mm256_unpackhi_epi8(s, zero)));
    return _mm256_adds_epu8(d, _mm256_and_si256(lit, _mm256_set1_epi32(0x00FFFFFF)));
}
VN_AVX2 inline __m256i tint8(__m256i p, __m256i tint16) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(div255Round16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), tint16)),
                               div255Round16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero), tint16)));
}

// texturedRun's steps eight pixels at a time, texels gathered; returns how many pixels it did.
// The texture's byte offsets must fit an int.
template <BlendMode M, bool White, bool Clamp>
VN_AVX2 int texturedEights(uint8_t* out, int n, const TexelReader& tr, int u, int v, int du, int dv, const Setup& k) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u8 = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lane, _mm256_set1_epi32(du)));
    __m256i v8 = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dv)));
    const __m256i du8 = _mm256_set1_epi32(8 * du), dv8 = _mm256_set1_epi32(8 * dv);
    const __m256i pitch = _mm256_set1_epi32(static_cast<int>(tr.pitch)), zero = _mm256_setzero_si256();
    const __m256i maxU = _mm256_set1_epi32(tr.maxU), maxV = _mm256_set1_epi32(tr.maxV);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i tint16 = _mm256_setr_epi16(
        static_cast<short>(k.cr), static_cast<short>(k.cg), static_cast<short>(k.cb), static_cast<short>(k.ca),
        static_cast<short>(k.cr), static_cast<short>(k.cg), static_cast<short>(k.cb), static_cast<short>(k.ca),
        static_cast<short>(k.cr), static_cast<short>(k.cg), static_cast<short>(k.cb), static_cast<short>(k.ca),
        static_cast<short>(k.cr), static_cast<short>(k.cg), static_cast<short>(k.cb), static_cast<short>(k.ca));
    const bool opaqueStays = White || k.ca == 255;
    int x = 0;
    for (; x + 8 <= n; x += 8, out += 32) {
        __m256i uu = u8, vv = v8;
        if constexpr (Clamp) {
            uu = _mm256_min_epi32(_mm256_max_epi32(uu, zero), maxU);
            vv = _mm256_min_epi32(_mm256_max_epi32(vv, zero), maxV);
        }
        const __m256i at =
            _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(vv, 16), pitch), _mm256_slli_epi32(_mm256_srli_epi32(uu, 16), 2));
        const __m256i p = _mm256_i32gather_epi32(reinterpret_cast<const int*>(tr.texels), at, 1);
        u8 = _mm256_add_epi32(u8, du8);
        v8 = _mm256_add_epi32(v8, dv8);
        if constexpr (M != BlendMode::None)
            if (_mm256_testz_si256(p, alpha)) continue;
        const __m256i s = White ? p : tint8(p, tint16);
        __m256i* o = reinterpret_cast<__m256i*>(out);
        if constexpr (M == BlendMode::None) _mm256_storeu_si256(o, s);
        else if constexpr (M == BlendMode::Add) _mm256_storeu_si256(o, add8(s, _mm256_loadu_si256(o)));
        else if (opaqueStays && _mm256_testc_si256(p, alpha)) _mm256_storeu_si256(o, s);
        else _mm256_storeu_si256(o, over8(s, _mm256_loadu_si256(o)));
    }
    return x;
}
#endif

// The pixels [0, n) of a row from out on, texel i at (u + du * i, v + dv * i).
template <BlendMode M, bool White, bool Clamp>
void texturedRun(uint8_t* out, int n, const TexelReader& tr, int u, int v, int du, int dv, const Setup& k, bool gatherable) {
    int x = 0;
#if defined(VN_WIDE_BLENDS)
    if (wideBlendsOn && gatherable && n >= 8) {
        x = texturedEights<M, White, Clamp>(out, n, tr, u, v, du, dv, k);
        out += 4 * x;
        u += x * du;
        v += x * dv;
    }
#endif
#if defined(__SSE2__)
    const __m128i tint16 = _mm_setr_epi16(static_cast<short>(k.cr), static_cast<short>(k.cg), static_cast<short>(k.cb),
                                          static_cast<short>(k.ca), static_cast<short>(k.cr), static_cast<short>(k.cg),
                                          static_cast<short>(k.cb), static_cast<short>(k.ca));
    // A tint below full alpha leaves no texel opaque.
    const bool opaqueStays = White || k.ca == 255;
    for (; x + 4 <= n; x += 4, out += 16) {
        const uint32_t p0 = tr.at<Clamp>(u, v), p1 = tr.at<Clamp>(u + du, v + dv);
        const uint32_t p2 = tr.at<Clamp>(u + 2 * du, v + 2 * dv), p3 = tr.at<Clamp>(u + 3 * du, v + 3 * dv);
        u += 4 * du;
        v += 4 * dv;
        if constexpr (M != BlendMode::None)
            if (((p0 | p1 | p2 | p3) >> 24) == 0) continue;   // clear texels stay clear through any tint
        __m128i s = _mm_setr_epi32(static_cast<int>(p0), static_cast<int>(p1), static_cast<int>(p2), static_cast<int>(p3));
        if constexpr (!White) s = tint4(s, tint16);
        if constexpr (M == BlendMode::None) {
            store4(out, s);
        } else if constexpr (M == BlendMode::Add) {
            store4(out, add4(s, load4(out)));
        } else {
            if (opaqueStays && ((p0 & p1 & p2 & p3) >> 24) == 255) store4(out, s);
            else store4(out, over4(s, load4(out)));
        }
    }
#endif
    for (; x < n; ++x, out += 4, u += du, v += dv) {
        const uint32_t p = tr.at<Clamp>(u, v);
        if constexpr (White) put<M>(out, p);
        else put<M>(out, tint(p, k));
    }
}

template <BlendMode M>
void solidRun(uint8_t* out, int n, uint32_t s) {
    int x = 0;
#if defined(__SSE2__)
    if (M == BlendMode::None || (M == BlendMode::Normal && s >> 24 == 255)) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(s));
        for (; x + 4 <= n; x += 4, out += 16) store4(out, v);
    } else if (s >> 24 != 0) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(s));
        for (; x + 4 <= n; x += 4, out += 16)
            store4(out, M == BlendMode::Add ? add4(v, load4(out)) : over4(v, load4(out)));
    }
#endif
    for (; x < n; ++x, out += 4) put<M>(out, s);
}

// One row's pixels [xs, xs + n) and its first texel.
struct Run {
    int y, xs, n, u, v;
    bool inside;   // every texel of the run lies inside the texture
};

template <BlendMode M, bool Textured, bool White>
void rows(RasterPixels& dst, const RasterTexels* tex, const Setup& k, int rowStart, int rowEnd, int cl, int cr, int ll,
          int lr) {
    const int maxU = Textured ? (tex->width - 1) << 16 : 0, maxV = Textured ? (tex->height - 1) << 16 : 0;
    // Any u up to limU reads the texel that u clamped to maxU reads.
    const int64_t limU = int64_t(maxU) | 0xFFFF, limV = int64_t(maxV) | 0xFFFF;
    const TexelReader tr{Textured ? tex->pixels : nullptr, Textured ? tex->pitch : 0, maxU, maxV};
    // Gathered texels are found by int byte offsets.
    const bool gatherable = Textured && int64_t(tex->pitch) * tex->height < (int64_t(1) << 31);
    const double dfu = k.dsdx * k.tu1 + k.dtdx * k.tu2, dfv = k.dsdx * k.tv1 + k.dtdx * k.tv2;
    const int du = static_cast<int>(dfu * 65536.0), dv = static_cast<int>(dfv * 65536.0);
    // The runs of a batch of rows are worked out before any is drawn: each row's chain of
    // arithmetic then overlaps the others' instead of waiting behind the previous row's pixels.
    constexpr int kBatch = 32;
    Run runs[kBatch];
    for (int batch = rowStart; batch < rowEnd; batch += kBatch) {
        int count = 0;
        for (int y = batch; y < std::min(rowEnd, batch + kBatch); ++y) {
            const double dy = y + 0.5 - k.y0;
            const double sA = k.s0 + k.sdy * dy, tA = k.t0 + k.tdy * dy;
            double lo = cl + 0.5, hi = cr - 0.5 + 1e-9;
            if (!span(sA, k.dsdx, k.invDsdx, lo, hi) || !span(tA, k.dtdx, k.invDtdx, lo, hi)) continue;
            // lo and hi lie within [cl, cr] here, so the whole-pixel bounds fit an int.
            const int xs = std::max(cl, ceilInt(lo - 0.5));
            const int xe = std::min(cr, ceilInt(hi - 0.5));
            if (xe <= xs) continue;
            // Cut to [ll, lr) after the run is found, stepping the texels from where the run starts
            // under the clip: the pixels left are those the whole run draws there.
            const int cs = std::max(xs, ll), ce = std::min(xe, lr);
            if (ce <= cs) continue;
            Run& r = runs[count++];
            r = {y, cs, ce - cs, 0, 0, true};
            if constexpr (Textured) {
                const double s = sA + k.dsdx * (xs + 0.5), t = tA + k.dtdx * (xs + 0.5);
                const double fu = k.tu0 + s * k.tu1 + t * k.tu2, fv = k.tv0 + s * k.tv1 + t * k.tv2;
                r.u = static_cast<int>(static_cast<int64_t>(fu * 65536.0) + int64_t(du) * (cs - xs));
                r.v = static_cast<int>(static_cast<int64_t>(fv * 65536.0) + int64_t(dv) * (cs - xs));
                // Linear along the row: when both ends stay inside the texture, every texel between does.
                const int64_t ue = r.u + int64_t(du) * (r.n - 1), ve = r.v + int64_t(dv) * (r.n - 1);
                r.inside = r.u >= 0 && r.v >= 0 && r.u <= limU && r.v <= limV && ue >= 0 && ve >= 0 && ue <= limU && ve <= limV;
            }
        }
        for (int i = 0; i < count; ++i) {
            const Run& r = runs[i];
            uint8_t* out = dst.pixels + static_cast<ptrdiff_t>(r.y) * dst.pitch + static_cast<ptrdiff_t>(r.xs) * 4;
            if constexpr (!Textured) solidRun<M>(out, r.n, k.solid);
            else if (r.inside) texturedRun<M, White, false>(out, r.n, tr, r.u, r.v, du, dv, k, gatherable);
            else texturedRun<M, White, true>(out, r.n, tr, r.u, r.v, du, dv, k, gatherable);
        }
    }
}

template <BlendMode M>
void dispatch(RasterPixels& dst, const RasterTexels* tex, const Setup& k, bool white, int r0, int r1, int cl, int cr,
              int ll, int lr) {
    if (!tex) rows<M, false, false>(dst, tex, k, r0, r1, cl, cr, ll, lr);
    else if (white) rows<M, true, true>(dst, tex, k, r0, r1, cl, cr, ll, lr);
    else rows<M, true, false>(dst, tex, k, r0, r1, cl, cr, ll, lr);
}

} // namespace

void rasterQuad(RasterPixels& dst, const RasterTexels* tex, const Vertex q[4], BlendMode mode, const IntRect& clip,
                const IntRect* limit) {
    const double x0 = q[0].x, y0 = q[0].y;
    const double e1x = q[1].x - x0, e1y = q[1].y - y0, e2x = q[2].x - x0, e2y = q[2].y - y0;
    const double det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-9) return;
    if (tex && (tex->width <= 0 || tex->height <= 0 || !tex->pixels)) return;
    const int cl = std::max(0, clip.x), ct = std::max(0, clip.y);
    const int cr = std::min(dst.width, clip.x + clip.width), cb = std::min(dst.height, clip.y + clip.height);
    if (cr <= cl || cb <= ct) return;
    double minY = y0, maxY = y0;
    for (double y : {double(q[1].y), double(q[2].y), q[1].y + e2y}) {
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    int r0 = std::max(ct, static_cast<int>(std::floor(minY))), r1 = std::min(cb, static_cast<int>(std::ceil(maxY)));
    // Rows are each worked out on their own; only the runs along them need the clip's left edge.
    int ll = cl, lr = cr;
    if (limit) {
        r0 = std::max(r0, limit->y), r1 = std::min(r1, limit->y + limit->height);
        ll = std::max(cl, limit->x), lr = std::min(cr, limit->x + limit->width);
    }
    if (r1 <= r0 || lr <= ll) return;
    const uint32_t c = q[0].rgba;
    Setup k;
    k.cr = c >> 24; k.cg = (c >> 16) & 0xFF; k.cb = (c >> 8) & 0xFF; k.ca = c & 0xFF;
    if (k.ca == 0 && mode != BlendMode::None) return;
    k.solid = k.cr | (k.cg << 8) | (k.cb << 16) | (k.ca << 24);
    const double inv = 1 / det;
    k.y0 = y0;
    k.dsdx = e2y * inv;
    k.dtdx = -e1y * inv;
    k.s0 = -x0 * e2y * inv;
    k.sdy = -e2x * inv;
    k.t0 = x0 * e1y * inv;
    k.tdy = e1x * inv;
    k.invDsdx = std::fabs(k.dsdx) < 1e-12 ? 0 : 1 / k.dsdx;
    k.invDtdx = std::fabs(k.dtdx) < 1e-12 ? 0 : 1 / k.dtdx;
    const double w = tex ? tex->width : 0, h = tex ? tex->height : 0;
    k.tu0 = q[0].u * w; k.tv0 = q[0].v * h;
    k.tu1 = (q[1].u - q[0].u) * w; k.tv1 = (q[1].v - q[0].v) * h;
    k.tu2 = (q[2].u - q[0].u) * w; k.tv2 = (q[2].v - q[0].v) * h;
    const bool white = c == 0xFFFFFFFFu;
    switch (mode) {
    case BlendMode::None: dispatch<BlendMode::None>(dst, tex, k, white, r0, r1, cl, cr, ll, lr); break;
    case BlendMode::Add: dispatch<BlendMode::Add>(dst, tex, k, white, r0, r1, cl, cr, ll, lr); break;
    default: dispatch<BlendMode::Normal>(dst, tex, k, white, r0, r1, cl, cr, ll, lr); break;
    }
}

#if defined(VN_WIDE_BLENDS)
// blendFillRect's four-pixel step eight pixels at a time; returns how many it did.
VN_AVX2 int blendFillEights(uint8_t* row, int n, unsigned inva, uint32_t pre) {
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi16(1);
    const __m256i keep = _mm256_set1_epi16(static_cast<short>(inva));
    const __m256i add = _mm256_set1_epi32(static_cast<int>(pre));
    const auto part = [&](__m256i v) VN_AVX2 {
        const __m256i m = _mm256_mullo_epi16(v, keep);
        return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(m, one), _mm256_srli_epi16(m, 8)), 8);
    };
    int x = 0;
    for (; x + 8 <= n; x += 8, row += 32) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row));
        const __m256i k = _mm256_packus_epi16(part(_mm256_unpacklo_epi8(d, zero)), part(_mm256_unpackhi_epi8(d, zero)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row), _mm256_add_epi8(k, add));
    }
    return x;
}
#endif

void blendFillRect(RasterPixels& dst, const IntRect& r, uint32_t rgba, const IntRect& clip) {
    const int x0 = std::max({r.x, clip.x, 0}), y0 = std::max({r.y, clip.y, 0});
    const int x1 = std::min({r.x + r.width, clip.x + clip.width, dst.width});
    const int y1 = std::min({r.y + r.height, clip.y + clip.height, dst.height});
    if (x1 <= x0 || y1 <= y0) return;
    const unsigned a = rgba & 0xFF, inva = 255 - a;
    // SDL premultiplies the colour, then keeps (1 - a) of each channel, alpha included, both truncated.
    // Nothing carries: what is kept and what is added come to at most 255 a channel.
    const uint32_t pre = (((rgba >> 24) & 0xFF) * a / 255) | ((((rgba >> 16) & 0xFF) * a / 255) << 8) |
                         ((((rgba >> 8) & 0xFF) * a / 255) << 16) | (a << 24);
    for (int y = y0; y < y1; ++y) {
        uint8_t* row = dst.pixels + static_cast<ptrdiff_t>(y) * dst.pitch + static_cast<ptrdiff_t>(x0) * 4;
        int x = x0;
#if defined(VN_WIDE_BLENDS)
        if (wideBlendsOn) {
            const int done = blendFillEights(row, x1 - x0, inva, pre);
            x += done;
            row += 4 * done;
        }
#endif
#if defined(__SSE2__)
        // Four pixels at a time, each byte in 16 bits: floor(m / 255) = (m + 1 + m / 256) / 256.
        const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
        const __m128i keep = _mm_set1_epi16(static_cast<short>(inva));
        const __m128i add = _mm_set1_epi32(static_cast<int>(pre));
        const auto part = [&](__m128i v) {
            const __m128i m = _mm_mullo_epi16(v, keep);
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8);
        };
        for (; x + 4 <= x1; x += 4, row += 16) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
            const __m128i k = _mm_packus_epi16(part(_mm_unpacklo_epi8(d, zero)), part(_mm_unpackhi_epi8(d, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_add_epi8(k, add));
        }
#endif
        for (; x < x1; ++x, row += 4) {
            const uint32_t d = load(row);
            const uint32_t rb = div255x2((d & 0x00FF00FFu) * inva), ga = div255x2(((d >> 8) & 0x00FF00FFu) * inva);
            store(row, (rb | (ga << 8)) + pre);
        }
    }
}

namespace {

// Where SDL's linear stretch reads for each of n out pixels from m texels: texel index i and the
// weight (of 128) of texel i + 1. Centres map to centres in 16.16 fixed point, the first one
// rounded as SDL rounds it; before the first texel centre the first texel is taken whole, past
// the last but one the last.
struct Tap {
    int index, frac;
};
void linearTaps(int m, int n, std::vector<Tap>& out) {
    out.resize(static_cast<size_t>(n));
    const int64_t step = (int64_t(m) << 16) / n;
    int64_t fp = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    for (int i = 0; i < n; ++i, fp += step) {
        if (fp < 0) out[i] = {0, 0};
        else if ((fp >> 16) > m - 2) out[i] = {m - 2, 128};
        else out[i] = {static_cast<int>(fp >> 16), static_cast<int>((fp >> 9) & 127)};
    }
}

#if defined(__SSE2__)
// Rows first, 7-bit weights kept to the end: (top * (128 - fh) + bottom * fh), then across, >> 14.
inline uint32_t bilinear(const uint8_t* top, const uint8_t* bottom, int fw, __m128i wTop, __m128i wBottom) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
    const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero);
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(a, wTop), _mm_mullo_epi16(b, wBottom));
    const __m128i pairs = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
    const __m128i w = _mm_set1_epi32(static_cast<int>((uint32_t(fw) << 16) | uint32_t(128 - fw)));
    __m128i r = _mm_srli_epi32(_mm_madd_epi16(pairs, w), 14);
    r = _mm_packs_epi32(r, r);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(r, r)));
}

// The texel pairs read for two out pixels of one row, each pair's channels interleaved (first
// texel, second texel) as the across step wants them: a0 a1 of each channel, then b0 b1.
inline __m128i pairsOfTwo(const uint8_t* row, int ia, int ib) {
    __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + ia * 4));
    __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + ib * 4));
    a = _mm_unpacklo_epi8(a, _mm_srli_si128(a, 4));
    b = _mm_unpacklo_epi8(b, _mm_srli_si128(b, 4));
    return _mm_unpacklo_epi64(a, b);
}

// bilinear() for two out pixels at once, with the same sums: both pixels in 8 bytes.
// forBlending: where all eight texels are clear (the margins of most pictures) the pixels come out
// clear, their colour left unworked, as blending skips them.
inline __m128i bilinearTwo(const uint8_t* top, const uint8_t* bottom, int ia, int ib, uint32_t wa, uint32_t wb,
                           __m128i wTop, __m128i wBottom, bool forBlending) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i t = pairsOfTwo(top, ia, ib), b = pairsOfTwo(bottom, ia, ib);
    if (forBlending) {
        // Each pixel's eight bytes end with its texels' alphas.
        const int alphaBytes = static_cast<int>(0xFFFF0000u);
        const __m128i alphas = _mm_and_si128(_mm_or_si128(t, b), _mm_set_epi32(alphaBytes, 0, alphaBytes, 0));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(alphas, zero)) == 0xFFFF) return zero;
    }
    const __m128i va = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), wTop),
                                     _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wBottom));
    const __m128i vb = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), wTop),
                                     _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wBottom));
    const __m128i ra = _mm_srli_epi32(_mm_madd_epi16(va, _mm_set1_epi32(static_cast<int>(wa))), 14);
    const __m128i rb = _mm_srli_epi32(_mm_madd_epi16(vb, _mm_set1_epi32(static_cast<int>(wb))), 14);
    const __m128i r = _mm_packs_epi32(ra, rb);
    return _mm_packus_epi16(r, r);
}
#else
inline uint32_t bilinear(const uint8_t* top, const uint8_t* bottom, int fw, int fh) {
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        const uint32_t l = top[c] * uint32_t(128 - fh) + bottom[c] * uint32_t(fh);
        const uint32_t r = top[c + 4] * uint32_t(128 - fh) + bottom[c + 4] * uint32_t(fh);
        out |= ((l * uint32_t(128 - fw) + r * uint32_t(fw)) >> 14) << (8 * c);
    }
    return out;
}
#endif

// SDL's blitter between pictures of one layout, one pixel: each colour (s * a >> 8) +
// (d * (255 - a) >> 8), alpha (a * 255 >> 8) + (da * (255 - a) >> 8); clear pixels leave d,
// opaque ones replace it.
inline void blendSameLayout(uint8_t* out, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return;
    if (a == 255) {
        store(out, s);
        return;
    }
    const uint32_t d = load(out);
    uint32_t r = 0;
    for (int c = 0; c < 24; c += 8) r |= ((((s >> c) & 0xFF) * a >> 8) + (((d >> c) & 0xFF) * (255 - a) >> 8)) << c;
    r |= ((a * 255 >> 8) + ((d >> 24) * (255 - a) >> 8)) << 24;
    store(out, r);
}

// SDL's blitter into the other channel order (mirrored pictures pass through it), one pixel: red
// and blue packed in one word, each d + ((s - d) * a >> 8) with the borrow between them, green
// alike, alpha a + (da * (255 - a) >> 8); clear pixels leave d, opaque ones replace it.
inline void blendSwapped(uint8_t* out, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return;
    if (a == 255) {
        store(out, s);
        return;
    }
    uint32_t d = load(out);
    // In the picture's order blue is the low half of the pair.
    s = (s & 0xFF00FF00u) | ((s >> 16) & 0xFFu) | ((s & 0xFFu) << 16);
    d = (d & 0xFF00FF00u) | ((d >> 16) & 0xFFu) | ((d & 0xFFu) << 16);
    const uint32_t da = d >> 24;
    const uint32_t s1 = s & 0xFF00FFu, d0 = d & 0xFF00FFu;
    const uint32_t rb = (d0 + ((s1 - d0) * a >> 8)) & 0xFF00FFu;
    const uint32_t g = ((d & 0xFF00u) + (((s & 0xFF00u) - (d & 0xFF00u)) * a >> 8)) & 0xFF00u;
    uint32_t r = rb | g | ((a + (da * (a ^ 0xFFu) >> 8)) << 24);
    r = (r & 0xFF00FF00u) | ((r >> 16) & 0xFFu) | ((r & 0xFFu) << 16);
    store(out, r);
}

// The vector rows below walk blocks of pixels: wholly clear ones are skipped, wholly opaque ones
// stored, the rest mixed with each clear or opaque pixel among them put back. The pixels past the
// last whole block are done as one more block ending at the row's end, blended from what was under
// it before the walk, so the pixels it shares with the block before come out the same.
#if defined(__SSE2__)
struct SameLayoutFour {
    // x * a >> 8 as the high half of (x << 8) * a; the alpha channel is taken as 255 against a.
    static __m128i mix(__m128i s, __m128i d, __m128i a) {
        const __m128i zero = _mm_setzero_si128(), all = _mm_set1_epi16(0xFF);
        const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
        const __m128i s255 = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
        const __m128i lo = _mm_add_epi16(_mm_mulhi_epu16(_mm_unpacklo_epi8(zero, s255), aLo),
                                         _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, d), _mm_xor_si128(aLo, all)));
        const __m128i hi = _mm_add_epi16(_mm_mulhi_epu16(_mm_unpackhi_epi8(zero, s255), aHi),
                                         _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, d), _mm_xor_si128(aHi, all)));
        return _mm_packus_epi16(lo, hi);
    }
    static void pixel(uint8_t* out, uint32_t s) { blendSameLayout(out, s); }
};

// The low 32 bits of each lane's product, as SSE2 has no such multiply.
inline __m128i mulLow32(__m128i a, __m128i b) {
    const __m128i even = _mm_mul_epu32(a, b);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
    return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                              _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}
// Red and blue trade places in each pixel word.
inline __m128i swapRedBlue(__m128i v) {
    const __m128i low = _mm_set1_epi32(0xFF);
    return _mm_or_si128(_mm_and_si128(v, _mm_set1_epi32(static_cast<int>(0xFF00FF00u))),
                        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low), _mm_slli_epi32(_mm_and_si128(v, low), 16)));
}
// d + ((s - d) * a >> 8) on the channels under mask, in whole words, wrap-around and borrow included.
inline __m128i swappedPart(__m128i sw, __m128i dw, __m128i a, __m128i mask) {
    const __m128i sp = _mm_and_si128(sw, mask), dp = _mm_and_si128(dw, mask);
    return _mm_and_si128(_mm_add_epi32(dp, _mm_srli_epi32(mulLow32(_mm_sub_epi32(sp, dp), a), 8)), mask);
}

struct SwappedFour {
    static __m128i mix(__m128i s, __m128i d, __m128i a) {
        const __m128i sw = swapRedBlue(s), dw = swapRedBlue(d);
        const __m128i rb = swappedPart(sw, dw, a, _mm_set1_epi32(0x00FF00FF));
        const __m128i g = swappedPart(sw, dw, a, _mm_set1_epi32(0xFF00));
        const __m128i kept = _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(dw, 24), _mm_xor_si128(a, _mm_set1_epi32(255))), 8);
        return swapRedBlue(_mm_or_si128(_mm_or_si128(rb, g), _mm_slli_epi32(_mm_add_epi32(a, kept), 24)));
    }
    static void pixel(uint8_t* out, uint32_t s) { blendSwapped(out, s); }
};

template <class Mix>
inline __m128i blendFour(__m128i s, __m128i d) {
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(a, _mm_setzero_si128()), opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
    return _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, opaque), Mix::mix(s, d, a)),
                        _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s)));
}

template <class Mix>
void blendFours(uint8_t* out, const uint32_t* src, int n) {
    if (n < 4) {
        for (int x = 0; x < n; ++x) Mix::pixel(out + 4 * x, src[x]);
        return;
    }
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm_setzero_si128();
    const auto at = [](const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); };
    const auto all = [](__m128i a, __m128i v) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, v)) == 0xFFFF; };
    // The last block is read before the walk writes over part of it, and only when it is mixed.
    __m128i* lastOut = reinterpret_cast<__m128i*>(out + 4 * (n - 4));
    const __m128i lastS = at(src + n - 4), lastA = _mm_and_si128(lastS, alpha);
    const bool lastClear = all(lastA, zero), lastOpaque = all(lastA, alpha);
    const __m128i lastD = lastClear || lastOpaque ? lastS : at(lastOut);
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        const __m128i s = at(src + x), a = _mm_and_si128(s, alpha);
        if (all(a, zero)) continue;
        __m128i* o = reinterpret_cast<__m128i*>(out + 4 * x);
        if (all(a, alpha)) _mm_storeu_si128(o, s);
        else _mm_storeu_si128(o, blendFour<Mix>(s, at(o)));
    }
    if (x == n || lastClear) return;
    _mm_storeu_si128(lastOut, lastOpaque ? lastS : blendFour<Mix>(lastS, lastD));
}
#endif

#if defined(VN_WIDE_BLENDS)
// The same eight pixels at a time, for processors that have AVX2.

struct SameLayoutEight {
    VN_AVX2 static __m256i mix(__m256i s, __m256i d) {
        const __m256i zero = _mm256_setzero_si256(), all = _mm256_set1_epi16(0xFF);
        // Each pixel's alpha into the 16-bit lanes of its four channels.
        const __m256i toLo = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3,
                                              -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
        const __m256i toHi = _mm256_add_epi8(toLo, _mm256_set1_epi16(8));
        const __m256i aLo = _mm256_shuffle_epi8(s, toLo), aHi = _mm256_shuffle_epi8(s, toHi);
        const __m256i s255 = _mm256_or_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
        const __m256i lo = _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, s255), aLo),
                                            _mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, d), _mm256_xor_si256(aLo, all)));
        const __m256i hi = _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, s255), aHi),
                                            _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, d), _mm256_xor_si256(aHi, all)));
        return _mm256_packus_epi16(lo, hi);
    }
    static void rest(uint8_t* out, const uint32_t* src, int n) { blendFours<SameLayoutFour>(out, src, n); }
};

struct SwappedEight {
    VN_AVX2 static __m256i part(__m256i sw, __m256i dw, __m256i a, __m256i mask) {
        const __m256i sp = _mm256_and_si256(sw, mask), dp = _mm256_and_si256(dw, mask);
        return _mm256_and_si256(_mm256_add_epi32(dp, _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(sp, dp), a), 8)), mask);
    }
    VN_AVX2 static __m256i mix(__m256i s, __m256i d) {
        const __m256i swap = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6, 5, 4,
                                              7, 10, 9, 8, 11, 14, 13, 12, 15);
        const __m256i a = _mm256_srli_epi32(s, 24);
        const __m256i sw = _mm256_shuffle_epi8(s, swap), dw = _mm256_shuffle_epi8(d, swap);
        const __m256i rb = part(sw, dw, a, _mm256_set1_epi32(0x00FF00FF)), g = part(sw, dw, a, _mm256_set1_epi32(0xFF00));
        const __m256i kept =
            _mm256_srli_epi32(_mm256_mullo_epi16(_mm256_srli_epi32(dw, 24), _mm256_xor_si256(a, _mm256_set1_epi32(255))), 8);
        return _mm256_shuffle_epi8(_mm256_or_si256(_mm256_or_si256(rb, g), _mm256_slli_epi32(_mm256_add_epi32(a, kept), 24)), swap);
    }
    static void rest(uint8_t* out, const uint32_t* src, int n) { blendFours<SwappedFour>(out, src, n); }
};

VN_AVX2 inline __m256i at(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }

template <class Mix>
VN_AVX2 inline __m256i blendEight(__m256i s, __m256i d) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i a = _mm256_and_si256(s, alpha);
    const __m256i r = _mm256_blendv_epi8(Mix::mix(s, d), d, _mm256_cmpeq_epi32(a, _mm256_setzero_si256()));
    return _mm256_blendv_epi8(r, s, _mm256_cmpeq_epi32(a, alpha));
}

template <class Mix>
VN_AVX2 void blendEights(uint8_t* out, const uint32_t* src, int n) {
    if (n < 8) return Mix::rest(out, src, n);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // The last block is read before the walk writes over part of it, and only when it is mixed.
    const int last = n - 8;
    __m256i lastD = _mm256_setzero_si256();
    const bool tail = n % 8 != 0;
    bool lastMixed = false;
    if (tail) {
        const __m256i lastS = at(src + last);
        if (!_mm256_testz_si256(lastS, alpha) && !_mm256_testc_si256(lastS, alpha)) {
            lastMixed = true;
            lastD = at(out + 4 * last);
        }
    }
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i s = at(src + x);
        if (_mm256_testz_si256(s, alpha)) continue;
        __m256i* o = reinterpret_cast<__m256i*>(out + 4 * x);
        if (_mm256_testc_si256(s, alpha)) _mm256_storeu_si256(o, s);
        else _mm256_storeu_si256(o, blendEight<Mix>(s, at(o)));
    }
    if (!tail) return;
    __m256i* o = reinterpret_cast<__m256i*>(out + 4 * last);
    const __m256i s = at(src + last);
    if (lastMixed) _mm256_storeu_si256(o, blendEight<Mix>(s, lastD));
    else if (!_mm256_testz_si256(s, alpha)) _mm256_storeu_si256(o, s);
}

bool hasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}
bool wideBlendsOn = hasAvx2();
#endif

// A row of words put over out: in the other channel order when swapped.
void blendRow(uint8_t* out, const uint32_t* src, int n, bool swapped) {
#if defined(VN_WIDE_BLENDS)
    if (wideBlendsOn) return swapped ? blendEights<SwappedEight>(out, src, n) : blendEights<SameLayoutEight>(out, src, n);
#endif
#if defined(__SSE2__)
    swapped ? blendFours<SwappedFour>(out, src, n) : blendFours<SameLayoutFour>(out, src, n);
#else
    for (int x = 0; x < n; ++x) swapped ? blendSwapped(out + 4 * x, src[x]) : blendSameLayout(out + 4 * x, src[x]);
#endif
}

// One out row of the stretch, mirrored if asked, into px.
#if defined(VN_WIDE_BLENDS)
// bilinearTwo for four out pixels, two in each 128-bit half with the same sums; a pair whose eight
// texels are all clear comes out clear when forBlending, as there.
VN_AVX2 inline void bilinearFour(const uint8_t* top, const uint8_t* bottom, const Tap* c, __m256i wTop, __m256i wBottom,
                                 bool forBlending, uint32_t* px) {
    const __m256i zero = _mm256_setzero_si256();
    const auto weight = [](const Tap& t) { return static_cast<int>((uint32_t(t.frac) << 16) | uint32_t(128 - t.frac)); };
    const __m256i t = _mm256_setr_m128i(pairsOfTwo(top, c[0].index, c[1].index), pairsOfTwo(top, c[2].index, c[3].index));
    const __m256i b =
        _mm256_setr_m128i(pairsOfTwo(bottom, c[0].index, c[1].index), pairsOfTwo(bottom, c[2].index, c[3].index));
    const __m256i va = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(t, zero), wTop),
                                        _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), wBottom));
    const __m256i vb = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(t, zero), wTop),
                                        _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), wBottom));
    const __m256i wa = _mm256_setr_m128i(_mm_set1_epi32(weight(c[0])), _mm_set1_epi32(weight(c[2])));
    const __m256i wb = _mm256_setr_m128i(_mm_set1_epi32(weight(c[1])), _mm_set1_epi32(weight(c[3])));
    const __m256i ra = _mm256_srli_epi32(_mm256_madd_epi16(va, wa), 14);
    const __m256i rb = _mm256_srli_epi32(_mm256_madd_epi16(vb, wb), 14);
    const __m256i r = _mm256_packs_epi32(ra, rb);
    __m256i out = _mm256_packus_epi16(r, r);
    if (forBlending) {
        const int alphaBytes = static_cast<int>(0xFFFF0000u);
        const __m256i alphas = _mm256_and_si256(_mm256_or_si256(t, b), _mm256_set_epi32(alphaBytes, 0, alphaBytes, 0,
                                                                                         alphaBytes, 0, alphaBytes, 0));
        // All sixteen bytes of a half equal to zero: that pair is clear.
        const __m256i clear = _mm256_cmpeq_epi8(alphas, zero);
        const int m = _mm256_movemask_epi8(clear);
        if ((m & 0xFFFF) == 0xFFFF) out = _mm256_blend_epi32(out, zero, 0x0F);
        if ((static_cast<unsigned>(m) >> 16) == 0xFFFF) out = _mm256_blend_epi32(out, zero, 0xF0);
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(px), _mm256_castsi256_si128(out));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(px + 2), _mm256_extracti128_si256(out, 1));
}
#endif

#if defined(VN_WIDE_BLENDS)
// stretchRow's pixels four at a time; returns how many it did.
VN_AVX2 int stretchFours(const uint8_t* top, const uint8_t* bottom, const Tap* cols, Tap rt, int w, bool forBlending,
                         uint32_t* px) {
    const __m256i wTop = _mm256_set1_epi16(static_cast<short>(128 - rt.frac));
    const __m256i wBottom = _mm256_set1_epi16(static_cast<short>(rt.frac));
    int x = 0;
    for (; x + 4 <= w; x += 4) bilinearFour(top, bottom, cols + x, wTop, wBottom, forBlending, px + x);
    return x;
}
#endif

// w pixels from the column taps at cols (reversed after when flipX).
void stretchRow(const uint8_t* base, int pitch, const Tap* cols, Tap rt, int w, bool flipX, bool forBlending,
                uint32_t* px) {
    const uint8_t* top = base + static_cast<ptrdiff_t>(rt.index) * pitch;
    const uint8_t* bottom = top + pitch;
    int x = 0;
#if defined(VN_WIDE_BLENDS)
    if (wideBlendsOn) x = stretchFours(top, bottom, cols, rt, w, forBlending, px);
#endif
#if defined(__SSE2__)
    const __m128i wTop = _mm_set1_epi16(static_cast<short>(128 - rt.frac));
    const __m128i wBottom = _mm_set1_epi16(static_cast<short>(rt.frac));
    for (; x + 2 <= w; x += 2) {
        const Tap& a = cols[x];
        const Tap& b = cols[x + 1];
        const auto weights = [](const Tap& c) { return (uint32_t(c.frac) << 16) | uint32_t(128 - c.frac); };
        _mm_storel_epi64(reinterpret_cast<__m128i*>(px + x),
                         bilinearTwo(top, bottom, a.index, b.index, weights(a), weights(b), wTop, wBottom, forBlending));
    }
#endif
    for (; x < w; ++x) {
        const Tap& ct = cols[x];
#if defined(__SSE2__)
        px[x] = bilinear(top + ct.index * 4, bottom + ct.index * 4, ct.frac, wTop, wBottom);
#else
        px[x] = bilinear(top + ct.index * 4, bottom + ct.index * 4, ct.frac, rt.frac);
#endif
    }
    if (flipX) std::reverse(px, px + w);
}

#if defined(VN_WIDE_BLENDS)
// Two pixels of modulatedRow in each 128-bit half, each byte in 16 bits, as its four-pixel steps.
VN_AVX2 inline __m256i modulatedHalf(__m256i s, __m256i d, __m256i mod, bool modulate, bool add) {
    const __m256i one = _mm256_set1_epi16(1), all = _mm256_set1_epi16(0xFF);
    const __m256i alphaLane = _mm256_set1_epi64x(static_cast<long long>(0xFFFF000000000000ull));
    const auto div = [&](__m256i p) VN_AVX2 {
        return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(p, one), _mm256_srli_epi16(p, 8)), 8);
    };
    if (modulate) s = div(_mm256_mullo_epi16(s, mod));
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m256i pre = _mm256_blendv_epi8(div(_mm256_mullo_epi16(s, a)), s, alphaLane);
    if (add) return _mm256_blendv_epi8(_mm256_min_epi16(_mm256_add_epi16(pre, d), all), d, alphaLane);
    return _mm256_add_epi16(pre, div(_mm256_mullo_epi16(d, _mm256_xor_si256(a, all))));
}

// modulatedRow eight pixels a step; returns how many it did. Clear pixels come out as they were,
// blended or added, so blocks of them are skipped.
VN_AVX2 int modulatedEights(uint8_t* out, const uint32_t* src, int n, uint32_t rgba, bool add) {
    const short mr = short(rgba >> 24), mg = short((rgba >> 16) & 0xFF), mb = short((rgba >> 8) & 0xFF);
    const short ma = short(rgba & 0xFF);
    const __m256i mod = _mm256_setr_epi16(mr, mg, mb, ma, mr, mg, mb, ma, mr, mg, mb, ma, mr, mg, mb, ma);
    const __m256i zero = _mm256_setzero_si256(), alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const bool modulate = rgba != 0xFFFFFFFFu;
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i s = at(src + x);
        if (_mm256_testz_si256(s, alpha)) continue;
        __m256i* o = reinterpret_cast<__m256i*>(out + 4 * x);
        const __m256i d = at(o);
        const __m256i lo = modulatedHalf(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), mod, modulate, add);
        const __m256i hi = modulatedHalf(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), mod, modulate, add);
        _mm256_storeu_si256(o, _mm256_packus_epi16(lo, hi));
    }
    return x;
}
#endif

// SDL's generic blitter for pixels of one layout: colour and alpha modulated (x * m / 255) where the
// quad's colour asks, the colour premultiplied below full alpha, then blended (s + d * (255 - a) / 255,
// alpha alike) or added (saturating; alpha kept). Every division truncates.
void modulatedRow(uint8_t* out, const uint32_t* src, int n, uint32_t rgba, bool add) {
    const uint32_t mr = rgba >> 24, mg = (rgba >> 16) & 0xFF, mb = (rgba >> 8) & 0xFF, ma = rgba & 0xFF;
    const bool tint = (mr & mg & mb) != 0xFF, fade = ma != 0xFF;
    const auto q = [](uint32_t x, uint32_t m) { return x * m / 255; };
    int x = 0;
#if defined(VN_WIDE_BLENDS)
    if (wideBlendsOn) {
        x = modulatedEights(out, src, n, rgba, add);
        out += 4 * x;
    }
#endif
#if defined(__SSE2__)
    // Two pixels a register, each byte in 16 bits; floor(p / 255) = (p + 1 + p / 256) / 256 for p <= 65280.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), all = _mm_set1_epi16(0xFF);
    const __m128i mod = _mm_set_epi16(short(ma), short(mb), short(mg), short(mr), short(ma), short(mb), short(mg), short(mr));
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const auto div = [&](__m128i p) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, one), _mm_srli_epi16(p, 8)), 8); };
    const auto half = [&](__m128i s, __m128i d) {
        if (tint || fade) s = div(_mm_mullo_epi16(s, mod));
        __m128i a = _mm_shufflelo_epi16(s, 0xFF);
        a = _mm_shufflehi_epi16(a, 0xFF);
        // Premultiplied (a below 255 only, as 255 would keep the colour anyway); alpha stays a.
        const __m128i pre = _mm_or_si128(_mm_andnot_si128(alphaLane, div(_mm_mullo_epi16(s, a))), _mm_and_si128(alphaLane, s));
        if (add) {
            const __m128i sum = _mm_min_epi16(_mm_add_epi16(pre, d), all);
            return _mm_or_si128(_mm_andnot_si128(alphaLane, sum), _mm_and_si128(alphaLane, d));
        }
        return _mm_add_epi16(pre, div(_mm_mullo_epi16(d, _mm_xor_si128(a, all))));
    };
    for (; x + 4 <= n; x += 4, out += 16) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
        const __m128i r = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                           half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), r);
    }
#endif
    for (; x < n; ++x, out += 4) {
        const uint32_t s = src[x];
        uint32_t r = s & 0xFF, g = (s >> 8) & 0xFF, b = (s >> 16) & 0xFF, a = s >> 24;
        if (tint) r = q(r, mr), g = q(g, mg), b = q(b, mb);
        if (fade) a = q(a, ma);
        if (a < 255) r = q(r, a), g = q(g, a), b = q(b, a);
        const uint32_t d = load(out);
        uint32_t dr = d & 0xFF, dg = (d >> 8) & 0xFF, db = (d >> 16) & 0xFF, da = d >> 24;
        if (add) {
            dr = std::min<uint32_t>(255, r + dr), dg = std::min<uint32_t>(255, g + dg), db = std::min<uint32_t>(255, b + db);
        } else {
            dr = r + q(dr, 255 - a), dg = g + q(dg, 255 - a), db = b + q(db, 255 - a), da = a + q(da, 255 - a);
        }
        store(out, dr | (dg << 8) | (db << 16) | (da << 24));
    }
}

uint8_t* pixelAt(const RasterPixels& dst, int x, int y) {
    return dst.pixels + static_cast<ptrdiff_t>(y) * dst.pitch + static_cast<ptrdiff_t>(x) * 4;
}

void putRow(uint8_t* out, const uint32_t* px, int w, BlendMode mode, bool mirrored) {
    if (mode == BlendMode::None) std::memcpy(out, px, static_cast<size_t>(w) * 4);
    else blendRow(out, px, w, mirrored);
}

// Whether s goes through SDL's generic blitter rather than the one for white pictures.
bool modulated(const StretchBlit& s, BlendMode mode) { return mode == BlendMode::Add || (mode == BlendMode::Normal && s.rgba != 0xFFFFFFFFu); }

void putShownRow(uint8_t* out, const uint32_t* px, int w, BlendMode mode, const StretchBlit& s) {
    if (modulated(s, mode)) modulatedRow(out, px, w, s.rgba, mode == BlendMode::Add);
    else putRow(out, px, w, mode, s.flipX || s.flipY);
}

bool stretchable(const StretchBlit& s) { return s.src.width >= 2 && s.src.height >= 2 && s.dst.width > 0 && s.dst.height > 0; }

// s.shown kept inside s.dst and the target; empty when nothing shows.
IntRect shownPart(const RasterPixels& dst, const StretchBlit& s) {
    const int x0 = std::max({s.shown.x, s.dst.x, 0}), y0 = std::max({s.shown.y, s.dst.y, 0});
    const int x1 = std::min({s.shown.x + s.shown.width, s.dst.x + s.dst.width, dst.width});
    const int y1 = std::min({s.shown.y + s.shown.height, s.dst.y + s.dst.height, dst.height});
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

bool useWideBlends(bool on) {
#if defined(VN_WIDE_BLENDS)
    wideBlendsOn = on && hasAvx2();
    return wideBlendsOn;
#else
    (void)on;
    return false;
#endif
}

const char* blendPathInUse() {
#if defined(VN_WIDE_BLENDS)
    if (wideBlendsOn) return "AVX2, 8 pixels a step";
#endif
#if defined(__SSE2__)
    return "SSE2, 4 pixels a step";
#else
    return "plain, 1 pixel a step";
#endif
}

void stretchBlit(RasterPixels& dst, const RasterTexels& tex, const StretchBlit& s, BlendMode mode) {
    if (!stretchable(s)) return;
    const IntRect v = shownPart(dst, s);
    if (v.width <= 0) return;
    const int left = v.x - s.dst.x;
    const uint8_t* base = tex.pixels + static_cast<ptrdiff_t>(s.src.y) * tex.pitch + static_cast<ptrdiff_t>(s.src.x) * 4;
    if (!s.flipX && !s.flipY && s.src.width == s.dst.width && s.src.height == s.dst.height) {
        // One texel a pixel: the stretch would read each texel whole.
        for (int y = v.y; y < v.y + v.height; ++y)
            putShownRow(pixelAt(dst, v.x, y),
                        reinterpret_cast<const uint32_t*>(base + static_cast<ptrdiff_t>(y - s.dst.y) * tex.pitch) + left,
                        v.width, mode, s);
        return;
    }
    thread_local std::vector<Tap> cols, rowTaps;
    thread_local std::vector<uint32_t> line;
    linearTaps(s.src.width, s.dst.width, cols);
    linearTaps(s.src.height, s.dst.height, rowTaps);
    line.resize(static_cast<size_t>(v.width));
    // Only the columns shown: mirrored, they come from the other end of the taps.
    const Tap* shownCols = cols.data() + (s.flipX ? s.dst.width - left - v.width : left);
    for (int y = v.y; y < v.y + v.height; ++y) {
        const int r = y - s.dst.y;
        const Tap rt = rowTaps[static_cast<size_t>(s.flipY ? s.dst.height - 1 - r : r)];
        stretchRow(base, tex.pitch, shownCols, rt, v.width, s.flipX, mode != BlendMode::None, line.data());
        putShownRow(pixelAt(dst, v.x, y), line.data(), v.width, mode, s);
    }
}

void stretchPixels(const RasterTexels& tex, const StretchBlit& s, bool forBlending, uint32_t* out) {
    if (!stretchable(s)) return;
    const uint8_t* base = tex.pixels + static_cast<ptrdiff_t>(s.src.y) * tex.pitch + static_cast<ptrdiff_t>(s.src.x) * 4;
    thread_local std::vector<Tap> cols, rowTaps;
    linearTaps(s.src.width, s.dst.width, cols);
    linearTaps(s.src.height, s.dst.height, rowTaps);
    for (int y = 0; y < s.dst.height; ++y) {
        const Tap rt = rowTaps[static_cast<size_t>(s.flipY ? s.dst.height - 1 - y : y)];
        stretchRow(base, tex.pitch, cols.data(), rt, s.dst.width, s.flipX, forBlending,
                   out + static_cast<ptrdiff_t>(y) * s.dst.width);
    }
}

void putStretched(RasterPixels& dst, const uint32_t* px, const StretchBlit& s, BlendMode mode) {
    if (!stretchable(s)) return;
    const IntRect v = shownPart(dst, s);
    for (int y = v.y; y < v.y + v.height; ++y)
        putShownRow(pixelAt(dst, v.x, y), px + static_cast<ptrdiff_t>(y - s.dst.y) * s.dst.width + (v.x - s.dst.x), v.width,
                    mode, s);
}

} // namespace eng
