// The race drawn by the software renderer at a fixed seed and frame must match the stored
// picture. VN_UPDATE_GOLDEN=1 rewrites it.
#include <cstdlib>

#include "RaceFixture.h"
#include "support/GoldenPicture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/BitmapIO.h"

namespace racetest {
namespace {

TEST_F(RaceFixture, RaceAtAFixedFrameMatchesTheStoredPicture) {
    teamsOf(2, 2, 1);
    vn::DataMgr::getInstance().setPowerup(5);
    vn::ContestRun& r = makeRace(2024);
    frame();
    r.start();
    for (int i = 0; i < 420; ++i) {
        if (i % 50 == 10) r.pressJump();
        if (i == 200) r.pressPower();
        frame();
    }
    auto renderer = eng::SdlRenderer::createSoftware(480, 800);
    ASSERT_TRUE(renderer);
    stage.setViewport(renderer->outputWidth(), renderer->outputHeight());
    stage.render(*renderer);
    auto pic = renderer->readPixels({0, 0, 480, 800});
    ASSERT_TRUE(pic);
    goldentest::expectMatchesGolden(*pic, "race");
}

} // namespace
} // namespace racetest
