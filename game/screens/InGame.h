#pragma once
// The room screen, for now a sign and two buttons (to a contest, back to the title); the room's
// own simulation joins it later.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "gameManager/RoomView.h"

namespace vn {

class BgObj;
class Game;
class Main;

class InGame : public eng::Sprite, public RoomView {
public:
    explicit InGame(Game* game);
    eng::LifetimeRef viewLifetime() const override { return lifetimeRef(); }
    void setMain(Main* main) { main_ = main; }

    bool isDraw() const { return isDraw_; }
    void drawGame();
    void initialize();
    void disposeTemporarily();
    bool tutoFlag = false;

    // The status panel's mode ("room_mode", "vuvidu_mode", "feed_mode") and its redraws.
    void setStatusMode(const std::string& mode) override { statusMode_ = mode; }
    const std::string& statusMode() const { return statusMode_; }
    bool getLowMenuLeft() const override { return lowMenuLeft_; }
    void setLowMenuLeft(bool left) { lowMenuLeft_ = left; }
    void updateRoomStatus() override { ++statusUpdates_; }
    int statusUpdates() const { return statusUpdates_; }

    // What the room's animals ask of the screen (labels, reveal, pulse and fever come with the
    // screen's own parts; until then they are counted).
    bool tutorialRuns() const override { return tutoFlag; }
    void updateVuviduEatFeed() override { ++eatFeedUpdates_; }
    void showPlusItem(int type, int64_t amount, double x, double y) override;
    void showNewVuvidu(const std::vector<std::shared_ptr<VuviduData>>& records) override;
    void aniFreerubyBtn() override { ++freerubyPulses_; }
    void endFever() override { ++feverEnds_; }
    struct PlusItem {
        int type;
        int64_t amount;
        double x, y;
    };
    const std::vector<PlusItem>& plusItems() const { return plusItems_; }
    int freerubyPulses() const { return freerubyPulses_; }
    int feverEnds() const { return feverEnds_; }
    int eatFeedUpdates() const { return eatFeedUpdates_; }

    // Starts the guided tutorial (sets tutoFlag).
    void startTutorial();
    // First call of a run: the server's text notices, each raised with reinit so that they queue
    // behind the message shown.
    void chkNotice();
    int tutorialStarts() const { return tutorialStarts_; }
    int noticeChecks() const { return noticeChecks_; }

    // Room counters and badges that the replies refresh: owned animals and capacity, the feed
    // pile's picture (0, 1, 2 by stock), the free-draw badge and the new-item badge.
    void updateVuviduNum() override;
    void updateStageFeed() override;
    void updateFreeDraw() override;
    void updateMyNewMark() override;
    int shownVuviduNum() const { return shownVuviduNum_; }
    int shownVuviduMax() const { return shownVuviduMax_; }
    int feedPileFrame() const { return feedPileFrame_; }
    bool freeDrawBadge() const { return freeDrawBadge_; }
    bool newItemBadge() const { return newItemBadge_; }

    int initializeCount() const { return initCount_; }
    int disposeCount() const { return disposeCount_; }

private:
    void send(const char* id);

    Game* game_;
    BgObj* bg_;
    Main* main_ = nullptr;
    bool isDraw_ = false;
    int initCount_ = 0;
    int disposeCount_ = 0;
    std::string statusMode_;
    bool lowMenuLeft_ = true;
    int statusUpdates_ = 0;
    int shownVuviduNum_ = 0, shownVuviduMax_ = 0, feedPileFrame_ = 0;
    bool freeDrawBadge_ = false, newItemBadge_ = false;
    int tutorialStarts_ = 0;
    int noticeChecks_ = 0;
    std::vector<PlusItem> plusItems_;
    int freerubyPulses_ = 0, feverEnds_ = 0, eatFeedUpdates_ = 0;
};

} // namespace vn
