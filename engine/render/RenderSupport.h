#pragma once
// Walks state down the display tree while drawing (matrix, alpha, tint, desaturation, blend mode,
// clip) and batches quads: consecutive quads with the same texture, blend mode and clip go to the
// renderer in one call.
#include "engine/core/Geometry.h"
#include "engine/display/BlendMode.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"

#include <cstdint>
#include <vector>

namespace eng {

class Texture;

class RenderSupport {
public:
    // base: stage points -> device pixels.
    RenderSupport(Renderer& r, const Matrix& base);
    ~RenderSupport();
    RenderSupport(const RenderSupport&) = delete;
    RenderSupport& operator=(const RenderSupport&) = delete;

    Renderer& renderer() { return renderer_; }

    struct State {
        Matrix matrix;            // current local -> device
        uint32_t tint = 0xFFFFFF;
        bool desaturated = false;
        BlendMode blend = BlendMode::Normal;
    };
    const State& state() const { return stack_.back(); }
    // Enters an object's space: local matrix, tint multiplied, desaturation or'ed, blend unless Auto.
    void push(const Matrix& local, uint32_t tint, bool desaturated, BlendMode blend);
    void pop();

    // Intersects the clip with a local rectangle; false (nothing pushed) when the result is empty.
    bool pushClip(const Rect& local);
    void popClip();
    // The device rectangle currently drawable (clip, or the whole output).
    IntRect drawableArea() const;

    // Solid or textured rectangle in local coordinates: the texture (or nothing) stretched over local.
    // color 0xRRGGBB multiplies; alpha 0..1.
    void drawQuad(const Texture* tex, const Rect& local, uint32_t color, double alpha);
    // Four local corners (top-left, top-right, bottom-left, bottom-right) with texture coordinates in
    // 0..1 of the texture's stored content and per-corner 0xRRGGBBAA colours.
    void drawQuad(const Texture* tex, const Point corners[4], const Point uv[4], const uint32_t rgba[4]);
    // Device-pixel drawing for overlays (no matrix, no tint, no clip).
    void drawDeviceQuad(const Texture* tex, const Rect& device, uint32_t rgba);

    void flush();
    int drawCalls() const { return drawCalls_; }
    int quads() const { return quads_; }

private:
    struct Batch {
        const GpuTexture* tex = nullptr;
        BlendMode blend = BlendMode::Normal;
        bool hasClip = false;
        IntRect clip;
    };
    void add(const GpuTexture* tex, BlendMode blend, const Vertex v[4], bool asRect);
    bool culled(const Point p[4]) const;
    const GpuTexture* gpuFor(const Texture& tex);
    // True when the picture, drawn at full alpha with the normal blend over device corners p, may
    // replace what is under it.
    bool drawsOpaque(const Texture& tex, const Point p[4], uint32_t rgba);
    static constexpr double kOpaqueMinArea = 64 * 64;
    // A large picture drawn pixel for pixel whose body is opaque and rim soft: the rim blended, the
    // body copied (false when it does not apply and nothing was drawn).
    bool drawAroundOpaqueBody(const Texture& tex, const GpuTexture* gpu, const Point p[4], uint32_t rgba);
    static uint32_t mulColor(uint32_t rgb, uint32_t tint);

    Renderer& renderer_;
    std::vector<State> stack_;
    std::vector<IntRect> clips_;   // nested clips, already intersected
    std::vector<Vertex> verts_;
    std::vector<int> indices_;
    Batch batch_;
    int drawCalls_ = 0;
    int quads_ = 0;
};

} // namespace eng
