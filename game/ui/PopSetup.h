#pragma once
// The room's settings: the player's picture and nickname, the customer number, the music and
// effect switches, and the account actions (data transfer, logout, reset) with links to rating,
// the new-game promotion and help. The message box, the server client and the data-code popup
// call back into it to finish a logout or a reset.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Bitmap.h"
#include "engine/core/Lifetime.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "events/ReplyViews.h"
#include "ui/NativeField.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class LoadImage;
class Main;

class PopSetup : public PopBase, public SetupView {
public:
    static constexpr size_t NICK_MAX = 12;
    static inline const std::string FILE_NAME = "img";

    explicit PopSetup(Game* game);
    ~PopSetup() override;
    void setMain(Main* main) { main_ = main; }
    Main* main() const { return main_; }

    void drawScreen() override;
    void destroy() override;
    void init() override;
    void hide(bool reopen = true) override;
    void dispose() override;

    // Sends the logout or the reset; their replies come back to afterLogout and afterReset.
    void actLogout();
    void actReset();
    // The server let the account go: both local wipes, then back to the title screen.
    void afterLogout() override;
    void afterReset() override { afterLogout(); }

    // State and parts, for checks.
    bool editingNick() const { return editing_; }
    eng::TextField* nickLabel() const { return nickTxt_; }
    NativeField* nickInput() const { return nickInput_.get(); }
    eng::TextField* custnoLabel() const { return custnoTxt_; }
    LoadImage* photo() const { return photo_; }
    const std::optional<eng::Bitmap>& pickedPhoto() const { return picked_; }
    eng::Button* closeButton() const { return xBtn_; }
    eng::Button* photoButton() const { return photoBtn_; }
    eng::Button* nickButton() const { return nickBtn_; }
    eng::Button* dataButton() const { return dataBtn_; }
    eng::Button* musicSwitch() const { return musicBtn_; }
    eng::Button* effectSwitch() const { return effBtn_; }
    eng::Button* notiSwitch() const { return notiBtn_; }
    eng::Button* newButton() const { return newBtn_; }
    eng::Button* voteButton() const { return voteBtn_; }
    eng::Button* helpButton() const { return helpBtn_; }
    eng::Button* logoutButton() const { return logoutBtn_; }
    eng::Button* resetButton() const { return resetBtn_; }

private:
    void listen(bool on);
    void updateSwitches();
    void startNick();
    void endNick();
    void onPhoto();
    void onPicked(std::optional<std::vector<uint8_t>> bytes);
    void removeInput();

    Main* main_ = nullptr;
    bool editing_ = false;
    eng::TextField* nickTxt_ = nullptr;
    eng::TextField* custnoTxt_ = nullptr;
    std::unique_ptr<NativeField> nickInput_;
    LoadImage* photo_ = nullptr;
    std::optional<eng::Bitmap> picked_;
    eng::Button *xBtn_ = nullptr, *photoBtn_ = nullptr, *nickBtn_ = nullptr, *dataBtn_ = nullptr;
    eng::Button *musicBtn_ = nullptr, *effBtn_ = nullptr, *notiBtn_ = nullptr, *newBtn_ = nullptr;
    eng::Button *voteBtn_ = nullptr, *helpBtn_ = nullptr, *logoutBtn_ = nullptr, *resetBtn_ = nullptr;
    struct Listening {
        eng::DisplayObject* obj;
        const char* type;
        ListenerId id;
    };
    std::vector<Listening> listening_;   // while open
    bool pressedWhileEditing_ = false;   // the nickname button is inert while the input is open
    eng::Lifetime picks_;   // a pick answered after the contents are released is dropped
};

} // namespace vn
