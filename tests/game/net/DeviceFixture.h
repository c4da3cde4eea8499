#pragma once
// One phone for client tests that need the screen host (the game harness): a game context of its
// own (the innermost live one while it exists), a private folder and the screen host with the
// title screen shown, its game-server client pointed at the given hosts through a shared client.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Game.h"
#include "screens/InGame.h"
#include "Main.h"
#include "engine/net/HttpClient.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "net/ConnectMgr.h"
#include "tests/support/GameHarness.h"
#include "tests/support/QuietView.h"
#include "ui/PopDataCode.h"

namespace devicetest {

struct Device : test::GameHarness {
    Device(const std::string& id, const std::string& gameUrl, const std::string& portalUrl, eng::HttpClient& http)
        : GameHarness(&http) {
        settings().deviceId = id;
        game = &makeConnectedGame();
        connectTo(gameUrl, portalUrl);
        connect().setView(&view);
    }

    vn::PopDataCode* codePopup() const { return dynamic_cast<vn::PopDataCode*>(game->getCustomPopup("data_code")); }
    std::optional<std::string> custno() const { return vn::SaveMgr::getInstance().getCustno(); }
    std::vector<int> animals() const {
        std::vector<int> ids;
        for (const auto& v : vn::VuviduMgr::getInstance().getMyVuviduData()) ids.push_back(v->idx());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    test::QuietView view;
    vn::Game* game = nullptr;
};

} // namespace devicetest
