// Pictures the game downloads (helper animals, house ads, notices) and the photos a player picks:
// any bytes decode within the limits or are refused, and the header probe agrees with the decode.
#include "engine/picture/PictureCodec.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>

// SDL keeps its error text in a buffer it makes on first use and never frees; made here, before
// the first input, it is not taken for a leak of that input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_SetError("-");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The helper pictures' limits, small enough that the fuzzer reaches them.
    const eng::DecodeLimits limits{2ull << 20, 1024ull * 1024, 1024};
    const std::span<const uint8_t> bytes(data, size);
    const auto bmp = eng::decodePicture(bytes, limits);
    if (!bmp) return 0;
    const auto info = eng::probePicture(bytes);
    if (!info || info->width != bmp->width || info->height != bmp->height) __builtin_trap();
    if (bmp->width <= 0 || bmp->height <= 0 || bmp->width > limits.maxSide || bmp->height > limits.maxSide ||
        static_cast<uint64_t>(bmp->width) * static_cast<uint64_t>(bmp->height) > limits.maxPixels ||
        bmp->pixels.size() != static_cast<size_t>(bmp->width) * static_cast<size_t>(bmp->height) * 4)
        __builtin_trap();
    return 0;
}
