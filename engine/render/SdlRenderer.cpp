/*
 * Draws triangle batches through SDL, either with a renderer made for a window or on a memory
 * surface where its own pixel loops do much of the work. On the surface, with partial redraw on,
 * calls are recorded until endFrame, compared with the last frame through damage_, and replayed
 * over the changed rectangles. Reading pixels, switching target or destroying a texture plays the
 * recording early. Two flags carry postponed work: clearPending_ for a clear not yet written,
 * sdlPending_ for SDL commands not yet flushed. Code that writes surface pixels directly has to
 * deal with both first.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/SoftQuadRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <string>

namespace eng {
namespace {

// Holds a picture in one of two forms: an SDL texture with its own copy, or a pointer to the
// caller's bitmap, which must outlive it. rendererAlive is shared with the renderer, so a texture
// destroyed after its renderer sees false and leaves the freed SDL handle and owner_ alone.
class SdlTexture final : public GpuTexture {
public:
    SdlTexture(uint64_t serial, int w, int h, SDL_Texture* t, std::shared_ptr<bool> alive, SdlRenderer* owner)
        : GpuTexture(serial, w, h), tex(t), rendererAlive(std::move(alive)), owner_(owner) {}
    SdlTexture(uint64_t serial, const Bitmap& over, std::shared_ptr<bool> alive, SdlRenderer* owner)
        : GpuTexture(serial, over.width, over.height), tex(nullptr), pixels(&over), rendererAlive(std::move(alive)),
          owner_(owner) {}
    // Never reused, unlike addresses: kept stretches name their picture by it.
    const uint64_t id = nextId++;
    // Starts at 1, which leaves 0 to stand for an untextured command in the keys listDamage
    // builds.
    static inline uint64_t nextId = 1;
    ~SdlTexture() override {
        // The renderer frees its textures itself when it goes first.
        if (!*rendererAlive) return;
        owner_->textureGoing();
        if (tex) SDL_DestroyTexture(tex);
    }
    SDL_Texture* tex;                  // made on first need when the pixels are shared
    const Bitmap* pixels = nullptr;    // shared pixels (software surface), else null
    std::shared_ptr<bool> rendererAlive;

private:
    SdlRenderer* owner_;
};

// Returns null, after a warning, when SDL refuses. SDL cannot lock a static texture, so pictures
// that our own loops read through SDL_LockTexture need streaming set. RGBA32 is four bytes a
// pixel, hence rows of width * 4.
SDL_Texture* makeSdlTexture(SDL_Renderer* r, const Bitmap& bmp, bool streaming) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32,
                                       streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, bmp.width,
                                       bmp.height);
    if (!t) {
        logWarn(std::string("cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, bmp.pixels.data(), bmp.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Modes without a case of their own, Normal among them, become ordinary alpha blending.
SDL_BlendMode sdlBlend(BlendMode m) {
    switch (m) {
    case BlendMode::Add: return SDL_BLENDMODE_ADD;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    default: return SDL_BLENDMODE_BLEND;
    }
}

// Red is in the top byte: 0x11223344 gives r 0x11, g 0x22, b 0x33 and a 0x44.
SDL_Color sdlColor(uint32_t rgba) {
    return {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
}

} // namespace

// The second attempt drops the requests for acceleration, render targets and vsync, so a renderer
// from here may lack them; presentWaitsForDisplay and beginTarget ask SDL what was really
// obtained. surface_ stays null in this mode, which keeps drawing away from our own pixel loops.
std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
    if (!window) return nullptr;
    auto r = std::unique_ptr<SdlRenderer>(new SdlRenderer());
    const Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    r->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, 0);
    if (!r->renderer_) {
        logError(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    return r;
}

// Has no window: endFrame leaves the picture on surface_, to be fetched with readPixels. If
// makeSurface fails halfway, the destructor frees what it had made.
std::unique_ptr<SdlRenderer> SdlRenderer::createSoftware(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    auto r = std::unique_ptr<SdlRenderer>(new SdlRenderer());
    if (!r->makeSurface(w, h)) return nullptr;
    return r;
}

// A false return can leave surface_ set with renderer_ null, so a caller that keeps the object
// must free the surface before trying again, as followWindowSize does.
bool SdlRenderer::makeSurface(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        logError(std::string("cannot create a drawing surface: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        logError(std::string("cannot create the software renderer: ") + SDL_GetError());
        return false;
    }
    // VN_WHOLE_FRAMES=1: every frame drawn whole, to measure or rule out the partial redraw.
    if (const char* whole = std::getenv("VN_WHOLE_FRAMES"); whole && whole[0] && whole[0] != '0') partial_ = false;
    // A new surface holds no earlier frame, so what damage_ remembers must not be compared with
    // the next one.
    damage_.forget();
    return true;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindowSurface(SDL_Window* window, std::string reportedName) {
    if (!window) return nullptr;
    // The window's own pixels (shared memory on X11), not a texture SDL would draw with OpenGL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL owns this surface and replaces it when the window is resized, so it is neither freed nor
    // stored; here it gives the size for our own surface_, which presentToWindow copies across.
    SDL_Surface* ws = SDL_GetWindowSurface(window);
    if (!ws) {
        logError(std::string("cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    auto r = std::unique_ptr<SdlRenderer>(new SdlRenderer());
    if (!r->makeSurface(ws->w, ws->h)) return nullptr;
    r->window_ = window;
    r->reportedName_ = std::move(reportedName);
    return r;
}

// Empty in surface mode, on a backend that is not OpenGL, and when this thread has no current
// context. The six-letter prefix accepts "opengl" as well as "opengles2".
std::string SdlRenderer::glRendererName() const {
    SDL_RendererInfo info{};
    if (surface_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
    if (std::string_view(info.name).substr(0, 6) != "opengl" || !SDL_GL_GetCurrentContext()) return "";
    // glGetString(GL_RENDERER), through SDL so that nothing links OpenGL itself.
    using GetString = const unsigned char* (*)(unsigned);
    auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Tells whether a window's renderer is SDL's own software one. Our surface mode answers false,
// although it too draws on the processor.
bool SdlRenderer::sdlSoftware() const {
    SDL_RendererInfo info{};
    return !surface_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderer::followWindowSize() {
    // Recorded commands point to textures, and target_ belongs to the renderer about to be
    // destroyed, so the swap waits until neither is in use.
    if (!window_ || target_ || recording_) return;
    SDL_Surface* ws = SDL_GetWindowSurface(window_);
    if (!ws || (ws->w == surface_->w && ws->h == surface_->h)) return;
    // SDL frees a renderer's textures with it: ours forget theirs, and a new serial uploads again.
    *alive_ = false;
    // Existing textures hold the old flag, now false, and will not touch freed handles; textures
    // made from here on share the new one.
    alive_ = std::make_shared<bool>(true);
    // Pictures uploaded again get new ids, so the old stretches could not be found any more.
    kept_.clear();
    // The renderer draws on surface_, so it has to go before the surface does.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
    // These describe the destroyed renderer. Left set, clipOn_ could make applyClip skip a clip
    // that the new renderer never received.
    clipOn_ = false;
    sdlPending_ = false;
    clearPending_ = false;
    renewSerial();
    if (!makeSurface(ws->w, ws->h)) {
        // Keep a surface to draw on; the next size change tries again.
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        makeSurface(1, 1);
    }
}

void SdlRenderer::presentToWindow() {
    SDL_Surface* ws = SDL_GetWindowSurface(window_);
    if (!ws) return;
    // A surface with alpha blends by default when blitted, which would mix the frame with the
    // window's old contents; without blending the blit is a plain copy.
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface_, nullptr, ws, nullptr);
    SDL_UpdateWindowSurface(window_);
}

SdlRenderer::~SdlRenderer() {
    *alive_ = false;
    // The order follows ownership: the target belongs to the renderer, and the renderer draws on
    // the surface. The flag is cleared before this, so textures that outlive the renderer do not
    // destroy handles it has already freed.
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Counted in device pixels, which can exceed the window's logical size on a dense display. Gives 0
// when SDL cannot tell.
int SdlRenderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// The name given to createForWindowSurface wins; otherwise SDL's driver name is reported, such as
// "opengl" or "software".
std::string SdlRenderer::backendName() const {
    if (!reportedName_.empty()) return reportedName_;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

// True when SDL reports vsync on a renderer that is not software. In surface mode presenting is a
// memory copy, so the answer is false.
bool SdlRenderer::presentWaitsForDisplay() const {
    SDL_RendererInfo info{};
    if (surface_ || SDL_GetRendererInfo(renderer_, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

// Remembers the clip last given to SDL, so a run of batches with the same clip costs one SDL call.
// Code that changes SDL's clip directly must reset clipOn_ too, as beginFrame, beginTarget and
// endTarget do; otherwise a needed change would be skipped.
void SdlRenderer::applyClip(const IntRect* clip) {
    if (clip) {
        if (clipOn_ && clip_ == *clip) return;
        const SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
        SDL_RenderSetClipRect(renderer_, &r);
        clipOn_ = true;
        clip_ = *clip;
    } else if (clipOn_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
    }
}

void SdlRenderer::beginFrame(uint32_t clearRgba) {
    stats_ = {};
    ++frameNo_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    if (recording_) damage_.forget();   // the last frame never ended
    recording_ = false;
    // Counts the frame as fully redrawn until playRecorded works out the real area. Widened before
    // multiplying so that large outputs do not overflow an int.
    lastRedrawn_ = int64_t(outputWidth()) * outputHeight();
    if (surface_ && !target_ && ownBlits_ && partial_) {
        recording_ = true;
        // Nothing is drawn yet: the clear colour and the commands wait for playRecorded. The
        // vectors are emptied rather than replaced, which keeps their memory for the next frame.
        recordedClear_ = clearRgba;
        recorded_.clear();
        recordedVerts_.clear();
        recordedIndices_.clear();
        return;
    }
    if (surface_ && !target_ && ownBlits_) {
        // Cleared when first drawn to, unless a full-screen copy comes first.
        const SDL_Color c = sdlColor(clearRgba);
        // Packed so that the bytes lie in memory as r, g, b, a on a little-endian machine:
        // 0x336699FF becomes the word 0xFF996633, stored as 33 66 99 FF.
        clearWord_ = uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
        clearPending_ = true;
        return;
    }
    const SDL_Color c = sdlColor(clearRgba);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    sdlPending_ = true;
}

// Writes the postponed clear, once. It must run before anything reads or draws on the surface,
// unless the first drawing covers all of it, and again at the end of the frame in case nothing was
// drawn.
void SdlRenderer::settleClear() {
    if (!clearPending_) return;
    clearPending_ = false;
    // Plain stores: SDL's fill streams past the cache, and the frame reads these pixels back at once.
    auto* pixels = static_cast<uint8_t*>(surface_->pixels);
    // Rows are stepped by pitch, since SDL may pad them beyond width * 4 bytes.
    for (int y = 0; y < surface_->h; ++y)
        std::fill_n(reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * surface_->pitch), surface_->w, clearWord_);
}

namespace {
// True when the software renderer's rectangle blit draws this quad right: axis-aligned, the picture
// not turned, one colour, and (for solid fills) normal blending.
bool blitFriendly(const Vertex* q, bool textured, BlendMode mode) {
    // Corners come as top-left, top-right, bottom-left, bottom-right, so 0 and 1 share y while 0
    // and 2 share x. The comparison is exact: a quad tilted by the smallest amount fails. A
    // mirrored one still passes.
    if (q[0].y != q[1].y || q[0].x != q[2].x || q[3].x != q[1].x || q[3].y != q[2].y) return false;
    if (q[0].rgba != q[1].rgba || q[0].rgba != q[2].rgba || q[0].rgba != q[3].rgba) return false;
    if (!textured) return mode == BlendMode::Normal;
    // v constant along the top edge and u constant along the left one: a picture turned by 90
    // degrees fails, a flipped one passes.
    return q[0].v == q[1].v && q[0].u == q[2].u;
}
// A whole-pixel rectangle of one colour that SDL's software renderer would copy, stretch with its
// linear filter or mirror, as our own stretch describes it: the texels as SDL
// takes them off the corners (truncated), and the part it puts on the surface. Blits SDL makes whole
// and then crops are cropped alike; false leaves the quad to SDL (a stretch it clips by the clip
// rectangle alone, which moves its texels; texels past the picture; sizes it draws otherwise).
bool stretchOf(const Vertex* q, int texW, int texH, BlendMode mode, const IntRect& target, const IntRect& clipArea,
               StretchBlit& out) {
    const bool white = q[0].rgba == 0xFFFFFFFFu;
    // The condition splits at the question mark: with blending off the quad must be untinted
    // white, otherwise the mode must be Normal or Add, with whatever colour.
    if (mode == BlendMode::None ? !white : mode != BlendMode::Normal && mode != BlendMode::Add) return false;
    out.rgba = q[0].rgba;
    // The corners as they go to SDL (whole pixels); it reads the texels off the top-left and
    // bottom-right ones.
    int a = 0, b = 0;
    // a ends on the top-left corner and b on the bottom-right one, however the quad is flipped.
    // Mirrored left to right, with x 10, 0, 10, 0 and y 0, 0, 10, 10, a ends at 1 and b at 2.
    float x[4], y[4];
    for (int k = 0; k < 4; ++k) {
        x[k] = std::round(q[k].x);
        y[k] = std::round(q[k].y);
        if (x[k] <= x[a] && y[k] <= y[a]) a = k;
        if (x[k] >= x[b] && y[k] >= y[b]) b = k;
    }
    // A quad thinner than a pixel can round to no width or height.
    if (x[a] >= x[b] || y[a] >= y[b]) return false;
    const float fw = float(texW), fh = float(texH);
    // On a picture 64 texels wide, u from 0.25 to 0.75 gives sx 16 and sw 32. Mirrored, from 0.75
    // to 0.25, it gives sx 48 and sw -32, which the flip below turns into sw 32 and sx 16.
    int sx = int(q[a].u * fw), sy = int(q[a].v * fh);
    int sw = int(q[b].u * fw - float(sx)), sh = int(q[b].v * fh - float(sy));
    if (sw == 0 || sh == 0) return false;
    out.flipX = sw < 0;
    out.flipY = sh < 0;
    // The order counts: sw is made positive first, then taken off sx to reach the left edge.
    if (out.flipX) sw = -sw, sx -= sw;
    if (out.flipY) sh = -sh, sy -= sh;
    if (sx < 0 || sy < 0 || sx + sw > texW || sy + sh > texH || sw < 2 || sh < 2) return false;
    out.src = {sx, sy, sw, sh};
    out.dst = {int(x[a]), int(y[a]), int(x[b] - x[a]), int(y[b] - y[a])};
    const IntRect& d = out.dst;
    const bool mirrored = out.flipX || out.flipY;
    if (mirrored) {
        // SDL turns those through blitters of another channel order; ours copy or blend white only.
        if (mode != BlendMode::Normal || !white) return false;
        // The whole picture one to one is turned in its own channel order.
        if (sx == 0 && sy == 0 && sw == texW && sh == texH && sw == d.width && sh == d.height) return false;
    } else if (sw != d.width || sh != d.height) {
        // Refuses a stretch that lies inside the surface but crosses the clip; one that crosses
        // the surface's edge is kept. On an 800 x 600 surface, x 700 with width 200 passes, while
        // x 100 with width 200 under a clip starting at 150 goes to SDL. One-to-one copies do not
        // come through here.
        const bool pastTarget = d.x < target.x || d.y < target.y || d.x + d.width > target.x + target.width ||
                                d.y + d.height > target.y + target.height;
        const bool insideClip = d.x >= clipArea.x && d.y >= clipArea.y && d.x + d.width <= clipArea.x + clipArea.width &&
                                d.y + d.height <= clipArea.y + clipArea.height;
        if (!pastTarget && !insideClip) return false;
    }
    // When the quad and the clip do not meet, shown stays all zero and the result is still true,
    // so the quad counts as ours and is not handed to SDL.
    const int l = std::max(d.x, clipArea.x), t = std::max(d.y, clipArea.y);
    const int r = std::min(d.x + d.width, clipArea.x + clipArea.width), bt = std::min(d.y + d.height, clipArea.y + clipArea.height);
    out.shown = r > l && bt > t ? IntRect{l, t, r - l, bt - t} : IntRect{};
    return true;
}

// Sdl and Fill go through SDL's queue, while BlendFill, Raster and Stretch write the surface's
// pixels directly and need that queue flushed first. Skip draws nothing.
enum Kind : uint8_t { Sdl, Fill, BlendFill, Skip, Raster, Stretch };

// How one quad is drawn on the software surface. inside: the clip (or the surface) within the surface.
Kind quadKind(const Vertex* q, const GpuTexture* tex, BlendMode mode, bool ownBlits, const IntRect& whole,
              const IntRect& inside, StretchBlit& stretch) {
    // Rectangles SDL blits; corner colours that differ need its interpolating triangles.
    const bool uniform = q[0].rgba == q[1].rgba && q[0].rgba == q[2].rgba && q[0].rgba == q[3].rgba;
    // blitFriendly is told "textured" although there is no texture, so that fills in other modes
    // are not turned away here; the next two lines choose by mode.
    const bool rect = !tex && uniform && blitFriendly(q, true, mode);
    // With blending off the colour replaces what is below whatever its alpha; with normal blending
    // that holds for alpha 255. An alpha of 0 would change nothing and is skipped.
    if (rect && (mode == BlendMode::None || (mode == BlendMode::Normal && (q[0].rgba & 0xFF) == 0xFF))) return Fill;
    if (rect && mode == BlendMode::Normal) return (q[0].rgba & 0xFF) == 0 ? Skip : BlendFill;
    if (tex && ownBlits && uniform && blitFriendly(q, true, mode) &&
        stretchOf(q, tex->width(), tex->height(), mode, whole, inside, stretch))
        return Stretch;
    // Quads with differing corner colours go to SDL even when turned, and so do upright ones that
    // stretchOf refused. What remains has one colour and is tilted or turned, or is an untextured
    // fill with a mode such as Add.
    if (!uniform || blitFriendly(q, tex != nullptr, mode)) return Sdl;
    return Raster;
}

// Whether indices draw each quad of verts from its own four corners.
bool quadShaped(std::span<const Vertex> verts, std::span<const int> indices) {
    // Six indices for four vertices, in step: indices 6 to 11 must lie in 4 to 7. The order within
    // a quad is not checked. Passing this lets the callers treat quads separately.
    if (verts.size() % 4 != 0 || indices.size() != verts.size() / 4 * 6) return false;
    for (size_t i = 0; i < indices.size(); ++i) {
        const int quad = static_cast<int>(i / 6);
        if (indices[i] < quad * 4 || indices[i] > quad * 4 + 3) return false;
    }
    return true;
}

// The device pixels these corners may touch, within area.
IntRect cornerBounds(std::span<const Vertex> verts, const IntRect& area) {
    if (verts.empty()) return {};
    float l = verts[0].x, t = verts[0].y, r = l, b = t;
    for (const Vertex& v : verts) {
        l = std::min(l, v.x), t = std::min(t, v.y);
        r = std::max(r, v.x), b = std::max(b, v.y);
    }
    // Past the surface the numbers stop mattering (and may not fit an int).
    const float lim = 1e7f;
    // Widened by a pixel on both sides so that partly covered edge pixels are included: x from
    // 10.2 to 20.5 gives 9 up to 22, before the cut to area.
    const IntRect box{int(std::floor(std::max(l, -lim))) - 1, int(std::floor(std::max(t, -lim))) - 1, 0, 0};
    const int right = int(std::ceil(std::min(r, lim))) + 1, bottom = int(std::ceil(std::min(b, lim))) + 1;
    return FrameDamage::intersect({box.x, box.y, right - box.x, bottom - box.y}, area);
}

void put(std::vector<std::byte>& key, const void* p, size_t n) {
    const auto* b = static_cast<const std::byte*>(p);
    key.insert(key.end(), b, b + n);
}

} // namespace

// Takes effect at the next beginFrame, where partial_ decides whether to record. A frame already
// being recorded is still played.
void SdlRenderer::setPartialRedraw(bool on) {
    partial_ = on;
    damage_.forget();
}

// Recorded commands hold plain pointers to textures, so they are played while this one still
// exists. It does not check whether the recording uses this texture: destroying one in mid-frame
// costs that frame its partial redraw.
void SdlRenderer::textureGoing() {
    if (recording_) stopRecording();
}

// Draws what has been recorded so far over the whole surface. Later calls in the same frame then
// draw at once.
void SdlRenderer::stopRecording() {
    playRecorded(true);
    recording_ = false;
}

void SdlRenderer::listDamage() {
    const IntRect surf{0, 0, surface_->w, surface_->h};
    damage_.begin(surf.width, surf.height, recordedClear_);
    // One key buffer serves all commands and is rebuilt for each. Whatever changes a command's
    // pixels must go into its key, or a change would pass for an unchanged drawing and stay off
    // the screen.
    std::vector<std::byte>& key = keyScratch_;
    for (const Recorded& c : recorded_) {
        key.clear();
        if (c.fill) {
            // The leading tag keeps a fill's key apart from a triangle command's.
            const uint8_t tag = 1;
            put(key, &tag, 1);
            put(key, &c.clip, sizeof c.clip);
            put(key, &c.rgba, sizeof c.rgba);
            damage_.add(key, FrameDamage::intersect(c.clip, surf), true);
            continue;
        }
        const IntRect area = c.hasClip ? FrameDamage::intersect(c.clip, surf) : surf;
        const std::span<const Vertex> verts(recordedVerts_.data() + c.v0, c.vn);
        const std::span<const int> indices(recordedIndices_.data() + c.i0, c.in);
        const uint64_t texId = c.tex ? static_cast<const SdlTexture*>(c.tex)->id : 0;
        const uint8_t tag = 2, mode = static_cast<uint8_t>(c.mode), clipped = c.hasClip;
        put(key, &tag, 1);
        put(key, &texId, sizeof texId);
        put(key, &mode, 1);
        put(key, &clipped, 1);
        if (c.hasClip) put(key, &c.clip, sizeof c.clip);
        if (!quadShaped(verts, indices)) {
            // With no quads to split it into, the command is listed as one piece with all its
            // vertices and indices. It is marked inexact because SDL will draw it whole.
            put(key, verts.data(), verts.size_bytes());
            put(key, indices.data(), indices.size_bytes());
            damage_.add(key, cornerBounds(verts, area), false);
            continue;
        }
        // Quad by quad, each after the command's own part of the key.
        const size_t head = key.size();
        for (size_t qi = 0; qi < verts.size() / 4; ++qi) {
            const std::span<const Vertex> q = verts.subspan(qi * 4, 4);
            key.resize(head);
            put(key, q.data(), q.size_bytes());
            int local[6];
            // Indices are made relative to their own quad, so a quad keeps its key when quads
            // before it in the batch come or go: 4, 5, 7 in the second quad become 0, 1, 3.
            for (size_t k = 0; k < 6; ++k) local[k] = indices[qi * 6 + k] - static_cast<int>(qi * 4);
            put(key, local, sizeof local);
            StretchBlit sb;
            // Has to sort the quad as drawQuadsInSoftware will. The kinds we draw can be cut to a
            // changed rectangle with the same pixels as when drawn whole; SDL's cannot, so those
            // are marked inexact.
            const bool exact = quadKind(q.data(), c.tex, c.mode, ownBlits_, surf, area, sb) != Sdl;
            damage_.add(key, cornerBounds(q, area), exact);
        }
    }
}

void SdlRenderer::playRecorded(bool whole) {
    const IntRect surf{0, 0, surface_->w, surface_->h};
    recording_ = false;
    std::vector<IntRect> rects;
    // While most of each frame changes, a few frames go whole without being compared, then two
    // are compared again (the first only to have a last frame).
    if (!whole && unlistedFrames_ > 0) {
        --unlistedFrames_;
        whole = true;
    }
    if (whole) damage_.forget();
    else listDamage();
    if (whole) rects.push_back(surf);
    else rects = damage_.finish();

    const SDL_Color cc = sdlColor(recordedClear_);
    clearWord_ = uint32_t(cc.r) | uint32_t(cc.g) << 8 | uint32_t(cc.b) << 16 | uint32_t(cc.a) << 24;
    lastRedrawn_ = 0;
    for (const IntRect& d : rects) lastRedrawn_ += static_cast<int64_t>(d.width) * d.height;
    // Nothing changed: the surface still holds the last frame, and endFrame presents it again.
    if (rects.empty()) return;
    // Past about half the surface, drawing in pieces costs more than drawing whole.
    if (lastRedrawn_ * 2 > static_cast<int64_t>(surf.width) * surf.height) {
        // On a surface of 800000 pixels, pieces adding up to 450000 are drawn as one whole frame.
        // The countdown starts when there were several pieces, not for one large rectangle.
        if (!whole && rects.size() > 1) unlistedFrames_ = kUnlistedFrames;
        rects.assign(1, surf);
        lastRedrawn_ = static_cast<int64_t>(surf.width) * surf.height;
    }
    const bool all = rects.size() == 1 && rects[0] == surf;
    const std::vector<IntRect>* region = all ? nullptr : &rects;
    if (all) {
        clearPending_ = true;   // skipped when a full-screen copy comes first
    } else {
        // Clears just the changed rectangles, at once. The postponed clear fills the whole surface
        // and would wipe the parts kept from the last frame.
        auto* pixels = static_cast<uint8_t*>(surface_->pixels);
        for (const IntRect& d : rects)
            for (int y = d.y; y < d.y + d.height; ++y)
                std::fill_n(reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * surface_->pitch) + d.x,
                            d.width, clearWord_);
    }
    for (const Recorded& c : recorded_) {
        if (c.fill) {
            // With a region, the fill is repeated for each rectangle it meets. The rectangles must
            // not overlap, or a translucent fill would blend twice where they do.
            if (!region) fillNow(c.clip, c.rgba, nullptr);
            else
                for (const IntRect& d : rects)
                    if (FrameDamage::meets(d, c.clip)) fillNow(c.clip, c.rgba, &d);
            continue;
        }
        drawNow(c.tex, std::span<const Vertex>(recordedVerts_.data() + c.v0, c.vn),
                std::span<const int>(recordedIndices_.data() + c.i0, c.in), c.mode, c.hasClip ? &c.clip : nullptr, region);
    }
    // A frame without commands still needs its background.
    settleClear();
}

void SdlRenderer::drawNow(const GpuTexture* tex, std::span<const Vertex> verts, std::span<const int> indices,
                          BlendMode mode, const IntRect* clip, const std::vector<IntRect>* region) {
    // A false result comes before any quad is drawn, so SDL can take the whole batch without
    // drawing parts of it twice.
    if (drawQuadsInSoftware(tex, verts, indices, mode, clip, region)) return;
    settleClear();
    SDL_Texture* t = sdlTexture(tex);
    if (!region) {
        submitGeometry(t, verts, indices, mode, clip);
        return;
    }
    // Drawn by SDL as a whole where it meets the region, which then holds all of it.
    const IntRect area = clip ? *clip : IntRect{0, 0, surface_->w, surface_->h};
    const IntRect b = cornerBounds(verts, FrameDamage::intersect(area, {0, 0, surface_->w, surface_->h}));
    // Submitted once however many rectangles it meets, so that translucent triangles are not
    // blended twice.
    if (std::any_of(region->begin(), region->end(), [&](const IntRect& d) { return FrameDamage::meets(d, b); }))
        submitGeometry(t, verts, indices, mode, clip);
}

// Sorts the quads by kind, then draws them in order: runs of SDL's quads as one geometry call,
// ours one by one between them. Returns false without drawing a quad off the surface, with a
// target set, for indices that do not form quads, or when the texture cannot be read.
bool SdlRenderer::drawQuadsInSoftware(const GpuTexture* tex, std::span<const Vertex> verts,
                                      std::span<const int> indices, BlendMode mode, const IntRect* clip,
                                      const std::vector<IntRect>* region) {
    if (!surface_ || target_ || !quadShaped(verts, indices)) return false;
    const auto* st = static_cast<const SdlTexture*>(tex);
    RasterTexels texels;
    bool locked = false;
    const IntRect area = clip ? *clip : IntRect{0, 0, surface_->w, surface_->h};
    const int il = std::max(area.x, 0), it = std::max(area.y, 0);
    const IntRect inside{il, it, std::min(area.x + area.width, surface_->w) - il,
                         std::min(area.y + area.height, surface_->h) - it};
    const IntRect whole{0, 0, surface_->w, surface_->h};
    RasterPixels out{static_cast<uint8_t*>(surface_->pixels), surface_->pitch, surface_->w, surface_->h};
    const size_t quads = verts.size() / 4;
    size_t runStart = 0;
    // Sends the quads from runStart up to end, exclusive, to SDL as one batch with indices counted
    // from 0 again. An empty run sends nothing.
    auto flushRun = [&](size_t end) {
        if (end > runStart) {
            // Rectangles go to SDL as tl-tr-br, tl-br-bl: the order it turns into a blit.
            quadScratch_.clear();
            for (size_t qi = runStart; qi < end; ++qi) {
                const int b = static_cast<int>((qi - runStart) * 4);
                int tl = 0;
                const Vertex* q = &verts[qi * 4];
                for (int k = 1; k < 4; ++k)
                    if (q[k].x + q[k].y < q[tl].x + q[tl].y) tl = k;
                // Both orders cut the quad along its top-left to bottom-right diagonal: corners 0
                // and 3 when one of them is top left, corners 1 and 2 when a flip has put one of
                // those there. The smallest x + y marks the top-left corner.
                static constexpr int kMain[6] = {0, 1, 3, 0, 3, 2}, kOther[6] = {0, 1, 2, 1, 3, 2};
                const int* order = (tl == 0 || tl == 3) ? kMain : kOther;
                for (int k = 0; k < 6; ++k) quadScratch_.push_back(b + order[k]);
            }
            // Whole-pixel corners: a width like 47.99997 would send SDL down its slow stretching blit.
            snapScratch_.assign(verts.begin() + static_cast<std::ptrdiff_t>(runStart * 4),
                                verts.begin() + static_cast<std::ptrdiff_t>(end * 4));
            for (size_t qi = 0; qi < end - runStart; ++qi) {
                Vertex* q = &snapScratch_[qi * 4];
                if (!blitFriendly(q, st != nullptr, mode)) continue;   // gradients keep their exact corners
                for (int k = 0; k < 4; ++k) {
                    q[k].x = std::round(q[k].x);
                    q[k].y = std::round(q[k].y);
                }
            }
            submitGeometry(sdlTexture(tex), snapScratch_, quadScratch_, mode, clip);
            sdlPending_ = true;
        }
        runStart = end;
    };
    // Sort each quad first, so a texture that cannot be read fails before anything is drawn.
    kinds_.resize(quads);
    // A slot here is meaningful for quads sorted as Stretch, and one in quadBounds_ for quads not
    // skipped before the region test. Other slots may hold leftovers from earlier batches.
    stretches_.resize(quads);
    if (region) quadBounds_.resize(quads);
    bool anyRaster = false;
    for (size_t qi = 0; qi < quads; ++qi) {
        kinds_[qi] = quadKind(&verts[qi * 4], tex, mode, ownBlits_, whole, inside, stretches_[qi]);
        // Drawing in part, quads that miss the region are left out.
        if (region && kinds_[qi] != Skip) {
            const IntRect b = quadBounds_[qi] = cornerBounds(verts.subspan(qi * 4, 4), inside);
            if (std::none_of(region->begin(), region->end(), [&](const IntRect& d) { return FrameDamage::meets(d, b); }))
                kinds_[qi] = Skip;
        }
        if (kinds_[qi] == Stretch || kinds_[qi] == Raster) anyRaster = true;
    }
    if (clearPending_) {
        // Quad 0 exists, since drawTriangles turns away empty batches and quadShaped wants whole
        // quads. An unblended copy over the entire surface replaces every pixel, so the clear can
        // be dropped.
        const StretchBlit& first = stretches_[0];
        if (!(kinds_[0] == Stretch && mode == BlendMode::None && first.dst == whole && first.shown == whole))
            settleClear();
        clearPending_ = false;
    }
    SDL_Texture* t = nullptr;
    // Texels are fetched when at least one quad is drawn by our own loops. Shared pixels are read
    // from the caller's bitmap, with no SDL texture involved.
    if (anyRaster && st && st->pixels) {
        texels = {st->pixels->pixels.data(), st->pixels->width * 4, tex->width(), tex->height()};
    } else if (anyRaster && st) {
        t = st->tex;
        void* px = nullptr;
        int pitch = 0;
        if (!t || SDL_LockTexture(t, nullptr, &px, &pitch) != 0) return false;
        locked = true;
        texels = {static_cast<const uint8_t*>(px), pitch, tex->width(), tex->height()};
    }
    // One quad of our own kinds, within limit when given (its pixels there as when drawn whole).
    const auto drawOwn = [&](size_t qi, const IntRect* limit) {
        const Vertex* q = &verts[qi * 4];
        if (kinds_[qi] == Fill) {
            // An opaque solid rectangle replaces what is under it: a plain fill, many times faster than blending.
            applyClip(limit ? limit : clip);
            const SDL_Color c = sdlColor(q[0].rgba);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            // Corners 0 and 3 are opposite each other, so the smaller and larger of the two give
            // the edges of a flipped quad as well.
            const float l = std::round(std::min(q[0].x, q[3].x)), tp = std::round(std::min(q[0].y, q[3].y));
            const float r = std::round(std::max(q[0].x, q[3].x)), b = std::round(std::max(q[0].y, q[3].y));
            const SDL_FRect fr{l, tp, r - l, b - tp};
            SDL_RenderFillRectF(renderer_, &fr);
            sdlPending_ = true;
            return;
        }
        if (sdlPending_) {
            SDL_RenderFlush(renderer_);   // what SDL queued lands before we draw over it
            sdlPending_ = false;
        }
        if (kinds_[qi] == BlendFill) {
            // Rounding lets neighbouring fills meet exactly: one from 0 to 10.5 and one from 10.5
            // to 20 cover 0 to 11 and 11 to 20, with no gap and no column blended twice.
            const int l = static_cast<int>(std::lround(std::min(q[0].x, q[3].x)));
            const int tp = static_cast<int>(std::lround(std::min(q[0].y, q[3].y)));
            const int r = static_cast<int>(std::lround(std::max(q[0].x, q[3].x)));
            const int b = static_cast<int>(std::lround(std::max(q[0].y, q[3].y)));
            blendFillRect(out, {l, tp, r - l, b - tp}, q[0].rgba, limit ? *limit : area);
            return;
        }
        if (kinds_[qi] == Stretch) {
            // A copy, because shown is cut to this rectangle while the next one needs it uncut.
            StretchBlit sb = stretches_[qi];
            if (limit) sb.shown = FrameDamage::intersect(sb.shown, *limit);
            // Large ones are not kept: a few would hold megabytes.
            static constexpr int kKeptArea = 128 * 128;
            // One-to-one copies need no stretching, so keeping them would gain nothing. The limit
            // of 128 * 128 is 16384 pixels, or 64 KiB a piece.
            if ((sb.src.width == sb.dst.width && sb.src.height == sb.dst.height && !sb.flipX && !sb.flipY) ||
                sb.dst.width * sb.dst.height > kKeptArea)
                stretchBlit(out, texels, sb, mode);
            else
                putStretched(out, keptStretch(static_cast<const SdlTexture*>(tex)->id, texels, sb, mode), sb, mode);
            return;
        }
        rasterQuad(out, st ? &texels : nullptr, q, mode, area, limit);
    };
    for (size_t qi = 0; qi < quads; ++qi) {
        // SDL's quads go whole, with the clip they were given: one that meets the region lies inside it.
        if (kinds_[qi] == Sdl) continue;
        // SDL's quads before this one go out first, which keeps the painting order. The kinds Sdl,
        // Sdl, Fill, Sdl become a geometry call with two quads, a fill, and a call with one.
        flushRun(qi);
        runStart = qi + 1;
        if (kinds_[qi] == Skip) continue;
        if (!region) {
            drawOwn(qi, nullptr);
            continue;
        }
        const IntRect& b = quadBounds_[qi];
        for (const IntRect& d : *region)
            if (FrameDamage::meets(d, b)) {
                // Already cut to the clip, so drawOwn can use limit in its place.
                const IntRect limit = FrameDamage::intersect(area, d);
                drawOwn(qi, &limit);
            }
    }
    // Sends the SDL quads left after the last of ours.
    flushRun(quads);
    if (locked) SDL_UnlockTexture(t);
    return true;
}

// Returns finished pixels of the destination's size, made now or found from an earlier frame. They
// belong to the slot, which a later call may refill, so use them before calling again.
const uint32_t* SdlRenderer::keptStretch(uint64_t texId, const RasterTexels& texels, const StretchBlit& s,
                                         BlendMode mode) {
    const bool forBlending = mode != BlendMode::None;
    const auto same = [&](const KeptStretch& k) {
        // Position, colour and the shown part are not compared, so a picture sliding across the
        // screen finds its pixels again. In turn, the kept pixels must not depend on those three.
        return k.texId == texId && k.forBlending == forBlending && k.s.src == s.src && k.s.dst.width == s.dst.width &&
               k.s.dst.height == s.dst.height && k.s.flipX == s.flipX && k.s.flipY == s.flipY;
    };
    for (KeptStretch& k : kept_)
        if (same(k)) {
            k.lastFrame = frameNo_;
            return k.px.data();
        }
    // A new one takes the place of the one longest unused (its buffer kept), once there are enough.
    static constexpr size_t kMaxKept = 96;
    // With the caller's limit of 16384 pixels a piece, 96 slots hold at most 6 MiB of pixels.
    KeptStretch* slot = nullptr;
    if (kept_.size() < kMaxKept) slot = &kept_.emplace_back();
    else
        slot = &*std::min_element(kept_.begin(), kept_.end(),
                                  [](const KeptStretch& a, const KeptStretch& b) { return a.lastFrame < b.lastFrame; });
    slot->texId = texId;
    slot->s = s;
    slot->forBlending = forBlending;
    slot->lastFrame = frameNo_;
    slot->px.resize(static_cast<size_t>(s.dst.width) * static_cast<size_t>(s.dst.height));
    stretchPixels(texels, s, forBlending, slot->px.data());
    return slot->px.data();
}

void SdlRenderer::drawTriangles(const GpuTexture* tex, std::span<const Vertex> verts, std::span<const int> indices,
                                BlendMode mode, const IntRect* clip) {
    if (verts.empty() || indices.empty()) return;
    // Counts calls as they arrive, so the statistics are the same whether the frame is later
    // redrawn whole, in part or not at all.
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(indices.size() / 3);
    if (recording_) {
        Recorded c;
        c.tex = tex;
        c.mode = mode;
        c.hasClip = clip != nullptr;
        if (clip) c.clip = *clip;
        // Vertices and indices are copied, since the caller's spans need not last until endFrame.
        // The command stores offsets because pointers into these vectors would go stale as they
        // grow. Indices still count from the command's own first vertex.
        c.v0 = recordedVerts_.size();
        c.vn = verts.size();
        c.i0 = recordedIndices_.size();
        c.in = indices.size();
        recordedVerts_.insert(recordedVerts_.end(), verts.begin(), verts.end());
        recordedIndices_.insert(recordedIndices_.end(), indices.begin(), indices.end());
        recorded_.push_back(c);
        return;
    }
    drawNow(tex, verts, indices, mode, clip, nullptr);
}

void SdlRenderer::submitGeometry(SDL_Texture* t, std::span<const Vertex> verts, std::span<const int> indices,
                                 BlendMode mode, const IntRect* clip) {
    applyClip(clip);
    // SDL takes the blend mode from the texture when there is one, and from the renderer's draw
    // state otherwise.
    if (t) SDL_SetTextureBlendMode(t, sdlBlend(mode));
    else SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(mode));
    // The buffer is kept between calls, so a batch no larger than earlier ones needs no
    // allocation.
    vertexScratch_.resize(verts.size() * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(vertexScratch_.data());
    for (size_t i = 0; i < verts.size(); ++i) {
        const Vertex& v = verts[i];
        out[i].position = {v.x, v.y};
        out[i].color = sdlColor(v.rgba);
        out[i].tex_coord = {v.u, v.v};
    }
    SDL_RenderGeometry(renderer_, t, out, static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::fillRect(const IntRect& r, uint32_t rgba) {
    ++stats_.drawCalls;
    if (recording_) {
        Recorded c;
        c.fill = true;
        // A recorded fill keeps its rectangle in clip; listDamage and playRecorded read it from
        // there.
        c.clip = r;
        c.rgba = rgba;
        recorded_.push_back(c);
        return;
    }
    fillNow(r, rgba, nullptr);
}

// Translucent fills on the surface are blended by our own loop, and the rest go to SDL. only, when
// given, limits the fill to one changed rectangle.
void SdlRenderer::fillNow(const IntRect& r, uint32_t rgba, const IntRect* only) {
    settleClear();
    if (surface_ && !target_ && (rgba & 0xFF) != 0xFF) {
        // Earlier SDL drawing must land first, or it would come out on top of this fill.
        if (sdlPending_) SDL_RenderFlush(renderer_);
        sdlPending_ = false;
        RasterPixels out{static_cast<uint8_t*>(surface_->pixels), surface_->pitch, surface_->w, surface_->h};
        blendFillRect(out, r, rgba, only ? *only : IntRect{0, 0, surface_->w, surface_->h});
        return;
    }
    // With only null this removes a clip left by an earlier batch, which would otherwise cut the
    // fill.
    applyClip(only);
    sdlPending_ = true;
    const SDL_Color c = sdlColor(rgba);
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_Rect sr{r.x, r.y, r.width, r.height};
    SDL_RenderFillRect(renderer_, &sr);
}

void SdlRenderer::endFrame() {
    if (recording_) playRecorded(false);
    settleClear();
    // Presenting also runs what SDL still has queued, so surface_ is complete before it is copied
    // to the window.
    SDL_RenderPresent(renderer_);
    if (window_) presentToWindow();
}

std::optional<Bitmap> SdlRenderer::readPixels(const IntRect& r) {
    // Recorded commands have not reached the surface yet. They are played whole, so reading in
    // mid-frame gives up that frame's partial redraw.
    if (recording_) stopRecording();
    if (!target_) settleClear();
    // An empty rectangle gives no bitmap, like a failed read, but without a warning.
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    Bitmap b(r.width, r.height);
    const SDL_Rect sr{r.x, r.y, r.width, r.height};
    if (SDL_RenderReadPixels(renderer_, &sr, SDL_PIXELFORMAT_RGBA32, b.pixels.data(), r.width * 4) != 0) {
        logWarn(std::string("cannot read pixels: ") + SDL_GetError());
        return std::nullopt;
    }
    return b;
}

bool SdlRenderer::beginTarget(int w, int h) {
    // What was recorded belongs to the main surface, so it is drawn before the target changes,
    // even if the call then fails.
    if (recording_) stopRecording();
    settleClear();
    // Targets do not nest: a second beginTarget before endTarget returns false and leaves the
    // first in place.
    if (target_ || w <= 0 || h <= 0 || !SDL_RenderTargetSupported(renderer_)) return false;
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_) return false;
    if (SDL_SetRenderTarget(renderer_, target_) != 0) {
        SDL_DestroyTexture(target_);
        target_ = nullptr;
        return false;
    }
    // The clip set for the main output does not apply to the target, so both SDL's clip and our
    // record of it start from none.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    return true;
}

std::optional<Bitmap> SdlRenderer::endTarget() {
    if (!target_) return std::nullopt;
    int w = 0, h = 0;
    SDL_QueryTexture(target_, nullptr, nullptr, &w, &h);
    // Read before switching back, because readPixels takes the current target. If it fails, the
    // target is still released and drawing returns to the main output.
    auto pixels = readPixels({0, 0, w, h});
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(target_);
    target_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    return pixels;
}

std::unique_ptr<GpuTexture> SdlRenderer::createTexture(const Bitmap& bmp) {
    // An empty bitmap gives null, as does a failure in SDL, so callers have to check. Otherwise
    // the pixels are copied and the bitmap may go.
    if (bmp.empty()) return nullptr;
    // Software mode: streaming, so the quad rasteriser can read the pixels in place.
    SDL_Texture* t = makeSdlTexture(renderer_, bmp, surface_ != nullptr);
    if (!t) return nullptr;
    return std::make_unique<SdlTexture>(serial(), bmp.width, bmp.height, t, alive_, this);
}

// In surface mode this keeps a pointer to the bitmap, and an SDL texture is made when sdlTexture
// first needs one. With a window's renderer the pixels are copied as usual.
std::unique_ptr<GpuTexture> SdlRenderer::createTextureOver(const Bitmap& bmp) {
    if (!surface_) return createTexture(bmp);
    if (bmp.empty()) return nullptr;
    return std::make_unique<SdlTexture>(serial(), bmp, alive_, this);
}

SDL_Texture* SdlRenderer::sdlTexture(const GpuTexture* tex) {
    if (!tex) return nullptr;
    // Creating the SDL texture late changes a texture that callers hold as const. The static cast
    // relies on tex having been made by this class.
    auto* st = const_cast<SdlTexture*>(static_cast<const SdlTexture*>(tex));
    // Static access is enough, since our own loops read the shared bitmap directly. After a
    // failure tex stays null and the next call tries again.
    if (!st->tex && st->pixels) st->tex = makeSdlTexture(renderer_, *st->pixels, false);
    return st->tex;
}

} // namespace eng
