/*
 * Lets the player raise one item by using up others as materials. init() takes the item,
 * setOrder() fills a fixed set of boxes with the items that may serve, and taps on them add to or
 * remove from mats_. Each change runs updateSelection(), which previews level, stats and price;
 * the upgrade button leads through chkUpgrade() to actUpgrade(), which hands the request to
 * ConnectMgr. The parts are built by drawScreen() and kept between openings until destroy(), while
 * clocks and listeners are held only from init() to hide().
 */
#include "ui/PopUpgrade.h"

#include <algorithm>

#include "Assets.h"
#include "util/FrameName.h"
#include "Game.h"
#include "Main.h"
#include "custom/InGameConst.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tweens.h"
#include "engine/input/TouchEvent.h"
#include "engine/particles/GpuCheck.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonClock.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "gameManager/AniMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/BarObj.h"
#include "objects/ItemBoxB.h"
#include "objects/ItemBoxS.h"
#include "objects/NumObj.h"
#include "objects/StatusObj.h"
#include "objects/TapFilter.h"
#include "ui/PopMsg.h"

namespace vn {

namespace {
// The number of flight particle systems; drawScreen() keeps either all of them or none.
constexpr int kFlights = 3;

bool korean() { return Main::LANG() == "ko"; }
void playSound(const std::string& s) { SoundMgr::getInstance().playSound(s); }

std::string prompt() { return korean() ? "재료를 선택해주세요." : "Please select a material item."; }

// Up and down get the same picture, otherwise a pressed button would flash its former look.
void setLook(eng::Button* btn, const eng::Texture& tex) {
    btn->setUpTexture(tex);
    btn->setDownTexture(tex);
}

// Returns null when the config text is missing or gives no system, so callers must test the
// result.
std::unique_ptr<eng::ParticleSystem> particles(const char* config, const char* texture) {
    const auto xml = Assets::createText(config);
    if (!xml) return nullptr;
    auto ps = eng::ParticleSystem::fromXml(*xml, Assets::getParticle().texture(texture));
    if (ps) ps->setTouchable(false);
    return ps;
}
} // namespace

PopUpgrade::PopUpgrade(Game* game) : PopBase(game, true) {}

// Children are drawn in the order they are added, so the order of the blocks below decides what
// the dark mask covers. Does nothing if the parts already exist.
void PopUpgrade::drawScreen() {
    if (isDrawn()) return;
    markDrawn(true);
    eng::TextureAtlas& game1 = Assets::getPopupGame();
    eng::TextureAtlas& game2 = Assets::getPopupGame2();
    const bool ko = korean();

    xBtn_ = addTitledPanel(game1.texture(ko ? "upgradeTitleTxt0000" : "upgradeTitleTxt0001"));
    addPicture(game2.texture("wBoxB0000"), 40, 158, 400, 216);
    addPicture(game2.texture("wBoxM0000"), 40, 377, 400, 32);
    addPicture(game2.texture("gBoxM0000"), 132, 407, 316, 106);

    // The order buttons have three looks per language, Korean from frame 0 and the other from
    // frame 3. These starting frames show grade ascending as active and level as idle, matching
    // order_ set at the end.
    auto grade = std::make_unique<eng::Button>(game1.texture(ko ? "upgradeOrderA0000" : "upgradeOrderA0003"));
    grade->setScaleWhenDown(0.9);
    grade->setPosition(36, 414);
    gradeBtn_ = addChild(std::move(grade));
    auto level = std::make_unique<eng::Button>(game1.texture(ko ? "upgradeOrderB0002" : "upgradeOrderB0005"));
    level->setScaleWhenDown(0.9);
    level->setPosition(36, 464);
    levelBtn_ = addChild(std::move(level));

    auto up = std::make_unique<eng::Button>(game1.texture(ko ? "upgradeBtn0000" : "upgradeBtn0001"));
    up->setScaleWhenDown(0.9);
    up->setPosition(240 - up->width() / 2, 540);
    auto digits = std::make_unique<NumObj>(6, NumObj::PWM, false, NumObj::CENTER);
    // In the well of the button's lower part.
    digits->setNum(0);
    // Halfway between 60 percent of the height and 8 above the bottom edge: for a button 100 high
    // that is (60 + 92) / 2 = 76. Three steps to the left of the middle is half of the six digits.
    const double wellMid = (up->height() * 0.6 + up->height() - 8) / 2;
    digits->setPosition(up->width() / 2 - digits->step() * 3, wellMid - digits->height() / 2);
    digits->setTouchable(false);
    priceNum_ = up->addChild(std::move(digits));
    upBtn_ = addChild(std::move(up));

    auto st = std::make_unique<StatusObj>(StatusObj::TYPE_ROW);
    st->setPosition(240 - 130, 336);
    st->setTouchable(false);
    status_ = addChild(std::move(st));
    status_->init(0, 0, 0);

    const std::string font = ko ? "" : "Verdana";
    auto sel = std::make_unique<eng::TextField>(380, 30, "", font, 20, 0x5a3a1c, true);
    sel->setHAlign(eng::HAlign::Center);
    sel->setVAlign(eng::VAlign::Center);
    sel->setAutoScale(true);
    sel->setPosition(50, 378);
    sel->setTouchable(false);
    selTxt_ = addChild(std::move(sel));
    auto empty = std::make_unique<eng::TextField>(290, 80, "", font, 18, 0x5a3a1c, true);
    empty->setHAlign(eng::HAlign::Center);
    empty->setVAlign(eng::VAlign::Center);
    empty->setWordWrap(true);
    empty->setAutoScale(true);
    empty->setPosition(145, 420);
    empty->setTouchable(false);
    emptyTxt_ = addChild(std::move(empty));

    // Above the buttons and the stat panel, below what the animation shows.
    auto m = std::make_unique<eng::Quad>(960, 1600, 0x000000);
    // Reaches from -240 to 720 across and from -400 to 1200 down, well past the panel on each
    // side.
    m->setPosition(-240, -400);
    m->setAlpha(0);
    m->setVisible(false);
    mask_ = addChild(std::move(m));

    auto bar = std::make_unique<BarObj>(BarObj::MEDIUM);
    bar->setPosition(240, 304);
    bar->setTouchable(false);
    bar_ = addChild(std::move(bar));
    auto target = std::make_unique<ItemBoxB>(ItemBoxB::TYPE_ITEM);
    target->setPosition(TARGET_X, TARGET_Y);
    target->setTouchable(false);
    targetBox_ = addChild(std::move(target));

    auto list = std::make_unique<ScrollSprite>();
    list->setPosition(LIST_X, LIST_Y);
    scSp_ = addChild(std::move(list));
    boxes_.clear();
    rows_.clear();
    // Boxes are made once for the largest possible list and then only refilled, shown or hidden.
    // boxes_ and rows_ point to the same objects, which belong to the scroll list.
    for (int i = 0; i < InGameConst::MAX_SLOT_NUM; ++i) {
        auto* b = scSp_->adopt(std::make_unique<ItemBoxS>(ItemBoxS::TYPE_ITEM));
        boxes_.push_back(b);
        rows_.push_back(b);
    }
    // The list is given the address of rows_, so that vector must outlive its use there. The view
    // starts half a step to the left because box n is placed at n steps by its middle.
    scSp_->initData(&rows_, eng::Rect{-BOX_STEP / 2, -LIST_H / 2, LIST_W, LIST_H}, ScrollSprite::ROW, BOX_STEP);

    if (eng::SkeletonFactory* f = AniMgr::getInstance().getMyFactory()) {
        if (auto arm = f->buildArmature("A_upgrade")) {
            arm->setPosition(TARGET_X, TARGET_Y);
            arm->setTouchable(false);
            arm->setVisible(false);
            eff_ = addChild(std::move(arm));
        }
    }
    flights_.clear();
    burst_ = nullptr;
    if (eng::hardwareRendering()) {
        for (int k = 0; k < kFlights; ++k)
            if (auto ps = particles("ParticleConfigUpgradeA", "evolPS0000")) flights_.push_back(addChild(std::move(ps)));
        if (auto ps = particles("ParticleConfigUpgradeB", "eatPS0000")) {
            ps->setEmitterPosition(TARGET_X, TARGET_Y);
            burst_ = addChild(std::move(ps));
        }
        // All or nothing: if one flight or the burst could not be made, the rest are removed too.
        // Later code can then rely on flights_ holding kFlights systems or being empty, with
        // burst_ set or null to match.
        if (flights_.size() != kFlights || !burst_) {
            for (auto* ps : flights_) removeChild(ps, true);
            if (burst_) removeChild(burst_, true);
            flights_.clear();
            burst_ = nullptr;
        }
    }
    auto txt = std::make_unique<eng::MovieClip>(Assets::getVuviduAddon().getTextures("levelupTxt"), 30);
    // Runs through once per showing instead of repeating.
    txt->setLoop(false);
    txt->stop();
    txt->setTouchable(false);
    txt->setVisible(false);
    txt->setPosition(TARGET_X - txt->width() / 2, TARGET_Y - 110);
    lvTxt_ = addChild(std::move(txt));

    // The chosen order therefore survives closing and reopening, but not destroy() and a new
    // drawing.
    order_ = ItemMgr::ORDER_GRADE_UP;
    mats_.clear();
    setVisible(false);
}

// Everything that still needs the parts, such as leaving clocks, removing listeners and releasing
// the list's rows, happens before removeChildren() deletes them. The pointers are then nulled and
// the drawn mark cleared, so drawScreen() can build anew.
void PopUpgrade::destroy() {
    if (!isDrawn()) return;
    // An open popup is closed the normal way first, as hide() needs the parts to take them off the
    // clocks.
    if (visible()) hide();
    listen(false);
    mats_.clear();
    if (scSp_) scSp_->disposeData();
    boxes_.clear();
    rows_.clear();
    flights_.clear();
    removeChildren(true);
    xBtn_ = upBtn_ = gradeBtn_ = levelBtn_ = nullptr;
    priceNum_ = nullptr;
    status_ = nullptr;
    selTxt_ = emptyTxt_ = nullptr;
    mask_ = nullptr;
    bar_ = nullptr;
    targetBox_ = nullptr;
    scSp_ = nullptr;
    eff_ = nullptr;
    lvTxt_ = nullptr;
    burst_ = nullptr;
    markDrawn(false);
}

// May be called while open to switch to another item: running steps are cancelled, but the opening
// sound and the listeners are not repeated. A null item leaves the popup as it was, apart from
// having its parts drawn.
void PopUpgrade::init(std::shared_ptr<ItemData> item) {
    drawScreen();
    if (!item) return;
    // Read before PopBase::init(), so that the test further down can tell a new opening from a
    // change of item.
    const bool wasOpen = visible();
    if (wasOpen) cancelSteps();
    PopBase::init();
    item_ = std::move(item);
    // Materials picked for the previous item must not count towards the new one.
    mats_.clear();
    stopEffects();
    eng::Juggler& clock = eng::Juggler::main();
    // The parts join the clocks here and leave them in hide(), so a closed popup costs no
    // animation time.
    clock.add(*lvTxt_, lvTxt_->lifetimeRef());
    if (eff_) {
        eng::SkeletonClock::shared().add(eff_);
        eff_->gotoAndStop("a1", 0);
    }
    for (auto* ps : flights_) clock.add(*ps, ps->lifetimeRef());
    if (burst_) clock.add(*burst_, burst_->lifetimeRef());

    selTxt_->setText(prompt());
    shownLv_ = item_->lv();
    targetBox_->initItem(item_.get());
    const bool top = item_->lv() >= InGameConst::ITEM_MAX_LEVEL;
    // The cast keeps the fraction: 30 of 120 points gives 0.25, where whole numbers would give 0.
    // The level is raised to at least 1 before the needed experience is looked up.
    bar_->setBar(static_cast<double>(item_->exp()) / ItemMgr::getNeedExp(item_->grade(), std::max(1, item_->lv())),
                 false, false, top);
    status_->init(item_->p_num(), item_->e_num(), item_->s_num());
    for (ItemBoxS* b : boxes_) b->selectItem(false);
    // Must run before updateSelection(), which checks whether the empty-list text is showing, and
    // that is decided here.
    setOrder(order_);
    updateSelection();
    if (!wasOpen) {
        playSound(SoundMgr::SOUND_POP_OPEN);
        listen(true);
    }
    // Comes last, when the boxes already have their items and positions.
    scSp_->init(true);
}

// Can be called before anything was drawn; the parts are touched only after the isDrawn() test.
// Clearing mats_ also gives up this popup's share in the chosen items.
void PopUpgrade::hide(bool reopen) {
    (void)reopen;
    PopBase::hide(false);   // the my-items popup beneath stays open; nothing is reopened
    if (!isDrawn()) return;
    cancelSteps();
    stopEffects();
    eng::Juggler& clock = eng::Juggler::main();
    clock.remove(lvTxt_);
    for (auto* ps : flights_) clock.remove(ps);
    if (burst_) clock.remove(burst_);
    if (eff_) eng::SkeletonClock::shared().remove(eff_);
    listen(false);
    mats_.clear();
    scSp_->destroy();
}

// Brings each effect back to its resting state; used on opening as well as on closing, so a show
// cut short leaves nothing behind.
void PopUpgrade::stopEffects() {
    if (!isDrawn()) return;
    lvTxt_->stop();
    lvTxt_->setVisible(false);
    // The tween has to end before alpha is reset, or its next step would darken the mask again.
    eng::Tweens::killTweensOf(*mask_);
    mask_->setAlpha(0);
    mask_->setVisible(false);
    if (eff_) {
        eff_->stop();
        eff_->setVisible(false);
    }
    for (auto* ps : flights_) {
        eng::Tweens::killTweensOf(*ps);
        ps->stop(true);
    }
    if (burst_) burst_->stop(true);
}

// Replaces the whole selection and lights the matching boxes. The list is taken as given, so the
// caller should pass each item once; an item without a visible box still counts in the preview and
// the price.
void PopUpgrade::setMaterials(std::vector<std::shared_ptr<ItemData>> mats) {
    mats_ = std::move(mats);
    if (!isDrawn()) return;
    for (ItemBoxS* b : boxes_)
        b->selectItem(b->visible() && b->getItemData() &&
                      std::find(mats_.begin(), mats_.end(), b->getItemData()) != mats_.end());
    updateSelection();
}

// Gives the materials on show, in the order of their boxes.
std::vector<std::shared_ptr<ItemData>> PopUpgrade::listed() const {
    std::vector<std::shared_ptr<ItemData>> out;
    for (ItemBoxS* b : boxes_)
        if (b->visible() && b->getItemData()) out.push_back(b->getItemData());
    return out;
}

// Sets the sort order in ItemMgr and refills the boxes from its item list. Before drawing, or
// without an item, only the order is kept. The selection is held by item and not by box, so it
// survives a new order.
void PopUpgrade::setOrder(int order) {
    order_ = order;
    ItemMgr& items = ItemMgr::getInstance();
    items.setOrder(order);
    if (!isDrawn() || !item_) return;
    const bool top = item_->lv() >= InGameConst::ITEM_MAX_LEVEL;
    const VuviduMgr& animals = VuviduMgr::getInstance();
    size_t n = 0;
    for (const auto& it : items.getItemDataAll()) {
        // An item at the top level needs no materials, so the loop ends at once and n stays 0.
        // Otherwise filling stops when the boxes run out, and items beyond that are not listed.
        if (top || n >= boxes_.size()) break;
        // Leaves out the item being upgraded, those chkSameItem() reports, and higher grades: a
        // grade 2 item is offered materials of grade 2 or lower.
        if (it == item_ || animals.chkSameItem(it.get()) || it->grade() > item_->grade()) continue;
        ItemBoxS* b = boxes_[n];
        b->setVisible(true);
        b->setScale(1);
        b->setAlpha(1);
        b->setX(BOX_STEP * static_cast<double>(n));
        b->initItem(it);
        b->chkEqp(nullptr);
        ++n;
    }
    // Emptied boxes gather at the start so the scroll range ends at the last listed one.
    for (size_t i = n; i < boxes_.size(); ++i) {
        boxes_[i]->initItem(nullptr);
        boxes_[i]->setVisible(false);
        boxes_[i]->setX(0);
    }
    if (n == 0) {
        emptyTxt_->setVisible(true);
        if (top) {
            emptyTxt_->setText(korean() ? "이미 최대 레벨입니다." : "The maximum level already.");
            // At the top level the prompt to pick a material would make no sense;
            // updateSelection() keeps this line blank.
            selTxt_->setText("");
        } else {
            emptyTxt_->setText(korean() ? "재료 아이템이 없습니다. 아이템 뽑기로 재료 아이템을 구해보세요."
                                        : "There are no material items. Please get the material items in the item draw.");
        }
    } else {
        emptyTxt_->setVisible(false);
    }
    scSp_->update(true, false);
    // After refilling, a box may hold a different item than before, so each highlight is worked
    // out again from mats_.
    for (ItemBoxS* b : boxes_)
        b->selectItem(b->visible() && std::find(mats_.begin(), mats_.end(), b->getItemData()) != mats_.end());
    setOrderLooks();
}

// Look 0 is ascending, 1 descending and 2 idle, so only the button of the active order shows a
// direction. For level descending outside Korean, the grade button gets frame 2 + 3 = 5 and the
// level button 1 + 3 = 4.
void PopUpgrade::setOrderLooks() {
    if (!gradeBtn_) return;
    eng::TextureAtlas& atlas = Assets::getPopupGame();
    const int lang = korean() ? 0 : 3;
    int a = 2, b = 2;
    if (order_ == ItemMgr::ORDER_GRADE_UP) a = 0;
    else if (order_ == ItemMgr::ORDER_GRADE_DN) a = 1;
    else if (order_ == ItemMgr::ORDER_LEVEL_UP) b = 0;
    else if (order_ == ItemMgr::ORDER_LEVEL_DN) b = 1;
    setLook(gradeBtn_, atlas.texture("upgradeOrderA" + frameName(a + lang)));
    setLook(levelBtn_, atlas.texture("upgradeOrderB" + frameName(b + lang)));
}

// The first press coming from a level order gives grade ascending; further presses alternate the
// direction.
void PopUpgrade::pressGradeOrder() {
    playSound(SoundMgr::SOUND_CLICK);
    setOrder(order_ == ItemMgr::ORDER_GRADE_UP ? ItemMgr::ORDER_GRADE_DN : ItemMgr::ORDER_GRADE_UP);
}

// Works like the grade button: ascending first, then alternating.
void PopUpgrade::pressLevelOrder() {
    playSound(SoundMgr::SOUND_CLICK);
    setOrder(order_ == ItemMgr::ORDER_LEVEL_UP ? ItemMgr::ORDER_LEVEL_DN : ItemMgr::ORDER_LEVEL_UP);
}

// Takes a box position, not an item. Positions out of range and hidden or empty boxes are ignored
// without a sound.
void PopUpgrade::toggleMaterial(int box) {
    if (box < 0 || box >= static_cast<int>(boxes_.size())) return;
    ItemBoxS* b = boxes_[static_cast<size_t>(box)];
    const auto& it = b->getItemData();
    if (!b->visible() || !it) return;
    playSound(SoundMgr::SOUND_WEAK_CLICK);
    const auto at = std::find(mats_.begin(), mats_.end(), it);
    if (at != mats_.end()) {
        mats_.erase(at);
        b->selectItem(false);
    } else {
        mats_.push_back(it);
        b->selectItem(true);
    }
    updateSelection();
}

// Brings the text, stat gains, price and button look in line with mats_; it must follow each
// change of the selection or the item.
void PopUpgrade::updateSelection() {
    if (!isDrawn() || !item_) return;
    if (mats_.empty()) {
        // The one case left alone is a top-level item with the empty-list text showing, where
        // setOrder() has blanked the line on purpose.
        if (item_->lv() < InGameConst::ITEM_MAX_LEVEL || !emptyTxt_->visible()) selTxt_->setText(prompt());
        status_->initSub(0, 0, 0);
        price_ = 0;
    } else {
        // result[0] is the level reached: three materials that lift an item from 4 to 6 read as 3
        // chosen, Lv. 4 to Lv. 6. The same gain is shown for all three stats.
        const ItemMgr::UpgradePreview p = ItemMgr::previewUpgrade(*item_, mats_);
        const std::string n = std::to_string(mats_.size()), a = std::to_string(item_->lv()),
                          b = std::to_string(p.result[0]);
        selTxt_->setText(korean() ? n + " 개의 재료 선택. Lv. " + a + " => Lv. " + b
                                  : n + " meterial items. Lv. " + a + " => Lv. " + b);
        status_->initSub(p.statGain, p.statGain, p.statGain);
        price_ = p.price;
    }
    priceNum_->setNum(price_);
    // Greying changes only the look; the button still reacts, and chkUpgrade() turns away a press
    // without materials.
    upBtn_->setDesaturated(mats_.empty());
}

// The checks before sending, gold first. Having exactly the price is enough: with a price of 500,
// 500 gold passes and 499 brings up the message.
void PopUpgrade::chkUpgrade() {
    playSound(SoundMgr::SOUND_CLICK);
    if (mats_.empty() || !item_) return;
    if (DataMgr::getInstance().getUserGold() < ItemMgr::getUpgradePrice(mats_)) {
        PopMsg::getInstance().init("not_enough_gold_charge");
        return;
    }
    for (const auto& m : mats_)
        if (m->grade() >= 3) {
            PopMsg::getInstance().init("rare_mat_item");
            return;
        }
    actUpgrade();
}

// Sends the upgrade without testing gold or rare materials, so a caller that skips chkUpgrade()
// has to settle those first.
void PopUpgrade::actUpgrade() {
    if (mats_.empty() || !item_) return;
    // Worked out afresh from the current item and materials instead of reusing price_, as the
    // level and experience are needed too.
    const ItemMgr::UpgradePreview p = ItemMgr::previewUpgrade(*item_, mats_);
    ItemUpgrade up;
    up.itemIdx = item_->idx();
    // Materials travel as their idx values, in the order they were chosen.
    for (const auto& m : mats_) up.matIdx.push_back(m->idx());
    up.tlv = p.result[0];
    up.texp = p.result[1];
    up.tprice = p.price;
    up.titemcode = item_->itemcode();
    up.tgrade = item_->grade();
    playSound(SoundMgr::SOUND_BUY);
    ConnectMgr::getInstance().upgradeItem(up);
}

// Drops all recorded listeners before adding any, so calling it twice with true does not make a
// button act twice. Target, type and id are stored together because buttons and boxes listen for
// different events.
void PopUpgrade::listen(bool on) {
    for (const Listening& l : listening_) l.target->removeEventListener(l.type, l.id);
    listening_.clear();
    if (!on || !isDrawn()) return;
    // The action is copied into the handler, since the parameter is gone by the time the button is
    // pressed.
    const auto tap = [this](eng::Button* btn, std::function<void()> fn) {
        listening_.push_back({btn, eng::events::Triggered,
                              btn->addEventListener(eng::events::Triggered, [fn](eng::Event&) { fn(); })});
    };
    tap(xBtn_, [this] {
        playSound(SoundMgr::SOUND_CLICK);
        hide();
    });
    tap(gradeBtn_, [this] { pressGradeOrder(); });
    tap(levelBtn_, [this] { pressLevelOrder(); });
    tap(upBtn_, [this] { chkUpgrade(); });
    for (size_t i = 0; i < boxes_.size(); ++i) {
        ItemBoxS* b = boxes_[i];
        // The position is captured instead of the item, because boxes get other items on each
        // reordering.
        const int at = static_cast<int>(i);
        listening_.push_back({b, eng::events::Touch, b->addEventListener(eng::events::Touch, [this, at](eng::Event& e) {
                                  auto& t = static_cast<eng::TouchEvent&>(e);
                                  const eng::Point p = t.getLocation(nullptr);
                                  // The list scrolls sideways, so where the touch began is kept
                                  // and compared on release: a drag along x scrolls without
                                  // selecting, and only a tap toggles. Taps count only while
                                  // stage_ is negative.
                                  if (t.phase() == eng::TouchPhase::Began) touchStart_ = p;
                                  else if (t.phase() == eng::TouchPhase::Ended && stage_ < 0 &&
                                           TapFilter::isTap(touchStart_, p, TapFilter::Measure::AlongX))
                                      toggleMaterial(at);
                              })});
    }
}

} // namespace vn
