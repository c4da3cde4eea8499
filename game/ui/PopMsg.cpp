/*
 * Builds the message box once and shows one keyed message in it at a time. init looks the key up
 * in the catalogue, fills in the text, buttons and kept values, and wires the buttons to
 * clickHandler; destroy unwires them, hides the box and passes the next queued message back to
 * init. The visible flag decides the flow: reinit queues while the box is visible and shows at
 * once otherwise, and init refuses to displace a sticky message only while it is visible.
 */
#include "ui/PopMsg.h"

#include "Assets.h"
#include "Game.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/NumObj.h"
#include "ui/MsgCatalogue.h"

namespace vn {

namespace {
// Kept in the current GameContext, so getInstance and takeInstance reach the same singleton there.
struct PopMsgHolder {
    DisplaySingleton<PopMsg> s;
};
} // namespace

PopMsg& PopMsg::getInstance() { return GameContext::current().get<PopMsgHolder>().s.instance(); }

std::unique_ptr<PopMsg> PopMsg::takeInstance() { return GameContext::current().get<PopMsgHolder>().s.take(); }

PopMsg::PopMsg() {
    setVisible(false);
    addEventListener(eng::events::AddedToStage, [this](eng::Event&) { drawScreen(); });
}

void PopMsg::setGame(Game* game, PopContest* popContest) {
    _game = game;
    _popContest = popContest;
}

void PopMsg::drawScreen() {
    // init calls this too, so a message can be raised before the box is on the stage. The guard
    // keeps a later arrival on the stage from hiding a shown message or clearing the queue below.
    if (backBox) return;
    eng::TextureAtlas& atlas = Assets::getPopupCommon();
    auto dim = std::make_unique<eng::Quad>(960, 1600, 0x000000);
    dim->setPosition(-480, -800);
    dim->setAlpha(0.7);
    backBox = addChild(std::move(dim));
    auto panel = std::make_unique<eng::Image>(atlas.texture("msgPop0000"));
    panel->setPivot(panel->width() / 2, panel->height() / 2);
    panel->setTouchable(false);
    bg = addChild(std::move(panel));
    const bool ja = Main::LANG() == "ja";
    auto text = std::make_unique<eng::TextField>(300, 150, "", ja ? "" : "Verdana", ja ? 14 : 18, 0x000000, ja);
    text->setPosition(-150, -115);
    text->setHAlign(eng::HAlign::Center);
    text->setVAlign(eng::VAlign::Center);
    text->setTouchable(false);
    msgTxt = addChild(std::move(text));
    const std::string lang = Assets::langFrame();
    auto makeBtn = [&](const std::string& name) {
        auto b = std::make_unique<eng::Button>(atlas.texture(name));
        // With the pivot in the middle, the x values in setButton are button centres.
        b->setPivot(b->width() / 2, b->height() / 2);
        b->setY(80);
        return addChild(std::move(b));
    };
    okBtn = makeBtn("confirmBtnM" + lang);
    cancelBtn = makeBtn("cancelBtnM" + lang);
    videoBtn = makeBtn("freeBtnM" + lang);
    okBtn2 = makeBtn("confirmBtnR0000");
    auto num = std::make_unique<NumObj>(2, NumObj::RRR, false, NumObj::CENTER);
    num->setPosition(50, 20);
    num->setTouchable(false);
    // As a child of okBtn2 the price moves and hides with that button.
    rubyNum = okBtn2->addChild(std::move(num));
    _nextPopData.clear();
    setVisible(false);
}

// Layout 2 is OK and cancel, 3 is the ruby-priced OK, video and cancel, and any other value is a
// lone OK in the middle. Everything is hidden first, so no button of the previous layout remains.
void PopMsg::setButton(int layout) {
    layout_ = layout;
    for (eng::Button* b : {okBtn, cancelBtn, videoBtn, okBtn2}) b->setVisible(false);
    if (layout == 2) {
        okBtn->setVisible(true);
        okBtn->setX(-60);
        cancelBtn->setVisible(true);
        cancelBtn->setX(60);
    } else if (layout == 3) {
        okBtn2->setVisible(true);
        okBtn2->setX(-110);
        videoBtn->setVisible(true);
        videoBtn->setX(0);
        cancelBtn->setVisible(true);
        cancelBtn->setX(110);
    } else {
        okBtn->setVisible(true);
        okBtn->setX(0);
    }
}

void PopMsg::init(const std::string& key, std::any data, std::any data2, bool popIn) {
    drawScreen();
    // A message that ends the game or forces an update is never displaced: closing its
    // replacement would let the player go on with a wiped account or an old version.
    if (visible() && isStickyMsg(_type)) {
        eng::logInfo("message box: " + key + " dropped behind " + _type);
        return;
    }
    // Looked up before data and data2 are moved from below, because the entry's text and price may
    // depend on them.
    const auto entry = msgEntry(key, data, data2, Main::LANG());
    if (!entry) eng::logWarn("message box: unknown key " + key);
    SoundMgr& sound = SoundMgr::getInstance();
    if (popIn) {
        setScale(0.5);
        eng::Tweens::to(*this, 0.3, {.scale = 1}, eng::Easing::backOut);
        sound.playSound(SoundMgr::SOUND_POP_OPEN);
    }
    _type = key;
    // Emptied first, so a message whose entry keeps no values cannot hand its buttons those of the
    // message before.
    _data.reset();
    _data2.reset();
    msgTxt->setVAlign(eng::VAlign::Center);
    if (entry) {
        msgTxt->setHtmlText(entry->text);
        setButton(entry->layout);
        if (entry->keepData) _data = std::move(data);
        if (entry->keepData2) _data2 = std::move(data2);
        if (entry->layout == 3) rubyNum->setNum(entry->rubyPrice);
        if (entry->warn) sound.playCSound(SoundMgr::C_WARN);
    } else {
        // An unknown key is shown as its own text with a single OK.
        msgTxt->setText(key);
        setButton(1);
    }
    attachHandlers();
    setVisible(true);
}

void PopMsg::reinit(const std::string& key, std::any data, std::any data2) {
    if (visible()) _nextPopData.push_back({key, std::move(data), std::move(data2)});
    else init(key, std::move(data), std::move(data2));
}

void PopMsg::showLoading() {
    if (_game) _game->showMk();
}

void PopMsg::hideLoading() {
    if (_game) _game->hideMk();
}

void PopMsg::attachHandlers() {
    // init may replace a message without a destroy in between; without this check each button
    // would then fire twice.
    if (handlersOn_) return;
    handlersOn_ = true;
    const std::pair<eng::Button*, Btn> all[] = {{okBtn, Btn::Ok}, {cancelBtn, Btn::Cancel}, {videoBtn, Btn::Video},
                                                {okBtn2, Btn::RubyOk}};
    for (const auto& [b, which] : all) {
        const Btn w = which;
        handlers_.emplace_back(b, b->addEventListener(eng::events::Triggered, [this, w](eng::Event&) { clickHandler(w); }));
    }
}

void PopMsg::detachHandlers() {
    for (auto& [b, id] : handlers_) b->removeEventListener(eng::events::Triggered, id);
    handlers_.clear();
    handlersOn_ = false;
}

void PopMsg::destroy() {
    detachHandlers();
    // Must come before init below: a box still visible with a sticky type would make init drop the
    // queued message.
    setVisible(false);
    if (!_nextPopData.empty()) {
        // Moved out before pop_front, since init takes the key by reference and may outlive the
        // queue's element.
        Queued next = std::move(_nextPopData.front());
        _nextPopData.pop_front();
        init(next.key, std::move(next.data), std::move(next.data2));
    }
}

void PopMsg::clickSound() { SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK); }

} // namespace vn
