/*
 * Turns PNG and JPEG bytes into RGBA bitmaps and back through SDL_image. Decoding first reads the
 * dimensions from the headers by hand, so the limits apply before the library unpacks pixels, and
 * afterwards requires the decoded size to agree. Encoding wraps the bitmap's memory in a surface
 * and lets the library write into a byte vector through VectorSink. Bad input and library errors
 * come back as an empty optional.
 */
#include "engine/picture/PictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"

namespace eng {

namespace {
std::once_flag g_imgInit;
void initImage() {
    // call_once lets several threads decode or encode without running IMG_Init twice.
    std::call_once(g_imgInit, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Bytes are widened to unsigned before shifting; as a plain int, a first byte of 0x80 or more
// would shift into the sign bit.
uint32_t be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint32_t be16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }

std::optional<PictureInfo> probePng(std::span<const uint8_t> b) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (8), chunk length (4), the type "IHDR" (4), width (4) and
    // height (4), which gives the offsets 12, 16 and 20.
    if (b.size() < 24 || std::memcmp(b.data(), sig, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const uint32_t w = be32(b.data() + 16), h = be32(b.data() + 20);
    // The upper bound keeps the casts to int from turning negative.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
    return PictureInfo{PictureFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

// Every chunk lies within the bytes and IEND closes them. The decoder's reader takes a short read
// at the end of a truncated file for data and loops there without end.
bool pngChunksWhole(std::span<const uint8_t> b) {
    // Starts after the signature. A chunk takes 12 bytes besides its data: length, type and
    // checksum, 4 each. Checksums are not compared, and bytes after IEND are accepted.
    size_t pos = 8;
    while (pos + 12 <= b.size()) {
        const uint32_t len = be32(b.data() + pos);
        // The loop condition guarantees that the subtraction cannot wrap, whereas adding a length
        // near 4 billion to pos could where size_t has 32 bits.
        if (len > b.size() - pos - 12) return false;
        const bool end = std::memcmp(b.data() + pos + 4, "IEND", 4) == 0;
        pos += 12 + size_t{len};
        if (end) return true;
    }
    return false;
}

// Walks the JPEG's marker segments until a frame header gives the dimensions. Running out of
// bytes, or meeting something other than a marker where one is due, gives no result.
std::optional<PictureInfo> probeJpeg(std::span<const uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        const uint8_t m = b[i + 1];
        if (m == 0xFF) {   // fill byte
            ++i;
            continue;
        }
        // These markers stand alone, without a length field.
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
            i += 2;
            continue;
        }
        if (m == 0xD9 || m == 0xDA) return std::nullopt;   // end or scan before any frame header
        const uint32_t len = be16(b.data() + i + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (len < 2) return std::nullopt;
        // The frame headers lie in C0 to CF, except C4 (Huffman tables), C8 (reserved) and CC
        // (arithmetic coding conditions).
        const bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (sof) {
            if (i + 9 > b.size()) return std::nullopt;
            // After marker and length comes one byte of precision, then height before width, the
            // reverse of PNG.
            const uint32_t h = be16(b.data() + i + 5), w = be16(b.data() + i + 7);
            if (w == 0 || h == 0) return std::nullopt;
            return PictureInfo{PictureFormat::Jpeg, static_cast<int>(w), static_cast<int>(h)};
        }
        i += 2 + len;
    }
    return std::nullopt;
}

// An SDL stream that appends to a byte vector.
struct VectorSink {
    // The stream borrows the vector, which must outlive it; closing frees just the SDL_RWops.
    // data1 points to the vector, while data2 holds the current position as an integer and is not
    // to be dereferenced.
    static SDL_RWops* make(std::vector<uint8_t>* out) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = out;
        rw->hidden.unknown.data2 = nullptr;
        rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(vec(c).size()); };
        rw->seek = [](SDL_RWops* c, Sint64 off, int whence) -> Sint64 {
            Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? pos(c) : static_cast<Sint64>(vec(c).size());
            const Sint64 p = base + off;
            // Positions beyond the end are allowed: a later write grows the vector and resize()
            // fills the gap with zeros.
            if (p < 0) return -1;
            c->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(p));
            return p;
        };
        rw->read = [](SDL_RWops* c, void* dst, size_t size, size_t n) -> size_t {
            const size_t p = static_cast<size_t>(pos(c));
            auto& v = vec(c);
            if (size == 0 || p >= v.size()) return 0;
            // Counts whole items: with 10 bytes left and size 4, at most 2 are read.
            const size_t count = std::min(n, (v.size() - p) / size);
            std::memcpy(dst, v.data() + p, count * size);
            c->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(p + count * size));
            return count;
        };
        rw->write = [](SDL_RWops* c, const void* src, size_t size, size_t n) -> size_t {
            const size_t p = static_cast<size_t>(pos(c));
            auto& v = vec(c);
            const size_t len = size * n;
            // Grows just when the write passes the end, so an encoder may seek back and overwrite
            // earlier bytes without cutting off the rest.
            if (v.size() < p + len) v.resize(p + len);
            std::memcpy(v.data() + p, src, len);
            c->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(p + len));
            return n;
        };
        rw->close = [](SDL_RWops* c) -> int {
            SDL_FreeRW(c);
            return 0;
        };
        return rw;
    }
    static std::vector<uint8_t>& vec(SDL_RWops* c) { return *static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1); }
    static Sint64 pos(SDL_RWops* c) { return static_cast<Sint64>(reinterpret_cast<intptr_t>(c->hidden.unknown.data2)); }
};

