#pragma once
// The title screen as the game-info reply reaches it: it changes to the room once everything is in.
#include "events/ViewListener.h"

namespace vn {

class IntroView : public virtual ViewListener {
public:
    virtual void chkAndGoGame() = 0;
};

} // namespace vn
