#pragma once
// The base of both contest games. The contest screen owns one at a time and drives it only
// through these three operations; everything else the game does by itself.
#include "engine/display/Sprite.h"

namespace vn {

class ContestSprite : public eng::Sprite {
public:
    // Sets the built game going (called once, after the host's ready animation).
    virtual void start(bool tutorial = false) { (void)tutorial; }
    // Releases the game's actors, effects and pending calls; the game never runs again.
    virtual void destroy() {}
    // Hands the places, score and pickups to the host through its setResultData.
    virtual void getResultData() {}
};

} // namespace vn
