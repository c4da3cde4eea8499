#pragma once
// Stand-in for the contest entry popup: the host's calls, and a labelled panel when opened.
#include <any>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "events/NavigationEvent.h"
#include "events/ReplyViews.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class InContest;
class VuviduData;

class PopContest : public PopBase, public ContestEntryView {
public:
    PopContest(Game* game, InContest* contest) : PopBase(game, "PopContest", true, Reopen::Flag), contest_(contest) {}
    InContest* contest() const { return contest_; }
    // Recorded until the contest entry is built: (animal, price) of each request.
    void removeLimitContest(std::any animal, int price) { removeLimits_.emplace_back(std::move(animal), price); }
    const std::vector<std::pair<std::any, int>>& removeLimits() const { return removeLimits_; }

    // The entry as the player chose it (kind and one to three own or helper records); the fee follows.
    void setEntry(int kind, std::vector<std::shared_ptr<VuviduData>> entrants);
    int contestKind() const { return kind_; }
    const std::vector<std::shared_ptr<VuviduData>>& entrants() const { return entrants_; }
    int64_t startPrice() const { return startPrice_; }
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
    // Ends the rest of the own animal with that index, else of the helper with it.
    void actRemoveLimitContest(int64_t aidx) override;

protected:
    // Until the entry is built, its stand-in starts the contest as the entry's start would.
    void standInTapped() override {
        hide(false);
        NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {"gameToContest", true}, true);
        dispatchEvent(nav);
    }

private:
    InContest* contest_;
    std::vector<std::pair<std::any, int>> removeLimits_;
    int kind_ = 0;
    std::vector<std::shared_ptr<VuviduData>> entrants_;
    int64_t startPrice_ = 0;
    int avgLv_ = 0;
    int mul_ = 1;
    int shownPowerup_ = 0;
};

} // namespace vn
