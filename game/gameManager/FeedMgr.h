#pragma once
// Feed production: charges bought for gold queue feed and time; the feed moves from "in
// production" to "made" evenly over the remaining server time, once a second while the room is
// shown and in proportion to the time away at each room entry; made feed waits to be collected.
// The state travels with the purse (local purse file and the requests' purse snapshot).
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/anim/RepeatingTimer.h"
#include "engine/core/Lifetime.h"
#include "engine/json/Json.h"
#include "gameManager/FeedView.h"

namespace vn {

struct FeedSaveObj {
    int64_t feedStartT = 0;  // server seconds up to which production has been accounted
    int64_t feedEndT = 0;    // server seconds when all queued production ends
    int64_t makingFeed = 0;  // feed still being produced
    int64_t makedFeed = 0;   // feed produced and waiting to be collected

    eng::Json toJson() const;
    // Tolerant read of a stored or wire record; none when it is not an object.
    static std::optional<FeedSaveObj> fromJson(const eng::Json& j);
    bool operator==(const FeedSaveObj&) const = default;
};

class FeedMgr {
public:
    static constexpr int FEED_CHARGE_MAX_GRADE = 6;
    static constexpr double CREDIT_DELAY = 0.3;

    static FeedMgr& getInstance();

    // The room screen, once per run.
    void init(FeedView* inGame) { inGame_.set(inGame); }
    // Room entry: catches up on the time away, refreshes the display, starts the one-second tick.
    void start();
    void stop();
    bool running() const { return timer_ && timer_->running(); }

    // One charge; false when gold is short ("not_enough_gold_charge") or the queue is full.
    bool makeFeed();
    // Collects the made feed: flights at once, the balance 0.3 s later.
    void getMakedFeed();
    // Recomputes the queued charges; the price is shown anew when they changed or with force.
    void setChargeGrade(bool force = false);
    // One refresh: with drip a share of the feed in production is made now.
    void calcFeed(bool drip = true, bool force = false);

    FeedSaveObj getSaveObj() const { return state_; }
    // None changes nothing; a start time of 0 keeps the current one.
    void setSaveObj(const std::optional<FeedSaveObj>& obj);

    int chargeGrade() const { return chargeGrade_; }
    // The gold the next charge costs at the current feed level and queue.
    int64_t chargePrice() const;
    // Seconds left as last shown (0 once nothing is in production).
    int64_t shownLeft() const { return shownLeft_; }

private:
    friend class GameContext;
    FeedMgr() = default;
    static int feedLv();
    void tick();

    FeedSaveObj state_;
    int chargeGrade_ = -1;
    int64_t shownLeft_ = 0;
    ViewLink<FeedView> inGame_;
    std::unique_ptr<eng::RepeatingTimer> timer_;
    eng::Lifetime lifetime_;
};

} // namespace vn
