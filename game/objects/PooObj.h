#pragma once
// Poo left in the room while the player was away: one picture standing on its point of the floor.
#include "objects/AniSprite.h"

namespace vn {

class PooObj : public AniSprite {
public:
    PooObj();
};

} // namespace vn
