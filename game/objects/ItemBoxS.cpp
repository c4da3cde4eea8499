/*
 * Makes the parts of a small list box once and then refreshes them in place, so one box can show
 * record after record. An init call stores the record, hides the check marks and sets picture,
 * star and level. It leaves the background frame alone: selectItem, chkEqp and setLock set that,
 * and the last caller wins. The worn item's picture exists only in animal boxes and the new and
 * worn badges only in item boxes, hence the null tests on them.
 */
#include "objects/ItemBoxS.h"

#include <utility>

#include "Assets.h"
#include "Main.h"
#include "custom/InGameConst.h"
#include "gameManager/ItemData.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "objects/NumObj.h"

namespace vn {

namespace {
// Box points, centred on the origin (the background is 86 x 86).
constexpr double kPicY = -4, kItemPicY = -5, kItemScale = 0.75;
constexpr double kStarY = -31, kItemStarDx = 3;
constexpr double kLvX = -36, kLvY = 10;

// Parts may come in already scaled, so the size is divided back to unscaled units for the pivot: a
// frame 100 wide at 0.75 measures 75, and 75 / 2 / 0.75 gives 50.
template <class T>
T* centred(eng::Sprite& box, std::unique_ptr<T> part, double x, double y) {
    part->setPivot(part->width() / 2 / part->scaleX(), part->height() / 2 / part->scaleY());
    part->setPosition(x, y);
    part->setTouchable(false);
    return box.addChild(std::move(part));
}

std::unique_ptr<eng::MovieClip> clip(std::vector<eng::Texture> frames, double scale = 1) {
    auto mc = std::make_unique<eng::MovieClip>(std::move(frames));
    mc->pause();
    mc->setScale(scale);
    return mc;
}
} // namespace

ItemBoxS::ItemBoxS(int type) : type_(type) {
    eng::TextureAtlas& shop = Assets::getPopupShop();
    const bool animal = type == TYPE_VUVIDU;

    bg_ = centred(*this, clip(shop.getTextures("itemBoxS")), 0, 0);
    bg_->setTouchable(true);   // the box's face takes the list's taps
    if (animal) {
        img_ = centred(*this, clip(shop.getTextures("vuviduObj"), InGameConst::VUVIDU_THUMB_SCALE), 0, kPicY);
        const auto pos = VuviduMgr::getThumbMiniEqpPos(Main::VUVIDU_ID);
        eqp_ = centred(*this, clip(Assets::getVuviduAddon().getTextures("vuviduEqp"), pos[2]), pos[0], kPicY + pos[1]);
    } else {
        img_ = centred(*this, clip(shop.getTextures("itemObj"), kItemScale), 0, kItemPicY);
    }
    lvMark_ = addChild(std::make_unique<eng::Image>(shop.texture("levelMarkS0000")));
    lvMark_->setPosition(kLvX, kLvY);
    lvMark_->setTouchable(false);
    auto num = std::make_unique<NumObj>(2, NumObj::SWS, false, NumObj::LEFT);
    num->setPosition(kLvX + lvMark_->width() + 1, kLvY + 1);
    num->setTouchable(false);
    lvNum_ = addChild(std::move(num));
    star_ = centred(*this, clip(shop.getTextures("starMarkS")), animal ? 0 : kItemStarDx, kStarY);

    chkBox_ = centred(*this, std::make_unique<eng::Image>(shop.texture("chkBox0000")), 26, -26);
    chkMark_ = centred(*this, std::make_unique<eng::Image>(shop.texture("chkMark0000")), 24, -24);
    if (!animal) {
        chkBox_->setVisible(false);
        chkMark_->setVisible(false);
        newMark_ = addChild(std::make_unique<eng::Image>(shop.texture("newMark0000")));
        newMark_->setPosition(-43, -43);
        newMark_->setTouchable(false);
        newMark_->setVisible(false);
        eqpMark_ = centred(*this, std::make_unique<eng::Image>(shop.texture("eqpMark" + Assets::langFrame())), 0, 0);
        eqpMark_->setVisible(false);
    }
}

void ItemBoxS::showLevel(bool on) {
    lvMark_->setVisible(on);
    lvNum_->setVisible(on);
}

// Marks and worn item are hidden before anything else, so a reused box keeps none of them from the
// former animal, and the empty case can return early.
void ItemBoxS::initVuvidu(std::shared_ptr<VuviduData> data) {
    vuvidu_ = std::move(data);
    chkBox_->setVisible(false);
    chkMark_->setVisible(false);
    if (eqp_) eqp_->setVisible(false);
    if (!vuvidu_) {
        img_->setVisible(false);
        star_->setVisible(false);
        showLevel(false);
        return;
    }
    img_->setVisible(true);
    showLevel(true);
    const int star = VuviduMgr::getStarForLevel(vuvidu_->lv());
    img_->setCurrentFrame(star);
    star_->setVisible(star > 0);
    if (star > 0) {
        star_->setCurrentFrame(star - 1);
        // The baby form has no place for the worn item.
        if (auto item = ItemMgr::getInstance().getItemDataAsIdx(vuvidu_->item_idx()); item && eqp_) {
            eqp_->setCurrentFrame(item->itemcode() - 1);
            eqp_->setVisible(true);
        }
    }
    lvNum_->setNum(vuvidu_->lv());
}

// The grade picks the star frame without a shift, while the item code counts from 1 and is lowered
// by one.
void ItemBoxS::initItem(std::shared_ptr<ItemData> item) {
    item_ = std::move(item);
    chkBox_->setVisible(false);
    chkMark_->setVisible(false);
    if (!item_) {
        img_->setVisible(false);
        star_->setVisible(false);
        showLevel(false);
        if (newMark_) newMark_->setVisible(false);
        if (eqpMark_) eqpMark_->setVisible(false);
        return;
    }
    img_->setVisible(true);
    img_->setCurrentFrame(item_->itemcode() - 1);
    showLevel(true);
    star_->setVisible(true);
    star_->setCurrentFrame(item_->grade());
    lvNum_->setNum(item_->lv());
    if (newMark_) newMark_->setVisible(item_->newF());
}

void ItemBoxS::selectItemEqp(bool on) { chkBox_->setVisible(on); }

// Letting go sets the plain background rather than the one before, so a worn look from chkEqp has
// to be asked for again.
void ItemBoxS::selectItem(bool on) {
    chkMark_->setVisible(on);
    bg_->setCurrentFrame(on ? BG_CHOSEN : BG_NORMAL);
}

// Wearers are compared by address, so wearer must be the very record the manager hands out; an
// equal copy would count as worn elsewhere. An empty box, or an item without an owner, gets the
// plain background.
void ItemBoxS::chkEqp(const VuviduData* wearer) {
    if (!eqpMark_) return;
    VuviduMgr::Vuvidu owner = item_ ? VuviduMgr::getInstance().chkSameItem(item_.get()) : nullptr;
    eqpMark_->setVisible(owner != nullptr);
    if (!owner) bg_->setCurrentFrame(BG_NORMAL);
    else bg_->setCurrentFrame(wearer && owner.get() == wearer ? BG_CHOSEN : BG_WORN_ELSEWHERE);
}

void ItemBoxS::setEqpAlpha(double alpha) {
    if (eqpMark_) eqpMark_->setAlpha(alpha);
}

// Unlocking resets the background only if it still is the locked one, so a frame set since then
// stays. The hidden parts are not brought back here; the next init call shows the picture and
// level again.
void ItemBoxS::setLock(bool on) {
    lock_ = on;
    if (!on) {
        if (bg_->currentFrame() == BG_LOCKED) bg_->setCurrentFrame(BG_NORMAL);
        return;
    }
    bg_->setCurrentFrame(BG_LOCKED);
    img_->setVisible(false);
    star_->setVisible(false);
    showLevel(false);
    chkBox_->setVisible(false);
    chkMark_->setVisible(false);
    if (newMark_) newMark_->setVisible(false);
    if (eqpMark_) eqpMark_->setVisible(false);
}

// Overrides what initItem took from the record, until the next initItem; the record's own flag is
// not changed.
void ItemBoxS::setNew(bool on) {
    if (newMark_) newMark_->setVisible(on);
}

// Lets go of both records first, so a disposed box no longer keeps them alive and its getters
// return null.
void ItemBoxS::dispose() {
    vuvidu_.reset();
    item_.reset();
    eng::Sprite::dispose();
}

} // namespace vn
