#pragma once
// The two buttons of a contest game, bottom left POWER and bottom right the game's own action
// (JUMP, SLAM): each face refills from the bottom while its cooldown runs, a button that cannot be
// used shows press scale 1, POWER carries the power-up count (at most 99) and turns grey without
// power-ups, and a cooling button is darkened. Cooldowns tick in frames of the game's loop.
#include <functional>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/Sprite.h"
#include "engine/texture/TextureAtlas.h"
#include "objects/NumObj.h"

namespace vn {

class ContestButtons {
public:
    // POWER at (10, 600), the action button at (370, 600); both inert until connect.
    void build(eng::Sprite& to, eng::TextureAtlas& atlas, const std::string& actionStem, NumObj::Style countStyle,
               int actionMax, int powerMax);
    // Taps (touches that begin on a button) call the handlers; off leaves both inert.
    void connect(bool on, std::function<void()> onAction, std::function<void()> onPower);
    // The action was used: its cooldown starts, its face is gone, inert and dark.
    void actionUsed();
    // A power-up was spent (after the game's pause): the POWER cooldown starts likewise.
    void powerUsed();
    // The count shown and the grey look without power-ups.
    void setPowerNum();
    // One moving frame of both cooldowns; a finished one becomes pressable again while playing.
    void tick(bool playing);
    // The displays are gone with their parent.
    void release();

    int actionT() const { return actionT_; }
    int powerT() const { return powerT_; }
    double actionClipTop() const;
    double powerClipTop() const;
    eng::Button* action() const { return action_; }
    eng::Button* power() const { return power_; }
    const NumObj* count() const { return count_; }

private:
    eng::Button* action_ = nullptr;
    eng::Button* power_ = nullptr;
    eng::Sprite* actionClip_ = nullptr;
    eng::Sprite* powerClip_ = nullptr;
    NumObj* count_ = nullptr;
    int actionMax_ = 1, powerMax_ = 1;
    int actionT_ = 0, powerT_ = 0;
    eng::DisplayObject::ListenerId actionId_ = 0, powerId_ = 0;
};

} // namespace vn
