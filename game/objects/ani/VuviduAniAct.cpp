// What an animal does by itself each frame: the adoption box, standing, poses and walks, care
// needs, gold, the level display, work at a maker, the happy reaction and the fever dance.
#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "custom/GameIdentity.h"
#include "util/RunSettings.h"
#include "custom/InGameConst.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Armature.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/RoomView.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduData.h"
#include "manager/SoundMgr.h"
#include "objects/ArrowObj.h"
#include "objects/NumObj.h"
#include "objects/ani/VuviduAni.h"
#include "objects/ani/VuviduBarObj.h"

namespace vn {

namespace {


double rnd() { return eng::Random::global().nextDouble(); }
int64_t now() { return BoardMgr::getInstance().getSvrTime(); }
bool species(const char* code) { return GameIdentity::VUVIDU_ID == code; }

} // namespace

// Gold grows linearly with the time since goldT and stops at the level's full amount. With a fill
// time of 600 and a full amount of 50, for instance, 150 elapsed gives 50 * 150 / 600 = 12, the
// fraction dropped.
int64_t VuviduAni::goldMade(int lv, int64_t goldT, int64_t nowT) {
    if (lv <= 0) return 0;
    const int64_t fill = InGameConst::at(InGameConst::GOLD_MAKE_TIME, lv);
    const int64_t full = InGameConst::at(InGameConst::GOLD_MAKE_MAX, lv);
    if (fill <= 0) return 0;
    // A clock that went back counts as no time; a span too long to hold is full anyway.
    if (nowT <= goldT) return 0;
    int64_t elapsed = 0;
    // The checked subtraction catches a goldT so far back that the difference does not fit in 64
    // bits. From the fill time on, the full amount is returned here, so the division below only
    // sees an elapsed time shorter than the fill time.
    if (__builtin_sub_overflow(nowT, goldT, &elapsed) || elapsed >= fill) return full;
    return full * elapsed / fill;
}

// --- the frame

void VuviduAni::act() {
    // The states are tested in a fixed order and the first that matches takes the frame: box,
    // maker, fever, happy reaction, selection, then free roaming. The maker comes before fever so
    // that work goes on counting down while a fever runs. All of them share actT as their frame
    // counter.
    if (!_actFlag) return;
    if (_isBox) {
        if (++actT < 60) return;
        actT = 0;
        const int64_t left = boxRemaining(_vuviduData->regtime(), now());
        // Zero left still shows as a time; only a negative value hides the timer, the same test
        // that lets a press open the box. 125 left is shown as 2 and 5.
        if (left < 0) {
            hideTimer();
            return;
        }
        boxMMObj->setNum(left / 60);
        boxSSObj->setNum(left % 60);
        if (rnd() < 0.05) {
            box->setScaleX(0.9);
            box->setScaleY(1.1);
            eng::Tweens::to(*box, 1, {.scaleX = 1, .scaleY = 1}, eng::Easing::elasticOut);
        }
        return;
    }
    if (makerFlag) {
        makerStep();
        return;
    }
    if (_feverFlag) return;
    if (_goodFlag) {
        // Either this frame count or the end of the "act" animation, through aniCompleteHandler(),
        // ends the reaction, whichever comes first.
        if (++actT >= GOOD_FRAMES) defaultAni("eye_d");
        return;
    }
    if (_selectAni) {
        ++actT;
        // A selected animal stands where it is, so an expired timer is only restarted. The restart
        // sets actT to 0, which passes the next test, so needs are checked on that frame too.
        if (actT >= actMaxT) setActT();
        if (actT % 60 == 0) chkNeedAct();
        if (_dragingFlag) RoomMgr::getInstance().chkHitMaker(this, true);
        return;
    }
    freeStep();
}

// Walks and stands alternate on one timer. A walk adds its step each frame and ends in a stand;
// when a stand runs out, half the time a new walk starts, otherwise one of the poses ready0 to
// ready3 plays and the stand is extended.
void VuviduAni::freeStep() {
    if (_moveFlag) setPosition(x() + _sx, y() + _sy);
    ++actT;
    if (actT >= actMaxT) {
        if (_moveFlag) {
            defaultAni();
            // Leaving here skips the needs check, which the freshly zeroed actT would otherwise
            // trigger.
            return;
        }
        if (rnd() < 0.5) {
            moveRandPos();
        } else {
            const int pose = static_cast<int>(4 * rnd());
            // Only a neutral face, one whose type starts with "e" but is not "eat", may be swapped
            // along with "good" and "sleep". The faces of an open need, "bad" and "ang", do not
            // match and stay while the animal poses.
            const bool plain = _eyeAniType.starts_with("e") && _eyeAniType != "eat";
            ani("ready" + std::to_string(pose));
            // Pose 2 is the sleeping one; every other pose wakes a sleeping face.
            if (pose == 2) {
                if (plain || _eyeAniType == "good") eyeAni("sleep");
            } else if (plain || _eyeAniType == "sleep") {
                eyeAni("good");
            }
            setActT();
        }
    }
    if (actT % 60 == 0) chkNeedAct();
}

// Gives the next stand 60 to 359 frames, as long as rnd() stays below 1.
void VuviduAni::setActT() {
    actT = 0;
    actMaxT = 60 + static_cast<int>(300 * rnd());
}

void VuviduAni::moveRandPos() {
    // Without its own data the animal walks in the intro's rectangle instead of the room's.
    const eng::Rect r = _vuviduData ? RoomMgr::ROOM_RECT : RoomMgr::ROOM_RECT_INTRO;
    const double tx = r.x + r.width * rnd(), ty = r.y + r.height * rnd();
    const double v = SPEED + rnd() - 0.5;
    const double dx = tx - x(), dy = ty - y();
    const double dist = std::hypot(dx, dy);
    // The speed is split along the direction to the target. At v = 2 with dx = 30 and dy = 40 the
    // distance is 50, the step is 1.2 and 1.6, and the walk takes 25 frames. A target at the
    // current position would divide by zero, hence the test.
    _sx = dist > 0 ? v * dx / dist : 0;
    _sy = dist > 0 ? v * dy / dist : 0;
    actT = 0;
    // Rounding up lets the animal reach the target; it may overshoot by less than one step.
    actMaxT = static_cast<int>(std::ceil(dist / v));
    _moveFlag = true;
    const bool right = _sx >= 0;
    const bool flipped = species("A0018");
    // A move to the right mirrors the body, except for A0018, where the rule is reversed: it is
    // mirrored when it moves left.
    sp->setScaleX((right != flipped) ? -1 : 1);
    placeNeedPop(right);
    ani("move");
    eyeAni("return_good");
}

// Brings the animal back to a plain stand from a walk or the happy reaction and restarts the stand
// timer. Only "eye_d" and "return_good" change the face; with any other request the current one
// stays, for example that of an open need.
void VuviduAni::defaultAni(const std::string& request) {
    _goodFlag = false;
    _moveFlag = false;
    _sx = _sy = 0;
    ani("d");
    setActT();
    if (request == "eye_d") eyeAni(skinFace());
    else if (request == "return_good") eyeAni("return_good");
}

// Stops a walk first, because act() no longer reaches freeStep() while _goodFlag is set and the
// old step would resume afterwards.
void VuviduAni::goodAni() {
    _moveFlag = false;
    _sx = _sy = 0;
    ani("act");
    eyeAni("good");
    actT = 0;
    actMaxT = GOOD_FRAMES;
    _goodFlag = true;
}

// Selecting ends a walk or a happy reaction at once. Deselecting only clears the flag and the
// mark, so the running stand timer carries on in freeStep().
void VuviduAni::setSelectAni(bool on) {
    _selectAni = on;
    setBoneAlpha("select", on ? 1 : 0);
    if (!on) return;
    if (_goodFlag) defaultAni("eye_d");
    else defaultAni();
}

// --- the adoption box

void VuviduAni::addonBox() {
    // The body stays hidden behind the box until openBoxAfter() shows it again.
    sp->setVisible(false);
    _isBox = true;
    auto boxImg = std::make_unique<eng::Image>(Assets::getGame().texture("vuviduBox0000"));
    boxImg->setPivot(boxImg->quadWidth() / 2, boxImg->quadHeight());
    boxImg->setTouchable(false);
    box = addChild(std::move(boxImg));
    auto bg = std::make_unique<eng::Image>(Assets::getGame().texture("vuviduBoxPop0000"));
    bg->setPivot(bg->quadWidth() / 2, bg->quadHeight());
    bg->setPosition(0, -78);
    bg->setTouchable(false);
    boxTimeBg = addChild(std::move(bg));
    auto digits = [this](double px) {
        // The display list owns each part; the fields only keep the pointers that addChild()
        // returns.
        auto n = std::make_unique<NumObj>(2, NumObj::ABM, true);
        n->setPosition(px, -116);
        n->setTouchable(false);
        return addChild(std::move(n));
    };
    boxMMObj = digits(-32);
    boxSSObj = digits(6);
    boxMMObj->setNum(BOX_TIME / 60);
    boxSSObj->setNum(BOX_TIME % 60);
    if (!boxArrow) {
        auto arrow = std::make_unique<ArrowObj>();
        arrow->setPosition(0, -68);
        boxArrow = addChild(std::move(arrow));
    } else {
        // The arrow already existed, so it is moved above the box parts just added.
        setChildIndex(boxArrow, numChildren() - 1);
    }
    if (boxRemaining(_vuviduData->regtime(), now()) < 0) hideTimer();
}

bool VuviduAni::boxTimerShown() const { return boxTimeBg && boxTimeBg->visible(); }
int64_t VuviduAni::boxMinutes() const { return boxMMObj ? boxMMObj->num() : -1; }
int64_t VuviduAni::boxSeconds() const { return boxSSObj ? boxSSObj->num() : -1; }

void VuviduAni::hideTimer() {
    // act() calls this again on every refresh after the time is up; this test makes the repeats do
    // nothing, so the arrow is set up once.
    if (!boxTimeBg || !boxTimeBg->visible()) return;
    boxTimeBg->setVisible(false);
    boxMMObj->setVisible(false);
    boxSSObj->setVisible(false);
    if (boxArrow) boxArrow->init();
}

void VuviduAni::openBox() {
    ++boxOpens_;
    // Only the removal of the box depends on this flag. The announcement and the delayed reveal
    // below run for an animal without a box as well.
    if (_isBox) {
        for (eng::DisplayObject* part : {static_cast<eng::DisplayObject*>(box), static_cast<eng::DisplayObject*>(boxTimeBg),
                                         static_cast<eng::DisplayObject*>(boxMMObj),
                                         static_cast<eng::DisplayObject*>(boxSSObj)})
            if (part) removeChild(part, true);
        // The pointers must be cleared with the parts, since hideTimer(), boxMinutes() and
        // boxSeconds() test them for null.
        box = boxTimeBg = nullptr;
        boxMMObj = boxSSObj = nullptr;
        if (boxArrow) {
            boxArrow->destroy();
            // The tutorial points at this animal again later.
            if (!tutorialRuns()) {
                removeChild(boxArrow, true);
                boxArrow = nullptr;
            }
        }
        _isBox = false;
        // Gold counts from the opening, so the time spent in the box earns nothing.
        if (_vuviduData) _vuviduData->setGoldT(now());
    }
    if (_inGame && _vuviduData) _inGame->showNewVuvidu({_vuviduData});
    // A reveal still pending is dropped, so opening twice within the delay runs openBoxAfter()
    // once.
    boxAfter_.cancel();
    boxAfter_ = eng::Tweens::delayedCall(2, [this] { openBoxAfter(); }, lifetimeRef());
}

void VuviduAni::openBoxAfter() {
    sp->setVisible(true);
    if (_inGame) {
        if (!_inGame->getLowMenuLeft()) {
            updateLevelUI(false);
            showLevelUi(true);
        }
        _inGame->updateRoomStatus();
        _inGame->updateVuviduEatFeed();
    }
    _dragable = true;
    if (evolPS) evolPS->start(30);
}

// --- needs

void VuviduAni::chkNeedAct() {
    if (_isBox || !_vuviduData || tutorialRuns()) return;
    if (needPopType == NEED_NONE) {
        // Each miss raises the chance by needProbPlus, so a need becomes likelier the longer none
        // appears; a hit puts it back to needProbInit.
        if (rnd() < needProb) {
            needProb = needProbInit;
            startNeedAct(static_cast<int>(3 * rnd()), true);
        } else {
            needProb += needProbPlus;
        }
    }
    chkMaxGoldPopup(true);
}

void VuviduAni::chkInitAct() {
    ++initActs_;
    if (!_vuviduData) return;
    // After more than 1800 without an update, the animal starts with a random need in 70 percent
    // of cases.
    if (now() - DataMgr::getInstance().getUpdt() > 1800 && rnd() < 0.7) startNeedAct(static_cast<int>(3 * rnd()));
    chkMaxGoldPopup(false);
}

void VuviduAni::updateNeedPop() {
    if (!needPop || needPopType == NEED_NONE) return;
    const DataMgr& d = DataMgr::getInstance();
    const int care = needPopType == NEED_CLEAN ? d.getWashLv() : needPopType == NEED_DRUG ? d.getDrugLv() : d.getToyLv();
    // The frames come in blocks of ten per need, with one frame per care level from 1: type 1 at
    // level 3 shows frame 1 * 10 + 3 - 1 = 12.
    needPop->setCurrentFrame(needPopType * 10 + care - 1);
}

void VuviduAni::startNeedAct(int kind, bool withPopIn) {
    if (_isBox || kind < NEED_CLEAN || kind > NEED_TOY) return;
    if (kind == NEED_CLEAN) {
        setDustAni(true, withPopIn);
        // Washing takes several rubs, which cleanAct() counts down; the other two needs end with a
        // single dropped item.
        needActCnt = WASH_RUBS;
    } else {
        eyeAni(kind == NEED_DRUG ? "bad" : "ang");
    }
    needPopType = kind;
    updateNeedPop();
    if (!needPop) return;
    if (withPopIn) popIn(*needPop);
    // A visible gold popup takes precedence. The need is already recorded in needPopType, so
    // getVuviduGold() can show its popup later.
    if (!getPop || !getPop->visible()) needPop->setVisible(true);
}

void VuviduAni::setDustAni(bool on, bool fade) {
    // The flag is stored even when there is no skeleton or dust bone, because later calls pass
    // _dustAni back in to restore the dust after a work animation.
    _dustAni = on;
    if (!aData) return;
    eng::Bone* dust = aData->getBone("dust");
    if (!dust) return;
    if (fade) eng::Tweens::to(*dust->display(), 0.5, {.alpha = on ? 1.0 : 0.0});
    else {
        // A fade still running would overwrite the alpha set here.
        eng::Tweens::killTweensOf(*dust->display());
        dust->display()->setAlpha(on ? 1 : 0);
    }
}

void VuviduAni::cleanAct() {
    ++cleans_;
    if (needPopType != NEED_CLEAN) return;
    if (--needActCnt <= 0) compNeedAct();
}

bool VuviduAni::dropNeedObjAct(int kind) {
    // Dirt cannot be removed with an item, only by rubbing. The result tells the caller whether
    // the item met the open need.
    if (kind == NEED_NONE || kind == NEED_CLEAN || kind != needPopType) return false;
    compNeedAct();
    return true;
}

void VuviduAni::payNeed(int amount) {
    if (_inGame) _inGame->showPlusItem(RoomView::TYPE_GOLD, amount, x(), y() - 40);
    RoomMgr::getInstance().makeCoin(x(), y() - 60, amount);
}

void VuviduAni::compNeedAct() {
    const DataMgr& d = DataMgr::getInstance();
    switch (needPopType) {
    case NEED_CLEAN:
        payNeed(InGameConst::at(InGameConst::ROOM_CLEAN_GOLD, d.getWashLv()));
        // Cleared by hand because setDustAni() is not used here; otherwise the next restore would
        // bring the dust back.
        _dustAni = false;
        if (eng::Bone* dust = aData ? aData->getBone("dust") : nullptr)
            eng::Tweens::to(*dust->display(), 0.5, {.alpha = 0.0});
        break;
    case NEED_DRUG:
        payNeed(InGameConst::at(InGameConst::ROOM_DRUG_GOLD, d.getDrugLv()));
        if (healEff) {
            healEff->stop();
            healEff->setVisible(true);
            healEff->play();
        }
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_HEAL);
        break;
    case NEED_TOY:
        payNeed(InGameConst::at(InGameConst::ROOM_TOY_GOLD, d.getToyLv()));
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_TOY_ACT);
        break;
    // Without an open need nothing is paid, so a repeated call cannot earn gold twice.
    default: return;
    }
    needPopType = NEED_NONE;
    if (needPop) needPop->setVisible(false);
    // Replaces the chance with a random value between the two reset limits, so the wait for the
    // next need varies.
    needProb = needProbResetMin + (needProbResetMax - needProbResetMin) * rnd();
    goodAni();
}

