#pragma once
// The title screen, for now its picture and a tap anywhere to enter the room; the account's life
// cycle joins it later.
#include "engine/display/Sprite.h"

namespace vn {

class Game;
class InGame;
class Main;
class PopProfile;

class Intro : public eng::Sprite {
public:
    Intro(Game* game, InGame* room);
    // Kept, and handed to every profile popup this screen makes.
    void setMain(Main* main);

    void initialize();
    void disposeTemporarily();
    bool shown() const { return shown_; }
    int initializeCount() const { return initCount_; }
    int disposeCount() const { return disposeCount_; }
    // The new player's form, made anew with every drawing; null while the screen is released.
    PopProfile* popProfile() const { return popProfile_; }
    // What the New game button does.
    void openProfile();

private:
    void drawScreen();

    Game* game_;
    InGame* room_;
    Main* main_ = nullptr;
    bool shown_ = false;
    bool drawn_ = false;
    int initCount_ = 0;
    int disposeCount_ = 0;
    eng::DisplayObject::ListenerId bgTouch_ = 0;
    PopProfile* popProfile_ = nullptr;
};

} // namespace vn
