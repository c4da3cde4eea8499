/*
 * Moves pictures between SDL surfaces and Bitmap, always as 8-bit RGBA in memory order. Both
 * loaders hand their surface to fromSurface, which reports a failed decode as nullopt.
 */
#include "engine/texture/BitmapIO.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace eng {
namespace {
// Takes ownership of s and frees it on every path, so callers must not touch it afterwards.
std::optional<Bitmap> fromSurface(SDL_Surface* s) {
    if (!s) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return std::nullopt;
    Bitmap b(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(b.at(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return b;
}
} // namespace

std::optional<Bitmap> decodeImage(std::span<const uint8_t> bytes) {
    // SDL takes the length as an int, so larger buffers are refused before the cast.
    if (bytes.empty() || bytes.size() > 0x7fffffff) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    // The 1 makes SDL_image close the stream, whether or not decoding succeeds.
    return fromSurface(IMG_Load_RW(rw, 1));
}

std::optional<Bitmap> loadImageFile(const std::string& path) {
    auto b = fromSurface(IMG_Load(path.c_str()));
    if (!b) logWarn("cannot read picture " + path);
    return b;
}

bool savePng(const Bitmap& bmp, const std::string& path) {
    if (bmp.empty()) return false;
    // The surface borrows the bitmap's pixels, so freeing it leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bmp.pixels.data()), bmp.width, bmp.height,
                                                        32, bmp.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) logWarn("cannot write picture " + path);
    return ok;
}

} // namespace eng
