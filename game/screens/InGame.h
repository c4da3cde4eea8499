#pragma once
// The room screen: the controls over the simulated room. A two-page low menu strip (page 1:
// contest, shop, item draw, my items; page 2: adopt, sell, feed or evolve; the care and feed
// production controls join the same strip), the camera, rank and free-ruby buttons and the rising
// amount labels. It is the hub the room managers, the replies and the popups refresh
// through RoomView; every button that leads elsewhere opens a popup by key on the host.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/input/TouchEvent.h"
#include "gameManager/RoomView.h"
#include "screens/InGameFeed.h"

namespace vn {

class BgObj;
class Game;
class Main;
class NumObj;
class PlusItemNum;
class FeverObj;
class RoomStatusObj;

class InGame : public eng::Sprite, public RoomView {
public:
    static constexpr double LOW_MENU_LEFT_X = 0, LOW_MENU_RIGHT_X = -417;
    static constexpr double NEED_OBJ_SX = 240, NEED_OBJ_SY = 540;
    static constexpr int PLUS_ITEM_NUM = 5;

    explicit InGame(Game* game);
    eng::LifetimeRef viewLifetime() const override { return lifetimeRef(); }
    void setMain(Main* main) { main_ = main; }

    bool isDraw() const { return isDraw_; }
    void drawGame();
    void initialize();
    void disposeTemporarily();
    bool tutoFlag = false;

    // --- menu pages and status modes
    bool getLowMenuLeft() const override { return _lowMenuLeft; }
    // To page 1 (left) or page 2, sliding in 0.2 s or at once; without a selection the status mode
    // follows the page.
    void setLowMenuLeft(bool left, bool slide = true);
    // "room_mode", "feed_mode" or "vuvidu_mode": the status panel, and the feed or evolve button.
    void setStatusMode(const std::string& mode) override;
    const std::string& statusMode() const { return statusMode_; }
    void updateRoomStatus() override;
    int statusUpdates() const { return statusUpdates_; }
    void updateVuviduEatFeed() override;

    // --- what the room's animals ask of the screen
    bool tutorialRuns() const override { return tutoFlag; }
    // The next label of the ring rises from (x, y) with the amount; the ring advances.
    void showPlusItem(int type, int64_t amount, double x = 240, double y = 400) override;
    void showNewVuvidu(const std::vector<std::shared_ptr<VuviduData>>& records) override;
    struct PlusItem {
        int type;
        int64_t amount;
        double x, y;
    };
    // Every label shown this run, in order (the ring itself holds only the last five).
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
    // The care object and the need bubbles for the current care-item levels (counted until the
    // care object is drawn).
    void updateNeedObj() {
        ++needObjUpdates_;
        feed_.updateNeedObj();
    }
    int needObjUpdates() const { return needObjUpdates_; }

    // --- feeding and care (InGameFeed): the feed button's feeding, the care arrows' step
    bool feedSelected() { return feed_.feed(); }
    void changeNeedObj(int step) { feed_.changeNeedObj(step); }
    InGameFeed& feedCare() { return feed_; }
    RoomStatusObj* statusObj() const { return statusObj_; }

    // --- entry notices, the tutorial's room hooks, free ruby and fever (InGameHooks.cpp)
    // The tutorial's hit test and action of a room step for the ending touch at a stage point;
    // "tuto_3" answers the right care arrow when hit, every other step null.
    eng::DisplayObject* chkHit(const std::string& step, eng::Point touch);
    // The tutorial's drag of the care object (step "tuto_3_1").
    void tutoNeedObjHandler(const eng::TouchEvent& e);
    bool getDouble() const { return _double; }
    void aniFreerubyBtn() override;
    // The fever angel was touched (the room manager).
    void startFever() override;
    void endFever() override;
    bool feverRunning() const { return _feverOn; }
    FeverObj* feverObj() const { return feverObj_; }
    void showCustomPopup(const std::string& key, std::any a = {}, std::any b = {});
    int shownVuviduNum() const { return shownVuviduNum_; }
    int shownVuviduMax() const { return shownVuviduMax_; }
    int feedPileFrame() const { return feedPileFrame_; }
    bool freeDrawBadge() const { return freeDrawBadge_; }
    bool newItemBadge() const { return newItemBadge_; }

