#pragma once
// The new player's form on the title screen: a nickname of at most 12 characters in a native
// field and an optional photo from the camera roll; confirm creates the account. No close button:
// it stays until the account is made and the screen changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/DelayedCall.h"
#include "engine/core/Bitmap.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "ui/NativeField.h"

namespace vn {

class Main;

class PopProfile : public eng::Sprite {
public:
    static constexpr size_t NICK_MAX = 12;
    static inline const std::string FILE_NAME = "img";

    PopProfile();
    ~PopProfile() override;

    void setMain(Main* main) { _main = main; }
    void init();
    // The account is made and the title is being left: the native field, drawn above everything,
    // goes at once instead of with the title screen, so no interstitial on the way shows it.
    void hideNickField();
    void destroy();
    void dispose() override;

    // Where confirm goes (tests record it); unset: newUserDataDB of the game-server client.
    using Submit = std::function<void(const std::string& nick, const std::string& fileName,
                                      std::optional<std::vector<uint8_t>> png)>;
    void setSubmit(Submit submit) { submit_ = std::move(submit); }

    // State and parts, for the title screen and checks.
    bool isDrawn() const { return drawn_; }
    bool nickFlag() const { return nickFlag_; }
    bool nickShown() const { return _nickAddF; }
    const std::string& rotateStr() const { return rotateStr_; }
    const std::optional<eng::Bitmap>& pickedPhoto() const { return tempBitmapData; }
    NativeField* nickField() const { return nickTxt.get(); }
    eng::Button* confirmButton() const { return confirmBtn; }
    eng::Button* photoButton() const { return photoBtn; }
    eng::Button* nickButton() const { return nickBtn; }
    eng::Image* photoImage() const { return photoImg; }
    Main* main() const { return _main; }

private:
    void drawScreen();
    void showNickField();
    void onNickFocusOut();
    void onConfirm();
    void onPhoto();
    void onPicked(std::optional<std::vector<uint8_t>> bytes);
    void listenButtons(bool on);
    void removeNickField();

    Main* _main = nullptr;
    bool drawn_ = false;
    eng::Quad* backdrop = nullptr;
    eng::Image* frame = nullptr;
    eng::Image* inBg = nullptr;
    eng::Image* title = nullptr;
    eng::Button* confirmBtn = nullptr;
    eng::Button* photoBtn = nullptr;
    eng::Button* nickBtn = nullptr;
    eng::Image* photoImg = nullptr;
    std::unique_ptr<NativeField> nickTxt;
    bool nickFlag_ = false;
    bool _nickAddF = false;
    std::optional<eng::Bitmap> tempBitmapData;
    std::string rotateStr_ = "NORMAL";
    eng::CallHandle showCall_;
    eng::DisplayObject::ListenerId confirmId_ = 0, photoId_ = 0, nickId_ = 0;
    Submit submit_;
    eng::Lifetime picks_;   // a pick answered after destroy is dropped
};

} // namespace vn
