#pragma once
// The title screen, for now its picture and a tap anywhere to enter the room; the account's life
// cycle joins it later.
#include "engine/display/Sprite.h"

namespace vn {

class Game;
class InGame;
class Main;

class Intro : public eng::Sprite {
public:
    Intro(Game* game, InGame* room);
    void setMain(Main* main) { main_ = main; }

    void initialize();
    void disposeTemporarily();
    bool shown() const { return shown_; }
    int initializeCount() const { return initCount_; }
    int disposeCount() const { return disposeCount_; }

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
};

} // namespace vn
