#pragma once
#include <cstdint>

namespace eng {

// Device-space vertex; u, v in 0..1 of the GPU texture; rgba is 0xRRGGBBAA (straight alpha).
struct Vertex {
    float x = 0, y = 0, u = 0, v = 0;
    uint32_t rgba = 0xFFFFFFFFu;
};

} // namespace eng
