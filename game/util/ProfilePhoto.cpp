/*
 * Makes a 60 x 60 player photo from the bytes of a picked picture. fromBytes() takes the
 * orientation from the raw bytes with rotateStr(), decodes the picture and passes both to make(),
 * which trims, scales, cuts and finally turns it. The orientation travels between them as text,
 * and make() acts on three of the values only; NORMAL, UNKNOWN, "" and any other text leave the
 * square as it is. Turning comes last, when the picture is small and square, so a quarter turn
 * does not change its size.
 */
#include "util/ProfilePhoto.h"

#include <algorithm>
#include <cmath>

#include "engine/picture/BitmapOps.h"
#include "engine/picture/PictureCodec.h"
#include "util/exif/ExifInfo.h"

namespace vn {

// Looks the entry up in the primary directory's map of values and reduces it to text, whatever
// type the file stored it in. A file without Exif gives NORMAL, while an Exif block whose
// directory or entry is missing gives "". A stored 0 also gives "", since ExifInfo leaves zero
// numbers out of that map.
std::string ProfilePhoto::rotateStr(std::span<const uint8_t> bytes) {
    const ExifInfo exif(bytes);
    if (!exif.ifds()) return NORMAL;
    const auto& primary = exif.ifds()->primary;
    const exif::ExifValue* v = primary ? primary->find("Orientation") : nullptr;
    if (!v) return "";
    std::string text;
    if (const double* n = std::get_if<double>(v)) {
        // Whole numbers below 1e15 are exact in a double and fit a long long, so 6.0 becomes "6"
        // and can match the codes below. A fraction such as 1.5 becomes "1.500000" and an infinite
        // ratio is kept from the integer cast; neither matches a code.
        if (std::isfinite(*n) && *n == std::floor(*n) && std::fabs(*n) < 1e15) {
            text = std::to_string(static_cast<long long>(*n));
        } else {
            text = std::to_string(*n);
        }
    } else if (const std::string* s = std::get_if<std::string>(v)) {
        text = *s;
    } else if (const auto* list = std::get_if<std::vector<double>>(v); list && !list->empty()) {
        // Only the first of several values counts: {6, 1} gives "6".
        text = std::to_string(static_cast<long long>((*list)[0]));
    }
    // The names tell how the stored picture lies, and make() turns it the opposite way: "6"
    // becomes ROTATED_LEFT, which is turned clockwise.
    if (text == "1") return NORMAL;
    if (text == "3") return UPSIDE_DOWN;
    if (text == "6") return ROTATED_LEFT;
    if (text == "8") return ROTATED_RIGHT;
    if (text == "9") return UNKNOWN;
    return text;
}

// Scales the short side to 72 and the long one in proportion, rounded down: 144 x 96 gives 72 *
// 144 / 96 = 108, so {108, 72}, and 96 x 144 gives {72, 108}. A side of zero or less gives {0, 0},
// which also keeps the division from meeting a zero.
std::pair<int, int> ProfilePhoto::scaledSize(int width, int height) {
    if (width <= 0 || height <= 0) return {0, 0};
    const auto longSide = [](int lng, int shrt) {
        // The product is taken in 64 bits because 72 times a side above 29,826,161 no longer fits
        // an int; the quotient is then capped to the int range.
        return static_cast<int>(std::min<int64_t>(int64_t{SHORT_SIDE} * lng / shrt, INT32_MAX));
    };
    if (width < height) return {SHORT_SIDE, longSide(height, width)};
    return {longSide(width, height), SHORT_SIDE};
}

// Gives a 60 x 60 picture for any input, trimming an extreme band before the scaling so that the
// intermediate bitmap stays small.
eng::Bitmap ProfilePhoto::make(const eng::Bitmap& picture, const std::string& rotate) {
    // An empty picture yields a plain filled square. fromBytes() sorts empty pictures out
    // beforehand, so this serves direct callers.
    if (picture.empty()) return eng::Bitmap(SIZE, SIZE, 0x000000FF);
    // A very long band would scale to a huge bitmap; only its middle reaches the square.
    const eng::Bitmap* src = &picture;
    eng::Bitmap band;
    const int shortSide = std::min(picture.width, picture.height);
    // The longest side that still scales to at most 2048. With a short side of 720 it is 720 *
    // 2048 / 72 = 20480, so a 30000 x 720 band is cut to 20480 x 720 and scales to 2048 x 72. The
    // limit is about 28 times the short side, so only the long side can exceed it.
    const int64_t maxLong = int64_t{shortSide} * MAX_SCALED_SIDE / SHORT_SIDE;
    if (picture.width > maxLong) {
        const int w = static_cast<int>(std::max<int64_t>(maxLong, 1));
        // Equal parts go from both ends, (30000 - 20480) / 2 = 4760 on the left in that case, so
        // the middle that the final square shows stays in place.
        band = eng::crop(picture, (picture.width - w) / 2, 0, w, picture.height);
        // band is declared outside the branches because src points to it until the scaling below
        // is done.
        src = &band;
    } else if (picture.height > maxLong) {
        const int h = static_cast<int>(std::max<int64_t>(maxLong, 1));
        band = eng::crop(picture, 0, (picture.height - h) / 2, picture.width, h);
        src = &band;
    }
    const auto [w, h] = scaledSize(src->width, src->height);
    const eng::Bitmap scaled = eng::flattenOpaque(eng::scaleSmooth(*src, w, h));
    // Both scaled sides are at least 72, so the square lies inside the picture with at least 6
    // pixels to spare on every side. For 108 x 72 it starts at (24, 6).
    eng::Bitmap square = eng::crop(scaled, (w - SIZE) / 2, (h - SIZE) / 2, SIZE, SIZE);
    if (rotate == UPSIDE_DOWN) return eng::rotateHalf(square);
    if (rotate == ROTATED_LEFT) return eng::rotateClockwise(square);
    if (rotate == ROTATED_RIGHT) return eng::rotateCounterClockwise(square);
    return square;
}

// Reads the orientation separately from the pixels, so a picture with no or damaged Exif data is
// still made, just not turned.
std::optional<eng::Bitmap> ProfilePhoto::fromBytes(std::span<const uint8_t> bytes) {
    const std::string rotate = rotateStr(bytes);
    auto picture = eng::decodePicture(bytes);
    if (!picture || picture->empty()) return std::nullopt;
    return make(*picture, rotate);
}

} // namespace vn
