#pragma once
// The room screen's feeding and care: the care object with its two arrows on the first menu
// page, the feed pile, the feed-production button and the collect bubble on the second, and the
// ring of flying feed images above the menu. It is the view feed production talks to while the
// room is built; every piece belongs to the display tree, so taking the room down ends every
// flight and delayed step with it.
#include <cstdint>
#include <functional>

#include "engine/core/Lifetime.h"
#include "engine/display/Button.h"
#include "engine/display/DisplayRef.h"
#include "engine/display/Sprite.h"
#include "gameManager/FeedView.h"

namespace vn {

class FeedControls;
class FeedFlights;
class NeedObj;

class InGameFeed : public FeedView {
public:
    static constexpr double ARROW_L_X = 117, ARROW_R_X = 322, ARROW_Y = 520;

    InGameFeed();
    eng::LifetimeRef viewLifetime() const override { return built_.ref(); }

    // Pieces into the menu strip (both pages side by side) and the flight layer above it.
    // `bubbles`: the washing particles (hardware rendering only).
    void build(eng::Sprite& strip, eng::Sprite& flightLayer, bool bubbles);
    // The pieces were disposed with the room's build.
    void forget();
    bool isBuilt() const { return needObj() && controls() && flights(); }

    // Entry: wash on the care object, the feed pile, production caught up and ticking, the
    // controls wired (the care object's drag held back while `heldBack` answers true).
    void enter(std::function<bool()> heldBack);
    // Exit: production stopped, controls unwired, the washing sound forgotten.
    void leave();

    // The feed button: one feeding of the selected animal; whether feed was given.
    bool feed();
    void changeNeedObj(int step);
    void updateNeedObj();

    void updateFeedMakeTime(int hours, int minutes, int seconds, int64_t made) override;
    void updateFeedMakePrice(int64_t price, bool isMax) override;
    void makeNewFeedAction(int64_t made) override;
    void updateStageFeed() override;

    // The pieces while they exist (null before the build and once the display tree let them go).
    NeedObj* needObj() const { return needObj_.get(); }
    FeedControls* controls() const { return controls_.get(); }
    FeedFlights* flights() const { return flights_.get(); }
    eng::Button* arrowLeft() const { return arrowL_.get(); }
    eng::Button* arrowRight() const { return arrowR_.get(); }

private:
    eng::Lifetime built_;
    eng::DisplayRef<NeedObj> needObj_;
    eng::DisplayRef<FeedControls> controls_;
    eng::DisplayRef<FeedFlights> flights_;
    eng::DisplayRef<eng::Button> arrowL_, arrowR_;
    eng::DisplayObject::ListenerId leftId_ = 0, rightId_ = 0;
};

} // namespace vn
