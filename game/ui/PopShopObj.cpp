/*
 * Builds one shop row and refills it for whichever tab and index it is given. The constructor
 * makes each part once, and init() asks ShopRowLook for the row's contents and copies them into
 * those parts, so a row can be filled again without being rebuilt. A press on the price button
 * goes back to the shop as buyItem() with the row's current tab and index. The animated parts run
 * on the shared juggler and skeleton clock, which init() and actEffAni() join and destroy()
 * leaves.
 */
#include "ui/PopShopObj.h"

#include <algorithm>
#include <memory>

#include "Assets.h"
#include "Main.h"
#include "engine/anim/Juggler.h"
#include "engine/skeleton/SkeletonClock.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "gameManager/AniMgr.h"
#include "ui/PopShop.h"
#include "ui/ShopUpgrades.h"

namespace vn {

namespace {
constexpr uint32_t kTextColor = 0x603a37;
constexpr double kTextX = 122, kBarW = 178, kBarH = 18;
} // namespace

// The armature and the stars stay null when their factory, config or build is missing, so later
// code tests both; the other parts exist from here on.
PopShopObj::PopShopObj(PopShop* shop) : _popShop(shop) {
    eng::TextureAtlas& atlas = Assets::getPopupGame();
    const bool ja = Main::LANG() == "ja";
    const std::string font = ja ? "" : "Verdana";

    // The background takes the touches that scroll the list; the rest of the row lets them through.
    bg = addChild(std::make_unique<eng::Image>(atlas.texture("shopObjBg0000")));
    auto glowClip = std::make_unique<eng::MovieClip>(atlas.getTextures("shopEffBg"), 4);
    // Centred by its pivot, so the glow stays round the picture's midpoint; the picture itself is
    // centred by init(), as its size changes with the texture.
    glowClip->setPivot(glowClip->width() / 2, glowClip->height() / 2);
    glowClip->setPosition(IMG_X, IMG_Y);
    glowClip->setTouchable(false);
    glowClip->setVisible(false);
    bgMc = addChild(std::move(glowClip));
    auto pic = std::make_unique<eng::Image>(atlas.texture("shopFeedBasket0000"));
    pic->setTouchable(false);
    img = addChild(std::move(pic));

    auto bar = std::make_unique<eng::Sprite>();
    auto barPic = std::make_unique<eng::Image>(atlas.texture("shopObjBar0000"));
    barPic->setSize(kBarW, kBarH);
    barSpWidth = kBarW;
    bar->addChild(std::move(barPic));
    bar->setPosition(kTextX, 14);
    // The level bar is cut by a clip rectangle instead of being scaled, so its picture is never
    // squeezed; zero width hides it until init().
    bar->setClipRect(eng::Rect{0, 0, 0, kBarH});
    bar->setTouchable(false);
    barSp = addChild(std::move(bar));

    // The title lies over the bar.
    auto title = std::make_unique<eng::TextField>(178, 30, "", font, ja ? 20 : 28, kTextColor, true);
    title->setHAlign(eng::HAlign::Center);
    title->setVAlign(eng::VAlign::Center);
    title->setAutoScale(true);
    title->setPosition(kTextX, 8);
    title->setTouchable(false);
    itemTxt = addChild(std::move(title));
    auto desc = std::make_unique<eng::TextField>(180, 40, "", font, ja ? 10 : 14, kTextColor, false);
    desc->setHAlign(eng::HAlign::Left);
    desc->setVAlign(eng::VAlign::Top);
    desc->setWordWrap(true);
    desc->setAutoSize(true);
    desc->setPosition(kTextX, 42);
    desc->setTouchable(false);
    itemDescTxt = addChild(std::move(desc));
    auto bonus = std::make_unique<eng::TextField>(180, 22, "", font, ja ? 12 : 16, kTextColor, false);
    bonus->setHAlign(eng::HAlign::Left);
    bonus->setAutoScale(true);
    bonus->setPosition(kTextX, 94);
    bonus->setTouchable(false);
    itemBonusTxt = addChild(std::move(bonus));

    auto btn = std::make_unique<eng::Button>(atlas.texture("shopBuyBtn" + Assets::langFrame()));
    btn->setScaleWhenDown(0.9);
    btn->setPosition(306, 36);
    auto mark = std::make_unique<eng::MovieClip>(atlas.getTextures("buyMark"));
    // The frames are price marks to choose from, not an animation; init() picks one.
    mark->pause();
    mark->setPosition(10, (btn->height() - mark->height()) / 2);
    mark->setTouchable(false);
    buyIcon = btn->addChild(std::move(mark));
    auto digits = std::make_unique<NumObj>(6, NumObj::PWS, false, NumObj::CENTER);
    digits->setPosition(44, (btn->height() - 21) / 2);
    digits->setTouchable(false);
    buyNumObj = btn->addChild(std::move(digits));
    buyBtn = addChild(std::move(btn));

    if (eng::SkeletonFactory* f = AniMgr::getInstance().getMyFactory()) {
        if (auto arm = f->buildArmature("A_ShopEff")) {
            arm->setPosition(60, 56);
            arm->setTouchable(false);
            arm->setVisible(false);
            effAni = addChild(std::move(arm));
        }
    }
    // Made in every rendering mode.
    if (const auto xml = Assets::createText("ParticleConfigShopUpg")) {
        if (auto ps = eng::ParticleSystem::fromXml(*xml, Assets::getParticle().texture("starPS0000"))) {
            ps->setEmitterPosition(60, 80);
            ps->setTouchable(false);
            effPs = addChild(std::move(ps));
        }
    }
}

// Without a clip rectangle nothing is cut off, so the full width counts.
double PopShopObj::barVisibleWidth() const { return barSp->clipRect() ? barSp->clipRect()->width : barSpWidth; }

// Also hides the buy effect, so a row refilled after a purchase must get actEffAni() after this
// call, not before.
void PopShopObj::init(const std::string& tab, int index) {
    _shopType = tab;
    _idx = index;
    if (effAni) effAni->setVisible(false);
    buyNumObj->setVisible(true);
    barSp->setClipRect(eng::Rect{0, 0, 0, kBarH});
    if (effPs) eng::Juggler::main().add(*effPs, effPs->lifetimeRef());
    // Added on the first fill only, or each refill would add one more purchase call per press. The
    // handler reads _shopType and _idx when pressed, so it follows later refills.
    if (!buyId_)
        buyId_ = buyBtn->addEventListener(eng::events::Triggered, [this](eng::Event&) {
            if (_popShop) _popShop->buyItem(_shopType, _idx, true);
        });

    const bool upgrade = tab == PopShop::SHOP_UPGRADE;
    // Only upgrade rows have a level to look up; the other tabs pass 0.
    look_ = ShopRowLook::of(tab, index, upgrade ? ShopUpgrades::rawLevel(index) : 0, Main::LANG());
    eng::TextureAtlas& atlas = look_.secondAtlas ? Assets::getPopupGame2() : Assets::getPopupGame();
    img->setTexture(atlas.texture(look_.picture), true);
    // Placed after the texture change because it needs the new size: a 100 by 80 picture goes to
    // 11, 17, which puts its middle at 61, 57.
    img->setPosition(IMG_X - img->width() / 2, IMG_Y - img->height() / 2);
    bgMc->setVisible(look_.glow);
    if (look_.glow) {
        eng::Juggler::main().add(*bgMc, bgMc->lifetimeRef());
        bgMc->play();
    }
    // A share of 0.5 shows 89 of the 178 units; shares outside 0 to 1 are held to an empty or a
    // full bar.
    barSp->setClipRect(eng::Rect{0, 0, barSpWidth * std::clamp(look_.barShare, 0.0, 1.0), kBarH});
    const eng::Texture face = Assets::getPopupGame().texture(look_.button);
    buyBtn->setUpTexture(face);
    // Both states get the face, otherwise a press would show the one from the previous fill.
    buyBtn->setDownTexture(face);
    buyIcon->setVisible(look_.priceShown);
    buyIcon->setCurrentFrame(look_.priceMark);
    buyNumObj->setVisible(look_.priceShown);
    buyNumObj->setNum(look_.price);
    itemTxt->setText(look_.title);
    itemDescTxt->setText(look_.desc);
    itemBonusTxt->setHtmlText(look_.bonusHtml);
}

void PopShopObj::actEffAni() {
    if (effAni) {
        // Joins the clock only when first needed; a row that never plays the effect is not
        // advanced there.
        eng::SkeletonClock::shared().add(effAni);
        effAni->gotoAndPlay("a1", 1);
        effAni->setVisible(true);
    }
    if (effPs) {
        effPs->setVisible(true);
        effPs->start(1.0);
    }
}

// Leaves the clocks but keeps the parts and the button's listener; buyId_ stays set, so a later
// init() does not listen twice.
void PopShopObj::destroy() {
    eng::Juggler& clock = eng::Juggler::main();
    clock.remove(bgMc);
    if (effPs) clock.remove(effPs);
    if (effAni) eng::SkeletonClock::shared().remove(effAni);
}

} // namespace vn
