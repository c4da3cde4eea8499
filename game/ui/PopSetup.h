#pragma once
// Stand-in for the settings popup: the host's calls, the logout and reset the message box
// confirms, and a labelled panel when opened.
#include "ui/PopBase.h"

namespace vn {

class Game;
class Main;

class PopSetup : public PopBase {
public:
    void setMain(Main* main) { main_ = main; }
    Main* main() const { return main_; }
    explicit PopSetup(Game* game) : PopBase(game, "PopSetup", true) {}

    void actLogout() { note("actLogout"); }
    void actReset() { note("actReset"); }

private:
    Main* main_ = nullptr;
};

} // namespace vn
