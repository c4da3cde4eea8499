#pragma once
// One animal on screen: a room actor with a record, a title-screen decoration without one, or a
// display-only preview. The body is an armature of the room factory whose look follows the skin
// number, the face and the worn item; a record adds the level bar, the bubbles, the effects and,
// at level 0, the adoption box. Everything it schedules is owned by it and dies with it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/DelayedCall.h"
#include "engine/core/Geometry.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "objects/AniSprite.h"

namespace eng {
class Armature;
class ParticleSystem;
} // namespace eng

namespace vn {

class ArrowObj;
class ItemData;
class NumObj;
class RoomView;
class VuviduBarObj;
class VuviduData;
class VuviduMgr;

class VuviduAni : public AniSprite {
public:
    static constexpr int NEED_NONE = -1, NEED_CLEAN = 0, NEED_DRUG = 1, NEED_TOY = 2;
    static constexpr int BOX_TIME = 600;
    static constexpr int FEED_MAX_EAT = 5;
    static constexpr double SPEED = 2;
    static constexpr double needProbPlus = 0.003, needProbInit = 0.01, needProbResetMin = -0.006,
                            needProbResetMax = -0.018;
    static constexpr int WASH_RUBS = 20;
    static constexpr int GOOD_FRAMES = 120;
    static constexpr int MAKER_FRAMES = 3000, MAKER_FRAMES_DEBUG = 600;

    explicit VuviduAni(RoomView* room, bool mini = false, std::shared_ptr<VuviduData> data = nullptr,
                       bool displayOnly = false);

    Kind roomKind() const override { return Kind::Vuvidu; }

    // --- look
    void changeVuviduSkin();
    void changeVuviduSkinOnly();
    void setTempEqp(const ItemData* item);
    void addonInter();
    ArrowObj* getBoxArrow() const { return boxArrow; }
    void setVuviduData(std::shared_ptr<VuviduData> data) { _vuviduData = std::move(data); }
    const std::shared_ptr<VuviduData>& getVuviduData() const { return _vuviduData; }
    eng::Armature* getArmature() const { return aData; }
    void ani(const std::string& name);
    void eyeAni(const std::string& request);
    // Leaves the room layer; disposed, with every delayed step it owns, at once.
    void destroy();

    // --- behaviour
    void act() override;
    void openBox();
    void chkInitAct();
    void chkMaxGoldPopup(bool popIn);
    void startNeedAct(int kind, bool popIn = false);
    void updateNeedPop();
    void cleanAct();
    bool dropNeedObjAct(int kind);
    void compNeedAct();
    void goodAni();
    void getVuviduGold();
    void showLevelUi(bool on);
    void updateLevelUI(bool animate = true, bool levelUp = false);
    void makerAni(int type);
    void setSelectAni(bool on);
    void startFever();
    void endFever();
    // Gold made since the accumulation began at the given server time (checked tables, 64-bit).
    static int64_t goldMade(int lv, int64_t goldT, int64_t now);
    // Seconds until a box adopted at regtime opens free; negative once it may.
    static int64_t boxRemaining(int64_t regtime, int64_t now) { return BOX_TIME + regtime - now; }

    // --- touch, drag and feeding
    // Ends a drag: clamped to the floor, offered to the makers, else it lands.
    void dropVuvidu();
    void eatAni(bool levelUp);
    // The sale: untouchable and still, the sell armature and sparkle; the room removes it later.
    void actSellAni();
    // The sparkle after an evolution (hardware rendering only).
    void afterEvol();
    bool isDragging() const { return _dragingFlag; }
    bool isSelling() const { return sellBox != nullptr || !_actFlag; }
    // Inside the touch area.
    bool chkHit(eng::Point stagePoint) const;
    bool getMakerFlag() const { return makerFlag; }
    int getMakerType() const { return makerType; }
    void setMakerWork(bool working, int type) {
        makerFlag = working;
        makerType = type;
    }
    void setNeedKind(int kind) { needPopType = kind; }

