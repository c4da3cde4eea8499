#pragma once
// A glow around drawn text (used as an outline: a dark colour, small blur, high strength).
#include "engine/core/Bitmap.h"

#include <cstdint>

namespace eng {

struct TextGlow {
    uint32_t color = 0x000000;   // 0xRRGGBB
    double alpha = 1.0;
    double blur = 2.0;           // points, horizontally and vertically
    double strength = 4.0;       // multiplies the blurred coverage
    friend bool operator==(const TextGlow&, const TextGlow&) = default;
};

// The picture grown by pad pixels on every side with the glow of its own shape beneath it.
// blurPx is the blur box size in pixels.
Bitmap addGlow(const Bitmap& text, const TextGlow& glow, int blurPx, int pad);

} // namespace eng
