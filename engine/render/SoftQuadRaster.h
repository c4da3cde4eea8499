#pragma once
// Internal to the software backend: draws one textured or solid parallelogram straight into
// RGBA pixels (affine mapping, nearest texel), far faster than generic triangle filling.
#include "engine/display/BlendMode.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"

#include <cstdint>

namespace eng {

struct RasterPixels {
    uint8_t* pixels = nullptr;   // R G B A bytes
    int pitch = 0;               // bytes per row
    int width = 0, height = 0;
};

struct RasterTexels {
    const uint8_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
};

// q: top-left, top-right, bottom-left, bottom-right of the quad's own space (the fourth corner is
// taken as tl + (tr - tl) + (bl - tl)). Colour is the first vertex's; tex null fills solid.
// limit, when given: only the pixels inside it, each as the quad drawn under clip alone draws it.
void rasterQuad(RasterPixels& dst, const RasterTexels* tex, const Vertex q[4], BlendMode mode, const IntRect& clip,
                const IntRect* limit = nullptr);

// A translucent rectangle (0xRRGGBBAA) blended over r within clip, with the very arithmetic of SDL's
// blended rectangle fill, so either may draw it; SDL's own costs several times more on our surface.
void blendFillRect(RasterPixels& dst, const IntRect& r, uint32_t rgba, const IntRect& clip);

// A picture rectangle stretched (or mirrored) onto a whole-pixel rectangle, sampled with the taps
// and 7-bit weights of SDL's linear stretch and blended with the arithmetic of the blitter SDL's
// software renderer ends in, so either may draw it. SDL's way allocates a picture of the
// destination's size and walks the pixels three or four times; this walks them once.
struct StretchBlit {
    IntRect src;     // texels, inside the texture, at least 2 x 2
    IntRect dst;     // device pixels; may reach past the target
    IntRect shown;   // the part of dst drawn, inside the target: as SDL crops a blit it made whole
    bool flipX = false, flipY = false;
    // The quad's colour (0xRRGGBBAA). Tinted, faded or added pictures go through the arithmetic of
    // SDL's generic blitter, which it takes for them (not mirrored ones).
    uint32_t rgba = 0xFFFFFFFFu;
};
// mode Normal blends, Add adds, None copies (white only).
void stretchBlit(RasterPixels& dst, const RasterTexels& tex, const StretchBlit& s, BlendMode mode);
// stretchBlit in two halves, so that a picture drawn again at the same size is stretched once:
// the stretched picture (mirrored as asked) into s.dst.width x s.dst.height words, row after row
// (forBlending: pixels over clear texels may be left clear but unworked)...
void stretchPixels(const RasterTexels& tex, const StretchBlit& s, bool forBlending, uint32_t* out);
// ...and those words put at s.shown as stretchBlit puts them.
void putStretched(RasterPixels& dst, const uint32_t* px, const StretchBlit& s, BlendMode mode);

// Blends go eight pixels a step where the processor has AVX2, four elsewhere, with the same bytes
// out. Tests turn the wide steps off to check the narrow ones too; returns whether they are now on.
bool useWideBlends(bool on);
// The blend path now in use, without changing it: "AVX2, 8 pixels a step", "SSE2, 4 pixels a step"
// or "plain, 1 pixel a step".
const char* blendPathInUse();

} // namespace eng
