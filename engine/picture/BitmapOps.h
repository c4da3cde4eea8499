#pragma once
// Pixel operations on CPU bitmaps: smooth scaling, crop, quarter-turn rotations, flattening.
#include <cstdint>

#include "engine/core/Bitmap.h"

namespace eng {

// Resamples to width x height: area averaging when shrinking, bilinear when growing; alpha-weighted
// so transparent pixels do not darken the edges.
Bitmap scaleSmooth(const Bitmap& src, int width, int height);
// The width x height window whose top left corner is at (x, y) in src; parts outside src are transparent.
Bitmap crop(const Bitmap& src, int x, int y, int width, int height);
Bitmap rotateClockwise(const Bitmap& src);          // quarter turn clockwise
Bitmap rotateCounterClockwise(const Bitmap& src);   // quarter turn counter-clockwise
Bitmap rotateHalf(const Bitmap& src);
// Rotation by a multiple of 90 degrees (clockwise positive); other angles give a copy.
Bitmap rotateDegrees(const Bitmap& src, int degrees);
// The picture drawn over an opaque background colour (0xRRGGBB); the result has alpha 255.
Bitmap flattenOpaque(const Bitmap& src, uint32_t rgb = 0x000000);

} // namespace eng
