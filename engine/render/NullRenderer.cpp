#include "engine/render/NullRenderer.h"

namespace eng {

void NullRenderer::beginFrame(uint32_t) {
    stats_ = {};
    modes_.clear();
}

void NullRenderer::drawTriangles(const GpuTexture*, std::span<const Vertex>, std::span<const int> indices,
                                 BlendMode mode, const IntRect*) {
    modes_.push_back(mode);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(indices.size() / 3);
}

void NullRenderer::fillRect(const IntRect&, uint32_t) { ++stats_.drawCalls; }

std::optional<Bitmap> NullRenderer::readPixels(const IntRect& r) {
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    return Bitmap(r.width, r.height, 0);
}

bool NullRenderer::beginTarget(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    targets_.emplace_back(w, h);
    return true;
}

std::optional<Bitmap> NullRenderer::endTarget() {
    if (targets_.empty()) return std::nullopt;
    auto [w, h] = targets_.back();
    targets_.pop_back();
    return Bitmap(w, h, 0);
}

std::unique_ptr<GpuTexture> NullRenderer::createTexture(const Bitmap& bmp) {
    ++texturesCreated_;
    return std::make_unique<GpuTexture>(serial(), bmp.width, bmp.height);
}

} // namespace eng
