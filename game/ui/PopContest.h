#pragma once
// The contest entry popup: the contest kind, the own and helper candidate lists, one to three
// entrants, the fee, the power-up count and trophy row, the start (with the double-reward video),
// the release of a resting animal and the tutorial's scripted entry.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/DelayedCall.h"
#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/json/Json.h"
#include "engine/text/TextField.h"
#include "events/ReplyViews.h"
#include "objects/ScrollSprite.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class InContest;
class ItemBoxA;
class NumObj;
class VuviduData;

class PopContest : public PopBase, public ContestEntryView {
public:
    using Vuvidu = std::shared_ptr<VuviduData>;
    static constexpr double BOX_WIDTH = 92;
    static constexpr int LIST_BOXES = 10;
    static constexpr int TAB_OWN = 0, TAB_HELPER = 1;

    PopContest(Game* game, InContest* contest);
    ~PopContest() override;
    InContest* contest() const { return contest_; }

    void drawScreen() override;
    void destroy() override;
    void init() override;
    void hide(bool reopen = true) override;

    // Kind, lists and selection.
    void selectContest(int kind);
    void selectTab(int tab);
    void showVuviduList(bool resetScroll = true);
    void selectBox(ItemBoxA* box);
    void applyVuvidu();
    void cancelVuvidu();
    // The start button's checks, then the start.
    void clickStart();
    void chkVideoAd();
    void chkTrophyTimer();
    // The guided tutorial's touch at a stage point during its steps "tuto_13" to "tuto_14".
    void chkHit(const std::string& step, double x, double y);

    // The entry as chosen elsewhere (kind and one to three records); the fee follows.
    void setEntry(int kind, std::vector<Vuvidu> entrants);
    int contestKind() const { return kind_; }
    int tab() const { return tab_; }
    const std::vector<Vuvidu>& entrants() const { return entrants_; }
    const std::vector<Vuvidu>& ownList() const { return own_; }
    const std::vector<Vuvidu>& helperList() const { return helpers_; }
    int64_t startPrice() const { return startPrice_; }
    int multiplier() const { return mul_; }
    // Gold one entrant of that level costs.
    static int64_t entryFee(int lv);
    void updateStartPrice();
    // The entrants record of "start_contest".
    eng::Json makeEntrants() const;
    // Sends "start_contest" with the kind, the entrants and the fee.
    void setConstestAniaml(int multiplier = 1);
    // The start's reply: pays the fee, starts the rests, hands over to the contest screen and leaves.
    void readyContest(const eng::Json& rows) override;
    // The power-up count as the badge shows it: 0 hidden, above 99 drawn as 99.
    void updatePowerup() override;
    int shownPowerup() const { return shownPowerup_; }
    // Ends a rest for rubies (the release message's ruby button).
    void removeLimitContest(std::any animal, int price);
    // Every such ask as it came: (animal, price).
    const std::vector<std::pair<std::any, int>>& removeLimits() const { return removeLimits_; }
    // Ends the rest of the own animal with that index, else of the helper with it.
    void actRemoveLimitContest(int64_t aidx) override;
    // This room visit offers the double reward (drawn when the popup is built for it).
    bool doubleOffer() const { return double_; }
    void setDoubleOffer(bool on) { double_ = on; }

    // Parts, for checks and scripts.
    const std::vector<ItemBoxA*>& listBoxes() const { return listBoxes_; }
    const std::array<ItemBoxA*, 3>& slots() const { return slots_; }
    ItemBoxA* selected() const { return selected_; }
    eng::Button* applyButton() const { return applyBtn_; }
    eng::Button* cancelButton() const { return cancelBtn_; }
    eng::Button* startButton() const { return startBtn_; }
    eng::Button* powerButton() const { return powerBtn_; }
    eng::Button* backButton() const { return backBtn_; }
    eng::Button* tabButton(int tab) const { return tab == TAB_OWN ? tabA_ : tabB_; }
    eng::Button* kindButton(int i) const { return thumbs_.at(static_cast<size_t>(i)); }
    eng::Button* trophyButton() const { return trophyBtn_; }
    eng::DisplayObject* checkMark(int i) const { return marks_.at(static_cast<size_t>(i)); }
    eng::TextField* notice() const { return notice_; }
    eng::TextField* trophyClock() const { return clockTxt_; }
    int trophiesShown() const;
    const NumObj* feeCounter() const { return feeNum_; }
    const std::array<NumObj*, 3>& statCounters() const { return stats_; }
    eng::DisplayObject* startVideoIcon() const { return videoIcon_; }
    eng::DisplayObject* powerVideoIcon() const { return powerIcon_; }
    ScrollSprite* list() const { return list_; }

private:
    ItemBoxA* makeListBox();
    void showSelectedVuvidu();
    void showDescTxt();
    void onBoxTouch(ItemBoxA* box, eng::Event& e);
    void onRelease(ItemBoxA& box);
    void onFrame();
    void listen(bool on);
    void startWith(std::optional<int> multiplier);
    void setTabLooks();
    static void sortList(std::vector<Vuvidu>& list);

    InContest* contest_;
    std::vector<std::pair<std::any, int>> removeLimits_;
    int kind_ = 0;
    int tab_ = TAB_OWN;
    std::vector<Vuvidu> own_, helpers_, entrants_;
    ItemBoxA* selected_ = nullptr;
    std::vector<ItemBoxA*> listBoxes_;
    std::array<ItemBoxA*, 3> slots_{};
    int64_t startPrice_ = 0;
    int avgLv_ = 0;
    int mul_ = 1;
    int shownPowerup_ = 0;
    bool double_ = false;
    double ang_ = 0;
    int64_t leftT_ = 0;

    ScrollSprite* list_ = nullptr;
    ScrollSprite::Rows rows_;
    eng::Image* panel_ = nullptr;
    eng::Button *backBtn_ = nullptr, *tabA_ = nullptr, *tabB_ = nullptr, *applyBtn_ = nullptr, *cancelBtn_ = nullptr,
                *startBtn_ = nullptr, *powerBtn_ = nullptr, *trophyBtn_ = nullptr;
    std::array<eng::Button*, 3> thumbs_{};
    std::array<eng::DisplayObject*, 3> marks_{};
    eng::TextField* notice_ = nullptr;
    std::array<NumObj*, 3> stats_{};
    eng::Image* trophyBg_ = nullptr;
    std::array<eng::Image*, 5> trophies_{};
    eng::TextField* clockTxt_ = nullptr;
    NumObj* feeNum_ = nullptr;
    eng::MovieClip* videoIcon_ = nullptr;
    eng::Image* powerIcon_ = nullptr;
    eng::Image* powerBadge_ = nullptr;
    NumObj* powerNum_ = nullptr;
    struct Listening {
        eng::DisplayObject* obj;
        std::string type;
        ListenerId id;
    };
    std::vector<Listening> listening_;
    ListenerId frameId_ = 0;
    eng::CallHandle videoCall_, trophyCall_;
};

} // namespace vn
