#pragma once
// The popup that closes a contest: the three teams in the order of their places, the score with
// the ranking points, the gold and rubies counted up, the ranking rows around the player, the
// trophies this contest earned, the two share buttons and OK back to the room. It belongs to the
// contest screen, not to the host's popup stack: the contest screen makes one per contest, opens
// it with init and releases it with destroy; OK (hide) ends the contest through the call it was
// given and leaves the popup drawn under the cover.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/anim/DelayedCall.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/json/Json.h"
#include "engine/text/TextField.h"
#include "ui/PopBase.h"

namespace vn {

class LoadImage;
class NumObj;

class PopResult : public PopBase {
public:
    // What the contest screen hands over when the contest is settled.
    struct Data {
        int kind = 0;            // 0 pushing contest, 1 race
        int placeA = 1;          // places 1 to 3, all different
        std::string nickA, thumbA;
        int myPlace = 2;
        int placeB = 3;
        std::string nickB, thumbB;
        int64_t score = 0;       // 1 in the tutorial
        int64_t gold = 0;        // fee reward plus gold collected, times the multiplier
        int64_t ruby = 0;
        int64_t points = 0;      // ranking points; 0 for places 2 and 3 and in the tutorial
        // [nowrank, afterrank, afterpoint, updown] of the end reply; empty in the tutorial.
        eng::Json rankInfo = eng::Json::array();
        int mul = 1;
    };

    // One ranking row as drawn.
    struct RowView {
        int64_t rank = 0;
        double rankScale = 1;
        std::string nick;
        int64_t score = 0;
        bool placeholder = true;   // no picture asked for
    };

    static constexpr double SLOT_STEP = 151;
    static constexpr double TROPHY_STEP = 35;
    static constexpr double BUTTON_DELAY = 3.0;

    // endContest: what OK leads to (the contest screen destroys the game and returns to the room).
    PopResult(Game* game, std::function<void()> endContest);

    void drawScreen() override;
    void destroy() override;
    // Shows the result; counters, trophies and the trophy bonus follow on their timers, the
    // buttons come alive after 3 s. Adds this contest's trophies and, for a 1st or 2nd place,
    // clears the cached rankings of the kind.
    void init(const Data& data);
    // Unwires the buttons and ends the contest; the popup stays drawn.
    void hide(bool reopen = true) override;

    // The share text for the player's nickname and the score shown.
    static std::string shareText(const std::string& lang, const std::string& nick, int64_t score,
                                 const std::string& portalHost);

    // State, for tests.
    int64_t shownScore() const { return _score; }
    int mul() const { return _mul; }
    bool buttonsLive() const { return okId_ != 0; }
    // The card of team A, the player, team B: its left edge.
    double cardX(int team) const;
    int cardPlaceFrame(int team) const;
    std::string cardNick(int team) const;
    RowView row(int i) const;
    bool rankMarkShown() const;
    int64_t rankGain() const;
    double rankArrowX() const;
    bool trophyRowShown() const;
    // Which of the five trophies are visible.
    std::array<bool, 5> trophiesShown() const;
    int titleFrame() const;
    const NumObj* scoreCounter() const { return scoreNum_; }
    const NumObj* pointsCounter() const { return pointNum_; }
    const NumObj* goldCounter() const { return goldNum_; }
    const NumObj* rubyCounter() const { return rubyNum_; }
    const eng::Image* plusMark() const { return plus_; }
    const eng::Image* rewardMark() const { return reward_; }
    const eng::Image* goldIcon() const { return goldIcon_; }
    const eng::Image* rubyIcon() const { return rubyIcon_; }
    eng::Button* okButton() const { return okBtn_; }
    eng::Button* picShareButton() const { return picBtn_; }
    eng::Button* textShareButton() const { return txtBtn_; }

private:
    struct Card {
        eng::Sprite* root = nullptr;
        eng::MovieClip* place = nullptr;
        eng::TextField* nick = nullptr;
        LoadImage* thumb = nullptr;
    };
    struct Row {
        NumObj* rank = nullptr;
        LoadImage* thumb = nullptr;
        eng::TextField* nick = nullptr;
        NumObj* score = nullptr;
        bool placeholder = true;
    };

    void buildCard(int team, double x);
    void buildRow(int i, double y);
    void fillRows(const eng::Json& info);
    void showRow(int i, const std::string& nick, const std::string& thumb, int64_t score);
    void setTrophy(int add);
    void countUp(NumObj* counter, double delay, double seconds, int64_t to);
    // A gold or ruby line: at `at` s the counter and icon appear and count up to a value above 0.
    void revealLine(NumObj* n, eng::Image* icon, double at, double seconds, int64_t value, std::function<void()> also);
    void wire(bool on);
    void pressOk();
    void pressPicShare();
    void pressTextShare();
    void cancelCalls();

    std::function<void()> endContest_;
    int64_t _score = 0;
    int _mul = 1;
    std::string conn_url_;

    std::array<Card, 3> cards_{};
    std::array<Row, 3> rows_{};
    eng::MovieClip* title_ = nullptr;
    NumObj* scoreNum_ = nullptr;
    eng::Image* plus_ = nullptr;
    NumObj* pointNum_ = nullptr;
    eng::Image* goldIcon_ = nullptr;
    NumObj* goldNum_ = nullptr;
    eng::Image* rubyIcon_ = nullptr;
    NumObj* rubyNum_ = nullptr;
    eng::Image* reward_ = nullptr;
    eng::Image* upMark_ = nullptr;
    NumObj* upNum_ = nullptr;
    eng::Image* trophyBg_ = nullptr;
    std::array<eng::Image*, 5> trophies_{};
    eng::Button* okBtn_ = nullptr;
    eng::Button* picBtn_ = nullptr;
    eng::Button* txtBtn_ = nullptr;
    eng::DisplayObject::ListenerId okId_ = 0, picId_ = 0, txtId_ = 0;
    std::vector<eng::CallHandle> calls_;
};

} // namespace vn
