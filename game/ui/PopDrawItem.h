#pragma once
// The equipment lottery of the room: six panels, three lotteries (normal, premium, platinum) each
// by one and by five, paid in gold or rubies, the single draws also by the free draws the server
// grants. It checks the inventory room and the purse and sends the draw; the reply decides what is
// charged and opens the reveal.
#include <array>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "events/ReplyViews.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class InGame;
class NumObj;

class PopDrawItem : public PopBase, public DrawView {
public:
    static constexpr int PANELS = 6;
    // What each panel sells; prices are the balance table's.
    struct Panel {
        const char* kind;
        int lottery;      // 0 normal, 1 premium, 2 platinum
        int count;        // items
        int64_t price;
        bool ruby;
    };
    static const Panel& panel(int i);
    // The reason a draw of that kind cannot go ahead with `held` items of `max` and that purse:
    // "" when it can, else the message key.
    static std::string refusal(const std::string& kind, int held, int max, int64_t gold, int64_t ruby, int freeCount);
    static constexpr const char* TUTO_STEP = "tuto_9_2";

    PopDrawItem(Game* game, InGame* room);
    InGame* room() const { return room_; }

    void drawScreen() override;
    void destroy() override;
    void init() override;
    void hide(bool reopen = true) override;
    // The single-draw panels follow the free draws (and the tutorial's one free draw).
    void updateBtn() override;
    // Checks and starts one draw of that kind.
    void drawItem(const std::string& kind);
    // The tutorial's forwarded touch (a stage point) at its step.
    void chkHit(const std::string& step, eng::Point stagePoint);

    // Parts, for checks.
    eng::Button* drawButton(int i) const { return btn_.at(static_cast<size_t>(i)); }
    eng::Button* backButton() const { return backBtn_; }
    eng::MovieClip* currencyIcon(int i) const { return icon_.at(static_cast<size_t>(i)); }
    NumObj* priceNum(int i) const { return price_.at(static_cast<size_t>(i)); }
    eng::Image* freeCaption(int i) const { return freeTxt_.at(static_cast<size_t>(i)); }
    NumObj* freeNum(int i) const { return freeNum_.at(static_cast<size_t>(i)); }

private:
    void listen(bool on);
    void showFree(int i, bool free, int count);

    InGame* room_;
    eng::Button* backBtn_ = nullptr;
    std::array<eng::Button*, PANELS> btn_{};
    std::array<eng::MovieClip*, PANELS> icon_{};
    std::array<NumObj*, PANELS> price_{};
    std::array<eng::Image*, PANELS> freeTxt_{};
    std::array<NumObj*, PANELS> freeNum_{};
    std::array<ListenerId, PANELS + 1> ids_{};
    bool listening_ = false;
};

} // namespace vn
