#pragma once
// What the race's track and runners call back into the race that owns them, and the one random
// source every game-changing draw of the race comes from.
#include "engine/core/Random.h"

namespace vn {

class RunRace {
public:
    virtual ~RunRace() = default;
    // One object of that kind at (x + dx, y + dy) of the track.
    virtual void makeOneItem(double x, double y, int dx, int dy, int kind, int extra = 0) = 0;
    // The coins laid so far end on a relay mark.
    virtual void setChangePos() = 0;
    // The runner of that team reached a relay point.
    virtual void changeVuvidu(int teamIdx) = 0;
    virtual eng::Random& random() = 0;
};

} // namespace vn
