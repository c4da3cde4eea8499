/*
 * Lets the player choose a partner for one animal and plays the evolution of the two. init(target)
 * fills slot A and lists the candidates from VuviduMgr; tapping a box puts its candidate in slot
 * B, and chkEvol checks the gold and passes both animals to ConnectMgr. afterAni then runs the
 * scene: frame event act1 hides the slots, and the end of animation a1 leads to compHandler, which
 * opens the result popup and closes this one. target_, cands_ and selIdx_ carry the choice between
 * these steps, and hide drops the first two, which makes late calls do nothing.
 */
#include "ui/PopEvol.h"

#include <memory>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tweens.h"
#include "engine/particles/GpuCheck.h"
#include "engine/skeleton/SkeletonClock.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "gameManager/AniMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/ItemBoxB.h"
#include "objects/ItemBoxS.h"
#include "objects/NumObj.h"
#include "objects/StatusObj.h"
#include "objects/TapFilter.h"
#include "objects/ani/VuviduAni.h"
#include "screens/InGame.h"
#include "ui/PopMsg.h"
#include "ui/PopNewInfo.h"

namespace vn {

namespace {
// Stage points; the host centres the popup on (240, 400).
constexpr double kSlotAX = 135, kSlotBX = 345, kSlotY = 240;
// The list is centred on x = 240. kFirstBox is the x of the first box inside the list; the others
// follow at BOX_STEP.
constexpr double kListX = 240 - PopEvol::LIST_W / 2, kListY = 426, kFirstBox = 45;

// The pivot is moved to the middle so that cx, cy is the label's centre. The clip is paused
// because init picks its frame: 2 * lang normally, 2 * lang + 1 for slot B without a partner.
std::unique_ptr<eng::MovieClip> labelAt(double cx, double cy) {
    auto mc = std::make_unique<eng::MovieClip>(Assets::getPopupGame().getTextures("evolTxtA"));
    mc->pause();
    mc->setPivot(mc->width() / 2, mc->height() / 2);
    mc->setPosition(cx, cy);
    mc->setTouchable(false);
    return mc;
}
} // namespace

// Each box has its own filter, so touches on one do not disturb the tracking of another. They
// measure along x, the direction in which the row scrolls.
PopEvol::PopEvol(Game* game) : PopBase(game, true) { taps_.fill(TapFilter(TapFilter::Measure::AlongX)); }

// Any language other than ko and ja gets the English sentence.
std::string PopEvol::noPartnerText(int lv, const std::string& lang) {
    const std::string n = std::to_string(lv);
    if (lang == "ko") return "진화할 수 있는 레벨 " + n + "의 추가 동물이 없습니다.\n분양 받은 후 레벨을 올리세요.";
    if (lang == "ja") return "進化できるレベル " + n + "の追加動物がありません。分譲を受けた後、レベルを上げてください.";
    return "There is no additional animal of level " + n +
           " that can be evolving. After receiving the sale, please raise the level.";
}

// Children are drawn in the order they are added, so the list, slots, mask and skeleton must keep
// their sequence. Until destroy clears the drawn mark, later calls return at once.
void PopEvol::drawScreen() {
    if (isDrawn()) return;
    markDrawn(true);
    eng::TextureAtlas& game1 = Assets::getPopupGame();
    eng::TextureAtlas& game2 = Assets::getPopupGame2();

    addBackdrop(0.7);
    addPicture(game2.texture("popBgB0000"), 10, 92, 460, 616);
    addPicture(game2.texture("wBoxB0000"), 28, 156, 424, 192);
    // Added at x = 0 first, since centring needs the width of the finished picture; the title and
    // the plus sign are placed the same way.
    eng::Image* titleBg = addPicture(game2.texture("titleBg0000"), 0, 96);
    titleBg->setX(240 - titleBg->width() / 2);
    addPicture(game2.texture("wBoxM0000"), 40, kListY - 8, 400, LIST_H + 16);
    eng::Image* title = addPicture(game2.texture("evolTitleTxt" + Assets::langFrame()), 0, 0);
    title->setPosition(240 - title->width() / 2, 96 + (titleBg->height() - title->height()) / 2);

    auto close = std::make_unique<eng::Button>(game1.texture("xBtn0000"));
    close->setScaleWhenDown(0.9);
    close->setPosition(470 - close->width() - 8, 100);
    closeBtn_ = addChild(std::move(close));
    auto evol = std::make_unique<eng::Button>(game1.texture("evolBtn" + Assets::langFrame()));
    evol->setScaleWhenDown(0.9);
    evol->setPosition(240 - evol->width() / 2, 590);
    auto price = std::make_unique<NumObj>(5, NumObj::PWM, false, NumObj::CENTER);
    // In the well at the bottom of the button's face.
    const double wellY = evol->height() * 0.6, wellH = evol->height() * 0.4 - 8;
    // Half of five digit cells is 2.5 * step. For a button 100 high the well starts at 60 and is
    // 32 high, so a number 20 high is put at 60 + (32 - 20) / 2 = 66.
    price->setPosition(evol->width() / 2 - 2.5 * price->step(), wellY + (wellH - price->height()) / 2);
    price->setTouchable(false);
    priceNum_ = evol->addChild(std::move(price));
    evolBtn_ = addChild(std::move(evol));
    eng::Image* plus = addPicture(game1.texture("evolPlus0000"), 0, 0);
    plus->setPosition(240 - plus->width() / 2, kSlotY - plus->height() / 2);

    addPicture(game2.texture("gBoxM0000"), 90, 352, 300, 60);
    auto st = std::make_unique<StatusObj>(StatusObj::TYPE_ROW);
    // The scale is set before the size is read for centring.
    st->setScale(0.94);
    st->setPosition(240 - st->width() / 2, 382 - st->height() / 2);
    status_ = addChild(std::move(st));
    labelA_ = addChild(labelAt(kSlotAX, 332));
    labelB_ = addChild(labelAt(kSlotBX, 332));

    auto list = std::make_unique<ScrollSprite>();
    list->setPosition(kListX, kListY);
    list_ = addChild(std::move(list));
    rows_.clear();
    // A fixed set of boxes is made once and refilled by every init. boxes_ gives access by index,
    // while rows_ holds the same pointers for the scroller.
    for (size_t i = 0; i < boxes_.size(); ++i) {
        auto* b = list_->adopt(std::make_unique<ItemBoxS>(ItemBoxS::TYPE_VUVIDU));
        b->setPosition(kFirstBox + BOX_STEP * static_cast<double>(i), LIST_H / 2);
        boxes_[i] = b;
        rows_.push_back(b);
    }
    // The scroller is given the address of rows_, so destroy calls disposeData before clearing
    // that vector.
    list_->initData(&rows_, eng::Rect{0, 0, LIST_W, LIST_H}, ScrollSprite::ROW, BOX_STEP);

    const bool ja = Main::LANG() == "ja";
    // Covers the same area as the list; init shows one or the other.
    auto msg = std::make_unique<eng::TextField>(380, LIST_H, "", ja ? "" : "Verdana", ja ? 14 : 16, 0x603a37, true);
    msg->setHAlign(eng::HAlign::Center);
    msg->setVAlign(eng::VAlign::Center);
    msg->setWordWrap(true);
    msg->setPosition(50, kListY);
    msg->setTouchable(false);
    msg->setVisible(false);
    msgTxt_ = addChild(std::move(msg));

    for (auto [slot, x] : {std::pair{&slotA_, kSlotAX}, std::pair{&slotB_, kSlotBX}}) {
        auto b = std::make_unique<ItemBoxB>(ItemBoxB::TYPE_EVOL);
        b->setPosition(x, kSlotY);
        *slot = addChild(std::move(b));
    }
    // psA_ and psB_ stay null without hardware rendering or when the configuration is missing, so
    // every use of them tests for null.
    if (eng::hardwareRendering()) {
        const auto xml = Assets::createText("ParticleConfigEvol1");
        for (auto [ps, x] : {std::pair{&psA_, kSlotAX}, std::pair{&psB_, kSlotBX}}) {
            auto p = xml ? eng::ParticleSystem::fromXml(*xml, Assets::getParticle().texture("evol2PS0000")) : nullptr;
            if (!p) continue;
            p->setEmitterPosition(x, kSlotY);
            *ps = addChild(std::move(p));
        }
    }
    // Lies over the buttons and slots and is left touchable, so it covers them once afterAni shows
    // it. The skeleton is added after it and therefore plays above the dimming.
    auto mask = std::make_unique<eng::Quad>(480, 800, 0x000000);
    mask->setAlpha(0);
    mask->setVisible(false);
    mask_ = addChild(std::move(mask));
    // Without a factory or the armature, evolAni_ stays null and afterAni goes straight to the
    // result.
    if (eng::SkeletonFactory* f = AniMgr::getInstance().getMyFactory()) {
        if (auto arm = f->buildArmature("A_evol")) {
            arm->setPosition(kSlotAX, kSlotY);
            arm->setVisible(false);
            arm->setTouchable(false);
            evolAni_ = addChild(std::move(arm));
        }
    }
    setVisible(false);
}

// The order matters: hide and listen still use the parts, stopAni takes the skeleton off the
// shared clock, and the list lets go of rows_ before the children are removed. The pointers are
// then nulled, and the drawn mark goes last because listen checks it.
void PopEvol::destroy() {
    if (!isDrawn()) return;
    if (visible()) hide();
    stopAni();
    listen(false);
    if (list_) list_->disposeData();
    rows_.clear();
    removeChildren(true);
    closeBtn_ = evolBtn_ = nullptr;
    priceNum_ = nullptr;
    status_ = nullptr;
    labelA_ = labelB_ = nullptr;
    list_ = nullptr;
    boxes_ = {};
    msgTxt_ = nullptr;
    slotA_ = slotB_ = nullptr;
    psA_ = psB_ = nullptr;
    mask_ = nullptr;
    evolAni_ = nullptr;
    markDrawn(false);
}

void PopEvol::init(VuviduAni* target) {
    drawScreen();
    // Without an animal or its data the popup is built but not opened.
    if (!target || !target->getVuviduData()) return;
    PopBase::init();   // on the popup stack
    stopAni();
    // The particles are driven by the main juggler while the popup is open; hide takes them out
    // again.
    for (eng::ParticleSystem* ps : {psA_, psB_})
        if (ps) eng::Juggler::main().add(*ps, ps->lifetimeRef());
    selIdx_ = -1;
    mask_->setAlpha(0);
    mask_->setVisible(false);
    // The same parts serve every opening, and the last evolution left them hidden: the labels by
    // afterAni, the slots by frameHandler.
    for (eng::DisplayObject* o : {static_cast<eng::DisplayObject*>(labelA_), static_cast<eng::DisplayObject*>(labelB_),
                                  static_cast<eng::DisplayObject*>(slotA_), static_cast<eng::DisplayObject*>(slotB_)})
        o->setVisible(true);

    // A shared reference, so the data stays alive until hide even if its other holders let go.
    target_ = target->getVuviduData();
    slotA_->initVuvidu(target_.get());
    const int lang = Assets::langSlot();
    labelA_->setCurrentFrame(2 * lang);
    const int lv = target_->lv();
    // No result and an empty list are treated alike: no partner.
    cands_ = VuviduMgr::getInstance().chkEvolMatVuvidu(target_.get()).value_or(std::vector<VuviduMgr::Vuvidu>{});
    status_->init(target_->p_num(), target_->e_num(), target_->s_num());
    priceNum_->setNum(VuviduMgr::getLvEvolPrice(lv));
    // Has to come after cands_ is filled, because listen leaves the evolve button without a
    // listener when the list is empty.
    listen(true);
    if (cands_.empty()) {
        msgTxt_->setText(noPartnerText(lv, Main::LANG()));
        msgTxt_->setVisible(true);
        slotB_->initVuvidu(nullptr);
        labelB_->setCurrentFrame(2 * lang + 1);
        list_->setVisible(false);
        evolBtn_->setDesaturated(true);
    } else {
        msgTxt_->setVisible(false);
        slotB_->initVuvidu(cands_.front().get());
        labelB_->setCurrentFrame(2 * lang);
        list_->setVisible(true);
        // Box i shows candidate i, which lets selectVuvidu use the box number as an index into
        // cands_. With three candidates, boxes 0 to 2 are shown and the rest are emptied, hidden
        // and parked at the first position.
        for (size_t i = 0; i < boxes_.size(); ++i) {
            ItemBoxS* b = boxes_[i];
            b->selectItem(false);
            if (i < cands_.size()) {
                b->initVuvidu(cands_[i]);
                b->setVisible(true);
                b->setX(kFirstBox + BOX_STEP * static_cast<double>(i));
            } else {
                b->initVuvidu(nullptr);
                b->setVisible(false);
                b->setX(kFirstBox);
            }
        }
        // Set directly to match slot B, which already shows the first candidate; selectVuvidu
        // would add its click sound.
        boxes_[0]->selectItem(true);
        selIdx_ = 0;
        list_->update(true);
        // The gain depends on the current level and is shown just when there is a partner to
        // evolve with.
        const auto gain = VuviduMgr::getVuviduLvupStatus(lv);
        status_->initSub(gain[0], gain[1], gain[2]);
        evolBtn_->setDesaturated(false);
    }
    // Opens from half its size about the stage centre.
    setScale(0.5);
    eng::Tweens::to(*this, 0.3, {.scale = 1.0}, eng::Easing::backOut);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_POP_OPEN);
    // Paired with list_->destroy() in hide.
    list_->init(true);
}

