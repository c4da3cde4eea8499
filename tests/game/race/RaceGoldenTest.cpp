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
    const std::string path = std::string(VN_TEST_DATA_DIR) + "/golden/race.png";
    if (const char* u = std::getenv("VN_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        ASSERT_TRUE(eng::savePng(*pic, path));
        GTEST_SKIP() << "golden picture written to " << path;
    }
    auto want = eng::loadImageFile(path);
    ASSERT_TRUE(want) << "missing " << path << " (run with VN_UPDATE_GOLDEN=1)";
    ASSERT_EQ(want->width, pic->width);
    ASSERT_EQ(want->height, pic->height);
    const int off = goldentest::differingPixels(*pic, *want);
    EXPECT_LE(off, pic->width * pic->height / 200) << off << " pixels differ";
    if (off > 0) eng::savePng(*pic, std::string(::testing::TempDir()) + "/race_actual.png");
}

} // namespace
} // namespace racetest
