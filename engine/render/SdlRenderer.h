#pragma once
// Backend header (app and tests only; game code never includes it): SDL_Renderer with batched
// SDL_RenderGeometry, clip rectangles and blend modes.
#include "engine/render/FrameDamage.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftQuadRaster.h"

#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class SdlRenderer final : public Renderer {
public:
    // Hardware-or-whatever renderer for a window; null on failure (logged).
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync);
    // Software renderer drawing into its own w x h RGBA surface (headless runs, golden tests).
    static std::unique_ptr<SdlRenderer> createSoftware(int w, int h);
    // Our software drawing for a window, each finished frame copied to the window's surface: for
    // displays whose only OpenGL runs on the processor. It reports itself as `reportedName` (the
    // renderer it stands in for), so what depends on the driver stays as it was.
    static std::unique_ptr<SdlRenderer> createForWindowSurface(SDL_Window* window, std::string reportedName);
    ~SdlRenderer() override;

    int outputWidth() const override;
    int outputHeight() const override;
    void beginFrame(uint32_t clearRgba) override;
    void drawTriangles(const GpuTexture* tex, std::span<const Vertex> verts, std::span<const int> indices,
                       BlendMode mode, const IntRect* clip) override;
    void fillRect(const IntRect& r, uint32_t rgba) override;
    void endFrame() override;
    std::optional<Bitmap> readPixels(const IntRect& r) override;
    bool beginTarget(int w, int h) override;
    std::optional<Bitmap> endTarget() override;
    std::unique_ptr<GpuTexture> createTexture(const Bitmap& bmp) override;
    // Software surface: the texture reads the bitmap's own pixels; SDL gets a copy only when a
    // picture has to go through SDL's drawing.
    std::unique_ptr<GpuTexture> createTextureOver(const Bitmap& bmp) override;
    std::string backendName() const override;

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The OpenGL renderer string behind SDL's renderer ("" when it does not draw with OpenGL).
    std::string glRendererName() const;
    // True when SDL's renderer draws on the processor itself.
    bool sdlSoftware() const;
    // A window-surface renderer follows its window's size (its drawing surface made anew, every
    // texture uploaded again); before the frame's viewport is set. Others: nothing.
    void followWindowSize();
    // True when presenting waits for the display's refresh (a window renderer with vsync).
    bool presentWaitsForDisplay() const;
    // Off: upright pictures and the frame's clear go through SDL's own blitters and fill, as
    // benchmark floors measure them. On by default.
    void setOwnBlits(bool on) { ownBlits_ = on; }
    // On the software surface a frame draws again only the pixels that may differ from the last
    // one: what the frame's draws cover where they differ from the last frame's (moved, changed,
    // come or gone, or drawn in another order). The surface keeps the rest. On by default; off
    // draws every frame whole, as does the frame after redrawWholeNextFrame.
    void setPartialRedraw(bool on);
    void redrawWholeNextFrame() { damage_.forget(); }
    // Device pixels the last frame drew again (the whole surface for a whole frame).
    int64_t lastRedrawnPixels() const { return lastRedrawn_; }
    // Its textures call it as they go: a frame being recorded that may name one is drawn at once.
    void textureGoing();

private:
    SdlRenderer() = default;
    void applyClip(const IntRect* clip);
    void submitGeometry(SDL_Texture* t, std::span<const Vertex> verts, std::span<const int> indices, BlendMode mode,
                        const IntRect* clip);
    // Software surface only: turned and blended quads drawn by our own rasteriser, rectangles by SDL.
    // region, when given, limits the pixels drawn without changing how each quad is drawn: quads of
    // our own kinds are cut to its rectangles, those SDL draws go whole (the region holds them).
    bool drawQuadsInSoftware(const GpuTexture* tex, std::span<const Vertex> verts, std::span<const int> indices,
                             BlendMode mode, const IntRect* clip, const std::vector<IntRect>* region = nullptr);
    void drawNow(const GpuTexture* tex, std::span<const Vertex> verts, std::span<const int> indices, BlendMode mode,
                 const IntRect* clip, const std::vector<IntRect>* region);
    void fillNow(const IntRect& r, uint32_t rgba, const IntRect* only);
    // The recorded frame's draws told to damage_.
    void listDamage();
    // The recorded frame put on the surface: its damaged parts, or all of it.
    void playRecorded(bool whole);
    // Something needs the surface before the frame ends: what is recorded is drawn whole, and the
    // rest of the frame straight away.
    void stopRecording();

    void settleClear();
    // SDL's texture of a picture, made from its pixels the first time SDL has to draw it.
    SDL_Texture* sdlTexture(const GpuTexture* tex);
    // The stretched pixels of s, kept for the next time the same picture is drawn at that size
    // (falling coins: dozens a frame).
    const uint32_t* keptStretch(uint64_t texId, const RasterTexels& texels, const StretchBlit& s, BlendMode mode);

    bool makeSurface(int w, int h);
    void presentToWindow();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;      // owned when software
    SDL_Window* window_ = nullptr;        // the window a software surface is copied to
    std::string reportedName_;
    SDL_Texture* target_ = nullptr;       // offscreen target between beginTarget and endTarget
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<uint8_t> vertexScratch_;
    std::vector<int> quadScratch_;
    std::vector<Vertex> snapScratch_;
    std::vector<uint8_t> kinds_;
    std::vector<IntRect> quadBounds_;  // drawing in part: each quad's pixels, found while sorting
    std::vector<StretchBlit> stretches_;
    struct KeptStretch {
        uint64_t texId = 0;
        StretchBlit s;
        bool forBlending = false;
        uint64_t lastFrame = 0;
        std::vector<uint32_t> px;
    };
    std::vector<KeptStretch> kept_;
    uint64_t frameNo_ = 0;
    bool sdlPending_ = false;   // SDL has queued drawing not yet on the surface
    bool clipOn_ = false;
    bool ownBlits_ = true;
    bool clearPending_ = false;   // the frame's clear, not yet on the surface
    uint32_t clearWord_ = 0;
    IntRect clip_;

    // The frame's draws, kept until its end when redrawing in part.
    struct Recorded {
        const GpuTexture* tex = nullptr;   // null: untextured, or a rectangle fill when fill is set
        BlendMode mode = BlendMode::Normal;
        bool hasClip = false, fill = false;
        IntRect clip;
        uint32_t rgba = 0;                 // fills
        size_t v0 = 0, vn = 0, i0 = 0, in = 0;
    };
    bool partial_ = true;
    bool recording_ = false;
    uint32_t recordedClear_ = 0;
    std::vector<Recorded> recorded_;
    std::vector<Vertex> recordedVerts_;
    std::vector<int> recordedIndices_;
    std::vector<std::byte> keyScratch_;
    FrameDamage damage_;
    static constexpr int kUnlistedFrames = 4;
    int unlistedFrames_ = 0;   // frames still to draw whole without comparing
    int64_t lastRedrawn_ = 0;
};

} // namespace eng
