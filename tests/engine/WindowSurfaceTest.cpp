// Our software drawing shown in a window (displays whose OpenGL runs on the processor): the window
// shows what the frame drew, at every size the window takes, and a picture uploaded before a size
// change still draws after it. The driver it reports is the renderer it stands in for.
#include "engine/particles/GpuCheck.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/TextureSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>

namespace {

using namespace eng;

struct Video {
    Video() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~Video() {
        if (up) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool up = false;
};

Bitmap pattern(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.set(x, y, 0xFF000000u | static_cast<uint32_t>((x * 37) ^ (y * 91 << 8) ^ (x * y)));
    return b;
}

// The window's pixels as RGBA bytes, alpha set opaque (its surface may have none).
Bitmap windowPixels(SDL_Window* w) {
    SDL_Surface* ws = SDL_GetWindowSurface(w);
    SDL_Surface* c = SDL_ConvertSurfaceFormat(ws, SDL_PIXELFORMAT_RGBA32, 0);
    Bitmap b(c->w, c->h);
    for (int y = 0; y < c->h; ++y)
        for (int x = 0; x < c->w; ++x) {
            const auto* p = static_cast<const uint8_t*>(c->pixels) + y * c->pitch + x * 4;
            uint8_t* d = b.at(x, y);
            d[0] = p[0], d[1] = p[1], d[2] = p[2], d[3] = 0xFF;
        }
    SDL_FreeSurface(c);
    return b;
}

void opaque(Bitmap& b) {
    for (size_t i = 3; i < b.pixels.size(); i += 4) b.pixels[i] = 0xFF;
}

// A turned picture (our rasteriser) and a translucent fill over a clear colour.
void drawFrame(SdlRenderer& r, TextureSource& src) {
    r.beginFrame(0x203040FFu);
    const float w = float(r.outputWidth()), h = float(r.outputHeight());
    const std::array<Vertex, 4> q{{{w * 0.5f, 2, 0, 0}, {w - 2, h * 0.5f, 1, 0}, {2, h * 0.5f, 0, 1}, {w * 0.5f, h - 2, 1, 1}}};
    const std::array<int, 6> idx{0, 1, 2, 1, 3, 2};
    r.drawTriangles(src.gpu(r), q, idx, BlendMode::Normal, nullptr);
    r.fillRect({3, 3, 10, 8}, 0xFF000080u);
    r.endFrame();
}

TEST(WindowSurface, TheWindowShowsEachFrameAtEverySize) {
    Video video;
    ASSERT_TRUE(video.up) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 64, 48, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto r = SdlRenderer::createForWindowSurface(window, "opengl");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->driverDescription(), "opengl");
        EXPECT_FALSE(isSoftwareDriver(r->driverDescription()));   // effects stay as on that driver
        EXPECT_FALSE(r->presentWaitsForDisplay());
        TextureSource src(pattern(16, 16));
        for (const auto& [w, h] : {std::pair{64, 48}, std::pair{100, 70}, std::pair{40, 90}}) {
            SDL_SetWindowSize(window, w, h);
            r->followWindowSize();
            ASSERT_EQ(r->outputWidth(), w);
            ASSERT_EQ(r->outputHeight(), h);
            drawFrame(*r, src);
            ASSERT_EQ(src.gpu(*r)->rendererSerial(), r->serial());
            auto drawn = r->readPixels({0, 0, w, h});
            ASSERT_TRUE(drawn);
            opaque(*drawn);
            // The picture reached the middle of the frame.
            EXPECT_NE(drawn->get(w / 2, h / 2), 0x203040FFu) << w << "x" << h;
            EXPECT_EQ(windowPixels(window).pixels, drawn->pixels) << w << "x" << h;
        }
    }
    SDL_DestroyWindow(window);
}

} // namespace
