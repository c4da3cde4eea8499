#pragma once
// The room with its makers and angels: the room screen handed to the room (as the title screen
// does), touches delivered to the object they begin on, and the maker file as stored.
#include "tests/game/room/RoomFixture.h"

#include <memory>
#include <optional>

#include "engine/particles/GpuCheck.h"
#include "engine/render/SdlRenderer.h"

#include "engine/input/TouchEvent.h"
#include "gameManager/SaveMgr.h"
#include "manager/SoundMgr.h"
#include "objects/AngelObj.h"
#include "objects/MakerObj.h"

namespace roomtest2 {

// A hardware-like renderer while it lives, so the effects that need one are made.
struct HardwareRendering {
    HardwareRendering() : renderer(eng::SdlRenderer::createSoftware(8, 8)) {
        eng::Renderer::setDriverDescriptionOverride("room test gpu");
        eng::setActiveRenderer(renderer.get());
    }
    ~HardwareRendering() {
        eng::setActiveRenderer(nullptr);
        eng::Renderer::setDriverDescriptionOverride("");
    }
    std::unique_ptr<eng::SdlRenderer> renderer;
};

class MakerFixture : public RoomFixture {
protected:
    // Enters the room with the room screen as its view.
    void enter(vn::RoomView* view = nullptr) {
        roomMgr().initIntro(view ? view : &room_);
        roomMgr().destroyIntro();
        roomMgr().initGame();
    }
    // A touch of that phase at a stage point, delivered to the object as the stage would.
    static void touch(eng::DisplayObject& on, eng::TouchPhase phase, double x, double y) {
        eng::Touch t;
        t.phase = phase;
        t.globalX = t.previousGlobalX = x;
        t.globalY = t.previousGlobalY = y;
        t.target = &on;
        eng::TouchEvent e(t);
        on.dispatchEvent(e);
    }
    static void tap(eng::DisplayObject& on, double x, double y) {
        touch(on, eng::TouchPhase::Began, x, y);
        touch(on, eng::TouchPhase::Ended, x, y);
    }
    // Where an object's own point is on the stage.
    static eng::Point onStage(const eng::DisplayObject& o, eng::Point local = {}) { return o.localToGlobal(local); }

    std::optional<eng::Json> makerFile() { return record(vn::SaveMgr::MAKERDATA_FILE); }
    static size_t soundMark() { return vn::SoundMgr::getInstance().played().size(); }
    static int soundsSince(size_t mark, const std::string& name) {
        const auto& p = vn::SoundMgr::getInstance().played();
        int n = 0;
        for (size_t i = mark; i < p.size(); ++i) n += p[i] == name;
        return n;
    }
    static vn::MakerObj* maker(int kind) { return roomMgr().getMakerObj(kind); }
};

} // namespace roomtest2
