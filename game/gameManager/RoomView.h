#pragma once
// What the room's simulation and the replies need of the room screen: the tutorial and menu state
// they read, and the refreshes, labels and popups they ask for. The room screen implements it; the title screen's
// scene passes none and every call is skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/ViewListener.h"

namespace vn {

class VuviduData;

class RoomView : public virtual ViewListener {
public:
    // Amount label kinds, as the top bar counts them.
    static constexpr int TYPE_FEED = 0, TYPE_GOLD = 1;

    virtual bool tutorialRuns() const = 0;
    // The lower menu shows its first page (false: the feed page, where levels show).
    virtual bool getLowMenuLeft() const = 0;
    // The status panel's mode ("room_mode", "vuvidu_mode", "feed_mode") and its redraw.
    virtual void setStatusMode(const std::string& mode) = 0;
    virtual void updateRoomStatus() = 0;
    virtual void updateVuviduEatFeed() = 0;
    // An amount label of that kind rising from a room point.
    virtual void showPlusItem(int type, int64_t amount, double x, double y) = 0;
    // The reveal of freshly opened animals.
    virtual void showNewVuvidu(const std::vector<std::shared_ptr<VuviduData>>& records) = 0;
    // The free-ruby button's pulse; the screen skips it when the button is gone.
    virtual void aniFreerubyBtn() = 0;
    // The fever's overlay, dim and music; the fever angel's touch starts it.
    virtual void startFever() {}
    virtual void endFever() = 0;
    // Counters and badges the replies refresh: owned animals and capacity, the feed pile, the
    // free draws, new items.
    virtual void updateVuviduNum() = 0;
    virtual void updateStageFeed() = 0;
    virtual void updateFreeDraw() = 0;
    virtual void updateMyNewMark() = 0;
};

} // namespace vn