// Removes before it adds, so repeated calls leave at most one listener per part; an id of 0 means
// none.
void PopEvol::listen(bool on) {
    if (!isDrawn()) return;
    if (closeId_) closeBtn_->removeEventListener(eng::events::Triggered, closeId_);
    if (evolId_) evolBtn_->removeEventListener(eng::events::Triggered, evolId_);
    closeId_ = evolId_ = 0;
    for (size_t i = 0; i < boxes_.size(); ++i) {
        if (boxIds_[i]) boxes_[i]->removeEventListener(eng::events::Touch, boxIds_[i]);
        boxIds_[i] = 0;
    }
    if (!on) return;
    closeId_ = closeBtn_->addEventListener(eng::events::Triggered, [this](eng::Event&) { clickHandler(false); });
    // Without a partner the grey button takes no taps.
    if (!cands_.empty())
        evolId_ = evolBtn_->addEventListener(eng::events::Triggered, [this](eng::Event&) { clickHandler(true); });
    for (size_t i = 0; i < boxes_.size(); ++i) {
        const int at = static_cast<int>(i);
        boxIds_[i] = boxes_[i]->addEventListener(eng::events::Touch, [this, at](eng::Event& e) { touchHandler(at, e); });
    }
}

// The click sound is for closing only; chkEvol plays its own sound once the gold check has passed.
void PopEvol::clickHandler(bool evolve) {
    if (evolve) {
        chkEvol();
        return;
    }
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    hide();
}

