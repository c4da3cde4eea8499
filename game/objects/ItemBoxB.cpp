/*
 * Builds one large card from child pictures once, at construction, and afterwards only switches
 * their visibility, frames and level number. The raw pointers belong to parts owned by the box's
 * child list; a null one tells the later methods that this type has no such part. An animal and an
 * item share the level number, and showing one hides the picture of the other, so the last record
 * given decides what the card shows.
 */
#include "objects/ItemBoxB.h"

#include <algorithm>
#include <utility>

#include "Assets.h"
#include "Main.h"
#include "gameManager/ItemData.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "objects/NumObj.h"

namespace vn {

namespace {
// The pivot is measured before the scale is set, because it counts in unscaled units; measured
// after, a part at 1.3 would sit off centre.
template <class T>
T* centred(eng::Sprite& box, std::unique_ptr<T> part, double x, double y, double scale = 1) {
    part->setPivot(part->width() / 2, part->height() / 2);
    part->setScale(scale);
    part->setPosition(x, y);
    part->setTouchable(false);
    return box.addChild(std::move(part));
}

std::unique_ptr<eng::MovieClip> clip(const eng::TextureAtlas& atlas, const std::string& stem) {
    auto mc = std::make_unique<eng::MovieClip>(atlas.getTextures(stem));
    mc->pause();
    return mc;
}
} // namespace

ItemBoxB::ItemBoxB(int type) : type_(type) {
    draw();
    setTouchable(false);
}

void ItemBoxB::draw() {
    if (type_ != TYPE_NEW && type_ != TYPE_EVOL && type_ != TYPE_ITEM) return;
    eng::TextureAtlas& shop = Assets::getPopupShop();
    const char* bgName = type_ == TYPE_NEW ? "newItemBoxBg0000" : type_ == TYPE_EVOL ? "vuviduBoxBg0000" : "upgradeItemBoxBg0000";
    bg_ = centred(*this, std::make_unique<eng::Image>(shop.texture(bgName)), 0, 0);
    const double half = bg_->height() / 2;
    if (type_ == TYPE_EVOL) empty_ = centred(*this, std::make_unique<eng::Image>(shop.texture("vuviduMark0000")), 0, 0);

    double picBottom = 0;
    if (type_ != TYPE_ITEM) {
        const double y = type_ == TYPE_EVOL ? 6 : -4;
        vuvidu_ = centred(*this, clip(shop, "vuviduObj"), 0, y);
        // The worn item at the species' thumbnail place on the picture.
        const auto pos = VuviduMgr::getThumbEqpPos(Main::VUVIDU_ID);
        // pos holds the offset from the picture's centre and, third, the scale.
        eqp_ = centred(*this, clip(Assets::getVuviduAddon(), "vuviduEqp"), pos[0], y + pos[1], pos[2]);
        if (type_ == TYPE_NEW) eqp_->setVisible(false);
        picBottom = y + vuvidu_->height() / 2;
    }
    if (type_ != TYPE_EVOL) {
        const double scale = type_ == TYPE_NEW ? 1.3 : 1.2;
        item_ = centred(*this, clip(shop, "itemObj"), 0, -10, scale);
        // TYPE_NEW has both pictures, so the lower of the two edges places the level line.
        picBottom = std::max(picBottom, -10 + item_->height() / 2);
    }
    auto mark = std::make_unique<eng::Image>(shop.texture("levelMark0000"));
    // Two below the picture, but held 4 above the card's lower edge: with half 100, a mark 20 high
    // and picBottom 90, the choice is between 92 and 76, and 76 wins.
    const double lvY = std::min(picBottom + 2, half - mark->height() - 4);
    mark->setPosition(-mark->width() - 2, lvY);
    mark->setTouchable(false);
    lvMark_ = addChild(std::move(mark));
    auto num = std::make_unique<NumObj>(2, NumObj::SWM, false, NumObj::LEFT);
    num->setPosition(2, lvY + 1);
    num->setTouchable(false);
    lvNum_ = addChild(std::move(num));
    if (type_ != TYPE_NEW) {
        star_ = centred(*this, clip(shop, "starMark"), 0, -half + 16);
    }
    if (type_ == TYPE_EVOL) {
        chk_ = centred(*this, std::make_unique<eng::Image>(shop.texture("chkMark0000")), -bg_->width() / 2 + 16, -half + 16);
    }
}

void ItemBoxB::initVuvidu(const VuviduData* data) {
    if (!vuvidu_) return;
    if (!data) {
        for (eng::DisplayObject* p : {static_cast<eng::DisplayObject*>(vuvidu_), static_cast<eng::DisplayObject*>(star_),
                                      static_cast<eng::DisplayObject*>(lvMark_), static_cast<eng::DisplayObject*>(lvNum_),
                                      static_cast<eng::DisplayObject*>(chk_), static_cast<eng::DisplayObject*>(eqp_)})
            if (p) p->setVisible(false);
        if (empty_) empty_->setVisible(true);
        return;
    }
    vuvidu_->setVisible(true);
    const auto worn = ItemMgr::getInstance().getItemDataAsIdx(data->item_idx());
    eqp_->setVisible(worn != nullptr);
    // Item codes count from 1 and frames from 0, so code 5 shows frame 4.
    if (worn) eqp_->setCurrentFrame(worn->itemcode() - 1);
    lvMark_->setVisible(true);
    lvNum_->setVisible(true);
    if (chk_) chk_->setVisible(true);
    if (item_) item_->setVisible(false);
    const int star = VuviduMgr::getStarForLevel(data->lv());
    // The picture has a frame for star 0 too, while the mark starts at star 1: star 2 gives
    // picture frame 2 and mark frame 1.
    vuvidu_->setCurrentFrame(star);
    if (star_) {
        star_->setVisible(star > 0);
        if (star > 0) star_->setCurrentFrame(star - 1);
    }
    lvNum_->setNum(data->lv());
    if (empty_) empty_->setVisible(false);
}

void ItemBoxB::initItem(const ItemData* item) {
    if (!item || !item_) return;
    item_->setVisible(true);
    item_->setCurrentFrame(item->itemcode() - 1);
    if (vuvidu_) vuvidu_->setVisible(false);
    if (eqp_) eqp_->setVisible(false);
    // A grade is used as the frame directly, without the minus one of an animal's star.
    if (type_ == TYPE_ITEM && star_) {
        star_->setVisible(true);
        star_->setCurrentFrame(item->grade());
    }
    lvNum_->setNum(item->lv());
}

// initVuvidu with an animal turns the mark on, so a caller that wants it off calls this
// afterwards.
void ItemBoxB::chkMarkVisible(bool on) {
    if (chk_) chk_->setVisible(on);
}

void ItemBoxB::setLv(int lv) {
    if (lvNum_) lvNum_->setNum(lv);
}

} // namespace vn
