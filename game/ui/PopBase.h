#pragma once
// Common shape of the host's popups: built once and hidden, contents made by drawScreen when first
// on the stage and released by destroy (each a no-op in that state), opened by init and closed by
// hide. A registering popup enters the host's popup stack while open; what it hands the stack on
// closing (reopen the popup waiting for it or not) is its reopen policy.
#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "events/ViewListener.h"

namespace vn {

class Game;

class PopBase : public eng::Sprite, public virtual ViewListener {
public:
    // None: closing never reopens; Flag: it passes the hide flag on; Always: it always reopens.
    enum class Reopen { None, Flag, Always };

    PopBase(Game* game, bool registers, Reopen reopen = Reopen::None);

    eng::LifetimeRef viewLifetime() const override { return lifetimeRef(); }

    virtual void drawScreen();
    virtual void destroy();
    bool isDrawn() const { return drawn_; }

    virtual void init();
    virtual void hide(bool reopen = true);

    // How often it was opened and closed.
    int openCount() const { return openCount_; }
    int closeCount() const { return closeCount_; }

    // How often the contents were built and released (tests follow the host's order with it).
    int drawCount() const { return drawCount_; }
    int destroyCount() const { return destroyCount_; }

protected:
    // For popups that build their own contents: keeps isDrawn and the counts in step.
    void markDrawn(bool drawn);
    // A black layer reaching past the stage on every side at that alpha: it takes every touch
    // behind the popup (for the popups centred on the stage).
    void addBackdrop(double alpha);
    // The frame of the full-screen popups (shop, item draw): a backdrop that keeps touches from the
    // room, the large panel, the title picture of that stem in the run's language centred on top,
    // and the back button at its top left, which it returns.
    eng::Button* addLargeFrame(const std::string& titleStem);
    // The large centred panel of the dimmed popups: the backdrop at 0.7, the background, the title
    // ribbon with the title picture on it, and the close button at the top right, which it returns.
    static constexpr double PANEL_X = 14, PANEL_Y = 88, PANEL_W = 452, PANEL_H = 624;
    eng::Button* addTitledPanel(const eng::Texture& title);
    // An untouchable picture at (x, y), stretched to w x h when they are given.
    eng::Image* addPicture(const eng::Texture& tex, double x, double y, double w = 0, double h = 0);

    Game* game_;

private:
    bool registers_;
    Reopen reopen_;
    int openCount_ = 0;
    int closeCount_ = 0;
    bool drawn_ = false;
    int drawCount_ = 0;
    int destroyCount_ = 0;
};

} // namespace vn
