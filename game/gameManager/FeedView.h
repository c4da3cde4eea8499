#pragma once
// What feed production asks of the room screen: the time left with the feed made so far, the
// price of the next charge (or the full mark), the flights of collected feed and the feed pile.
#include <cstdint>

#include "events/ViewListener.h"

namespace vn {

class FeedView : public virtual ViewListener {
public:
    // Made 0 hides the collect bubble.
    virtual void updateFeedMakeTime(int hours, int minutes, int seconds, int64_t made) = 0;
    virtual void updateFeedMakePrice(int64_t price, bool isMax) = 0;
    virtual void makeNewFeedAction(int64_t made) = 0;
    // The feed pile's picture, once collected feed is in the balance.
    virtual void updateStageFeed() = 0;
};

} // namespace vn
