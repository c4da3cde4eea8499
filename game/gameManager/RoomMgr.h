#pragma once
// Stand-in for the room layer: the display layer of the room's actors and the switches the shell
// flips on it. The room simulation itself comes later.
#include "DisplaySingleton.h"
#include "engine/display/Sprite.h"

namespace vn {

class InGame;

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
    void initIntro(InGame* room);
    void destroyIntro() { introRunning_ = false; }
    void initGame() { introRunning_ = false; }
    bool introRunning() const { return introRunning_; }

private:
    friend class DisplaySingleton<RoomMgr>;
    RoomMgr() = default;
    bool feverStopped_ = false;
    bool introRunning_ = false;
    InGame* room_ = nullptr;
};

} // namespace vn
