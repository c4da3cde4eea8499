#pragma once
// The room's ring of ten flying feed images: one flies from the feed pile to an animal being fed,
// and 3 to 6 fly from the feed-production button to the top bar's feed counter when made feed is
// collected. Built once with the room screen and reused in ring order; every flight and its
// delayed steps belong to the images, so disposing the ring (leaving the room) ends them.
#include <array>
#include <cstdint>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace vn {

class FeedFlights : public eng::Sprite {
public:
    static constexpr int RING = 10;
    static constexpr double PILE_X = 240, PILE_Y = 532;         // over the feed pile on page 2
    static constexpr double CHARGE_X = 425, CHARGE_Y = 640;     // beside the production button
    static constexpr double COUNTER_X = 30, COUNTER_Y = 30;     // the top bar's feed counter

    FeedFlights();

    // One image to an animal's point, raised by 30.
    void feedTo(double x, double y);
    // The flights of a collection; the number of images grows with the amount.
    void makeNewFeedAction(int64_t amount);
    static int flightCount(int64_t amount);

    int nextIndex() const { return feedObjIdx; }
    eng::Image* image(int i) const { return vFeedObj.at(static_cast<size_t>(i)); }
    int flying() const;

private:
    eng::Image* next();

    std::array<eng::Image*, RING> vFeedObj{};
    int feedObjIdx = 0;
};

} // namespace vn
