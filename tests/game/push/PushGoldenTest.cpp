// The pushing contest drawn by the software renderer at a fixed seed and frame must match the
// stored picture. VN_UPDATE_GOLDEN=1 rewrites it.
#include "PushFixture.h"
#include "support/GoldenPicture.h"

namespace pushtest {
namespace {

class PushGolden : public PushFixture {};

TEST_F(PushGolden, PushingContestAtAFixedFrameMatchesTheStoredPicture) {
    teamsOf(2, 2, 1);
    vn::DataMgr::getInstance().setPowerup(5);
    vn::ContestSlam& s = makeSlam(2024);
    frame();
    s.start();
    for (int i = 0; i < 150; ++i) {
        if (i % 40 == 10) s.slamMyVuvidu();
        if (i == 100) s.pressPower();
        frame();
    }
    goldentest::expectStageMatchesGolden(stage, "push");
}

} // namespace
} // namespace pushtest
