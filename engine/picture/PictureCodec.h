#pragma once
// PNG and JPEG from and to bytes. Sizes are checked from the file header before decoding, so a
// small file that claims a huge picture is refused without allocating it.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Bitmap.h"

namespace eng {

enum class PictureFormat { Png, Jpeg };

struct PictureInfo {
    PictureFormat format;
    int width = 0;
    int height = 0;
};

struct DecodeLimits {
    uint64_t maxBytes = 48ull << 20;
    // Generous for camera photos (4000 x 3000 and well beyond).
    uint64_t maxPixels = 64ull * 1000 * 1000;
    int maxSide = 16384;
};

// Format and size from the header; none for anything but PNG or JPEG.
std::optional<PictureInfo> probePicture(std::span<const uint8_t> bytes);
std::optional<Bitmap> decodePicture(std::span<const uint8_t> bytes, const DecodeLimits& limits = {});

std::optional<std::vector<uint8_t>> encodePng(const Bitmap& bitmap);
// quality 1..100; alpha is dropped (composited over nothing: the colour channels are kept as they are).
std::optional<std::vector<uint8_t>> encodeJpeg(const Bitmap& bitmap, int quality);

} // namespace eng
