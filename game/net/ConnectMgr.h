#pragma once
// Stand-in for the game-server client: the version check only logs and counts until the real
// client comes; the host hands over its screens as the real one expects.
#include <functional>
#include <string>

#include "engine/json/Json.h"

namespace vn {

class Game;
class VuviduData;
class InGame;
class Intro;
class Main;

class ConnectMgr {
public:
    static ConnectMgr& getInstance();

    void setGame(Game* game, Main* main, Intro* intro, InGame* room) {
        game_ = game;
        main_ = main;
        intro_ = intro;
        room_ = room;
    }
    void chkVersion();
    void linkMarket();
    // "shop_upgrade": the seven upgrade levels of the player state and the purse snapshot.
    void upgradeShop();
    // "save_one_vuvidu": the animal's id and save object and the purse snapshot.
    void saveOneVuvidu(const VuviduData* data);

    // Every request body as it is built (flag, body); tests record the traffic with it.
    using RequestTap = std::function<void(const std::string& flag, const eng::Json& body)>;
    void setRequestTap(RequestTap tap) { tap_ = std::move(tap); }
    // The six purse members sent with most requests.
    static eng::Json purseSnapshot();
    int versionChecks() const { return versionChecks_; }
    int marketLinks() const { return marketLinks_; }

private:
    friend class GameContext;
    ConnectMgr() = default;

    Game* game_ = nullptr;
    Main* main_ = nullptr;
    Intro* intro_ = nullptr;
    InGame* room_ = nullptr;
    int versionChecks_ = 0;
    int marketLinks_ = 0;
    RequestTap tap_;
};

} // namespace vn
