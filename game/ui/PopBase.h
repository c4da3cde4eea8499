#pragma once
// Common shape of the host's popups: built once and hidden, contents made by drawScreen when first
// on the stage and released by destroy (each a no-op in that state), opened by init and closed by
// hide. A registering popup enters the host's popup stack while open.
#include <string>

#include "engine/display/Sprite.h"

namespace vn {

class Game;

class PopBase : public eng::Sprite {
public:
    // label: what a stand-in panel shows while the real popup is not built yet.
    PopBase(Game* game, std::string label, bool registers);

    virtual void drawScreen();
    virtual void destroy();
    bool isDrawn() const { return drawn_; }

    virtual void init();
    virtual void hide(bool reopen = true);

    // How often the contents were built and released (tests follow the host's order with it).
    int drawCount() const { return drawCount_; }
    int destroyCount() const { return destroyCount_; }
    const std::string& label() const { return label_; }

protected:
    Game* game_;

private:
    std::string label_;
    bool registers_;
    bool drawn_ = false;
    int drawCount_ = 0;
    int destroyCount_ = 0;
};

} // namespace vn
