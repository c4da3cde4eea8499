// CPU time per frame of a busy stage (300 moving images, 20 text fields) in the software renderer,
// printed as a ratio against the floor: four full-screen 480x800 copies through the same renderer.
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/TextField.h"
#include "engine/texture/TextureAtlas.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace eng;

namespace {

std::unique_ptr<TextureAtlas> makeAtlas() {
    // Eight 48x48 pictures with soft edges in one 256x128 sheet.
    Bitmap b(256, 128, 0);
    std::string xml = "<TextureAtlas imagePath=\"bench.png\">";
    for (int i = 0; i < 8; ++i) {
        // Cells are 64 pixels apart and pictures 48 wide, which leaves 16 transparent pixels
        // between neighbours. Picture 5 starts at (64, 64).
        const int ox = (i % 4) * 64, oy = (i / 4) * 64;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const double d = std::hypot(x - 23.5, y - 23.5);
                // Opaque inside radius 20, then fading to nothing at 24: a distance of 22 gives
                // alpha 126. The soft rim makes the renderer blend instead of just copying.
                const auto a = static_cast<uint32_t>(d < 20 ? 255 : d < 24 ? (24 - d) * 63 : 0);
                // Alpha sits in the low byte. The last picture, i = 7, has red 215 and green 60,
                // so no channel spills into its neighbour.
                b.set(ox + x, oy + y, (uint32_t(40 + i * 25) << 24) | (uint32_t(200 - i * 20) << 16) | (120u << 8) | a);
            }
        char name[128];
        std::snprintf(name, sizeof name, "<SubTexture name=\"pic%04d\" x=\"%d\" y=\"%d\" width=\"48\" height=\"48\"/>", i,
                      ox, oy);
        xml += name;
    }
    xml += "</TextureAtlas>";
    return TextureAtlas::load(b, xml);
}

// Processor time of the whole process, so time spent sleeping or waiting for other programs is not
// counted.
double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Average CPU seconds per frame over n frames; update runs before each frame.
template <class F>
double timeFrames(Stage& stage, Renderer& r, int n, F&& update) {
    // The frame number restarts at 0 afterwards, so update must accept the same numbers twice.
    // Time is not advanced here.
    for (int i = 0; i < 10; ++i) {   // warm-up: uploads, caches
        update(i);
        stage.render(r);
    }
    const double t0 = cpuSeconds();
    for (int i = 0; i < n; ++i) {
        update(i);
        stage.advanceTime(1.0 / 60);
        stage.render(r);
    }
    // The cost of update is included in the average; n must not be zero.
    return (cpuSeconds() - t0) / n;
}

} // namespace

int main() {
    const int frames = 300;
    auto renderer = SdlRenderer::createSoftware(480, 800);
    if (!renderer) {
        std::puts("render_bench: no software renderer");
        return 1;
    }

    // Floor: four full-screen opaque copies, by SDL's own blitter.
    double floor = 0;
    {
        // A renderer of its own, so switching off the own blits leaves the one used for the busy
        // stage unchanged.
        auto sdlOnly = SdlRenderer::createSoftware(480, 800);
        if (!sdlOnly) return 1;
        sdlOnly->setOwnBlits(false);
        Stage stage;
        Bitmap full(480, 800, 0x4060A0FF);
        Texture tex = Texture::fromBitmap(full);
        for (int i = 0; i < 4; ++i) stage.addChild(std::make_unique<Image>(tex));
        floor = timeFrames(stage, *sdlOnly, frames, [](int) {});
    }

    auto atlas = makeAtlas();
    Stage stage;
    stage.setColor(0x203040);
    auto* root = stage.createRoot(std::make_unique<Sprite>());
    root->addChild(std::make_unique<Quad>(480, 800, 0x305070));
    std::vector<Image*> pics;
    for (int i = 0; i < 300; ++i) {
        // The fixed "pic000" prefix plus one digit matches the four-digit names from makeAtlas
        // only while there are at most ten pictures.
        auto* img = root->addChild(std::make_unique<Image>(atlas->texture("pic000" + std::to_string(i % 8))));
        img->setPivot(24, 24);
        // The stage's tree owns the images; these plain pointers only let the update lambda reach
        // them.
        pics.push_back(img);
    }
    std::vector<TextField*> labels;
    for (int i = 0; i < 20; ++i) {
        auto* label = root->addChild(std::make_unique<TextField>(160, 24, "Coins " + std::to_string(i * 1000), "Verdana",
                                                                 14, 0xFFFFFF, i % 2 == 0));
        // Two columns at x = 20 and 260, ten rows 76 apart; the last row starts at y = 704, still
        // on the stage.
        label->setPosition(20 + (i % 2) * 240, 20 + (i / 2) * 76);
        labels.push_back(label);
    }
    const double busy = timeFrames(stage, *renderer, frames, [&](int f) {
        for (size_t i = 0; i < pics.size(); ++i) {
            const double t = f * 0.02 + static_cast<double>(i) * 0.37;
            // Centres stay within 40 to 440 across and 40 to 760 down, so even a turned picture,
            // reaching about 34 pixels from its pivot, remains wholly on screen.
            pics[i]->setPosition(240 + 200 * std::sin(t), 400 + 360 * std::cos(t * 0.7));
            // One image in three turns, so each frame mixes rotated and upright drawing.
            pics[i]->setRotation(i % 3 == 0 ? t : 0);
        }
        // One label changes every frame, as a counter would.
        labels[static_cast<size_t>(f) % labels.size()]->setText("Coins " + std::to_string(f));
    });
    std::printf("render_bench: floor (4 full-screen copies) %.3f ms/frame\n", floor * 1000);
    std::printf("render_bench: 300 moving images + 20 text fields %.3f ms/frame, %d draw calls\n", busy * 1000,
                stage.lastDrawCalls());
    // A coarse clock could measure the floor as zero; the ratio is then printed as 0.00 instead of
    // dividing by it.
    std::printf("render_bench: ratio %.2f (busy frame / floor)\n", floor > 0 ? busy / floor : 0.0);
    return 0;
}
