#pragma once
// The daily check-in over the room's first entry of a run: the seven-day calendar with today's day
// stamped, today's rubies (or that they were received already, or that a check-in event runs),
// and, when a premium partner app is offered in the player's language, a second panel with the
// partner's picture and the premium bonus. The server decides the count and the amounts; the
// popup only shows them. Built by each opening; its close button is the only way out and releases
// the pieces and both atlases.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "events/ReplyViews.h"
#include "ui/PopBase.h"
#include "util/PictureFetch.h"

namespace vn {

class PopAttend : public PopBase, public AttendView {
public:
    static constexpr int DAYS = 7;
    // Centres of the calendar's slots on the check-in panel: four above, three below.
    static constexpr double SLOT_STEP = 85, LOWER_SHIFT = 40, UPPER_Y = 48, LOWER_Y = 150, UPPER_LEFT = -127.5;
    // With a premium partner the check-in panel moves up and the premium panel lies below.
    static constexpr double PREMIUM_SHIFT = 155, PREMIUM_Y = 200;
    // The partner picture's box on the premium panel.
    static constexpr double PICTURE_W = 300, PICTURE_H = 100, PICTURE_Y = -18;

    PopAttend();

    // The check-in count, today's rubies (0 when received already), the event wording and the
    // premium partner's bonus rubies.
    using PopBase::init;
    void init(int64_t count, int64_t todayRuby, bool event, int64_t premiumRuby) override;
    // What the close button does.
    void hide(bool reopen = true) override;
    // Its contents come with init, not with the stage.
    void drawScreen() override {}
    void destroy() override { release(); }

    // Today's slot: the count modulo seven, never negative.
    static int slotOf(int64_t count);
    // The message of the check-in panel and of the premium panel, by language (HTML).
    static std::string message(const std::string& lang, int64_t todayRuby, bool event);
    static std::string premiumMessage(const std::string& lang, bool premium, int64_t premiumRuby);

    int64_t count() const { return count_; }
    int64_t todayRuby() const { return todayRuby_; }
    bool event() const { return event_; }
    int64_t premiumRuby() const { return premiumRuby_; }
    int todaySlot() const { return slot_; }

    // The pieces while drawn (checks).
    const std::vector<eng::Image*>& slots() const { return slots_; }
    bool slotReached(int i) const;
    const eng::Image* checkMark() const { return chkMark_; }
    eng::Button* closeButton() const { return xBtn_; }
    const eng::Sprite* checkPanel() const { return checkSp_; }
    const eng::Sprite* premiumPanel() const { return premiumSp_; }
    eng::Image* partnerPicture() const { return partner_; }
    bool partnerLoaded() const { return partnerLoaded_; }
    const eng::TextField* messageField() const { return msgTxt_; }
    const eng::TextField* premiumField() const { return premiumTxt_; }

private:
    void buildCheckPanel();
    void buildPremiumPanel();
    void onPartnerPicture(eng::Bitmap b);
    void release();

    int64_t count_ = 0, todayRuby_ = 0, premiumRuby_ = 0;
    bool event_ = false;
    int slot_ = 0;

    eng::Sprite* checkSp_ = nullptr;
    eng::Sprite* premiumSp_ = nullptr;
    std::vector<eng::Image*> slots_;
    eng::Image* chkMark_ = nullptr;
    eng::Button* xBtn_ = nullptr;
    eng::Image* partner_ = nullptr;
    eng::TextField* msgTxt_ = nullptr;
    eng::TextField* premiumTxt_ = nullptr;
    bool partnerLoaded_ = false;
    bool partnerPressed_ = false;
    PictureFetch loader_;
};

} // namespace vn
