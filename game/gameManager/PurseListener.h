#pragma once
// Told when a currency figure is to be shown anew (the top bar): kind 0 feed, 1 gold, 2 rubies,
// -1 all three.
#include "events/ViewListener.h"

namespace vn {

class PurseListener : public virtual ViewListener {
public:
    virtual void updateShow(int kind = -1) = 0;
};

} // namespace vn
