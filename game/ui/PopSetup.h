#pragma once
// Stand-in for the settings popup: the host's calls, the logout and reset the message box
// confirms, what their replies do, and a labelled panel when opened.
#include "net/ConnectMgr.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class Main;

class PopSetup : public PopBase {
public:
    void setMain(Main* main) { main_ = main; }
    Main* main() const { return main_; }
    explicit PopSetup(Game* game) : PopBase(game, "PopSetup", true) {}
    // Logging out starts with saving the account's state on the server.
    void actLogout() {
        ++logouts_;
        note("actLogout");
        ConnectMgr::getInstance().saveTempStatus("logout");
    }
    int logouts() const { return logouts_; }
    void actReset() {
        note("actReset");
        ConnectMgr::getInstance().resetUser();
    }

    // The server let the account go: both local wipes, then back to the title screen.
    void afterLogout();
    void afterReset() { afterLogout(); }

private:
    Main* main_ = nullptr;
    int logouts_ = 0;
};

} // namespace vn
