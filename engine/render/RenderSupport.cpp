#include "engine/render/RenderSupport.h"

#include "engine/texture/Texture.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
uint32_t grey(uint32_t rgb) {
    const uint32_t l = (((rgb >> 16) & 0xFF) * 77 + ((rgb >> 8) & 0xFF) * 150 + (rgb & 0xFF) * 29 + 128) >> 8;
    return (l << 16) | (l << 8) | l;
}
uint32_t toRgba(uint32_t rgb, double alpha) {
    const auto a = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
    return (rgb << 8) | a;
}
} // namespace

RenderSupport::RenderSupport(Renderer& r, const Matrix& base) : renderer_(r) {
    State s;
    s.matrix = base;
    stack_.push_back(s);
    verts_.reserve(4096);
    indices_.reserve(6144);
}

RenderSupport::~RenderSupport() { flush(); }

uint32_t RenderSupport::mulColor(uint32_t rgb, uint32_t tint) {
    if (tint == 0xFFFFFF) return rgb;
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t a = (rgb >> shift) & 0xFF, b = (tint >> shift) & 0xFF;
        out |= ((a * b + 127) / 255) << shift;
    }
    return out;
}

void RenderSupport::push(const Matrix& local, uint32_t tint, bool desaturated, BlendMode blend) {
    const State& top = stack_.back();
    State s;
    s.matrix = local.then(top.matrix);
    s.tint = mulColor(top.tint, tint);
    s.desaturated = top.desaturated || desaturated;
    s.blend = blend == BlendMode::Auto ? top.blend : blend;
    stack_.push_back(s);
}

void RenderSupport::pop() {
    if (stack_.size() > 1) stack_.pop_back();
}

IntRect RenderSupport::drawableArea() const {
    if (!clips_.empty()) return clips_.back();
    return {0, 0, renderer_.outputWidth(), renderer_.outputHeight()};
}

bool RenderSupport::pushClip(const Rect& local) {
    const Rect d = stack_.back().matrix.transformRect(local);
    const int l = static_cast<int>(std::lround(d.x)), t = static_cast<int>(std::lround(d.y));
    const int r = static_cast<int>(std::lround(d.right())), b = static_cast<int>(std::lround(d.bottom()));
    const IntRect cur = drawableArea();
    const int cl = std::max(l, cur.x), ct = std::max(t, cur.y);
    const int cr = std::min(r, cur.x + cur.width), cb = std::min(b, cur.y + cur.height);
    if (cr <= cl || cb <= ct) return false;
    clips_.push_back({cl, ct, cr - cl, cb - ct});
    return true;
}

void RenderSupport::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

bool RenderSupport::culled(const Point p[4]) const {
    double l = p[0].x, r = p[0].x, t = p[0].y, b = p[0].y;
    for (int i = 1; i < 4; ++i) {
        l = std::min(l, p[i].x); r = std::max(r, p[i].x);
        t = std::min(t, p[i].y); b = std::max(b, p[i].y);
    }
    const IntRect a = drawableArea();
    return r <= a.x || b <= a.y || l >= a.x + a.width || t >= a.y + a.height;
}

const GpuTexture* RenderSupport::gpuFor(const Texture& tex) {
    if (!tex.source()) return nullptr;
    TextureSource& src = stack_.back().desaturated ? *tex.source()->desaturated() : *tex.source();
    return src.gpu(renderer_);
}