// Frees its surface at scope exit, so early returns need no cleanup. Copying is deleted because
// two owners would free it twice; null is accepted.
struct SurfaceRef {
    SDL_Surface* s;
    explicit SurfaceRef(SDL_Surface* x) : s(x) {}
    ~SurfaceRef() {
        if (s) SDL_FreeSurface(s);
    }
    SurfaceRef(const SurfaceRef&) = delete;
    SurfaceRef& operator=(const SurfaceRef&) = delete;
};

// A surface that views the bitmap's pixels (no copy).
SDL_Surface* viewOf(const Bitmap& b) {
    // The surface borrows the pixels, so the bitmap must outlive it. The const_cast serves SDL's
    // signature; the encoders use the view as a source.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(b.pixels.data()), b.width, b.height, 32,
                                              b.width * 4, SDL_PIXELFORMAT_RGBA32);
}
} // namespace

std::optional<PictureInfo> probePicture(std::span<const uint8_t> bytes) {
    if (auto p = probePng(bytes)) return p;
    return probeJpeg(bytes);
}

std::optional<Bitmap> decodePicture(std::span<const uint8_t> bytes, const DecodeLimits& limits) {
    if (bytes.empty() || bytes.size() > limits.maxBytes) return std::nullopt;
    const auto info = probePicture(bytes);
    if (!info) return std::nullopt;
    // The product is taken in 64 bits: 50000 x 50000 would overflow an int.
    if (info->width > limits.maxSide || info->height > limits.maxSide ||
        static_cast<uint64_t>(info->width) * static_cast<uint64_t>(info->height) > limits.maxPixels) {
        logWarn("picture: refused, larger than the pixel limit");
        return std::nullopt;
    }
    if (info->format == PictureFormat::Png && !pngChunksWhole(bytes)) {
        logWarn("picture: refused, PNG cut short");
        return std::nullopt;
    }
    initImage();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    // The format's own loader: the typed one sniffs content first and would hand bytes that
    // contain "<svg" to the SVG parser.
    SDL_Surface* loaded = info->format == PictureFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // The format loaders leave the stream open, so it is closed here, before the result is tested,
    // which covers success and failure alike.
    SDL_RWclose(rw);
    SurfaceRef raw(loaded);
    if (!raw.s) return std::nullopt;
    // The limits were checked against the header's size, so a decoded picture of another size is
    // refused.
    if (raw.s->w != info->width || raw.s->h != info->height) return std::nullopt;
    SurfaceRef rgba(SDL_ConvertSurfaceFormat(raw.s, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba.s) return std::nullopt;
    Bitmap out;
    out.width = rgba.s->w;
    out.height = rgba.s->h;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    if (SDL_MUSTLOCK(rgba.s)) SDL_LockSurface(rgba.s);
    // Copied row by row because the surface's pitch may include padding, while the bitmap's rows
    // are packed.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * out.width * 4,
                    static_cast<const uint8_t*>(rgba.s->pixels) + static_cast<size_t>(y) * rgba.s->pitch,
                    static_cast<size_t>(out.width) * 4);
    if (SDL_MUSTLOCK(rgba.s)) SDL_UnlockSurface(rgba.s);
    return out;
}

std::optional<std::vector<uint8_t>> encodePng(const Bitmap& bitmap) {
    if (bitmap.empty()) return std::nullopt;
    initImage();
    SurfaceRef view(viewOf(bitmap));
    if (!view.s) return std::nullopt;
    std::vector<uint8_t> out;
    SDL_RWops* rw = VectorSink::make(&out);
    if (!rw) return std::nullopt;
    // The 1 hands the stream to SDL_image, which closes it; closing it here as well would free it
    // twice.
    if (IMG_SavePNG_RW(view.s, rw, 1) != 0) return std::nullopt;
    return out;
}

std::optional<std::vector<uint8_t>> encodeJpeg(const Bitmap& bitmap, int quality) {
    if (bitmap.empty()) return std::nullopt;
    initImage();
    SurfaceRef view(viewOf(bitmap));
    if (!view.s) return std::nullopt;
    // JPEG has no alpha, and this conversion drops it without blending, so transparent pixels show
    // their stored colour. flattenOpaque() beforehand puts them over a chosen background.
    SurfaceRef rgb(SDL_ConvertSurfaceFormat(view.s, SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb.s) return std::nullopt;
    std::vector<uint8_t> out;
    SDL_RWops* rw = VectorSink::make(&out);
    if (!rw) return std::nullopt;
    // Quality is forced into 1 to 100: 0 becomes 1 and 150 becomes 100.
    if (IMG_SaveJPG_RW(rgb.s, rw, 1, std::clamp(quality, 1, 100)) != 0) return std::nullopt;
    return out;
}

} // namespace eng
