#pragma once
// Stand-in for the second rewarded-video network (Android and iOS): it loads on its own once it has
// a game id, and reports "loaded", "completed" and "closed".
// Functions: "setGameId"(id), "isReady"() -> Boolean, "show"().
#include "engine/native/StandIn.h"

namespace eng {

class VideoAdServiceStandIn : public StandIn {
public:
    static constexpr std::string_view kId = "service.video";

    explicit VideoAdServiceStandIn(StandInSettings settings = {});
    void advance(double dt) override;
    // "watch": plays to the end; "close": closes (early unless watched).
    bool act(std::string_view action) override;
    std::vector<StandInView> views() const override;
    bool ready() const { return ready_; }
    bool playing() const { return playing_; }

private:
    void startLoad();
    bool hasId_ = false;
    bool loading_ = false, ready_ = false, playing_ = false, completed_ = false;
    double timer_ = 0;
};

} // namespace eng
