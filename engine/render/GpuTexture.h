#pragma once
// A texture living in one renderer. Destroying it frees the backend's texture (if that renderer still exists).
#include <cstdint>

namespace eng {

class GpuTexture {
public:
    GpuTexture(uint64_t rendererSerial, int w, int h) : serial_(rendererSerial), width_(w), height_(h) {}
    virtual ~GpuTexture() = default;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    uint64_t rendererSerial() const { return serial_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    uint64_t serial_;
    int width_, height_;
};

} // namespace eng
