#pragma once
// The power-up shop: two packs of power-ups for rubies (the server decides and answers with the
// new totals) and free power-ups for a rewarded video, one video every 180 s of server time.
#include <array>
#include <cstdint>

#include "engine/anim/DelayedCall.h"
#include "engine/display/Button.h"
#include "engine/display/Sprite.h"
#include "events/ReplyViews.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class NumObj;

class PopContestShop : public PopBase, public ContestShopView {
public:
    static constexpr int COOL_TIME = 180;

    explicit PopContestShop(Game* game);
    ~PopContestShop() override;

    void drawScreen() override;
    void destroy() override;
    void init() override;
    void hide(bool reopen = true) override;
    // A video reward came: the cool-down starts now.
    void updateTimer() override;
    void chkVideoAd();

    int64_t leftT() const { return leftT_; }
    int64_t videoTime() const { return videoTime_; }
    eng::Button* closeButton() const { return closeBtn_; }
    eng::Button* buyButton(int pack) const { return buyBtn_.at(static_cast<size_t>(pack)); }
    eng::Button* videoButton() const { return videoBtn_; }
    eng::Sprite* clock() const { return clock_; }
    // Minutes and seconds on the clock.
    int clockMinutes() const;
    int clockSeconds() const;

private:
    void setClock();
    void listen(bool on);
    void onFrame();

    int64_t videoTime_ = 0;
    int64_t leftT_ = 0;
    eng::Button* closeBtn_ = nullptr;
    std::array<eng::Button*, 2> buyBtn_{};
    eng::Button* videoBtn_ = nullptr;
    eng::Sprite* clock_ = nullptr;
    NumObj* minutes_ = nullptr;
    NumObj* seconds_ = nullptr;
    struct Listening {
        eng::Button* btn;
        ListenerId id;
    };
    std::array<Listening, 4> listening_{};
    ListenerId frameId_ = 0;
    eng::CallHandle videoCall_;
};

} // namespace vn
