#pragma once
// The root of the GPU stage: builds every screen and popup once in a fixed stacking order, changes
// screens on a NavigationEvent behind the loading cover (with an optional interstitial), holds
// the room background, the banner band and the side masks, the popup stack, the loading cover and
// the loading indicator.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/DelayedCall.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "events/NavigationEvent.h"
#include "events/PopupPort.h"
// Complete, so that the screen host hands its screens and popups out as the interfaces they implement.
#include "screens/InGame.h"
#include "screens/Intro.h"
#include "ui/PopBase.h"
#include "util/RunSettings.h"

namespace vn {

class BgObj;
class HouseAdMgr;
class InContest;
class InZoo;
class InterLoading;
class Main;
class PopAttend;
class PopBase;
class PopCollect;
class PopContest;
class PopContestShop;
class PopDataCode;
class PopDrawItem;
class PopEvol;
class PopHelp;
class PopImgNotice;
class PopMsg;
class PopNewGame;
class PopNewInfo;
class PopRank;
class PopSetup;
class PopShop;
class PopTrophy;
class PopUpgrade;
class PopVuviduInfo;
class ResourceMgr;
class RoomMgr;
class TopInter;
class TopMsgPop;
class TutorialSp;

class Game : public eng::Sprite, public PopupPort {
public:
    // Height of the band masking the banner area at the bottom of the stage (run settings).
    static int adMaskY() { return RunSettings::current().adMaskY; }
    static inline const std::string SCORE_BOARD_FILE = "com.ulo.ScoreBoard";

    Game();
    ~Game() override;

    eng::LifetimeRef viewLifetime() const override { return lifetimeRef(); }

    void setMain(Main* main);
    // Shows the title screen (after the logo).
    void init();
    void gotoIntro();
    void backChangeScreen() override;
    void drawContest() override;
    void setBg(int level);
    BgObj* getBgObj() const { return bgObj_; }
    void onAdMask();
    void pauseGame();
    void continueGame();
    void linkScorePop();

    // Popup registry. Popups are opened by key and handed out by key; a key outside the
    // registry opens nothing and hands out none.
    void showCustomPopup(const std::string& key, std::any a = {}, std::any b = {}) override;
    PopBase* getCustomPopup(const std::string& key) const;
    // "game": the room screen, "contest": the contest screen.
    eng::Sprite* getScreen(const std::string& key) const;
    ViewListener* popupView(const std::string& key) const override { return getCustomPopup(key); }
    ViewListener* screenView(const std::string& key) const override;
    void changeScreen(NavigationEvent& event) override { dispatchEvent(event); }

    // Popup stack: the open registered popups in order of registration, and those waiting to
    // open again (last in, first out). Registered popups close on every screen change.
    void pushCustomPop(PopBase* pop);
    void popCustomPop(PopBase* pop, bool reopen = false);
    void resetCustomPop();
    const std::vector<PopBase*>& customPops() const { return customPopupArr; }
    const std::vector<PopBase*>& reopenPops() const { return customPopupReopenArr; }
    eng::Image* popBackdrop() const { return popBack_; }

    // The tutorial's banner and overlay.
    void showTopMsg(const std::string& key);
    void hideTopMsg();
    void showTutorial(const std::string& step, std::any data = {});

    // Loading cover and indicator.
    void hideInterload();
    void showMk();
    void hideMk();

    // The parts, for tests and scripts.
    const std::string& nowScreen() const { return _nowScreen; }
    bool changing() const { return changing_; }
    bool hasParkedChange() const { return _tempChangeEvent.has_value(); }
    Main* main() const { return main_; }
    Intro* intro() const { return intro_; }
    InGame* room() const { return inGame_; }
    InContest* contest() const { return inContest_; }
    InZoo* zoo() const { return inZoo_; }
    InterLoading* cover() const { return interLoading_; }
    eng::Image* loadingArrow() const { return loadingArrow_; }
    eng::Quad* loadingDim() const { return loadingDim_; }
    eng::Image* adMask() const { return adMask_; }
    TopInter* topInter() const { return topInter_; }
    PopContest* popContest() const { return popContest_; }
    PopShop* popShop() const { return popShop_; }
    PopImgNotice* popImgNotice() const { return popImgNotice_; }
    PopNewGame* popNewGame() const { return popNewGame_; }
    PopNewInfo* popNewInfo() const { return popNewInfo_; }
    PopAttend* popAttend() const { return popAttend_; }
    PopTrophy* popTrophy() const { return popTrophy_; }
    TopMsgPop* topMsgPop() const { return topMsgPop_; }
    TutorialSp* tutorialSp() const { return tutorialSp_; }
    // The room's 13 popups, in the order they are released and rebuilt.
    const std::vector<PopBase*>& roomPopups() const { return roomPopups_; }

private:
    void build();
    void onChangeScreen(NavigationParams params, bool resumed);
    void disposeScreen(NavigationParams params);
    void arrive(const std::string& target);
    void showInterload();
    void afterArrival();
    // Shows the backdrop and stops the room's angel countdowns while a large popup is open.
    void applyBackdrop();
    void makeRoomForShop();
    void openShop(const std::string& tab);

    Main* main_ = nullptr;
    bool built_ = false;
    std::string _nowScreen = "Intro";
    bool gameFirst = true;
    bool _bannerFlag = true;
    std::optional<NavigationParams> _tempChangeEvent;
    // A change runs from its cover going up until its arrival; a request meanwhile waits for it.
    bool changing_ = false;
    std::optional<NavigationParams> waiting_;
    eng::CallHandle replayCall_;

    BgObj* bgObj_ = nullptr;
    RoomMgr* roomMgr_ = nullptr;
    InGame* inGame_ = nullptr;
    eng::Sprite* adfreeBox_ = nullptr;
    InContest* inContest_ = nullptr;
    InZoo* inZoo_ = nullptr;
    Intro* intro_ = nullptr;
    eng::Image* popBack_ = nullptr;
    PopVuviduInfo* popVuviduInfo_ = nullptr;
    PopEvol* popEvol_ = nullptr;
    PopUpgrade* popUpgrade_ = nullptr;
    PopCollect* popCollect_ = nullptr;
    PopDrawItem* popDrawItem_ = nullptr;
    PopShop* popShop_ = nullptr;
    PopContest* popContest_ = nullptr;
    PopContestShop* popContestShop_ = nullptr;
    TopInter* topInter_ = nullptr;
    TutorialSp* tutorialSp_ = nullptr;
    PopRank* popRank_ = nullptr;
    PopNewInfo* popNewInfo_ = nullptr;
    PopSetup* popSetup_ = nullptr;
    PopDataCode* popDataCode_ = nullptr;
    PopMsg* popMsg_ = nullptr;
    PopHelp* popHelp_ = nullptr;
    TopMsgPop* topMsgPop_ = nullptr;
    PopImgNotice* popImgNotice_ = nullptr;
    eng::Quad* loadingDim_ = nullptr;
    PopNewGame* popNewGame_ = nullptr;
    PopAttend* popAttend_ = nullptr;
    PopTrophy* popTrophy_ = nullptr;
    InterLoading* interLoading_ = nullptr;
    eng::Image* loadingArrow_ = nullptr;
    ResourceMgr* resourceMgr_ = nullptr;
    HouseAdMgr* houseAdMgr_ = nullptr;
    eng::Image* adMask_ = nullptr;

    std::vector<PopBase*> roomPopups_;
    std::vector<PopBase*> customPopupArr;
    std::vector<PopBase*> customPopupReopenArr;
    eng::DisplayObject::ListenerId arrowTurn_ = 0;
};

} // namespace vn
