#pragma once
// The title screen: the title over the room background with the display animals below, the sound
// toggles and the more-games link, and the start control the account state calls for: touch to
// start for a stored account, New game for a device the server does not know, Continue for one
// it knows, and Code in both of the latter. Every start ends in a game-info reply, after which
// the screen waits for an ad (at most five checks a second apart) and changes to the room.
#include "engine/anim/DelayedCall.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "events/IntroView.h"

namespace vn {

class Game;
class InGame;
class Main;
class PopProfile;

class Intro : public eng::Sprite, public IntroView {
public:
    eng::LifetimeRef viewLifetime() const override { return lifetimeRef(); }
    static constexpr int MAX_GO_CHECKS = 5;

    Intro(Game* game, InGame* room);
    // Kept, and handed to every profile popup this screen makes.
    void setMain(Main* main);

    void initialize();
    void disposeTemporarily();
    // After the game info was taken in: to the room once an ad is ready, at the fifth check, or
    // at once when ads are off.
    void chkAndGoGame() override;

    // State and parts, for the host, scripts and checks.
    bool shown() const { return shown_; }
    bool isDraw() const { return _isDraw; }
    int initializeCount() const { return initCount_; }
    int disposeCount() const { return disposeCount_; }
    int goChecks() const { return _chkAndGoCnt; }
    double pulseStep() const { return _angPlus; }
    // True while the touch-to-start picture pulses and a touch on the background starts.
    bool waitingForTouch() const { return bgTouch_ != 0; }
    // The new player's form, made anew with every drawing; null while the screen is released.
    PopProfile* popProfile() const { return popProfile_; }
    eng::Image* titleImage() const { return titleImg_; }
    eng::Image* touchImage() const { return touchImg_; }
    eng::Button* continueButton() const { return conBtn_; }
    eng::Button* newGameButton() const { return newBtn_; }
    eng::Button* codeButton() const { return codeBtn_; }
    eng::Button* musicButton() const { return musicBtn_; }
    eng::Button* effectsButton() const { return effBtn_; }
    eng::Button* moreGamesButton() const { return moreBtn_; }
    eng::TextField* versionText() const { return verTxt_; }
    // What the New game and Code buttons do.
    void openProfile();
    void openDataCode();
    int dataCodeOpens() const { return codeOpens_; }

    // "Ver. " + publisher code + version, no blank between the two.
    static std::string versionLabel();

private:
    void drawScreen();
    void chkStartBtn();
    void showTouchToStart();
    void showButtons(bool known);
    void onTouchToStart();
    void updateToggles();
    void listen(bool on);
    eng::Button* addButton(const std::string& frame, double x, double y);

    Game* game_;
    InGame* room_;
    Main* _main = nullptr;
    bool shown_ = false;
    bool _isDraw = false;
    bool leaving_ = false;   // the change to the room was asked for in this visit
    double _ang = 0;
    double _angPlus = 0.2;
    int _chkAndGoCnt = 0;
    int initCount_ = 0;
    int disposeCount_ = 0;
    int codeOpens_ = 0;

    eng::Button* moreBtn_ = nullptr;
    eng::Button* musicBtn_ = nullptr;
    eng::Button* effBtn_ = nullptr;
    eng::Image* titleImg_ = nullptr;
    eng::Image* touchImg_ = nullptr;
    eng::Button* conBtn_ = nullptr;
    eng::Button* newBtn_ = nullptr;
    eng::Button* codeBtn_ = nullptr;
    eng::Image* footerImg_ = nullptr;
    eng::TextField* verTxt_ = nullptr;
    PopProfile* popProfile_ = nullptr;

    eng::CallHandle pollCall_, goCall_;
    eng::DisplayObject::ListenerId bgTouch_ = 0, pulse_ = 0;
    eng::DisplayObject::ListenerId moreId_ = 0, musicId_ = 0, effId_ = 0, conId_ = 0, newId_ = 0, codeId_ = 0;
};

} // namespace vn
