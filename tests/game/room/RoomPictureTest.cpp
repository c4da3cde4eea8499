// The room as the software renderer draws it, with a boxed, a grown and a baby animal, against
// the stored picture. VN_UPDATE_GOLDEN=1 rewrites the stored picture.
#include "tests/game/room/RoomFixture.h"

#include <cstdlib>
#include <string>

#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/BitmapIO.h"
#include "objects/BgObj.h"
#include "support/GoldenPicture.h"

namespace roomtest2 {
namespace {

using vn::VuviduAni;

class RoomPictureTest : public RoomFixture {};

TEST_F(RoomPictureTest, BoxedGrownAndBabyAnimalsMatchTheStoredPicture) {
    auto renderer = eng::SdlRenderer::createSoftware(480, 800);
    ASSERT_TRUE(renderer);
    eng::Stage stage(480, 800);
    stage.setViewport(renderer->outputWidth(), renderer->outputHeight());
    stage.addChild(std::make_unique<vn::BgObj>());
    stage.addChild(vn::RoomMgr::takeInstance());

    vn::ItemMgr::getInstance().initItemData(eng::Json::array({{{"idx", 3}, {"itemcode", 8}, {"grade", 2}, {"lv", 1}}}));
    auto box = own(1, 0);
    auto grown = std::make_shared<vn::VuviduData>(2, std::nullopt, 3, 1, 34, 2, 1, 1, 1, kNow, 0, kNow);
    animals().inputMyVuviduData(grown);
    auto baby = own(3, 6, kNow - 400);
    roomMgr().initGame();
    VuviduAni* boxed = animals().getVuviduAniAsData(box.get());
    VuviduAni* big = animals().getVuviduAniAsData(grown.get());
    VuviduAni* small = animals().getVuviduAniAsData(baby.get());
    ASSERT_TRUE(boxed && big && small);
    boxed->setPosition(130, 420);
    big->setPosition(300, 380);
    small->setPosition(170, 300);
    // The box has dropped in, the bubbles are up; nobody has started a walk yet.
    frames(40);
    small->chkMaxGoldPopup(false);
    small->startNeedAct(VuviduAni::NEED_TOY);
    frames(1);
    ASSERT_FALSE(big->isMoving());
    ASSERT_FALSE(small->isMoving());

    stage.render(*renderer);
    auto pic = renderer->readPixels({0, 0, 480, 800});
    ASSERT_TRUE(pic);
    goldentest::expectMatchesGolden(*pic, "room");
}

} // namespace
} // namespace roomtest2