void PopEvol::touchHandler(int box, eng::Event& e) {
    auto* t = dynamic_cast<eng::TouchEvent*>(&e);
    if (!t) return;
    // The filter is given each touch event of its box, and the selection changes only when it
    // reports a tap, so dragging the row does not pick a partner.
    if (taps_[static_cast<size_t>(box)].isTap(*t)) selectVuvidu(box);
}

// Ignores the box already chosen, so it makes no sound again, and any box without a candidate. The
// old highlight is removed before selIdx_ moves on.
void PopEvol::selectVuvidu(int box) {
    if (box == selIdx_ || box < 0 || static_cast<size_t>(box) >= cands_.size()) return;
    if (selIdx_ >= 0) boxes_[static_cast<size_t>(selIdx_)]->selectItem(false);
    boxes_[static_cast<size_t>(box)]->selectItem(true);
    selIdx_ = box;
    slotB_->initVuvidu(cands_[static_cast<size_t>(box)].get());
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_WEAK_CLICK);
}

// Gold equal to the price is enough. Nothing is deducted here, and the popup stays open with its
// selection while the request is under way.
void PopEvol::chkEvol() {
    if (!target_ || selIdx_ < 0 || static_cast<size_t>(selIdx_) >= cands_.size()) return;
    const int64_t price = VuviduMgr::getLvEvolPrice(target_->lv());
    if (price > DataMgr::getInstance().getUserGold()) {
        PopMsg::getInstance().init("not_enough_gold_charge");
        return;
    }
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_BUY);
    ConnectMgr::getInstance().evolVuvidu(target_.get(), cands_[static_cast<size_t>(selIdx_)].get(), price, this);
}

