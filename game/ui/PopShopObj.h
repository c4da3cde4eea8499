#pragma once
// One row of the shop's list: a picture with an optional glow, title, description, bonus line, a
// level bar (upgrade rows) and a price button; filled again for every tab and after a purchase of
// the row, when it also plays its star effect.
#include <string>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Armature.h"
#include "engine/text/TextField.h"
#include "objects/NumObj.h"
#include "ui/ShopRowLook.h"

namespace vn {

class PopShop;

class PopShopObj : public eng::Sprite {
public:
    static constexpr double IMG_X = 61, IMG_Y = 57;

    explicit PopShopObj(PopShop* shop);

    // Fills the row for a tab key ("shop_upgrade", "shop_feed", "shop_gold") and an index.
    void init(const std::string& tab, int index);
    // The buy effect: the armature from its start and a second of stars.
    void actEffAni();
    // Leaves the animation clocks.
    void destroy();

    // State and parts, for checks.
    const std::string& shopType() const { return _shopType; }
    int index() const { return _idx; }
    const ShopRowLook& look() const { return look_; }
    double barVisibleWidth() const;
    double barFullWidth() const { return barSpWidth; }
    eng::Button* buyButton() const { return buyBtn; }
    NumObj* priceDigits() const { return buyNumObj; }
    eng::MovieClip* priceMark() const { return buyIcon; }
    eng::MovieClip* glow() const { return bgMc; }
    eng::Image* picture() const { return img; }
    eng::TextField* titleField() const { return itemTxt; }
    eng::TextField* descField() const { return itemDescTxt; }
    eng::TextField* bonusField() const { return itemBonusTxt; }
    eng::Armature* effect() const { return effAni; }
    eng::ParticleSystem* stars() const { return effPs; }

private:
    PopShop* _popShop;
    eng::Image* bg = nullptr;
    eng::MovieClip* bgMc = nullptr;
    eng::Image* img = nullptr;
    eng::Sprite* barSp = nullptr;
    double barSpWidth = 0;
    eng::Button* buyBtn = nullptr;
    eng::MovieClip* buyIcon = nullptr;
    NumObj* buyNumObj = nullptr;
    eng::Armature* effAni = nullptr;
    eng::ParticleSystem* effPs = nullptr;
    eng::TextField* itemTxt = nullptr;
    eng::TextField* itemDescTxt = nullptr;
    eng::TextField* itemBonusTxt = nullptr;
    std::string _shopType;
    int _idx = 0;
    ShopRowLook look_;
    ListenerId buyId_ = 0;
};

} // namespace vn
