// A room-like frame: seven armatures stepped on the skeletal clock with an eating effect each, drawn by the
// software renderer. Printed as a ratio against its floor measured in the same run: four full-screen copies.
// Target: at most 1.0 (the whole room frame, of which this is a part, must fit in the floor).
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonClock.h"
#include "engine/skeleton/SkeletonFactory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using namespace eng;
using Clock = std::chrono::steady_clock;

std::string readText(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

template <class F>
double secondsPerRun(F&& f, int runs) {
    f();   // warm-up: texture uploads
    const auto t0 = Clock::now();
    for (int i = 0; i < runs; ++i) f();
    return std::chrono::duration<double>(Clock::now() - t0).count() / runs;
}

} // namespace

int main() {
    const std::string dir = std::string(VN_ASSET_DIR) + "/skeletons/";
    auto renderer = SdlRenderer::createSoftware(480, 800);

    // The floor by SDL's own blitter.
    auto sdlOnly = SdlRenderer::createSoftware(480, 800);
    if (!renderer || !sdlOnly) return 1;
    sdlOnly->setOwnBlits(false);
    Stage floorStage(480, 800);
    const Texture full = Texture::fromBitmap(Bitmap(480, 800, 0x80A0C0FFu));
    for (int i = 0; i < 4; ++i) floorStage.addChild(std::make_unique<Image>(full));
    const double floor = secondsPerRun([&] { floorStage.render(*sdlOnly); }, 100);

    Stage stage(480, 800);
    SkeletonFactory factory;
    if (!factory.addSkeletonFiles(dir + "CharTextureT.png", dir + "CharTextureX.xml", dir + "CharTextureS.xml")) {
        std::fprintf(stderr, "no room skeletons under %s\n", dir.c_str());
        return 1;
    }
    SkeletonClock clock;
    Juggler juggler;
    Random random(1);
    const std::string eat = readText(std::string(VN_ASSET_DIR) + "/particles/ParticleConfigEat.xml");
    const char* anims[] = {"d", "move", "act", "ready1", "d", "move", "ready3"};
    for (int i = 0; i < 7; ++i) {
        Armature* a = stage.addChild(factory.buildArmature(i % 3 == 2 ? "A_vuvidu_mini" : "A_vuvidu"));
        a->setPosition(70 + (i % 4) * 110, 300 + (i / 4) * 200);
        a->gotoAndPlay(anims[i], 0);
        clock.add(a);
        auto ps = ParticleSystem::fromXml(eat, Texture::fromBitmap(Bitmap(16, 16, 0xFFFFFFFFu)), &random);
        ParticleSystem* p = stage.addChild(std::move(ps));
        p->setPosition(a->x(), a->y() - 30);
        p->start();
        juggler.add(*p, p->lifetimeRef());
    }
    const double frame = secondsPerRun([&] {
        clock.tick();
        juggler.advanceTime(1.0 / 60);
        stage.render(*renderer);
    }, 100);
    benchmark::DoNotOptimize(frame);
    std::printf("skeletons+particles frame: %.3f ms, floor (4 full-screen copies): %.3f ms, ratio %.2f (target <= 1)\n",
                frame * 1e3, floor * 1e3, frame / floor);
    return 0;
}
