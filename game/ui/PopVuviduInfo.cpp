/*
 * Shows one animal at a time from a sorted list above a grid of inventory boxes, and compares the
 * selected item with the one that animal wears. drawScreen builds the parts once, init fills them
 * and starts listening at each opening, hide stops that but keeps the parts, and destroy frees
 * them. index_ picks the animal in list_ and selected_ holds the chosen item. A change to either
 * ends in updateStatus, which derives the figures, the worn item's box and the button set from
 * both.
 */
#include "ui/PopVuviduInfo.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Assets.h"
#include "util/FrameName.h"
#include "Game.h"
#include "Main.h"
#include "custom/InGameConst.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/input/TouchEvent.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"
#include "objects/ItemBoxS.h"
#include "objects/StatusObj.h"
#include "objects/TapFilter.h"
#include "objects/ani/VuviduAni.h"
#include "screens/InGame.h"

namespace vn {

namespace {
// Stage points (the host centres the popup on the stage, so local points are stage points).
constexpr double kPreviewX = 150, kPreviewY = 290, kBabyLift = 20, kPreviewScale = 1.2;
// kDotShift is how far the row moves right for each dot that stays hidden, see setSlotPos.
constexpr double kDotX = PopVuviduInfo::DOT_X, kDotY = 312, kDotStep = 18, kDotShift = 7;
constexpr double kEqpBoxX = 388, kEqpBoxY = 168, kEqpBoxScale = 1.35;
constexpr double kStatX = 330, kStatY = 242;
constexpr double kBtnY = 334, kBtnScale = 0.85;
// Phase added per frame in radians: a full blink takes 2 * pi / 0.03, about 209 frames.
constexpr double kBlinkStep = 0.03;

void playSound(const std::string& s) { SoundMgr::getInstance().playSound(s); }

// Six-frame button pictures: two per language, the first of each pair active.
eng::Texture stateFrame(const std::string& stem, bool active) {
    // Language slot 1 gives frame 2 when active and 3 when not; slot 2 gives 4 and 5.
    return Assets::getPopupGame2().texture(stem + frameName(2 * Assets::langSlot() + (active ? 0 : 1)));
}

// Sets both pictures, or a pressed button would flash the look of its former state.
void setLook(eng::Button* btn, const eng::Texture& tex) {
    btn->setUpTexture(tex);
    btn->setDownTexture(tex);
}

std::unique_ptr<eng::Button> button(const eng::Texture& tex, double x, double y, double scale = 1) {
    auto btn = std::make_unique<eng::Button>(tex);
    btn->setScaleWhenDown(0.9);
    btn->setScale(scale);
    btn->setPosition(x, y);
    return btn;
}
} // namespace

// Builds no parts; drawScreen does that on the first init. room_ goes to the two previews and is
// told when a new item has been seen.
PopVuviduInfo::PopVuviduInfo(Game* game, InGame* room)
    : PopBase(game, true, Reopen::Flag), room_(room) {}

// Children are added back to front, so the backdrop has to come first and the controls after it.
// The raw pointers kept here are borrowed: the display tree owns the objects.
void PopVuviduInfo::drawScreen() {
    // init calls this at every opening; without the guard a second opening would add all the parts
    // again.
    if (isDrawn()) return;
    markDrawn(true);
    eng::TextureAtlas& game1 = Assets::getPopupGame();
    eng::TextureAtlas& game2 = Assets::getPopupGame2();
    const int lang = Assets::langSlot();

    addBackdrop(0);   // takes every touch no control takes
    addPicture(game2.texture("charInfoBg0000"), 0, 60, 480, 326);
    backBtn_ = addChild(button(game1.texture("backBtn0000"), 8, 68));
    drawBtn_ = addChild(button(game1.texture("charItemBtn" + Assets::langFrame()), 340, 68));
    leftBtn_ = addChild(button(game2.texture("arrowL0000"), 24, 172));
    rightBtn_ = addChild(button(game2.texture("arrowR0000"), 236, 172));

    auto row = std::make_unique<eng::Sprite>();
    row->setPosition(kDotX, kDotY);
    row->setTouchable(false);
    dotRow_ = addChild(std::move(row));
    for (int i = 0; i < DOTS; ++i) {
        auto d = std::make_unique<eng::MovieClip>(game2.getTextures("charInfoCir"));
        // The two frames used are states, marked and unmarked, not an animation; setSlotPos picks
        // one.
        d->stop();
        d->setPivot(d->width() / 2, d->height() / 2);
        d->setX(kDotStep * i);
        dots_[static_cast<size_t>(i)] = dotRow_->addChild(std::move(d));
    }

    addPicture(game2.texture(lang == 0 ? "chsrInfoSTxt0000" : "chsrInfoSTxt0001"), kStatX - 66, kStatY - 6);
    auto st = std::make_unique<StatusObj>(StatusObj::TYPE_COL);
    st->setPosition(kStatX, kStatY);
    st->setTouchable(false);
    status_ = addChild(std::move(st));
    status_->init(0, 0, 0);
    auto eq = std::make_unique<ItemBoxS>(ItemBoxS::TYPE_ITEM);
    eq->setScale(kEqpBoxScale);
    eq->setPosition(kEqpBoxX, kEqpBoxY);
    eq->setTouchable(false);
    eqpBox_ = addChild(std::move(eq));

    // Both previews are built up front and stay hidden until showVuviduInfo picks the one that
    // fits the animal's level.
    auto grown = std::make_unique<VuviduAni>(room_, false, nullptr, true);
    grown->setScale(kPreviewScale);
    grown->setPosition(kPreviewX, kPreviewY);
    grown->setVisible(false);
    grown_ = addChild(std::move(grown));
    auto baby = std::make_unique<VuviduAni>(room_, true, nullptr, true);
    baby->setScale(kPreviewScale);
    baby->setPosition(kPreviewX, kPreviewY - kBabyLift);
    baby->setVisible(false);
    baby_ = addChild(std::move(baby));

    // The inventory below: the slot tab on the panel's edge, the action buttons beside it.
    addPicture(game2.texture("popBgB0000"), -10, 382, 500, 440);
    auto tab = std::make_unique<eng::Button>(game2.texture("charEqpTab0000"));
    tab->setScaleWhenDown(1);
    tab->setPosition(8, 342);
    const bool ja = lang == 2;
    auto txt = std::make_unique<eng::TextField>(110, 24, "", ja ? "" : "Verdana", ja ? 18 : 20, 0xffffff, true);
    txt->setHAlign(eng::HAlign::Center);
    txt->setVAlign(eng::VAlign::Center);
    txt->setAutoScale(true);
    txt->setPosition((tab->width() - 110) / 2, (tab->height() - 24) / 2);
    txt->setTouchable(false);
    slotTxt_ = tab->addChild(std::move(txt));
    slotBtn_ = addChild(std::move(tab));
    upgBtn_ = addChild(button(stateFrame("charUpgBtn", true), 150, kBtnY, kBtnScale));
    sellBtn_ = addChild(button(stateFrame("charSellBtn", true), 256, kBtnY, kBtnScale));
    eqpBtn_ = addChild(button(stateFrame("charEqpBtn", true), 362, kBtnY, kBtnScale));
    // Shares its place with the equip button, and setBtn shows just one of the two. It has no
    // inactive look because it appears only while the selected item is the worn one.
    uneqpBtn_ = addChild(button(game2.texture("charUnEqpBtn" + frameName(2 * lang)), 362, kBtnY, kBtnScale));
    uneqpBtn_->setVisible(false);

    auto list = std::make_unique<ScrollSprite>();
    // Boxes sit half a step inside their row, so taking half a step off here puts the first box
    // exactly at GRID_X, GRID_Y.
    list->setPosition(GRID_X - BOX_STEP / 2, GRID_Y - BOX_STEP / 2);
    scSp_ = addChild(std::move(list));
    boxes_.clear();
    rows_.clear();
    // Rounds up, so slots that don't fill a row still get one: 32 slots in 5 columns would make 36
    // / 5 = 7 rows, the last with 2 boxes. The inner loop's second condition ends that short row.
    const int rowsN = (InGameConst::MAX_SLOT_NUM + COLS - 1) / COLS;
    for (int r = 0; r < rowsN; ++r) {
        auto* line = scSp_->adopt(std::make_unique<eng::Sprite>());
        for (int c = 0; c < COLS && r * COLS + c < InGameConst::MAX_SLOT_NUM; ++c) {
            auto b = std::make_unique<ItemBoxS>(ItemBoxS::TYPE_ITEM);
            b->setPosition(BOX_STEP / 2 + BOX_STEP * c, BOX_STEP / 2);
            boxes_.push_back(line->addChild(std::move(b)));
        }
        rows_.push_back(line);
    }
    // The list is given the address of rows_ itself, so destroy calls disposeData before it clears
    // the vector.
    scSp_->initData(&rows_, eng::Rect{0, 0, GRID_W, GRID_H}, ScrollSprite::COL, BOX_STEP);
    setVisible(false);
}

// Order matters: listeners come off while their targets still exist, then the previews and the
// list are shut down, and only then are the children removed. Does nothing if the popup isn't
// drawn.
void PopVuviduInfo::destroy() {
    if (!isDrawn()) return;
    if (visible()) hide(false);
    listen(false);
    if (grown_) grown_->destroy();
    if (baby_) baby_->destroy();
    if (scSp_) scSp_->disposeData();
    boxes_.clear();
    rows_.clear();
    list_.clear();
    selected_.reset();
    removeChildren(true);
    // These pointed into the children just removed. Methods such as setSlotPos, setBtn and
    // updateStatus test them for null to tell whether the parts exist.
    backBtn_ = drawBtn_ = leftBtn_ = rightBtn_ = slotBtn_ = upgBtn_ = sellBtn_ = eqpBtn_ = uneqpBtn_ = nullptr;
    dots_ = {};
    dotRow_ = nullptr;
    status_ = nullptr;
    eqpBox_ = nullptr;
    grown_ = baby_ = nullptr;
    slotTxt_ = nullptr;
    scSp_ = nullptr;
    // Lets a later drawScreen build everything again.
    markDrawn(false);
}

// Drawing comes first because the rest fills the parts, and listening comes last, when list, boxes
// and selection agree. With no animals shownVuvidu is null and the popup opens without a preview.
void PopVuviduInfo::init() {
    drawScreen();
    PopBase::init();   // on the popup stack: the backdrop shows, fever and angels wait
    ItemMgr::getInstance().setOrder(ItemMgr::ORDER_GRADE_UP);
    selected_.reset();
    list_ = VuviduMgr::getInstance().getInfoVuviduList();
    // Higher level first; equal levels by species code, the greater first.
    std::stable_sort(list_.begin(), list_.end(), [](const auto& a, const auto& b) {
        // Level and code pairs 5/4, 7/3, 5/9 come out as 7/3, 5/9, 5/4. Animals equal in both keep
        // the order they arrived in.
        if (a->lv() != b->lv()) return a->lv() > b->lv();
        return a->fcode() > b->fcode();
    });
    index_ = 0;
    showVuviduInfo(shownVuvidu());
    updateSlotNum();
    updateItemPos();
    scSp_->init(true);
    blinkPhase_ = badgeAlpha_ = 0;
    listen(true);
}

void PopVuviduInfo::hide(bool reopen) {
    // Read before the base call, which can change visibility. Hiding a popup that is already
    // closed then skips the cleanup below.
    const bool wasOpen = visible();
    PopBase::hide(reopen);
    if (!isDrawn() || !wasOpen) return;
    list_.clear();
    selected_.reset();
    listen(false);
    scSp_->destroy();
}

// Null when the list is empty or the index lies outside it; callers pass that null on as "no
// animal".
std::shared_ptr<VuviduData> PopVuviduInfo::shownVuvidu() const {
    if (index_ < 0 || index_ >= static_cast<int>(list_.size())) return nullptr;
    return list_[static_cast<size_t>(index_)];
}

// Finds the animal by pointer, not by its values, and ignores one that isn't listed. Unlike
// stepShown it keeps the selected item, so the comparison is redone against the new animal's worn
// item.
void PopVuviduInfo::setShownVuvidu(const std::shared_ptr<VuviduData>& v) {
    const auto it = std::find(list_.begin(), list_.end(), v);
    if (it == list_.end()) return;
    index_ = static_cast<int>(it - list_.begin());
    showVuviduInfo(v);
    chkEqpMark();
}

void PopVuviduInfo::showVuviduInfo(const std::shared_ptr<VuviduData>& v) {
    if (isDrawn()) {
        // Zero stars means the baby preview. A null animal takes the grown branch, where the
        // visibility test below leaves both previews hidden.
        const bool baby = v && VuviduMgr::getStarForLevel(v->lv()) == 0;
        VuviduAni* on = baby ? baby_ : grown_;
        VuviduAni* off = baby ? grown_ : baby_;
        off->setVisible(false);
        on->setVisible(v != nullptr);
        if (v) {
            on->setVuviduData(v);
            on->changeVuviduSkin();
            on->updateLevelUI(false, false);
        }
    }
    // Outside the drawn check because both calls test for missing parts themselves.
    setSlotPos();
    updateStatus(v);
}

double PopVuviduInfo::dotRowX() const { return dotRow_ ? dotRow_->x() : 0; }

void PopVuviduInfo::setSlotPos() {
    if (!dotRow_) return;
    const int n = static_cast<int>(list_.size());
    for (int i = 0; i < DOTS; ++i) {
        eng::MovieClip* d = dots_[static_cast<size_t>(i)];
        d->setVisible(i < n);
        // A seventh animal has no dot, so while it shows none is marked.
        d->setCurrentFrame(i == index_ ? 0 : 1);
    }
    // With two animals fewer than DOTS the row moves 2 * 7 = 14 to the right; with DOTS animals or
    // more, max keeps it at kDotX.
    dotRow_->setX(kDotX + kDotShift * std::max(0, DOTS - n));
}

// The main figures are the animal's own plus those of its worn item; the sub figures are what
// swapping in the selected item would change. Without an animal the main figures are zero.
void PopVuviduInfo::updateStatus(const std::shared_ptr<VuviduData>& v) {
    ItemMgr::Item eqp;
    int p = 0, e = 0, s = 0;
    if (v) {
        eqp = ItemMgr::getInstance().getItemDataAsIdx(v->item_idx());
        p = v->p_num();
        e = v->e_num();
        s = v->s_num();
        if (eqp) {
            p += eqp->p_num();
            e += eqp->e_num();
            s += eqp->s_num();
        }
    }
    if (status_) status_->init(p, e, s);
    if (eqpBox_) eqpBox_->initItem(eqp);
    if (selected_) {
        const int ep = eqp ? eqp->p_num() : 0, ee = eqp ? eqp->e_num() : 0, es = eqp ? eqp->s_num() : 0;
        // Worn 4, 0, 1 against selected 6, 2, 0 shows 2, 2, -1. With nothing worn the selected
        // item's full figures appear, and selecting the worn item itself gives zeros.
        if (status_) status_->initSub(selected_->p_num() - ep, selected_->e_num() - ee, selected_->s_num() - es);
        setBtn(eqp == selected_ ? BTN_UNEQP : BTN_EQP);
    } else {
        if (status_) status_->initSub(0, 0, 0);
        // Reached whenever nothing is selected, so dropping a selection also refreshes the grown
        // animal's skin.
        if (grown_ && grown_->visible()) grown_->changeVuviduSkin();
        setBtn(BTN_NONE);
    }
}

// BTN_NONE changes only the pictures: the buttons still trigger, so their handlers can run with
// nothing selected. The set is remembered even before the buttons exist.
void PopVuviduInfo::setBtn(int set) {
    btnSet_ = set;
    if (!upgBtn_) return;
    const bool active = set != BTN_NONE;
    setLook(upgBtn_, stateFrame("charUpgBtn", active));
    setLook(sellBtn_, stateFrame("charSellBtn", active));
    setLook(eqpBtn_, stateFrame("charEqpBtn", active));
    eqpBtn_->setVisible(set != BTN_UNEQP);
    uneqpBtn_->setVisible(set == BTN_UNEQP);
}

// Refills the grid from the inventory. With 10 slots open and 7 items, boxes 0 to 6 get items, 7
// to 9 are emptied and the rest are locked.
void PopVuviduInfo::updateItemPos() {
    ItemMgr& items = ItemMgr::getInstance();
    // The enhancement popup sorts the same shared inventory its own way before calling this, so
    // the order is set again before the boxes are read.
    items.setOrder(ItemMgr::ORDER_GRADE_UP);
    // The boxes are about to hold other items, so the old highlight and selection go first.
    cancelSelectItem();
    if (!isDrawn()) return;
    const int cap = items.getMaxSlotNum();
    const auto& all = items.getItemDataAll();
    for (int k = 0; k < static_cast<int>(boxes_.size()); ++k) {
        ItemBoxS* b = boxes_[static_cast<size_t>(k)];
        if (k < cap) {
            b->setLock(false);
            b->initItem(k < static_cast<int>(all.size()) ? all[static_cast<size_t>(k)] : nullptr);
        } else {
            b->setLock(true);
        }
    }
    scSp_->update(false);
    chkEqpMark();
}

// Needed after a change of animal or of box contents, since the mark depends on both. Locked boxes
// hold no item and are skipped.
void PopVuviduInfo::chkEqpMark() {
    const auto shown = shownVuvidu();
    for (ItemBoxS* b : boxes_)
        if (!b->getLock()) b->chkEqp(shown.get());
}

// A locked box leads to the slot upgrade instead of a selection. An empty one clears the
// selection, while tapping the selected item again leaves it selected.
void PopVuviduInfo::selectItemEqp(ItemBoxS* tapped) {
    if (!tapped) return;
    if (tapped->getLock()) {
        for (ItemBoxS* b : boxes_)
            if (!b->getLock()) b->selectItemEqp(false);
        playSound(SoundMgr::SOUND_CLICK);
        upgradeSlot();
        return;
    }
    for (ItemBoxS* b : boxes_)
        if (b != tapped && !b->getLock()) b->selectItemEqp(false);
    const auto& item = tapped->getItemData();
    if (item) {
        tapped->selectItemEqp(true);
        selected_ = item;
        // An item stops being new when first selected. The flag drops before the save and the
        // room's mark update, so both run on the new state.
        if (item->newF()) {
            item->setNewF(false);
            tapped->setNew(false);
            SaveMgr::getInstance().saveNewItemLoacal();
            if (room_) room_->updateMyNewMark();
        }
    } else {
        tapped->selectItemEqp(false);
        selected_.reset();
    }
    playSound(SoundMgr::SOUND_WEAK_CLICK);
    updateStatus(shownVuvidu());
}

void PopVuviduInfo::cancelSelectItem() {
    selected_.reset();
    for (ItemBoxS* b : boxes_)
        if (!b->getLock()) b->selectItemEqp(false);
    updateStatus(shownVuvidu());
}

// 7 items in 20 slots read "SLOT 7/20" in language slot 1.
void PopVuviduInfo::updateSlotNum() {
    if (!slotTxt_) return;
    const int lang = Assets::langSlot();
    const char* head = lang == 0 ? "보유 " : lang == 2 ? "保有 " : "SLOT ";
    const ItemMgr& items = ItemMgr::getInstance();
    slotTxt_->setText(head + std::to_string(items.getItemDataNum()) + "/" + std::to_string(items.getMaxSlotNum()));
}

void PopVuviduInfo::stepShown(int by) {
    playSound(SoundMgr::SOUND_WEAK_CLICK);
    const int n = static_cast<int>(list_.size());
    // With fewer than two animals there is nothing to step to; the click has already sounded and
    // the selection stays.
    if (n < 2) return;
    cancelSelectItem();
    // The remainder of a negative number is negative in C++, hence the added n: from 0 back among
    // 4 gives -1, then 3. Forward from 3 gives 4 % 4 = 0.
    index_ = ((index_ + by) % n + n) % n;
    showVuviduInfo(shownVuvidu());
    chkEqpMark();
}

void PopVuviduInfo::enterHandler() {
    blinkPhase_ += kBlinkStep;
    // Doubling the sine and clamping it makes the badge rest at both ends: fully shown while the
    // sine is at least 0.25, gone at -0.25 or less, with short fades between.
    badgeAlpha_ = std::clamp(2 * std::sin(blinkPhase_) + 0.5, 0.0, 1.0);
    for (ItemBoxS* b : boxes_)
        if (!b->getLock()) b->setEqpAlpha(badgeAlpha_);
}

// Records the listener's id so that listen can remove it later; a button wired without this would
// keep its handler after the popup closes.
void PopVuviduInfo::onTap(eng::Button* btn, std::function<void()> fn) {
    listening_.push_back({btn, eng::events::Triggered,
                          btn->addEventListener(eng::events::Triggered, [fn = std::move(fn)](eng::Event&) { fn(); })});
}

void PopVuviduInfo::onBoxTouch(ItemBoxS* b, eng::TouchEvent& e) {
    const eng::Point at = e.getLocation(nullptr);
    if (e.phase() == eng::TouchPhase::Began) {
        touchStart_ = at;
    } else if (e.phase() == eng::TouchPhase::Ended) {
        // A finger that dragged the list also ends on a box, so its start and end points are
        // compared and only a tap selects.
        if (TapFilter::isTap(touchStart_, at, TapFilter::Measure::Straight)) selectItemEqp(b);
    }
}

// Drops the old listeners first, so calling it twice with true can't make a tap act twice. The
// handlers hold this and raw box pointers, so they must be off before the children are removed.
void PopVuviduInfo::listen(bool on) {
    for (const Listening& l : listening_) l.target->removeEventListener(l.type, l.id);
    listening_.clear();
    if (!on || !isDrawn()) return;
    for (ItemBoxS* b : boxes_)
        listening_.push_back({b, eng::events::Touch, b->addEventListener(eng::events::Touch, [this, b](eng::Event& e) {
                                  onBoxTouch(b, static_cast<eng::TouchEvent&>(e));
                              })});
    listening_.push_back({this, eng::events::EnterFrame,
                          addEventListener(eng::events::EnterFrame, [this](eng::Event&) { enterHandler(); })});
    onTap(backBtn_, [this] {
        AdMgr& ads = AdMgr::getInstance();
        ads.showFullBanner(ads.full_banner_prob2);
        playSound(SoundMgr::SOUND_CLICK);
        hide();
    });
    onTap(leftBtn_, [this] { stepShown(-1); });
    onTap(rightBtn_, [this] { stepShown(1); });
    onTap(drawBtn_, [this] {
        playSound(SoundMgr::SOUND_CLICK);
        hide();
        if (game_) game_->showCustomPopup("draw", this);
    });
    onTap(slotBtn_, [this] {
        playSound(SoundMgr::SOUND_CLICK);
        upgradeSlot();
    });
    onTap(upgBtn_, [this] {
        playSound(SoundMgr::SOUND_CLICK);
        upgradeItem();
    });
    onTap(sellBtn_, [this] {
        playSound(SoundMgr::SOUND_CLICK);
        chkSellItem();
    });
    onTap(eqpBtn_, [this] {
        playSound(SoundMgr::SOUND_CLICK);
        eqpVuvidu();
    });
    onTap(uneqpBtn_, [this] {
        playSound(SoundMgr::SOUND_CLICK);
        uneqpVuvidu();
    });
}

// Handles a touch for the tutorial step in progress by doing the target's action directly and
// naming the next step. True means the touch hit that target; a miss, an unknown step or a closed
// popup gives false and changes nothing.
bool PopVuviduInfo::chkHit(const std::string& step, eng::Point stagePoint) {
    if (!isDrawn() || !visible()) return false;
    if (step == "tuto_10_1") {
        if (boxes_.empty() || !boxes_[0]->hitTestStagePoint(stagePoint)) return false;
        selectItemEqp(boxes_[0]);
        if (game_) game_->showTutorial("tuto_10_2");
        return true;
    }
    if (step == "tuto_10_2") {
        if (!eqpBtn_->hitTestStagePoint(stagePoint)) return false;
        setNowItem();
        if (game_) game_->showTutorial("tuto_10_3");
        return true;
    }
    if (step == "tuto_11_1") {
        if (!backBtn_->hitTestStagePoint(stagePoint)) return false;
        hide(false);
        playSound(SoundMgr::SOUND_CLICK);
        if (game_) game_->showTutorial("tuto_12");
        return true;
    }
    return false;
}

} // namespace vn
