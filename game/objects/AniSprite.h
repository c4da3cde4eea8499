#pragma once
// A room object: the room's frame loop calls act() once a frame on each one in its list, and
// tells the kinds apart to apply the perspective scale and the makers' slower step.
#include "engine/display/Sprite.h"

namespace vn {

class AniSprite : public eng::Sprite {
public:
    enum class Kind { Other, Vuvidu, Angel, Maker };

    virtual void act() {}
    virtual Kind roomKind() const { return Kind::Other; }
};

} // namespace vn
