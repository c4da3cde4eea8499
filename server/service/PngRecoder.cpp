#include "server/service/PngRecoder.h"

#include <png.h>

#include <vector>

namespace srv {

namespace {
// libpng's simplified interface keeps its state in the image until it is freed; every way out
// frees it.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};
} // namespace

std::optional<std::string> recodePng(std::string_view bytes, uint32_t maxSide) {
    if (bytes.empty()) return std::nullopt;
    PngImage in;
    if (!png_image_begin_read_from_memory(&in.image, bytes.data(), bytes.size())) return std::nullopt;
    // The sides are known before any pixel is decoded: a large picture costs nothing.
    const uint32_t w = in.image.width, h = in.image.height;
    if (w == 0 || h == 0 || w > maxSide || h > maxSide) return std::nullopt;
    in.image.format = PNG_FORMAT_RGBA;
    // A 16-bit picture without colour-space chunks is taken as sRGB, as 8-bit ones are; libpng
    // would otherwise read it as linear light and brighten it.
    in.image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(in.image));
    if (!png_image_finish_read(&in.image, nullptr, pixels.data(), 0, nullptr)) return std::nullopt;

    PngImage out;
    out.image.width = w;
    out.image.height = h;
    out.image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(out.image, size, 0, pixels.data(), 0, nullptr)) return std::nullopt;
    std::string png(size, '\0');
    if (!png_image_write_to_memory(&out.image, png.data(), &size, 0, pixels.data(), 0, nullptr)) return std::nullopt;
    png.resize(size);
    return png;
}

} // namespace srv
