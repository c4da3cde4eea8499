#pragma once
// What the arena's pickups and pushers call back into the pushing contest that owns them, and the
// one random source every game-changing draw of the contest comes from.
#include "engine/core/Random.h"

namespace vn {

class SlamItem;

class SlamArena {
public:
    virtual ~SlamArena() = default;
    // A flying ruby or coin landed: it now lies on the arena.
    virtual void dropItem(SlamItem& item) = 0;
    // A ruby or coin goes back to its pool (taken or expired).
    virtual void removeItem(SlamItem& item) = 0;
    virtual eng::Random& random() = 0;
};

} // namespace vn
