#pragma once
// The fever overlay above the room screen's controls: an invisible quad that takes every tap of
// the stage below the top bar and hands it to the room's fever angel, the opening burst followed
// by its light, the falling stars and three hit sparks used in turn. Built once per drawing of the
// room screen, started and stopped per fever.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

namespace eng {
class Armature;
class ParticleSystem;
struct TouchEvent;
} // namespace eng

namespace vn {

class RoomMgr;

class FeverObj : public eng::Sprite {
public:
    explicit FeverObj(RoomMgr* roomMgr);

    void init();
    void destroy();

    // --- state, for the room screen and its tests
    bool running() const { return touch_ != 0; }
    int nextHit() const { return colIdx; }
    const eng::Quad* cover() const { return qd; }
    eng::Quad* cover() { return qd; }
    const eng::Armature* burst() const { return feverData; }
    const eng::Armature* light() const { return lightData; }
    const eng::ParticleSystem* stars() const { return starPs; }
    const eng::MovieClip* hitEffect(int i) const { return vCol.at(static_cast<size_t>(i)); }

private:
    void touchHandler(eng::TouchEvent& e);
    void burstDone();

    RoomMgr* _roomMgr;
    eng::Quad* qd = nullptr;
    eng::Armature* feverData = nullptr;
    eng::Armature* lightData = nullptr;
    eng::ParticleSystem* starPs = nullptr;
    std::array<eng::MovieClip*, 3> vCol{};
    int colIdx = 0;
    ListenerId touch_ = 0;
    uint64_t burstDone_ = 0;   // the burst's completion listener
};

} // namespace vn
