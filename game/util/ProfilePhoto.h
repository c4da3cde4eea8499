#pragma once
// The new player's photo: a picked picture turned upright by its Exif orientation, scaled so
// its short side is 72 pixels and cut to the centred 60 x 60 square.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/core/Bitmap.h"

namespace vn {

class ProfilePhoto {
public:
    static constexpr int SHORT_SIDE = 72;
    static constexpr int SIZE = 60;
    // The scaled picture's long side at most; a longer band is trimmed first (it is cut away anyway).
    static constexpr int MAX_SCALED_SIDE = 2048;

    static inline const std::string NORMAL = "NORMAL", UPSIDE_DOWN = "UPSIDE_DOWN",
                                     ROTATED_LEFT = "ROTATED_LEFT", ROTATED_RIGHT = "ROTATED_RIGHT",
                                     UNKNOWN = "UNKNOWN";

    // "NORMAL" without an Exif block; with one, the primary directory's "Orientation" by name
    // ("1" NORMAL, "3" UPSIDE_DOWN, "6" ROTATED_LEFT, "8" ROTATED_RIGHT, "9" UNKNOWN), any other
    // value as its text, and "" when the entry is missing.
    static std::string rotateStr(std::span<const uint8_t> bytes);
    // Width and height after scaling the short side to 72 (a square counts as landscape).
    static std::pair<int, int> scaledSize(int width, int height);
    // Scaled onto an opaque background, the centred square cut out and turned by the orientation.
    static eng::Bitmap make(const eng::Bitmap& picture, const std::string& rotate);
    // Decodes the picked bytes and makes the photo; none when they do not decode.
    static std::optional<eng::Bitmap> fromBytes(std::span<const uint8_t> bytes);
};

} // namespace vn
