// The room in a fever as the software renderer draws it: both makers (the gold one holding its
// product, the feed one lit under a dragged animal), the fever angel hit over the dimmed room,
// the burst giving way to the light, a hit spark. VN_UPDATE_GOLDEN=1 rewrites the stored pictures.
#include "tests/game/room/MakerFixture.h"

#include <memory>

#include "engine/display/Stage.h"
#include "objects/BgObj.h"
#include "objects/FeverObj.h"
#include "support/GoldenPicture.h"

namespace roomtest2 {
namespace {

using vn::MakerObj;

class FeverPictureTest : public MakerFixture {};

TEST_F(FeverPictureTest, MakersAndTheFeverMatchTheStoredPictures) {
    auto renderer = eng::SdlRenderer::createSoftware(480, 800);
    ASSERT_TRUE(renderer);
    eng::Stage stage(480, 800);
    stage.setViewport(renderer->outputWidth(), renderer->outputHeight());
    vn::BgObj* bg = stage.addChild(std::make_unique<vn::BgObj>());
    stage.addChild(vn::RoomMgr::takeInstance());
    vn::FeverObj* fever = stage.addChild(std::make_unique<vn::FeverObj>(&roomMgr()));

    vn::DataMgr& d = vn::DataMgr::getInstance();
    d.setFeedMakerLv(1);
    d.setGoldMakerLv(1);
    d.setFeedMakerX(120);
    d.setFeedMakerY(330);
    d.setGoldMakerX(360);
    d.setGoldMakerY(460);
    d.setGoldMakerT(-1);
    own(1, 20);
    own(2, 8);
    enter();
    frames(40);
    vn::VuviduAni* held = animals().getMyVuviduAni().at(0);
    vn::VuviduAni* other = animals().getMyVuviduAni().at(1);
    other->setPosition(250, 400);
    held->setPosition(120, 330);
    ASSERT_TRUE(roomMgr().chkHitMaker(held, true));
    held->setPosition(190, 330);
    frames(1);
    stage.render(*renderer);
    auto makers = renderer->readPixels({0, 0, 480, 800});
    ASSERT_TRUE(makers);
    goldentest::expectMatchesGolden(*makers, "room_makers");

    // The fever: the angel touched, the room dimmed, the overlay's burst.
    roomMgr().initFeverAngel();
    frames(120);
    vn::AngelObj& angel = *roomMgr().getFeverAngel();
    angel.setPosition(240, 420);
    const eng::MovieClip& body = *angel.body();
    const eng::Point at = onStage(body, {body.quadWidth() / 2, body.quadHeight() / 2});
    touch(*const_cast<eng::MovieClip*>(&body), eng::TouchPhase::Began, at.x, at.y);
    fever->init();
    bg->startFever();
    frames(12);
    wait(0.3);
    stage.render(*renderer);
    auto burst = renderer->readPixels({0, 0, 480, 800});
    ASSERT_TRUE(burst);
    goldentest::expectMatchesGolden(*burst, "room_fever_burst");

    frames(100);
    const eng::Point hitAt = onStage(body, {body.quadWidth() / 2, body.quadHeight() / 2});
    tap(*fever->cover(), hitAt.x, hitAt.y);
    frames(4);
    stage.render(*renderer);
    auto light = renderer->readPixels({0, 0, 480, 800});
    ASSERT_TRUE(light);
    goldentest::expectMatchesGolden(*light, "room_fever_light");
    fever->destroy();
}

} // namespace
} // namespace roomtest2
