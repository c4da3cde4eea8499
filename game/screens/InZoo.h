#pragma once
// An empty screen kept in the stacking order: drawing only marks it drawn; it never shows.
#include "engine/display/Sprite.h"

namespace vn {

class Game;
class Main;

class InZoo : public eng::Sprite {
public:
    explicit InZoo(Game* game) : game_(game) { setVisible(false); }
    void setMain(Main* main) { main_ = main; }
    bool isDraw() const { return isDraw_; }
    void drawGame() { isDraw_ = true; }
    void initialize() {}
    void disposeTemporarily() {}

private:
    Game* game_;
    Main* main_ = nullptr;
    bool isDraw_ = false;
};

} // namespace vn