void RenderSupport::drawQuad(const Texture* tex, const Rect& local, uint32_t color, double alpha) {
    if (alpha <= 0) return;
    const State& s = stack_.back();
    Rect q = local;
    if (tex) {
        if (tex->width() <= 0 || tex->height() <= 0) return;
        const Rect cr = tex->contentRect();
        const double sx = local.width / tex->width(), sy = local.height / tex->height();
        q = {local.x + cr.x * sx, local.y + cr.y * sy, cr.width * sx, cr.height * sy};
    }
    const Point p[4] = {s.matrix.apply({q.x, q.y}), s.matrix.apply({q.right(), q.y}), s.matrix.apply({q.x, q.bottom()}),
                        s.matrix.apply({q.right(), q.bottom()})};
    if (culled(p)) return;
    uint32_t rgb = mulColor(color, s.tint);
    if (s.desaturated && !tex) rgb = grey(rgb);
    const uint32_t rgba = toRgba(rgb, alpha);
    const GpuTexture* gpu = nullptr;
    Point uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    BlendMode blend = s.blend;
    if (tex) {
        gpu = gpuFor(*tex);
        if (!gpu) return;
        for (auto& c : uv) c = tex->sourceUV(c.x, c.y);
        if (drawsOpaque(*tex, p, rgba)) blend = BlendMode::None;
        else if (drawAroundOpaqueBody(*tex, gpu, p, rgba)) return;
    }
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {float(p[i].x), float(p[i].y), float(uv[i].x), float(uv[i].y), rgba};
    const bool axisAligned = std::fabs(s.matrix.b) < 1e-9 && std::fabs(s.matrix.c) < 1e-9;
    add(gpu, blend, v, axisAligned && (tex ? !tex->rotated() : blend == BlendMode::Normal));
}

bool RenderSupport::drawAroundOpaqueBody(const Texture& tex, const GpuTexture* gpu, const Point p[4], uint32_t rgba) {
    if (stack_.back().blend != BlendMode::Normal || (rgba & 0xFF) != 0xFF || tex.rotated()) return false;
    // One device pixel per stored pixel, on whole pixels, so the pieces meet without a seam.
    const Rect r = tex.region();
    const auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-6; };
    if (!whole(p[0].x) || !whole(p[0].y) || !whole(r.x) || !whole(r.y) || !whole(r.width) || !whole(r.height) ||
        std::fabs(p[1].x - p[0].x - r.width) > 1e-6 || std::fabs(p[2].y - p[0].y - r.height) > 1e-6 ||
        std::fabs(p[1].y - p[0].y) > 1e-6 || std::fabs(p[2].x - p[0].x) > 1e-6)
        return false;
    TextureSource& src = stack_.back().desaturated ? *tex.source()->desaturated() : *tex.source();
    const Rect body = src.opaqueInterior(r);
    if (body.width * body.height < kOpaqueMinArea) return false;
    const double sw = src.width(), sh = src.height();
    const auto piece = [&](const Rect& s, BlendMode mode) {
        if (s.empty()) return;
        const double dx = p[0].x + s.x - r.x, dy = p[0].y + s.y - r.y;
        const Vertex v[4] = {
            {float(dx), float(dy), float(s.x / sw), float(s.y / sh), rgba},
            {float(dx + s.width), float(dy), float(s.right() / sw), float(s.y / sh), rgba},
            {float(dx), float(dy + s.height), float(s.x / sw), float(s.bottom() / sh), rgba},
            {float(dx + s.width), float(dy + s.height), float(s.right() / sw), float(s.bottom() / sh), rgba}};
        add(gpu, mode, v, true);
    };
    // The soft rim blended, the body copied.
    piece({r.x, r.y, r.width, body.y - r.y}, BlendMode::Normal);
    piece({r.x, body.bottom(), r.width, r.bottom() - body.bottom()}, BlendMode::Normal);
    piece({r.x, body.y, body.x - r.x, body.height}, BlendMode::Normal);
    piece({body.right(), body.y, r.right() - body.right(), body.height}, BlendMode::Normal);
    piece(body, BlendMode::None);
    return true;
}

bool RenderSupport::drawsOpaque(const Texture& tex, const Point p[4], uint32_t rgba) {
    // Blending an opaque picture at full alpha changes nothing but costs several times a plain copy.
    // Small pictures keep blending: the gain is slight and the batch with their neighbours is kept.
    if (stack_.back().blend != BlendMode::Normal || (rgba & 0xFF) != 0xFF) return false;
    const double area = std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x));
    if (area < kOpaqueMinArea) return false;
    TextureSource& src = stack_.back().desaturated ? *tex.source()->desaturated() : *tex.source();
    return src.opaqueIn(tex.region());
}