// --- gold

void VuviduAni::chkMaxGoldPopup(bool withPopIn) {
    if (!_vuviduData || !getPop) return;
    const int lv = _vuviduData->lv();
    if (lv <= 0 || getPop->visible()) return;
    const int64_t fill = InGameConst::at(InGameConst::GOLD_MAKE_TIME, lv);
    // The popup waits for the full amount, though a press collects a partial amount earlier.
    if (now() - _vuviduData->goldT() < fill) return;
    getPop->setCurrentFrame(0);
    getPop->setVisible(true);
    if (withPopIn) popIn(*getPop);
    if (needPop) needPop->setVisible(false);
}

void VuviduAni::getVuviduGold() {
    if (!_vuviduData) return;
    const int64_t t = now();
    const int64_t gold = goldMade(_vuviduData->lv(), _vuviduData->goldT(), t);
    // Returning before goldT is moved keeps the time already gathered when it is not yet worth one
    // whole coin.
    if (gold <= 0) return;
    if (_inGame) _inGame->showPlusItem(RoomView::TYPE_GOLD, gold, x(), y() - 40);
    RoomMgr::getInstance().makeCoin(x(), y() - 60, gold);
    // The same reading t that the gold was computed from becomes the new start, so no time is lost
    // or counted twice.
    _vuviduData->setGoldT(t);
    // Must run before getPop is hidden below, since its visibility tells whether it was covering a
    // need.
    if (getPop && getPop->visible() && needPopType != NEED_NONE && needPop) {
        needPop->setVisible(true);
        popIn(*needPop);
    }
    if (getPop) getPop->setVisible(false);
    if (!tutorialRuns()) SaveMgr::getInstance().saveVuviduLoacal();
}

