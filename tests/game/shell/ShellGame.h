#pragma once
// The whole game of the shell flows, as the executable starts it: a fresh context in English on
// Android, the headless application on a folder of its own, the game's server on loopback (its
// new players past the guided tutorial) and the game's entry on the stage. Taken down in the
// order the game needs, the game before the application before the platform, however the test ends.
#include <memory>
#include <string>

#include "GameContext.h"
#include "Main.h"
#include "engine/TempDir.h"
#include "engine/anim/Juggler.h"
#include "net/ConnectMgr.h"
#include "tests/support/EmbeddedServer.h"
#include "tests/support/HeadlessApp.h"

namespace shelltest {

class ShellGame {
    // Before anything of the game exists: no tween of an earlier test left, and the language and
    // platform chosen.
    struct Fresh {
        Fresh() {
            eng::Juggler::main().purge();
            vn::GameContext::current().settings().lang = "en";
            vn::GameContext::current().settings().platform = vn::Main::ANDROID;
        }
    };

public:
    // asHeadlessRun as for test::HeadlessApp.
    explicit ShellGame(bool asHeadlessRun = false) : shell(dir.path(), {}, {}, asHeadlessRun) {
        if (!shell.ok()) {
            error = shell.error();
            return;
        }
        if (!server.start()) {
            error = server.error();
            return;
        }
        vn::ConnectMgr::getInstance().setSettings({server.gameUrl(), server.portalUrl()});
        main = std::make_unique<vn::Main>();
        main->onAddedToStage();
    }
    ~ShellGame() {
        main.reset();
        shell.app.reset();
        shell.platform.reset();
        eng::Juggler::main().purge();
    }
    ShellGame(const ShellGame&) = delete;
    ShellGame& operator=(const ShellGame&) = delete;
    bool ok() const { return main != nullptr; }

    vn::GameContext context;
    test::TempDir dir;

private:
    Fresh fresh_;

public:
    test::HeadlessApp shell;
    test::EmbeddedServer server;
    std::unique_ptr<vn::Main> main;
    std::string error;
};

} // namespace shelltest