// Starts the scene after the evolution has been made, from a reply or from the tutorial's chkHit.
// The selection marks and labels go first so that they do not show through it.
void PopEvol::afterAni() {
    // A reply for a popup that closed meanwhile shows nothing.
    if (!isDrawn() || !visible() || !target_) return;
    animating_ = true;
    slotA_->chkMarkVisible(false);
    slotB_->chkMarkVisible(false);
    labelA_->setVisible(false);
    labelB_->setVisible(false);
    mask_->setAlpha(0);
    mask_->setVisible(true);
    // The handle is kept so stopAni can cancel the fade if the popup closes within the half
    // second.
    maskTween_ = eng::Tweens::to(*mask_, 0.5, {.alpha = 0.7});
    for (eng::ParticleSystem* ps : {psA_, psB_})
        if (ps) ps->start();
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_EVOL_1);
    if (!evolAni_) {
        // Without the room's skeletons the animation has nothing to show.
        frameHandler("act1");
        // The same two steps the skeleton would trigger, in the same order. compHandler closes the
        // popup, hence the return.
        compHandler();
        return;
    }
    evolAni_->setVisible(true);
    // The armature advances only while it is on the clock; stopAni takes it off and removes both
    // listeners.
    eng::SkeletonClock::shared().add(evolAni_);
    evolAni_->gotoAndPlay("a1", 1);
    frameId_ = evolAni_->onFrameEvent([this](eng::Armature&, const std::string& label) { frameHandler(label); });
    compId_ = evolAni_->onComplete([this](eng::Armature&, const std::string& anim) {
        if (anim == "a1") compHandler();
    });
}

