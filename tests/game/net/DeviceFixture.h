#pragma once
// One phone for client tests that need the screen host: a game context of its own (the innermost
// live one while it exists), a private folder and the screen host with the title screen shown,
// its game-server client pointed at the given hosts.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppLinks.h"
#include "Game.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/TempDir.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/net/HttpClient.h"
#include "engine/sound/SoundSystem.h"
#include "engine/storage/Storage.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "net/ConnectMgr.h"
#include "tests/game/gameManager/StateFixture.h"
#include "ui/PopDataCode.h"

namespace devicetest {

struct Device {
    Device(const std::string& id, const std::string& gameUrl, const std::string& portalUrl, eng::HttpClient& http) {
        vn::GameContext::current().settings().deviceId = id;
        vn::AppLinks& links = vn::AppLinks::getInstance();
        links.stage = &stage;
        links.storage = &storage;
        links.sound = &sound;
        links.assetDir = VN_ASSET_DIR;
        game = stage.createRoot(std::make_unique<vn::Game>());
        game->init();
        vn::ConnectMgr& c = vn::ConnectMgr::getInstance();
        c.setGame(game, nullptr, game->intro(), game->room());
        c.setHttp(&http);
        c.setView(&view);
        c.setSettings({gameUrl, portalUrl});
    }
    ~Device() {
        stage.removeChildren(true);
        eng::DisplayObject::flushDisposed();
        eng::Juggler::main().purge();
    }

    vn::PopDataCode* codePopup() const { return dynamic_cast<vn::PopDataCode*>(game->getCustomPopup("data_code")); }
    std::optional<std::string> custno() const { return vn::SaveMgr::getInstance().getCustno(); }
    std::vector<int> animals() const {
        std::vector<int> ids;
        for (const auto& v : vn::VuviduMgr::getInstance().getMyVuviduData()) ids.push_back(v->idx());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    void tapOn(const eng::DisplayObject& obj) {
        const eng::Rect b = obj.getBounds(nullptr);
        stage.handleTouch(0, eng::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
        stage.handleTouch(0, eng::TouchPhase::Ended, b.x + b.width / 2, b.y + b.height / 2);
    }

    vn::GameContext ctx;
    test::TempDir dir;
    eng::Storage storage{dir.path()};
    eng::SoundSystem sound;
    eng::Stage stage;
    test::QuietView view;
    vn::Game* game = nullptr;
};

} // namespace devicetest
