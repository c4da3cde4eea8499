#include "screens/InGame.h"

#include <algorithm>
#include <memory>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Random.h"
#include "engine/particles/GpuCheck.h"
#include "events/NavigationEvent.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "objects/BgObj.h"
#include "manager/SoundMgr.h"
#include "objects/NumObj.h"
#include "objects/FeverObj.h"
#include "objects/RoomStatusObj.h"
#include "ui/PlusItemNum.h"
#include "ui/PopMsg.h"
#include "ui/PopNewInfo.h"

namespace vn {

InGame::InGame(Game* game)
    : game_(game), bg_(game ? game->getBgObj() : nullptr), _isHardwareRendering(eng::hardwareRendering()) {
    setVisible(false);
}

void InGame::send(const char* id) {
    NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {id, true}, true);
    dispatchEvent(nav);
}

void InGame::drawGame() {
    if (isDraw_) return;
    drawLowMenu();
    // The care and feed controls join the strip; the flying feed lies above it, below the labels.
    feed_.build(*lowMenuSp, *this, _isHardwareRendering);
    for (int i = 0; i < PLUS_ITEM_NUM; ++i) vPlusItemNumObj.push_back(addChild(std::make_unique<PlusItemNum>()));
    auto top = [this](const std::string& picture, double x, double y) {
        auto b = std::make_unique<eng::Button>(Assets::getGame().texture(picture));
        b->setScaleWhenDown(0.9);
        b->setPosition(x, y);
        return addChild(std::move(b));
    };
    auto status = std::make_unique<RoomStatusObj>();
    status->setPosition(5, 49);
    statusObj_ = addChild(std::move(status));
    cameraBtn_ = top("cameraBtn0000", 373, 49);
    rankBtn_ = top("rankBtn0000", 427, 50);
    freerubyBtn_ = top("freerubyEvtBtn" + Assets::langFrame(), 0, 0);
    // Centred on itself, its top-left corner where the layout puts it.
    freerubyBtn_->setPivot(freerubyBtn_->width() / 2, freerubyBtn_->height() / 2);
    freerubyBtn_->setPosition(6 + freerubyBtn_->pivotX(), 520 + freerubyBtn_->pivotY());
    freerubyBtn_->setVisible(false);
    // Over everything of the screen: while a fever runs it takes every touch.
    feverObj_ = addChild(std::make_unique<FeverObj>(&RoomMgr::getInstance()));
    isDraw_ = true;
}

void InGame::initialize() {
    ++initCount_;
    setVisible(true);
    _double = eng::Random::global().nextDouble() < 0.4;
    // A stake whose contest never reported its end comes back.
    SaveMgr::getInstance().restoreContestGold();
    setLowMenuLeft(true, false);
    // Levels start at 1; a state not loaded yet still shows the first room.
    if (game_) game_->setBg(std::max(1, DataMgr::getInstance().getRoomLv()));
    if (bg_ && !bgTouch_)
        bgTouch_ = bg_->addEventListener(eng::events::Touch, [this](eng::Event& e) { onBackgroundTouch(e); });
    RoomMgr::getInstance().initGame();
    setStatusMode(RoomMgr::ROOM_MODE);
    updateVuviduNum();
    DataMgr::getInstance().updateTopInter();
    updateFreeDraw();
    updateMyNewMark();
    // Care object on the wash, feed pile, production caught up and ticking; the player's drag
    // of the care object waits while the tutorial or a fever runs.
    feed_.enter([this] { return tutoFlag || _feverOn; });
    if (freerubyBtn_) freerubyBtn_->setVisible(false);
    chkEntryFlow();
    wireButtons();
}

void InGame::showPlusItem(int type, int64_t amount, double x, double y) {
    plusItems_.push_back({type, amount, x, y});
    if (vPlusItemNumObj.empty()) return;
    vPlusItemNumObj[static_cast<size_t>(plusItemIdx)]->setData(type, amount, x, y);
    plusItemIdx = (plusItemIdx + 1) % PLUS_ITEM_NUM;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_COIN_MAKE);
}

void InGame::showNewVuvidu(const std::vector<std::shared_ptr<VuviduData>>& records) {
    if (game_) game_->showCustomPopup(PopNewInfo::NEW_VUVIDU, records);
}

void InGame::disposeTemporarily() {
    ++disposeCount_;
    setVisible(false);
    unwireButtons();
    leaveHooks();
    feed_.leave();
    if (bg_ && bgTouch_) bg_->removeEventListener(eng::events::Touch, bgTouch_);
    bgTouch_ = 0;
    RoomMgr::getInstance().destroyGame();
    removeChildren(true);
    feed_.forget();
    statusObj_ = nullptr;
    feverObj_ = nullptr;
    lowMenuSp = nullptr;
    contestBtn_ = shopBtn_ = itemBtn_ = myBtn_ = arrowBtn_ = buyBtn_ = sellBtn_ = feedBtn_ = evolBtn_ = nullptr;
    cameraBtn_ = rankBtn_ = freerubyBtn_ = nullptr;
    freeMark_ = exMark_ = nullptr;
    vuviduNumObj_ = vuviduMaxObj_ = feedNumObj_ = evolNumObj_ = nullptr;
    vPlusItemNumObj.clear();
    plusItemIdx = 0;
    isDraw_ = false;
}

} // namespace vn
