/*
 * Draws one animal slot from a VuviduData, or an empty box when there is none. initVuvidu() sets
 * up the whole box for the animal given, and update() then refreshes only the rest state. An
 * animal with the code Main::VUVIDU_ID uses the clip own_; for others a picture is requested from
 * ResourceMgr and taken in through setHelperImg(). key_ ties the two together: it names the
 * picture wanted, and one with another key is dropped.
 */
#include "objects/ItemBoxA.h"

#include <algorithm>

#include "Assets.h"
#include "Main.h"
#include "custom/InGameConst.h"
#include "engine/texture/Texture.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/ResourceMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "objects/NumObj.h"

namespace vn {

namespace {

// Puts the pivot in the middle of the current size, so it has to be called again after a texture
// of another size is set.
template <class T>
T* centred(T* obj) {
    obj->setPivot(obj->width() / 2, obj->height() / 2);
    return obj;
}

std::unique_ptr<eng::MovieClip> clip(eng::TextureAtlas& atlas, const std::string& stem) {
    auto c = std::make_unique<eng::MovieClip>(atlas.getTextures(stem));
    c->setTouchable(false);
    return c;
}

} // namespace

ItemBoxA::ItemBoxA(int pos, std::function<void(ItemBoxA&)> onRelease) : pos_(pos), onRelease_(std::move(onRelease)) {
    eng::TextureAtlas& shop = Assets::getPopupShop();
    eng::TextureAtlas& game = Assets::getPopupGame();
    bg_ = centred(addChild(clip(shop, "itemBoxS")));
    // clip() turns touches off; the background takes them back, so a touch on the picture layers
    // above falls through to it.
    bg_->setTouchable(true);
    own_ = centred(addChild(clip(shop, "vuviduObj")));
    own_->setScale(InGameConst::VUVIDU_THUMB_SCALE);
    auto helper = std::make_unique<eng::Image>(shop.texture("itemBoxS0000"));
    helper->setTouchable(false);
    helper->setVisible(false);
    helper_ = centred(addChild(std::move(helper)));
    eqp_ = centred(addChild(clip(Assets::getVuviduAddon(), "vuviduEqp")));
    eqp_->setVisible(false);
    auto mark = std::make_unique<eng::Image>(shop.texture("levelMarkS0000"));
    mark->setTouchable(false);
    lvMark_ = centred(addChild(std::move(mark)));
    lvMark_->setPosition(-19, 21);
    auto lv = std::make_unique<NumObj>(2, NumObj::SWS, false, NumObj::LEFT);
    // Above where its mark's middle would put it, so the digits stay on the box.
    lv->setPosition(4, 12);
    lv->setTouchable(false);
    lvNum_ = addChild(std::move(lv));
    star_ = centred(addChild(clip(shop, "starMarkS")));
    star_->setPosition(0, -29);
    star_->setVisible(false);

    // Cover, release button and clock share this parent, so one visibility switch shows or hides
    // the whole rest state.
    auto rest = std::make_unique<eng::Sprite>();
    rest->setVisible(false);
    rest_ = addChild(std::move(rest));
    auto cover = std::make_unique<eng::Image>(game.texture("maskBoxS0000"));
    cover->setTouchable(false);
    centred(rest_->addChild(std::move(cover)));
    auto btn = std::make_unique<eng::Button>(game.texture("playBtn" + Assets::langFrame()));
    btn->setScaleWhenDown(0.9);
    release_ = centred(rest_->addChild(std::move(btn)));
    release_->setPosition(2, 10);
    releaseId_ = release_->addEventListener(eng::events::Triggered, [this](eng::Event&) {
        if (onRelease_ && vuvidu_) onRelease_(*this);
    });
    const double xs[3] = {-37, -12, 13};
    for (int i = 0; i < 3; ++i) {
        auto n = std::make_unique<NumObj>(2, NumObj::SWSS, true, NumObj::RIGNT);
        n->setPosition(xs[i], -37);
        n->setTouchable(false);
        clock_[i] = rest_->addChild(std::move(n));
    }
    initVuvidu(nullptr);
}

ItemBoxA::~ItemBoxA() = default;

void ItemBoxA::initVuvidu(std::shared_ptr<VuviduData> v) {
    vuvidu_ = std::move(v);
    if (!vuvidu_) {
        // An empty key makes setHelperImg() refuse a picture still on its way for the previous
        // animal.
        showHelper("");
        own_->setVisible(false);
        star_->setVisible(false);
        lvMark_->setVisible(false);
        lvNum_->setVisible(false);
        eqp_->setVisible(false);
        leftT_ = 0;
        rest_->setVisible(false);
        return;
    }
    const VuviduData& d = *vuvidu_;
    lvMark_->setVisible(true);
    lvNum_->setVisible(true);
    eqp_->setVisible(false);
    const int star = VuviduMgr::getStarForLevel(d.lv());
    star_->setVisible(star > 0);
    // Frames count from 0: one star is frame 0 here, while own_ below uses the star count itself,
    // with frame 0 for none.
    if (star > 0) star_->setCurrentFrame(star - 1);
    if (d.fcode() == Main::VUVIDU_ID) {
        showHelper("");
        own_->setVisible(true);
        own_->setCurrentFrame(star);
        // The item shows only with at least one star and an item index; a failed lookup leaves it
        // hidden, as set above.
        if (star > 0 && d.item_idx() > 0) {
            if (auto item = ItemMgr::getInstance().getItemDataAsIdx(d.item_idx())) {
                const auto p = VuviduMgr::getThumbMiniEqpPos(d.fcode());
                eqp_->setCurrentFrame(item->itemcode() - 1);
                eqp_->setPosition(p[0], p[1]);
                eqp_->setScale(p[2]);
                eqp_->setVisible(true);
            }
        }
    } else {
        own_->setVisible(false);
        // The key must be set before the request, so that a picture delivered during the call
        // already matches.
        showHelper(d.fcode() + std::to_string(star));
        ResourceMgr::getInstance().setVuviduTexture(d.fcode(), star, this);
        if (d.itemcode() > 0) {
            const auto p = VuviduMgr::getThumbMiniEqpPos(d.fcode());
            eqp_->setCurrentFrame(d.itemcode() - 1);
            // Position and scale shrink together by 0.6: an offset of 20, -10 at scale 1 becomes
            // 12, -6 at 0.6.
            eqp_->setPosition(p[0] * 0.6, p[1] * 0.6);
            eqp_->setScale(p[2] * 0.6);
            eqp_->setVisible(true);
        }
    }
    lvNum_->setNum(d.lv());
    leftT_ = d.getLeftT();
    if (leftT_ > 0) {
        rest_->setVisible(true);
        setClock();
    } else {
        leftT_ = 0;
        rest_->setVisible(false);
    }
}

void ItemBoxA::update() {
    if (leftT_ <= 0 || !vuvidu_) return;
    // Read anew from the data rather than counted down, so the time shown does not depend on how
    // often update() is called.
    leftT_ = vuvidu_->getLeftT();
    if (leftT_ <= 0) {
        leftT_ = 0;
        rest_->setVisible(false);
        return;
    }
    setClock();
}

void ItemBoxA::setClock() {
    const int64_t s = std::max<int64_t>(0, leftT_);
    // 3725 s shows as 1, 2 and 5. The price is worked out from the same seconds, so it is renewed
    // with the clock.
    clock_[0]->setNum(s / 3600);
    clock_[1]->setNum((s % 3600) / 60);
    clock_[2]->setNum(s % 60);
    price_ = InGameConst::removeLimitRuby(s);
}

// An index out of range is clamped: -1 reads hours, 5 reads seconds.
int ItemBoxA::clockPart(int i) const { return static_cast<int>(clock_[std::clamp(i, 0, 2)]->num()); }

void ItemBoxA::selectBox(bool selected) { bg_->setCurrentFrame(selected ? 1 : 0); }

void ItemBoxA::showHelper(std::string key) {
    // The same key keeps a picture already shown, so setting the same animal again does not blank
    // it.
    if (key == key_) return;
    key_ = std::move(key);
    helper_->setVisible(false);
}

eng::Image* ItemBoxA::helperImage() const { return helper_ && helper_->visible() ? helper_ : nullptr; }

void ItemBoxA::setHelperImg(const std::string& key, const eng::Bitmap& picture) {
    // A late picture for an animal the box no longer shows.
    if (key.empty() || key != key_ || !helper_) return;
    ++taken_;
    helper_->setTexture(eng::Texture::fromBitmap(picture), true);
    centred(helper_);
    helper_->setVisible(true);
    own_->setVisible(false);
}

void ItemBoxA::dispose() {
    // Cleared before the base dispose: update() then returns early and a late picture finds no
    // matching key.
    vuvidu_.reset();
    key_.clear();
    if (release_ && releaseId_) release_->removeEventListener(eng::events::Triggered, releaseId_);
    releaseId_ = 0;
    onRelease_ = nullptr;
    eng::Sprite::dispose();
}

} // namespace vn