// Other labels are ignored. At act1 the two still pictures vanish and the particles are told to
// stop.
void PopEvol::frameHandler(const std::string& label) {
    if (label != "act1") return;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_EVOL_2);
    slotA_->setVisible(false);
    slotB_->setVisible(false);
    for (eng::ParticleSystem* ps : {psA_, psB_})
        if (ps) ps->stop();
}

void PopEvol::compHandler() {
    // Kept in a local because hide, at the end, resets target_ while the result popup and the
    // actor lookup still need the animal.
    std::shared_ptr<VuviduData> evolved = target_;
    stopAni();
    if (game_ && evolved) game_->showCustomPopup(PopNewInfo::EVOL_VUVIDU, std::vector<std::shared_ptr<VuviduData>>{evolved});
    // The evolution remade the animal's actor in its grown form: that one sparkles.
    if (VuviduAni* actor = VuviduMgr::getInstance().getVuviduAniAsData(evolved.get())) actor->afterEvol();
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_EVOL_3);
    hide();
}

// May be called at any time, even when nothing is playing. The mask keeps its current alpha and
// visibility; init resets those.
void PopEvol::stopAni() {
    animating_ = false;
    maskTween_.cancel();
    if (!evolAni_) return;
    if (frameId_) evolAni_->removeListener(frameId_);
    if (compId_) evolAni_->removeListener(compId_);
    frameId_ = compId_ = 0;
    eng::SkeletonClock::shared().remove(evolAni_);
    evolAni_->stop();
    evolAni_->setVisible(false);
}

// The tutorial's way in, by a stage point instead of a button event. The drawn check has to
// precede the use of evolBtn_.
void PopEvol::chkHit(const std::string& step, eng::Point stagePoint) {
    if (step != TUTO_STEP || !isDrawn() || !visible() || !target_ || !evolBtn_->hitTestStagePoint(stagePoint)) return;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_BUY);
    // Takes the amount last put on the button by init, negated because the call adds.
    DataMgr::getInstance().incUserGold(-priceNum_->num(), true, false);
    // The tutorial's two animals, evolved without asking the server.
    VuviduMgr::getInstance().actEvolVuvidu(1, 0, 100, 100, 100);
    if (InGame* room = game_ ? game_->room() : nullptr) room->updateVuviduNum();
    // Without the skeleton this has already closed the popup when it returns, so nothing after it
    // may rely on target_.
    afterAni();
    if (game_) game_->showTutorial("tuto_8_2");
}

// The animation stops before the popup leaves the stack. An undrawn popup ends after the base
// call, since the parts below do not exist. Resetting target_ also makes a late afterAni or
// chkEvol return at once; selIdx_ is left for init to reset.
void PopEvol::hide(bool reopen) {
    stopAni();
    PopBase::hide(reopen);
    if (!isDrawn()) return;
    listen(false);
    list_->destroy();
    for (eng::ParticleSystem* ps : {psA_, psB_})
        if (ps) eng::Juggler::main().remove(ps);
    target_.reset();
    cands_.clear();
}

} // namespace vn
