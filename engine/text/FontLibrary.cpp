/*
 * Opens a regular and a bold face through SDL_ttf, measures text with them and blends it into
 * bitmaps. Measuring and drawing both go through Impl::get, which opens a face on first request,
 * keeps it and resizes it as requests change. Font files are mapped into memory once per path and
 * stay mapped as long as the library lives. Line height and baseline come from the requested size
 * alone and need no font.
 */
#include "engine/text/FontLibrary.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace eng {
namespace {

constexpr const char* kNotoRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kNotoBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr int kMaxSize = 512;

// Line spacing of the faces our layouts were designed with: the collection's own line skip
// (about 1.45 em) would make every box overflow.
constexpr double kLineHeightEm = 1.3;
// Puts the baseline one full font size below the top of the line, whatever ascent the face
// reports.
constexpr double kBaselineEm = 1.0;

bool fileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A font file mapped read-only: the rasteriser then reads glyph outlines from memory instead of
// seeking the file for every glyph it loads, and each size shares the same pages.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        // An empty file is skipped because mmap rejects a zero length. The mapping stays valid
        // after the descriptor is closed below.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                data_ = p;
                size_ = static_cast<size_t>(st.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data_) ::munmap(data_, size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    bool ok() const { return data_ != nullptr; }
    // The stream only points into the mapping, so this object must outlive every font opened from
    // it.
    SDL_RWops* rw() const { return SDL_RWFromConstMem(data_, static_cast<int>(size_)); }

private:
    void* data_ = nullptr;
    size_t size_ = 0;
};

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

} // namespace

// When VN_FONT is set, bold comes only from VN_FONT_BOLD; without that it stays empty and is
// synthesised from the chosen regular face, never mixed with the default bold file.
FontFiles defaultFontFiles() {
    FontFiles f;
    if (const char* env = std::getenv("VN_FONT"); env && *env) {
        f.regular = env;
        if (const char* b = std::getenv("VN_FONT_BOLD"); b && *b) f.bold = b;
        return f;
    }
    f.regular = kNotoRegular;
    if (fileExists(kNotoBold)) f.bold = kNotoBold;
    return f;
}

struct FontLibrary::Impl {
    FontFiles files;
    bool ttfReady = false;
    // Once set, every later request returns null at once, with no new attempt to open a file.
    bool failed = false;
    std::map<std::string, std::unique_ptr<MappedFile>> files_;   // outlive the fonts reading them
    // One open font per style, set to the size each request asks for: every open font parses the
    // whole collection again (megabytes each), and a size change draws the same glyphs.
    struct Sized {
        FontPtr font;
        int size = 0;
    };
    std::map<bool, Sized> fonts;

    explicit Impl(FontFiles f) : files(std::move(f)) {
        ttfReady = TTF_Init() == 0;
        if (!ttfReady) {
            logWarnOnce(std::string("text: font engine unavailable: ") + TTF_GetError());
            failed = true;
        }
    }
    ~Impl() {
        // Fonts must be closed before TTF_Quit. Left to member destruction they would close after
        // this body, when the engine is already shut down.
        fonts.clear();
        if (ttfReady) TTF_Quit();
    }

    FontPtr open(const std::string& path, int size) {
        auto it = files_.find(path);
        // A failed mapping is cached too, so a missing file is not opened again for each request.
        if (it == files_.end()) it = files_.emplace(path, std::make_unique<MappedFile>(path)).first;
        if (!it->second->ok()) {
            // Sets the error text that get() logs, since SDL_ttf was never called for this file.
            TTF_SetError("Couldn't open %s", path.c_str());
            return nullptr;
        }
        // The 1 hands the stream to SDL_ttf, which frees it along with the font.
        return FontPtr(TTF_OpenFontIndexRW(it->second->rw(), 1, size, files.faceIndex));
    }