void RenderSupport::drawQuad(const Texture* tex, const Point corners[4], const Point uvIn[4], const uint32_t rgba[4]) {
    const State& s = stack_.back();
    Point p[4];
    for (int i = 0; i < 4; ++i) p[i] = s.matrix.apply(corners[i]);
    if (culled(p)) return;
    const GpuTexture* gpu = nullptr;
    if (tex) {
        gpu = gpuFor(*tex);
        if (!gpu) return;
    }
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        uint32_t rgb = mulColor(rgba[i] >> 8, s.tint);
        if (s.desaturated && !tex) rgb = grey(rgb);
        const Point uv = tex ? tex->sourceUV(uvIn[i].x, uvIn[i].y) : Point{};
        v[i] = {float(p[i].x), float(p[i].y), float(uv.x), float(uv.y), (rgb << 8) | (rgba[i] & 0xFF)};
    }
    add(gpu, s.blend, v, false);
}

void RenderSupport::drawDeviceQuad(const Texture* tex, const Rect& d, uint32_t rgba) {
    const GpuTexture* gpu = nullptr;
    Point uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    if (tex) {
        if (!tex->source()) return;
        gpu = tex->source()->gpu(renderer_);
        if (!gpu) return;
        for (auto& c : uv) c = tex->sourceUV(c.x, c.y);
    }
    const Point p[4] = {{d.x, d.y}, {d.right(), d.y}, {d.x, d.bottom()}, {d.right(), d.bottom()}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {float(p[i].x), float(p[i].y), float(uv[i].x), float(uv[i].y), rgba};
    const auto saved = std::move(clips_);
    clips_.clear();
    add(gpu, BlendMode::Normal, v, !tex || !tex->rotated());
    clips_ = saved;
}

void RenderSupport::add(const GpuTexture* tex, BlendMode blend, const Vertex v[4], bool asRect) {
    const bool hasClip = !clips_.empty();
    const IntRect clip = hasClip ? clips_.back() : IntRect{};
    if (!verts_.empty() &&
        (batch_.tex != tex || batch_.blend != blend || batch_.hasClip != hasClip || (hasClip && !(batch_.clip == clip)) ||
         verts_.size() >= 4 * 4096))
        flush();
    if (verts_.empty()) batch_ = {tex, blend, hasClip, clip};
    const int base = static_cast<int>(verts_.size());
    verts_.insert(verts_.end(), v, v + 4);
    // The software renderer blits two triangles sharing the screen's top-left/bottom-right diagonal as a
    // rectangle: fast, but it reads the picture from those two corners only and always blends normally.
    // So only plain quads share that diagonal; the rest (turned texture coordinates, additive or opaque
    // solid fills) split along the other one and are drawn as true triangles.
    int tl = 0;
    for (int i = 1; i < 4; ++i)
        if (v[i].x + v[i].y < v[tl].x + v[tl].y) tl = i;
    const bool mainDiagonalIsScreenTopLeft = tl == 0 || tl == 3;
    if (asRect == mainDiagonalIsScreenTopLeft) {
        for (int i : {0, 1, 3, 0, 3, 2}) indices_.push_back(base + i);
    } else {
        for (int i : {0, 1, 2, 1, 3, 2}) indices_.push_back(base + i);
    }
    ++quads_;
}

void RenderSupport::flush() {
    if (verts_.empty()) return;
    renderer_.drawTriangles(batch_.tex, verts_, indices_, batch_.blend, batch_.hasClip ? &batch_.clip : nullptr);
    ++drawCalls_;
    verts_.clear();
    indices_.clear();
}

} // namespace eng
