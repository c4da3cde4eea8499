#pragma once
// What the scene graph draws through. Backends: SdlRenderer (SDL_Renderer) and NullRenderer (logic tests).
// All coordinates are device pixels.
#include "engine/core/Bitmap.h"
#include "engine/display/BlendMode.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/Vertex.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace eng {

struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const IntRect&, const IntRect&) = default;
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
};

class Renderer {
public:
    Renderer();
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Unique per renderer instance for the process's life; textures remember it.
    uint64_t serial() const { return serial_; }

    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    // Starts a frame on the current target, cleared to 0xRRGGBBAA; resets stats().
    virtual void beginFrame(uint32_t clearRgba) = 0;
    // tex null draws untextured; clip null draws everywhere.
    virtual void drawTriangles(const GpuTexture* tex, std::span<const Vertex> verts, std::span<const int> indices,
                               BlendMode mode, const IntRect* clip) = 0;
    virtual void fillRect(const IntRect& r, uint32_t rgba) = 0;
    virtual void endFrame() = 0;   // presents
    // Pixels of the current target.
    virtual std::optional<Bitmap> readPixels(const IntRect& r) = 0;
    // Redirects drawing to an offscreen w x h target until endTarget, which returns its pixels.
    virtual bool beginTarget(int w, int h) = 0;
    virtual std::optional<Bitmap> endTarget() = 0;
    virtual std::unique_ptr<GpuTexture> createTexture(const Bitmap& bmp) = 0;
    // The same, for a bitmap that outlives the texture and does not change while it lives: a
    // renderer drawing on the processor may read its pixels where they are instead of copying them.
    virtual std::unique_ptr<GpuTexture> createTextureOver(const Bitmap& bmp) { return createTexture(bmp); }

    // Backend's own name, unless overridden (setFakeGpuDescription or env VN_FAKE_GPU=1).
    std::string driverDescription() const;
    virtual std::string backendName() const = 0;
    // Non-empty: every renderer reports this description instead (headless runs exercising GPU-only paths).
    static void setDriverDescriptionOverride(std::string desc);

    const RenderStats& stats() const { return stats_; }

protected:
    // A renderer whose textures were all lost takes a new serial, so every picture uploads again.
    void renewSerial();
    RenderStats stats_;

private:
    uint64_t serial_;
};

} // namespace eng
