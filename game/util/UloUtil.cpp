/*
 * Picks the game's random source and cuts rectangles out of a capture of the stage. The shorter
 * StageCapture() fetches stage and renderer from AppLinks and passes them to the longer one, which
 * draws the whole viewport and copies the wanted part pixel by pixel.
 */
#include "util/UloUtil.h"

#include <algorithm>

#include "AppLinks.h"
#include "engine/display/Stage.h"
#include "engine/render/Renderer.h"

namespace vn {

// Looks the source up on every call, so one set in AppLinks later takes effect at once. Callers
// get a reference to the shared generator, and their draws advance it for everyone else.
eng::Random& UloUtil::gameRandom() {
    auto* r = AppLinks::getInstance().random;
    return r ? *r : eng::Random::global();
}

std::optional<eng::Bitmap> UloUtil::StageCapture(eng::Stage& stage, eng::Renderer& renderer, int x, int y, int width,
                                                 int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // Raised to at least 1, so a stage without a size yet does not ask for an empty capture.
    const int vw = std::max(1, stage.viewportWidth()), vh = std::max(1, stage.viewportHeight());
    // The scale of 1.0 makes one point one pixel, so x and y can serve directly as indices into
    // the captured buffer.
    auto whole = stage.capture(renderer, eng::Rect{0, 0, double(vw), double(vh)}, 1.0);
    if (!whole) return std::nullopt;
    // Starts out white, and the loops skip whatever lies outside the capture, so those pixels stay
    // white. With x = -10 and width 100, columns 0 to 9 remain white and column 10 takes the
    // capture's column 0.
    eng::Bitmap out(width, height, 0xFFFFFFFFu);
    for (int row = 0; row < height; ++row) {
        const int sy = y + row;
        if (sy < 0 || sy >= whole->height) continue;
        for (int col = 0; col < width; ++col) {
            const int sx = x + col;
            if (sx < 0 || sx >= whole->width) continue;
            uint8_t* d = out.at(col, row);
            const uint8_t* s = whole->at(sx, sy);
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            // The capture's own alpha is dropped and its colour is taken as it is, without
            // blending it over the white.
            d[3] = 255;
        }
    }
    return out;
}

std::optional<eng::Bitmap> UloUtil::StageCapture(int x, int y, int width, int height) {
    auto& s = AppLinks::getInstance();
    // Either one may be unset, for which the caller gets nullopt, the same answer as for a failed
    // capture.
    if (!s.stage || !s.renderer) return std::nullopt;
    return StageCapture(*s.stage, *s.renderer, x, y, width, height);
}

} // namespace vn
