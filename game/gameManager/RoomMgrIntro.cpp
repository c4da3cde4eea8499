// The title screen's scene of the room layer: one small and three grown animals without records
// walk about the title area and ignore touches. Until the room's real actors exist each shows a
// coloured body.
#include <algorithm>
#include <memory>

#include "engine/core/Random.h"
#include "engine/display/Quad.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/VuviduMgr.h"
#include "objects/ani/VuviduAni.h"

namespace vn {

namespace {

// The title area of the 480 x 800 stage.
constexpr double kLeft = 40, kRight = 440, kTop = 410, kBottom = 580;
constexpr double kWalkSpeed = 30;   // points per second

std::unique_ptr<VuviduAni> displayAnimal(RoomView* room, bool small) {
    auto actor = std::make_unique<VuviduAni>(room, small, nullptr, true);
    const double w = small ? 60 : 86, h = small ? 52 : 96;
    auto body = std::make_unique<eng::Quad>(w, h, small ? 0xf6c48a : 0xd9925a);
    body->setPosition(-w / 2, -h);
    body->setTouchable(false);
    actor->addChild(std::move(body));
    actor->setTouchable(false);
    eng::Random& rnd = eng::Random::global();
    actor->setPosition(rnd.nextRange(kLeft, kRight), rnd.nextRange(kTop, kBottom));
    return actor;
}

} // namespace

void RoomMgr::initIntro(RoomView* room) {
    room_ = room;
    // Actors of an account that was left are no longer wanted.
    VuviduMgr::getInstance().resetMyVuviduAni();
    for (VuviduAni* a : introActors_) a->destroy();
    introActors_.clear();
    for (int i = 0; i < 4; ++i) introActors_.push_back(addChild(displayAnimal(room, i == 0)));
    sortChildren([](const eng::DisplayObject& a, const eng::DisplayObject& b) { return a.y() < b.y(); });
    introRunning_ = true;
    if (introLoop_) return;
    // Each frame every animal takes a step toward a place it picked in the area.
    introLoop_ = addEventListener(eng::events::EnterFrame, [this](eng::Event&) {
        constexpr double step = kWalkSpeed / 60.0;
        eng::Random& rnd = eng::Random::global();
        for (VuviduAni* a : introActors_) {
            if (rnd.nextDouble() < 0.01) a->setScaleX(-a->scaleX());
            const double dx = a->scaleX() < 0 ? -step : step;
            double x = a->x() + dx;
            if (x < kLeft || x > kRight) {
                a->setScaleX(-a->scaleX());
                x = std::clamp(x, kLeft, kRight);
            }
            a->setX(x);
        }
    });
}

void RoomMgr::destroyIntro() {
    for (VuviduAni* a : introActors_) a->destroy();
    introActors_.clear();
    if (introLoop_) removeEventListener(eng::events::EnterFrame, introLoop_);
    introLoop_ = 0;
    introRunning_ = false;
}

} // namespace vn
