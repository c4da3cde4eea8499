#pragma once
// Stand-in for the settings popup: the host's calls, the logout and reset the message box
// confirms (recorded until the settings are built), what their replies do, and a labelled panel
// when opened.
#include "events/ReplyViews.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class Main;

class PopSetup : public PopBase, public SetupView {
public:
    void setMain(Main* main) { main_ = main; }
    Main* main() const { return main_; }
    explicit PopSetup(Game* game) : PopBase(game, "PopSetup", true) {}
    void actLogout() { note("actLogout"); }
    void actReset() { note("actReset"); }

    // The server let the account go: both local wipes, then back to the title screen.
    void afterLogout() override;
    void afterReset() override { afterLogout(); }

private:
    Main* main_ = nullptr;
};

} // namespace vn
