/*
 * Offers the draws listed in kPanels; the index into that table also selects a panel's texts,
 * button, price and free count. drawScreen builds the panels, updateBtn switches the single draws
 * between price and free count, and a tap runs drawItem, which asks refusal about slots and purse
 * and then shows a message or hands the draw to ConnectMgr. No gold, ruby or free draw is deducted
 * here. listen attaches and detaches all the buttons together and needs the parts to exist. The
 * tutorial comes in through chkHit instead, which grants a fixed item locally.
 */
#include "ui/PopDrawItem.h"

#include <algorithm>
#include <memory>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "custom/InGameConst.h"
#include "engine/text/TextField.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/NumObj.h"
#include "screens/InGame.h"
#include "ui/PopMsg.h"
#include "ui/PopNewInfo.h"

namespace vn {

namespace {
// Stage points; the host centres the popup on (240, 400).
constexpr double kColX[2] = {22, 246}, kRowY0 = 150, kRowStep = 180;

using C = InGameConst;
// The order matters: even indexes are single draws and odd ones draws of five, which places them
// in the left and right columns, and freeCountOf and updateBtn name 0, 2 and 4 directly. kTexts
// must follow the same order. The kind string is what gets sent.
const PopDrawItem::Panel kPanels[PopDrawItem::PANELS] = {
    {"gold1_1", 0, 1, C::DRAW_GOLD1_PRICE1, false}, {"gold1_5", 0, 5, C::DRAW_GOLD1_PRICE5, false},
    {"gold2_1", 1, 1, C::DRAW_GOLD2_PRICE1, false}, {"gold2_5", 1, 5, C::DRAW_GOLD2_PRICE5, false},
    {"ruby1_1", 2, 1, C::DRAW_RUBY1_PRICE1, true},  {"ruby1_5", 2, 5, C::DRAW_RUBY1_PRICE5, true},
};

// One panel's words in one language. kTexts is indexed by panel and then by Assets::langSlot(), so
// neither order can change alone.
struct PanelText {
    const char* title;
    const char* desc;
};
// Korean, English, Japanese per panel.
const PanelText kTexts[PopDrawItem::PANELS][3] = {
    {{"일반뽑기", "C~S 등급\n아이템 중 1개를\n획득합니다."},
     {"Normal Draw", "You can get a item of C~S class."},
     {"一般くじ", "C~S グレードアイテの中で1個を獲得します."}},
    {{"일반뽑기 5개", "C~S 등급\n아이템 중 5개를\n획득합니다."},
     {"Normal Draw 5", "You can get 5 item of C~S class."},
     {"一般くじ 5個", "C~S グレードアイテの中で5個を獲得します."}},
    {{"프리미엄뽑기", "B~SS 등급\n아이템 중 1개를\n획득합니다."},
     {"Premium Draw", "You can get a item of B~SS class."},
     {"プレミアムくじ引き", "B~SS グレードアイテの中で1個を獲得します."}},
    {{"프리미엄뽑기 5개", "B~SS 등급\n아이템 중 5개를\n획득합니다."},
     {"Premium Draw 5", "You can get 5 item of B~SS class."},
     {"プレミアムくじ引き 5個", "B~SS グレードアイテの中で5個を獲得します."}},
    {{"플레티넘뽑기", "A~SSS 등급\n아이템 중 1개를\n획득합니다."},
     {"Platinum Draw", "You can get a item of A~SSS class."},
     {"プラチナくじ引き", "A~SSS グレードアイテの中で1個を獲得します."}},
    {{"플레티넘뽑기 5개", "A~SSS 등급\n아이템 중 5개를\n획득합니다."},
     {"Platinum Draw 5", "You can get 5 item of A~SSS class."},
     {"プラチナくじ引き 5き", "A~SSS グレードアイテの中で5個を獲得します."}},
};

// Each lottery has its own free count, tied to its single-draw panel. The panels of five fall
// through to 0 and so are never free.
int freeCountOf(int panel) {
    const DataMgr& d = DataMgr::getInstance();
    if (panel == 0) return d.getFree_draw_g1();
    if (panel == 2) return d.getFree_draw_g2();
    if (panel == 4) return d.getFree_draw_r1();
    return 0;
}

// Compares by content and gives -1 for an unknown kind; callers must test for that before
// indexing.
int panelOf(const std::string& kind) {
    for (int i = 0; i < PopDrawItem::PANELS; ++i)
        if (kind == kPanels[i].kind) return i;
    return -1;
}
} // namespace

// Does no range check: i must be from 0 to PANELS - 1.
const PopDrawItem::Panel& PopDrawItem::panel(int i) { return kPanels[i]; }

// Works on its arguments and the table alone. Room is checked before money, so a player short of
// both is told about the slots.
std::string PopDrawItem::refusal(const std::string& kind, int held, int max, int64_t gold, int64_t ruby, int freeCount) {
    const int i = panelOf(kind);
    if (i < 0) return "unknown";
    const Panel& p = kPanels[i];
    // With 26 of 30 slots used, a single draw passes, but five would make 31 and is refused; with
    // 25 used, five fit exactly.
    if (p.count == 1 ? held >= max : held + p.count > max) return "not_enough_slot";
    // Just the currency the panel is priced in counts. A purse equal to the price is enough.
    const int64_t purse = p.ruby ? ruby : gold;
    // Free draws only ever pay for a single draw.
    const bool paid = p.price <= purse || (p.count == 1 && freeCount > 0);
    if (!paid) return p.ruby ? "not_enough_ruby_charge" : "not_enough_gold_charge";
    return "";
}

PopDrawItem::PopDrawItem(Game* game, InGame* room) : PopBase(game, true, Reopen::Flag), room_(room) {}

void PopDrawItem::drawScreen() {
    // Built once and kept until destroy clears the mark, after which the next init builds
    // everything again.
    if (isDrawn()) return;
    markDrawn(true);
    eng::TextureAtlas& game1 = Assets::getPopupGame();
    const int lang = Assets::langSlot();
    const bool ja = Main::LANG() == "ja";
    const std::string font = ja ? "" : "Verdana";

    backBtn_ = addLargeFrame("itemTitieTxt");

    for (int i = 0; i < PANELS; ++i) {
        const Panel& p = kPanels[i];
        // Two columns, three rows: panel 3 has column 1 and row 1, so it sits at x = 246, y = 150
        // + 180 = 330.
        const double x = kColX[i % 2], y = kRowY0 + kRowStep * (i / 2);
        eng::Image* bg = addPicture(game1.texture("drawPopBg000" + std::to_string(p.lottery)), x, y);
        const double w = bg->width();
        const PanelText& t = kTexts[i][lang];
        // The title keeps to one line and, on a five-draw panel, clear of the x5 mark at its corner.
        const double markW =
            p.count == 5 ? game1.texture(p.ruby ? "drawFiveMark0001" : "drawFiveMark0000").width() : 0;
        // Taken off both sides so the title stays centred. The mark covers its width less 6 of the
        // panel, so an inset of its width less 4 leaves 2 points clear: a mark 50 wide covers 44
        // and the inset is 46.
        const double inset = std::max(10.0, markW - 4);
        auto head = std::make_unique<eng::TextField>(w - 2 * inset, 28, t.title, font, ja ? 16 : 19, 0x603a37, true);
        head->setHAlign(eng::HAlign::Center);
        head->setWordWrap(false);
        head->setAutoScale(true);
        head->setPosition(x + inset, y + 8);
        head->setTouchable(false);
        addChild(std::move(head));
        auto desc = std::make_unique<eng::TextField>(w - 24, 62, t.desc, font, ja ? 11 : 13, 0x7a5a3a, false);
        desc->setHAlign(eng::HAlign::Center);
        desc->setVAlign(eng::VAlign::Center);
        desc->setWordWrap(true);
        desc->setAutoScale(true);
        desc->setPosition(x + 12, y + 38);
        desc->setTouchable(false);
        addChild(std::move(desc));
        if (p.count == 5) {
            // Added at x = 0 first because the final x needs its width; its right edge then stands
            // 6 points outside the panel.
            eng::Image* mark = addPicture(game1.texture(p.ruby ? "drawFiveMark0001" : "drawFiveMark0000"), 0, y - 6);
            mark->setX(x + w - mark->width() + 6);
        }

        auto btn = std::make_unique<eng::Button>(game1.texture(p.ruby ? "drawBtn0001" : "drawBtn0000"));
        btn->setScaleWhenDown(0.9);
        btn->setPosition(x + (w - btn->width()) / 2, y + 104);
        // Read while the button has no children, so the layout below does not depend on what has
        // been added to it.
        const double bw = btn->width(), bh = btn->height();
        auto icon = std::make_unique<eng::MovieClip>(game1.getTextures("drawIcon"));
        icon->pause();
        icon->setCurrentFrame(p.ruby ? 1 : 0);
        icon->setPosition(10, (bh - icon->height()) / 2);
        icon->setTouchable(false);
        icon_[static_cast<size_t>(i)] = btn->addChild(std::move(icon));
        auto price = std::make_unique<NumObj>(6, NumObj::PWS, false, NumObj::CENTER);
        price->setNum(p.price);
        // Half of six digit cells is 3 * step, which centres the number; the extra 14 moves it
        // right, away from the currency icon.
        price->setPosition(bw / 2 - 3 * price->step() + 14, (bh - 21) / 2);
        price->setTouchable(false);
        price_[static_cast<size_t>(i)] = btn->addChild(std::move(price));
        auto caption = std::make_unique<eng::Image>(game1.texture("drawBtnTxt" + Assets::langFrame()));
        caption->setPosition(12, (bh - caption->height()) / 2);
        caption->setTouchable(false);
        // Caption and count start hidden in the places of icon and price. showFree swaps the pairs
        // on single-draw panels; the panels of five keep showing their price.
        caption->setVisible(false);
        const double capRight = 12 + caption->width();
        freeTxt_[static_cast<size_t>(i)] = btn->addChild(std::move(caption));
        auto count = std::make_unique<NumObj>(2, NumObj::PWS, true, NumObj::CENTER);
        // Centres two digit cells in the space right of the caption. With capRight 60, a button
        // 160 wide and a step of 15, that is 60 + (100 - 30) / 2 = 95.
        count->setPosition(capRight + (bw - capRight - 2 * count->step()) / 2, (bh - 21) / 2);
        count->setTouchable(false);
        count->setVisible(false);
        freeNum_[static_cast<size_t>(i)] = btn->addChild(std::move(count));
        btn_[static_cast<size_t>(i)] = addChild(std::move(btn));
    }
    setVisible(false);
}

// Listeners must go while the buttons still exist, and the drawn mark is cleared last because
// listen does nothing on an undrawn popup.
void PopDrawItem::destroy() {
    if (!isDrawn()) return;
    if (visible()) hide(false);
    listen(false);
    removeChildren(true);
    backBtn_ = nullptr;
    btn_ = {};
    icon_ = {};
    price_ = {};
    freeTxt_ = {};
    freeNum_ = {};
    markDrawn(false);
}

void PopDrawItem::init() {
    drawScreen();
    PopBase::init();   // on the popup stack: the backdrop shows and the room's angels wait
    // The free counts may have changed since the last opening, so the panels are refreshed each
    // time.
    updateBtn();
    listen(true);
}

void PopDrawItem::hide(bool reopen) {
    if (room_) room_->updateFreeDraw();
    listen(false);
    PopBase::hide(reopen);
}

// Price and free count are never shown together. When not free, the old count stays in the hidden
// number.
void PopDrawItem::showFree(int i, bool free, int count) {
    const auto at = static_cast<size_t>(i);
    icon_[at]->setVisible(!free);
    price_[at]->setVisible(!free);
    freeTxt_[at]->setVisible(free);
    freeNum_[at]->setVisible(free);
    if (free) freeNum_[at]->setNum(count);
}

void PopDrawItem::updateBtn() {
    if (!isDrawn()) return;
    for (int i : {0, 2, 4}) {
        // The tutorial's first draw is always free.
        if (i == 0 && room_ && room_->tutoFlag) {
            showFree(i, true, 1);
            continue;
        }
        // A count of 3 shows the caption with 3; a count of 0 brings the price back.
        const int n = freeCountOf(i);
        showFree(i, n > 0, n);
    }
}

// The flag makes repeated calls harmless: no listener is added twice and no stale id is removed.
void PopDrawItem::listen(bool on) {
    if (on == listening_ || !isDrawn()) return;
    listening_ = on;
    // Runs one past the panels on purpose: the last index stands for the back button, which is why
    // ids_ has PANELS + 1 entries.
    for (size_t i = 0; i <= PANELS; ++i) {
        eng::Button* b = i < PANELS ? btn_[i] : backBtn_;
        if (!on) {
            b->removeEventListener(eng::events::Triggered, ids_[i]);
            ids_[i] = 0;
            continue;
        }
        if (i == PANELS) {
            ids_[i] = b->addEventListener(eng::events::Triggered, [this](eng::Event&) {
                AdMgr& ads = AdMgr::getInstance();
                ads.showFullBanner(ads.full_banner_prob2);
                SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
                hide();
            });
        } else {
            const std::string kind = kPanels[i].kind;
            ids_[i] = b->addEventListener(eng::events::Triggered, [this, kind](eng::Event&) { drawItem(kind); });
        }
    }
}

// Slots, purse and free count are read at the moment of the tap, not when the popup opened. An
// unknown kind is ignored without a message.
void PopDrawItem::drawItem(const std::string& kind) {
    const int i = panelOf(kind);
    if (i < 0) return;
    const ItemMgr& items = ItemMgr::getInstance();
    const DataMgr& d = DataMgr::getInstance();
    const std::string why =
        refusal(kind, items.getItemDataNum(), items.getMaxSlotNum(), d.getUserGold(), d.getUserRuby(), freeCountOf(i));
    if (!why.empty()) {
        // The refusal text doubles as the message key.
        PopMsg::getInstance().init(why);
        return;
    }
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_BUY);
    ConnectMgr::getInstance().drawItem(kind);
}

// Takes a raw stage point rather than a button event, and tests the first panel's button alone.
// isDrawn has to be asked before btn_[0] is used, since that pointer is null until the parts are
// built.
void PopDrawItem::chkHit(const std::string& step, eng::Point stagePoint) {
    if (step != TUTO_STEP || !isDrawn() || !btn_[0]->hitTestStagePoint(stagePoint)) return;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_BUY);
    // The starter item, without asking the server.
    auto item = ItemMgr::getInstance().inputItemData({{"idx", 1}, {"itemcode", 1}, {"grade", 0}, {"lv", 1}, {"exp", 0},
                                                      {"p_num", 10}, {"e_num", 30}, {"s_num", 40}, {"regtime", 0}});
    if (game_) game_->showCustomPopup(PopNewInfo::NEW_ITEM_GOLD1, std::vector<ItemMgr::Item>{item});
    if (room_) room_->updateMyNewMark();
    if (game_) game_->showTutorial("tuto_9_3");
}

} // namespace vn
