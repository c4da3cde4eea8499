#pragma once
// A CPU picture: 8-bit RGBA, straight (not premultiplied) alpha, rows top to bottom.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;   // width * height * 4 bytes, R G B A

    Bitmap() = default;
    Bitmap(int w, int h, uint32_t rgba = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4) {
        fill(rgba);
    }
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* at(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    // 0xRRGGBBAA
    uint32_t get(int x, int y) const {
        const uint8_t* p = at(x, y);
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }
    void set(int x, int y, uint32_t rgba) {
        uint8_t* p = at(x, y);
        p[0] = uint8_t(rgba >> 24); p[1] = uint8_t(rgba >> 16); p[2] = uint8_t(rgba >> 8); p[3] = uint8_t(rgba);
    }
    void fill(uint32_t rgba) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) set(x, y, rgba);
    }
};

} // namespace eng