    // --- state, for the room and its tests
    bool isMini() const { return _miniFlag; }
    bool isBox() const { return _isBox; }
    bool isSelectedMark() const { return _selectAni; }
    bool levelUiShown() const { return _isLevelUi; }
    bool inFever() const { return _feverFlag; }
    bool isMoving() const { return _moveFlag; }
    bool isGood() const { return _goodFlag; }
    bool isDirty() const { return _dustAni; }
    bool isDraggable() const { return _dragable; }
    int skin() const { return _skin; }
    double mirror() const;
    int needKind() const { return needPopType; }
    int rubsLeft() const { return needActCnt; }
    double needChance() const { return needProb; }
    const std::string& aniType() const { return _aniType; }
    const std::string& eyeAniType() const { return _eyeAniType; }
    int actCount() const { return actT; }
    int actLength() const { return actMaxT; }
    eng::Point step() const { return {_sx, _sy}; }
    const eng::MovieClip* needBubble() const { return needPop; }
    const eng::MovieClip* goldBubble() const { return getPop; }
    const eng::MovieClip* equipment() const { return itemEqp; }
    const VuviduBarObj* levelBar() const { return barObj; }
    // None without hardware rendering.
    const eng::ParticleSystem* evolSparkle() const { return evolPS; }
    bool boxTimerShown() const;
    int64_t boxMinutes() const;
    int64_t boxSeconds() const;
    int drops() const { return drops_; }
    int skinChanges() const { return skinChanges_; }
    int eats() const { return eats_; }
    int levelUpEats() const { return levelUpEats_; }
    int levelUiUpdates() const { return levelUiUpdates_; }
    int initActs() const { return initActs_; }
    int cleans() const { return cleans_; }
    int boxOpens() const { return boxOpens_; }

private:
    bool tutorialRuns() const;
    void setBoneAlpha(const char* bone, double alpha) const;
    void applyFace(const std::string& name);
    void frameEvent(const std::string& label);
    void aniCompleteHandler(const std::string& name);
    void startBubble();
    void placeNeedPop(bool mirrorMinus);
    void popIn(eng::DisplayObject& obj);
    // Behaviour steps
    void addonBox();
    void hideTimer();
    void openBoxAfter();
    void setActT();
    void moveRandPos();
    void chkNeedAct();
    void defaultAni(const std::string& request = "");
    void setDustAni(bool on, bool fade);
    void feverAni();
    void freeStep();
    void makerStep();
    void payNeed(int amount);
    std::string skinFace() const { return "e" + std::to_string(_skin); }
    // Touch, drag and drop
    void touchHandler(eng::Event& e);
    void pressed(eng::Point at);
    void moved(eng::Point at);
    void released();
    void dropMaker();
    void clampToFloor();

    RoomView* _inGame;
    VuviduMgr* _vuviduMgr;
    eng::Armature* aData = nullptr;
    eng::Sprite* sp = nullptr;
    eng::Quad* touchSp = nullptr;
    eng::MovieClip* getPop = nullptr;
    eng::MovieClip* needPop = nullptr;
    eng::MovieClip* healEff = nullptr;
    VuviduBarObj* barObj = nullptr;
    eng::ParticleSystem* eatPs = nullptr;
    eng::MovieClip* levelupTxt = nullptr;
    eng::MovieClip* levelupEff = nullptr;
    eng::Armature* sellBox = nullptr;
    eng::ParticleSystem* evolPS = nullptr;
    eng::ParticleSystem* sellPS = nullptr;
    double touchPosX = -1, touchPosY = -1;
    eng::MovieClip* itemEqp = nullptr;
    std::shared_ptr<VuviduData> _vuviduData;
    bool _miniFlag;
    bool _displayOnly;
    std::string _aniType;
    std::string _eyeAniType;
    bool _selectAni = false;
    bool _dustAni = false;
    bool _moveFlag = false;
    bool _isLevelUi = false;
    bool _goodFlag = false;
    bool _actFlag = true;
    int _skin = 1;
    bool _dragable = false;
    bool _dragingFlag = false;
    int actT = 0;
    int actMaxT = 0;
    double _sx = 0, _sy = 0;
    eng::Image* box = nullptr;
    eng::Image* boxTimeBg = nullptr;
    NumObj* boxMMObj = nullptr;
    NumObj* boxSSObj = nullptr;
    ArrowObj* boxArrow = nullptr;
    bool _isBox = false;
    int needPopType = NEED_NONE;
    int needActCnt = 0;
    double needProb = needProbInit;
    bool makerFlag = false;
    int makerType = 0;
    bool _isHardwareRendering;
    bool _feverFlag = false;
    eng::CallHandle boxAfter_, bubbleStart_, faceReturn_, levelupHide_;
    int drops_ = 0, skinChanges_ = 0, eats_ = 0, levelUpEats_ = 0, levelUiUpdates_ = 0, initActs_ = 0, cleans_ = 0,
        boxOpens_ = 0;
};

} // namespace vn