    // The returned font is shared by all sizes of its style and stays owned here. Use it before
    // the next get(), which may set it to another size.
    TTF_Font* get(const FontRequest& req) {
        if (failed) return nullptr;
        const int size = std::clamp(req.size, 1, kMaxSize);
        if (auto it = fonts.find(req.bold); it != fonts.end()) {
            Sized& f = it->second;
            if (f.size != size) {
                if (TTF_SetFontSize(f.font.get(), size) != 0) {
                    logWarnOnce(std::string("text: cannot size font: ") + TTF_GetError());
                    return nullptr;
                }
                f.size = size;
            }
            return f.font.get();
        }
        // Without a bold file the regular face is opened a second time and styled bold, so the
        // style never leaks into regular text.
        const bool synthetic = req.bold && files.bold.empty();
        const std::string& path = req.bold && !synthetic ? files.bold : files.regular;
        FontPtr font = open(path, size);
        if (!font && req.bold && !synthetic) {   // a broken bold file still leaves synthetic bold
            font = open(files.regular, size);
            if (font) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
        }
        if (!font) {
            logWarnOnce("text: cannot open font " + path + ": " + TTF_GetError());
            // Only a failed regular request turns text off for good; after a failed bold one,
            // regular text is still tried.
            if (!req.bold) failed = true;
            return nullptr;
        }
        if (synthetic) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
        // Taken before the move below, which leaves font empty.
        TTF_Font* raw = font.get();
        fonts[req.bold] = Sized{std::move(font), size};
        return raw;
    }
};

FontLibrary::FontLibrary() : FontLibrary(defaultFontFiles()) {}
FontLibrary::FontLibrary(FontFiles files) : impl_(std::make_unique<Impl>(std::move(files))) {}
FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::shared() {
    static FontLibrary lib;
    return lib;
}

// Does a real open the first time, so a missing or broken regular font shows up here.
bool FontLibrary::available() { return impl_->get({"", 12, false}) != nullptr; }

double FontLibrary::textWidth(std::string_view utf8, const FontRequest& font) {
    if (utf8.empty()) return 0;
    TTF_Font* f = impl_->get(font);
    if (!f) return 0;
    int w = 0, h = 0;
    // The view need not end in a zero byte, which the C call needs; the copy adds it.
    const std::string s(utf8);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

double FontLibrary::lineHeight(const FontRequest& font) {
    // Uses the same clamp as get(), so the metrics match the size drawn. Size 15 gives 19.5,
    // rounded up to 20.
    return std::ceil(std::clamp(font.size, 1, kMaxSize) * kLineHeightEm);
}

double FontLibrary::baseline(const FontRequest& font) {
    return std::round(std::clamp(font.size, 1, kMaxSize) * kBaselineEm);
}

void FontLibrary::drawText(Bitmap& dst, std::string_view utf8, const FontRequest& font, uint32_t rgb, int x,
                           int baselineY) {
    if (utf8.empty() || dst.empty()) return;
    TTF_Font* f = impl_->get(font);
    if (!f) return;
    const std::string s(utf8);
    const SDL_Color color{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
    SurfacePtr rendered(TTF_RenderUTF8_Blended(f, s.c_str(), color));
    if (!rendered) return;
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which the
    // indexing below relies on.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return;
    SDL_Surface* src = rgba.get();
    if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
    // SDL_ttf draws the baseline one ascent below the surface top. With baselineY 20 and ascent
    // 23, top is -3 and the first three rows are clipped.
    const int top = baselineY - TTF_FontAscent(f);
    const int y0 = std::max(0, -top), y1 = std::min(src->h, dst.height - top);
    // The ranges are in source pixels, cut so that x + sx and top + sy stay inside dst. Text
    // wholly outside leaves an empty range.
    const int x0 = std::max(0, -x), x1 = std::min(src->w, dst.width - x);
    for (int sy = y0; sy < y1; ++sy) {
        const auto* row = static_cast<const uint8_t*>(src->pixels) + static_cast<size_t>(sy) * src->pitch;
        for (int sx = x0; sx < x1; ++sx) {
            const uint8_t* p = row + sx * 4;
            const unsigned sa = p[3];
            if (sa == 0) continue;
            uint8_t* d = dst.at(x + sx, top + sy);
            const unsigned da = d[3];
            // Straight-alpha "over".
            const unsigned outA255 = sa * 255 + da * (255 - sa);   // alpha * 255
            if (outA255 == 0) continue;
            for (int c = 0; c < 3; ++c) {
                // Each colour is weighted by its share of the resulting alpha. White at alpha 128
                // over opaque black has outA255 65025 and num 8323200, which gives 128. Over a
                // fully transparent pixel the text colour comes through unchanged.
                const unsigned num = p[c] * sa * 255 + d[c] * da * (255 - sa);
                d[c] = static_cast<uint8_t>((num + outA255 / 2) / outA255);
            }
            // Adding half the divisor rounds to nearest, here and for the colours above.
            d[3] = static_cast<uint8_t>((outA255 + 127) / 255);
        }
    }
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
}

} // namespace eng
