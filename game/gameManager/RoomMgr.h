#pragma once
// Stand-in for the room layer: the display layer of the room's actors and the switches the shell
// flips on it. The room simulation itself comes later.
#include <memory>
#include <vector>

#include "DisplaySingleton.h"
#include "engine/display/Sprite.h"

namespace vn {

class RoomView;
class VuviduAni;
class VuviduData;

class RoomMgr : public eng::Sprite {
public:
    static inline const char* ROOM_MODE = "room_mode";
    static inline const char* VUVIDU_MODE = "vuvidu_mode";
    static inline const char* FEED_MODE = "feed_mode";

    static RoomMgr& getInstance();
    // The instance for the host to add to its display list (once).
    static std::unique_ptr<RoomMgr> takeInstance();

    void feverChkStop() { feverStopped_ = true; }
    void feverChkStart() { feverStopped_ = false; }
    bool feverStopped() const { return feverStopped_; }
    // The title screen's scene: four display animals wandering in the title area.
    void initIntro(RoomView* room);
    void destroyIntro();
    void initGame() { introRunning_ = false; }
    bool introRunning() const { return introRunning_; }
    const std::vector<VuviduAni*>& introActors() const { return introActors_; }

    // A new actor for the record, made through the animal registry and placed in the room.
    VuviduAni* makeVuvidu(bool small, std::shared_ptr<VuviduData> data);
    // True when the actor was the room's; it leaves and is destroyed.
    bool removeVuvidu(VuviduAni* actor);
    // The sale animation; the stand-in takes the actor away at once.
    void actSellAni(VuviduAni* actor);
    // The maker of that kind shows its product again.
    void endMakerAni(int kind) { makerEnds_.push_back(kind); }
    const std::vector<int>& makerEnds() const { return makerEnds_; }

private:
    friend class DisplaySingleton<RoomMgr>;
    RoomMgr() = default;
    bool feverStopped_ = false;
    bool introRunning_ = false;
    RoomView* room_ = nullptr;
    std::vector<int> makerEnds_;
    std::vector<VuviduAni*> introActors_;
    eng::DisplayObject::ListenerId introLoop_ = 0;
};

} // namespace vn
