/*
 * Shows one popup in two modes: the parts are built once by drawScreen, and every init(mode, code)
 * sets them up again for showing an issued code or taking a typed one. While taking a code, a
 * native field lies over a plain text field; the focus callbacks swap their alpha, copy the typed
 * text across and end in chkInput, which greys or enables the confirm button. Both buttons leave
 * through hide, which detaches the field and the listeners first; logging out or sending the code
 * comes after that.
 */
#include "ui/PopDataCode.h"

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "ui/PopSetup.h"

namespace vn {

namespace {
// Stage points; the host centres the popup on (240, 400).
constexpr double kFrameX = 30, kFrameY = 170;
// Both boxes are centred on x = 240: 70 + 340 / 2 for the code and 60 + 360 / 2 for the
// description.
constexpr double kCodeX = 70, kCodeY = 262, kCodeW = 340, kCodeH = 64;
constexpr double kDescX = 60, kDescY = 340, kDescW = 360, kDescH = 160;
constexpr double kOkX = 160, kOkY = 530;
constexpr double kFieldInset = 10;   // the native field starts its text at its left edge

// Anything but ko and ja counts as English. init doubles the result to find a title frame, so the
// order 0 ko, 1 en, 2 ja has to match the clip's frames.
int langIndex() {
    if (Main::LANG() == "ko") return 0;
    if (Main::LANG() == "ja") return 2;
    return 1;
}

// Returns a reference to one of its arguments, so callers must pass strings that outlive the
// result; a temporary would dangle.
const std::string& byLang(const std::string& lang, const std::string& ko, const std::string& en, const std::string& ja) {
    if (lang == "ko") return ko;
    if (lang == "ja") return ja;
    return en;
}
} // namespace

const std::string& PopDataCode::prompt(const std::string& lang) {
    static const std::string ko = "발행된 코드를 입력하세요.", en = "Type issued code.",
                             ja = "発行されたコードを入力してください.";
    return byLang(lang, ko, en, ja);
}

const std::string& PopDataCode::description(const std::string& mode, const std::string& lang) {
    // Static because references to these strings are returned. They are declared ko, ja, en, but
    // byLang takes ko, en, ja, so keep the argument order in mind when editing.
    static const std::string getKo =
        "위 코드를 다른 기기에 입력하면 데이터 이전이 가능하며 해당 데이터 이전 코드는 7일간 사용 가능합니다. 또한 "
        "데이터 이전 후 현재 기기에서는 같은 데이터로 게임이 불가능합니다.";
    static const std::string getJa =
        "上のコードを他の機器に入力することでデータ移転が可能であり,該当データ-移転コードは7日間使用可能です.また、データ移"
        "転後、現在機器では同じデータでゲームが不可能です.";
    static const std::string getEn =
        "If you enter this code to other device, you can relocate data and you can use data's relocation code for 7 "
        "days. Also, after relocation, you can't play the game with the same data in current device.";
    static const std::string inKo =
        "이전 기기의 옵션 화면에서 데이터 이전 버튼을 눌러 코드를 발행하세요. 데이터 이전시 현재 기기에 진행 내용은 "
        "삭제됩니다.";
    static const std::string inJa =
        "移転機器のオプション画面でデータ移転ボタンを押し,コードを発行してください. データ移転の際、現在機器の進行内容は削除"
        "されます.";
    static const std::string inEn =
        "Please issued the code pressing the button 'Transfer Data' from the old devide options screen.";
    // Every other mode gets the input text, just as init treats every other mode as input.
    if (mode == GET_CODE) return byLang(lang, getKo, getEn, getJa);
    return byLang(lang, inKo, inEn, inJa);
}

PopDataCode::PopDataCode(Game* game) : PopBase(game, true) {}

// Null for a null game, and also when the popup registered under this key is missing or of another
// class.
PopDataCode* PopDataCode::of(Game* game) {
    return game ? dynamic_cast<PopDataCode*>(game->getCustomPopup("data_code")) : nullptr;
}

PopDataCode::~PopDataCode() = default;

// addChild takes ownership and hands back the raw pointer kept in the member. Children added later
// are drawn on top, so the backdrop comes first and the white box precedes the code text.
void PopDataCode::drawScreen() {
    if (built_) return;
    built_ = true;
    eng::TextureAtlas& atlas = Assets::getPopupCommon();
    const bool ja = Main::LANG() == "ja";

    // Three stages wide and high, shifted by one stage each way: x runs from -480 to 960 around a
    // 480-wide stage, so the dimming reaches past the stage edges.
    auto back = std::make_unique<eng::Quad>(1440, 2400, 0x000000);
    back->setPosition(-480, -800);
    back->setAlpha(0.7);
    backdrop = addChild(std::move(back));
    auto fr = std::make_unique<eng::Image>(atlas.texture("codePop0000"));
    fr->setPosition(kFrameX, kFrameY);
    fr->setTouchable(false);
    frame = addChild(std::move(fr));
    auto t = std::make_unique<eng::MovieClip>(atlas.getTextures("codeTitleTxt"));
    // Paused so that the clip stays on the frame init picks for the language and mode.
    t->pause();
    t->setPosition(kFrameX + 50, kFrameY + 18);
    t->setTouchable(false);
    titleMc = addChild(std::move(t));
    auto x = std::make_unique<eng::Button>(atlas.texture("xBtn0000"));
    x->setScaleWhenDown(0.9);
    x->setPosition(kFrameX + 420 - 44, kFrameY - 8);
    xBtn = addChild(std::move(x));
    auto ok = std::make_unique<eng::Button>(atlas.texture("confirmBtn" + Assets::langFrame()));
    ok->setScaleWhenDown(0.9);
    ok->setPosition(kOkX, kOkY);
    okBtn = addChild(std::move(ok));

    auto box = std::make_unique<eng::Quad>(kCodeW, kCodeH, 0xffffff);
    box->setPosition(kCodeX, kCodeY);
    box->setTouchable(false);
    addChild(std::move(box));
    auto code = std::make_unique<eng::TextField>(kCodeW, kCodeH, "", ja ? "" : "Verdana", ja ? 20 : 28, 0x4a2c10, true);
    code->setHAlign(eng::HAlign::Center);
    code->setVAlign(eng::VAlign::Center);
    code->setPosition(kCodeX, kCodeY);
    code->setTouchable(false);
    codeTxt = addChild(std::move(code));
    auto desc = std::make_unique<eng::TextField>(kDescW, kDescH, "", ja ? "" : "Verdana", ja ? 18 : 22, 0x5a3a1a, true);
    desc->setHAlign(eng::HAlign::Center);
    desc->setVAlign(eng::VAlign::Center);
    desc->setAutoScale(true);
    desc->setPosition(kDescX, kDescY);
    desc->setTouchable(false);
    descTxt = addChild(std::move(desc));

    eng::LabelStyle style;
    style.size = 28;
    style.bold = true;
    style.color = 0x4a2c10;
    style.font = "Verdana";
    // The field loses the inset on both sides: 340 - 2 * 10 = 320. It is only created here; init
    // places it when the input mode is first opened.
    inputTxt = std::make_unique<NativeField>(kCodeW - 2 * kFieldInset, kCodeH, style, CODE_LENGTH);
    setVisible(false);
}

// May run while the popup is already open in either mode, so each branch resets every part the
// other one could have changed.
void PopDataCode::init(const std::string& mode, const std::string& code) {
    PopBase::init();   // drawn, on the popup stack, shown at once without an opening animation
    _type = mode;
    const int lang = langIndex();
    if (_type == GET_CODE) {
        removeInput();   // opened over the input mode
        codeTxt->setText(code);
        // onFocusIn may have left the text at alpha 0.
        codeTxt->setAlpha(1);
        // Two title frames per language, even for input and odd for showing: Japanese (2) gives 5
        // here and 4 in the other branch.
        titleMc->setCurrentFrame(lang * 2 + 1);
        descTxt->setText(description(GET_CODE, Main::LANG()));
        setOkActive(true);
    } else {
        // Drops what an earlier opening left; chkInput below shows the prompt only when the field
        // is empty.
        inputTxt->model().setText("");
        codeTxt->setText("");
        titleMc->setCurrentFrame(lang * 2);
        descTxt->setText(description(INPUT_CODE, Main::LANG()));
        if (!inputTxt->placed()) {
            const eng::Rect area = codeTxt->getBounds(nullptr);
            inputTxt->place(*this, area.x + kFieldInset, area.y);
        }
        inputTxt->field()->refresh();
        // Invisible until it gets the focus; meanwhile codeTxt shows the prompt or the typed code.
        inputTxt->field()->setAlpha(0);
        codeTxt->setAlpha(1);
        inputTxt->model().onFocusIn = [this] { onFocusIn(); };
        inputTxt->model().onFocusOut = [this] { onFocusOut(); };
        chkInput();
    }
    listenButtons(true);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_POP_OPEN);
    open_ = true;
}

