#pragma once
// The data-transfer code popup. "get_code" (old device) shows the code the game server issued;
// leaving it logs the player out. "input_code" (new device) takes a code of 8 characters in a
// native field and sends it. Built once by the screen host and kept for the whole run.
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "ui/NativeField.h"
#include "events/ReplyViews.h"
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopDataCode : public PopBase, public DataCodeView {
public:
    static constexpr size_t CODE_LENGTH = 8;
    static inline const std::string GET_CODE = "get_code", INPUT_CODE = "input_code";

    explicit PopDataCode(Game* game);
    // The host's one code popup (null before the host is built).
    static PopDataCode* of(Game* game);
    ~PopDataCode() override;

    void drawScreen() override;
    // mode "get_code" with the issued code, or "input_code" without one.
    void init(const std::string& mode, const std::string& code = "");
    void init() override { init(INPUT_CODE); }
    void showCode(const std::string& code) override { init(GET_CODE, code); }
    void hide(bool reopen = true) override;
    // The popup lives for the whole run: nothing to release.
    void destroy() override {}
    void dispose() override;

    // Where an accepted code goes (tests record it); unset: setDataCode of the game-server client.
    std::function<void(const std::string& code)> onSendCode;
    // Where leaving "get_code" goes; unset: the settings popup's logout.
    std::function<void()> onLogout;

    // State and parts, for checks.
    const std::string& mode() const { return _type; }
    bool okActive() const { return okBtn && !okBtn->desaturated(); }
    bool isOpen() const { return open_; }
    eng::TextField* codeText() const { return codeTxt; }
    eng::TextField* descText() const { return descTxt; }
    eng::MovieClip* titleClip() const { return titleMc; }
    eng::Button* okButton() const { return okBtn; }
    eng::Button* closeButton() const { return xBtn; }
    NativeField* inputField() const { return inputTxt.get(); }

    // The prompt and description of a mode in a language ("ko", "en", "ja").
    static const std::string& prompt(const std::string& lang);
    static const std::string& description(const std::string& mode, const std::string& lang);

private:
    void chkInput();
    void onFocusIn();
    void onFocusOut();
    void onOk();
    void onClose();
    void setOkActive(bool active);
    void listenButtons(bool on);
    void removeInput();

    std::string _type;
    bool built_ = false;
    bool open_ = false;
    eng::Quad* backdrop = nullptr;
    eng::Image* frame = nullptr;
    eng::MovieClip* titleMc = nullptr;
    eng::Button* xBtn = nullptr;
    eng::Button* okBtn = nullptr;
    eng::TextField* codeTxt = nullptr;
    eng::TextField* descTxt = nullptr;
    std::unique_ptr<NativeField> inputTxt;
    eng::DisplayObject::ListenerId okId_ = 0, xId_ = 0;
};

} // namespace vn