// --- level display

void VuviduAni::showLevelUi(bool on) {
    // Stored before the early return, so a choice made while the animal works is applied by
    // makerStep() at the end.
    _isLevelUi = on;
    if (_isBox || makerFlag || !barObj || !needPop) return;
    // The level bar and the two popups share the space above the animal: as one side fades in, the
    // other fades out.
    eng::Tweens::to(*barObj, 0.2, {.alpha = on ? 1.0 : 0.0});
    eng::Tweens::to(*needPop, 0.2, {.alpha = on ? 0.0 : 1.0});
    eng::Tweens::to(*getPop, 0.2, {.alpha = on ? 0.0 : 1.0});
}

void VuviduAni::updateLevelUI(bool animate, bool levelUp) {
    ++levelUiUpdates_;
    if (!barObj || !_vuviduData) return;
    barObj->setLv(_vuviduData->lv());
    barObj->setBar(static_cast<double>(_vuviduData->exp()) / FEED_MAX_EAT, animate, levelUp);
}

// --- work at a maker

void VuviduAni::makerAni(int type) {
    for (eng::DisplayObject* o : {static_cast<eng::DisplayObject*>(barObj), static_cast<eng::DisplayObject*>(getPop),
                                  static_cast<eng::DisplayObject*>(needPop)})
        if (o) {
            // A fade left over from showLevelUi() would otherwise make these visible again during
            // the work.
            eng::Tweens::killTweensOf(*o);
            o->setAlpha(0);
        }
    makerFlag = true;
    actT = 0;
    actMaxT = RunSettings::current().debug ? MAKER_FRAMES_DEBUG : MAKER_FRAMES;
    makerType = type;
    // The body faces one way at the gold maker and the other way elsewhere, except for three
    // species that keep the first direction everywhere. The sign is multiplied into the squash so
    // that the bounce does not flip the body.
    const bool goldLike = type == RoomMgr::MAKER_GOLD || species("A0019") || species("A0020") || species("A0021");
    const double sx = goldLike ? 1 : -1;
    sp->setScaleX(0.8 * sx);
    sp->setScaleY(1.2);
    eng::Tweens::to(*sp, 0.5, {.scaleX = sx, .scaleY = 1}, eng::Easing::bounceOut);
    if (type == RoomMgr::MAKER_GOLD) ani(rnd() < 0.5 ? "ready4" : "ready5");
    else if (species("A0007")) ani("ready6");
    else ani(rnd() < 0.5 ? "ready6" : "ready7");
    eyeAni(skinFace());
}

