#pragma once
// The feed controls of the room's second menu page, in the menu strip's coordinates: the feed
// pile whose picture follows the feed balance, the feed-production button with the price of the
// next charge (or the full mark) and the time left, and the collect bubble with the made feed.
#include <cstdint>
#include <functional>

#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "objects/NumObj.h"

namespace vn {

class FeedControls : public eng::Sprite {
public:
    static constexpr double PILE_X = 660, PILE_Y = 542;
    static constexpr double CHARGE_X = 785, CHARGE_Y = 615;
    static constexpr double POP_X = 796, POP_Y = 540;

    FeedControls();

    // Production button pressed; collect bubble pressed (the sound is played here).
    void wire(std::function<void()> onCharge, std::function<void()> onCollect);
    void unwire();

    void updateFeedMakeTime(int hours, int minutes, int seconds, int64_t made);
    void updateFeedMakePrice(int64_t price, bool isMax);
    // 0 below 100 feed, 1 below 10000, 2 from 10000.
    void updateStageFeed(int64_t feed);
    static int pileFrame(int64_t feed) { return feed < 100 ? 0 : feed < 10000 ? 1 : 2; }

    eng::MovieClip* stageFeed() const { return stageFeed_; }
    eng::Button* chargeButton() const { return chargeBtn_; }
    eng::Button* collectBubble() const { return chargeFeedPop; }
    NumObj* hours() const { return chargeFeedHHObj; }
    NumObj* minutes() const { return chargeFeedMMObj; }
    NumObj* seconds() const { return chargeFeedSSObj; }
    NumObj* price() const { return chargeFeedNumObj; }
    eng::MovieClip* priceIcon() const { return feedBtnIcon; }
    NumObj* madeNum() const { return chargeFeedPopNum; }

private:
    eng::MovieClip* stageFeed_ = nullptr;
    eng::Button* chargeBtn_ = nullptr;
    eng::Button* chargeFeedPop = nullptr;
    NumObj *chargeFeedHHObj = nullptr, *chargeFeedMMObj = nullptr, *chargeFeedSSObj = nullptr;
    NumObj* chargeFeedNumObj = nullptr;
    NumObj* chargeFeedPopNum = nullptr;
    eng::MovieClip* feedBtnIcon = nullptr;
    ListenerId chargeId_ = 0, popId_ = 0;
};

} // namespace vn