    // The stage as a picture of 480 x 800, kept where the player finds it; never shared.
    void saveScreenshot();

    int initializeCount() const { return initCount_; }
    int disposeCount() const { return disposeCount_; }

    // --- the controls, for tests and scripts (null while not drawn)
    eng::Sprite* lowMenu() const { return lowMenuSp; }
    eng::Button* contestBtn() const { return contestBtn_; }
    eng::Button* shopBtn() const { return shopBtn_; }
    eng::Button* itemBtn() const { return itemBtn_; }
    eng::Button* myBtn() const { return myBtn_; }
    eng::Button* menuArrow() const { return arrowBtn_; }
    eng::Button* buyBtn() const { return buyBtn_; }
    eng::Button* sellBtn() const { return sellBtn_; }
    eng::Button* feedBtn() const { return feedBtn_; }
    eng::Button* evolBtn() const { return evolBtn_; }
    eng::Button* cameraBtn() const { return cameraBtn_; }
    eng::Button* rankBtn() const { return rankBtn_; }
    eng::Button* freerubyBtn() const { return freerubyBtn_; }
    const NumObj* feedNumObj() const { return feedNumObj_; }
    const NumObj* evolNumObj() const { return evolNumObj_; }
    const NumObj* vuviduNumObj() const { return vuviduNumObj_; }
    const NumObj* vuviduMaxObj() const { return vuviduMaxObj_; }
    const std::vector<PlusItemNum*>& plusItemLabels() const { return vPlusItemNumObj; }

private:
    // Entry step of the tutorial or the notices; the end of a finished tutorial.
    void chkEntryFlow();
    void endTutorial();
    // What leaving the room ends of the hooks: a fever still running.
    void leaveHooks();
    void send(const char* id);
    void openPopup(const std::string& key, bool clickSound = true);
    eng::Button* addMenuButton(const std::string& picture, double x, double y);
    void drawLowMenu();
    void drawPage1();
    void drawPage2();
    void wireButtons();
    void unwireButtons();
    void onMenuArrow();
    void onEvolBtn();
    void onBackgroundTouch(eng::Event& e);
    // The feed button: feeding comes with the feed controls; until then it only clicks.
    void onFeedBtn();

    Game* game_;
    BgObj* bg_;
    Main* main_ = nullptr;
    bool isDraw_ = false;
    bool _firstPopFlag = true;
    bool _lowMenuLeft = true;
    bool _double = false;
    bool _isHardwareRendering;
    bool _tNeedTouchFlag = false;
    bool _feverOn = false;
    int plusItemIdx = 0;

    eng::Sprite* lowMenuSp = nullptr;
    eng::Button *contestBtn_ = nullptr, *shopBtn_ = nullptr, *itemBtn_ = nullptr, *myBtn_ = nullptr,
                *arrowBtn_ = nullptr, *buyBtn_ = nullptr, *sellBtn_ = nullptr, *feedBtn_ = nullptr,
                *evolBtn_ = nullptr, *cameraBtn_ = nullptr, *rankBtn_ = nullptr, *freerubyBtn_ = nullptr;
    eng::Image *freeMark_ = nullptr, *exMark_ = nullptr;
    NumObj *vuviduNumObj_ = nullptr, *vuviduMaxObj_ = nullptr, *feedNumObj_ = nullptr, *evolNumObj_ = nullptr;
    std::vector<PlusItemNum*> vPlusItemNumObj;
    InGameFeed feed_;
    RoomStatusObj* statusObj_ = nullptr;
    FeverObj* feverObj_ = nullptr;
    eng::DisplayObject::ListenerId bgTouch_ = 0;

    int initCount_ = 0;
    int disposeCount_ = 0;
    std::string statusMode_;
    int statusUpdates_ = 0;
    int shownVuviduNum_ = 0, shownVuviduMax_ = 0, feedPileFrame_ = 0;
    bool freeDrawBadge_ = false, newItemBadge_ = false;
    int tutorialStarts_ = 0;
    int noticeChecks_ = 0;
    std::vector<PlusItem> plusItems_;
    int freerubyPulses_ = 0, feverEnds_ = 0, eatFeedUpdates_ = 0;
    int needObjUpdates_ = 0;
};

} // namespace vn