void VuviduAni::makerStep() {
    if (++actT < actMaxT) return;
    // Cleared first, because startFever() and showLevelUi() stop early while it is set.
    makerFlag = false;
    // Ends a drag that is still going on, so the maker is put down where the animal was carried.
    dropMaker();
    setY(y() + 20);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_POP_OPEN);
    RoomMgr::getInstance().endMakerAni(makerType);
    if (_feverFlag) {
        startFever();
    } else {
        showLevelUi(_isLevelUi);
        // Leaves 60 frames of standing before freeStep() picks the next action.
        actT = actMaxT - 60;
        eyeAni("good");
        ani("drop");
    }
    setDustAni(_dustAni, false);
}

// --- animation ends and fever

void VuviduAni::aniCompleteHandler(const std::string& name) {
    // During a fever each finished animation starts the fever pose again. A working animal is
    // excepted, so its work animations keep looping below until makerStep() ends them.
    if (_feverFlag && !makerFlag) {
        feverAni();
        return;
    }
    if (name == "ready0" || name == "ready1" || name == "ready2" || name == "ready3" || name == "drop") {
        ani("d");
        eyeAni("return_good");
    } else if (name == "act") {
        defaultAni("eye_d");
    } else if (name == "ready4" || name == "ready5") {
        ani(rnd() < 0.5 ? "ready4" : "ready5");
        eyeAni(skinFace());
        setDustAni(_dustAni, false);
    } else if (name == "ready6" || name == "ready7") {
        // A0007 alternates strictly between the two work animations, while the others draw one at
        // random each time.
        if (species("A0007")) ani(name == "ready6" ? "ready7" : "ready6");
        else ani(rnd() < 0.5 ? "ready6" : "ready7");
        eyeAni(skinFace());
        setDustAni(_dustAni, false);
    }
}

void VuviduAni::feverAni() {
    ani(_miniFlag ? "ready1" : "ready3");
    eyeAni("good");
}

void VuviduAni::startFever() {
    _feverFlag = true;
    // Work is not interrupted: only the flag is set, and makerStep() calls this again when the
    // work is done.
    if (makerFlag) return;
    _moveFlag = false;
    _sx = _sy = 0;
    feverAni();
    for (eng::DisplayObject* o : {static_cast<eng::DisplayObject*>(getPop), static_cast<eng::DisplayObject*>(needPop)})
        if (o) o->setAlpha(0);
    if (barObj) barObj->setVisible(false);
}

void VuviduAni::endFever() {
    _feverFlag = false;
    if (makerFlag) return;
    ani("d");
    eyeAni("return_good");
    // The popups return only when the level display is off, as the two are not shown together.
    if (!_isLevelUi)
        for (eng::DisplayObject* o : {static_cast<eng::DisplayObject*>(getPop), static_cast<eng::DisplayObject*>(needPop)})
            if (o) o->setAlpha(1);
    if (barObj && _actFlag) barObj->setVisible(true);
}

} // namespace vn