// Only one of the two texts is visible at a time, otherwise the characters would be drawn twice.
void PopDataCode::onFocusIn() {
    inputTxt->field()->setAlpha(1);
    codeTxt->setAlpha(0);
}

void PopDataCode::onFocusOut() {
    inputTxt->field()->setAlpha(0);
    codeTxt->setAlpha(1);
    // Must come before chkInput, which counts the characters of codeTxt and not those of the
    // field.
    codeTxt->setText(inputTxt->text());
    chkInput();
}

// Emptiness is read from the field and length from codeTxt, so the prompt is never counted as a
// code. Seven characters keep the button grey, eight enable it; code points are counted, not
// bytes.
void PopDataCode::chkInput() {
    if (inputTxt->text().empty()) {
        codeTxt->setText(prompt(Main::LANG()));
        setOkActive(false);
        return;
    }
    setOkActive(eng::TextInputModel::codePoints(codeTxt->text()) == CODE_LENGTH);
}

// The desaturation is itself the state: okActive reads it back, and no separate flag exists.
void PopDataCode::setOkActive(bool active) { okBtn->setDesaturated(!active); }

// Old listeners go first, so calling this twice with true does not make one tap fire twice. An id
// of 0 means none is attached.
void PopDataCode::listenButtons(bool on) {
    if (okId_) okBtn->removeEventListener(eng::events::Triggered, okId_);
    if (xId_) xBtn->removeEventListener(eng::events::Triggered, xId_);
    okId_ = xId_ = 0;
    if (!on) return;
    okId_ = okBtn->addEventListener(eng::events::Triggered, [this](eng::Event&) { onOk(); });
    xId_ = xBtn->addEventListener(eng::events::Triggered, [this](eng::Event&) { onClose(); });
}

