#pragma once
// The care object of the room's first menu page: wash, medicine or toy at the player's care
// level, dragged onto an animal to wash it (rubs while moving), heal it or play with it; it goes
// home when let go. The washing bubbles and their sound exist only with hardware rendering.
#include <functional>
#include <optional>

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/input/TouchEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "manager/SoundMgr.h"

namespace vn {

class NeedObj : public eng::Sprite {
public:
    static constexpr int NEED_CLEAN = 0, NEED_DRUG = 1, NEED_TOY = 2;
    static constexpr double NEED_OBJ_SX = 240, NEED_OBJ_SY = 540;
    static constexpr double BUBBLE_TIME = 0.3;

    // `bubbles`: make the washing particles (hardware rendering).
    explicit NeedObj(bool bubbles);

    int kind() const { return kind_; }
    // Wraps: wash -> medicine -> toy -> wash for +1, the reverse for -1; the object goes home.
    void changeNeedObj(int step);
    void setKind(int kind);
    // The frame for the kind at the current care level.
    void updateFrame();
    void goHome();
    // Care-object frame of a kind at a care level (1..10), as the need bubbles count it.
    static int frameFor(int kind, int careLevel);

    // The player's drag (the room outside the tutorial); the predicate, when set and true,
    // holds it back.
    void wireDrag(std::function<bool()> heldBack);
    void unwireDrag();
    // The tutorial's drag: no rubs; true when the drop completed a need.
    bool tutorialTouch(const eng::TouchEvent& e);
    // Forgets the washing sound (leaving the room).
    void releaseSound();

    eng::MovieClip* clip() const { return clip_; }
    eng::ParticleSystem* bubbles() const { return bubblePs_; }
    bool dragging() const { return held_; }
    // Where a touch lands, in the coordinates the object moves in.
    eng::Point inParent(const eng::TouchEvent& e) const;

private:
    void onTouch(eng::TouchEvent& e);
    void begin();
    void wash(eng::Point stagePt);

    int kind_ = NEED_CLEAN;
    eng::MovieClip* clip_ = nullptr;
    eng::ParticleSystem* bubblePs_ = nullptr;
    std::optional<SoundMgr::Channel> bubbleSound_;
    std::function<bool()> heldBack_;
    ListenerId touchId_ = 0;
    bool held_ = false;
};

} // namespace vn
