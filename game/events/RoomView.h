#pragma once
// The room screen as the managers, the room's actors and the replies refresh it.
#include <string>

#include "events/ViewListener.h"

namespace vn {

class RoomView : public virtual ViewListener {
public:
    virtual bool tutorialRuns() const = 0;
    // The status panel's mode ("room_mode", "vuvidu_mode", "feed_mode") and its redraw.
    virtual void setStatusMode(const std::string& mode) = 0;
    virtual bool getLowMenuLeft() const = 0;
    virtual void updateRoomStatus() = 0;
    // Counters and badges: owned animals and capacity, the feed pile, the free draws, new items.
    virtual void updateVuviduNum() = 0;
    virtual void updateStageFeed() = 0;
    virtual void updateFreeDraw() = 0;
    virtual void updateMyNewMark() = 0;
};

} // namespace vn
