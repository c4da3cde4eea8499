#pragma once
// A renderer that draws nothing but counts what it was asked to draw.
#include "engine/render/Renderer.h"

#include <vector>

namespace eng {

class NullRenderer final : public Renderer {
public:
    NullRenderer(int w = 480, int h = 800) : w_(w), h_(h) {}
    int outputWidth() const override { return targets_.empty() ? w_ : targets_.back().first; }
    int outputHeight() const override { return targets_.empty() ? h_ : targets_.back().second; }
    void beginFrame(uint32_t clearRgba) override;
    void drawTriangles(const GpuTexture* tex, std::span<const Vertex> verts, std::span<const int> indices,
                       BlendMode mode, const IntRect* clip) override;
    void fillRect(const IntRect& r, uint32_t rgba) override;
    void endFrame() override { ++frames_; }
    std::optional<Bitmap> readPixels(const IntRect& r) override;
    bool beginTarget(int w, int h) override;
    std::optional<Bitmap> endTarget() override;
    std::unique_ptr<GpuTexture> createTexture(const Bitmap& bmp) override;
    std::string backendName() const override { return "null"; }

    int texturesCreated() const { return texturesCreated_; }
    int frames() const { return frames_; }
    // The blend mode of every draw call since the last beginFrame, in order.
    const std::vector<BlendMode>& blendModes() const { return modes_; }

private:
    int w_, h_;
    int texturesCreated_ = 0;
    int frames_ = 0;
    std::vector<std::pair<int, int>> targets_;
    std::vector<BlendMode> modes_;
};

} // namespace eng
