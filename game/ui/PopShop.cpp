/*
 * Shows a shop whose four tabs share one set of rows, and carries out its purchases. drawScreen
 * builds everything once, init opens the popup on a tab, and showTab refills the rows for it.
 * Purchases enter through buyItem: upgrades are paid in gold and applied locally before they are
 * reported, while feed and gold are paid in rubies and left to the server. The ruby tab shows no
 * rows, only the free buttons on Android.
 */
#include "ui/PopShop.h"

#include <cstdio>
#include <functional>
#include <memory>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "custom/InGameConst.h"
#include "engine/display/Image.h"
#include "gameManager/DataMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/SaveMgr.h"
#include "manager/AdMgr.h"
#include "manager/OfferwallMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "screens/InGame.h"
#include "ui/PopMsg.h"
#include "ui/PopShopObj.h"
#include "ui/ShopUpgrades.h"

namespace vn {

namespace {
// Stage points; the host centres the popup on (240, 400).
constexpr double kListX = 15, kListY = 150;
constexpr double kTabY = 672, kFreeY = 160, kFreeStep = 151;

// Language slot of the pictures: Korean 0, English 1, Japanese 2.
int langSlot() {
    if (Main::LANG() == "ko") return 0;
    if (Main::LANG() == "ja") return 2;
    return 1;
}

// Pads to four digits, as the texture names need: 7 becomes "0007".
std::string frame(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

// Each language has two frames, the even one for the chosen tab and the odd one for the others.
// Tabs start unchosen: English, slot 1, gives 2 * 1 + 1 = "0003".
std::unique_ptr<eng::Button> makeTab(const std::string& stem, double x) {
    auto btn = std::make_unique<eng::Button>(Assets::getPopupGame().texture(stem + frame(2 * langSlot() + 1)));
    btn->setPosition(x, kTabY);
    return btn;
}

void setLook(eng::Button* btn, const eng::Texture& tex) {
    btn->setUpTexture(tex);
    btn->setDownTexture(tex);
}
} // namespace

// room may be null; each use of room_ checks it.
PopShop::PopShop(Game* game, InGame* room) : PopBase(game, true, Reopen::Always), room_(room) {}

void PopShop::drawScreen() {
    if (isDrawn()) return;
    markDrawn(true);
    eng::TextureAtlas& game1 = Assets::getPopupGame();
    eng::TextureAtlas& game2 = Assets::getPopupGame2();

    backBtn = addLargeFrame("shopTitleTxt");
    addPicture(game2.texture("wBoxS0000"), -20, kTabY - 7, 520, 70);

    auto list = std::make_unique<ScrollSprite>();
    list->setPosition(kListX, kListY);
    scSp = addChild(std::move(list));
    // vObj and rows_ list the same rows in the same order, one for filling them and one for the
    // scroller.
    vObj.clear();
    rows_.clear();
    for (int i = 0; i < ROWS; ++i) {
        auto* row = scSp->adopt(std::make_unique<PopShopObj>(this));
        row->setY(ROW_STEP * i);
        vObj.push_back(row);
        rows_.push_back(row);
    }
    // The scroller is given the address of rows_, so destroy calls disposeData before it clears
    // the list.
    scSp->initData(&rows_, eng::Rect{0, 0, LIST_W, LIST_H}, ScrollSprite::COL, ROW_STEP);

    upgradeBtn = addChild(makeTab("upgradeTabBtn", 6));
    feedBtn = addChild(makeTab("feedTabBtn", 124));
    goldBtn = addChild(makeTab("goldTabBtn", 242));
    rubyBtn = addChild(makeTab("rubyTabBtn", 360));
    for (int i = 0; i < 3; ++i) {
        // Three frames per language: the last button in English is 2 + 3 * 1 = "0005".
        auto btn = std::make_unique<eng::Button>(game1.texture("freeBtn" + frame(i + 3 * langSlot())));
        btn->setScaleWhenDown(0.9);
        btn->setPosition(kListX + 10 + kFreeStep * i, kFreeY);
        btn->setVisible(false);
        freeBtn[static_cast<size_t>(i)] = addChild(std::move(btn));
    }
    // "none" matches no tab, so the first showTab is never taken for a repeat and fills the rows.
    _shopType = "none";
    setVisible(false);
}

void PopShop::destroy() {
    if (!isDrawn()) return;
    if (visible()) hide(false);
    listen(false);
    for (PopShopObj* row : vObj) row->destroy();
    if (scSp) scSp->disposeData();
    vObj.clear();
    rows_.clear();
    removeChildren(true);
    scSp = nullptr;
    backBtn = upgradeBtn = feedBtn = goldBtn = rubyBtn = nullptr;
    freeBtn = {};
    markDrawn(false);
}

// Returns null for an unknown tab name, so callers that use the result need one of the four.
eng::Button* PopShop::tabButton(const std::string& tab) const {
    if (tab == SHOP_UPGRADE) return upgradeBtn;
    if (tab == SHOP_FEED) return feedBtn;
    if (tab == SHOP_GOLD) return goldBtn;
    if (tab == SHOP_RUBY) return rubyBtn;
    return nullptr;
}

// Opens on the tab shown last, or on the upgrades the first time after drawScreen.
void PopShop::init() { init(_shopType == "none" ? SHOP_UPGRADE : _shopType); }

void PopShop::init(const std::string& tab) {
    drawScreen();
    // Read before PopBase::init, which makes the popup visible. If the shop is already open, only
    // the tab changes and the scroller and listeners are not set up again.
    const bool wasHidden = !visible();
    PopBase::init();   // on the popup stack (once), shown; no opening animation
    if (wasHidden) {
        scSp->init(true);
        listen(true);
    }
    showTab(tab);
    if (tab == SHOP_UPGRADE && SaveMgr::getInstance().isShopGuide() && game_) game_->showTutorial("tuto_16");
}

void PopShop::hide(bool reopen) {
    // Without this check scSp would be null when the shop has not been drawn or was destroyed.
    if (isDrawn()) {
        scSp->destroy();
        listen(false);
    }
    PopBase::hide(reopen);   // always hands the popup waiting for the shop back
}

void PopShop::listen(bool on) {
    for (const Listening& l : listening_) l.btn->removeEventListener(eng::events::Triggered, l.id);
    listening_.clear();
    if (!on || !isDrawn()) return;
    const auto onTap = [this](eng::Button* btn, std::function<void()> fn) {
        listening_.push_back({btn, btn->addEventListener(eng::events::Triggered, [fn](eng::Event&) { fn(); })});
    };
    // The offer check and the banner belong to this button alone; a hide called from elsewhere
    // skips them.
    onTap(backBtn, [this] {
        OfferwallMgr::getInstance().chkUpRuby();
        AdMgr& ads = AdMgr::getInstance();
        ads.showFullBanner(ads.full_banner_prob2);
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
        hide();
    });
    for (const std::string* t : {&SHOP_UPGRADE, &SHOP_FEED, &SHOP_GOLD, &SHOP_RUBY}) {
        // The handler outlives the loop, so it captures its own copy of the tab name.
        const std::string key = *t;
        onTap(tabButton(key), [this, key] {
            SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
            showTab(key);
        });
    }
    // The free buttons are wired whatever the tab, but can be tapped only while setTabLooks shows
    // them.
    onTap(freeBtn[0], [] { OfferwallMgr::getInstance().showTNK(); });
    onTap(freeBtn[1], [] { OfferwallMgr::getInstance().showAdpop(); });
    onTap(freeBtn[2], [] { OfferwallMgr::getInstance().openNas(SaveMgr::getInstance().getCustno().value_or("")); });
}

void PopShop::showTab(const std::string& tab) {
    if (tab == _shopType) return;
    // Stored before setTabLooks, which reads it to find the chosen tab.
    _shopType = tab;
    setTabLooks();
    const int shown = tab == SHOP_UPGRADE ? ROWS : (tab == SHOP_FEED || tab == SHOP_GOLD) ? 6 : 0;
    for (int i = 0; i < ROWS; ++i) {
        PopShopObj* row = vObj[static_cast<size_t>(i)];
        if (i < shown) {
            row->init(tab, i);
            row->setVisible(true);
            row->setY(ROW_STEP * i);
        } else {
            row->setVisible(false);
            // Rows left over on the six-row tabs are parked at the top, so that they do not keep
            // their places below the last visible row.
            if (shown > 0) row->setY(0);
        }
    }
    if (Main::PLATFORM() == Main::ANDROID) scSp->update(true, false, eng::Rect{0, 0, LIST_W, LIST_H});
}

void PopShop::setTabLooks() {
    eng::TextureAtlas& atlas = Assets::getPopupGame();
    const int slot = langSlot();
    const std::pair<eng::Button*, const char*> tabs[] = {
        {upgradeBtn, "upgradeTabBtn"}, {feedBtn, "feedTabBtn"}, {goldBtn, "goldTabBtn"}, {rubyBtn, "rubyTabBtn"}};
    // With English, slot 1, the chosen tab gets frame 2 * 1 + 0 = "0002" and the other three get
    // "0003".
    for (const auto& [btn, stem] : tabs)
        setLook(btn, atlas.texture(stem + frame(2 * slot + (btn == tabButton(_shopType) ? 0 : 1))));
    const bool free = _shopType == SHOP_RUBY && Main::PLATFORM() == Main::ANDROID;
    for (eng::Button* b : freeBtn) b->setVisible(free);
}

// With ask set, a feed or gold purchase only opens the question, passing on the tab and index; the
// call without it does the buying. Upgrades ignore ask and are bought at once.
void PopShop::buyItem(const std::string& tab, int index, bool ask) {
    if (tab == SHOP_UPGRADE) {
        buyUpgrade(index);
        return;
    }
    if (tab != SHOP_FEED && tab != SHOP_GOLD) return;
    // Both tabs have six items, 0 to 5; the check also guards the price lookup below.
    if (index < 0 || index > 5) return;
    if (ask) {
        PopMsg::getInstance().init("buy_shop_item", tab, static_cast<int64_t>(index));
        return;
    }
    const bool feed = tab == SHOP_FEED;
    const auto at = static_cast<size_t>(index);
    const int64_t price = feed ? InGameConst::SHOP_FEED_PRICE[at] : InGameConst::SHOP_GOLD_PRICE[at];
    // A balance equal to the price is enough: 10 rubies buy an item that costs 10.
    if (price > DataMgr::getInstance().getUserRuby()) {
        PopMsg::getInstance().init("not_enough_ruby_charge");
        return;
    }
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_BUY);
    // The server takes the rubies and answers with the amount and the new balance.
    ConnectMgr::getInstance().chargeFeedGold(feed ? "feed" : "gold", index);
}

// Takes the gold, raises the level by one and saves locally before telling the server. The price
// is that of the current level: going from 2 to 3 costs priceAt(index, 2).
void PopShop::buyUpgrade(int index) {
    if (index < 0 || index >= ShopUpgrades::COUNT) return;
    const ShopUpgrades::Row& row = ShopUpgrades::row(index);
    if (ShopUpgrades::rawLevel(index) >= row.max) return;
    const int lv = ShopUpgrades::level(index);
    const int64_t price = ShopUpgrades::priceAt(index, lv);
    DataMgr& data = DataMgr::getInstance();
    if (price > data.getUserGold()) {
        PopMsg::getInstance().init("not_enough_gold_charge");
        return;
    }
    data.incUserGold(-price, true, true);
    const int next = lv + 1;
    ShopUpgrades::setLevel(index, next);
    SaveMgr::getInstance().saveUserUpgrageLoacal();
    // The rows are shared by the tabs, so on another tab the row at this index shows something
    // else and must not be redrawn as an upgrade.
    if (_shopType == SHOP_UPGRADE) {
        PopShopObj* obj = vObj[static_cast<size_t>(index)];
        obj->init(SHOP_UPGRADE, index);
        obj->actEffAni();
    }
    ConnectMgr& conn = ConnectMgr::getInstance();
    SoundMgr& sound = SoundMgr::getInstance();
    switch (index) {
    case ShopUpgrades::ROOM:
        if (game_) game_->setBg(next);
        if (room_) room_->updateVuviduNum();
        // upgradeShop is given no arguments, so the new level has to be stored before this call,
        // as it is in every case here.
        conn.upgradeShop();
        sound.playSound(SoundMgr::SOUND_BUY);
        break;
    case ShopUpgrades::WASH:
    case ShopUpgrades::DRUG:
    case ShopUpgrades::TOY:
        conn.upgradeShop();
        sound.playSound(SoundMgr::SOUND_BUY);
        if (room_) room_->updateNeedObj();
        break;
    case ShopUpgrades::FEED_MAKER:
    case ShopUpgrades::GOLD_MAKER:
        conn.upgradeShop();
        sound.playSound(SoundMgr::SOUND_BUY);
        // Only the first level creates the maker; later levels raise the one that exists, and
        // making another each time would add duplicates.
        if (next == 1)
            RoomMgr::getInstance().makeMaker(index == ShopUpgrades::FEED_MAKER ? RoomMgr::MAKER_FEED : RoomMgr::MAKER_GOLD);
        break;
    default:
        conn.upgradeShop();
        sound.playSound(SoundMgr::SOUND_BUY);
        break;
    }
}

} // namespace vn
