// The race drawn by the software renderer at a fixed seed and frame must match the stored
// picture. VN_UPDATE_GOLDEN=1 rewrites it.
#include "RaceFixture.h"
#include "support/GoldenPicture.h"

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
    goldentest::expectStageMatchesGolden(stage, "race");
}

} // namespace
} // namespace racetest