// Also reached from onOk when a code is shown, so in that mode both buttons log out; in the input
// mode this just closes. The popup is already hidden when the logout starts.
void PopDataCode::onClose() {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    const bool logout = _type == GET_CODE;
    hide();
    if (!logout) return;
    if (onLogout) {
        onLogout();
        return;
    }
    // The settings popup is the room's; it sends the logout request.
    if (auto* setup = game_ ? dynamic_cast<PopSetup*>(game_->getCustomPopup("setup")) : nullptr) setup->actLogout();
}

void PopDataCode::onOk() {
    // Handled before the sound below, because onClose plays the click itself.
    if (_type == GET_CODE) {
        onClose();
        return;
    }
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    // A grey button still delivers taps, so the check is needed here; such a tap just clicks.
    if (!okActive()) return;
    // Copied before hide takes the field away.
    const std::string code = inputTxt->text();   // exactly as typed
    hide();
    if (onSendCode) onSendCode(code);
    else ConnectMgr::getInstance().setDataCode(code);
}

// The callbacks are cleared before the field is removed, so a focus-out during or after removal
// cannot overwrite codeTxt. inputTxt is null before drawScreen and after dispose.
void PopDataCode::removeInput() {
    if (!inputTxt) return;
    inputTxt->model().onFocusIn = nullptr;
    inputTxt->model().onFocusOut = nullptr;
    inputTxt->remove();
}

void PopDataCode::hide(bool reopen) {
    if (built_) {
        removeInput();
        listenButtons(false);
    }
    open_ = false;
    PopBase::hide(reopen);   // off the popup stack, hidden
}

void PopDataCode::dispose() {
    removeInput();
    inputTxt.reset();
    PopBase::dispose();
}

} // namespace vn
