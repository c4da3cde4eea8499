/*
 * Saves a Bitmap as a PNG and loads one back by way of SDL surfaces. Both directions use R, G, B,
 * A byte order, so the pixels match Bitmap's layout whatever format the file held. Failure comes
 * back as false or nullopt.
 */
#include "engine/app/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace eng {
namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
} // namespace

bool writePngFile(const Bitmap& bitmap, const std::string& path) {
    // SDL gets a bare pointer and a row length, so a buffer shorter than width * height * 4 (24
    // bytes for 2 x 3) would be read past its end.
    if (bitmap.empty() || bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 4) return false;
    // SDL only reads the pixels here, the const_cast never leads to a write.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bitmap.pixels.data()), bitmap.width,
                                                    bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!s) return false;
    if (IMG_SavePNG(s.get(), path.c_str()) != 0) {
        logWarn(std::string("cannot write PNG ") + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::optional<Bitmap> readPngFile(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) return std::nullopt;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::nullopt;
    Bitmap out(rgba->w, rgba->h);
    if (SDL_LockSurface(rgba.get()) != 0) return std::nullopt;
    // Rows are copied one at a time because SDL may pad them: pitch can exceed width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.at(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba.get());
    return out;
}

} // namespace eng
