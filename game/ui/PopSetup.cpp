/*
 * Builds and runs the popup with the sound switches, the nickname, the photo and the account
 * buttons. drawScreen makes the children once and leaves them hidden; init fills them from the
 * saved data, wires the listeners and shows the popup; hide undoes the wiring but keeps the
 * children, and destroy drops them. The nickname is shown by a plain text field that gives way to
 * a native input while it is edited. A changed nickname and a picked photo both leave through
 * saveUserNick.
 */
#include "ui/PopSetup.h"

#include <functional>
#include <string>

#include "AppLinks.h"
#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "engine/core/Log.h"
#include "engine/input/TouchEvent.h"
#include "engine/native/PhotoLibrary.h"
#include "engine/picture/PictureCodec.h"
#include "events/NavigationEvent.h"
#include "gameManager/DataMgr.h"
#include "gameManager/SaveMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/LoadImage.h"
#include "ui/PopMsg.h"
#include "util/ProfilePhoto.h"

namespace vn {

namespace {
// Stage points; the host centres the popup on (240, 400).
constexpr double kPanelX = -6, kPanelY = 90, kPanelW = 492, kPanelH = 620;
// The text field and the native input share this size, and the input is placed at the field's
// bounds, so one covers the other exactly when they swap.
constexpr double kNickX = 140, kNickY = 222, kNickW = 196, kNickH = 24;
constexpr uint32_t kTextColor = 0x603a37;


std::unique_ptr<eng::Button> button(const std::string& name, double x, double y, bool scales = true) {
    auto btn = std::make_unique<eng::Button>(Assets::getPopupGame().texture(name));
    btn->setScaleWhenDown(scales ? 0.9 : 1);
    btn->setPosition(x, y);
    return btn;
}

// Both states get the same picture, so a press never shows the switch in its former position.
void setLook(eng::Button* btn, const eng::Texture& tex) {
    btn->setUpTexture(tex);
    btn->setDownTexture(tex);
}

// The notification button has its own frame numbers: Korean takes 0001, Japanese 0005 and every
// other language 0003, while the other labels use Assets::langFrame.
std::string notiFrame() {
    if (Main::LANG() == "ko") return "0001";
    if (Main::LANG() == "ja") return "0005";
    return "0003";
}
} // namespace

PopSetup::PopSetup(Game* game) : PopBase(game, true) {}

PopSetup::~PopSetup() = default;

// init calls this on every opening; the guard makes all calls after the first return at once until
// destroy clears the mark.
void PopSetup::drawScreen() {
    if (isDrawn()) return;
    markDrawn(true);
    eng::TextureAtlas& game1 = Assets::getPopupGame();
    eng::TextureAtlas& game2 = Assets::getPopupGame2();
    const std::string lang = Assets::langFrame();

    addBackdrop(0.7);   // nothing behind the popup can be touched
    addPicture(game2.texture("popBgB0000"), kPanelX, kPanelY, kPanelW, kPanelH);
    eng::Image* titleBg = addPicture(game2.texture("titleBg0000"), 0, kPanelY + 10);
    // The picture is added at x 0 first because its width is needed to centre it: a width of 200
    // would give x = 240 - 100 = 140.
    titleBg->setX(240 - titleBg->width() / 2);
    eng::Image* title = addPicture(game1.texture("setupTitleTxt" + lang), 0, kPanelY + 18);
    title->setX(240 - title->width() / 2);
    // This puts the button at x = -6 + 492 - 62 = 424 and y = 90 - 4 = 86, so it stands slightly
    // above the panel's top edge.
    xBtn_ = addChild(button("xBtn0000", kPanelX + kPanelW - 62, kPanelY - 4));

    addPicture(game1.texture("profileBg0000"), 18, 168)->setScale(1.11);
    addPicture(game2.texture("gBoxM0000"), 15, 348, 450, 186);

    auto photo = std::make_unique<LoadImage>(game1.texture("tempPhoto0000"));
    photo->setPosition(44, 190);
    photo->setTouchable(false);
    photo_ = addChild(std::move(photo));
    photoBtn_ = addChild(button("setupPhotoBtn" + lang, 29, 262, false));
    addPicture(game1.texture("setupNickTxt" + lang), kNickX, 186);

    auto nick = std::make_unique<eng::TextField>(kNickW, kNickH, "NICK", "Verdana", 20, kTextColor, true);
    nick->setAutoScale(true);
    nick->setPosition(kNickX, kNickY);
    nickTxt_ = addChild(std::move(nick));
    nickBtn_ = addChild(button("setupNickBtn" + lang, 345, 214));
    auto custno = std::make_unique<eng::TextField>(150, 24, "0000", "Verdana", 20, kTextColor, true);
    custno->setHAlign(eng::HAlign::Left);
    // The 24-character number reads whole on its line, smaller.
    custno->setWordWrap(false);
    custno->setAutoScale(true);
    custno->setPosition(kNickX, 272);
    custno->setTouchable(false);
    custnoTxt_ = addChild(std::move(custno));
    dataBtn_ = addChild(button("setupDataBtn" + lang, 290, 262));

    addPicture(game1.texture("setupMusicTxt" + lang), 40, 372);
    // Both switches start with the same picture; updateSwitches sets the real one in init, before
    // the popup is shown.
    musicBtn_ = addChild(button("setupOnOffBtn0000", 160, 364, false));
    addPicture(game1.texture("setupEffTxt" + lang), 40, 428);
    effBtn_ = addChild(button("setupOnOffBtn0000", 160, 420, false));
    notiBtn_ = addChild(button("setupNotiBtn" + notiFrame(), 290, 364));
    newBtn_ = addChild(button("setupNewBtn" + lang, 315, 420));
    voteBtn_ = addChild(button("setupVoteBtn" + lang, 60, 476));
    helpBtn_ = addChild(button("setupHelpBtn" + lang, 290, 476));
    logoutBtn_ = addChild(button("setupLogoutBtn" + lang, 46, 574));
    resetBtn_ = addChild(button("setupResetBtn" + lang, 254, 574));

    eng::LabelStyle style;
    style.size = 18;
    style.bold = true;
    style.color = kTextColor;
    style.font = "Verdana";
    nickInput_ = std::make_unique<NativeField>(kNickW, kNickH, style, NICK_MAX);
    setVisible(false);
}

// The order matters: hide unwires the listeners while their buttons still exist, and removeInput
// needs nickInput_ before it is reset. The raw pointers are cleared because removeChildren(true)
// has disposed of what they point to.
void PopSetup::destroy() {
    if (!isDrawn()) return;
    if (visible()) hide(false);
    picks_.reset();
    removeInput();
    nickInput_.reset();
    removeChildren(true);
    nickTxt_ = custnoTxt_ = nullptr;
    photo_ = nullptr;
    xBtn_ = photoBtn_ = nickBtn_ = dataBtn_ = musicBtn_ = effBtn_ = notiBtn_ = newBtn_ = nullptr;
    voteBtn_ = helpBtn_ = logoutBtn_ = resetBtn_ = nullptr;
    markDrawn(false);
}

// This also works after destroy, since removeInput returns at once when the input is already gone.
void PopSetup::dispose() {
    removeInput();
    nickInput_.reset();
    PopBase::dispose();
}

void PopSetup::init() {
    drawScreen();
    // An input that is still in place from an earlier init is left where it is.
    if (!nickInput_->placed()) {
        const eng::Rect area = nickTxt_->getBounds(nullptr);
        nickInput_->place(*this, area.x, area.y);
    }
    updateSwitches();
    // Without a stored thumb nothing is loaded and the photo keeps the picture it has.
    if (const std::string& thumb = DataMgr::getInstance().getUserThumb(); !thumb.empty())
        photo_->load(ConnectMgr::getInstance().settings().gameHost + "/fileupload" + thumb);
    SaveMgr& save = SaveMgr::getInstance();
    custnoTxt_->setText(save.getCustno().value_or(""));
    const std::string nick = save.getNick().value_or("");
    nickTxt_->setText(nick);
    // The input gets the same text as the label, so editing starts from the name on screen.
    nickInput_->model().setText(nick);
    nickTxt_->setVisible(true);
    nickInput_->field()->setVisible(false);
    nickInput_->field()->setTouchable(false);
    editing_ = false;
    nickInput_->model().onFocusOut = [this] { endNick(); };
    // listen drops the old listeners before adding new ones, so calling init on an open popup does
    // not make a tap count twice.
    listen(true);
    PopBase::init();   // on the popup stack, shown
}

// The argument is ignored and the base always gets false. The children stay, so a picture that
// arrives after closing still finds photo_.
void PopSetup::hide(bool) {
    picked_.reset();
    removeInput();
    listen(false);
    editing_ = false;
    PopBase::hide(false);
}

// The callback is cleared before the field is removed; otherwise a focus loss caused by the
// removal would run endNick and send a half-typed name.
void PopSetup::removeInput() {
    if (!nickInput_) return;
    nickInput_->model().onFocusOut = nullptr;
    nickInput_->remove();
}

// Each listener is recorded with its object, type and id, which is all that is needed to remove it
// again.
void PopSetup::listen(bool on) {
    for (const Listening& l : listening_) l.obj->removeEventListener(l.type, l.id);
    listening_.clear();
    if (!on || !isDrawn()) return;
    const auto onTap = [this](eng::Button* btn, std::function<void()> fn) {
        listening_.push_back({btn, eng::events::Triggered,
                              btn->addEventListener(eng::events::Triggered, [fn](eng::Event&) { fn(); })});
    };
    onTap(xBtn_, [this] {
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
        hide();
    });
    onTap(photoBtn_, [this] { onPhoto(); });
    // The click comes after the switch: turning effects off is silent, turning them on clicks.
    onTap(effBtn_, [this] {
        SoundMgr& sound = SoundMgr::getInstance();
        // Only exactly 1 counts as on, here and in updateSwitches: a volume of 0.5 shows as off
        // and the next tap sets it to 1.
        sound.setSVolume(sound.sVolume() == 1 ? 0 : 1);
        updateSwitches();
        sound.playSound(SoundMgr::SOUND_CLICK);
    });
    onTap(musicBtn_, [this] {
        SoundMgr& sound = SoundMgr::getInstance();
        sound.setMVolume(sound.mVolume() == 1 ? 0 : 1);
        updateSwitches();
        sound.playSound(SoundMgr::SOUND_CLICK);
    });
    onTap(logoutBtn_, [] { PopMsg::getInstance().init("confirm_logout"); });
    onTap(resetBtn_, [] { PopMsg::getInstance().init("confirm_reset1"); });
    onTap(dataBtn_, [] { PopMsg::getInstance().init("confirm_data_transper1"); });
    // Help replaces this popup, whereas the new-game button below opens its popup and leaves this
    // one open.
    onTap(helpBtn_, [this] {
        if (game_) game_->showCustomPopup("help");
        hide();
    });
    onTap(voteBtn_, [] { ConnectMgr::getInstance().linkMarket(); });
    onTap(newBtn_, [this] {
        if (game_) game_->showCustomPopup("newgame");
    });
    listening_.push_back({nickTxt_, eng::events::Touch, nickTxt_->addEventListener(eng::events::Touch, [this](eng::Event& e) {
                              if (static_cast<eng::TouchEvent&>(e).phase() == eng::TouchPhase::Ended) startNick();
                          })});
    // A press that began while the input was open only ends the editing (the field loses the focus).
    listening_.push_back({nickBtn_, eng::events::Touch, nickBtn_->addEventListener(eng::events::Touch, [this](eng::Event& e) {
                              if (static_cast<eng::TouchEvent&>(e).phase() == eng::TouchPhase::Began)
                                  pressedWhileEditing_ = editing_;
                          })});
    // Losing the focus may already have cleared editing_ when the tap arrives, so the decision
    // rests on the state stored at the press; without it, the tap that ends the editing would
    // start it again.
    onTap(nickBtn_, [this] {
        if (!pressedWhileEditing_) startNick();
    });
}

void PopSetup::updateSwitches() {
    SoundMgr& sound = SoundMgr::getInstance();
    eng::TextureAtlas& atlas = Assets::getPopupGame();
    setLook(effBtn_, atlas.texture(sound.sVolume() == 1 ? "setupOnOffBtn0000" : "setupOnOffBtn0001"));
    setLook(musicBtn_, atlas.texture(sound.mVolume() == 1 ? "setupOnOffBtn0000" : "setupOnOffBtn0001"));
}

// Besides a second start, this refuses to run when the input has been removed. The field is made
// visible and touchable before it is given the focus.
void PopSetup::startNick() {
    if (editing_ || !nickInput_->placed()) return;
    editing_ = true;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    nickTxt_->setVisible(false);
    nickInput_->field()->setVisible(true);
    nickInput_->field()->setTouchable(true);
    nickInput_->focus();
}

void PopSetup::endNick() {
    if (!editing_) return;
    // Cleared first, so that a further focus loss while the field is being hidden stops at the
    // check above.
    editing_ = false;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    nickInput_->field()->setTouchable(false);
    nickInput_->field()->setVisible(false);
    nickTxt_->setVisible(true);
    const std::string nick = nickInput_->text();
    // An empty or unchanged name sends nothing and the label keeps the old one. A new name is
    // shown at once, without waiting for the reply, and goes out with no picture.
    if (!nick.empty() && nick != nickTxt_->text()) {
        nickTxt_->setText(nick);
        ConnectMgr::getInstance().saveUserNick(nick, FILE_NAME, std::nullopt);
    }
}

void PopSetup::onPhoto() {
    eng::PhotoLibrary* photos = AppLinks::getInstance().photos;
    if (!photos || !photos->canBrowse()) return;
    // The callback holds a bare this, so the call also carries picks_.ref(), the handle that
    // destroy resets before the children go.
    photos->browse([this](std::optional<std::vector<uint8_t>> bytes) { onPicked(std::move(bytes)); }, picks_.ref());
}

// Also after the popup was closed: the picture replaces the photo and is sent all the same.
void PopSetup::onPicked(std::optional<std::vector<uint8_t>> bytes) {
    // After destroy photo_ is null, so a late picture has to stop here.
    if (!bytes || !isDrawn()) return;   // cancelled
    auto made = ProfilePhoto::fromBytes(*bytes);
    if (!made) {
        eng::logWarn("the picked picture did not decode; the photo stays");
        return;
    }
    picked_ = std::move(*made);
    photo_->setTexture(eng::Texture::fromBitmap(*picked_));
    auto png = eng::encodePng(*picked_);
    if (!png) {
        eng::logWarn("the settings photo did not encode; nothing is sent");
        return;
    }
    // The name sent along is the one on the label, not the text of an edit still in progress.
    ConnectMgr::getInstance().saveUserNick(nickTxt_->text(), FILE_NAME, std::move(png));
}

void PopSetup::actLogout() { ConnectMgr::getInstance().saveTempStatus("logout"); }

void PopSetup::actReset() { ConnectMgr::getInstance().resetUser(); }

// Both local wipes are done before the screen change is dispatched, so whatever handles the event
// no longer meets the old account's data.
void PopSetup::afterLogout() {
    SaveMgr::getInstance().resetAllLocal();
    SaveMgr::getInstance().resetCustnoLocal();
    hide();
    // Bubbles up to the screen host.
    NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {"gameToIntro", true}, true);
    dispatchEvent(nav);
}

} // namespace vn
